/*
 * Drives the labourers' overtime application screen TfrmQGI270 with keys, typed text and direct
 * handler calls against the fixture's database. SetUp adds a shift and five attendance days, and a
 * test changes rows with run() before openAt opens the form, searches 202509 and narrows it to one
 * department, labourer and day. After that a test acts on the form and compares three things: the
 * dialogs recorded in dialogs, the current row of cdsDef read through cur(), and the row in
 * QG105MS read through stored(). The member f is null until openAt has run, so cur() and days()
 * need it first.
 */
#include "labour/overtime/QGI270.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/support/LabourScreenFixture.h"

#include <QCheckBox>
#include <QToolButton>

using namespace insa;

namespace {

// Month 202509 (pay day 16: 2025-08-16 to 2025-09-15). Department 3300 holds 16250001 (A/B),
// 16250002 (daily, moved there in July) and 16250004 (seasonal); its shift '01' runs 09:00-18:00
// with one hour of its own overtime. 16250001 works on 09-01, is off on 09-02 and works half of
// 09-03. The signed-in user 10240001 belongs to personnel unless a test says otherwise.
class QGI270Test : public test::LabourScreenFixture
{
protected:
    void SetUp() override
    {
        LabourScreenFixture::SetUp();
        // The last three values are 9 hours of shift, 1 hour of overtime and 2 night hours; the
        // computed hours and the night creation below are derived from them.
        run("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, WORK_O_TIME, WORK_N_TIME, "
            "USE_YN) VALUES ('2025-01-01', '3300', '01', '0900', '1800', '1', '2', 'Y')");
        // Each entry is a day and its WORK_KIND, split at the colon. Days after 2025-09-05 get no
        // attendance row, which the edit test uses with 09-06.
        for (const char *k : { "2025-09-01:0", "2025-09-02:1", "2025-09-03:4", "2025-09-04:0", "2025-09-05:0" }) {
            const QStringList p = QString::fromLatin1(k).split(u':');
            run("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART) VALUES ('16250001', :pDAY, :pKIND, '01')",
                { { "pDAY", p[0] }, { "pKIND", p[1] } });
        }
    }

    // Opens the screen, searches the month and chooses the department, the labourer and the day.
    void openAt(const QString &day = QStringLiteral("2025-09-01"), const QString &lab = QStringLiteral("16250001"))
    {
        f = open<TfrmQGI270>();
        f->medSearchWORK_MONT->setText(QStringLiteral("202509"));
        driver->press(Qt::Key_F3);
        // The order matters: the labourers depend on the chosen department and the days on the
        // chosen labourer, so the day is located last.
        ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { "3300" }));
        ASSERT_TRUE(f->cdsEmp->locate("LAB_NO", { lab }));
        ASSERT_TRUE(f->cdsDef->locate("FDATE", { day }));
        driver->focus("rgrDef");
        // Dialogs from opening and moving are dropped, so a test can compare the whole list with
        // exactly what its own step said.
        dialogs.clear();
    }
    QString cur(const char *field) const { return f->cdsDef->fieldByName(QLatin1String(field)).asString(); }
    void application(const QString &lab, const QString &day, const QString &sect = QStringLiteral("N"),
        const QString &aff = QStringLiteral("N"))
    {
        // PART, BON and FINA are left out and stay null, so stored() ends such a row in "---". A
        // row saved by the screen ends in "--" because it also gets PART 'N', which tells the two
        // apart.
        run("INSERT INTO QG105MS (LAB_DATE, LAB_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS, SECT_APPR_YN, "
            "AFF_APPR_YN) VALUES (:pDAY, :pNO, '0900', '2000', 2, 0, '행사', :pSECT, :pAFF)",
            { { "pDAY", day }, { "pNO", lab }, { "pSECT", sect }, { "pAFF", aff } });
    }
    // The stored application: times, hours, reason and the five flags (SECT, AFF, PART, BON, FINA;
    // '-' for an empty one); empty without an application.
    QString stored(const QString &day = QStringLiteral("2025-09-01"))
    {
        db::Query q(db(),
            QStringLiteral("SELECT BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS, COALESCE(SECT_APPR_YN, '-') || "
                           "COALESCE(AFF_APPR_YN, '-') || COALESCE(PART_APPR_YN, '-') || COALESCE(BON_APPR_YN, '-') || "
                           "COALESCE(FINA_APPR_YN, '-') FROM QG105MS WHERE LAB_NO = '16250001' AND LAB_DATE = :pDAY"));
        q.bind(QStringLiteral("pDAY"), day).exec();
        if (!q.next())
            return {};
        // Decimals print without trailing zeros, so 2.0 hours appear as "2" and 5.5 as "5.5".
        return QStringList { q.str(0), q.str(1), q.decimal(2).toString(), q.decimal(3).toString(), q.str(4), q.str(5) }
            .join(u'|');
    }
    // Edit, the times typed (leaving the end time computes the hours), the reason, Save.
    void enter(const QString &start, const QString &end, const QString &reason = QStringLiteral("행사 준비"))
    {
        driver->press(Qt::Key_F5);
        driver->type("dedBGN_TIME", start);
        driver->type("dedEND_TIME", end);
        driver->type("dedOT_REAS", reason);
        driver->press(Qt::Key_F2);
    }
    QStringList days() const
    {
        QStringList out;
        // Rows are read by number, so the day chosen in cdsDef stays the current one.
        for (int r = 0; r < f->cdsDef->recordCount(); ++r)
            out << f->cdsDef->textAt(r, f->cdsDef->fieldByName("FDATE").index());
        return out;
    }

    TfrmQGI270 *f = nullptr;
};

TEST_F(QGI270Test, TheListsCountThePeriodsLabourersAndEndTheDaysAtTodayOrTheContract)
{
    // The contract is cut before the form opens, so the day list of 16250004 must stop at
    // 2025-09-05 instead of at the end of the period.
    run("UPDATE QG010MS SET LAB_END_DATE = '2025-09-05' WHERE LAB_NO = '16250004'");
    openAt();
    QStringList counts;
    for (int r = 0; r < f->cdsDept->recordCount(); ++r)
        counts << f->cdsDept->textAt(r, f->cdsDept->fieldByName("DEPT_CODE").index()) + u'|'
                + f->cdsDept->textAt(r, f->cdsDept->fieldByName("LAB_CNT").index());
    // 16250003 never started and counts nowhere; 16240001 left in March.
    EXPECT_EQ(counts, (QStringList { "0000|0", "1100|0", "2200|1", "3300|3" }));
    // 16 days from August 16 to 31 plus 15 in September. The full count needs a clock past the
    // period, since the list is also cut at today.
    EXPECT_EQ(f->cdsDef->recordCount(), 31);
    EXPECT_EQ(cur("WORK_KIND_NAME"), "근무");
    EXPECT_EQ(cur("WORK_O_TIME"), "1");
    ASSERT_TRUE(f->cdsEmp->locate("LAB_NO", { "16250004" }));
    EXPECT_EQ(days().last(), "2025-09-05");
    EXPECT_EQ(days().first(), "2025-08-16");

    // The current month ends today.
    driver->press(Qt::Key_F8);
    // Month and expected last day both come from WorkVar, so the check holds on whatever day it
    // runs.
    f->medSearchWORK_MONT->setText(f->WorkVar.CurMonth);
    driver->press(Qt::Key_F3);
    ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { "3300" }));
    ASSERT_TRUE(f->cdsEmp->locate("LAB_NO", { "16250001" }));
    EXPECT_EQ(days().last(), f->WorkVar.Today);
}

TEST_F(QGI270Test, EditIsOfferedOnWorkedDaysOfAnOpenMonthWithoutPersonnelApproval)
{
    application("16250001", "2025-09-05", "N", "Y");
    openAt();
    // One day per condition: worked, off, half a day, worked but approved by personnel, and no
    // attendance row.
    const struct
    {
        const char *day;
        bool editable;
    } cases[] = { { "2025-09-01", true }, { "2025-09-02", false }, { "2025-09-03", true }, { "2025-09-05", false },
        { "2025-09-06", false } };
    for (const auto &c : cases) {
        ASSERT_TRUE(f->cdsDef->locate("FDATE", { c.day }));
        EXPECT_EQ(f->bbtEdit->isEnabled(), c.editable) << c.day;
        EXPECT_EQ(f->sbtCopy->isEnabled(), c.editable) << c.day;
    }
    // The form is opened again on 2025-09-01, which was editable a moment ago, so only the closing
    // can disable the button.
    run("INSERT INTO QB080MS (CLOS_MONT, OT_CLOS) VALUES ('202509', '1')");
    openAt();
    EXPECT_FALSE(f->bbtEdit->isEnabled());
}

TEST_F(QGI270Test, TypedTimesGiveTheHoursAndTheSaveLeavesTheUpperLevelsEmpty)
{
    openAt();
    enter("0900", "2300");
    EXPECT_EQ(dialogs.texts(), QStringList());
    // Shift 9 hours: 14 hours less the shift, less the break, plus the shift's own hour.
    EXPECT_EQ(stored(), "0900|2300|5.5|1|행사 준비|NNN--");
    // The row in the list shows the saved state without a new search; a level flag of 'N' is
    // displayed as a full-width X.
    EXPECT_EQ(cur("REG_YN"), "Y");
    EXPECT_EQ(cur("SECT_APPR_OX"), "Ｘ");
    EXPECT_TRUE(f->bbtDelete->isEnabled());

    // Without the break box the half hour stays; an early leave gives negative overtime, saved as
    // computed.
    driver->press(Qt::Key_F5);
    f->chkRest_Time_YN->setChecked(false);
    // The same end time is typed again because the hours are computed on leaving that field; the
    // result is 14 - 9 + 1 = 6.
    driver->type("dedEND_TIME", "2300");
    driver->focus("dedOT_REAS");
    EXPECT_EQ(cur("DAY_E_OT"), "6");
    f->chkRest_Time_YN->setChecked(true);
    driver->type("dedEND_TIME", "1500");
    driver->focus("dedOT_REAS");
    // 6 hours worked - 9 of the shift + 1 = -2. The break box is checked, yet no half hour comes
    // off a day shorter than the shift.
    EXPECT_EQ(cur("DAY_E_OT"), "-2");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(stored(), "0900|1500|-2|0|행사 준비|NNN--");

    // A correction typed as negative hours is saved as typed; night hours stay whole or half.
    driver->press(Qt::Key_F5);
    driver->type("dedDAY_N_OT", "-1.5");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts().value(0),
        "심야근무를 제대로 입력하세요.\r(소숫점 이하는 .0 또는 .5 단위로만 입력이 가능합니다)");
    dialogs.clear();
    // The refused save leaves the form in edit, so the field is emptied and typed anew without
    // another F5.
    f->dedDAY_N_OT->clear();
    driver->type("dedDAY_N_OT", "-1");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(stored(), "0900|1500|-2|-1|행사 준비|NNN--");
}

TEST_F(QGI270Test, TheInputChecksComeInTheirOrder)
{
    // Each case passes the check that stopped the one before and still fails the later ones. The
    // first has a bad start, bad night hours and no reason, but only the start is reported.
    const struct
    {
        const char *start, *night, *reason, *message;
    } cases[] = {
        { "2400", "2.3", "", "시작시간을 제대로 입력하세요." },
        { "0900", "2.3", "", "심야근무를 제대로 입력하세요.\r(소숫점 이하는 .0 또는 .5 단위로만 입력이 가능합니다)" },
        { "0900", "2.5", "", "연장사유를 입력해야 합니다." },
    };
    for (const auto &c : cases) {
        // The previous round ended in edit mode with refused input, so every round starts on a
        // newly opened form.
        openAt();
        driver->press(Qt::Key_F5);
        driver->type("dedBGN_TIME", QString::fromLatin1(c.start));
        driver->type("dedDAY_N_OT", QString::fromLatin1(c.night));
        driver->type("dedOT_REAS", QString::fromUtf8(c.reason));
        driver->press(Qt::Key_F2);
        EXPECT_EQ(dialogs.texts(), QStringList { QString::fromUtf8(c.message) }) << c.start << c.night;
        EXPECT_EQ(dialogs.shown().value(0).caption, "입력오류");
        // Mode 2 is the edit state, which a refused save keeps so that the input can be corrected;
        // a refused F5 stays in Mode 1, as the next test shows.
        EXPECT_EQ(f->Mode, 2);
        EXPECT_EQ(stored(), QString());
    }
}

TEST_F(QGI270Test, TheDayLockAndTheDuplicateRefuse)
{
    // One approval of another labourer locks the day for everybody.
    application("16250002", "2025-09-01", "Y", "Y");
    openAt();
    driver->press(Qt::Key_F5);
    EXPECT_EQ(dialogs.texts(), QStringList { "[2025-09-01] 이미 인사팀 결재가 완료 되었습니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "OT입력불가");
    EXPECT_EQ(f->Mode, 1);
    EXPECT_FALSE(f->cdsDef->isEditing());

    // Another workstation registers the day while it is being typed.
    ASSERT_TRUE(f->cdsDef->locate("FDATE", { "2025-09-03" }));
    driver->press(Qt::Key_F5);
    driver->type("dedBGN_TIME", "0900");
    driver->type("dedEND_TIME", "2000");
    driver->type("dedOT_REAS", "행사 준비");
    // The row is inserted after F5 has let the edit begin, so only the check made at saving can
    // find it.
    application("16250001", "2025-09-03");
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(),
        QStringList { "근태일자 : 2025-09-03\r사원번호 : [16250001] 강회차\r\r같은 자료가 이미 "
                      "존재합니다.\r(다른 사용자가 해당 자료를 이미 등록하였습니다)" });
    // The reason "행사" and the ending "---" are those of the inserted row, so the refused save has
    // not overwritten it.
    EXPECT_EQ(stored("2025-09-03"), "0900|2000|2|0|행사|NN---");
}

TEST_F(QGI270Test, PasteAsksOverARegisteredDayRefusesADayOffAndFillDownStopsAfterTheLastDay)
{
    application("16250001", "2025-09-01");
    application("16250001", "2025-09-04");
    openAt();
    // Copies 2025-09-01, the day openAt chose; the pastes below go to a registered day and to a
    // day off.
    f->sbtCopyClick();
    ASSERT_TRUE(f->cdsDef->locate("FDATE", { "2025-09-04" }));
    dialogs.answer(QMessageBox::No);
    f->sbtPasteClick();
    EXPECT_EQ(dialogs.texts(),
        QStringList { "근태일자 : 2025-09-04\r근태구분 : 근무\r연장근무 : 2.0\r심야근무 : 0.0\r"
                      "기존 자료를 덮어 씌우시겠습니까?" });
    ASSERT_TRUE(f->cdsDef->locate("FDATE", { "2025-09-02" }));
    dialogs.clear();
    f->sbtPasteClick();
    EXPECT_EQ(
        dialogs.texts(), QStringList { "근태일자 : 2025-09-02\r근태구분 : 휴무\r에는 연장/심야 입력 불가입니다." });
    EXPECT_EQ(stored("2025-09-02"), QString());

    // Fill-down from 09-04 onto 09-05, the labourer's last day, then nothing more.
    run("UPDATE QG010MS SET LAB_END_DATE = '2025-09-05' WHERE LAB_NO = '16250001'");
    openAt(QStringLiteral("2025-09-05"));
    // Takes the values of the row above, stores them for the current day at once and moves on.
    // From the last day this leaves the list at its end.
    f->sbtUp2DownClick();
    EXPECT_EQ(stored("2025-09-05"), "0900|2000|2|0|행사|NNN--");
    EXPECT_TRUE(f->cdsDef->eof());
    // With the row removed, anything the next two calls wrote would show up; at the end of the
    // list both do nothing and say nothing.
    run("DELETE FROM QG105MS WHERE LAB_DATE = '2025-09-05'");
    f->sbtUp2DownClick();
    f->sbtPasteClick();
    EXPECT_EQ(stored("2025-09-05"), QString());
    EXPECT_EQ(dialogs.texts(), QStringList());
}

TEST_F(QGI270Test, NightCreationKeepsTheGatesOfEdit)
{
    openAt();
    f->bbtCreatePlanClick();
    EXPECT_EQ(dialogs.texts(), QStringList { "[강회차] 연장근로 생성이 완료 되었습니다." });
    // Times and hours come from shift '01': 0900 to 1800, 1 hour of overtime and 2 night hours.
    EXPECT_EQ(stored(), "0900|1800|1|2|근무조OT(야간외)|NNN--");
    EXPECT_EQ(cur("REG_YN"), "Y");
    dialogs.clear();
    f->bbtCreatePlanClick();
    EXPECT_EQ(dialogs.shown().value(0).caption, "중복");
    // A day off takes no overtime, nor does a closed month.
    ASSERT_TRUE(f->cdsDef->locate("FDATE", { "2025-09-02" }));
    dialogs.clear();
    f->bbtCreatePlanClick();
    EXPECT_EQ(dialogs.shown().value(0).caption, "생성불가");
    EXPECT_EQ(stored("2025-09-02"), QString());
    run("INSERT INTO QB080MS (CLOS_MONT, OT_CLOS) VALUES ('202509', '1')");
    // 2025-09-03 is a worked day without an application, so neither the day-off nor the duplicate
    // refusal can answer in place of the closing.
    openAt(QStringLiteral("2025-09-03"));
    f->bbtCreatePlanClick();
    EXPECT_EQ(dialogs.texts(), QStringList { "[2025-09] 월OT 마감이 완료되었으므로, OT 자료를 생성 할수 없습니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "생성불가");
    EXPECT_EQ(stored("2025-09-03"), QString());
}

TEST_F(QGI270Test, DeleteAsksOneOfTwoQuestionsAndExcelIsForPersonnelUsers)
{
    application("16250001", "2025-09-01", "Y");
    application("16250001", "2025-09-03");
    openAt();
    EXPECT_TRUE(f->bbtExcel->isEnabled());
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts(),
        QStringList { "사원번호 : [16250001] 강회차\r근태일자 : 2025-09-01\r\r이미 부문장 결재가 완료 "
                      "되었습니다.\r정말 삭제 하시겠습니까?" });
    EXPECT_EQ(stored(), "0900|2000|2|0|행사|YN---");

    // The row and its section approval are unchanged and only the user differs, so the plain
    // question below comes from the user being outside personnel.
    setUser(false, QStringLiteral("01"));
    openAt(QStringLiteral("2025-09-01"));
    EXPECT_FALSE(f->bbtExcel->isEnabled());
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(
        dialogs.texts(), QStringList { "사원번호 : [16250001] 강회차\r근태일자 : 2025-09-01\r\r삭제 하시겠습니까?" });
    EXPECT_EQ(stored(), QString());
    // The day stays in the list as an unregistered one with empty times; only its application is
    // gone.
    EXPECT_EQ(cur("REG_YN"), "N");
    EXPECT_EQ(cur("BGN_TIME"), "");
}

} // namespace
