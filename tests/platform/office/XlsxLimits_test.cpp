#include "platform/office/XlsxReader.h"
#include "tests/support/TimeLimit.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zip.h>
#include <zlib.h>

#include <cstring>

using insa::office::readXlsxSheet;

namespace {

// The largest resident size of the process so far, in bytes.
qint64 peakResident()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

// A workbook of the given parts (deflated at `level`), built in memory.
QByteArray zipOf(const QList<std::pair<QString, QByteArray>> &parts, int level = 9)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_source_keep(buffer);
    for (const auto &[name, data] : parts) {
        zip_source_t *s = zip_source_buffer(zip, data.constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t index = zip_file_add(zip, name.toUtf8().constData(), s, ZIP_FL_OVERWRITE);
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, zip_uint32_t(level));
    }
    zip_close(zip);
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    zip_source_read(buffer, out.data(), zip_uint64_t(size));
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return out;
}

QByteArray sheetXml(const QByteArray &cells)
{
    return "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData><row>"
        + cells + "</row></sheetData></worksheet>";
}

QByteArray workbookWithSheet(const QByteArray &sheet)
{
    return zipOf({ { QStringLiteral("xl/worksheets/sheet1.xml"), sheet } });
}

void putU16(QByteArray &b, quint16 v)
{
    b.append(char(v & 0xFF)).append(char(v >> 8));
}
void putU32(QByteArray &b, quint32 v)
{
    putU16(b, quint16(v & 0xFFFF));
    putU16(b, quint16(v >> 16));
}

// A workbook whose first sheet is `head`, `fill` blanks and `tail`, deflated piece by piece so
// that the test never holds the inflated sheet; `declared` (unless -1) is the size its headers
// give, as a zip bomb that lies about its size has it.
QByteArray bombWorkbook(const QByteArray &head, qint64 fill, const QByteArray &tail, qint64 declared = -1)
{
    z_stream z {};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    QByteArray data;
    uLong crc = crc32(0, nullptr, 0);
    char out[64 * 1024];
    const QByteArray blanks(1024 * 1024, ' ');
    const auto feed = [&](const QByteArray &piece, int flush) {
        crc = crc32(crc, reinterpret_cast<const Bytef *>(piece.constData()), uInt(piece.size()));
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(piece.constData()));
        z.avail_in = uInt(piece.size());
        do {
            z.next_out = reinterpret_cast<Bytef *>(out);
            z.avail_out = sizeof out;
            deflate(&z, flush);
            data.append(out, qsizetype(sizeof out - z.avail_out));
        } while (z.avail_out == 0);
    };
    feed(head, Z_NO_FLUSH);
    for (qint64 left = fill; left > 0; left -= blanks.size())
        feed(blanks.left(qsizetype(std::min<qint64>(left, blanks.size()))), Z_NO_FLUSH);
    feed(tail, Z_FINISH);
    deflateEnd(&z);
    const qint64 size = head.size() + fill + tail.size();
    const quint32 sizeField = quint32(declared >= 0 ? declared : size);
    const QByteArray name = "xl/worksheets/sheet1.xml";
    QByteArray zip;
    putU32(zip, 0x04034b50);
    for (const quint16 v : { 20, 0, 8, 0, 0 })
        putU16(zip, v);
    putU32(zip, quint32(crc));
    putU32(zip, quint32(data.size()));
    putU32(zip, sizeField);
    putU16(zip, quint16(name.size()));
    putU16(zip, 0);
    zip += name + data;
    const qsizetype directoryAt = zip.size();
    putU32(zip, 0x02014b50);
    for (const quint16 v : { 20, 20, 0, 8, 0, 0 })
        putU16(zip, v);
    putU32(zip, quint32(crc));
    putU32(zip, quint32(data.size()));
    putU32(zip, sizeField);
    for (const quint16 v : { quint16(name.size()), quint16(0), quint16(0), quint16(0), quint16(0) })
        putU16(zip, v);
    putU32(zip, 0);
    putU32(zip, 0);
    zip += name;
    const qsizetype directorySize = zip.size() - directoryAt;
    putU32(zip, 0x06054b50);
    for (const quint16 v : { 0, 0, 1, 1 })
        putU16(zip, v);
    putU32(zip, quint32(directorySize));
    putU32(zip, quint32(directoryAt));
    putU16(zip, 0);
    return zip;
}

TEST(XlsxLimits, ReadsAWorkbookInMemory)
{
    const std::optional<QList<QStringList>> rows = readXlsxSheet(
        workbookWithSheet(sheetXml("<c r=\"B1\"><v>2.5</v></c><c r=\"A2\" t=\"inlineStr\"><is><t>월</t></is></c>")));
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, (QList<QStringList> { { "", "2.5" }, { "월" } }));
}

// The reproducers: each is refused with a reason, within a second and without the memory it asks for.
TEST(XlsxLimits, HostileWorkbooksAreRefusedQuicklyAndCheaply)
{
    const QByteArray head = sheetXml("<c r=\"A1\"><v>1</v></c>"), tail = "<!-- -->";
    QByteArray wide;
    for (int row = 1; row <= 200; ++row)
        wide += "<c r=\"XFD" + QByteArray::number(row) + "\"><v>1</v></c>";
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        { "a huge reference", workbookWithSheet(sheetXml("<c r=\"A2000000000\"><v>1</v></c>")), "셀 주소" },
        { "a column past XFD", workbookWithSheet(sheetXml("<c r=\"XFE1\"><v>1</v></c>")), "셀 주소" },
        { "an overflowing column", workbookWithSheet(sheetXml("<c r=\"ZZZZZZZZZZZZZZZZ1\"><v>1</v></c>")), "셀 주소" },
        { "a zip bomb", bombWorkbook(head, 200 * 1024 * 1024, tail), "너무 크거나" },
        { "a zip bomb lying about its size", bombWorkbook(head, 200 * 1024 * 1024, tail, 1000), "너무 크거나" },
        { "a part compressed too much", bombWorkbook(head, 3 * 1024 * 1024, tail), "너무 크거나" },
        { "the same lying about its size", bombWorkbook(head, 3 * 1024 * 1024, tail, 900 * 1024), "너무 크거나" },
        { "more cells than the cap", workbookWithSheet(sheetXml(wide)), "시트가 너무 큽니다." },
        { "no zip at all", QByteArray("\xD0\xCF\x11\xE0 not a zip"), ".xlsx 통합 문서가 아닙니다." },
    };
    for (const auto &c : cases) {
        const qint64 before = peakResident();
        insa::test::CpuTimer timer;
        timer.start();
        QString error;
        EXPECT_FALSE(readXlsxSheet(c.bytes, 0, &error)) << c.name;
        // The cell cap lets a sheet grow to its size (some tens of MB) before it refuses it.
        if (std::strcmp(c.name, "more cells than the cap") != 0) {
            // 0-4 ms each at load 15.
            EXPECT_LT(timer.elapsed(), insa::test::cpuLimitMs(5)) << c.name;
            EXPECT_LT(peakResident() - before, 100 * 1024 * 1024) << c.name;
        }
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << c.name << ": " << error.toStdString();
    }
}

// Text that compresses some fifteen times (runs of four letters), as a hostile workbook holds it
// without tripping the compression ratio.
QByteArray letterRuns(qsizetype size)
{
    QByteArray out;
    out.reserve(size + 64);
    quint32 x = 1;
    while (out.size() < size) {
        x = x * 1103515245u + 12345u;
        out.append(qsizetype(1 + (x >> 8) % 64), char('A' + (x >> 16) % 4));
    }
    out.truncate(size);
    return out;
}

QByteArray sharedStringsXml(const QList<QByteArray> &strings)
{
    QByteArray out = "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    for (const QByteArray &s : strings)
        out += "<si><t>" + s + "</t></si>";
    return out + "</sst>";
}

// The reproducers of long texts: one 60 MB shared string that 5,000 cells refer to (every cell's
// text used to be read as a number), a cell longer than a spreadsheet cell can be, and many
// shared strings of allowed length that are too much together. Each is refused in a time that
// does not grow with the texts' size past the caps.
TEST(XlsxLimits, LongTextsAreRefusedBeforeTheyCost)
{
    QByteArray referring;
    for (int row = 1; row <= 5000; ++row)
        referring += "<c r=\"A" + QByteArray::number(row) + "\" t=\"s\"><v>0</v></c>";
    const QByteArray sheet = sheetXml(referring);
    const QByteArray huge = letterRuns(60 * 1024 * 1024);
    const QByteArray allowed = letterRuns(30000);
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *reason;
        qint64 quietMs; // the processor time of the refusal, least of five runs at load 15
    } cases[] = {
        { "a 60 MB shared string in 5,000 cells",
            zipOf({ { "xl/worksheets/sheet1.xml", sheet }, { "xl/sharedStrings.xml", sharedStringsXml({ huge }) } }, 1),
            "32767자", 1 },
        { "an inline text of 32,768 characters",
            workbookWithSheet(sheetXml("<c r=\"A1\" t=\"inlineStr\"><is><t>" + letterRuns(32768) + "</t></is></c>")),
            "32767자", 1 },
        // Read up to the cap before the refusal.
        { "shared strings of 21 M characters together",
            zipOf({ { "xl/worksheets/sheet1.xml", sheet },
                      { "xl/sharedStrings.xml", sharedStringsXml(QList<QByteArray>(700, allowed)) } },
                1),
            "공유 문자열이 너무 큽니다.", 700 },
    };
    for (const auto &c : cases) {
        insa::test::CpuTimer timer;
        timer.start();
        QString error;
        EXPECT_FALSE(readXlsxSheet(c.bytes, 0, &error)) << c.name;
        EXPECT_LT(timer.elapsed(), insa::test::cpuLimitMs(c.quietMs)) << c.name;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << c.name << ": " << error.toStdString();
    }
    // A cell of the longest allowed text, in 5,000 cells of the date row.
    QByteArray dateRow;
    for (int column = 0; column < 5000; ++column) {
        QByteArray name;
        for (int n = column + 1; n > 0; n = (n - 1) / 26)
            name.prepend(char('A' + (n - 1) % 26));
        dateRow += "<c r=\"" + name + "1\" t=\"s\"><v>0</v></c>";
    }
    insa::test::CpuTimer timer;
    timer.start();
    const std::optional<QList<QStringList>> rows
        = readXlsxSheet(zipOf({ { "xl/worksheets/sheet1.xml", sheetXml(dateRow + "<c r=\"A2\"><v>45337</v></c>") },
                            { "xl/sharedStrings.xml", sharedStringsXml({ letterRuns(32767) }) } }),
            0);
    EXPECT_LT(timer.elapsed(), insa::test::cpuLimitMs(20)); // 13-21 ms at load 15
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->at(0).size(), 5000);
    EXPECT_EQ(rows->at(0).at(4999).size(), 32767);
    EXPECT_EQ(rows->at(1).value(0), "45337"); // a day number, but not in the date row
}

TEST(XlsxLimits, CellReferences)
{
    const struct
    {
        const char *ref;
        bool ok;
        int row, column;
    } cases[] = {
        { "A1", true, 0, 0 },
        { "c12", true, 11, 2 },
        { "AA3", true, 2, 26 },
        { "XFD1048576", true, 1048575, 16383 },
        { "XFE1", false, 0, 0 },
        { "A1048577", false, 0, 0 },
        { "A2000000000", false, 0, 0 },
        { "A99999999999999999999999", false, 0, 0 },
        { "ZZZZZZZZZZZZZZZZZZZZ1", false, 0, 0 },
        { "A0", false, 0, 0 },
        { "A", false, 0, 0 },
        { "12", false, 0, 0 },
        { "A1B", false, 0, 0 },
        { "A-1", false, 0, 0 },
        { "", false, 0, 0 },
    };
    for (const auto &c : cases) {
        int row = -1, column = -1;
        const bool ok = insa::office::parseCellReference(QString::fromLatin1(c.ref), &row, &column);
        EXPECT_EQ(ok, c.ok) << c.ref;
        if (c.ok && ok) {
            EXPECT_EQ(row, c.row) << c.ref;
            EXPECT_EQ(column, c.column) << c.ref;
        }
    }
}

} // namespace
