/*
 * Reads the first worksheet of an .xlsx package into rows of cell texts. readXlsxBytes checks the
 * zip directory, opens the archive in memory, loads the shared strings, finds the sheet through
 * the workbook's relations and streams its cells into a SheetGrid. Archive parts are inflated by
 * part(), which applies the size, compression and text-length limits before any XML is parsed. The
 * shared strings must be loaded before the cells, which refer to them by index.
 */
#include "platform/office/XlsxReader.h"

#include "platform/office/SheetGrid.h"

#include <QDate>
#include <QFile>
#include <QXmlStreamReader>
#include <QtEndian>

#include <zip.h>

#include <cstring>
#include <memory>

namespace insa::office {

namespace xlsx {

constexpr int kRows = 1048576;
constexpr int kColumns = 16384;
constexpr qint64 kRatioFloor = 1024 * 1024;
// A workbook has a handful of parts; the zip directory is checked before libzip reads it.
constexpr int kMaxEntries = 10000;

struct ZipCloser
{
    // Discarding closes the archive without writing anything back.
    void operator()(zip_t *z) const { zip_discard(z); }
};

// The end of central directory record: its entry count, and no Zip64 records (a workbook never
// needs them, and they could declare any number of entries).
void checkDirectory(const QByteArray &bytes)
{
    constexpr int kEocdBytes = 22;
    // The record is 22 bytes and may be followed by a comment of up to 65535 bytes, so only that
    // stretch is searched, from the end backwards. With fewer than 22 bytes the loop does not run
    // and the file is refused.
    const qsizetype from = std::max<qsizetype>(0, bytes.size() - kEocdBytes - 0xFFFF);
    for (qsizetype at = bytes.size() - kEocdBytes; at >= from; --at) {
        if (qFromLittleEndian<quint32>(bytes.constData() + at) != 0x06054b50)
            continue;
        const quint16 entries = qFromLittleEndian<quint16>(bytes.constData() + at + 10);
        if (entries > kMaxEntries)
            refuse(QStringLiteral("통합 문서의 파트가 너무 많습니다."));
        // The Zip64 locator is 20 bytes long and sits directly before this record.
        if (at >= 20 && qFromLittleEndian<quint32>(bytes.constData() + at - 20) == 0x07064b50)
            refuse(QStringLiteral("Zip64 형식의 통합 문서는 읽을 수 없습니다."));
        return;
    }
    refuse(QStringLiteral(".xlsx 통합 문서가 아닙니다."));
}

// Refuses a part holding a run of text longer, in bytes, than a cell's longest text can take (six
// bytes a character: UTF-8 or a named entity), as the part is inflated, before it is parsed.
// Blanks do not count: a part of blanks is a matter of the size and compression limits.
class TextRuns
{
public:
    // The state lives in the members, so a text or tag split between two pieces is still measured
    // as one. For "<t>ab cd</t>" the run reaches 4 at the second "<" and starts again at 0.
    void feed(const char *data, qsizetype size)
    {
        constexpr qsizetype kMaxRun = SheetGrid::kMaxCellChars * 6;
        for (const char *at = data, *end = data + size; at < end;) {
            const char wanted = m_inMarkup ? '>' : '<';
            const char *found = static_cast<const char *>(std::memchr(at, wanted, size_t(end - at)));
            if (!m_inMarkup) {
                // Counts up to the next tag or, when none is in this piece, to its end. The limit
                // is tested before the run is reset.
                for (const char *c = at; c < (found ? found : end); ++c)
                    m_run += *c != ' ' && *c != '\n' && *c != '\r' && *c != '\t';
                if (m_run > kMaxRun)
                    refuse(QStringLiteral("셀의 내용이 %1자를 넘습니다.").arg(SheetGrid::kMaxCellChars));
            }
            if (!found)
                break;
            m_inMarkup = !m_inMarkup;
            m_run = 0;
            at = found + 1;
        }
    }

private:
    bool m_inMarkup = false;
    qsizetype m_run = 0;
};

// One part, refused when the directory declares it too large or too compressed, and read in
// pieces that stop as soon as it turns out larger than declared or than the limits, or holds a
// text too long for a cell.
std::optional<QByteArray> part(zip_t *zip, const QString &name)
{
    zip_stat_t st;
    zip_stat_init(&st);
    const QByteArray path = name.toUtf8();
    // A part that is absent, or whose sizes are unknown, gives nothing rather than a refusal. The
    // caller decides: shared strings may be missing, the worksheet may not.
    if (zip_stat(zip, path.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE))
        return std::nullopt;
    // The ratio only counts above 1 MiB, since small XML parts can compress very well. The maximum
    // with 1 avoids a division by zero.
    const auto tooLarge = [&](qint64 size) {
        return size > kMaxXlsxPartBytes
            || (size > kRatioFloor && size / std::max<qint64>(1, qint64(st.comp_size)) > kMaxXlsxRatio);
    };
    if (st.size > quint64(kMaxXlsxPartBytes) || tooLarge(qint64(st.size)))
        refuse(QStringLiteral("통합 문서의 파트가 너무 크거나 지나치게 압축되어 있습니다: ") + name);
    std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> f(zip_fopen(zip, path.constData(), 0), zip_fclose);
    if (!f)
        refuse(QStringLiteral("통합 문서의 파트를 열 수 없습니다: ") + name);
    QByteArray data;
    TextRuns runs;
    char buffer[64 * 1024];
    for (;;) {
        const zip_int64_t n = zip_fread(f.get(), buffer, sizeof buffer);
        if (n < 0)
            refuse(QStringLiteral("통합 문서의 파트가 손상되었습니다: ") + name);
        if (n == 0)
            break;
        runs.feed(buffer, qsizetype(n));
        data.append(buffer, qsizetype(n));
        if (quint64(data.size()) > st.size || tooLarge(data.size()))
            refuse(QStringLiteral("통합 문서의 파트가 너무 크거나 지나치게 압축되어 있습니다: ") + name);
    }
    // Larger was refused in the loop, so this catches a part that ended too early.
    if (quint64(data.size()) != st.size)
        refuse(QStringLiteral("통합 문서의 파트가 손상되었습니다: ") + name);
    return data;
}

// The text of the element the reader stands on, with the texts of its <t> children (rich text).
QString texts(QXmlStreamReader &xml)
{
    QString out;
    // Copied, because the reader's name changes as it moves on. Only <t> texts are joined: two
    // runs "ab" and "cd" of one string give "abcd".
    const QString endName = xml.name().toString();
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement() && xml.name() == endName)
            break;
        if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            out += xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return out;
}

// The path of the first worksheet: workbook.xml names it, its relations give the part.
QString firstSheetPath(zip_t *zip)
{
    const QString fallback = QStringLiteral("xl/worksheets/sheet1.xml");
    const std::optional<QByteArray> book = part(zip, QStringLiteral("xl/workbook.xml"));
    const std::optional<QByteArray> rels = part(zip, QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!book || !rels)
        return fallback;
    QString id;
    QXmlStreamReader b(*book);
    while (!b.atEnd() && id.isEmpty())
        if (b.readNext() == QXmlStreamReader::StartElement && b.name() == QLatin1String("sheet"))
            for (const QXmlStreamAttribute &a : b.attributes())
                if (a.name() == QLatin1String("id"))
                    id = a.value().toString();
    QXmlStreamReader r(*rels);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("Relationship")
            && r.attributes().value(QStringLiteral("Id")) == id) {
            QString target = r.attributes().value(QStringLiteral("Target")).toString();
            // A target with a leading slash counts from the package root, others from "xl/":
            // "/xl/worksheets/a.xml" and "worksheets/a.xml" both give "xl/worksheets/a.xml".
            return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    return fallback;
}

QList<QStringList> readXlsxBytes(const QByteArray &bytes, int dateRow)
{
    if (bytes.size() > kMaxXlsxFileBytes)
        refuse(QStringLiteral("파일이 너무 큽니다."));
    checkDirectory(bytes);
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 means libzip does not take over the buffer, so `bytes` must stay alive as long as the
    // archive.
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &zipError);
    zip_error_fini(&zipError);
    if (!source)
        refuse(QStringLiteral(".xlsx 통합 문서가 아닙니다."));
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open_from_source(source, ZIP_RDONLY, nullptr));
    if (!zip) {
        // An opened archive owns its source; after a failed opening it still belongs to this
        // function.
        zip_source_free(source);
        refuse(QStringLiteral(".xlsx 통합 문서가 아닙니다."));
    }
    SharedStrings shared;
    if (const std::optional<QByteArray> strings = part(zip.get(), QStringLiteral("xl/sharedStrings.xml"))) {
        QXmlStreamReader xml(*strings);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
                shared.add(texts(xml));
    }
    const QString sheetPath = firstSheetPath(zip.get());
    const std::optional<QByteArray> sheet = part(zip.get(), sheetPath);
    if (!sheet)
        refuse(QStringLiteral("첫 워크시트가 없습니다: ") + sheetPath);
    SheetGrid grid(dateRow, QDate(1899, 12, 30), kRows, kColumns);
    QXmlStreamReader xml(*sheet);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("c"))
            continue;
        const QString ref = xml.attributes().value(QStringLiteral("r")).toString();
        const QString type = xml.attributes().value(QStringLiteral("t")).toString();
        QString value;
        // Consumes everything up to the closing </c>. The atEnd() test ends the loop on broken
        // XML, which is reported after the outer loop.
        while (!(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c")) && !xml.atEnd()) {
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("v"))
                value = xml.readElementText();
            else if (xml.name() == QLatin1String("is"))
                value = texts(xml);
        }
        // For type "s" the value is a position in the shared strings, not the text itself.
        if (type == QLatin1String("s"))
            value = shared.value(value.toInt());
        if (ref.isEmpty())
            continue;
        int row = 0, column = 0;
        if (!parseCellReference(ref, &row, &column))
            refuse(QStringLiteral("셀 주소가 올바르지 않거나 시트의 범위를 벗어났습니다: ") + ref.left(20));
        // A cell without a type is a number, the same as type "n".
        grid.put(row, column, value, type.isEmpty() || type == QLatin1String("n"));
    }
    // The reader also stops at an error, so without this test a damaged sheet would pass as a
    // shorter one.
    if (xml.hasError())
        refuse(QStringLiteral("워크시트가 손상되었습니다: ") + xml.errorString());
    return grid.rows;
}

} // namespace xlsx

bool parseCellReference(QStringView ref, int *row, int *column)
{
    qsizetype i = 0;
    int c = 0, r = 0;
    for (; i < ref.size() && ((ref[i] >= u'A' && ref[i] <= u'Z') || (ref[i] >= u'a' && ref[i] <= u'z')); ++i) {
        // Letters are digits from 1 to 26 in base 26: "AB12" gives 1 * 26 + 2 = 28, which becomes
        // column 27 counted from 0, and row 11. Testing the limit at each letter keeps a long
        // reference from overflowing.
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > xlsx::kColumns)
            return false;
    }
    // Both halves are needed: "12" has no letters and "AB" no digits.
    if (i == 0 || i == ref.size())
        return false;
    for (; i < ref.size(); ++i) {
        if (ref[i] < u'0' || ref[i] > u'9')
            return false;
        r = r * 10 + (ref[i].unicode() - '0');
        if (r > xlsx::kRows)
            return false;
    }
    // Rows count from 1 in a reference. The outputs are written only after this last test, so a
    // failed call leaves them unchanged.
    if (r == 0)
        return false;
    *row = r - 1;
    *column = c - 1;
    return true;
}

std::optional<QList<QStringList>> readFirstSheet(const QString &file, int dateRow, QString *error)
{
    return refusedAsNothing(
        [&] { return xlsx::readXlsxBytes(readWorkbookFile(file, kMaxXlsxFileBytes), dateRow); }, error);
}

std::optional<QList<QStringList>> readXlsxSheet(const QByteArray &bytes, int dateRow, QString *error)
{
    return refusedAsNothing([&] { return xlsx::readXlsxBytes(bytes, dateRow); }, error);
}

} // namespace insa::office
