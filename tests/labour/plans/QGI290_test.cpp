/*
 * Drives the plan screen TfrmQGI290 and its accounting variant TfrmQGI295 through keys, menus,
 * buttons and handlers as a user would, and compares three things: the messages shown, the fields
 * of the current day and the rows in the tables. A test first stores plans and overtime
 * applications, then calls openAt, which fixes the rules' clock, searches the month and walks from
 * department to labourer to day. Rows written after openAt are unknown to the screen, which one
 * test uses to play a second user. The message list is shared within a test, so it is cleared
 * before a step whose messages are compared.
 */
#include "labour/plans/QGI290.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/payroll/screens/Worksheets.h"
#include "tests/support/LabourScreenFixture.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

using namespace insa;

namespace {

// Plan month 202509 (pay day 16: 2025-08-16 to 2025-09-15); the rules' now is 2025-09-05 09:00.
// On the period's end 3300 holds 16250001, 16250002 (his wage row moved him there in July) and
// 16250004 where they work; by accounting department 2200 holds 16250002 and 16250005. Shift
// '01' of 3300 starts at 08:00, shift '02' at 18:00.
class QGI290Test : public test::LabourScreenFixture
{
protected:
    const QString kLab = QStringLiteral("16250001");

    void SetUp() override
    {
        LabourScreenFixture::SetUp();
        // The name of '02' is what WORK_PART_NAME shows once that shift is chosen.
        run("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES ('Q043', '02', '야간', 2), ('Q043', '99', "
            "'없음', 99)");
        // The start times decide the meal rule: 0800 makes '01' a day shift without a meal, 1800
        // makes '02' a shift that may have one.
        run("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, USE_YN) VALUES "
            "('2025-01-01', '3300', '01', '0800', '1700', 'Y'), ('2025-01-01', '3300', '02', '1800', '0300', 'Y')");
    }

    // Opens the screen, searches the month and chooses the department, the labourer and the day.
    template <class T = TfrmQGI290>
    void openAt(const QString &day, const QString &dept = QStringLiteral("3300"),
        const QString &lab = QStringLiteral("16250001"), const QString &month = QStringLiteral("202509"))
    {
        // The month and the clock are set on the opened form but before the search, so what the
        // search loads and the rules judge is based on 2025-09-05 and not on the real date.
        f = open<T>();
        f->WorkVar.CurMonth = QStringLiteral("202509");
        f->NowForRules = QStringLiteral("2025-09-05 09:00:00");
        f->medSearchPLAN_MONT->setText(month);
        driver->press(Qt::Key_F3);
        // The order matters: the labourers belong to the chosen department and the days to the
        // chosen labourer. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { dept })) << dialogs.texts().join("|").toStdString();
        ASSERT_TRUE(f->cdsEmp->locate("LAB_NO", { lab }));
        if (!day.isEmpty())
            choose(day);
    }
    // Selects a day in the list and leaves the collected messages alone, unlike the menu version
    // below.
    void choose(const QString &day) { ASSERT_TRUE(f->cdsDef->locate("FDATE", { day })) << day.toStdString(); }
    // Triggers the menu item by its object name without opening the menu. Messages are cleared
    // first, so afterwards dialogs.texts() holds only what this action showed. Since no menu is
    // opened, a test can also trigger an item the screen would not offer at that moment.
    void choose(QMenu *menu, const QString &name)
    {
        dialogs.clear();
        auto *item = menu->findChild<QAction *>(name);
        ASSERT_TRUE(item) << name.toStdString();
        item->trigger();
    }
    // Reads the current day as the screen holds it; stored() reads the table. Tests compare both,
    // because a refused change must leave neither of them altered.
    QString field(const char *name) { return f->cdsDef->fieldByName(QLatin1String(name)).asString(); }
    // The plan month is fixed, so the day has to lie between 2025-08-16 and 2025-09-15.
    // AFF_APPR_YN is 'Y' so that a test can see it being emptied when the plan is deleted.
    void plan(const QString &day, const QString &kind, const QString &part = QStringLiteral("01"))
    {
        run(QStringLiteral(
                "INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART, TEAM_APPR_YN, BON_APPR_YN, "
                "AFF_APPR_YN, FINA_APPR_YN) VALUES ('202509', :pL, :pD, :pK, :pP, 'N', 'N', 'Y', 'N')"),
            { { "pL", kLab }, { "pD", day }, { "pK", kind }, { "pP", part } });
    }
    void overtime(const QString &day, const QString &approved)
    {
        run(QStringLiteral("INSERT INTO QG105MS (LAB_DATE, LAB_NO, AFF_APPR_YN) VALUES (:pD, :pL, :pA)"),
            { { "pD", day }, { "pL", kLab }, { "pA", approved } });
    }
    // The stored plan days: day, kind, shift, meal.
    QStringList stored()
    {
        // NULL and empty text give the same result, so a rest day without shift and meal reads
        // "2025-09-08|1||". Only 16250001 is read; rows of other labourers have to be counted
        // separately.
        db::Query q(db(),
            QStringLiteral("SELECT PLAN_DATE, WORK_KIND, COALESCE(WORK_PART, ''), COALESCE(MEAL, '') FROM QG115MS "
                           "WHERE LAB_NO = '16250001' ORDER BY PLAN_DATE"));
        q.exec();
        QStringList out;
        while (q.next())
            out << QStringList { q.str(0), q.str(1), q.str(2), q.str(3) }.join(u'|');
        return out;
    }
    QStringList applications()
    {
        // Not limited to a labourer: an application left behind for anyone would show up here.
        db::Query q(db(), QStringLiteral("SELECT LAB_DATE FROM QG105MS ORDER BY LAB_DATE"));
        q.exec();
        QStringList out;
        while (q.next())
            out << q.str(0);
        return out;
    }
    // Goes by row number instead of stepping through the records, so the list order is part of
    // what is compared.
    QStringList column(data::DataSet *ds, const char *name)
    {
        QStringList out;
        for (int r = 0; r < ds->recordCount(); ++r)
            out << ds->textAt(r, ds->fieldByName(QLatin1String(name)).index());
        return out;
    }
    // Looks the column up by its title, so a changed column order does not disturb the tests.
    // Gives -1 if no column has that title.
    int gridColumn(const QString &title)
    {
        for (int c = 0; c < f->rgrDef->columnCount(); ++c)
            if (f->rgrDef->column(c).title == title)
                return c;
        return -1;
    }

    // The form opened last. The accounting screen is held through the same pointer, so tests use
    // one set of members for both.
    TfrmQGI290 *f = nullptr;
};

TEST_F(QGI290Test, TheListsFollowEachScreensDepartmentRuleAndTheContract)
{
    // 16250002 shows the difference: he works in 3300 but is accounted in 2200, so the plan screen
    // lists him under 3300 and the accounting screen under 2200.
    struct Case
    {
        bool accounting;
        const char *dept;
        QStringList labourers;
    } cases[] = {
        { false, "3300", { "16250001", "16250002", "16250004" } },
        { true, "3300", { "16250001", "16250004" } },
        { true, "2200", { "16250002", "16250005" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dept);
        if (c.accounting)
            openAt<TfrmQGI295>({}, QString::fromLatin1(c.dept), c.labourers.first());
        else
            openAt<TfrmQGI290>({}, QString::fromLatin1(c.dept), c.labourers.first());
        EXPECT_EQ(column(f->cdsEmp, "LAB_NO"), c.labourers);
        // The count shown with the department must follow the same rule as the list of labourers.
        EXPECT_EQ(f->cdsDept->fieldByName("LAB_CNT").asString(), QString::number(c.labourers.size()));
    }
    // The last case opened the accounting screen, so this is its title.
    EXPECT_EQ(f->windowTitle(), QStringLiteral("근로자 계획근태_회계"));
    // A contract starting inside the period lists the days from its start.
    openAt({}, QStringLiteral("3300"), kLab, QStringLiteral("202506"));
    // Plan month 202506 runs from 05-16 to 06-15, which is 31 days; with a contract from 06-01
    // only 15 remain.
    EXPECT_EQ(f->cdsDef->recordCount(), 15);
    EXPECT_EQ(column(f->cdsDef, "FDATE").first(), QStringLiteral("2025-06-01"));
    EXPECT_EQ(column(f->cdsDef, "FDATE").last(), QStringLiteral("2025-06-15"));
}

TEST_F(QGI290Test, AKindFromTheMenuTakesAnOpenOvertimeApplicationAlongAndStopsAtAnApprovedOne)
{
    plan("2025-09-08", "0");
    plan("2025-09-09", "0");
    overtime("2025-09-08", "N");
    overtime("2025-09-09", "Y");
    openAt("2025-09-08");
    // The change to a rest day empties the shift and deletes the open application of that day in
    // the same step, without asking.
    choose(f->popWork, "pmiWork1");
    EXPECT_EQ(dialogs.texts(), QStringList {});
    EXPECT_EQ(field("WORK_KIND_NAME"), QStringLiteral("휴무"));
    EXPECT_EQ(field("WORK_PART"), QString());
    choose("2025-09-09");
    choose(f->popWork, "pmiWork4");
    EXPECT_EQ(dialogs.texts(),
        QStringList { "[2025-09-09] 결재된 연장근로 자료가 존재하므로, 근무계획을 저장 할수 없습니다." });
    // After the refusal the field is back at the stored kind, so the screen does not show a change
    // that was never saved.
    EXPECT_EQ(field("WORK_KIND"), QStringLiteral("0"));
    EXPECT_EQ(stored(), (QStringList { "2025-09-08|1||", "2025-09-09|0|01|" }));
    EXPECT_EQ(applications(), QStringList { "2025-09-09" });
    // A half day keeps the shift.
    run("UPDATE QG105MS SET AFF_APPR_YN = 'N'");
    // With the approval withdrawn the same menu item goes through and takes the application along,
    // as on the first day.
    choose(f->popWork, "pmiWork4");
    EXPECT_EQ(stored(), (QStringList { "2025-09-08|1||", "2025-09-09|4|01|" }));
    EXPECT_EQ(applications(), QStringList {});
    EXPECT_EQ(f->Mode, 1);
}

TEST_F(QGI290Test, TheAccountingScreenRefusesWhileTheDayHasAnOvertimeApplication)
{
    plan("2025-09-08", "0");
    overtime("2025-09-08", "N");
    openAt<TfrmQGI295>("2025-09-08");
    // On this screen an application blocks the change even while it is not approved; the plan
    // screen would delete it.
    const QString refusal = QStringLiteral("신청한 연장자료가 있습니다. 연장을 삭제 후 변경해주세요.");
    choose(f->popWork, "pmiWork1");
    EXPECT_EQ(dialogs.texts(), QStringList { refusal });
    dialogs.clear();
    // The question comes before the check, so it needs a Yes to get as far as the refusal. That is
    // why the refusal is the second text, index 1; value() gives an empty string if there is none.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts().value(1), refusal);
    EXPECT_EQ(stored(), QStringList { "2025-09-08|0|01|" });
    EXPECT_EQ(applications(), QStringList { "2025-09-08" });
    // A shift is no kind change: it is saved.
    choose(f->popPart, "pmi02");
    EXPECT_EQ(dialogs.texts(), QStringList {});
    EXPECT_EQ(stored(), QStringList { "2025-09-08|0|02|" });
}

TEST_F(QGI290Test, PasteAndFillDownFromAnUnregisteredDayPasteTheEarlierCopy)
{
    plan("2025-09-08", "4", "02");
    openAt("2025-09-08");
    // Copies the plan of the current day, 09-08, with kind and shift.
    f->sbtCopy->click();
    choose("2025-09-09");
    f->sbtPaste->click();
    // 09-10 has no plan: the copy of 09-08 stays and goes into 09-11.
    choose("2025-09-11");
    // Fill-down looks at the day above, here 09-10. As that day is not registered, the earlier
    // copy is used instead of an empty plan.
    f->sbtUp2Down->click();
    EXPECT_EQ(dialogs.texts(), QStringList {});
    EXPECT_EQ(stored(), (QStringList { "2025-09-08|4|02|", "2025-09-09|4|02|", "2025-09-11|4|02|" }));
    // Fill-down moves on to the next day, so it can be pressed repeatedly. The filled day is one
    // step back.
    EXPECT_EQ(field("FDATE"), QStringLiteral("2025-09-12"));
    f->cdsDef->prior();
    EXPECT_EQ(field("WORK_PART_NAME"), QStringLiteral("야간"));
    EXPECT_EQ(field("REG_YN"), QStringLiteral("Y"));
}

TEST_F(QGI290Test, ANewDayRegisteredMeanwhileIsReportedAndKept)
{
    // The screen must be opened before the row is inserted. It then still takes 09-10 for a new
    // day and tries to insert it, which meets the existing row; the other way round it would load
    // the plan and change it.
    openAt("2025-09-10");
    plan("2025-09-10", "1", QString());
    choose(f->popWork, "pmiWork0");
    EXPECT_EQ(dialogs.texts(),
        QStringList { "사원번호 : [16250001] 강회차\r계획일자 : 2025-09-10\r\r같은 자료가 이미 존재합니다.\r"
                      "(다른 사용자가 해당 자료를 이미 등록하였습니다)" });
    EXPECT_EQ(stored(), QStringList { "2025-09-10|1||" });
    // The day is not read again after the refusal, so the screen still shows it as unregistered
    // while the table holds the other user's rest day.
    EXPECT_EQ(field("REG_YN"), QStringLiteral("N"));
}

TEST_F(QGI290Test, DeleteAsksAndTakesTheOvertimeApplicationAlong)
{
    plan("2025-09-08", "0");
    overtime("2025-09-08", "N");
    // A closed month keeps its plans, also from personnel users.
    run("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS) VALUES ('202509', '1')");
    openAt("2025-09-08");
    dialogs.clear();
    // The closed month is checked before the question: no answer is prepared and the refusal is
    // the only text.
    driver->press(Qt::Key_F9);
    EXPECT_EQ(
        dialogs.texts(), QStringList { "[2025-09] 월근태 마감이 완료되었으므로, 근무계획 자료를 삭제 할수 없습니다." });
    EXPECT_EQ(stored().size(), 1);
    run("DELETE FROM QB080MS");
    openAt("2025-09-10");
    dialogs.clear();
    driver->press(Qt::Key_F9);
    // F9 does nothing on an unregistered day. Called directly, DoDelete reaches its own check and
    // reports it.
    EXPECT_EQ(dialogs.texts(), QStringList {});
    f->DoDelete();
    EXPECT_EQ(dialogs.texts(), QStringList { "미 등록된 자료입니다." });
    choose("2025-09-08");
    const QString question
        = QStringLiteral("사원번호 : [16250001] 강회차\r계획일자 : 2025-09-08\r\r삭제 하시겠습니까?");
    dialogs.clear();
    // A No must leave the plan in place; the Yes further down then deletes it with the same
    // question.
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts(), QStringList { question });
    EXPECT_EQ(stored().size(), 1);
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts(), QStringList { question });
    EXPECT_EQ(stored(), QStringList {});
    EXPECT_EQ(applications(), QStringList {});
    // The day stays in the list as an unregistered one. Its plan fields are emptied, including the
    // approval that plan() had set to 'Y', and the delete button is switched off.
    EXPECT_EQ(field("REG_YN"), QStringLiteral("N"));
    EXPECT_EQ(field("AFF_APPR_YN"), QString());
    EXPECT_EQ(field("WORK_KIND_NAME"), QString());
    EXPECT_FALSE(f->bbtDelete->isEnabled());
}

TEST_F(QGI290Test, AShiftOnAnUnplannedDayIsRefused)
{
    plan("2025-09-08", "0");
    // Starts on a planned day on purpose: on moving to 09-10 the kind list must fall back to no
    // selection (-1) and not keep the kind of 09-08.
    openAt("2025-09-08");
    choose("2025-09-10");
    EXPECT_EQ(f->cmbWork_Kind->currentIndex(), -1);
    choose(f->popPart, "pmi01");
    EXPECT_EQ(dialogs.texts(), QStringList { "[2025-09-10] 근태구분이 등록되지 않은 계획일입니다." });
    // Nothing may be written for 09-10, since a row with a shift but no kind would be half a plan.
    EXPECT_EQ(stored(), QStringList { "2025-09-08|0|01|" });
    EXPECT_EQ(field("REG_YN"), QStringLiteral("N"));
    EXPECT_EQ(field("WORK_PART"), QString());
}

TEST_F(QGI290Test, EditAndSaveWithTheKindList)
{
    plan("2025-09-08", "0");
    openAt("2025-09-08");
    dialogs.clear();
    driver->press(Qt::Key_F5);
    EXPECT_TRUE(f->cmbWork_Kind->isEnabled());
    f->cmbWork_Kind->setCode(QStringLiteral("2"));
    // The test calls the change handler itself after setting the code. Kind 2 has no shift, so the
    // handler empties the shift and locks its field.
    f->cmbWork_KindChange();
    EXPECT_EQ(field("WORK_PART"), QString());
    EXPECT_FALSE(f->dedWORK_PART->isEnabled());
    // Only F2 writes the change; until then it exists on the form alone. Afterwards Mode is 1, the
    // same value as after a change by menu.
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList {});
    EXPECT_EQ(stored(), QStringList { "2025-09-08|2||" });
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(field("WORK_KIND_NAME"), QStringLiteral("유급"));
}

TEST_F(QGI290Test, UsersOutsidePersonnelMeetTheDeadlineAndTheMealRule)
{
    // The user is set before the screen opens, because the Excel buttons checked below depend on
    // it.
    setUser(false);
    plan("2025-09-08", "0", "01");
    plan("2025-09-09", "0", "02");
    plan("2025-09-06", "1", QString());
    openAt("2025-09-05");
    // 09-05 is today for the rules, and the deadline already refuses the current day.
    choose(f->popWork, "pmiWork0");
    EXPECT_EQ(dialogs.texts(),
        QStringList { "계획일자 : 2025-09-05\r\r입력 마감 시간이 지났습니다.\r(인사팀에 문의 하세요)" });
    EXPECT_FALSE(f->bbtExcel->isEnabled());
    EXPECT_FALSE(f->bbtExcelImport->isEnabled());
    // A day shift is refused a meal; a night shift four days ahead and a rest day are offered one,
    // but a rest day tomorrow is too late.
    const int meal = gridColumn(QStringLiteral("간편식수량"));
    // At 09:00 on 09-05 the terms are 3 + 1 = 4, 4 + 1 = 5 and 1 + 1 = 2. The first day fails by
    // its 08:00 shift, the second passes with 18:00, and the third is a rest day but needs at
    // least 3.
    struct Case
    {
        const char *day;
        bool offered;
    } cases[] = { { "2025-09-08", false }, { "2025-09-09", true }, { "2025-09-06", false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.day);
        choose(QString::fromLatin1(c.day));
        // Reset for each case. Otherwise the meal menu offered for 09-09 would still be set when
        // 09-06 is tested and look like an offer.
        f->GridMenu = f->popWork;
        dialogs.clear();
        f->rgrDefMouseDown(meal);
        EXPECT_EQ(f->GridMenu == f->popMeal, c.offered);
        EXPECT_EQ(dialogs.texts(), c.offered ? QStringList {} : QStringList { "간편식 선택 불가" });
    }
    choose("2025-09-09");
    f->rgrDefMouseDown(meal);
    choose(f->popMeal, "pmiMeal2");
    EXPECT_EQ(dialogs.texts(), QStringList {});
    EXPECT_EQ(field("MEAL_CNT"), QStringLiteral("2개"));
    EXPECT_EQ(stored(), (QStringList { "2025-09-06|1||", "2025-09-08|0|01|", "2025-09-09|0|02|2" }));
    // The choice is judged again when it is made: the menu the list offered at 09:00 saves nothing
    // after 12:00 two days before the day.
    f->NowForRules = QStringLiteral("2025-09-07 12:01:00");
    f->rgrDefMouseDown(meal);
    // From 09-07 12:01 to 09-09 the term is 2, so the choice is refused. The messages of the mouse
    // press are cleared by choose(), so the text compared comes from the choice itself.
    choose(f->popMeal, "pmiMeal1");
    EXPECT_EQ(dialogs.texts(), QStringList { "간편식 선택 불가" });
    EXPECT_EQ(field("MEAL_CNT"), QStringLiteral("2개"));
    EXPECT_EQ(stored(), (QStringList { "2025-09-06|1||", "2025-09-08|0|01|", "2025-09-09|0|02|2" }));
    dialogs.clear();
    // The button is disabled for this user, so the handler is called directly to show that it
    // refuses on its own as well.
    f->bbtExcelImportClick();
    EXPECT_EQ(dialogs.texts(), QStringList { "Excel Import는 인사담당자만 할 수 있습니다." });
}

TEST_F(QGI290Test, TheWeeklyRuleStopsAKindChangeButNotAShift)
{
    setUser(false);
    run("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT, WEEK_END_CNT, MAX_HOUR_CNT) "
        "VALUES ('1', '2025-09-08', '2025-09-14', 5, 2, 12)");
    for (const char *day : { "2025-09-08", "2025-09-09", "2025-09-10", "2025-09-11", "2025-09-12", "2025-09-13" })
        plan(QString::fromLatin1(day), "0");
    // The only rest day of the week. Changing it to kind 0 would make seven work days from 09-08
    // to 09-14.
    plan("2025-09-14", "2", QString());
    openAt("2025-09-14");
    choose(f->popWork, "pmiWork0");
    EXPECT_EQ(dialogs.texts(), QStringList { "주1회 휴무는 필수입니다." });
    EXPECT_EQ(field("WORK_KIND"), QStringLiteral("2"));
    // A shift is no kind change, so a paste after it is not weighed either.
    choose(f->popPart, "pmi01");
    EXPECT_EQ(dialogs.texts(), QStringList {});
    choose("2025-09-08");
    f->sbtCopy->click();
    choose("2025-09-14");
    f->sbtPaste->click();
    EXPECT_EQ(dialogs.texts(), QStringList {});
    EXPECT_EQ(stored().last(), QStringLiteral("2025-09-14|0|01|"));
    // Kind 1 is also a rest day, so the weekly rule lets it through, and the shift is emptied
    // again.
    choose(f->popWork, "pmiWork1");
    EXPECT_EQ(stored().last(), QStringLiteral("2025-09-14|1||"));
}

TEST_F(QGI290Test, TheImportReadsTheDayColumnsByEachScreensRule)
{
    QTemporaryDir dir;
    const QString file = test::writeWorkbook(dir, QStringLiteral("plans"), QStringLiteral("xlsx"),
        { { "", "", "2025-09-01", "", "2025-09-03" }, { "202509", "16250001", "0", "", "1" }, { "", "", "01", "", "" },
            { "202509", "16250002", "0", "", "0" }, { "", "", "", "", "01" } });
    // The sheet has an empty column between its two days. The plan screen skips it and writes 2 x
    // 2 = 4 rows; the accounting screen stops there and writes only 09-01 for both labourers, 2
    // rows.
    struct Case
    {
        bool accounting;
        int rows;
    } cases[] = { { false, 4 }, { true, 2 } };
    for (const Case &c : cases) {
        run("DELETE FROM QG115MS");
        if (c.accounting)
            openAt<TfrmQGI295>({});
        else
            openAt<TfrmQGI290>({});
        dialogs.clear();
        // Prepares the answer to the file dialog that the click opens.
        dialogs.answerFile(file);
        f->bbtExcelImport->click();
        EXPECT_EQ(dialogs.texts(), QStringList { "작업을 완료 하였습니다." });
        EXPECT_EQ(db::Query::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM QG115MS")).toInt(), c.rows);
    }
    // A day already planned rolls the whole sheet back, naming the labourer.
    run("DELETE FROM QG115MS WHERE LAB_NO = '16250001'");
    // The accounting import left one row for each labourer on 09-01, and only that of 16250002
    // remains. The import therefore gets past 16250001 before it meets the duplicate, and the
    // empty stored() below proves that his row was taken back.
    dialogs.clear();
    dialogs.answerFile(file);
    f->bbtExcelImport->click();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("작업이 취소되었습니다. Data확인요망-16250002")));
    EXPECT_EQ(stored(), QStringList {});
}

} // namespace
