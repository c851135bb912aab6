/*
 * Drives the rate-table screens TfrmQHI010 and TfrmQHI020 through their tabs, buttons and function
 * keys, then reads the database back to check what was stored. The import tests run once per
 * workbook format: a test writes a sheet, queues the dialog answers, clicks the import button and
 * compares the messages and rows. The other tests type into the detail pages: F4 starts a row, F5
 * edits one, F2 saves, and F9 deletes after a queued Yes. A Mode of 1 after F2 means the save went
 * through, so it is asserted before the steps that build on it. Period rows have to be inserted
 * before the F3 search that lists them.
 */
#include "PayrollFixture.h"
#include "Worksheets.h"

#include "payroll/insurance/QHI010.h"
#include "payroll/insurance/QHI020.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace insa;
using test::SheetRows;

namespace {

const QString kDone = QStringLiteral("작업을 완료 하였습니다.");
// Only the start of the message: the tests compare it with startsWith, because the text after the
// dash varies with the failure.
const QString kCancelled = QStringLiteral("작업이 취소되었습니다. Data확인요망-");

// The insurance grade imports, each with a worksheet written as .xlsx and as .xls.
class QHI010ImportTest : public test::PayrollScreenTest, public testing::WithParamInterface<const char *>
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, then the period row, then the screen and its F3 search. The
        // imported rows take their FROM_DATE from this period, as the sheets have no date column.
        PayrollScreenTest::SetUp();
        exec("INSERT INTO QH010MS (FROM_DATE, TODA_DATE, UNEM_RATE) VALUES ('2026-01-01', NULL, 0.9)");
        f = open<TfrmQHI010>();
        driver->press(Qt::Key_F3);
    }
    QString book(const char *name, const SheetRows &rows)
    {
        // The test parameter, "xlsx" or "xls", picks the format, so the same rows are tried in
        // both.
        return test::writeWorkbook(dir, QString::fromLatin1(name), QString::fromLatin1(GetParam()), rows);
    }
    // Clears the dialogs first, so that texts() afterwards holds this import's messages alone. The
    // file answer is queued before click(), because the click runs the whole import before it
    // returns.
    void import(const QString &file)
    {
        dialogs.clear();
        // Tests for null, not for empty: QString("") is empty but not null, so it is still queued,
        // and stands for a cancelled file dialog.
        if (!file.isNull())
            dialogs.answerFile(file);
        f->bbtExcelImport->click();
    }
    // Reads either grade table, since QH011MS and QH012MS share these columns. Each row comes back
    // as one string with '|' between the values.
    QStringList bands(const char *table)
    {
        return rows(
            QStringLiteral("SELECT FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO, PENS_AMOU FROM %1 ORDER BY CLAS_GRAD")
                .arg(QLatin1String(table)));
    }

    // Each test gets its own fixture object, so the workbooks of one test are removed with it and
    // never reach another.
    QTemporaryDir dir;
    TfrmQHI010 *f = nullptr;
    // One heading row, put before the data rows with +. The import has to skip it, as a sheet of
    // headings alone must leave the table empty.
    const SheetRows heading { { "등급", "소득금액 From", "소득금액 To", "원천징수 공제액" } };
};

TEST_P(QHI010ImportTest, FillsAnEmptyPeriodOnlyAndSkipsBlankRows)
{
    // The button follows the tab: it is disabled on tab 0 and enabled once a grade table is shown.
    EXPECT_FALSE(f->bbtExcelImport->isEnabled()); // on the period tab
    f->pgcMain->setCurrentIndex(1);
    ASSERT_TRUE(f->bbtExcelImport->isEnabled());
    // The blank rows, one without cells and one with empty cells, stand between the two grades.
    // Grade 2 is therefore read only if blank rows are skipped and do not end the import.
    const QString health = book("health",
        heading
            + SheetRows {
                { "1", "1000000", "1040000", "35000" }, {}, { "", "", "" }, { "2", "1040000", "1080000", "36500" } });
    import(health);
    EXPECT_EQ(dialogs.texts(), QStringList { kDone });
    EXPECT_EQ(
        bands("QH011MS"), (QStringList { "2026-01-01|1|1000000|1040000|35000", "2026-01-01|2|1040000|1080000|36500" }));
    expectAudited(QStringLiteral("QH011MS"), QStringLiteral("1 = 1"));
    // The grid already shows the new rows, though the test has made no further search.
    EXPECT_EQ(column(f->pageGrids.at(0), 0), (QStringList { "1", "2" }));
    // The picture's name does not contain the format, so just one of the two runs takes it.
    if (QLatin1String(GetParam()) == QLatin1String("xlsx"))
        screenshot(f, QStringLiteral("QHI010"));
    // The filled table refuses a second file before asking for it; the pension table of the same
    // period still takes one.
    import(health);
    EXPECT_EQ(dialogs.texts(), QStringList { "자료가 존재 합니다." });
    EXPECT_EQ(bands("QH011MS").size(), 2);
    f->pgcMain->setCurrentIndex(2);
    import(health);
    EXPECT_EQ(dialogs.texts(), QStringList { kDone });
    EXPECT_EQ(bands("QH012MS").size(), 2);
}

// All three imports go to the same pension table. Each must leave it empty, or the next would be
// refused with the message for existing data before its file was read.
TEST_P(QHI010ImportTest, HeadingsOnlyCompleteABadRowRollsTheFileBackACancelShowsNothing)
{
    f->pgcMain->setCurrentIndex(2);
    import(book("heading", heading));
    EXPECT_EQ(dialogs.texts(), QStringList { kDone });
    EXPECT_TRUE(bands("QH012MS").isEmpty());

    import(book("bad", heading + SheetRows { { "1", "1000000", "1040000", "35000" }, {
                                                "2",
                                                "백만",
                                                "1080000",
                                                "36500"
                                            } }));
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(kCancelled)) << dialogs.texts().first().toStdString();
    // Grade 1 was valid and came before the row with text in an amount column, so an empty table
    // shows that rows already read are undone too.
    EXPECT_TRUE(bands("QH012MS").isEmpty());

    import(QString(""));
    // A cancelled file dialog gives neither the completed nor the cancelled message.
    EXPECT_EQ(dialogs.texts(), QStringList {});
}

INSTANTIATE_TEST_SUITE_P(Workbooks, QHI010ImportTest, testing::Values("xlsx", "xls"));

// The withholding-table import: bands in thousand won, three heading rows, the old table
// replaced only by a file that imports.
class QHI020ImportTest : public QHI010ImportTest
{
};

TEST_P(QHI020ImportTest, ReplacesThePeriodsTableInOneTransaction)
{
    // The inherited set-up only adds a QH010MS period for the other screen. This screen lists its
    // periods from QH020MS, so it needs a row there before it is opened and searched.
    exec("INSERT INTO QH020MS (FROM_DATE, LABO_RATE, EXCE_DAIL) VALUES ('2026-01-01', 1, 150000)");
    // The old table is a single row with the unnamed amounts left null, which is why it reads back
    // below as "770000|775000|0||".
    exec("INSERT INTO QH026MS (FROM_DATE, TAX_FAM_FROM, TAX_FAM_TO, TAX_FAM_1) VALUES ('2026-01-01', 770000, 775000, "
         "0)");
    auto *g = open<TfrmQHI020>();
    driver->press(Qt::Key_F3);
    g->pgcMain->setCurrentIndex(1);
    g->subTabs.value(QStringLiteral("Salary"))->setCurrentIndex(3);
    // Leaves are counted across the main tabs: the period page is 0, so the fourth inner tab of
    // the second main tab is 4.
    ASSERT_EQ(g->activeLeaf(), 4);
    const SheetRows headings { { "간이세액표" }, { "월급여액", "", "공제대상가족의 수" }, { "이상", "미만", "1" } };
    // The two bounds and then 20 amounts, 10000 to 10019. All the amounts differ, so a value
    // stored in the wrong column would show.
    QStringList good { "1000", "1005" };
    for (int i = 0; i < 20; ++i)
        good << QString::number(10000 + i);
    // Picks the first, fourth and last amounts of the sheet, enough to notice columns that have
    // shifted.
    auto withholding = [&] {
        return rows(
            "SELECT TAX_FAM_FROM, TAX_FAM_TO, TAX_FAM_1, TAX_FAM_3DA, TAX_FAM_11DA FROM QH026MS ORDER BY TAX_FAM_FROM");
    };

    // A bad row: the old table stays.
    dialogs.clear();
    // Answers are queued in the order the dialogs come up: the question about the old data, then
    // the file.
    dialogs.answer(QMessageBox::Yes);
    dialogs.answerFile(book("bad", headings + SheetRows { good, { "1005", "x" } }));
    g->bbt26ExcelImport->click();
    // The question and the cancellation; choosing a file adds no text of its own.
    ASSERT_EQ(dialogs.texts().size(), 2);
    EXPECT_EQ(dialogs.texts().first(), QStringLiteral("자료가 존재 합니다. 기존자료를 삭제하시겠습니까?"));
    EXPECT_TRUE(dialogs.texts().last().startsWith(kCancelled)) << dialogs.texts().last().toStdString();
    // Yes was answered and a good row came before the bad one, yet the old row is unchanged: the
    // delete and the insert are undone together.
    EXPECT_EQ(withholding(), QStringList { "770000|775000|0||" });

    // No: nothing asked further, nothing changed.
    dialogs.clear();
    dialogs.answer(QMessageBox::No);
    g->bbt26ExcelImport->click();
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(withholding(), QStringList { "770000|775000|0||" });

    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    dialogs.answerFile(book("good", headings + SheetRows { good, {} }));
    g->bbt26ExcelImport->click();
    EXPECT_EQ(dialogs.texts().last(), kDone);
    // Only the bounds are scaled: 1000 becomes 1000000 and 1005 becomes 1005000, while the amounts
    // stay as typed. The trailing blank row adds nothing.
    EXPECT_EQ(withholding(), QStringList { "1000000|1005000|10000|10003|10019" });
    EXPECT_EQ(g->RecordCount, 1);
}

// The derived fixture is a suite of its own, so the instantiation for QHI010ImportTest does not
// cover it. The tests of the base suite are not repeated here either.
INSTANTIATE_TEST_SUITE_P(Workbooks, QHI020ImportTest, testing::Values("xlsx", "xls"));

// Starts each test with two closed periods and the screen searched. Periods are listed newest
// first, so 2026-01-01 is row 0 and is the current one after the search.
class QHI020Test : public test::PayrollScreenTest
{
protected:
    void SetUp() override
    {
        PayrollScreenTest::SetUp();
        exec("INSERT INTO QH020MS (FROM_DATE, TODA_DATE, LABO_RATE, EXCE_DAIL) VALUES ('2026-01-01', '2026-12-31', 1, "
             "150000),"
             " ('2025-01-01', '2025-12-31', 1, 150000)");
        f = open<TfrmQHI020>();
        driver->press(Qt::Key_F3);
    }
    // Pass sub only for a main tab whose page is itself a QTabWidget, as the cast result is used
    // directly. Left at -1, it does not touch the inner tab, as the period page needs.
    void showLeaf(int main, int sub = -1)
    {
        f->pgcMain->setCurrentIndex(main);
        if (sub >= 0)
            qobject_cast<QTabWidget *>(f->pgcMain->currentWidget())->setCurrentIndex(sub);
    }
    TfrmQHI020 *f = nullptr;
};

// Each detail tab writes and deletes only its own table's row, under the current period.
TEST_F(QHI020Test, EachDetailTabSavesAndDeletesExactlyItsOwnRow)
{
    // The table and column names also make up the names of the edits: "ded" + "QH021MS" +
    // "Y_SALA_FROM" gives dedQH021MSY_SALA_FROM. Renaming an edit on the screen breaks the lookup
    // here.
    const struct
    {
        int main, sub;
        const char *table, *first, *second;
    } tabs[] = {
        { 1, 0, "QH021MS", "Y_SALA_FROM", "Y_SALA_TO" },
        { 1, 1, "QH022MS", "TAX_BASI_FROM", "TAX_BASI_TO" },
        { 1, 2, "QH023MS", "TAX_CALC_FROM", "TAX_CALC_TO" },
        { 1, 3, "QH026MS", "TAX_FAM_FROM", "TAX_FAM_TO" },
        { 2, 0, "QH024MS", "WORK_YEAR_FROM", "WORK_YEAR_TO" },
        { 2, 1, "QH025MS", "TAX_BASI_FROM", "TAX_BASI_TO" },
    };
    for (const auto &t : tabs) {
        SCOPED_TRACE(t.table);
        // A row of another period that must stay.
        exec(QStringLiteral("INSERT INTO %1 (FROM_DATE, %2, %3) VALUES ('2025-01-01', 1, 9)")
                 .arg(QLatin1String(t.table), QLatin1String(t.first), QLatin1String(t.second)));
        showLeaf(t.main, t.sub);
        const QString stem = QStringLiteral("ded") + QLatin1String(t.table);
        for (const auto &[from, to] : { std::pair { "1", "5" }, std::pair { "5", "10" } }) {
            driver->press(Qt::Key_F4);
            put(stem + QLatin1String(t.first), QString::fromLatin1(from));
            put(stem + QLatin1String(t.second), QString::fromLatin1(to));
            driver->press(Qt::Key_F2);
            // A refused save leaves Mode at 3, and the next F4 would then start from an unfinished
            // input. The dialog texts in the failure output tell why it was refused.
            ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(" ").toStdString();
        }
        // The period is never typed: both new rows get 2026-01-01 from the current period.
        EXPECT_EQ(rows(QStringLiteral("SELECT FROM_DATE, %2, %3 FROM %1 ORDER BY FROM_DATE, %2")
                           .arg(QLatin1String(t.table), QLatin1String(t.first), QLatin1String(t.second))),
            (QStringList { "2025-01-01|1|9", "2026-01-01|1|5", "2026-01-01|5|10" }));
        // The current row is the second: Delete removes it and nothing else.
        dialogs.answer(QMessageBox::Yes);
        driver->press(Qt::Key_F9);
        EXPECT_EQ(rows(QStringLiteral("SELECT FROM_DATE, %2 FROM %1 ORDER BY FROM_DATE, %2")
                           .arg(QLatin1String(t.table), QLatin1String(t.first))),
            (QStringList { "2025-01-01|1", "2026-01-01|1" }));
    }
    // No tab wrote into another's table.
    for (const auto &t : tabs)
        EXPECT_EQ(rows(QStringLiteral("SELECT FROM_DATE, %2 FROM %1 ORDER BY FROM_DATE")
                           .arg(QLatin1String(t.table), QLatin1String(t.first))),
            (QStringList { "2025-01-01|1", "2026-01-01|1" }))
            << t.table;
}

// The period's view shows every figure once, read-only, the grouped ones inside their titled
// boxes and the rates inside their sentences.
TEST_F(QHI020Test, ThePeriodViewShowsEachFigureOnceInItsBox)
{
    // The set-up has already searched, so the changed figures appear only after another
    // DoSearch().
    exec("UPDATE QH020MS SET MEDI_RATE = 3, MEDI_LIMI = 7000000, SPCO_RATE = 50 WHERE FROM_DATE = '2026-01-01'");
    f->DoSearch();
    showLeaf(0);
    // A null box means that the field stands outside any group box. An empty shown text belongs to
    // a column that was never filled. The others check the format: 7000000 is shown as 7,000,000
    // and a rate of 3 as 3.00.
    const struct
    {
        const char *field, *box, *shown;
    } cases[] = {
        { "FROM_DATE", nullptr, "2026-01-01" },
        { "LABO_RATE", nullptr, "1.00" },
        { "EXCE_DAIL", nullptr, "150,000" },
        { "EDUC_UNVE", "교육비(인당 공제 한도액)", "" },
        { "MEDI_RATE", "의료비", "3.00" },
        { "MEDI_LIMI", "의료비", "7,000,000" },
        { "SPCO_RATE", "기부금", "50.00" },
        { "CRED_RATE", "신용카드 사용금액 소득공제", "" },
        { "HOUS_LIMI", nullptr, "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        const auto shown
            = f->panPeriodView->findChildren<QLineEdit *>(QStringLiteral("dedView") + QLatin1String(c.field));
        // The lookup is by exact name, so a count of one rules out both a missing figure and one
        // shown twice.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first()->isReadOnly());
        EXPECT_EQ(shown.first()->text(), QString::fromUtf8(c.shown));
        // Only the direct parent is looked at. For a field outside the boxes the cast gives null,
        // and the empty title then matches the null box of the case.
        auto *box = qobject_cast<QGroupBox *>(shown.first()->parentWidget());
        EXPECT_EQ(box ? box->title() : QString(), c.box ? QString::fromUtf8(c.box) : QString());
    }
    // Every figure of the period's input page is also shown.
    for (QLineEdit *input : f->inputPages.at(0)->findChildren<QLineEdit *>()) {
        const QString name = input->objectName();
        if (name.startsWith(QLatin1String("ded"))) {
            // mid(3) drops "ded", so dedMEDI_RATE is looked up as dedViewMEDI_RATE. A figure added
            // to the input page but not to the view fails here.
            EXPECT_EQ(f->panPeriodView->findChildren<QLineEdit *>(QStringLiteral("dedView") + name.mid(3)).size(), 1)
                << name.toStdString();
        }
    }
    // The donation rates inside their sentences.
    QStringList texts;
    for (QLabel *l : f->panPeriodView->findChildren<QLabel *>())
        texts << l->text();
    // A sentence is split into labels around its figures, and contains() compares whole labels, so
    // the spaces at the ends count.
    EXPECT_TRUE(texts.contains(QStringLiteral("특례기부금 요율 : (근로소득 금액 - 법정기부금) * ")));
    EXPECT_TRUE(texts.contains(QStringLiteral("특례기부금) *")));
    EXPECT_TRUE(texts.contains(QStringLiteral("% 를 초과한")));
}

// A period holding a figure no source confirms yet is ticked in the list and noted over its
// figures; saving the period's figures keeps the mark, and a new period has none.
TEST_F(QHI020Test, AnUnconfirmedPeriodIsMarkedAndKeepsItsMarkWhenSaved)
{
    exec("UPDATE QH020MS SET UNCONF_YN = CASE FROM_DATE WHEN '2025-01-01' THEN 'Y' ELSE 'N' END");
    f->DoSearch();
    showLeaf(0);
    // The column is looked up by its field, so moving it does not break the test. Where it is
    // missing, flag stays -1 and the assertion stops the test before it is used as an index.
    int flag = -1;
    for (int c = 0; c < f->rdgPeriod->columns().size(); ++c)
        if (f->rdgPeriod->column(c).field == u"UNCONF_YN")
            flag = c;
    ASSERT_GE(flag, 0);
    EXPECT_EQ(f->rdgPeriod->column(flag).title, QStringLiteral("미확정"));
    // Goes to the marked period and back, so the note must be hidden again and not merely shown
    // once.
    for (const auto &[row, from, marked] : { std::tuple { 0, "2026-01-01", false },
             std::tuple { 1, "2025-01-01", true }, std::tuple { 0, "2026-01-01", false } }) {
        clickRow(f->rdgPeriod, row);
        ASSERT_EQ(f->currentPeriod(), QLatin1String(from));
        EXPECT_EQ(f->rdgPeriod->model()->index(row, flag).data(Qt::CheckStateRole).toInt(),
            marked ? Qt::Checked : Qt::Unchecked)
            << from;
        // isHidden() looks at the label's own state, so the result does not depend on whether its
        // parents are on screen.
        EXPECT_EQ(!f->lblUnconfirmed->isHidden(), marked) << from;
    }
    // The loop ended on the unmarked period, so the marked one has to be selected again before the
    // edit.
    clickRow(f->rdgPeriod, 1);
    driver->press(Qt::Key_F5);
    put(QStringLiteral("dedRESD_RATE"), QStringLiteral("10"));
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(" ").toStdString();
    // Only RESD_RATE was typed, yet the 'Y' is still there: saving must not reset the columns that
    // have no input. The other period keeps its null rate and its 'N'.
    EXPECT_EQ(rows("SELECT FROM_DATE, RESD_RATE, UNCONF_YN FROM QH020MS ORDER BY FROM_DATE"),
        (QStringList { "2025-01-01|10|Y", "2026-01-01||N" }));
    EXPECT_FALSE(f->lblUnconfirmed->isHidden());
    // The current period is a marked one, so starting a new row has to clear the note itself.
    driver->press(Qt::Key_F4);
    EXPECT_TRUE(f->lblUnconfirmed->isHidden());
}

TEST_F(QHI020Test, ARetirementRowWithoutItsUpperBoundIsRefused)
{
    showLeaf(2, 0);
    driver->press(Qt::Key_F4);
    put(QStringLiteral("dedQH024MSWORK_YEAR_FROM"), QStringLiteral("1"));
    driver->press(Qt::Key_F2);
    expectMessage("근속년수 반드시 입력하세요", "입력오류");
    // The input stays open after the refusal, so the missing bound can still be filled in.
    EXPECT_EQ(f->Mode, 3);
    EXPECT_TRUE(rows("SELECT 1 FROM QH024MS").isEmpty());
}

// The period's new figures, its tiers and the minimum wages are saved and read back; a period
// without end is in force at the end of the century.
TEST_F(QHI020Test, FiguresTiersAndMinimumWagesAreSavedAndReadBack)
{
    // A new open period with the resident-tax rate and the child amounts.
    driver->press(Qt::Key_F4);
    f->medFROM_DATE->setText(QStringLiteral("2027-01-01"));
    f->medTODA_DATE->setText(QString());
    put(QStringLiteral("dedEXCE_DAIL"), QStringLiteral("150000"));
    // Saved once without LABO_RATE to get the refusal. The dates and EXCE_DAIL are not typed
    // again, so the second save also shows that the refusal kept them.
    driver->press(Qt::Key_F2);
    expectMessage("노조비 공제요율은 반드시 입력하세요", "입력오류");
    put(QStringLiteral("dedLABO_RATE"), QStringLiteral("1.5"));
    put(QStringLiteral("dedRESD_RATE"), QStringLiteral("10"));
    put(QStringLiteral("dedCHLD_DEDU_1"), QStringLiteral("12500"));
    put(QStringLiteral("dedCHLD_DEDU_2"), QStringLiteral("29160"));
    put(QStringLiteral("dedCHLD_DEDU_ADD"), QStringLiteral("25000"));
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(" ").toStdString();
    // The null end counts as 2100-01-01, so 2099-12-31 falls inside the new period. The two others
    // end in 2025 and 2026 and drop out, leaving one row.
    EXPECT_EQ(
        rows("SELECT FROM_DATE, TODA_DATE, LABO_RATE, RESD_RATE, CHLD_DEDU_1, CHLD_DEDU_2, CHLD_DEDU_ADD FROM QH020MS"
             " WHERE '2099-12-31' BETWEEN FROM_DATE AND COALESCE(TODA_DATE, '2100-01-01')"),
        QStringList { "2027-01-01||1.5|10|12500|29160|25000" });
    expectAudited(QStringLiteral("QH020MS"), QStringLiteral("FROM_DATE = '2027-01-01'"));

    // Two tiers of the new period: the second takes SEQ_NO 2.
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F3);
    // The new period is the newest, so the fresh search makes it current. The tiers are saved
    // under the current period, hence the check before they are entered.
    ASSERT_EQ(f->currentPeriod(), QStringLiteral("2027-01-01"));
    showLeaf(1, 4);
    // The last tier has no upper bound. Unlike in the retirement table, that is accepted here and
    // stored as null.
    for (const auto &[from, to, base, rate] :
        { std::tuple { "10000000", "14000000", "1507400", "35" }, std::tuple { "14000000", "", "3057400", "38" } }) {
        driver->press(Qt::Key_F4);
        put(QStringLiteral("dedWTAX_TOPAMT_FROM"), QString::fromLatin1(from));
        put(QStringLiteral("dedWTAX_TOPAMT_TO"), QString::fromLatin1(to));
        put(QStringLiteral("dedWTAX_TOPBASE_AMT"), QString::fromLatin1(base));
        put(QStringLiteral("dedWTAX_TOPRATE"), QString::fromLatin1(rate));
        driver->press(Qt::Key_F2);
        ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(" ").toStdString();
    }
    // Edit of the first tier keeps its number.
    clickRow(f->pageGrids.at(4), 0);
    driver->press(Qt::Key_F5);
    put(QStringLiteral("dedWTAX_TOPBASE_AMT"), QStringLiteral("1507500"));
    driver->press(Qt::Key_F2);
    // QH027MS holds the tiers and the minimum wages together, told apart by PARM_CODE, so each
    // query on it has to name the code.
    EXPECT_EQ(rows("SELECT FROM_DATE, SEQ_NO, AMT_FROM, AMT_TO, BASE_AMT, RATE FROM QH027MS WHERE PARM_CODE = "
                   "'WTAX_TOP' ORDER BY SEQ_NO"),
        (QStringList { "2027-01-01|1|10000000|14000000|1507500|35", "2027-01-01|2|14000000||3057400|38" }));

    // Minimum wages belong to no period.
    showLeaf(1, 5);
    for (const auto &[date, wage] : { std::pair { "2026-01-01", "10320" }, std::pair { "2027-01-01", "10700" } }) {
        driver->press(Qt::Key_F4);
        put(QStringLiteral("dedMIN_WAGEFROM_DATE"), QString::fromLatin1(date));
        put(QStringLiteral("dedMIN_WAGEBASE_AMT"), QString::fromLatin1(wage));
        driver->press(Qt::Key_F2);
        ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(" ").toStdString();
    }
    f->lpMain_Select();
    // Entered oldest first and listed newest first. The 2026 wage is listed although the current
    // period starts in 2027.
    EXPECT_EQ(column(f->pageGrids.at(5), 0), (QStringList { "2027-01-01", "2026-01-01" }));

    // Re-dating the period moves its tiers; deleting it removes them with the rest of its rows,
    // and no minimum wage.
    exec("INSERT INTO QH021MS (FROM_DATE, Y_SALA_FROM, Y_SALA_TO) VALUES ('2027-01-01', 0, 5000000)");
    showLeaf(0);
    // The wages were entered on another page, so the period to re-date is selected afresh; as the
    // newest it is row 0.
    clickRow(f->rdgPeriod, 0);
    ASSERT_EQ(f->currentPeriod(), QStringLiteral("2027-01-01"));
    driver->press(Qt::Key_F5);
    f->medFROM_DATE->setText(QStringLiteral("2027-02-01"));
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(" ").toStdString();
    EXPECT_EQ(rows("SELECT FROM_DATE FROM QH020MS ORDER BY FROM_DATE"),
        (QStringList { "2025-01-01", "2026-01-01", "2027-02-01" }));
    // DISTINCT gives one row only if both tiers moved to the new date.
    EXPECT_EQ(
        rows("SELECT DISTINCT FROM_DATE FROM QH027MS WHERE PARM_CODE = 'WTAX_TOP'"), QStringList { "2027-02-01" });
    EXPECT_EQ(rows("SELECT FROM_DATE FROM QH021MS"), QStringList { "2027-02-01" });
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_TRUE(rows("SELECT 1 FROM QH020MS WHERE FROM_DATE = '2027-02-01'").isEmpty());
    EXPECT_TRUE(rows("SELECT 1 FROM QH021MS").isEmpty());
    EXPECT_TRUE(rows("SELECT 1 FROM QH027MS WHERE PARM_CODE = 'WTAX_TOP'").isEmpty());
    // One wage has the date the period had before it was re-dated. It has neither moved nor gone,
    // so both steps must tell the wages from the tiers by PARM_CODE and not by date alone.
    EXPECT_EQ(rows("SELECT FROM_DATE, BASE_AMT FROM QH027MS WHERE PARM_CODE = 'MIN_WAGE' ORDER BY FROM_DATE"),
        (QStringList { "2026-01-01|10320", "2027-01-01|10700" }));
    screenshot(f, QStringLiteral("QHI020"));
}

} // namespace
