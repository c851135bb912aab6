/*
 * Tests the screen for one employee's daily work plan and the two older forms derived from it. The
 * fixture seeds codes, plan months and a weekly limit; openAt opens a form, searches an employee
 * and chooses a day, after which menus, keys and buttons change that day. The tests then compare
 * three things: the dialogs shown, the row on the screen and the stored rows, in QB021MS for the
 * newer form and QB020MS for the older ones. Rows must be seeded before openAt, because the form
 * reads them when it searches. The later tests cover workbook import and start-up.
 */
#include "../PlanScreenFixture.h"

#include "app/Screens.h"
#include "attendance/plans/PlanForms.h"
#include "attendance/plans/QBI021.h"
#include "framework/shell/ProgramRegistry.h"
#include "framework/shell/StartupForms.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "tests/platform/office/Biff8Workbook.h"

#include <QAction>
#include <QCalendarWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace {

// Plan month 202403 (pay day 16: 2024-02-16 to 2024-03-15; Saturdays 02-17 .. 03-09, Sundays
// 02-18 .. 03-10). Team 2400 (객실팀): 10000001, a man. The week 2024-03-04 .. 2024-03-10 allows
// five working days. The screen's current pay month is 202403.
class QBI021Test : public PlanScreenFixture<TfrmQBI021>
{
protected:
    void SetUp() override
    {
        PlanScreenFixture::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        // Q045 names the work kinds and Q043 the work parts; the tests compare the names on screen
        // with these texts.
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q045', '01', '근무'), ('Q045', '21', '휴무'), "
             "('Q045', '22', '오전'), ('Q045', '34', '생휴'), ('Q045', '41', '대휴'), ('Q045', '91', '계획휴무'), "
             "('Q045', '92', '계획근무'), ('Q043', '01', '주간'), ('Q043', 'N1', '야간')");
        exec("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT, WEEK_END_CNT) VALUES "
             "('10', '2024-03-04', '2024-03-10', 5, 2)");
        // The two months adjoin: 2024-03-20 falls into 202404, and a date after 04-15 belongs to
        // no plan month. The substitute tests use both facts.
        exec("INSERT INTO QB024MS (PLAN_MONT, PLAN_FROM_DATE, PLAN_TO_DATE) VALUES ('202403', '2024-02-16', "
             "'2024-03-15'), "
             "('202404', '2024-03-16', '2024-04-15')");
        employee("10000001", "2020-01-01", "");
    }

    void employee(const char *emp, const char *entry, const char *leaving) { addEmployee(emp, "M", entry, leaving); }

    // T selects the form, so the older forms share these steps. A fatal failure inside a helper
    // would end that helper alone; the macro makes it end this function too, which has to return
    // void for that. An empty day leaves the selection where the search put it.
    template <class T = TfrmQBI021>
    void openAt(const QString &day, const QString &emp = "10000001", const QString &month = "202403")
    {
        ASSERT_NO_FATAL_FAILURE(openNew<T>("202403"));
        ASSERT_NO_FATAL_FAILURE(searchEmployee(month, emp));
        if (!day.isEmpty())
            choose(day);
    }
    // flags holds one letter each for team, HR and final approval, in that order: "YNN" is
    // approved by the team alone.
    void plan(const QString &day, const QString &kind, const QString &part = "01", const QString &flags = "NNN",
        const QString &month = "202403")
    {
        exec(QStringLiteral(
            "INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART, TEAM_APPR_YN, AFF_APPR_YN, "
            "FINA_APPR_YN) VALUES ('%1', '10000001', '%2', '%3', '%4', '%5', '%6', '%7')")
                 .arg(month, day, kind, part, flags.mid(0, 1), flags.mid(1, 1), flags.mid(2, 1)));
    }
    // Reads the table and not the screen, for 10000001 only. columns is put into the statement as
    // it stands, and the values of a row come back joined by '|'.
    QStringList stored(const QString &columns = "PLAN_DATE, WORK_KIND")
    {
        return rows(QStringLiteral("SELECT %1 FROM QB021MS WHERE EMP_NO = '10000001' ORDER BY PLAN_DATE, PLAN_MONT")
                        .arg(columns));
    }
    QStringList listedDays()
    {
        // Addresses the cells by row number instead of stepping through the records.
        QStringList days;
        const int column = f->cdsDef->fieldNames().indexOf("FDATE");
        for (int row = 0; row < f->cdsDef->recordCount(); ++row)
            days << f->cdsDef->textAt(row, column);
        return days;
    }
};

TEST_F(QBI021Test, AnInvalidMonthIsRefusedBeforeAnyQuery)
{
    // A form that the fixture still holds is deleted before the next one opens; deleting a null
    // pointer does nothing.
    delete m_form.data();
    f = open<TfrmQBI021>();
    f->medSearchPLAN_MONT->setText("202413");
    dialogs.clear();
    driver->press(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(), QStringList { "계획년월을 제대로 입력하세요." });
    // The department list is still closed, so the month was refused before the first query.
    EXPECT_FALSE(f->cdsDept->isActive());
    EXPECT_EQ(f->Mode, 0);
}

TEST_F(QBI021Test, TheDaysRunFromEntryToLeavingWithoutExceptionDays)
{
    // Entry and leaving both lie inside the plan month, so this employee's list is cut at both
    // ends.
    employee("10000002", "2024-03-01", "2024-03-10");
    employee("10000003", "2020-01-01", "");
    exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_WORK_EXCP_YN) VALUES "
         "('10000002', '2024-03-05', '2024-03-06', 'Y'), ('10000003', '2024-02-01', '2024-03-31', 'Y')");
    openAt(QString(), "10000001");
    // 14 days from 02-16 to 02-29, as 2024 is a leap year, and 15 in March.
    EXPECT_EQ(f->cdsDef->recordCount(), 29);
    EXPECT_EQ(f->cdsDept->fieldByName("EMP_CNT").asString(), "2"); // 10000003 is away the whole period
    EXPECT_FALSE(f->cdsEmp->locate("EMP_NO", { "10000003" }));
    ASSERT_TRUE(f->cdsEmp->locate("EMP_NO", { "10000002" }));
    // Moving to this employee reloads the day list. 03-01 to 03-10 are ten days with both ends
    // included; the exception takes out 03-05 and 03-06, which leaves eight.
    EXPECT_EQ(listedDays(),
        (QStringList { "2024-03-01", "2024-03-02", "2024-03-03", "2024-03-04", "2024-03-07", "2024-03-08", "2024-03-09",
            "2024-03-10" }));
}

TEST_F(QBI021Test, UsersOutsideHrAreRefusedWhereHrPasses)
{
    plan("2024-03-04", "01");
    plan("2024-03-05", "01");
    // A daily attendance record for a planned day; it is what blocks the edit of 03-05 below.
    exec("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES ('2024-03-05', '10000001', '01')");
    // The user is chosen before the form opens.
    asUser(false);
    openAt("2024-03-06");
    // A day without a plan row cannot be changed by a user outside HR.
    for (QWidget *w : std::initializer_list<QWidget *> {
             f->bbtEdit, f->bbtDelete, f->sbtCopy, f->sbtPaste, f->sbtUp2Down, f->bbtCreatePlan })
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // With a plan row the button is enabled; the attendance record is found only when the edit
    // starts.
    choose("2024-03-05");
    EXPECT_TRUE(f->bbtEdit->isEnabled());
    dialogs.clear();
    driver->press(Qt::Key_F5);
    EXPECT_EQ(dialogs.texts(), QStringList { "[2024-03-05] 계획일의 일근태 자료가 존재합니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "수정불가");
    // Copying still works; pasting is refused.
    f->sbtCopy->click();
    EXPECT_EQ(f->CopyBuffer[0], "01");
    choose("2024-03-04");
    // Moving the current month on by one turns 202403 into a past month for the form that is
    // already open.
    f->WorkVar.CurMonth = "202404";
    dialogs.clear();
    f->sbtPaste->click();
    EXPECT_EQ(dialogs.texts(),
        QStringList { "[2024-03] 계획년월이 현재년월 이전이므로, 근무계획 자료를 붙여넣기 할수 없습니다." });
    dialogs.clear();
    // The Yes stays unused: the text list holds the refusal alone, so the month is tested before
    // the question is asked.
    dialogs.answer(QMessageBox::Yes);
    f->bbtCreatePlan->click();
    EXPECT_EQ(dialogs.texts(),
        QStringList { "[2024-03] 계획년월이 현재년월 이전이므로, 근무계획 자료를 계획생성 할수 없습니다." });
    EXPECT_EQ(stored(), (QStringList { "2024-03-04|01", "2024-03-05|01" }));
    // HR passes both tests.
    asUser(true);
    // openAt brings up a new form with its own current month, so the month has to be moved on
    // again.
    openAt("2024-03-05");
    f->WorkVar.CurMonth = "202404";
    // HR saves 03-05 in spite of the attendance record and of the past month.
    enter("22");
    EXPECT_EQ(dialogs.texts(), QStringList {});
    EXPECT_EQ(stored(), (QStringList { "2024-03-04|01", "2024-03-05|22" }));
}

TEST_F(QBI021Test, AClosedMonthLocksEveryChange)
{
    plan("2024-03-04", "01");
    exec("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS) VALUES ('202403', '1', '0')");
    for (bool hr : { true, false }) {
        SCOPED_TRACE(hr ? "HR" : "team");
        asUser(hr);
        openAt("2024-03-04");
        for (QWidget *w :
            std::initializer_list<QWidget *> { f->bbtEdit, f->bbtDelete, f->sbtCopy, f->sbtPaste, f->bbtCreatePlan })
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // The substitute button is not part of the lock; that path tests the closing when it
        // saves.
        EXPECT_TRUE(f->bbtNotice1->isEnabled());
        // The menu can still be used in a closed month, so the refusal has to come from the save
        // itself.
        choose(f->popPart, "pmiN1");
        EXPECT_EQ(dialogs.texts(),
            QStringList { "[2024-03] 월근태 마감이 완료되었으므로, 근무계획 자료를 저장 할수 없습니다." });
        EXPECT_EQ(dialogs.shown().value(0).caption, "저장불가");
        // Both sides are checked: the stored part is unchanged, and the screen does not keep the
        // refused choice.
        EXPECT_EQ(stored("PLAN_DATE, WORK_PART"), QStringList { "2024-03-04|01" });
        EXPECT_EQ(field("WORK_PART"), "01");
    }
}

TEST_F(QBI021Test, DeleteAsksAndLeavesTheDayEmpty)
{
    plan("2024-03-04", "21", "99");
    // Fills the remark and the substitute date so that the check after the deletion can tell that
    // they were cleared.
    exec("UPDATE QB021MS SET WORK_REM = '쉼', REPL_DATE = '2024-03-12'");
    openAt("2024-03-05");
    // 03-05 has no plan row, so there is nothing to delete.
    EXPECT_FALSE(f->bbtDelete->isEnabled());
    choose("2024-03-04");
    dialogs.clear();
    // The first F9 is answered with No and has to leave the row; the second removes it.
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(
        dialogs.texts(), QStringList { "사원번호 : [10000001] 직원1\r계획일자 : 2024-03-04\r\r삭제 하시겠습니까?" });
    EXPECT_EQ(stored().size(), 1);
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_TRUE(stored().isEmpty());
    // The day stays in the list and stays selected; with REG_YN 'N' it is merely a day without a
    // plan row.
    EXPECT_EQ(field("FDATE"), "2024-03-04");
    EXPECT_EQ(field("REG_YN"), "N");
    // The three texts are joined, so one comparison shows that they are all empty.
    EXPECT_EQ(field("WORK_REM") + field("REPL_DATE") + field("WORK_KIND"), "");
    EXPECT_FALSE(f->bbtDelete->isEnabled());
}

TEST_F(QBI021Test, TheKindMenuKeepsTheWeeksWorkingDays)
{
    // The week 2024-03-04 .. 03-10 allows 5 working days; the day chosen is Saturday 03-09.
    const struct
    {
        const char *name;
        QStringList weekdays; // Monday to Friday
        const char *satKind; // the Saturday's stored kind
        const char *choice;
        bool saved;
    } cases[] = {
        { "a sixth working day", { "01", "01", "01", "01", "01" }, "21", "pmi01", false },
        { "a half day up to five", { "01", "01", "01", "01", "22" }, "21", "pmi22", true },
        { "a whole day over five", { "01", "01", "01", "01", "22" }, "21", "pmi01", false },
        { "the day's own stored work counts", { "01", "01", "01", "01", "21" }, "01", "pmi01", false },
        { "a rest day is not limited", { "01", "01", "01", "01", "01" }, "01", "pmi21", true },
    };
    // '01' counts as 1 and '22' as 0.5. Four whole days and a half make 4.5: another '22' reaches
    // 5 and is saved, while '01' would make 5.5. In the fourth case the Saturday's own '01' is not
    // taken off first, so choosing '01' again counts as 4 + 1 + 1 = 6 and is refused.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so each starts from an empty plan.
        exec("DELETE FROM QB021MS");
        // d runs from Monday to Friday; the number is padded to two digits, giving 2024-03-04 to
        // 2024-03-08.
        for (int d = 0; d < 5; ++d)
            plan(QStringLiteral("2024-03-%1").arg(4 + d, 2, 10, QChar('0')), c.weekdays.at(d));
        plan("2024-03-09", c.satKind);
        openAt("2024-03-09");
        choose(f->popWork, c.choice);
        // The action's name ends in the kind it sets: "pmi22" without its first three characters
        // is "22".
        const QString chosen = QString::fromLatin1(c.choice).mid(3);
        EXPECT_EQ(rows("SELECT WORK_KIND FROM QB021MS WHERE PLAN_DATE = '2024-03-09'"),
            QStringList { c.saved ? chosen : QString::fromLatin1(c.satKind) });
        EXPECT_EQ(dialogs.texts(), c.saved ? QStringList {} : QStringList { "근무를 선택 할수 없습니다." });
        // After a refusal the screen has to show the stored kind again, together with the name
        // that belongs to it.
        EXPECT_EQ(field("WORK_KIND"), c.saved ? chosen : QString::fromLatin1(c.satKind));
        EXPECT_EQ(field("WORK_KIND_NAME"),
            rows("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Q045' AND DETAIL = '" + field("WORK_KIND") + "'")
                .value(0));
    }
}

TEST_F(QBI021Test, AMenuChoiceOnATeamApprovedDayIsRefusedEvenForHr)
{
    plan("2024-03-04", "01", "01", "YNN");
    openAt("2024-03-04");
    // The edit button ignores the team's approval; the refusal comes from the menu choice.
    EXPECT_TRUE(f->bbtEdit->isEnabled());
    for (QMenu *menu : { f->popWork, f->popPart }) {
        choose(menu, menu == f->popWork ? "pmi21" : "pmiN1");
        EXPECT_EQ(dialogs.texts(), QStringList { "결재가 완료되어 수정할 수 없습니다." });
        EXPECT_EQ(dialogs.shown().value(0).icon, QMessageBox::Information);
    }
    EXPECT_EQ(stored("PLAN_DATE, WORK_KIND, WORK_PART"), QStringList { "2024-03-04|01|01" });
}

TEST_F(QBI021Test, ASavedPairedKindTurnsItsNeighbourIntoThePartner)
{
    // The neighbour already has a row of its own, which changes from '01' to '92'.
    plan("2024-03-05", "01");
    openAt("2024-03-04");
    // '91' takes the following day as its partner and '92' the day before.
    enter("91");
    EXPECT_EQ(stored(), (QStringList { "2024-03-04|91", "2024-03-05|92" }));
    EXPECT_EQ(field("FDATE"), "2024-03-04");
    EXPECT_EQ(field("WORK_KIND_NAME"), "계획휴무");
    // The screen's copy of the neighbour is brought up to date as well, not just the table.
    choose("2024-03-05");
    EXPECT_EQ(field("WORK_KIND_NAME"), "계획근무");
    choose("2024-03-04");
    // The first listed day saved as '92' pairs nothing; the last as '91' neither.
    choose("2024-02-16");
    // The partner of 02-16 would be 02-15, and that of 03-15 would be 03-16. Both lie outside the
    // listed days, so no further row appears.
    enter("92");
    choose("2024-03-15");
    enter("91");
    EXPECT_EQ(stored(), (QStringList { "2024-02-16|92", "2024-03-04|91", "2024-03-05|92", "2024-03-15|91" }));
}

TEST_F(QBI021Test, CopyFromAboveCopiesTheDayAboveAndMovesOn)
{
    plan("2024-02-16", "22", "N1");
    openAt("2024-02-16");
    // On the first listed day there is nothing above: the buffer stays empty and the selection
    // does not move.
    f->sbtUp2Down->click();
    EXPECT_EQ(field("FDATE"), "2024-02-16");
    EXPECT_EQ(f->CopyBuffer[0], "");
    EXPECT_EQ(stored(), QStringList { "2024-02-16|22" });
    choose("2024-02-17");
    // Kind and part of 02-16 are taken over together, and the selection goes on to 02-18, ready
    // for the next click.
    f->sbtUp2Down->click();
    EXPECT_EQ(stored("PLAN_DATE, WORK_KIND, WORK_PART"), (QStringList { "2024-02-16|22|N1", "2024-02-17|22|N1" }));
    EXPECT_EQ(field("FDATE"), "2024-02-18");
    // Below a day without a plan row the copied values are pasted again.
    choose("2024-02-20");
    // 02-19 has no plan row, so the buffer is not refilled and still holds the '22' from 02-16.
    f->sbtUp2Down->click();
    EXPECT_EQ(stored().size(), 3);
    EXPECT_EQ(stored().last(), "2024-02-20|22");
}

TEST_F(QBI021Test, GenerationFillsTheMissingDays)
{
    openAt("2024-03-04");
    dialogs.answer(QMessageBox::Yes);
    f->bbtCreatePlan->click();
    EXPECT_EQ(dialogs.texts(),
        QStringList { "계획년월 : 2024-03\r사원번호 : [10000001] 직원1\r\r미입력된 계획 자료를 생성 하시겠습니까?" });
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB021MS"), QStringList { "29" });
    // Of the 29 days four are Saturdays and four are Sundays: these eight get '21' with part 99,
    // the other 21 days '01' with part 01.
    EXPECT_EQ(
        rows("SELECT WORK_KIND, WORK_PART, COUNT(*) FROM QB021MS GROUP BY WORK_KIND, WORK_PART ORDER BY WORK_KIND"),
        (QStringList { "01|01|21", "21|99|8" }));
    // 02-16 is a Friday, followed by the first weekend.
    EXPECT_EQ(stored("PLAN_DATE, WORK_KIND, WORK_PART").mid(0, 3),
        (QStringList { "2024-02-16|01|01", "2024-02-17|21|99", "2024-02-18|21|99" }));
    EXPECT_EQ(field("REG_YN"), "Y");
    // In the second run there are no gaps left to fill, so the count stays at 29.
    dialogs.answer(QMessageBox::Yes);
    f->bbtCreatePlan->click();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB021MS"), QStringList { "29" });
}

TEST_F(QBI021Test, GenerationOfAPairedMonthAndOfATickedPeriod)
{
    // One paired kind in the month changes how the gaps are filled: weekends get '01' as well, so
    // 28 days join the '92'.
    plan("2024-03-04", "92");
    openAt("2024-03-04");
    dialogs.answer(QMessageBox::Yes);
    f->bbtCreatePlan->click();
    EXPECT_EQ(
        rows("SELECT WORK_KIND, WORK_PART, COUNT(*) FROM QB021MS GROUP BY WORK_KIND, WORK_PART ORDER BY WORK_KIND"),
        (QStringList { "01|01|28", "92|01|1" }));
    exec("DELETE FROM QB021MS");
    // Opened again after the deletion, so that the form does not work from the rows it had read
    // before.
    openAt("2024-03-04");
    // The ticked box limits generation to the dates entered below: 03-10 is a Sunday and gets
    // '21', the following Monday and Tuesday get '01'. The rest of the month stays empty.
    f->Chk_Create_date->click();
    f->medSearchWORK_BGN_DATE_From->setText("2024-03-10");
    f->medSearchWORK_END_DATE_From->setText("2024-03-12");
    dialogs.answer(QMessageBox::Yes);
    f->bbtCreatePlan->click();
    EXPECT_EQ(stored("PLAN_MONT, PLAN_DATE, WORK_KIND"),
        (QStringList { "202403|2024-03-10|21", "202403|2024-03-11|01", "202403|2024-03-12|01" }));
    // Cancel unticks the period.
    driver->press(Qt::Key_F8);
    EXPECT_FALSE(f->Chk_Create_date->isChecked());
    // An empty masked field still returns its dashes and blanks, so these are taken out before the
    // comparison.
    EXPECT_EQ(f->medSearchWORK_BGN_DATE_From->text().remove('-').trimmed(), "");
}

TEST_F(QBI021Test, ARestDayMovesToASubstituteDate)
{
    plan("2024-03-09", "21", "99");
    openAt("2024-03-09");
    dialogs.clear();
    f->bbtNotice1->click();
    EXPECT_EQ(dialogs.texts(), QStringList {});
    EXPECT_TRUE(f->panMonth->isVisible());
    // While the calendar panel is open the panel behind it is disabled.
    EXPECT_FALSE(f->panDisp->isEnabled());
    EXPECT_EQ(f->dedWORK_REPL_KIND->text(), "41");
    // This text differs from the name that the code table holds for '41', 대휴, so it does not come
    // from there.
    EXPECT_EQ(f->dedWORK_REPL_KIND_NAME->text(), "대체휴일무");
    // 03-10 is a Sunday and cannot serve as a substitute; the label says why and the save button
    // stays disabled.
    f->MonthCalendar1DblClick(QDate(2024, 3, 10));
    EXPECT_EQ(f->wlbCale_NAME->text(), "일요일");
    EXPECT_FALSE(f->bbt_Cal_Save->isEnabled());
    f->MonthCalendar1->setSelectedDate(QDate(2024, 3, 20));
    // This time the calendar's own signal is emitted instead of calling the handler, which also
    // tests the connection between them.
    Q_EMIT f->MonthCalendar1->activated(QDate(2024, 3, 20));
    EXPECT_EQ(f->dedPLAN_DATE1->text(), "2024-03-20");
    EXPECT_EQ(f->dedDAY_OF_WEEK1->text(), "수");
    EXPECT_EQ(f->wlbCale_NAME->text(), "대체가능");
    ASSERT_TRUE(f->bbt_Cal_Save->isEnabled());
    snapshot(f, "QBI021-substitute-date");
    f->bbt_Cal_Save->click();
    EXPECT_EQ(dialogs.texts(), QStringList {});
    // The two rows point at each other through REPL_DATE. The old rest day becomes a working day,
    // and 03-20 gets a new row in 202404, the plan month whose range contains it.
    EXPECT_EQ(stored("PLAN_MONT, PLAN_DATE, WORK_KIND, REPL_DATE"),
        (QStringList { "202403|2024-03-09|01|2024-03-20", "202404|2024-03-20|41|2024-03-09" }));
    EXPECT_FALSE(f->panMonth->isVisible());
    // After the save the form returns to the same employee and day with the new values loaded.
    EXPECT_EQ(f->cdsEmp->fieldByName("EMP_NO").asString(), "10000001");
    EXPECT_EQ(field("FDATE"), "2024-03-09");
    EXPECT_EQ(field("WORK_KIND"), "01");
    EXPECT_EQ(field("REPL_DATE"), "2024-03-20");
}

TEST_F(QBI021Test, SubstituteRefusals)
{
    // Outside HR a week with a single rest day keeps it.
    plan("2024-03-09", "21", "99");
    asUser(false);
    // 03-09 is the only stored rest day of its week, so moving it away would leave none.
    openAt("2024-03-09");
    f->bbtNotice1->click();
    EXPECT_EQ(dialogs.texts(), QStringList { "주1회 휴무는 필수입니다." });
    EXPECT_FALSE(f->panMonth->isVisible());
    // A date without a plan month, then a closed month.
    asUser(true);
    openAt("2024-03-09");
    f->bbtNotice1->click();
    // The calendar accepts this Wednesday; that it belongs to no plan month is found only when
    // saving, as 202404 ends on 04-15.
    f->MonthCalendar1DblClick(QDate(2024, 4, 17));
    EXPECT_EQ(f->wlbCale_NAME->text(), "대체가능");
    dialogs.clear();
    f->bbt_Cal_Save->click();
    EXPECT_EQ(dialogs.texts(), QStringList { "[2024-04-17] 대체일자의 계획월이 등록되어 있지 않습니다." });
    // The month is closed while the panel is open, which shows that the closing is looked up at
    // the time of saving.
    exec("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS) VALUES ('202403', '1', '0')");
    f->MonthCalendar1DblClick(QDate(2024, 3, 12));
    dialogs.clear();
    f->bbt_Cal_Save->click();
    EXPECT_EQ(
        dialogs.texts(), QStringList { "[2024-03] 월근태 마감이 완료되었으므로, 근무계획 자료를 저장 할수 없습니다." });
    EXPECT_EQ(stored(), QStringList { "2024-03-09|21" });
    // A stored substitute day is locked against the kind menu outside HR.
    exec("DELETE FROM QB080MS");
    // Stored directly as '41', without the row of a rest day that it replaces.
    plan("2024-03-12", "41", "99");
    asUser(false);
    openAt("2024-03-12");
    choose(f->popWork, "pmi21");
    EXPECT_EQ(dialogs.texts(), QStringList { "대체휴일은 변경 할수 없습니다." });
    EXPECT_EQ(rows("SELECT WORK_KIND FROM QB021MS WHERE PLAN_DATE = '2024-03-12'"), QStringList { "41" });
}

// The members of the family by their differences.
TEST_F(QBI021Test, TheOlderFormsDifferByTheirValues)
{
    using insa::attendance::plan::PlanTable;
    // One line for each form: its plan table and what it offers. The '41' entry has two columns
    // because it can depend on the user.
    const struct
    {
        const char *name;
        PlanTable table;
        bool offers41ToHr, offers41ToTeam, substituteDateColumn, teamColumn, substituteButton, importButton, period;
    } cases[] = {
        { "frmQBI021", PlanTable::PlanMonths, true, false, true, true, true, false, true },
        { "frmQBI026", PlanTable::Monthly, false, false, false, false, true, false, false },
        { "frmQBI022", PlanTable::Monthly, true, true, false, false, false, true, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The user is set before the form is opened, as the menu entries are checked once per
        // user.
        for (bool hr : { true, false }) {
            asUser(hr);
            delete m_form.data();
            const QString name = QString::fromLatin1(c.name);
            // The branches need one common type, so the derived forms are cast to TfrmQBI021, the
            // type of f.
            f = name == "frmQBI026"   ? static_cast<TfrmQBI021 *>(open<TfrmQBI026>())
                : name == "frmQBI022" ? static_cast<TfrmQBI021 *>(open<TfrmQBI022>())
                                      : open<TfrmQBI021>();
            EXPECT_EQ(f->objectName(), name);
            EXPECT_EQ(f->variant().table, c.table);
            // The entry is looked up by name: where '41' is not offered, the action does not exist
            // at all.
            EXPECT_EQ(f->popWork->findChild<QAction *>("pmi41") != nullptr, hr ? c.offers41ToHr : c.offers41ToTeam);
            QStringList titles;
            for (int col = 0; col < f->rgrDef->columnCount(); ++col)
                titles << f->rgrDef->column(col).title;
            EXPECT_EQ(titles.contains("대체일자"), c.substituteDateColumn);
            EXPECT_EQ(titles.contains("팀장결재"), c.teamColumn);
            // isHidden looks at the widget's own setting; isVisible would also be false if a
            // parent were not shown.
            EXPECT_EQ(!f->bbtNotice1->isHidden(), c.substituteButton);
            EXPECT_EQ(!f->bbtExcelImport->isHidden(), c.importButton);
            EXPECT_EQ(!f->Chk_Create_date->isHidden(), c.period);
        }
    }
}

TEST_F(QBI021Test, TheOlderFormsWorkOnTheMonthlyPlan)
{
    // The Saturday is approved by the team, which on the newer form would block the menu.
    exec("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART, TEAM_APPR_YN, BON_APPR_YN, "
         "AFF_APPR_YN, "
         "FINA_APPR_YN) VALUES ('202403', '10000001', '2024-03-09', '21', '01', 'Y', 'N', 'N', 'N')");
    openAt<TfrmQBI026>("2024-03-09");
    // The team approval is not tested by this form; the weekly limit counts only '01'.
    choose(f->popWork, "pmi22");
    EXPECT_EQ(dialogs.texts(), QStringList {});
    EXPECT_EQ(rows("SELECT WORK_KIND, BON_APPR_YN FROM QB020MS"), QStringList { "22|N" });
    dialogs.answer(QMessageBox::Yes);
    f->bbtCreatePlan->click();
    // The '22' on 03-09 is kept, so seven of the eight weekend days are generated. Their part is
    // 01 here, where the newer form writes 99.
    EXPECT_EQ(
        rows("SELECT WORK_KIND, WORK_PART, COUNT(*) FROM QB020MS GROUP BY WORK_KIND, WORK_PART ORDER BY WORK_KIND"),
        (QStringList { "01|01|21", "21|01|7", "22|01|1" }));
    // The newer form's table stays untouched.
    EXPECT_TRUE(rows("SELECT 1 FROM QB021MS").isEmpty());
}

TEST_F(QBI021Test, TheImportReadsAWorkbookAndReportsOnlyAfterTheCommit)
{
    employee("10000002", "2020-01-01", "");
    QTemporaryDir dir;
    // Writes a sheet in the layout of the import: dates in the first row from the third column on,
    // then two rows for each employee. The upper row holds month, number and kinds, the lower one
    // the parts, so the second employee uses sheet rows 3 and 4 counted from zero.
    auto workbook = [&](const QString &name, int employees) {
        const QString path = dir.filePath(name);
        lxw_workbook *book = workbook_new(path.toUtf8().constData());
        lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
        worksheet_write_string(sheet, 0, 0, "월", nullptr);
        // Thirty days from 02-16 end on 03-16, one day past the end of plan month 202403.
        for (int d = 0; d < 30; ++d)
            worksheet_write_string(
                sheet, 0, 2 + d, QDate(2024, 2, 16).addDays(d).toString("yyyy-MM-dd").toUtf8().constData(), nullptr);
        for (int e = 0; e < employees; ++e) {
            worksheet_write_string(sheet, 1 + 2 * e, 0, "202403", nullptr);
            worksheet_write_string(sheet, 1 + 2 * e, 1, e == 0 ? "10000001" : "10000002", nullptr);
            for (int d = 0; d < 30; ++d) {
                // The kind is written as the number 1 and has to arrive in the table as '01'.
                worksheet_write_number(sheet, 1 + 2 * e, 2 + d, 1, nullptr);
                worksheet_write_string(sheet, 2 + 2 * e, 2 + d, "N1", nullptr);
            }
        }
        // Closing is what writes the file, so it has to happen before the path is handed out.
        workbook_close(book);
        return path;
    };
    openAt<TfrmQBI022>(QString());
    dialogs.answerFile(workbook("two.xlsx", 2));
    dialogs.clear();
    f->bbtExcelImport->click();
    EXPECT_EQ(dialogs.texts(), QStringList { "작업을 완료 하였습니다." });
    EXPECT_EQ(rows("SELECT EMP_NO, WORK_KIND, WORK_PART, COUNT(*) FROM QB020MS GROUP BY EMP_NO, WORK_KIND, WORK_PART "
                   "ORDER BY EMP_NO"),
        (QStringList { "10000001|01|N1|30", "10000002|01|N1|30" }));
    // The same sheet again: the first key conflict rolls the run back, without the completion message.
    exec("DELETE FROM QB020MS WHERE EMP_NO = '10000001'");
    // 10000001 has no rows any more and can be inserted again; the conflict comes with 10000002,
    // the second employee of the sheet.
    dialogs.answerFile(workbook("again.xlsx", 2));
    dialogs.clear();
    f->bbtExcelImport->click();
    ASSERT_EQ(dialogs.texts().size(), 1);
    // Only the start of the message is fixed: it ends in the number of the employee at whom the
    // run stopped.
    EXPECT_TRUE(dialogs.texts().first().startsWith("작업이 취소되었습니다. Data확인요망-10000002"))
        << dialogs.texts().first().toStdString();
    // The 30 rows are those of 10000002 from the first import; the new rows of 10000001 were
    // rolled back.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB020MS"), QStringList { "30" });
    exec("DELETE FROM QB020MS");
    dialogs.answerFile(workbook("one.xlsx", 1));
    f->bbtExcelImport->click();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB020MS"), QStringList { "30" });

    // An Excel 97-2003 workbook of the same sheet: dates typed as day numbers, kinds as numbers.
    insa::test::Biff8Book legacy;
    // The cells below refer to these texts by position: 0 is the heading, 1 the month and 2 the
    // part.
    legacy.shared = QStringList { "월", "202403", "N1" };
    insa::test::Biff8Sheet sheet;
    sheet.labelSst(0, 0, 0);
    // Excel counts days from 1899-12-30 for dates like these, so 2024-02-16 is stored as 45338.
    for (int d = 0; d < 30; ++d)
        sheet.number(0, 2 + d, QDate(1899, 12, 30).daysTo(QDate(2024, 2, 16).addDays(d)));
    for (int e = 0; e < 2; ++e) {
        // The month comes from the shared texts, while the employee number is written into the
        // cell itself, so both kinds of text cell are read.
        sheet.labelSst(1 + 2 * e, 0, 1).label(1 + 2 * e, 1, e == 0 ? "10000001" : "10000002");
        for (int d = 0; d < 30; ++d)
            sheet.number(1 + 2 * e, 2 + d, 1).labelSst(2 + 2 * e, 2 + d, 2);
    }
    legacy.sheets = { sheet };
    const QString xls = dir.filePath("two.xls");
    // An .xls file is a compound file with the workbook stream inside, so the stream is wrapped
    // before it is written.
    ASSERT_TRUE(insa::test::writeBytes(xls, insa::test::compoundFile(legacy.stream())));
    exec("DELETE FROM QB020MS");
    dialogs.answerFile(xls);
    dialogs.clear();
    f->bbtExcelImport->click();
    EXPECT_EQ(dialogs.texts(), QStringList { "작업을 완료 하였습니다." });
    // The smallest and the largest date show that the day numbers were converted without a shift.
    EXPECT_EQ(rows("SELECT EMP_NO, MIN(PLAN_DATE), MAX(PLAN_DATE), WORK_KIND, WORK_PART, COUNT(*) FROM QB020MS "
                   "GROUP BY EMP_NO, WORK_KIND, WORK_PART ORDER BY EMP_NO"),
        (QStringList { "10000001|2024-02-16|2024-03-16|01|N1|30", "10000002|2024-02-16|2024-03-16|01|N1|30" }));
    // An .xlsx named .xls is refused by the legacy reader with its reason; nothing is inserted.
    exec("DELETE FROM QB020MS");
    // The reader is chosen by the file's extension and not by its content.
    const QString renamed = dir.filePath("renamed.xls");
    // QFile::copy does not overwrite, so the target name has to be new in the directory.
    ASSERT_TRUE(QFile::copy(workbook("three.xlsx", 2), renamed));
    dialogs.answerFile(renamed);
    dialogs.clear();
    f->bbtExcelImport->click();
    EXPECT_EQ(dialogs.texts(),
        QStringList {
            "작업이 취소되었습니다. Data확인요망- " + renamed + " Excel 97-2003 통합 문서(.xls)가 아닙니다." });
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB020MS"), QStringList { "0" });
    // And the other way round: the .xlsx reader gives its reason too.
    const QString legacyRenamed = dir.filePath("legacy.xlsx");
    ASSERT_TRUE(QFile::copy(xls, legacyRenamed));
    dialogs.answerFile(legacyRenamed);
    dialogs.clear();
    f->bbtExcelImport->click();
    EXPECT_EQ(dialogs.texts(),
        QStringList { "작업이 취소되었습니다. Data확인요망- " + legacyRenamed + " .xlsx 통합 문서가 아닙니다." });
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB020MS"), QStringList { "0" });
}

// Start-up creates both older forms, hidden; no program id opens them.
TEST_F(QBI021Test, StartUpCreatesBothOlderFormsHidden)
{
    // Registration comes first: with an empty registry the loop below would pass without checking
    // anything.
    registerProgramScreens();
    for (const QString &id : ProgramRegistry::programIds())
        EXPECT_FALSE(
            ProgramRegistry::screenClass(id) == u"TfrmQBI022" || ProgramRegistry::screenClass(id) == u"TfrmQBI026")
            << id.toStdString();
    StartupForms forms;
    // create returns the class names of the forms it made; form then finds a form by that name.
    const QStringList created = forms.create();
    for (const char *cls : { "TfrmQBI022", "TfrmQBI026" }) {
        EXPECT_TRUE(created.contains(QString::fromLatin1(cls))) << cls;
        // ASSERT stops here on a null pointer, which the next line would otherwise dereference.
        ASSERT_NE(forms.form(QString::fromLatin1(cls)), nullptr) << cls;
        EXPECT_FALSE(forms.form(QString::fromLatin1(cls))->isVisible()) << cls;
    }
}

} // namespace
