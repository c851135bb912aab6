/*
 * Drives the monthly attendance screen TfrmQBS090 with key presses, button clicks and cursor
 * moves, and compares its grids, datasets, dialogs, report parameters and exported sheets with a
 * few seeded rows. Tests go through search(), which opens the screen on its first call and reuses
 * it later, so one test can search several months in turn. QBS090Test seeds the plans and
 * attendance of one employee; SixDayWeekTest stacks weeks, more attendance and pay rows on top.
 * The tests of a fixture share these rows, so a changed or added row shifts expected counts in
 * several of them.
 */
#include "StatusFixture.h"

#include "attendance/status/QBP095.h"
#include "attendance/status/QBP097.h"
#include "attendance/status/QBS090.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MemGrid.h"

#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// SixDayWeekTest extends this fixture, so the plans and attendance added in SetUp() also lie
// beneath its week and pay expectations.
class QBS090Test : public StatusFixture
{
protected:
    void SetUp() override
    {
        StatusFixture::SetUp();
        // March 2024 (pay month 202404): 10000001 is planned to work on the 4th and 5th and to rest
        // on the 6th; he worked on the 5th and took annual leave on the 6th.
        plan("10000001", "2024-03-04", "01");
        // The 4th is planned but gets no attendance and the 5th gets both, so the pair separates
        // "planned, nothing actual" from "planned and worked".
        plan("10000001", "2024-03-05", "01");
        plan("10000001", "2024-03-06", "21");
        work("10000001", "2024-03-05", "01");
        // Leave recorded on a day planned as rest: plan and actual differ on the 6th, which shows
        // which of the two a grid row is reading.
        work("10000001", "2024-03-06", "32", "개인사유");
    }
    void TearDown() override
    {
        // Report viewers are top-level windows, and viewers() looks through the whole application,
        // so one left open here could be counted by a later test.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<insa::forms::TfrmReportViewer *>(w))
                delete w;
        // Runs last because the base teardown deletes the screen and then the data module.
        StatusFixture::TearDown();
    }

    // Searches a pay month and puts the department cursor on `dept`. T must be the type the screen
    // was opened with, since a later call casts m_form without checking it.
    template <class T = TfrmQBS090> T *search(const QString &month, const char *dept = "2300")
    {
        auto *f = m_form.isNull() ? open<T>() : static_cast<T *>(m_form.data());
        // Mode is 0 until a search succeeds. A screen that already holds a result gets F8 first,
        // before the new month is typed.
        if (f->Mode != 0)
            driver->press(Qt::Key_F8);
        driver->type("medSearchWORK_MONT", month);
        driver->press(Qt::Key_F3);
        // A refused search leaves cdsDept closed, so the move is skipped. After a good one it
        // matters: the first department in the list, 1100, has no employees and would give an
        // empty page.
        if (f->cdsDept->isActive())
            f->cdsDept->locate(QStringLiteral("DEPT_CODE"), { QString::fromLatin1(dept) });
        return f;
    }
    // Reads `count` day cells of a row. `from` counts days from zero, after `fixed` leading
    // columns: with fixed 3 and from 3 the first cell read is column 6, the 4th of the month.
    static QStringList dayRow(insa::widgets::MemGrid *grid, int row, int fixed, int from, int count)
    {
        QStringList out;
        for (int d = from; d < from + count; ++d)
            out << grid->text(row, fixed + d);
        return out;
    }
    // Walks the screen's own cursor and does not put it back. 2300 sorts last in the full list, so
    // the pages checked after the walk still belong to it.
    static QStringList departments(TfrmQBS090 *f)
    {
        QStringList out;
        for (f->cdsDept->first(); !f->cdsDept->eof(); f->cdsDept->next())
            out << f->cdsDept->fieldByName("DEPT_CODE").asString() + u'='
                    + f->cdsDept->fieldByName("EMP_CNT").asString();
        return out;
    }
    // The cast accepts derived classes, so asking for TfrmReportViewer finds the viewers of both
    // report kinds, while asking for TfrmQBP095 narrows the list.
    template <class V> QList<V *> viewers()
    {
        QList<V *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<V *>(w))
                out << v;
        return out;
    }
};

// The pay month is named after the month that follows its period: 202503 covers 1 to 28 February
// 2025. Searching 28 days and then 31 on one screen shows that the columns are rebuilt, not kept
// from the first search.
TEST_F(QBS090Test, TheDayColumnsFollowThePayPeriodOfEachSearch)
{
    const struct
    {
        const char *month;
        int days;
        const char *first, *last;
    } cases[] = {
        { "202503", 28, "01  (토)", "28  (금)" }, // February 2025
        { "202404", 31, "01  (금)", "31  (일)" }, // March 2024
    };
    for (const auto &c : cases) {
        auto *f = search(QString::fromLatin1(c.month));
        ASSERT_EQ(f->Mode, 1) << c.month;
        EXPECT_EQ(f->rgrDef->columnCount(), 3 + c.days) << c.month;
        // The export grid has one more leading column than the page, hence 4 + 28 = 32 columns for
        // February against 31 on screen.
        EXPECT_EQ(f->rgrExcel->columnCount(), 4 + c.days) << c.month;
        EXPECT_EQ(f->PeriodDays.size(), c.days);
        // Index 3 is the first column after the three leading ones, so it must carry day 01 with
        // its weekday.
        EXPECT_EQ(f->rgrDef->columns().at(3).title, QString::fromUtf8(c.first));
        EXPECT_EQ(f->rgrDef->columns().last().title, QString::fromUtf8(c.last));
    }
}

// Walks one search through three views: work days hidden, all days shown, and the shift layout.
// Each step toggles a box on top of the previous state, so the order of the blocks matters.
TEST_F(QBS090Test, TheDailyPageShowsPlanAgainstActualAndHidesWorkDaysUnlessAllIsTicked)
{
    auto *f = search("202404");
    ASSERT_TRUE(f->cdsDayWork->isActive());
    EXPECT_EQ(departments(f), (QStringList { "1100=0", "2400=1", "2300=2" })); // by sort order, empty ones too
    // Two rows per employee: the plan over the actual; the 4th to 6th of March are days 3 to 5.
    ASSERT_EQ(f->rgrDef->rowCount(), 4);
    EXPECT_EQ(f->rgrDef->rowTexts(0).mid(0, 3), (QStringList { "1", "10000001", "계획" }));
    EXPECT_EQ(f->rgrDef->rowTexts(1).mid(0, 3), (QStringList { "", "김일", "실적" }));
    // Unticked: only days with another kind than work remain, their plan with them.
    EXPECT_EQ(dayRow(f->rgrDef, 0, 3, 3, 3), (QStringList { "", "", "휴무" }));
    EXPECT_EQ(dayRow(f->rgrDef, 1, 3, 3, 3), (QStringList { "", "", "년차" }));
    // The second employee has neither plan nor attendance: an empty pair.
    EXPECT_EQ(f->rgrDef->rowTexts(2).mid(0, 3), (QStringList { "2", "10000002", "계획" }));
    // Joining all 31 cells into one string that must be empty catches a stray value on any day.
    EXPECT_EQ(dayRow(f->rgrDef, 2, 3, 0, 31).join(QString()), QString());

    driver->focus("chkAllWork");
    // Space on the focused box toggles it as a user would, so the page's reaction to the change is
    // tested along with the filter.
    driver->press(Qt::Key_Space);
    EXPECT_EQ(dayRow(f->rgrDef, 0, 3, 3, 3), (QStringList { "근무", "근무", "휴무" }));
    EXPECT_EQ(dayRow(f->rgrDef, 1, 3, 3, 3), (QStringList { "", "근무", "년차" })); // planned, nothing actual

    // The shift layout: the kind over the first four characters of the shift's name.
    driver->focus("chk_part");
    driver->press(Qt::Key_Space);
    EXPECT_EQ(f->rgrDef->columns().at(3).title, "01(금)");
    EXPECT_EQ(f->rgrDef->rowTexts(0).mid(2, 1), QStringList { "근태" });
    // The upper row now holds the actual kind instead of the plan: the 6th reads leave, not the
    // planned rest, and the 4th is blank because nothing was recorded.
    EXPECT_EQ(dayRow(f->rgrDef, 0, 3, 3, 3), (QStringList { "", "근무", "년차" }));
    EXPECT_EQ(dayRow(f->rgrDef, 1, 3, 3, 3), (QStringList { "", "주간근무", "주간근무" }));
}

// The counts take in work days whatever the tick box says, while the list beneath obeys it: one
// work day and one leave day are counted, yet the list has one row until the box is ticked and two
// afterwards.
TEST_F(QBS090Test, TheTotalsPageCountsWorkDaysThatTheDailyPageHides)
{
    auto *f = search("202404");
    // Changing the page is what brings up the totals; the checks below rely on cdsSumWork being
    // open and standing on its first employee.
    f->pgcWork->setCurrentWidget(f->tshSumWork);
    ASSERT_TRUE(f->cdsSumWork->isActive());
    EXPECT_EQ(f->cdsSumWork->fieldByName("EMP_NO").asString(), "10000001");
    EXPECT_EQ(f->cdsSumWork->fieldByName("WORK_KIND_01").asString(), "1");
    EXPECT_EQ(f->cdsSumWork->fieldByName("WORK_KIND_32").asString(), "1");
    EXPECT_TRUE(f->BitBtn1->isVisible());
    EXPECT_TRUE(f->grpExcelKind->isVisible());
    EXPECT_FALSE(f->grpExcel->isVisible());
    // The attendance list beneath leaves out work days unless "전체근태" is ticked.
    ASSERT_TRUE(f->cdsSumWorkList->isActive());
    EXPECT_EQ(f->cdsSumWorkList->recordCount(), 1);
    EXPECT_EQ(f->cdsSumWorkList->fieldByName("WORK_KIND_NAME").asString(), "년차");
    EXPECT_EQ(f->cdsSumWorkList->fieldByName("DAY_OF_WEEK").asString(), "수");
    EXPECT_EQ(f->cdsSumWorkList->fieldByName("INPUT_DATE").asString(), "2024-03-06 08:30");
    // The name comes from the master row of the signed-in user 10240001 that setUser() inserts.
    EXPECT_EQ(f->cdsSumWorkList->fieldByName("INPUT_EMP_K_NAME").asString(), "홍길동");
    driver->focus("chkAllWork");
    driver->press(Qt::Key_Space);
    EXPECT_EQ(f->cdsSumWorkList->recordCount(), 2);
}

// Both routes to a bad month end in the same message: buttons pressed while the field is still
// empty, and F3 with month 13. The refusal must leave no viewer, no open department list and Mode
// at 0.
TEST_F(QBS090Test, AnInvalidMonthAndTheButtonsBeforeASearchAreRefused)
{
    auto *f = open<TfrmQBS090>();
    for (const char *button : { "BitBtn2", "bbtWeek6", "BitBtn4" }) {
        // Clearing on each pass makes the exact comparison below mean one dialog per button;
        // otherwise the texts would pile up.
        dialogs.clear();
        driver->find<QPushButton>(QString::fromLatin1(button))->click();
        EXPECT_EQ(dialogs.texts(), QStringList { "작업년월을 제대로 입력하세요." }) << button;
        EXPECT_EQ(dialogs.shown().value(0).caption, "조건오류");
    }
    EXPECT_TRUE(viewers<TfrmQBP095>().isEmpty());
    dialogs.clear();
    driver->type("medSearchWORK_MONT", "202413");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(), QStringList { "작업년월을 제대로 입력하세요." });
    EXPECT_EQ(f->Mode, 0);
    EXPECT_FALSE(f->cdsDept->isActive());
}

// The parameters are positional, so the whole string is compared. Both months appear in it: 202404
// is the pay month and 202403 the calendar month of the period.
TEST_F(QBS090Test, TheReportButtonsOpenTheirDefinitionsWithTheValuesInOrder)
{
    // 2300 as a team of its own: its name stands at characters 17 to 20 of the path.
    exec("UPDATE QA160MS_DATE SET R_CODE = '00001000230000002300' WHERE DEPT_CODE = '2300'");
    // Searched after the path change above, so that the department list is read with the team in
    // place.
    auto *f = search("202404");
    ASSERT_EQ(f->cdsDept->fieldByName("TEAM_NAME").asString(), "식음팀");
    const struct
    {
        const char *button;
        bool plan; // the work-plan viewer
        const char *definition, *params;
    } cases[] = {
        { "BitBtn2", false, "WORK_RESULT2.mrd", "/rp [2024-03-01][2024-03-31][2300][202404][식음팀][202403]" },
        { "BitBtn1", false, "person_inout.mrd", "/rp [2024-03-01][2024-03-31][10000001][김일][식음팀]" },
        { "BitBtn3", true, "PL_WORK_RESULT.mrd", "/rp [2024-03-01][2024-03-31][2300][202404][식음팀][202403]" },
        { "BitBtn4", false, "TEAM_WORK_RESULT.mrd", "/rp [2024-03-01][2024-03-31][202404]" },
    };
    // BitBtn1 reports on a single employee, and the totals page supplies him: its cursor stands on
    // 10000001, whose number and name go into the parameters.
    f->pgcWork->setCurrentWidget(f->tshSumWork);
    for (const auto &c : cases) {
        // Removes the viewer of the previous case, so the size check below counts what this click
        // opened.
        qDeleteAll(viewers<insa::forms::TfrmReportViewer>());
        f->findChild<QPushButton *>(QString::fromLatin1(c.button))->click();
        QList<insa::forms::TfrmReportViewer *> opened;
        // The work-plan report opens in a class of its own; both kinds are gathered as the base
        // type so that the same checks serve them.
        if (c.plan)
            for (auto *v : viewers<TfrmQBP097>())
                opened << v;
        else
            for (auto *v : viewers<TfrmQBP095>())
                opened << v;
        ASSERT_EQ(opened.size(), 1) << c.button;
        EXPECT_EQ(opened.first()->DefinitionFile(), QString::fromLatin1(c.definition)) << c.button;
        EXPECT_EQ(opened.first()->ReportParams, QString::fromUtf8(c.params)) << c.button;
        EXPECT_EQ(opened.first()->windowTitle(), "근무결과표");
        EXPECT_TRUE(opened.first()->isVisible());
    }
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// Exports every department's counts in one sheet, then asks for the attendance list in the same
// way, which is refused with a dialog and writes no file.
TEST_F(QBS090Test, TheAllDepartmentsTotalsExportWritesTheCountsAndTheListIsRefused)
{
    auto *f = search("202404");
    f->pgcWork->setCurrentWidget(f->tshSumWork);
    ASSERT_TRUE(f->chkExcelAllData->isEnabled());
    f->chkExcelAllData->setChecked(true);
    const QString path = nextExport(QStringLiteral("totals"));
    f->bbtExcel->click();
    const QStringList cells = sheet(path);
    EXPECT_EQ(sheetRow(cells, 0).value(0), "월근태 현황 - 2024-04 / 전체 / 집계근태");
    EXPECT_EQ(sheetRow(cells, 2).mid(0, 6), (QStringList { "부서", "사원번호", "성명", "직위", "근무", "지각" }));
    EXPECT_EQ(sheetRow(cells, 2).size(), 4 + 19);
    // By department order (객실팀 before 식음팀), work days counted; 년차 is the 15th count.
    EXPECT_EQ(sheetRow(cells, 3).mid(0, 4), (QStringList { "객실팀", "10000003", "박삼", "과장" }));
    const QStringList kim = sheetRow(cells, 4);
    EXPECT_EQ(kim.mid(0, 5), (QStringList { "식음팀", "10000001", "김일", "과장", "1" }));
    // The counts start after four leading columns, so the 15th one sits at index 4 + 14 = 18.
    EXPECT_EQ(kim.value(4 + 14), "1");
    EXPECT_EQ(sheetRow(cells, 5).value(1), "10000002");

    dialogs.clear();
    f->rbtExcelKindList->setChecked(true);
    const QString refused = nextExport(QStringLiteral("list"));
    f->bbtExcel->click();
    EXPECT_EQ(dialogs.texts(), QStringList { "근태내역은 전체 자료를 Excel Download 하지 않습니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "Excel불가");
    EXPECT_FALSE(QFile::exists(refused));
}

// Adds what the six-day export needs: week boundaries, an employee with six-day weeks, and pay
// rows including ones that must be left out of the sum.
class SixDayWeekTest : public QBS090Test
{
protected:
    void SetUp() override
    {
        QBS090Test::SetUp();
        // Monday-to-Sunday weeks over March 2024 and February 2025.
        for (const char *w : { "2024-02-26", "2024-03-04", "2024-03-11", "2024-03-18", "2024-03-25", "2024-04-01",
                 "2025-01-27", "2025-02-03", "2025-02-10", "2025-02-17", "2025-02-24" }) {
            // A week runs from its Monday to six days later: 2024-03-25 gives 2024-03-31, which is
            // exactly the end of the period of pay month 202404.
            const QDate from = QDate::fromString(QLatin1String(w), Qt::ISODate);
            exec(QStringLiteral(
                "INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE) VALUES ('%1', '%1', '%2')")
                     .arg(from.toString(Qt::ISODate), from.addDays(6).toString(Qt::ISODate)));
        }
        // 10000003: six days in the weeks of 11 and 25 March 2024 (one of them a half day), and
        // in the weeks of 17 and 24 February 2025.
        for (const char *d : { "2024-03-11", "2024-03-12", "2024-03-13", "2024-03-14", "2024-03-15", "2024-03-25",
                 "2024-03-26", "2024-03-27", "2024-03-28", "2024-03-29", "2024-03-30", "2025-02-17", "2025-02-18",
                 "2025-02-19", "2025-02-20", "2025-02-21", "2025-02-22", "2025-02-24", "2025-02-25", "2025-02-26",
                 "2025-02-27", "2025-02-28", "2025-03-01" })
            work("10000003", d, "01");
        // A half day: the week of 11 March comes to 5 + 0.5 = 5.5 days, 0.5 above five. With the
        // full six-day week of the 25th that makes the expected 1.5.
        work("10000003", "2024-03-16", "22");
        work("10000003", "2024-03-17", "21"); // a rest day counts nothing
        // Allowances: A001 and B001 are paid monthly (ALLW_NPAY_YN), C001 is not.
        exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_NPAY_YN) VALUES ('A001', '기본급', 'Y'), "
             "('B001', '직책수당', 'Y'), ('C001', '상여', 'N')");
        // Three amounts act as decoys: the 50,000 of C001 would lift 10000003 from 1,200,000 to
        // 1,250,000, and the expired 999 would spoil the allowance sum of 10000001.
        exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_END_DATE, PALW_AMT) VALUES "
             "('10000003', '01', 'A001', '2020-01-01', NULL, 1000000), "
             "('10000003', '01', 'B001', '2020-01-01', NULL, 200000), "
             "('10000003', '01', 'C001', '2020-01-01', NULL, 50000), "
             "('10000001', '01', 'B001', '2020-01-01', NULL, 300000), "
             "('10000001', '01', 'B001', '2019-01-01', '2019-12-31', 999)");
        // 10000001 is paid from the salary table: class 10, step 05 in its latest version.
        exec("INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE) VALUES ('10000001', '2020-01-01', '05')");
        // The 2023 version applies to March 2024. Taking the first version would give 1,500,000,
        // and ignoring start dates would pick the 9,000,000 of 2030.
        exec("INSERT INTO QD010MS (SCLS_BGN_DATE, SCLS_EMP_CLS_CODE, SCLS_SAL_CLS_CODE, SCLS_BASIC_AMT) VALUES "
             "('2020-01-01', '10', '05', 1500000), ('2023-01-01', '10', '05', 2000000), "
             "('2030-01-01', '10', '05', 9000000)");
    }

    // The six-day export of the month: its data rows (from row 3) as "EMP_NO|BASIC_AMT|Week_6".
    QStringList export6(TfrmQBS090 *f, const QString &month, QString *title = nullptr)
    {
        const QString path = nextExport(QStringLiteral("week6_") + month);
        f->bbtWeek6->click();
        const QStringList cells = sheet(path);
        if (title)
            *title = sheetRow(cells, 0).value(0);
        EXPECT_EQ(sheetRow(cells, 2).mid(0, 2), (QStringList { "순번", "사원번호" }));
        QStringList out;
        // The data ends at the first empty row, so no row count is needed; value() yields an empty
        // text when a row is shorter than expected.
        for (int row = 3; !sheetRow(cells, row).isEmpty(); ++row) {
            const QStringList r = sheetRow(cells, row);
            out << r.value(1) + u'|' + r.value(8) + u'|' + r.value(9);
        }
        return out;
    }
};

// In February 2025 the week of the 24th also holds six worked days, but it runs to 2 March.
// Counting it would give 2 instead of 1.
TEST_F(SixDayWeekTest, ASundayEndOfPeriodCountsItsOwnWeekAnyOtherDayStopsAWeekEarlier)
{
    const struct
    {
        const char *month, *week6;
    } cases[] = {
        { "202404", "1.5" }, // ends on Sunday 31 March: the weeks of 11 (5.5 days) and 25 March (6)
        { "202503", "1" }, // ends on Friday 28 February: the week of 24 February is left out
    };
    for (const auto &c : cases) {
        auto *f = search(QString::fromLatin1(c.month));
        QString title;
        const QStringList rows = export6(f, QString::fromLatin1(c.month), &title);
        // The title splits the pay month, not the period's month: 202404 becomes year 2024 and
        // month 04.
        EXPECT_EQ(title,
            QStringLiteral("월근태 현황 - %1년%2월 주6일근무현황")
                .arg(QString::fromLatin1(c.month).left(4), QString::fromLatin1(c.month).mid(4)));
        EXPECT_TRUE(rows.contains(QStringLiteral("10000003|1200000|") + QLatin1String(c.week6)))
            << rows.join(u' ').toStdString();
    }
}

TEST_F(SixDayWeekTest, BasicPayIsTheAllowancesWithA001OrTheSalaryTableWithout)
{
    auto *f = search("202404");
    const QStringList rows = export6(f, QStringLiteral("202404"));
    // 10000001: table 2,000,000 (the version in force) + B001 300,000; 10000003: A001 + B001 only;
    // 10000002 has no allowance and no weeks: no basic pay (the sheet writes an empty number as 0).
    EXPECT_EQ(rows, (QStringList { "10000003|1200000|1.5", "10000001|2300000|0", "10000002|0|0" }));
    // The sheet shows 0 both for a missing and for a zero amount, so the difference is checked in
    // the dataset behind it.
    ASSERT_TRUE(f->cdsWeek->locate("EMP_NO", { "10000002" }));
    EXPECT_TRUE(f->cdsWeek->fieldByName("BASIC_AMT").isNull());
    EXPECT_TRUE(f->cdsWeek->fieldByName("WEEK_6").isNull());
}

// The right is taken away before the screen opens. 10000003 has pay and six-day weeks but belongs
// to 2400, so his absence from the export proves the restriction.
TEST_F(SixDayWeekTest, AUserWithoutTheHrRightExportsOnlyHisDepartments)
{
    managerOf2300();
    auto *f = search("202404");
    ASSERT_EQ(departments(f), QStringList { "2300=2" });
    EXPECT_EQ(export6(f, QStringLiteral("202404")), (QStringList { "10000001|2300000|0", "10000002|0|0" }));
}

} // namespace
