/*
 * Exercises the daily attendance screen: who may edit a day, which entries a save refuses, and
 * what saving, deleting, quick entry and generation leave in QB040MS. SetUp only seeds data; the
 * form is opened later by openAt or by the test, so that rows a test inserts beforehand are there
 * when the month is searched. The helpers build on each other: openAt searches and calls choose,
 * choose puts the cursors on a day, a department and an employee, and enter and field then work on
 * that employee. Tests that loop over cases delete the form and clear f before the next one opens.
 */
#include "../screens/ScreenFixture.h"

#include "attendance/daily/QBI040.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// Month 202501 (pay day 16: 2024-12-16 to 2025-01-15). Team 2400 (객실팀): 10000001 (a man),
// 10000002 (a woman, position "계약"), 10000003 (a manager of the team, duty '02'); 10000004 in
// 2300. The signed-in user 10240001 is in 1100.
class QBI040Test : public ScreenFixture
{
protected:
    // The form is not opened here, because many tests first change the user, the orders or the
    // stored days.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q045', '01', '근무'), ('Q045', '06', '교육'), "
             "('Q045', '11', '휴직'), ('Q045', '12', '산재'), ('Q045', '21', '휴무'), ('Q045', '22', '연차'), "
             "('Q045', '31', '월차'), ('Q045', '32', '경조'), ('Q045', '34', '생휴'), ('Q045', '35', '출산'), "
             "('Q045', '91', '계획휴무'), ('Q045', '92', '계획근무'), ('Q005', '40', '사원'), ('Q005', '50', '계약'), "
             "('Q043', '01', '주간'), "
             "('Q043', 'F10', '오전')");
        // The same department and shift with two effective dates; the quick-entry menu is expected
        // to list both.
        exec("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, USE_YN) VALUES "
             "('2024-01-01', '2400', 'F10', '0700', '1600', 'Y'), ('2025-01-01', '2400', 'F10', '0730', '1630', 'Y')");
        employee("10000001", "2400", "M", "40", "");
        employee("10000002", "2400", "F", "50", "");
        // The position code 10 has no name under Q005 here, unlike 40 and 50, which the rule for
        // contract staff depends on.
        employee("10000003", "2400", "M", "10", "02");
        employee("10000004", "2300", "M", "10", "");
    }

    // Sex, position and duty are parameters because the save and edit rules turn on them. The name
    // ends in the last digit of the number, so 10000002 becomes 직원2, which the expected messages
    // quote.
    void employee(const char *emp, const char *dept, const char *sex, const char *pos, const char *duty)
    {
        insa::db::Query q(db(),
            "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_SEX_TYPE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE, "
            "EMP_POS_CODE, EMP_DUTY_CODE) VALUES (:pEMP_NO, :pNAME, '02', :pSEX, :pDEPT, '2020-01-01', :pPOS, :pDUTY)");
        q.bindAll(
            { { "pEMP_NO", emp }, { "pNAME", QString(QStringLiteral("직원") + QString::fromLatin1(emp).right(1)) },
                { "pSEX", sex }, { "pDEPT", dept }, { "pPOS", pos }, { "pDUTY", duty } });
        q.exec();
        // The order repeats department, position and duty in both tables, so that they agree with
        // the master row.
        for (const char *table : { "QA140MS", "QA140HS" }) {
            insa::db::Query o(db(),
                QStringLiteral(
                    "INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, ANN_POS_CODE, "
                    "ANN_DUTY_CODE) VALUES (:pEMP_NO, '2020010101', '2020-01-01', '01', :pDEPT, :pPOS, :pDUTY)")
                    .arg(QLatin1String(table)));
            o.bindAll({ { "pEMP_NO", emp }, { "pDEPT", dept }, { "pPOS", pos }, { "pDUTY", duty } });
            o.exec();
        }
    }

    // Opens the screen, searches 202501 and chooses the day, the department and the employee.
    void openAt(const QString &day, const QString &dept = "2400", const QString &emp = "10000001")
    {
        f = open<TfrmQBI040>();
        // A failed ASSERT leaves only this helper and not the test that called it, so a test would
        // go on with a form that is not ready.
        ASSERT_TRUE(driver);
        f->medSearchWORK_MONT->setText("202501");
        driver->press(Qt::Key_F3);
        choose(day, dept, emp);
    }
    // Goes from day to department to employee, the order in which the lists narrow. The locate
    // calls move the cursors, and field() reads wherever they stop.
    void choose(const QString &day, const QString &dept = "2400", const QString &emp = "10000001")
    {
        ASSERT_TRUE(f->cdsDate->locate("FDATE", { day })) << day.toStdString();
        ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { dept }));
        ASSERT_TRUE(f->cdsDef->locate("EMP_NO", { emp }));
    }
    // Reads the current row of cdsDef, so the result depends on the last choose().
    QString field(const char *name) { return f->cdsDef->fieldByName(QLatin1String(name)).asString(); }
    // One string for each stored day with ten columns. An empty remark shows as two bars in a row,
    // as in "2025-01-06|01|01|0900||N|N|N|N|10240001".
    QStringList stored(const QString &emp = "10000001")
    {
        return rows(
            "SELECT WORK_DATE, WORK_KIND, WORK_PART, ATTE_TIME, WORK_REM, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, "
            "FINA_APPR_YN, INPUT_EMP_NO FROM QB040MS WHERE EMP_NO = '"
            + emp + "' ORDER BY WORK_DATE");
    }
    // Edit, the kind, shift, times and remark typed, Save.
    void enter(const QString &kind, const QString &part = {}, const QString &atte = {}, const QString &rem = {})
    {
        // Arguments left empty are not typed, so whatever the screen fills in by itself stays and
        // can be tested.
        driver->press(Qt::Key_F5);
        driver->type("dedWORK_KIND", kind);
        if (!part.isEmpty())
            driver->type("dedWORK_PART", part);
        if (!atte.isEmpty())
            driver->type("dedATTE_TIME", atte);
        if (!rem.isEmpty())
            f->dmmWORK_REM->setPlainText(rem);
        // Cleared just before saving, so that texts() holds what the save says and nothing from
        // entering edit mode.
        dialogs.clear();
        driver->press(Qt::Key_F2);
    }
    QString codeName(const QString &kind)
    {
        const QStringList r = rows("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Q045' AND DETAIL = '" + kind + "'");
        return r.value(0);
    }

    TfrmQBI040 *f = nullptr;
};

TEST_F(QBI040Test, TheGuardRefusesByUserAndDay)
{
    // Each case lets one rule decide. HR passes the past day, the closing time and the team
    // approval; others are stopped by each of them. The approval by HR and the closed month stop
    // HR as well. That approval sits on 10000004 of department 2300 while 2400 is chosen, so it
    // holds for the whole day and not just for the employee's own department.
    struct Case
    {
        bool hr;
        const char *setup; // SQL run before the screen opens
        bool today; // the day is the screen's today
        // With now at 12:00:00, 10:00:00 has passed and 23:59:59 has not. The late value keeps the
        // closing time out of the team approval case.
        const char *closeTime; // CloseTime with NowTime 12:00:00
        const char *message; // empty: allowed
    } cases[] = {
        { true, "", false, "10:00:00", "" },
        { false, "", false, "10:00:00", "[2025-01-06] 지난 일근태 자료는 수정 할수 없습니다." },
        { true, "", true, "10:00:00", "" },
        { false, "", true, "10:00:00", "[12:00:00] 마감시각(10:00:00)이 경과 하였으므로, 수정 할수 없습니다." },
        { true,
            "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN) VALUES ('2025-01-06', '10000002', '01', "
            "'Y')",
            false, "10:00:00", "" },
        { false,
            "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN) VALUES ('2025-01-06', '10000002', '01', "
            "'Y')",
            true, "23:59:59", "[2025-01-06] 팀장 결재가 완료되었으므로, 일근태 자료를 수정 할수 없습니다." },
        { true,
            "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, AFF_APPR_YN) VALUES ('2025-01-06', '10000004', '01', "
            "'Y')",
            false, "10:00:00", "[2025-01-06] 인사부서 결재가 완료되었으므로, 수정 할수 없습니다." },
        { true, "INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS) VALUES ('202501', '1')", false, "10:00:00",
            "[2025-01] 월근태 마감이 완료되었으므로, 일근태 자료를 수정 할수 없습니다." },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // The user is set before the form opens, so that the search already runs with the right
        // department in view.
        setUser(c.hr);
        // Outside HR the user works in the team and sees it.
        if (!c.hr)
            exec("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '2400' WHERE EMP_NO = '10240001'");
        // Rows of the case before would trigger its rule again, so both tables start empty.
        exec("DELETE FROM QB040MS");
        exec("DELETE FROM QB080MS");
        if (*c.setup)
            exec(c.setup);
        openAt("2025-01-06");
        // Set after opening, so that these values replace the ones the form loaded. Without it,
        // 2025-01-06 counts as a past day.
        if (c.today)
            f->WorkVar.Today = "2025-01-06";
        f->WorkVar.NowTime = "12:00:00";
        f->WorkVar.CloseTime = c.closeTime;
        f->WorkVar.DateRestrict = true;
        dialogs.clear();
        // An empty message stands for permission: the guard must then return true and show no
        // dialog.
        EXPECT_EQ(f->CheckEditable("수정"), !*c.message);
        EXPECT_EQ(dialogs.texts().join("|"), QString::fromUtf8(c.message));
        // openAt makes a new form for the next user; f is cleared so that it never points to the
        // deleted one.
        delete f;
        f = nullptr;
    }
}

TEST_F(QBI040Test, SaveRulesRefuseWithTheirMessages)
{
    // The pairs show where each rule ends. Kind 31 is refused for position 50 but accepted for 40.
    // An overtime row in QB060MS blocks kind 21 but not 22 or 01. Kind 06 needs a remark by
    // itself, while 01 needs one only here, where the plan says 21.
    struct Case
    {
        const char *emp, *plan, *kind, *part, *rem, *extra, *message;
    } cases[] = {
        { "10000001", "91", "22", "", "", "", "계획근태구분이 [계획휴무] 인 경우는 [연차] 를 입력 할수 없습니다." },
        { "10000001", "92", "32", "", "", "", "계획근태구분이 [계획근무] 인 경우는 [경조] 를 입력 할수 없습니다." },
        { "10000001", "", "34", "", "", "", "남자는 [생휴]를 선택 할수 없습니다." },
        { "10000002", "", "31", "", "", "", "계약직은 [월차]를 선택 할수 없습니다." },
        { "10000001", "", "31", "", "", "", "" },
        { "10000001", "", "06", "", "", "", "교육은 비고를 입력해야 합니다." },
        { "10000001", "21", "01", "", "", "", "근무은 비고를 입력해야 합니다." },
        { "10000001", "", "21", "", "", "INSERT INTO QB060MS (WORK_DATE, EMP_NO) VALUES ('2025-01-06', '10000001')",
            "사원번호 : [10000001] 직원1\r근태일자 : 2025-01-06\r\r에 입력한 연장,심야 자료가 존재합니다.\r연장,심야 "
            "삭제 후에 "
            "등록하시기 바랍니다" },
        { "10000001", "", "22", "", "", "INSERT INTO QB060MS (WORK_DATE, EMP_NO) VALUES ('2025-01-06', '10000001')",
            "" },
        { "10000001", "", "01", "", "", "INSERT INTO QB060MS (WORK_DATE, EMP_NO) VALUES ('2025-01-06', '10000001')",
            "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.message);
        // All three tables take part in the rules, so a plan or overtime row left behind would
        // change the next result.
        exec("DELETE FROM QB040MS");
        exec("DELETE FROM QB060MS");
        exec("DELETE FROM QB020MS");
        // The plan has to be stored before the form opens, as it is part of what the search shows.
        if (*c.plan)
            exec(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES "
                                "('202501', '%1', '2025-01-06', '%2', '01')")
                     .arg(QLatin1String(c.emp), QLatin1String(c.plan)));
        if (*c.extra)
            exec(c.extra);
        openAt("2025-01-06", "2400", c.emp);
        // No time is typed in any case, so a missing time is not what causes a refusal.
        enter(c.kind, c.part, {}, c.rem);
        EXPECT_EQ(dialogs.texts().join("|"), QString::fromUtf8(c.message));
        // A refused save must leave no row, and an accepted one exactly one.
        EXPECT_EQ(stored(c.emp).size(), *c.message ? 0 : 1);
        delete f;
        f = nullptr;
    }
}

TEST_F(QBI040Test, ANewRowIsStoredWithShift01AndAllFlagsN)
{
    openAt("2025-01-06");
    enter("01", {}, "0900");
    EXPECT_EQ(dialogs.texts().join("|"), "");
    // Only the kind and the time were typed. Shift 01, the four N flags and the signed-in user as
    // the input employee come from the save; the empty place is the remark.
    EXPECT_EQ(stored(), QStringList { "2025-01-06|01|01|0900||N|N|N|N|10240001" });
    // The list row is brought up to date without a new search, and the form is back out of edit
    // mode.
    EXPECT_EQ(field("REG_YN"), "Y");
    EXPECT_EQ(field("TEAM_APPR_OX"), "Ｘ");
    EXPECT_EQ(f->Mode, 1);
    // A second workstation's row of the same day.
    choose("2025-01-06", "2400", "10000002");
    // Inserted after the search, so the screen still takes the day as unregistered and tries to
    // insert it. The clash with the stored row must reach the user as a message.
    exec("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES ('2025-01-06', '10000002', '01')");
    enter("01");
    EXPECT_TRUE(dialogs.texts().join("|").contains("같은 자료가 이미 존재합니다."));
    snapshot(f, "QBI040");
}

TEST_F(QBI040Test, AnOrderInForceSetsTheKindAndRefusesAnother)
{
    // Dated 2025-01-01 and numbered after the order of 2020, so this one is in force on
    // 2025-01-06. Code 20 leads to kind 12, as the check below shows.
    for (const char *table : { "QA140MS", "QA140HS" })
        exec(QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) VALUES "
                            "('10000001', '2025010101', '2025-01-01', '20', '2400')")
                 .arg(QLatin1String(table)));
    openAt("2025-01-06");
    driver->press(Qt::Key_F5);
    // F5 alone puts in the kind and tells the user to save without typing.
    EXPECT_EQ(field("WORK_KIND"), "12");
    EXPECT_EQ(dialogs.texts().join("|"), "[산재] 상태 이므로, 별도의 근태 입력없이 저장 버튼을 누르세요.");
    driver->type("dedWORK_KIND", "01");
    // The name is set by hand to match the typed code, so the row looks like an ordinary choice of
    // 근무 when it is saved.
    f->dedWORK_KIND_NAME->setText("근무");
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().join("|").startsWith("현재 [산재] 상태 이므로"));
    // The refusal comes before anything is written.
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(QBI040Test, DeletingAnUnregisteredRowIsRefusedAndARegisteredOneAsks)
{
    // The approved row belongs to 10000002, so that 10000001 remains without a stored day.
    exec("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN) VALUES ('2025-01-06', '10000002', '01', "
         "'Y')");
    openAt("2025-01-06");
    // Delete is not offered for a row without a stored day; the hook itself refuses it too.
    EXPECT_FALSE(f->AllowDelete);
    EXPECT_FALSE(f->bbtDelete->isEnabled());
    // The key does nothing here, not even a message, because deleting is switched off for this
    // row.
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts().join("|"), "");
    // Called directly to pass by the disabled button and reach the check inside.
    f->DoDelete();
    EXPECT_EQ(dialogs.texts().join("|"), "미 등록된 자료입니다.");
    choose("2025-01-06", "2400", "10000002");
    EXPECT_TRUE(f->bbtDelete->isEnabled());
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    // The question is built from the row, with the name, the day and the kind 01 shown as 근무, and
    // it adds a warning because the team manager has approved the day. A Yes still deletes it.
    EXPECT_EQ(dialogs.texts().join("|"),
        "사원번호 : [10000002] 직원2\r근태일자 : 2025-01-06\r근태구분 : 근무\r\r이미 팀장 결재가 "
        "완료 되었습니다.\r정말 삭제 하시겠습니까?");
    EXPECT_TRUE(stored("10000002").isEmpty());
    // The employee stays in the list after the deletion; only the registration and the approval
    // mark go back.
    EXPECT_EQ(field("REG_YN") + field("TEAM_APPR_OX"), "NＸ");
}

TEST_F(QBI040Test, ASearchedEmployeeLimitsDaysAndLists)
{
    // Entry on 2025-01-02 cuts off the start of the period, which begins on 2024-12-16. The work
    // exception takes out 2025-01-08 and 2025-01-09, both ends included, which leaves 12 days.
    exec("UPDATE QA010MS SET EMP_ENT_DATE = '2025-01-02' WHERE EMP_NO = '10000002'");
    exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_WORK_EXCP_YN) VALUES ('10000002', "
         "'2025-01-08', '2025-01-09', 'Y')");
    f = open<TfrmQBI040>();
    f->medSearchWORK_MONT->setText("202501");
    // Chosen on purpose before the search, which must put it back to all kinds when an employee
    // number is given.
    f->rbtSearchEMP_KIND_CODE_02->setChecked(true);
    f->edtSearchEMP_NO->setText("10000002");
    driver->press(Qt::Key_F3);
    EXPECT_TRUE(f->rbtSearchEMP_KIND_CODE_All->isChecked());
    QStringList days;
    for (f->cdsDate->first(); !f->cdsDate->eof(); f->cdsDate->next())
        days << f->cdsDate->fieldByName("FDATE").asString();
    EXPECT_EQ(days.join(","),
        "2025-01-02,2025-01-03,2025-01-04,2025-01-05,2025-01-06,2025-01-07,2025-01-10,2025-01-11,"
        "2025-01-12,2025-01-13,2025-01-14,2025-01-15");
    ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { "2400" }));
    // The team has three employees, but the count follows the search and shows one.
    EXPECT_EQ(f->cdsDept->fieldByName("EMP_CNT").asString(), "1");
    EXPECT_EQ(f->cdsDef->recordCount(), 1);
    EXPECT_EQ(field("EMP_NO"), "10000002");
}

TEST_F(QBI040Test, ATeamApprovedRowMarksEveryDepartmentOfItsTeamPath)
{
    // 2400's path is 20 characters long; 2410 lies one level below it and shares that prefix,
    // 2300 does not.
    exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('2410', '객실1팀')");
    // The first 20 characters, 00001000240000000000, are the path given to 2400 below, and the
    // last four are 2410 itself.
    exec("INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, SORT_ORD, "
         "R_CODE, "
         "R_NAME, R_NAME2) VALUES ('2024-01-01', '2100-01-01', '2410', '객실1팀', '1', 'Y', 3, 4, "
         "'000010002400000000002410', '본사―객실1팀', '객실1팀')");
    exec("UPDATE QA160MS_DATE SET R_CODE = '00001000240000000000' WHERE DEPT_CODE = '2400'");
    exec("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN) VALUES ('2025-01-06', '10000001', '01', "
         "'Y')");
    openAt("2025-01-06");
    QStringList marks;
    for (f->cdsDept->first(); !f->cdsDept->eof(); f->cdsDept->next())
        marks << f->cdsDept->fieldByName("DEPT_CODE").asString() + ":"
                + f->cdsDept->fieldByName("TEAM_APPR_OX").asString();
    // Only an employee of 2400 has an approved row. The mark reaches 2410 through the shared
    // prefix, while 1100 and 2300 stay unmarked. The order is that of the list.
    EXPECT_EQ(marks.join(","), "1100:Ｘ,2400:Ｏ,2300:Ｘ,2410:Ｏ");
}

TEST_F(QBI040Test, AManagerWithDuty01To03GetsNoEditEvenAsHr)
{
    // The signed-in user belongs to HR here, and only the duty differs: 02 loses both buttons and
    // 04 keeps them. The duty is stored before opening, since the buttons follow from it.
    for (const char *duty : { "02", "04" }) {
        exec(QStringLiteral("UPDATE QA010MS SET EMP_DUTY_CODE = '%1' WHERE EMP_NO = '10240001'")
                 .arg(QLatin1String(duty)));
        openAt("2025-01-06");
        EXPECT_EQ(f->bbtEdit->isEnabled(), QLatin1String(duty) == "04") << duty;
        EXPECT_EQ(f->bbtCreateWork->isEnabled(), QLatin1String(duty) == "04") << duty;
        delete f;
        f = nullptr;
    }
}

TEST_F(QBI040Test, QuickEntryAndGenerationWriteTheDay)
{
    openAt("2025-01-06");
    // Every effective date of the department's shift hours, then "없음".
    QStringList menu;
    // Both entries carry the name pmiF10, because it is built from the shift and not from the
    // date, so a lookup by name could not tell them apart.
    for (const QAction *item : f->popPart->actions())
        menu << item->objectName() + "=" + item->text();
    EXPECT_EQ(menu,
        (QStringList { "pmiF10=[오전] 07:00 ~ 16:00", "pmiF10=[오전] 07:30 ~ 16:30", "pmi99=[없음]              " }));
    QAction *leave = f->popWork->findChild<QAction *>("pmi22");
    ASSERT_TRUE(leave);
    // A quick entry stores the row at once, without F5 or F2, and takes shift 01 like an ordinary
    // new row.
    f->PopupItemClick(leave);
    EXPECT_EQ(stored(), QStringList { "2025-01-06|22|01|||N|N|N|N|10240001" });
    dialogs.clear();
    // The answer is queued before the click, because the question comes up inside it.
    dialogs.answer(QMessageBox::Yes);
    f->bbtCreateWork->click();
    EXPECT_EQ(dialogs.texts().join("|"),
        "근태일자 : 2025-01-06\r\r미입력된 근태 자료를 생성 하시겠습니까?|[2025-01-06] 근태자료 생성이 완료 "
        "되었습니다.");
    // Generation fills gaps only: the 22 entered above stays and the others get 01. It covers the
    // whole company, as 10000004 of 2300 and the user of 1100 get rows although 2400 is chosen.
    EXPECT_EQ(rows("SELECT EMP_NO, WORK_KIND FROM QB040MS WHERE WORK_DATE = '2025-01-06' ORDER BY EMP_NO"),
        (QStringList { "10000001|22", "10000002|01", "10000003|01", "10000004|01", "10240001|01" }));
    // The department list shows the new state without another search.
    EXPECT_EQ(f->cdsDept->fieldByName("EXIST_YN").asString(), "Y");
}

} // namespace
