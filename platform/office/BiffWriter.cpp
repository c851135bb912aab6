/*
 * Turns a Sheet into a stream of BIFF records, little-endian throughout. write() checks the
 * limits, then sends the header records, the title rows and the data rows through a RecordStream,
 * which collects bytes in memory and passes them to the device in large pieces. label() and
 * number() each append one complete record, and label() also counts substituted and cut texts in
 * the Result that write() returns. The limit check must come first, because row, column and length
 * are narrowed to 16 bits without a further test.
 */
#include "platform/office/BiffWriter.h"

#include "platform/text/Cp949.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace insa::office {

namespace {

constexpr quint16 kBof = 0x0809;
constexpr quint16 kCodePage = 0x0042;
// Windows code page 949 (Korean, CP949), the code page of the texts.
constexpr quint16 kKoreanCodePage = 949;
constexpr quint16 kLabel = 0x0204;
constexpr quint16 kNumber = 0x0203;
constexpr quint16 kEof = 0x000A;

class RecordStream
{
public:
    explicit RecordStream(QIODevice &device)
        : m_device(device)
    {
    }

    void words(std::initializer_list<quint16> values)
    {
        for (quint16 v : values) {
            const quint16 le = qToLittleEndian(v);
            // The value is converted before its bytes are copied, so the file is the same whatever
            // the byte order of the machine.
            m_buffer.append(reinterpret_cast<const char *>(&le), 2);
        }
    }
    void bytes(const QByteArray &b) { m_buffer += b; }
    void dbl(double value)
    {
        quint64 bits;
        static_assert(sizeof bits == sizeof value);
        // The double is copied into an integer of the same size because the byte order conversion
        // works on integers.
        std::memcpy(&bits, &value, sizeof bits);
        bits = qToLittleEndian(bits);
        m_buffer.append(reinterpret_cast<const char *>(&bits), 8);
    }
    // Writes the buffered records; false on a device error.
    bool flush()
    {
        const bool ok = m_device.write(m_buffer) == m_buffer.size();
        m_buffer.clear();
        return ok;
    }
    // Bytes collected since the last flush(); write() uses it to decide when to pass them on.
    qsizetype pending() const { return m_buffer.size(); }

private:
    QIODevice &m_device;
    QByteArray m_buffer;
};

void label(RecordStream &out, BiffWriter::Result &result, int row, int column, const QString &text)
{
    const text::Cp949Encoded enc = text::toCp949(text);
    QByteArray bytes = enc.bytes;
    if (!enc.complete())
        ++result.substitutedCells;
    // Cut before the length is narrowed to 16 bits: at most 65527 bytes plus 8 gives 65535, the
    // largest value the length word holds.
    if (bytes.size() > BiffWriter::kMaxTextBytes) {
        bytes = text::cp949Left(bytes, BiffWriter::kMaxTextBytes);
        ++result.cutCells;
    }
    const auto n = static_cast<quint16>(bytes.size());
    // The record length covers the four words after it (row, column, 0 and n) and the text, so a
    // text of 3 bytes gives 11.
    out.words({ kLabel, static_cast<quint16>(n + 8), static_cast<quint16>(row), static_cast<quint16>(column), 0, n });
    out.bytes(bytes);
}

void number(RecordStream &out, int row, int column, double value)
{
    // Three words and an 8-byte double follow the length: 6 + 8 = 14.
    out.words({ kNumber, 14, static_cast<quint16>(row), static_cast<quint16>(column), 0 });
    out.dbl(value);
}

} // namespace

QString BiffWriter::checkLimits(const Sheet &sheet)
{
    // Records start at row 3, so 65533 of them end at row 65535, the last one a 16-bit word can
    // number.
    if (sheet.rows.size() > kMaxRecords)
        return QStringLiteral("Excel 파일에는 %L1건까지만 저장할 수 있습니다. (저장할 자료 %L2건)")
            .arg(kMaxRecords)
            .arg(sheet.rows.size());
    // Rows may differ in length, so the widest of the title rows and data rows decides.
    qsizetype columns = std::max(sheet.columnTitles.size(), sheet.bandTitles.size());
    for (const QList<Cell> &row : sheet.rows)
        columns = std::max(columns, row.size());
    if (columns > kMaxColumn + 1)
        return QStringLiteral("Excel 파일에는 %L1열까지만 저장할 수 있습니다. (저장할 열 %L2개)")
            .arg(kMaxColumn + 1)
            .arg(columns);
    return QString();
}

BiffWriter::Result BiffWriter::write(QIODevice &device, const Sheet &sheet)
{
    Result result;
    result.error = checkLimits(sheet);
    if (!result.error.isEmpty())
        return result;
    RecordStream out(device);
    // The counts gathered so far stay in the result next to the device's error.
    auto failed = [&] {
        result.error = device.errorString();
        return result;
    };
    out.words({ kBof, 8, 0, 0x0010, 0, 0 });
    // The code page right after the beginning of the file: a reader decodes the texts as CP949
    // whatever its own locale, instead of guessing from the machine it runs on.
    out.words({ kCodePage, 2, kKoreanCodePage });
    if (sheet.hasTitle)
        label(out, result, 0, 0, sheet.title);
    // A column without a group caption gets no record, whereas the column titles below are written
    // even when empty.
    for (qsizetype c = 0; c < sheet.bandTitles.size(); ++c)
        if (!sheet.bandTitles.at(c).isEmpty())
            label(out, result, kBandRow, int(c), sheet.bandTitles.at(c));
    for (qsizetype c = 0; c < sheet.columnTitles.size(); ++c)
        label(out, result, kTitleRow, int(c), sheet.columnTitles.at(c));
    for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
        const QList<Cell> &row = sheet.rows.at(r);
        const int sheetRow = kFirstRecordRow + int(r);
        // An empty cell writes nothing, but c still advances, so the cells after it keep their
        // columns.
        for (qsizetype c = 0; c < row.size(); ++c) {
            const Cell &cell = row.at(c);
            if (cell.kind == Cell::Text)
                label(out, result, sheetRow, int(c), cell.text);
            else if (cell.kind == Cell::Number)
                number(out, sheetRow, int(c), cell.number);
        }
        // Tested after each row, so the buffer holds at most about 64 KiB plus one row however
        // long the sheet is.
        if (out.pending() >= 64 * 1024 && !out.flush())
            return failed();
    }
    out.words({ kEof, 0 });
    if (!out.flush())
        return failed();
    result.ok = true;
    return result;
}

BiffWriter::Result BiffWriter::writeFile(const QString &path, const Sheet &sheet)
{
    Result result;
    // Checked before opening, because opening truncates an existing file. write() repeats the
    // check for callers that bring their own device.
    result.error = checkLimits(sheet);
    if (!result.error.isEmpty())
        return result;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        result.error = file.errorString();
        return result;
    }
    result = write(file, sheet);
    // QFile buffers its writes, so an error such as a full disk may show only here.
    if (result.ok && !file.flush()) {
        result.ok = false;
        result.error = file.errorString();
    }
    return result;
}

} // namespace insa::office
