/*
 * Checks the .xls writer record by record and the export flow that wraps it in dialogs. The writer
 * tests build a Sheet, write it into a QBuffer and compare readBiff's list, where "L2,0:EMP_NO" is
 * a text and "N3,1:5" a number, both at zero-based row and column. The layout is fixed: title in
 * row 0, group captions in row 1, column titles in row 2, records from row 3. The flow tests queue
 * their answers in ScriptedDialogs before they call the export, then look at the outcome, the
 * boxes shown, the status notices and the files in a temporary folder.
 */
#include "BiffReader.h"
#include "platform/office/BiffWriter.h"
#include "platform/office/XlsExport.h"
#include "tests/support/LibreOffice.h"
#include "tests/support/ScriptedDialogs.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace insa::office;
using insa::test::readBiff;
using insa::test::ScriptedDialogs;

namespace {

// A file that cannot be opened reads as empty, so a missing golden file makes the comparison with
// the writer's output fail instead of stopping the test run.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The dataset of two records with a text field and an integer field.
Sheet twoRecordSheet()
{
    Sheet sheet;
    sheet.title = exportTitle(QStringLiteral("사원조회"), QStringLiteral("재직"));
    sheet.columnTitles = { QStringLiteral("EMP_K_NAME"), QStringLiteral("PAY_AMT") };
    const QList<ColumnKind> kinds { ColumnKind::Text, ColumnKind::Number };
    sheet.appendRow({ QStringLiteral("홍길동"), QStringLiteral("2500000") }, kinds);
    sheet.appendRow({ QStringLiteral("Kim"), QStringLiteral("-15") }, kinds);
    return sheet;
}

TEST(BiffWriter, TwoRecordDatasetMatchesTheGoldenFile)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const BiffWriter::Result result = BiffWriter::write(buffer, twoRecordSheet());
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // Compared as spaced hex text, so that a failure prints readable bytes instead of raw binary.
    EXPECT_EQ(buffer.data().toHex(' ').toStdString(),
        readFile(QStringLiteral(INSA_OFFICE_GOLDEN "/two_records.xls")).toHex(' ').toStdString());
}

TEST(BiffWriter, EmptyDatasetGivesTitleAndColumnTitlesOnly)
{
    Sheet sheet;
    sheet.title = QStringLiteral("사원조회");
    sheet.columnTitles = { QStringLiteral("EMP_NO"), QStringLiteral("AGE") };
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(BiffWriter::write(buffer, sheet).ok);
    // Row 1 stays reserved even without group captions: the column titles are in row 2, and
    // nothing is written for the gap.
    EXPECT_EQ(readBiff(buffer.data()), (QStringList { "BOF", "L0,0:사원조회", "L2,0:EMP_NO", "L2,1:AGE", "EOF" }));
}

// Column groups put their captions in the row between the title and the column titles; the
// records stay where they are.
TEST(BiffWriter, GroupCaptionsStandInTheRowAboveTheColumnTitles)
{
    Sheet sheet;
    sheet.title = QStringLiteral("비과세조회");
    sheet.columnTitles = { QStringLiteral("부서"), QStringLiteral("국민연금"), QStringLiteral("건강보험") };
    // An empty caption writes no record, so row 1 holds a single label in column 1. An empty cell
    // of a record differs: it is written as an empty label, as the test of detected kinds expects.
    sheet.bandTitles = { QString(), QStringLiteral("비과세근로소득(복리후생)"), QString() };
    sheet.appendRow({ QStringLiteral("인사팀"), QStringLiteral("5"), QStringLiteral("7") },
        { ColumnKind::Text, ColumnKind::Number, ColumnKind::Number });
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(BiffWriter::write(buffer, sheet).ok);
    EXPECT_EQ(readBiff(buffer.data()),
        (QStringList { "BOF", "L0,0:비과세조회", "L1,1:비과세근로소득(복리후생)", "L2,0:부서", "L2,1:국민연금",
            "L2,2:건강보험", "L3,0:인사팀", "N3,1:5", "N3,2:7", "EOF" }));
}

TEST(BiffWriter, GridRowsWriteNumbersAndTextsAsDetected)
{
    Sheet sheet;
    sheet.title = QStringLiteral("T");
    sheet.columnTitles = { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") };
    const QList<ColumnKind> detect(3, ColumnKind::Detect);
    sheet.appendRow({ QStringLiteral("1,234"), QStringLiteral("1234.5"), QString() }, detect);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(BiffWriter::write(buffer, sheet).ok);
    // mid(5) skips BOF, the title and the three column titles. The thousands separator keeps
    // "1,234" a text as the user saw it, while the plain "1234.5" becomes a number.
    EXPECT_EQ(readBiff(buffer.data()).mid(5), (QStringList { "L3,0:1,234", "N3,1:1234.5", "L3,2:", "EOF" }));
}

TEST(BiffWriter, TextsCp949LacksAreWrittenWithASubstituteAndCounted)
{
    Sheet sheet;
    // Without a title row 0 is left out, but the other rows do not move up: the column title is
    // still in row 2 and the record in row 3.
    sheet.hasTitle = false;
    sheet.columnTitles = { QString::fromUtf8("이름😀") };
    sheet.appendRow({ QString::fromUtf8("a\u1E01b") }, {});
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const BiffWriter::Result result = BiffWriter::write(buffer, sheet);
    ASSERT_TRUE(result.ok);
    // The count is of cells, column titles included: one in the title and one in the record. The
    // emoji is two UTF-16 units in a QString, yet it must give a single '?'.
    EXPECT_EQ(result.substitutedCells, 2);
    EXPECT_EQ(readBiff(buffer.data()), (QStringList { "BOF", "L2,0:이름?", "L3,0:a?b", "EOF" }));
}

TEST(BiffWriter, RowNumbersStopAtTheSixteenBitLimit)
{
    Sheet sheet;
    sheet.title = QStringLiteral("T");
    // Records start at row 3, so 65,533 of them end at 3 + 65,533 - 1 = 65,535, the highest row a
    // 16-bit number can hold.
    sheet.rows.resize(BiffWriter::kMaxRecords, QList<Cell> { Cell::makeNumber(1) });
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(BiffWriter::write(buffer, sheet).ok);
    // BOF and the title come before the records and there are no column titles, so index size + 1
    // is the last record.
    EXPECT_EQ(readBiff(buffer.data()).at(sheet.rows.size() + 1), QStringLiteral("N65535,0:1"));

    // One record more would need row 65,536, which wraps to 0 in 16 bits. The writer has to refuse
    // before its first byte, hence the check that the buffer is still empty.
    sheet.rows << QList<Cell> { Cell::makeNumber(1) };
    QBuffer tooLarge;
    tooLarge.open(QIODevice::WriteOnly);
    const BiffWriter::Result result = BiffWriter::write(tooLarge, sheet);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, QStringLiteral("Excel 파일에는 65,533건까지만 저장할 수 있습니다. (저장할 자료 65,534건)"));
    EXPECT_TRUE(tooLarge.data().isEmpty());
}

TEST(BiffWriter, TextBeyondTheLengthWordIsCutAtACharacter)
{
    Sheet sheet;
    sheet.hasTitle = false;
    sheet.rows << QList<Cell> { Cell::makeText(
        QStringLiteral("A") + QString(BiffWriter::kMaxTextBytes / 2 + 1, u'가')) };
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const BiffWriter::Result result = BiffWriter::write(buffer, sheet);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.cutCells, 1);
    // "A" and 32,764 syllables take 65,529 bytes; 32,763 of them fill the 65,527 a record carries.
    const QStringList records = readBiff(buffer.data());
    ASSERT_EQ(records.size(), 3);
    // The size here is in characters, not bytes: 6 for "L3,0:A" and (65,527 - 1) / 2 = 32,763
    // syllables of two bytes each. A cut through a syllable would leave half a character at the
    // end.
    EXPECT_EQ(records.at(1).size(), QStringLiteral("L3,0:A").size() + (BiffWriter::kMaxTextBytes - 1) / 2);
}

TEST(XlsExtension, IsForced)
{
    // The extension is compared whole and without regard to case, so ".XLS" is kept as typed while
    // ".xlsx" is replaced. The dot in the folder "a.b" must not be taken for the start of an
    // extension.
    const struct
    {
        const char *in, *out;
    } cases[] = { { "/tmp/list", "/tmp/list.xls" }, { "/tmp/list.txt", "/tmp/list.xls" },
        { "/tmp/list.XLS", "/tmp/list.XLS" }, { "/tmp/list.xlsx", "/tmp/list.xls" },
        { "/tmp/a.b/list", "/tmp/a.b/list.xls" }, { "/tmp/QBI040", "/tmp/QBI040.xls" } };
    for (const auto &c : cases)
        EXPECT_EQ(forceXlsExtension(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// Gives each test its own folder, scripted dialogs and logs. The callbacks of context() capture
// the fixture and write into its logs, so a context must not outlive the test.
class XlsExportFlow : public ::testing::Test
{
protected:
    XlsExportContext context()
    {
        XlsExportContext c;
        c.defaultFileName = QStringLiteral("QBI040");
        c.showStatus = [this](const QString &text) { status << text; };
        c.open = [this](const QString &path) {
            opened << path;
            // Read at the time of the call, so a test can make opening fail by clearing the flag
            // before it exports.
            return openerWorks;
        };
        return c;
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    QStringList status;
    QStringList opened;
    bool openerWorks = true;
};

TEST_F(XlsExportFlow, TxtBecomesXlsAndTheUserMayOpenIt)
{
    dialogs.answerFile(path("list.txt"));
    dialogs.answer(QMessageBox::Yes);
    EXPECT_EQ(exportToXls(twoRecordSheet(), context()), XlsExportOutcome::Opened);
    EXPECT_EQ(opened, QStringList { path("list.xls") });
    EXPECT_EQ(readFile(path("list.xls")), readFile(QStringLiteral(INSA_OFFICE_GOLDEN "/two_records.xls")));
    EXPECT_FALSE(QFile::exists(path("list.txt")));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).caption, QStringLiteral("Excel"));
    EXPECT_EQ(dialogs.shown().at(0).text, QStringLiteral("저장한 파일(list.xls)을 Excel로 불러 오겠습니까?"));
    EXPECT_EQ(dialogs.shown().at(0).defaultButton, QMessageBox::No);
    EXPECT_TRUE(status.isEmpty());
}

TEST_F(XlsExportFlow, CancelledDialogOnlyShowsAStatusNotice)
{
    // No file answer is queued, which the scripted save dialog treats as the user cancelling.
    EXPECT_EQ(exportToXls(twoRecordSheet(), context()), XlsExportOutcome::Cancelled);
    EXPECT_EQ(status, QStringList { QStringLiteral("저장할 파일 이름을 지정하지 않았습니다.") });
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(XlsExportFlow, DecliningTheOverwriteLeavesTheFile)
{
    {
        QFile old(path("list.xls"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The name is given without its extension: the question about overwriting has to concern
    // list.xls, the file that would really be replaced.
    dialogs.answerFile(path("list"));
    dialogs.answer(QMessageBox::No);
    EXPECT_EQ(exportToXls(twoRecordSheet(), context()), XlsExportOutcome::OverwriteDeclined);
    EXPECT_EQ(readFile(path("list.xls")), QByteArray("old"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).icon, QMessageBox::Question);
    EXPECT_EQ(dialogs.shown().at(0).caption, QStringLiteral("덮어쓰기"));
    EXPECT_EQ(dialogs.shown().at(0).text,
        QStringLiteral("이미 존재하는 파일(list.xls) 입니다.\r\r새 내용으로 덮어쓰겠습니까?"));
}

TEST_F(XlsExportFlow, DecliningToOpenKeepsTheWrittenFile)
{
    dialogs.answerFile(path("list.xls"));
    dialogs.answer(QMessageBox::No);
    EXPECT_EQ(exportToXls(twoRecordSheet(), context()), XlsExportOutcome::Written);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(QFile::exists(path("list.xls")));
}

TEST_F(XlsExportFlow, NoApplicationToOpenItSaysSo)
{
    openerWorks = false;
    dialogs.answerFile(path("list.xls"));
    dialogs.answer(QMessageBox::Yes);
    EXPECT_EQ(exportToXls(twoRecordSheet(), context()), XlsExportOutcome::OpenFailed);
    // The first box is the question whether to open the file, the second the notice that this
    // failed.
    ASSERT_EQ(dialogs.shown().size(), 2);
    // The user learns where the file is, to open it himself.
    EXPECT_EQ(dialogs.shown().at(1).text,
        QStringLiteral("Excel이 설치 되지 않았습니다.\r\r저장한 파일: ") + QDir::toNativeSeparators(path("list.xls")));
    EXPECT_EQ(dialogs.shown().at(1).caption, QStringLiteral("확인"));
}

// The save dialog offers a name that says what the file holds and when it was made.
TEST(XlsExportFileName, CaptionAndDayOrTheProgramId)
{
    const QDate day(2026, 12, 15);
    const struct
    {
        const char *caption, *expected;
    } cases[] = {
        { "급상여 대장", "급상여 대장_20261215" },
        { " 근태/연장 집계: 월별? ", "근태_연장 집계_ 월별__20261215" },
        { "", "QDS160" },
        { "  ", "QDS160" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(xls::exportFileName(QString::fromUtf8(c.caption), day, QStringLiteral("QDS160")),
            QString::fromUtf8(c.expected))
            << c.caption;
}

TEST_F(XlsExportFlow, WriteErrorShowsTheErrorBox)
{
    dialogs.answerFile(path("missing-folder/list.xls"));
    EXPECT_EQ(exportToXls(twoRecordSheet(), context()), XlsExportOutcome::WriteFailed);
    // A single box: after a failed write the user must not be asked whether to open the file.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).icon, QMessageBox::Critical);
    EXPECT_EQ(dialogs.shown().at(0).caption, QStringLiteral("저장오류"));
    EXPECT_EQ(dialogs.shown().at(0).text, QStringLiteral("Excel 파일로 저장할 수 없습니다."));
}

TEST_F(XlsExportFlow, TooManyRowsStopBeforeAnyFileIsChosen)
{
    Sheet sheet;
    sheet.rows.resize(BiffWriter::kMaxRecords + 1, QList<Cell> { Cell::makeNumber(1) });
    // This answer should stay unused, since the size is checked before the save dialog. Were the
    // order reversed, the user would choose a name for nothing.
    dialogs.answerFile(path("big.xls"));
    EXPECT_EQ(exportToXls(sheet, context()), XlsExportOutcome::TooLarge);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().at(0).text.contains(QStringLiteral("65,533건")));
    EXPECT_FALSE(QFile::exists(path("big.xls")));
}

TEST_F(XlsExportFlow, SubstitutedCharactersAreReportedInTheStatusBar)
{
    Sheet sheet = twoRecordSheet();
    sheet.rows[0][0] = Cell::makeText(QString::fromUtf8("홍😀"));
    dialogs.answerFile(path("list.xls"));
    exportToXls(sheet, context());
    EXPECT_EQ(
        status, QStringList { QStringLiteral("Excel 파일에 쓸 수 없는 글자를 '?'로 바꾸어 저장했습니다. (1칸)") });
}

TEST_F(XlsExportFlow, ALeadingByteOrderMarkIsASubstitutedCharacterToo)
{
    Sheet sheet = twoRecordSheet();
    // U+FEFF at the start of a text is easily taken for an encoding mark and dropped by a
    // converter. It has to count as a lost character like the others.
    sheet.rows[0][0] = Cell::makeText(QString(QChar(0xFEFF)) + QStringLiteral("abc"));
    dialogs.answerFile(path("list.xls"));
    exportToXls(sheet, context());
    EXPECT_EQ(
        status, QStringList { QStringLiteral("Excel 파일에 쓸 수 없는 글자를 '?'로 바꾸어 저장했습니다. (1칸)") });
}

TEST_F(XlsExportFlow, QuietExportReturnsThePathOrACaretMessage)
{
    Sheet sheet = twoRecordSheet();
    // An empty title writes no record, so the column titles follow BOF directly.
    sheet.title.clear();
    EXPECT_EQ(
        exportXlsQuiet(nullptr, sheet, false, QString()), QStringLiteral("^저장할 파일 이름을 지정하지 않았습니다."));
    EXPECT_EQ(exportXlsQuiet(nullptr, sheet, false, path("grid.txt")), path("grid.xls"));
    EXPECT_EQ(readBiff(readFile(path("grid.xls"))).mid(0, 2), (QStringList { "BOF", "L2,0:EMP_K_NAME" }));
    EXPECT_EQ(exportXlsQuiet(nullptr, sheet, false, path("missing/grid")),
        QStringLiteral("^Excel 파일로 저장할 수 없습니다."));

    dialogs.answerFile(path("asked"));
    // With true the dialog decides and the given path is not used; with false the path is taken
    // without asking. Success returns the final path, failure a message that starts with "^".
    EXPECT_EQ(exportXlsQuiet(nullptr, twoRecordSheet(), true, path("ignored")), path("asked.xls"));
    EXPECT_EQ(readBiff(readFile(path("asked.xls"))).at(1), QStringLiteral("L0,0:사원조회 - 재직"));
    // The queued answer was used up by the call before, so this dialog counts as cancelled
    // although a path is passed.
    EXPECT_EQ(
        exportXlsQuiet(nullptr, sheet, true, path("grid")), QStringLiteral("^저장할 파일 이름을 지정하지 않았습니다."));
}

TEST(XlsInLibreOffice, WrittenFileOpens)
{
    const QString office = insa::test::libreOfficeProgram();
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed: the check that it opens the .xls file is skipped";
    QTemporaryDir dir;
    const QString xls = dir.filePath(QStringLiteral("list.xls"));
    ASSERT_TRUE(BiffWriter::writeFile(xls, twoRecordSheet()).ok);
    // LibreOffice runs under C.UTF-8: the sheet's code-page record decodes the texts.
    const QStringList csv = insa::test::libreOfficeCsv(office, { xls }, dir.path()).value(0);
    // The first five lines are rows 0 to 4. The sheet is two columns wide, so the title line ends
    // in a comma and the empty row 1 is a lone comma.
    EXPECT_EQ(csv.mid(0, 5).join(u'|').toStdString(), "사원조회 - 재직,|,|EMP_K_NAME,PAY_AMT|홍길동,2500000|Kim,-15");
}

} // namespace
