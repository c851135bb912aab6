/*
 * Works a day's overtime entry screen the way a user does, through keys and typed fields, and
 * judges it by the messages shown, the focus, the form's mode and the rows left in QB070MS. SetUp
 * seeds employees, a shift and attendance but no overtime, so a test that needs a recorded row
 * adds it with actual() before opening the form. openOn() then signs in, searches the month and
 * stands on one employee's row, and typeTimes() starts an edit there. The dialog recorder keeps
 * adding up until it is cleared, so tests clear it just before the step whose messages they
 * compare. Tests that loop over cases delete the form at the end of a round.
 */
#include "tests/attendance/screens/ScreenFixture.h"

#include "overtime/QBI250.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"

#include <gtest/gtest.h>

namespace {

// Pay day 01, so the month 2025-02 runs through January 2025; the screen's today is 2025-01-15.
// Department 2300 has 김철수 (day shift 09:00-17:00, worked '01' on 01-08) and 이영희 (worked
// '22' on 01-08); 박민수 of department 2400 recorded actual overtime on 01-08.
class QBI250Test : public ScreenFixture
{
protected:
    // The three employees get the same set of rows and differ in name, department and the work
    // kind of 2025-01-08. The base fixture has to be set up first, as the inserts need its
    // database.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('01')");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1) VALUES ('Q043', '01', '주간', '0900'), "
             "('Q045', '01', '정상', NULL), ('Q045', '22', '대체', NULL)");
        // This shift row is what turns typed times into overtime: with 0900 to 1700 as the regular
        // day, 0900 to 2100 leaves four hours beyond it. It is dated 2024-01-01, ahead of the days
        // tested.
        exec(
            "INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, WORK_O_TIME, WORK_N_TIME, "
            "USE_YN) VALUES ('2024-01-01', '2300', '01', '0900', '1700', '0', '0', 'Y')");
        const struct
        {
            const char *no, *name, *dept, *kind;
        } staff[] = { { "10250001", "김철수", "2300", "01" }, { "10250002", "이영희", "2300", "22" },
            { "10250003", "박민수", "2400", "01" } };
        for (const auto &e : staff) {
            // The name is Korean and goes through fromUtf8; QLatin1String would garble it. The
            // codes are plain ASCII.
            exec(QStringLiteral(
                "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_POS_CODE, EMP_AFF_DEPT_CODE, "
                "EMP_ENT_DATE) VALUES ('%1', '%2', '02', '56', '%3', '2020-01-01')")
                     .arg(QLatin1String(e.no), QString::fromUtf8(e.name), QLatin1String(e.dept)));
            exec(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES ('%1', '1', "
                                "'2020-01-01', '01')")
                     .arg(QLatin1String(e.no)));
            exec(QStringLiteral(
                "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_KIND_CODE, ANN_POS_CODE, "
                "ANN_AFF_DEPT_CODE) VALUES ('%1', '1', '2020-01-01', '01', '02', '56', '%2')")
                     .arg(QLatin1String(e.no), QLatin1String(e.dept)));
            exec(QStringLiteral(
                "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART) VALUES ('2025-01-08', '%1', "
                "'%2', '01')")
                     .arg(QLatin1String(e.no), QLatin1String(e.kind)));
        }
    }

    // The hours go into the statement unquoted, so they must be a valid SQL number. The section
    // and part approvals start as 'N'; a test that needs another state updates the row afterwards.
    void actual(const char *empNo, const char *hours, const char *hrApproved)
    {
        exec(QStringLiteral(
            "INSERT INTO QB070MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS, "
            "SECT_APPR_YN, PART_APPR_YN, AFF_APPR_YN) VALUES ('2025-01-08', '%1', '0900', '2100', %2, 0, "
            "'행사', 'N', 'N', '%3')")
                 .arg(QLatin1String(empNo), QLatin1String(hours), QLatin1String(hrApproved)));
    }

    // Opens the screen as an HR user or not, searches 2025-02 and selects 2025-01-08, 2300 and
    // the employee.
    void openOn(bool hr, const char *empNo)
    {
        setUser(hr);
        // 10240001 is the signed-in user, the one a save writes to U_EMP_NO. Placing him in 2300
        // makes the selected rows those of his own department when he is not HR.
        exec("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '2300' WHERE EMP_NO = '10240001'");
        f = open<TfrmQBI250>();
        // Today is set before the search, because the list of days is cut off at it; with the real
        // date the count of 15 days would not hold.
        f->WorkVar.Today = QStringLiteral("2025-01-15");
        f->medSearchWORK_MONT->setText("202502");
        driver->press(Qt::Key_F3);
        // A failed assertion here leaves this helper but not the calling test, which then goes on
        // with whatever row is current.
        ASSERT_TRUE(f->cdsDate->locate("FDATE", { "2025-01-08" }));
        ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { "2300" }));
        ASSERT_TRUE(f->cdsDef->locate("EMP_NO", { QLatin1String(empNo) }));
    }

    // Edit and the times typed; leaving the end time computes the hours.
    void typeTimes(const QString &start, const QString &end)
    {
        driver->press(Qt::Key_F5);
        driver->type("dedBGN_TIME", start);
        driver->type("dedEND_TIME", end);
        driver->focus("dedDAY_E_OT");
    }

    // Goes through a double so that the text form does not matter: "3.50" and "3.5" both give
    // "3.5". An empty field gives "0".
    QString hours(const char *name) const
    {
        return QString::number(f->cdsDef->fieldByName(name).asString().toDouble());
    }
    QString caption() const { return dialogs.shown().isEmpty() ? QString() : dialogs.shown().first().caption; }

    TfrmQBI250 *f = nullptr;
};

TEST_F(QBI250Test, TheDaysEndAtTodayAndTheRowsShowTheDaysAttendance)
{
    openOn(true, "10250001");
    // The month starts on 2025-01-01 and today is 2025-01-15, which makes 15 days with both ends
    // counted.
    EXPECT_EQ(f->cdsDate->recordCount(), 15);
    f->cdsDate->last();
    EXPECT_EQ(f->cdsDate->fieldByName("FDATE").asString(), "2025-01-15");
    // last() moved the day to 01-15, so the day and then the department are selected again before
    // the counts are read.
    f->cdsDate->locate("FDATE", { "2025-01-08" });
    f->cdsDept->locate("DEPT_CODE", { "2300" });
    EXPECT_EQ(f->cdsDept->fieldByName("EMP_CNT").asString(), "2");
    EXPECT_EQ(f->cdsDef->recordCount(), 2);
    f->cdsDef->locate("EMP_NO", { "10250002" });
    EXPECT_EQ(f->cdsDef->fieldByName("WORK_KIND_NAME").asString(), "대체");
    // No overtime was recorded in this test, so the employee is listed from attendance alone with
    // REG_YN 'N'.
    EXPECT_EQ(f->cdsDef->fieldByName("REG_YN").asString(), "N");
    snapshot(f, "QBI250");
}

TEST_F(QBI250Test, TheExtendedHoursMayBeLoweredByHandButNotRaised)
{
    openOn(false, "10250001");
    typeTimes("0900", "2100"); // 12 hours on an 8-hour shift: 4 less the half-hour break
    EXPECT_EQ(hours("DAY_E_OT"), "3.5");
    // The rest-time box must be ticked here, in step with the half hour taken off the four.
    EXPECT_FALSE(f->chkRest_Time_YN->isChecked() == false);
    dialogs.clear();
    // 4 is above the computed 3.5, so leaving the field is refused and the focus comes back to it.
    driver->type("dedDAY_E_OT", "4");
    driver->focus("dedDAY_N_OT");
    EXPECT_EQ(dialogs.texts(), QStringList { "연장시간이 실제 근무연장시간보다 더 많습니다." });
    EXPECT_EQ(caption(), "입력불가");
    EXPECT_EQ(driver->focused(), "dedDAY_E_OT");

    // Save pressed straight from the raised value: the refusal of the field stands.
    dialogs.clear();
    driver->type("dedOT_REAS", "행사 준비");
    // The raised hours are typed last so that F2 arrives while their field still has the focus.
    // Exactly one message is expected: the save must not add a second one or write a row.
    driver->type("dedDAY_E_OT", "5");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList { "연장시간이 실제 근무연장시간보다 더 많습니다." });
    EXPECT_EQ(f->Mode, 2);
    EXPECT_TRUE(rows("SELECT EMP_NO FROM QB070MS").isEmpty());

    dialogs.clear();
    driver->type("dedDAY_E_OT", "3");
    driver->focus("dedDAY_N_OT");
    EXPECT_TRUE(dialogs.texts().isEmpty());
    driver->press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u' ').toStdString();
    EXPECT_EQ(f->Mode, 1);
    // The row keeps the lowered 3 and not the computed 3.5, with the approvals at 'N' and the
    // user's number in U_EMP_NO.
    EXPECT_EQ(
        rows("SELECT BGN_TIME, END_TIME, DAY_E_OT + 0, DAY_N_OT + 0, OT_REAS, SECT_APPR_YN, AFF_APPR_YN, U_EMP_NO "
             "FROM QB070MS"),
        QStringList { "0900|2100|3|0|행사 준비|N|N|10240001" });
}

// The night hours are typed, but a save takes no more than the times give: 09:00-23:00 an hour
// (22:00-23:00), 09:00-21:00 none.
TEST_F(QBI250Test, TheSaveTakesNoMoreNightHoursThanTheTimesGive)
{
    // A null stored value marks a case that must be refused. The limit itself passes: with an end
    // at 2300, 1 is saved and 1.5 is not.
    const struct
    {
        const char *end, *night, *stored;
    } cases[] = {
        { "2300", "1.5", nullptr },
        { "2300", "20", nullptr },
        { "2100", "0.5", nullptr },
        { "2300", "1", "0900|2300|1" },
        { "2300", "0.5", "0900|2300|0.5" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.end) + " " + c.night);
        // The accepted cases leave a row behind; without this the following round would open on
        // recorded overtime.
        exec("DELETE FROM QB070MS");
        openOn(false, "10250001");
        typeTimes("0900", QLatin1String(c.end));
        driver->type("dedDAY_N_OT", QLatin1String(c.night));
        driver->type("dedOT_REAS", "행사");
        // Cleared after the typing, so that what is compared comes from the save.
        dialogs.clear();
        driver->press(Qt::Key_F2);
        const QStringList stored = rows("SELECT BGN_TIME, END_TIME, DAY_N_OT + 0 FROM QB070MS");
        if (c.stored) {
            EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u' ').toStdString();
            EXPECT_EQ(stored, QStringList { QLatin1String(c.stored) });
        } else {
            EXPECT_EQ(dialogs.texts(), QStringList { "심야시간이 실제 근무심야시간보다 더 많습니다." });
            EXPECT_EQ(caption(), "입력불가");
            EXPECT_EQ(driver->focused(), "dedDAY_N_OT");
            EXPECT_EQ(f->Mode, 2);
            EXPECT_TRUE(stored.isEmpty());
        }
        // The next openOn() starts from a new form. Until then f points to a deleted one and must
        // not be used.
        delete m_form.data();
    }
}

TEST_F(QBI250Test, NegativeHoursAreRefusedOnSave)
{
    const struct
    {
        const char *field, *value, *text;
    } cases[] = { { "DAY_E_OT", "-1", "연장근무를 제대로 입력하세요." },
        { "DAY_N_OT", "-0.5", "심야근무를 제대로 입력하세요." } };
    for (const auto &c : cases) {
        openOn(true, "10250001");
        // The times give 3.5 extended hours and no night hours, so the negative values lie below
        // both limits and a check against the maximum would let them pass. The value is set after
        // this call because the call computes the hours.
        typeTimes("0900", "2100");
        driver->type("dedOT_REAS", "행사");
        // A minus sign passes the key filter of the extended hours; the row holds what was typed.
        f->cdsDef->fieldByName(QLatin1String(c.field)).setAsString(QLatin1String(c.value));
        dialogs.clear();
        driver->press(Qt::Key_F2);
        EXPECT_EQ(dialogs.texts(), QStringList { QString::fromUtf8(c.text) });
        EXPECT_EQ(caption(), "입력오류");
        EXPECT_TRUE(rows("SELECT EMP_NO FROM QB070MS").isEmpty());
        delete m_form.data();
    }
}

TEST_F(QBI250Test, AnHrApprovalOfTheDayLocksEveryRowOfThatDayForHrToo)
{
    actual("10250001", "2", "N");
    actual("10250003", "1", "Y"); // another department's row of the same day
    openOn(true, "10250001");
    // The bracketed month is the one searched, and %1 takes the refused action: edit, delete or
    // save.
    const QString refused = QStringLiteral("[2025-02] 인사부서 OT 결재가 완료되었으므로, %1 할수 없습니다.");
    driver->press(Qt::Key_F5);
    EXPECT_EQ(dialogs.texts(), QStringList { refused.arg("수정") });
    EXPECT_EQ(caption(), "수정불가");
    EXPECT_EQ(f->Mode, 1);

    dialogs.clear();
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts(), QStringList { refused.arg("삭제") });
    EXPECT_EQ(caption(), "삭제불가");

    // The approval arrives while the row is being edited: the save is refused too.
    exec("UPDATE QB070MS SET AFF_APPR_YN = 'N'");
    driver->press(Qt::Key_F5);
    // The approval changes in the database alone while the form holds the row it read earlier, so
    // the save has to look again.
    exec("UPDATE QB070MS SET AFF_APPR_YN = 'Y' WHERE EMP_NO = '10250003'");
    driver->type("dedOT_REAS", "변경");
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList { refused.arg("저장") });
    // '행사' is the reason that actual() wrote; finding it unchanged shows that the refused save
    // stored nothing.
    EXPECT_EQ(rows("SELECT OT_REAS FROM QB070MS WHERE EMP_NO = '10250001'"), QStringList { "행사" });
}

TEST_F(QBI250Test, WhichWorkKindsMayBeEdited)
{
    const struct
    {
        const char *kind;
        bool editable;
    } cases[] = { { "01", true }, { "02", true }, { "07", true }, { "22", true }, { "23", true }, { "05", false },
        { "", false } };
    for (const auto &c : cases) {
        // NULLIF turns the empty case into NULL, which stands for a day without a work kind. The
        // update comes before the form is opened, so the search reads the new kind.
        exec(QStringLiteral("UPDATE QB040MS SET WORK_KIND = NULLIF('%1', '') WHERE EMP_NO = '10250002'")
                 .arg(QLatin1String(c.kind)));
        openOn(false, "10250002");
        EXPECT_EQ(f->bbtEdit->isEnabled(), c.editable) << c.kind;
        delete m_form.data();
    }
}

TEST_F(QBI250Test, DeleteAsksAndEmptiesTheRow)
{
    actual("10250001", "2", "N");
    // A section approval, unlike the HR one, does not block the deletion; it adds a line to the
    // question.
    exec("UPDATE QB070MS SET SECT_APPR_YN = 'Y'");
    openOn(true, "10250001");
    // The answer is queued before the key press, since the question comes up while F9 is being
    // handled.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts(),
        QStringList { "사원번호 : [10250001] 김철수\r근태일자 : 2025-01-08\r\r이미 부문장 결재가 완료 되었습니다.\r"
                      "정말 삭제 하시겠습니까?" });
    EXPECT_TRUE(rows("SELECT EMP_NO FROM QB070MS").isEmpty());
    // The employee stays in the list after the deletion, with the overtime fields back to
    // unregistered. The approval mark is a full-width Ｘ, not the ASCII letter.
    EXPECT_EQ(f->cdsDef->fieldByName("REG_YN").asString(), "N");
    EXPECT_EQ(f->cdsDef->fieldByName("SECT_APPR_OX").asString(), "Ｘ");
}

} // namespace
