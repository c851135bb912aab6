/*
 * Drives the Excel exports of a test screen and compares the written files cell by cell. The
 * fixture puts a data module and the screen on the test connection, ScriptedDialogs supplies the
 * file name and the answer to the question about opening the file, and sheetOfFile turns the
 * workbook back into text. Answers are queued before the export that consumes them. The SQL export
 * takes another way: it writes an .xlsx file and hands it to the desktop, where a URL handler
 * catches it.
 */
#include "ExcelScreen.h"

#include "framework/lib/DataModule.h"
#include "framework/lib/ExcelExport.h"
#include "platform/office/XlsExport.h"
#include "platform/widgets/MemGrid.h"
#include "tests/platform/office/BiffReader.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace insa;
using insa::test::readBiff;
using insa::test::ScriptedDialogs;
using insa::widgets::MemColumn;
using insa::widgets::MemDataType;

namespace {

// The list has one text per record: "L3,0:1001" is a text cell in row 3, column 0, and
// "N3,2:2500000" a numeric one, both counted from 0. A file that cannot be opened gives "no file",
// so the comparison fails with a readable reason.
QStringList sheetOfFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? readBiff(f.readAll()) : QStringList { QStringLiteral("no file") };
}

// The screen on a test database of two employees.
class ExcelTest : public test::DbTest
{
protected:
    // The module gets its connection and is published in frmZZD000 before the screen is created;
    // TearDown undoes these steps in reverse.
    void SetUp() override
    {
        DbTest::SetUp();
        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        exec(QStringLiteral("CREATE TABLE ZT_EXCEL_EMP (EMP_NO VARCHAR(10) NOT NULL PRIMARY KEY,"
                            " EMP_K_NAME VARCHAR(20), PAY_AMT NUMERIC(15))"));
        exec(QStringLiteral("INSERT INTO ZT_EXCEL_EMP VALUES ('1001', '홍길동', 2500000)"));
        exec(QStringLiteral("INSERT INTO ZT_EXCEL_EMP VALUES ('1002', 'Kim', -15)"));
        form = forms::createForm<TfrmQXS010>();
    }
    void TearDown() override
    {
        delete form.data();
        frmZZD000 = nullptr;
        m_module.reset(); // its queries use the test connection, which DbTest::TearDown frees
        DbTest::TearDown();
    }

    QString file(const QString &name) const { return dir.filePath(name); }
    QString status() const { return form->stbMessage->panelText(1); }

    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    std::unique_ptr<TfrmZZD000> m_module;
    // The pointer turns null if the screen is deleted during a test, so the delete in TearDown
    // then does nothing.
    QPointer<TfrmQXS010> form;
};

TEST_F(ExcelTest, ExcelButtonWritesTheGridNumbersAsValues)
{
    test::FormDriver d(form);
    form->subtitle = QStringLiteral("재직");
    d.press(Qt::Key_F3);
    // The grid shows the amount with separators. This makes sure that the plain 2500000 expected
    // in the file is really taken from the value and not from the displayed text.
    ASSERT_EQ(form->cdsList->fieldByName(QStringLiteral("PAY_AMT")).displayText(), QStringLiteral("2,500,000"));
    // The extension .txt is replaced, not kept or extended: only the .xls file may exist
    // afterwards.
    dialogs.answerFile(file(QStringLiteral("사원.txt")));
    dialogs.answer(QMessageBox::No); // do not open it
    d.press(Qt::Key_F11, Qt::ControlModifier);

    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("사원.txt"))));
    // The title is in row 0, the column titles in row 2 and the data from row 3 on. Row 1 is left
    // for group captions, which this grid does not have.
    EXPECT_EQ(sheetOfFile(file(QStringLiteral("사원.xls"))),
        (QStringList { "BOF", "L0,0:사원조회 - 재직", "L2,0:사번", "L2,1:성명", "L2,2:급여", "L3,0:1001", "L3,1:홍길동",
            "N3,2:2500000", "L4,0:1002", "L4,1:Kim", "N4,2:-15", "EOF" }));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).caption, QStringLiteral("Excel"));
    EXPECT_EQ(dialogs.shown().at(0).text, office::xls::openQuestion(QStringLiteral("사원.xls")));
    // The cursor of the screen's dataset did not move.
    EXPECT_EQ(form->cdsList->recNo(), 1);
}

// A grid with column groups writes their captions over the first column of each group, as long
// as the grid shows them.
TEST_F(ExcelTest, GridGroupsWriteTheirCaptionsAboveTheColumnTitles)
{
    test::FormDriver d(form);
    d.press(Qt::Key_F3);
    // The first group spans columns 0 to 1 and the second, without a caption, only column 2. The
    // sheet holds one entry per column, so the caption stands at column 0 and the other two are
    // empty; hidden groups give no entries at all.
    form->rgrList->setBands({ { QStringLiteral("인적"), 0, 1, {} }, { QString(), 2, 2, QColor(Qt::yellow) } });
    const struct
    {
        bool shown;
        QStringList bands;
    } cases[] = { { true, { QStringLiteral("인적"), QString(), QString() } }, { false, {} } };
    for (const auto &c : cases) {
        form->rgrList->setBandsVisible(c.shown);
        EXPECT_EQ(excel::sheetOf(*form->rgrList, QStringLiteral("사원")).bandTitles, c.bands) << c.shown;
    }
    form->rgrList->setBandsVisible(true);
    dialogs.answerFile(file(QStringLiteral("묶음.xls")));
    dialogs.answer(QMessageBox::No);
    d.press(Qt::Key_F11, Qt::ControlModifier);
    // The slice skips BOF. The column titles follow right after the one caption, so empty captions
    // write no cells.
    EXPECT_EQ(sheetOfFile(file(QStringLiteral("묶음.xls"))).mid(1, 3),
        (QStringList { "L0,0:사원조회", "L1,0:인적", "L2,0:사번" }));
}

TEST_F(ExcelTest, SourcesWithoutDataAreRefusedInTheStatusBar)
{
    widgets::Grid detached;
    data::DataSet closed;
    widgets::Grid overClosed;
    overClosed.setDataSet(&closed);
    // Three ways to have no data: a closed data set, a grid over a closed data set and a grid
    // without any data set.
    const QList<QObject *> sources { &closed, &overClosed, &detached };
    for (QObject *source : sources) {
        // Clearing the status keeps the message of the previous source from satisfying the check.
        form->SetStatusMsg(QString());
        dialogs.answerFile(file(QStringLiteral("none.xls")));
        form->ExportDataSetToExcel(source, QString());
        EXPECT_EQ(status(), office::xls::kNoData) << source->metaObject()->className();
        EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("none.xls"))));
        dialogs.clear();
        // The queued file name was not asked for: take it back.
        (void)dialogs.saveFileName(nullptr, {}, {}, {});
    }
    // A query that was never executed counts as having no data, unlike an executed one with an
    // empty result, which still gives a sheet with headings.
    db::Query notRun(db(), QStringLiteral("SELECT EMP_NO FROM ZT_EXCEL_EMP"));
    form->SetStatusMsg(QString());
    form->ExportDataSetToExcel(notRun, QString());
    EXPECT_EQ(status(), office::xls::kNoData);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ExcelTest, EmptyOpenDataSetGivesTitleAndFieldNamesOnly)
{
    db::Query q(db(), QStringLiteral("SELECT EMP_NO, PAY_AMT FROM ZT_EXCEL_EMP WHERE EMP_NO = 'none'"));
    q.exec();
    form->cdsList->open(q);
    // A name without an extension gets .xls appended.
    dialogs.answerFile(file(QStringLiteral("empty")));
    dialogs.answer(QMessageBox::No);
    // Neither a title argument nor a subtitle is given, so the title cell holds the name of the
    // screen alone.
    form->ExportDataSetToExcel(form->cdsList);
    EXPECT_EQ(sheetOfFile(file(QStringLiteral("empty.xls"))),
        (QStringList { "BOF", "L0,0:사원조회", "L2,0:EMP_NO", "L2,1:PAY_AMT", "EOF" }));
}

TEST_F(ExcelTest, QueryRowsAreExportedWithTheirFieldNames)
{
    db::Query q(db(), QStringLiteral("SELECT EMP_K_NAME, PAY_AMT FROM ZT_EXCEL_EMP ORDER BY EMP_NO"));
    q.exec();
    dialogs.answerFile(file(QStringLiteral("query.xls")));
    dialogs.answer(QMessageBox::No);
    form->ExportDataSetToExcel(q, QStringLiteral("쿼리"));
    EXPECT_EQ(sheetOfFile(file(QStringLiteral("query.xls"))),
        (QStringList { "BOF", "L0,0:사원조회 - 쿼리", "L2,0:EMP_K_NAME", "L2,1:PAY_AMT", "L3,0:홍길동", "N3,1:2500000",
            "L4,0:Kim", "N4,1:-15", "EOF" }));
}

TEST_F(ExcelTest, InMemoryGridCellsAreNumbersOnlyWhenTheyReadAsOne)
{
    widgets::MemGrid grid;
    grid.setColumns({ MemColumn(QStringLiteral("금액")), MemColumn(QStringLiteral("비고")) });
    // A thousands separator or an inner blank keeps a cell as text, while leading blanks are
    // dropped: "  -3" becomes the number -3. The null string and the untouched second column are
    // still written, as empty text cells.
    const QStringList cells { QStringLiteral("1,234"), QStringLiteral("1234.5"), QStringLiteral("  -3"),
        QStringLiteral("12 34"), QString() };
    grid.setRowCount(int(cells.size()));
    for (int row = 0; row < cells.size(); ++row)
        grid.setText(row, 0, cells.at(row));
    dialogs.answerFile(file(QStringLiteral("grid.xls")));
    dialogs.answer(QMessageBox::No);
    form->ExportGridToExcel(&grid, QStringLiteral("내역"));
    EXPECT_EQ(sheetOfFile(file(QStringLiteral("grid.xls"))),
        (QStringList { "BOF", "L0,0:사원조회 - 내역", "L2,0:금액", "L2,1:비고", "L3,0:1,234", "L3,1:", "N4,0:1234.5",
            "L4,1:", "N5,0:-3", "L5,1:", "L6,0:12 34", "L6,1:", "L7,0:", "L7,1:", "EOF" }));
}

TEST_F(ExcelTest, QuietGridExportTakesNumbersByColumnType)
{
    widgets::MemGrid grid;
    // The type and format of a column decide here, not the look of the text. Long with "#,##0" and
    // Float give numbers, while the date-formatted Long, the Byte and the untyped column stay
    // text, even for "1234". In the numeric columns "1,234" remains text because of its comma, but
    // the empty Float cell is written as 0.
    grid.setColumns({ MemColumn(QStringLiteral("금액"), 80, MemDataType::Long, QStringLiteral("#,##0")),
        MemColumn(QStringLiteral("율"), 80, MemDataType::Float),
        MemColumn(QStringLiteral("일자"), 80, MemDataType::Long, QStringLiteral("0000-00-00")),
        MemColumn(QStringLiteral("구분"), 80, MemDataType::Byte), MemColumn(QStringLiteral("성명")) });
    grid.setRowCount(2);
    const QStringList first { "1234.5", "0.25", "20240305", "1", "1234" };
    const QStringList second { "1,234", "", "20240306", "2", "홍길동" };
    for (int c = 0; c < 5; ++c) {
        grid.setText(0, c, first.at(c));
        grid.setText(1, c, second.at(c));
    }

    QString message;
    // With false no file dialog appears and the name comes from the last argument, again with .xls
    // in place of its extension. On success the message receives the absolute path of the file.
    ExportRealGridToXls(&grid, QString(), false, message, file(QStringLiteral("quiet.txt")));
    EXPECT_EQ(message, QFileInfo(file(QStringLiteral("quiet.xls"))).absoluteFilePath());
    // No title cell without a title; no question asked.
    EXPECT_EQ(sheetOfFile(message),
        (QStringList { "BOF", "L2,0:금액", "L2,1:율", "L2,2:일자", "L2,3:구분", "L2,4:성명", "N3,0:1234.5", "N3,1:0.25",
            "L3,2:20240305", "L3,3:1", "L3,4:1234", "L4,0:1,234", "N4,1:0", "L4,2:20240306", "L4,3:2", "L4,4:홍길동",
            "EOF" }));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // With no dialog and no name nothing can be saved. The leading "^" tells this error text from
    // the path returned on success.
    ExportRealGridToXls(&grid, QStringLiteral("내역"), false, message, QString());
    EXPECT_EQ(message, QStringLiteral("^저장할 파일 이름을 지정하지 않았습니다."));

    // Asked: the chosen name replaces the argument, and an existing file is overwritten.
    dialogs.answerFile(file(QStringLiteral("quiet")));
    ExportRealGridToXls(&grid, QStringLiteral("내역"), true, message, QStringLiteral("ignored"));
    EXPECT_EQ(message, QFileInfo(file(QStringLiteral("quiet.xls"))).absoluteFilePath());
    // The first export left no title cell, so finding one in the same file proves that it was
    // overwritten. The title stands alone, without the screen name that the exports of the form
    // put before it.
    EXPECT_EQ(sheetOfFile(message).at(1), QStringLiteral("L0,0:내역"));
}

TEST_F(ExcelTest, SqlExportOpensAWorkbookOfTheRows)
{
    OpenedUrls desktop;
    // The handler catches file URLs, so no desktop program starts during the test. It is addressed
    // by the slot name "open" and removed before the local receiver goes out of scope.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    form->ExportSqlToExcelOle(
        QStringLiteral("SELECT EMP_NO, EMP_K_NAME FROM ZT_EXCEL_EMP ORDER BY EMP_NO"), QStringLiteral("재직자 명단"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    ASSERT_EQ(desktop.urls.size(), 1);
    const QString path = desktop.urls.first().toLocalFile();
    // The rows of the query (ExportDataSetToExcel of a query reads them alike) went into the
    // workbook that the desktop was asked to open.
    EXPECT_TRUE(path.endsWith(QStringLiteral(".xlsx")));
    EXPECT_GT(QFileInfo(path).size(), 0);
    // The export chose this path by itself, so the test has to delete the workbook.
    QFile::remove(path);
    // No wait cursor may be left on the application after the export.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
