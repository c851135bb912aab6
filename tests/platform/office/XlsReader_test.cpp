#include "platform/office/XlsReader.h"
#include "platform/office/XlsxReader.h"
#include "tests/platform/office/Biff8Workbook.h"
#include "tests/support/LibreOffice.h"
#include "tests/support/TimeLimit.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

using namespace insa::test;
using insa::office::readFirstXlsSheet;

namespace {

// RK values: an integer in the high 30 bits (flag 2), or the high 32 bits of a double; flag 1
// divides by 100.
quint32 rkInt(qint32 v, bool hundredths = false)
{
    return (quint32(v) << 2) | 0x02 | (hundredths ? 0x01 : 0);
}
quint32 rkDouble(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    return quint32(bits >> 32);
}

const int kFeb16 = int(QDate(1899, 12, 30).daysTo(QDate(2024, 2, 16)));

// A first worksheet with a cell of every kind the reader knows, behind a chart sheet, with a chart
// embedded in it and a second worksheet after it.
Biff8Book everyKind()
{
    Biff8Book book;
    book.shared = QStringList { "월", "10000001", "휴무" };
    Biff8Sheet chart;
    chart.kind = 2;
    chart.label(0, 0, "chart sheet");
    Biff8Sheet first;
    const QString text = QStringLiteral("야간");
    first.labelSst(0, 0, 0)
        .number(0, 2, kFeb16)
        .rk(0, 3, rkInt(kFeb16 + 1))
        .labelSst(1, 0, 1)
        .label(1, 1, "10000001")
        .rk(1, 2, rkInt(1))
        .labelSst(1, 3, 2)
        .number(2, 3, 2.5)
        .mulRk(2, 4, { rkInt(-7), rkInt(1234, true), rkDouble(0.5) })
        .boolErr(3, 0, 1, false)
        .boolErr(3, 1, 0x07, true)
        .formula(3, 2, 84)
        .formula(3, 3, 0, &text)
        .number(4, 0, 0.1 + 0.2);
    // A chart embedded in the sheet is a sub-stream of its own; its cells are not the sheet's.
    first.records += Biff8Book::bof(0x0020) + biffRecord(0x0203, QByteArray(14, '\0')) + biffRecord(0x000A, {});
    Biff8Sheet second;
    second.label(0, 0, "other");
    book.sheets = { chart, first, second };
    return book;
}

const QList<QStringList> kEveryKind {
    { "월", "", "2024-02-16", "2024-02-17" },
    { "10000001", "10000001", "1", "휴무" },
    { "", "", "", "2.5", "-7", "12.34", "0.5" },
    { "1", "#DIV/0!", "84", "야간" },
    { "0.30000000000000004" },
};

class XlsReaderTest : public ::testing::Test
{
protected:
    QString write(const QByteArray &bytes, const QString &name = QStringLiteral("plan.xls"))
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeBytes(path, bytes));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(XlsReaderTest, ReadsTheFirstWorksheetAsTexts)
{
    const QString path = write(compoundFile(everyKind().stream()));
    QString error;
    const std::optional<QList<QStringList>> rows = readFirstXlsSheet(path, 0, &error);
    ASSERT_TRUE(rows) << error.toStdString();
    EXPECT_EQ(*rows, kEveryKind);
    // Day numbers are dates only in the date row, and only when they are numbers; without a date
    // row (the default) a large number in the first row stays a number.
    const std::optional<QList<QStringList>> plain = readFirstXlsSheet(path);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->at(0), (QStringList { "월", "", QString::number(kFeb16), QString::number(kFeb16 + 1) }));
    EXPECT_EQ(readFirstXlsSheet(path, 1)->at(1), (QStringList { "10000001", "10000001", "1", "휴무" }));
}

TEST_F(XlsReaderTest, Workbooks1904CountDaysFrom1904)
{
    Biff8Book book;
    book.date1904 = true;
    Biff8Sheet sheet;
    sheet.number(0, 0, QDate(1904, 1, 1).daysTo(QDate(2024, 2, 16)));
    book.sheets = { sheet };
    EXPECT_EQ(readFirstXlsSheet(write(compoundFile(book.stream())), 0)->at(0), QStringList { "2024-02-16" });
}

// Every way the container may hold the stream gives the same sheet.
TEST_F(XlsReaderTest, ReadsEveryContainerLayout)
{
    struct Case
    {
        const char *name;
        CompoundLayout layout;
        bool big; // enough strings to pass the mini stream's 4096-byte limit
    };
    const Case cases[] {
        { "small stream in the mini stream", {}, false },
        { "large stream", {}, true },
        { "4096-byte sectors", { .sectorShift = 12 }, true },
        { "4096-byte sectors, mini stream", { .sectorShift = 12 }, false },
        { "older stream name", { .streamName = QStringLiteral("Book") }, false },
        { "FAT listed beyond the header's 109 entries", { .minFatSectors = 110, .streamFirstSector = 14100 }, true },
    };
    for (const Case &c : cases) {
        Biff8Book book = everyKind();
        QList<QStringList> expected = kEveryKind;
        if (c.big) {
            Biff8Sheet &sheet = book.sheets[1];
            for (int i = 0; i < 300; ++i) {
                book.shared << QStringLiteral("근무계획 %1번째 사원의 교대 근무").arg(i);
                sheet.labelSst(10 + i, 0, quint32(book.shared.size() - 1));
            }
            for (int i = expected.size(); i < 10; ++i)
                expected << QStringList();
            for (int i = 0; i < 300; ++i)
                expected << QStringList { QStringLiteral("근무계획 %1번째 사원의 교대 근무").arg(i) };
        }
        const QByteArray stream = book.stream();
        ASSERT_EQ(stream.size() >= 4096, c.big) << c.name;
        QString error;
        const std::optional<QList<QStringList>> rows
            = readFirstXlsSheet(write(compoundFile(stream, c.layout)), 0, &error);
        ASSERT_TRUE(rows) << c.name << ": " << error.toStdString();
        EXPECT_EQ(*rows, expected) << c.name;
    }
}

// Shared strings split over CONTINUE records at every kind of place: before a string's header,
// right after it, inside the characters, with the part after the split stored one or two bytes a
// character independently of the part before.
TEST_F(XlsReaderTest, SharedStringsGoOnInContinueRecords)
{
    const QStringList strings { "abcdefghij", "가나다라마바사아자차", "abc가나다def", "가나다abcdefghijklmnop", "",
        "x" };
    for (const int chunk : { 9, 10, 11, 12, 13, 16, 20, 27, 8224 }) {
        Biff8Book book;
        book.sstChunk = chunk;
        Biff8Sheet sheet;
        for (int i = 0; i < 30; ++i) {
            book.shared << strings.at(i % strings.size());
            sheet.labelSst(i, 0, quint32(i));
        }
        book.sheets = { sheet };
        QString error;
        const std::optional<QList<QStringList>> rows = readFirstXlsSheet(write(compoundFile(book.stream())), 0, &error);
        ASSERT_TRUE(rows) << chunk << ": " << error.toStdString();
        ASSERT_EQ(rows->size(), 30) << chunk;
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ(rows->at(i).value(0), strings.at(i % strings.size())) << chunk << " row " << i;
    }
}

// Long texts: a shared string or a label longer than a spreadsheet cell can be is refused; one of
// the longest allowed length in 60,000 cells is read at once (every cell's text used to be read as
// a number), as are many of them until they are too much together.
TEST_F(XlsReaderTest, LongTextsAreRefusedAndTheLongestAllowedReadQuickly)
{
    const QString longest(32767, u'가');
    const struct
    {
        const char *name;
        QStringList shared;
        QString label;
        int cells; // labels referring to shared string 0 in column 0
        const char *reason; // "" when the sheet is read
        qint64 quietMs; // the processor time of the read, least of five runs at load 15
    } cases[] = {
        { "a shared string of 32,768 characters", { QString(32768, u'x') }, {}, 1, "32767자", 1 },
        { "a label of 40,000 characters", {}, QString(40000, u'x'), 0, "32767자", 1 },
        { "the longest shared string in 60,000 cells", { longest }, {}, 60000, "", 20 },
        // Read up to the cap before the refusal (1,358 ms in a cold two-core CI with the other cores busy).
        { "shared strings of 9.8 M characters together", QStringList(300, longest), {}, 1, "공유 문자열이 너무 큽니다.",
            650 },
    };
    for (const auto &c : cases) {
        Biff8Book book;
        book.shared = c.shared;
        Biff8Sheet sheet;
        for (int row = 0; row < c.cells; ++row)
            sheet.labelSst(row, 0, 0);
        if (!c.label.isEmpty())
            sheet.label(0, 1, c.label);
        book.sheets = { sheet };
        const QString file = write(compoundFile(book.stream()));
        insa::test::CpuTimer timer;
        timer.start();
        QString error;
        const std::optional<QList<QStringList>> rows = readFirstXlsSheet(file, 0, &error);
        EXPECT_LT(timer.elapsed(), insa::test::cpuLimitMs(c.quietMs)) << c.name;
        if (*c.reason) {
            EXPECT_FALSE(rows) << c.name;
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << c.name << ": " << error.toStdString();
        } else {
            ASSERT_TRUE(rows) << c.name << ": " << error.toStdString();
            EXPECT_EQ(rows->size(), c.cells) << c.name;
            EXPECT_EQ(rows->last().value(0), longest) << c.name;
        }
    }
}

// A damaged or foreign file is refused with the reason, never read past its end.
TEST_F(XlsReaderTest, RefusesMalformedFiles)
{
    const QByteArray good = compoundFile(everyKind().stream());
    auto book = [](auto change) {
        Biff8Book b = everyKind();
        change(b);
        return compoundFile(b.stream());
    };
    auto patched
        = [&](qsizetype at, const QByteArray &bytes) { return QByteArray(good).replace(at, bytes.size(), bytes); };
    auto biff5 = [] {
        QByteArray s = Biff8Book::bof(0x0005) + biffRecord(0x000A, {});
        s[4] = 0x00;
        s[5] = 0x05;
        return compoundFile(s);
    };
    QByteArray fatLoop = good;
    // The directory sector (1) is chained to itself.
    qToLittleEndian<quint32>(1, fatLoop.data() + 512 + 4);
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *reason;
    };
    const Case cases[] {
        { "an .xlsx", QByteArray("PK\x03\x04 zip file", 14), "Excel 97-2003 통합 문서(.xls)가 아닙니다." },
        { "empty", QByteArray(), "Excel 97-2003 통합 문서(.xls)가 아닙니다." },
        { "wrong sector size", patched(0x1E, QByteArray("\x0C\x00", 2)), "복합 문서의 머리글이 올바르지 않습니다." },
        { "cut short", good.left(good.size() - 600), "" },
        { "sector chain in a loop", fatLoop, "복합 문서의 섹터 연결이 올바르지 않습니다." },
        { "FAT beyond the file", patched(0x4C, QByteArray("\x00\x10\x00\x00", 4)),
            "복합 문서의 할당표가 올바르지 않습니다." },
        { "no workbook stream", compoundFile(everyKind().stream(), { .streamName = QStringLiteral("Other") }),
            "통합 문서 스트림(Workbook)이 없습니다." },
        { "BIFF5", biff5(), "Excel 97-2003(BIFF8) 형식이 아닙니다." },
        { "encrypted", book([](Biff8Book &b) { b.extraGlobals = biffRecord(0x002F, QByteArray(6, '\0')); }),
            "암호가 걸린 통합 문서는 읽을 수 없습니다." },
        { "only a chart sheet", book([](Biff8Book &b) { b.sheets = { b.sheets.first() }; }),
            "통합 문서에 워크시트가 없습니다." },
        { "shared string out of range", book([](Biff8Book &b) { b.sheets[1].labelSst(9, 0, 3); }),
            "공유 문자열 번호가 범위를 벗어났습니다." },
        { "more shared strings announced than stored", book([](Biff8Book &b) {
             b.extraGlobals = biffRecord(0x00FC, QByteArray::fromHex("0500000005000000030000616263"));
         }),
            "파일이 잘렸거나 손상되었습니다." },
        { "too many shared strings announced", book([](Biff8Book &b) {
             b.extraGlobals = biffRecord(0x00FC, QByteArray::fromHex("00005000000050000300006162"));
         }),
            "시트가 너무 큽니다." },
        { "MULRK of a broken length",
            book([](Biff8Book &b) { b.sheets[1].records += biffRecord(0x00BD, QByteArray(9, '\0')); }),
            "MULRK 레코드의 길이가 올바르지 않습니다." },
        { "column beyond the sheet", book([](Biff8Book &b) { b.sheets[1].number(0, 256, 1); }),
            "열 번호가 시트의 범위를 벗어났습니다." },
        { "record longer than the stream",
            book([](Biff8Book &b) { b.sheets[1].records += QByteArray::fromHex("0302FF00"); }),
            "파일이 잘렸거나 손상되었습니다." },
        { "string longer than its record", book([](Biff8Book &b) {
             b.sheets[1].records += biffRecord(0x0204, QByteArray::fromHex("000000000000FF0000414243"));
         }),
            "문자열이 잘렸습니다." },
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_FALSE(readFirstXlsSheet(write(c.bytes), 0, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        if (*c.reason) {
            EXPECT_EQ(error, QString::fromUtf8(c.reason)) << c.name;
        }
    }
    QString error;
    EXPECT_FALSE(readFirstXlsSheet(dir.filePath("missing.xls"), 0, &error));
    EXPECT_FALSE(error.isEmpty());
}

// Any damaged byte and any cut gives either a sheet or a refusal, never a crash.
TEST_F(XlsReaderTest, DamagedBytesNeverCrash)
{
    const QByteArray good = compoundFile(everyKind().stream());
    const QString path = dir.filePath("damaged.xls");
    for (qsizetype at = 0; at < good.size(); at += 3) {
        for (const char value : { '\x00', '\xFF', '\x7F' }) {
            QByteArray bad = good;
            bad[at] = value;
            ASSERT_TRUE(writeBytes(path, bad));
            (void)readFirstXlsSheet(path);
        }
        ASSERT_TRUE(writeBytes(path, good.left(at)));
        (void)readFirstXlsSheet(path);
    }
}

// A workbook saved by LibreOffice as Excel 97-2003 reads like the .xlsx it came from: Korean
// texts, numbers, dates in the date row, formulas, and enough shared strings for CONTINUE records.
TEST_F(XlsReaderTest, ReadsAWorkbookSavedByLibreOfficeLikeItsXlsx)
{
    const QString office = libreOfficeProgram();
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const QString xlsx = dir.filePath("plan.xlsx");
    lxw_workbook *book = workbook_new(xlsx.toUtf8().constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, "계획");
    worksheet_write_string(sheet, 0, 0, "월", nullptr);
    worksheet_write_string(sheet, 0, 1, "사번", nullptr);
    for (int d = 0; d < 5; ++d)
        worksheet_write_number(sheet, 0, 2 + d, kFeb16 + d, nullptr);
    worksheet_write_string(sheet, 1, 0, "202403", nullptr);
    worksheet_write_number(sheet, 1, 1, 10000001, nullptr);
    worksheet_write_number(sheet, 1, 2, 1, nullptr);
    worksheet_write_number(sheet, 1, 3, 2.75, nullptr);
    worksheet_write_number(sheet, 1, 4, -3, nullptr);
    worksheet_write_formula_num(sheet, 1, 5, "=C2*4", nullptr, 4);
    worksheet_write_formula_str(sheet, 1, 6, "=\"야\"&\"간\"", nullptr, "야간");
    for (int i = 0; i < 300; ++i)
        worksheet_write_string(sheet, 3 + i, 0,
            QStringLiteral("근무계획 %1번째 사원의 교대 근무 내역").arg(i).toUtf8().constData(), nullptr);
    workbook_add_worksheet(book, "다른 시트");
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);

    // LibreOffice keeps the cached results of an .xlsx but saves a cached text as the number 0;
    // a profile that recalculates on load makes it save the text in a STRING record.
    QDir().mkpath(dir.filePath("profile/user"));
    ASSERT_TRUE(writeBytes(dir.filePath("profile/user/registrymodifications.xcu"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
        "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\"><prop oor:name=\"OOXMLRecalcMode\" "
        "oor:op=\"fuse\">"
        "<value>0</value></prop></item>\n</oor:items>\n"));
    QProcess soffice;
    soffice.start(office,
        QStringList { QStringLiteral("-env:UserInstallation=file://") + dir.filePath("profile"), "--headless",
            "--convert-to", "xls:MS Excel 97", "--outdir", dir.filePath("out"), xlsx });
    ASSERT_TRUE(soffice.waitForFinished(180000));
    const QString xls = dir.filePath("out/plan.xls");
    ASSERT_TRUE(QFile::exists(xls)) << soffice.readAllStandardError().toStdString();

    QString error;
    const std::optional<QList<QStringList>> rows = readFirstXlsSheet(xls, 0, &error);
    ASSERT_TRUE(rows) << error.toStdString();
    const std::optional<QList<QStringList>> expected = insa::office::readFirstSheet(xlsx, 0);
    ASSERT_TRUE(expected);
    EXPECT_EQ(rows->at(0),
        (QStringList { "월", "사번", "2024-02-16", "2024-02-17", "2024-02-18", "2024-02-19", "2024-02-20" }));
    EXPECT_EQ(rows->at(1), (QStringList { "202403", "10000001", "1", "2.75", "-3", "4", "야간" }));
    EXPECT_EQ(rows->size(), expected->size());
    for (qsizetype r = 0; r < std::min(rows->size(), expected->size()); ++r)
        EXPECT_EQ(rows->at(r), expected->at(r)) << r;
}

} // namespace
