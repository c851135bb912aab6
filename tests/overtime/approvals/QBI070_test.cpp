/*
 * Drives the monthly overtime approval screen through its widgets and checks the grid, the
 * buttons, the dialogs and the database rows. Each test adds overtime rows, signs a user in and
 * then opens the form on a month and a department, in that order, so that the form loads with both
 * in place. Dialog answers are scripted beforehand, and the texts shown are compared afterwards.
 * Buttons are either clicked, which respects their enabled state, or their handlers are called
 * directly to reach the refusals behind a disabled button.
 */
#include "tests/attendance/screens/ScreenFixture.h"

#include "overtime/QBI070.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/MemGrid.h"
#include "tests/overtime/OtMonthChecks.h"

#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Pay day 01: the month 2025-02 is January 2025. 식음팀 (2300): 김철수 (A001 2,000,000 and B001
// 90,000: base 2,090,000), 이영희 (A001 recorded as 0: the salary table's 1,045,000) and 박민수
// (B001 209,000 and no A001: the table is not asked). 객실팀 (2400): 최지우 without allowances.
// Daily rows on 01-06 and 01-07 for everyone; overtime as each test needs.
class QBI070Test : public ScreenFixture
{
protected:
    // Builds the pay data so that a wrong choice of row changes an amount: beside the rows that
    // count there are expired, future and other-pay-code rows. No overtime is inserted here.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('01')");
        exec("UPDATE QA160MS_DATE SET DEPT_TYPE = '3'");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q045', '01', '정상근무'), ('Q045', '05', "
             "'휴일')");
        exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME) VALUES ('A001', '기본급'), ('B001', '직책수당'), ('B002', "
             "'자격수당'), "
             "('B003', '근속수당')");
        // The class code decides which salary table rows can apply: 02 for 이영희 and 03 for 박민수. All
        // employees share the salary class 05 inserted further down.
        const struct
        {
            const char *no, *name, *cls, *dept;
        } staff[] = { { "10250001", "김철수", "01", "2300" }, { "10250002", "이영희", "02", "2300" },
            { "10250003", "박민수", "03", "2300" }, { "10250011", "최지우", "01", "2400" } };
        for (const auto &e : staff) {
            exec(QStringLiteral(
                "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_POS_CODE, EMP_CLS_CODE, "
                "EMP_AFF_DEPT_CODE, EMP_ENT_DATE) VALUES ('%1', '%2', '02', '16', '%3', '%4', '2020-01-01')")
                     .arg(QLatin1String(e.no), QString::fromUtf8(e.name), QLatin1String(e.cls), QLatin1String(e.dept)));
            exec(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES ('%1', '1', "
                                "'2020-01-01', '01')")
                     .arg(QLatin1String(e.no)));
            exec(QStringLiteral(
                "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_KIND_CODE, ANN_POS_CODE, "
                "ANN_AFF_DEPT_CODE) VALUES ('%1', '1', '2020-01-01', '01', '02', '16', '%2')")
                     .arg(QLatin1String(e.no), QLatin1String(e.dept)));
            for (const char *day : { "2025-01-06", "2025-01-07" })
                exec(QStringLiteral(
                    "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, ATTE_TIME, LEAV_TIME) VALUES ('%1', '%2', "
                    "'01', '0900', '1800')")
                         .arg(QLatin1String(day), QLatin1String(e.no)));
            exec(QStringLiteral(
                "INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE) VALUES ('%1', '2020-01-01', '05')")
                     .arg(QLatin1String(e.no)));
        }
        // For class 02 the row of 2024-01-01 must win: 900,000 is superseded, and 2,000,000 starts
        // only in March 2025, after the pay month. Class 03 has a row too, which proves that 박민수's
        // base stays at 209,000 because the table is not used, not because it has nothing for him.
        exec("INSERT INTO QD010MS (SCLS_BGN_DATE, SCLS_EMP_CLS_CODE, SCLS_SAL_CLS_CODE, SCLS_BASIC_AMT) VALUES "
             "('2020-01-01', '02', '05', 900000), ('2024-01-01', '02', '05', 1045000), ('2025-03-01', '02', '05', "
             "2000000), "
             "('2024-01-01', '03', '05', 1045000)");
        // Two of 김철수's rows must not count: the A001 of 1 won ended in 2023, and the B002 of
        // 500,000 belongs to pay code 02. What remains is 2,000,000 + 90,000 = 2,090,000.
        exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_END_DATE, PALW_AMT) VALUES "
             "('10250001', '01', 'A001', '2024-01-01', NULL, 2000000), ('10250001', '01', 'A001', '2023-01-01', "
             "'2023-12-31', 1), "
             "('10250001', '01', 'B001', '2024-01-01', NULL, 90000), ('10250001', '02', 'B002', '2024-01-01', NULL, "
             "500000), "
             "('10250002', '01', 'A001', '2024-01-01', NULL, 0), ('10250003', '01', 'B001', '2024-01-01', NULL, "
             "209000)");
    }

    // Inserts one overtime row. ext and night go into the SQL unquoted, so they must be numeric
    // literals. sect is the team level and hr the HR level; the level between them is left at 'N'.
    void overtime(const char *day, const char *empNo, const char *ext, const char *night, const char *sect = "N",
        const char *hr = "N")
    {
        exec(QStringLiteral(
            "INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS, "
            "SECT_APPR_YN, PART_APPR_YN, AFF_APPR_YN) VALUES ('%1', '%2', '1800', '2300', %3, %4, '마감', '%5', "
            "'N', '%6')")
                 .arg(QLatin1String(day), QLatin1String(empNo), QLatin1String(ext), QLatin1String(night),
                     QLatin1String(sect), QLatin1String(hr)));
    }

    // Sets the HR right and moves the signed-in employee, 10240001, to the given duty and
    // department. With the default duty he has none. Call it before openOn, so that the form is
    // opened with the new rights.
    void signIn(bool hr, const char *duty = "", const char *dept = "1100")
    {
        setUser(hr);
        exec(QStringLiteral(
            "UPDATE QA010MS SET EMP_DUTY_CODE = '%1', EMP_AFF_DEPT_CODE = '%2' WHERE EMP_NO = '10240001'")
                 .arg(QLatin1String(duty), QLatin1String(dept)));
    }

    // Replaces the form of an earlier call, searches 2025-02 with F3 and selects the department.
    // Pointers and connections into the old form end here. The dialogs are cleared last, so that a
    // test sees only the messages of its own actions.
    void openOn(const char *dept = "2300")
    {
        delete m_form.data();
        f = open<TfrmQBI070>();
        f->medSearchWORK_MONT->setText("202502");
        driver->press(Qt::Key_F3);
        ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { QLatin1String(dept) }));
        dialogs.clear();
    }

    QList<QStringList> linesOf(const QString &empNo) { return OtMatrixLinesOf(*f->rgrDef, empNo); }

    // Clicks with a Yes ready for the confirmation. Qt ignores click() on a disabled button, so in
    // that case no dialog appears and nothing changes.
    void press(QAbstractButton *button)
    {
        dialogs.clear();
        dialogs.answer(QMessageBox::Yes);
        button->click();
    }

    // The caption of the first dialog since the last clear, or an empty string when none was
    // shown.
    QString caption() const { return dialogs.shown().isEmpty() ? QString() : dialogs.shown().first().caption; }

    // Set by openOn and valid until its next call, which deletes the form.
    TfrmQBI070 *f = nullptr;
};

TEST_F(QBI070Test, TheMatrixShowsTheDaysTotalsAndExpectedPay)
{
    overtime("2025-01-06", "10250001", "2.5", "1");
    overtime("2025-01-09", "10250001", "4", "2"); // no daily row that day: not in the matrix
    overtime("2025-01-07", "10250002", "2", "0");
    overtime("2025-01-07", "10250003", "1", "0");
    signIn(true);
    openOn();
    // Three fixed columns, 31 days, "합계" and "예상금액".
    ASSERT_EQ(f->rgrDef->columnCount(), 36);
    // Three fixed columns come first, so day d stands in column d + 2: the 6th in column 8, and
    // the 9th in column 11.
    EXPECT_EQ(f->rgrDef->columns()[8].title, "06  (월)");
    // Three employees of 식음팀 with three lines each. 최지우 belongs to 객실팀 and is not among them.
    EXPECT_EQ(f->rgrDef->rowCount(), 9);
    EXPECT_EQ(f->RecordCount, 3);
    const QList<QStringList> kim = linesOf("10250001");
    ASSERT_EQ(kim.size(), 3);
    EXPECT_EQ(kim[0].mid(0, 4), (QStringList { "1", "10250001", "연장" }) << kim[0][3]);
    EXPECT_EQ(kim[1][1], "김철수");
    EXPECT_EQ((QStringList { kim[0][8], kim[1][8], kim[2][8] }), (QStringList { "2.5", "1.0", "정상" }));
    EXPECT_EQ((QStringList { kim[0][11], kim[1][11], kim[2][11] }), (QStringList { "", "", "" })); // 01-09
    // Column 34 holds the month's total and column 35 the expected pay. 이영희 gets 1,045,000 / 209 =
    // 5,000 an hour, × 2 × 1.5 = 15,000. 박민수 gets 209,000 / 209 = 1,000, × 1 × 1.5 = 1,500. The 4
    // hours of 01-09 are missing from 김철수's total too.
    const struct
    {
        const char *emp, *ext, *night, *extPay, *nightPay;
    } cases[] = {
        // 2,090,000 / 209 × 2.5 × 1.5 and × 1 × 0.5.
        { "10250001", "2.5", "1.0", "37,500", "5,000" },
        // A001 recorded as 0: the table's 1,045,000 in force on 2025-01-31.
        { "10250002", "2.0", "0.0", "15,000", "0" },
        // No A001 at all: only B001 209,000, the table is not asked.
        { "10250003", "1.0", "0.0", "1,500", "0" },
    };
    for (const auto &c : cases) {
        const QList<QStringList> lines = linesOf(QLatin1String(c.emp));
        ASSERT_EQ(lines.size(), 3) << c.emp;
        EXPECT_EQ((QStringList { lines[0][34], lines[1][34], lines[0][35], lines[1][35], lines[2][35] }),
            (QStringList { c.ext, c.night, c.extPay, c.nightPay, "" }))
            << c.emp;
    }
    // The list holds the rows with a daily row only.
    EXPECT_EQ(f->cdsList->recordCount(), 3);
    snapshot(f, "QBI070");
}

// A search reads the matrix and the rows of one department once: the first one of a new search,
// the one shown before after an approval.
TEST_F(QBI070Test, ASearchReadsItsDepartmentOnce)
{
    overtime("2025-01-06", "10250001", "2", "0");
    overtime("2025-01-06", "10250011", "1", "0");
    signIn(true);
    openOn();
    // Connected only after openOn, so the first load is not counted. The connections hang on this
    // form's data sets, so the cases must not reopen it.
    int matrixReads = 0, listReads = 0;
    QObject::connect(f->cdsDef, &insa::data::DataSet::afterOpen, [&] { ++matrixReads; });
    QObject::connect(f->cdsList, &insa::data::DataSet::afterOpen, [&] { ++listReads; });
    // A new search leaves 2400 and shows department 1100, while the approval reloads the screen
    // and stays on 2400.
    const struct
    {
        const char *what;
        const char *selected; // the department shown before
        std::function<void()> act;
        const char *shown;
    } cases[] = {
        { "a new search", "2400", [&] { f->DoSearch(); }, "1100" },
        { "the HR approval", "2400", [&] { press(f->bbtApproveComplete); }, "2400" },
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { QLatin1String(c.selected) })) << c.what;
        // Reset after the department has been selected, so that reads caused by the move itself
        // are not charged to the action.
        matrixReads = listReads = 0;
        c.act();
        EXPECT_EQ(f->cdsDept->fieldByName("DEPT_CODE").asString(), c.shown) << c.what;
        EXPECT_EQ(matrixReads, 1) << c.what;
        EXPECT_EQ(listReads, 1) << c.what;
    }
}

TEST_F(QBI070Test, ADepartmentIsMarkedOnlyWhenEveryRowOfItsTeamIsApproved)
{
    // 식음팀 is a team (16-character path) of the section 000010009999.
    exec("UPDATE QA160MS_DATE SET R_CODE = '0000100099992300', DEPT_TYPE = '2' WHERE DEPT_CODE = '2300'");
    // 식음팀 has one approved row and one open row, which must show Ｘ. The only row of 객실팀 is
    // approved, which shows Ｏ.
    overtime("2025-01-06", "10250001", "1", "0", "Y");
    overtime("2025-01-07", "10250002", "1", "0");
    overtime("2025-01-06", "10250011", "1", "0", "Y");
    // The head of 객실팀 (a 12-character path) is stopped by a team approval in his section.
    signIn(false, "04", "2400");
    openOn("2400");
    EXPECT_EQ(f->cdsDept->fieldByName("SECT_APPR_OX").asString(), "Ｏ");
    // Calls the handler itself, so the refusal and its text are reached whatever state the button
    // is in.
    f->bbtApproveCompleteClick();
    EXPECT_EQ(dialogs.texts(), QStringList { "[2025-02] 이미 팀장 OT 결재가 완료 되었습니다." });
    EXPECT_EQ(caption(), "OT결재불가");
    signIn(false, "04", "2300");
    openOn();
    EXPECT_EQ(f->cdsDept->fieldByName("SECT_APPR_OX").asString(), "Ｘ");
    EXPECT_EQ(f->edtAFF_APPR_OX->text(), "Ｘ");
    // The department head approves his team: every row of 식음팀 gets the level.
    ASSERT_TRUE(f->bbtApproveComplete->isEnabled());
    // With a row still open the department does not count as approved, so there is nothing to
    // withdraw. The separate team buttons are for HR, and this user does not see them.
    EXPECT_FALSE(f->bbtApproveCancel->isEnabled());
    EXPECT_FALSE(f->bbtTEAMApproveComplete->isVisible());
    press(f->bbtApproveComplete);
    EXPECT_EQ(dialogs.texts(),
        (QStringList {
            "작업년월 : 2025-02\r결재부서 : 식음팀\r\rOT 결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)",
            "[2025-02] OT 결재가 완료 되었습니다." }));
    EXPECT_EQ(dialogs.waitTexts(), QStringList { "[2025-02] OT 결재 처리중 입니다." });
    // 10250002 is the newly approved row. 10250011 was inserted as approved and lies outside the
    // department.
    EXPECT_EQ(rows("SELECT EMP_NO FROM QB060MS WHERE SECT_APPR_YN = 'Y' ORDER BY EMP_NO"),
        (QStringList { "10250001", "10250002", "10250011" }));
    // The screen reads its data again after the approval. It must come back to the same
    // department, now marked Ｏ, with the two buttons changed over.
    EXPECT_EQ(f->cdsDept->fieldByName("DEPT_CODE").asString(), "2300");
    EXPECT_EQ(f->cdsDept->fieldByName("SECT_APPR_OX").asString(), "Ｏ");
    EXPECT_FALSE(f->bbtApproveComplete->isEnabled());
    EXPECT_TRUE(f->bbtApproveCancel->isEnabled());
}

// The team-level pre-check compares the employees' first 16 path characters with the selected
// department's first 12: a team approval of another team of the same section (16-character paths)
// does not stop the head of a team.
TEST_F(QBI070Test, AnotherTeamsApprovalInTheSectionDoesNotStopATeamHead)
{
    // Both teams get 16-character paths that share the first 12 characters, 000010009999, and
    // differ only in the last four.
    exec("UPDATE QA160MS_DATE SET R_CODE = '0000100099992300', DEPT_TYPE = '2' WHERE DEPT_CODE = '2300'");
    exec("UPDATE QA160MS_DATE SET R_CODE = '0000100099992400', DEPT_TYPE = '2' WHERE DEPT_CODE = '2400'");
    overtime("2025-01-06", "10250011", "1", "0", "Y");
    overtime("2025-01-06", "10250001", "1", "0");
    signIn(false, "04", "2300");
    openOn("2300");
    // The mark looks at the team's own rows, so the approval in 2400 does not show on 2300.
    EXPECT_EQ(f->cdsDept->fieldByName("SECT_APPR_OX").asString(), "Ｘ");
    press(f->bbtApproveComplete);
    EXPECT_EQ(dialogs.texts(),
        (QStringList {
            "작업년월 : 2025-02\r결재부서 : 식음팀\r\rOT 결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)",
            "[2025-02] OT 결재가 완료 되었습니다." }));
    EXPECT_EQ(rows("SELECT EMP_NO FROM QB060MS WHERE SECT_APPR_YN = 'Y' ORDER BY EMP_NO"),
        (QStringList { "10250001", "10250011" }));
}

// 결재 and 결재취소 are offered, and done, only on a level the user holds over the selected
// department: the team leader his team's, a user named team-like his own department's, HR its own
// and every team's; a division head holds no team's level (the month's approval has no division
// level). 식음팀's overtime is approved at the team level, 객실팀's is not.
TEST_F(QBI070Test, OnlyTheLevelsTheUserHoldsAreOfferedAndDone)
{
    // The section becomes a department of its own with a 12-character path, and both teams move
    // under it with their codes appended, as in 0000100099992300.
    exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('9999', '영업본부')");
    exec("INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, SORT_ORD, "
         "R_CODE, R_NAME, R_NAME2) VALUES ('2024-01-01', '2100-01-01', '9999', '영업본부', '3', 'Y', 1, 4, "
         "'000010009999', '본사―영업본부', '영업본부')");
    exec("UPDATE QA160MS_DATE SET R_CODE = '000010009999' || DEPT_CODE, DEPT_TYPE = '2' WHERE DEPT_CODE IN ('2300', "
         "'2400')");
    overtime("2025-01-06", "10250001", "1", "0", "Y");
    overtime("2025-01-06", "10250011", "1", "0");
    // The last four flags are the expected states of the own level's approve and withdraw buttons,
    // then those of HR's team buttons. For HR on 식음팀 the HR level is open, so approve is on and
    // withdraw off. The team level is already given, so there it is the other way round.
    const struct
    {
        const char *who;
        bool hr;
        const char *duty, *dept;
        bool divisionPost, teamLike;
        const char *selected;
        bool approve, cancel, teamApprove, teamCancel;
    } cases[] = {
        { "team leader of 식음팀", false, "04", "2300", false, false, "2300", false, true, false, false },
        { "team leader of 객실팀", false, "04", "2400", false, false, "2400", true, false, false, false },
        // (The users that the day approvals treat as team leaders are none here.)
        { "member of 객실팀 named team-like", false, "09", "2400", false, true, "2400", false, false, false, false },
        { "member of 객실팀", false, "09", "2400", false, false, "2400", false, false, false, false },
        { "division head in 식음팀", false, "09", "2300", true, false, "2300", false, false, false, false },
        { "HR", true, "", "1100", false, false, "2300", true, false, false, true },
    };
    // The user's post, and his concurrent post of 본부장 (duty '14') of the section.
    const auto signInAs = [&](bool hr, const char *duty, const char *dept, bool divisionPost) {
        // Removes the appointments of the case before. Otherwise the division post would carry
        // over into the cases after it.
        exec("DELETE FROM QA140HS WHERE EMP_NO = '10240001'");
        exec("DELETE FROM QA140MS WHERE EMP_NO = '10240001'");
        signIn(hr, duty, dept);
        if (!divisionPost)
            return;
        exec("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES ('10240001', '1', '2020-01-01', "
             "'16')");
        exec("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, ANN_DUTY_CODE) VALUES "
             "('10240001', '1', '2020-01-01', '16', '9999', '14')");
    };
    for (const auto &c : cases) {
        signInAs(c.hr, c.duty, c.dept, c.divisionPost);
        // The list of team-like users is emptied for every case, so only the case that asks for it
        // has the user on it.
        exec("DELETE FROM QJ050MS");
        if (c.teamLike)
            exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('09', '10240001')");
        openOn(c.selected);
        EXPECT_EQ((QList<bool> { f->bbtApproveComplete->isEnabled(), f->bbtApproveCancel->isEnabled(),
                      f->bbtTEAMApproveComplete->isEnabled(), f->bbtTeamApproveCancel->isEnabled() }),
            (QList<bool> { c.approve, c.cancel, c.teamApprove, c.teamCancel }))
            << c.who;
    }

    // The division head's clicks are refused and leave the rows as they are (the buttons are off).
    const struct
    {
        std::function<void()> click;
        const char *text, *caption;
    } refusals[] = {
        { [&] { f->bbtApproveCompleteClick(); }, "[2025-02] 선택한 부서의 OT 결재 권한이 없습니다.", "OT결재불가" },
        { [&] { f->bbtApproveCancelClick(); }, "[2025-02] 선택한 부서의 OT 결재취소 권한이 없습니다.",
            "OT결재취소불가" },
        { [&] { f->bbtTeamApproveCancelClick(); }, "[2025-02] 선택한 부서의 OT 결재취소 권한이 없습니다.",
            "OT결재취소불가" },
    };
    // The same division head as in the table, signed in again because the last case left HR signed
    // in.
    signInAs(false, "09", "2300", true);
    openOn("2300");
    for (const auto &r : refusals) {
        dialogs.clear();
        // A Yes is kept ready on purpose: if a handler did ask for confirmation, it would go
        // ahead, and both the dialog texts and the rows below would show it.
        dialogs.answer(QMessageBox::Yes);
        r.click();
        EXPECT_EQ(dialogs.texts(), QStringList { QString::fromUtf8(r.text) });
        EXPECT_EQ(caption(), QString::fromUtf8(r.caption));
    }
    EXPECT_EQ(rows("SELECT EMP_NO || SECT_APPR_YN || AFF_APPR_YN FROM QB060MS ORDER BY EMP_NO"),
        (QStringList { "10250001YN", "10250011NN" }));
}

TEST_F(QBI070Test, TheHrLevelCoversTheMonthAndIsWithdrawnOnlyByHr)
{
    overtime("2025-01-06", "10250001", "1", "0", "Y");
    overtime("2025-01-06", "10250011", "1", "0");
    signIn(true);
    openOn();
    // The click does nothing here, so the handler is called straight afterwards to get the refusal
    // text.
    press(f->bbtApproveCancel);
    EXPECT_TRUE(dialogs.texts().isEmpty()); // disabled while nothing is HR-approved
    f->bbtApproveCancelClick();
    EXPECT_EQ(dialogs.texts(), QStringList { "[2025-02] 인사부서 OT 결재가 되어있지 않습니다." });
    EXPECT_EQ(caption(), "OT결재취소불가");
    EXPECT_TRUE(f->bbtTEAMApproveComplete->isVisible());

    press(f->bbtApproveComplete);
    // HR's question names no department, because this level is given for the whole month. The
    // count below confirms it: the rows of both departments change, although 식음팀 is the one
    // selected and 객실팀's row has no team approval.
    EXPECT_EQ(dialogs.texts().value(0),
        "작업년월 : 2025-02\r\rOT 결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB060MS WHERE AFF_APPR_YN = 'Y'"), QStringList { "2" });
    EXPECT_EQ(f->edtAFF_APPR_OX->text(), "Ｏ");
    dialogs.clear();
    // With the HR level given, the team level can be neither approved nor withdrawn, even by HR.
    // The two handlers refuse with different texts.
    f->bbtTeamApproveCompleteClick();
    EXPECT_EQ(dialogs.texts(), QStringList { "[2025-02] 이미 인사부서 OT 결재가 완료 되었습니다." });
    // Withdrawing the team level under the HR level is refused.
    dialogs.clear();
    f->bbtTeamApproveCancelClick();
    EXPECT_EQ(dialogs.texts(), QStringList { "[2025-02] 상위 OT 결재가 완료되었으므로, OT 결재취소를 할수 없습니다." });

    // The team leader is stopped by the same HR approval, but his message also says that it is the
    // team leader's withdrawal that is refused.
    signIn(false, "04", "2300");
    openOn();
    dialogs.clear();
    f->bbtApproveCancelClick();
    EXPECT_EQ(dialogs.texts(),
        QStringList { "[2025-02] 이미 인사부서 OT 결재가 완료 되었습니다.\r(팀장 OT 결재취소를 할수 없습니다)" });

    signIn(true);
    openOn();
    press(f->bbtApproveCancel);
    EXPECT_EQ(dialogs.texts(),
        (QStringList { "작업년월 : 2025-02\r\rOT 결재취소 하시겠습니까?\r(사원구분에 상관없이 전체 결재취소 됩니다)",
            "[202502] OT 결재취소가 완료 되었습니다." }));
    // Withdrawing the HR level clears that level only. The team approval that 10250001 had from
    // the start is still there.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB060MS WHERE AFF_APPR_YN = 'Y'"), QStringList { "0" });
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB060MS WHERE SECT_APPR_YN = 'Y'"), QStringList { "1" });

    // A closed month: every approval button is off and the click is refused.
    exec("INSERT INTO QB080MS (CLOS_MONT, OT_CLOS) VALUES ('202502', '1')");
    // Opened again, so that the form loads with the month closed. HR is still signed in, so it is
    // the closing and not a missing right that turns the buttons off.
    openOn();
    // The casts give the braced list one element type, which a range-based for needs to deduce it.
    for (QAbstractButton *b :
        { static_cast<QAbstractButton *>(f->bbtApproveComplete), static_cast<QAbstractButton *>(f->bbtApproveCancel),
            static_cast<QAbstractButton *>(f->bbtTEAMApproveComplete),
            static_cast<QAbstractButton *>(f->bbtTeamApproveCancel) })
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    f->bbtApproveCompleteClick();
    EXPECT_EQ(dialogs.texts(), QStringList { "[2025-02] 월OT 마감이 완료되었으므로, OT 자료를 결재 할수 없습니다." });
    EXPECT_EQ(caption(), "결재불가");
}

TEST_F(QBI070Test, BothExcelKindsForOneAndForAllDepartments)
{
    overtime("2025-01-06", "10250001", "2.5", "1");
    overtime("2025-01-06", "10250011", "1", "0");
    signIn(true);
    openOn();
    // The exported files go here, and the folder is removed with them when the test ends.
    QTemporaryDir dir;
    // Rows and columns count from 0, and the data starts in row 3. The sheet of all departments
    // has an extra department column, so the pay moves from column 35 to 36. 객실팀 comes first there
    // with its three lines, which puts 식음팀 in row 6.
    const struct
    {
        bool all, list;
        const char *file, *title;
        QStringList cells;
    } cases[] = {
        { false, false, "one-sum", "L0,0:OT 결재 - 2025-02 / 전체 / 식음팀",
            { "N3,1:10250001", "N3,34:2.5", "L3,35:37,500", "L4,35:5,000" } },
        { false, true, "one-list", "L0,0:OT 결재 - 2025-02 / 전체 / 식음팀", { "L3,0:2025-01-06", "L3,2:10250001" } },
        { true, false, "all-sum", "L0,0:OT 결재 - 2025-02 / 전체",
            { "L3,1:객실팀", "N3,2:10250011", "L6,1:식음팀", "N6,2:10250001", "L6,36:37,500", "L7,36:5,000" } },
    };
    for (const auto &c : cases) {
        const QString cells = ExportOtMonth(*f, dialogs, dir.filePath(QLatin1String(c.file)), c.all, c.list);
        EXPECT_TRUE(cells.contains(QString::fromUtf8(c.title))) << c.file << cells.left(300).toStdString();
        // The separator is part of the search, so that a cell text must end there: "N3,34:2.5"
        // would otherwise also match 2.55. The sheet's last cell has no separator after it and
        // can't be looked up this way.
        for (const QString &cell : c.cells)
            EXPECT_TRUE(cells.contains(cell + u'|')) << c.file << ' ' << cell.toStdString();
    }
    // The title names the chosen employee kind.
    f->rbtSearchEMP_KIND_CODE_02->setChecked(true);
    EXPECT_TRUE(ExportOtMonth(*f, dialogs, dir.filePath(QStringLiteral("regular")), false, false)
                    .contains(QStringLiteral("L0,0:OT 결재 - 2025-02 / 정규직 / 식음팀")));
    // The full list is never exported.
    EXPECT_EQ(ExportOtMonth(*f, dialogs, dir.filePath(QStringLiteral("all-list")), true, true), QString());
    // ExportOtMonth clears the dialogs before it clicks, so this one text is all that the refused
    // export showed, with no question about a file written or opened.
    EXPECT_EQ(dialogs.texts(), QStringList { "OT내역은 전체 자료를 Excel Download 하지 않습니다." });
    EXPECT_EQ(caption(), "Excel불가");
}

} // namespace
