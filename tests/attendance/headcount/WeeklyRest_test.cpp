/*
 * Checks the weekly rest report, which sets planned rest days against recorded ones for each
 * weekday. SetUp() stores plan and attendance rows for three employees of one part; a test may add
 * more, then opens the screen into f and searches a period. The screen holds a list of teams in
 * cdsDept and the table of the current team in cdsDef, so moving through the teams changes the
 * table.
 */
#include "tests/attendance/headcount/HeadcountFixture.h"

#include "attendance/reports/QBS220.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

const QStringList kRestColumns = { "DEPT_NAME", "GUBUN", "MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN", "TOT_HOLI" };

class WeeklyRestTest : public HeadcountFixture
{
protected:
    void SetUp() override
    {
        HeadcountFixture::SetUp();
        // All three belong to 0132, so the first team's table has the five lines of a single part.
        for (const char *emp : { "20200001", "20200002", "20200003" })
            staff(emp, "2020-01-01", { { "2020-01-01", "01", "02", "0132", "0501" } });
        // Monday: two planned rest days, one taken; the third employee works as planned.
        plan("20200001", "2024-06-10", "21");
        attendance("20200001", "2024-06-10", "21");
        plan("20200002", "2024-06-10", "21");
        attendance("20200002", "2024-06-10", "01");
        plan("20200003", "2024-06-10", "01");
        attendance("20200003", "2024-06-10", "01");
        // Tuesday: a planned half day worked in full.
        plan("20200001", "2024-06-11", "22");
        // Code 22 counts as half a day: 0.5 as planned rest, and 0.5 again in the line for rest
        // turned into work.
        attendance("20200001", "2024-06-11", "01");
        // Wednesday: a planned work day rested.
        plan("20200002", "2024-06-12", "01");
        // Code 34 counts as a full recorded rest day, and as 1 in the line for work turned into
        // rest.
        attendance("20200002", "2024-06-12", "34");
    }
    void search(const QString &from, const QString &to)
    {
        if (f->Mode != 0)
            driver->press(Qt::Key_F8);
        f->medOptBgnDate->setText(from);
        f->medOptEndDate->setText(to);
        driver->press(Qt::Key_F3);
    }
    TfrmQBS220 *f = nullptr;
};

TEST_F(WeeklyRestTest, ComparesPlannedAndRecordedRestDaysByWeekday)
{
    f = open<TfrmQBS220>();
    const QDate today = QDate::currentDate();
    // The default period is the last seven days, today included.
    EXPECT_EQ(f->medOptBgnDate->text(), today.addDays(-6).toString("yyyy-MM-dd"));
    EXPECT_EQ(f->medOptEndDate->text(), today.toString("yyyy-MM-dd"));
    search("2024-06-10", "2024-06-16");
    EXPECT_EQ(table(f->cdsDept, { "DEPT_CODE", "R_NAME" }), (QStringList { "0100|객실팀", "0300|식음팀" }));
    // The last line is planned minus recorded rest: Monday 2 - 1 = 1, Tuesday 0.5 and Wednesday 0
    // - 1 = -1, which gives 0.5 in all.
    EXPECT_EQ(table(f->cdsDef, kRestColumns),
        (QStringList { "프런트|예정휴무|2|0.5||||||2.5", "프런트|확정휴무|1||1|||||2",
            "프런트|휴무>>근무|1|0.5||||||1.5", "프런트|근무>>휴무|0||1|||||1", "프런트|적치휴무|1|0.5|-1|||||0.5" }));
    EXPECT_EQ(f->RecordCount, 5);
    snapshot(f, "QBS220");
    EXPECT_TRUE(f->bbtExcel->isEnabled());
    EXPECT_FALSE(f->bbtPrint->isVisible());
    EXPECT_FALSE(f->bbtPreview->isVisible());
}

TEST_F(WeeklyRestTest, AWeekdayTwiceShowsItsLargerValue)
{
    // Adds a second Monday with three planned rest days next to the two of 2024-06-10. The column
    // shows 3 and not 5, and the total is 3 + 0.5 = 3.5.
    for (const char *emp : { "20200001", "20200002", "20200003" })
        plan(emp, "2024-06-17", "21");
    f = open<TfrmQBS220>();
    search("2024-06-10", "2024-06-17");
    EXPECT_EQ(table(f->cdsDef, kRestColumns).first(), "프런트|예정휴무|3|0.5||||||3.5");
}

TEST_F(WeeklyRestTest, ATeamWithoutPartsShowsAnEmptyTable)
{
    exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('0400', '시설팀')");
    // Sort order 5 puts this team before 0100, which has 10, so it is the current one after the
    // search.
    exec("INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, SORT_ORD, "
         "R_CODE, R_NAME, R_NAME2) VALUES ('2020-01-01', '2100-01-01', '0400', '시설팀', '2', 'Y', 3, 5, "
         "'000010000400', '시설팀', '시설팀')");
    f = open<TfrmQBS220>();
    search("2024-06-10", "2024-06-16");
    ASSERT_EQ(f->cdsDept->textAt(0, f->cdsDept->fieldByName("DEPT_CODE").index()), "0400");
    EXPECT_EQ(f->RecordCount, 0);
    EXPECT_FALSE(f->bbtExcel->isEnabled());
    // Choosing the next team loads its table.
    f->cdsDept->next();
    // The five lines of team 0100 appear through the move alone, without another search.
    EXPECT_EQ(f->RecordCount, 5);
}

TEST_F(WeeklyRestTest, OnlyHrMayExport)
{
    // The user is changed before the screen opens, so the form is created for someone outside HR.
    setUser(false);
    exec("UPDATE QA160MS_DATE SET DEPT_AFF_YN = 'Y'");
    f = open<TfrmQBS220>();
    search("2024-06-10", "2024-06-16");
    EXPECT_FALSE(f->bbtExcel->isEnabled());
}

} // namespace
