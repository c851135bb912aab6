/*
 * Drives the labourers' overtime screens by keys and buttons against a test database and compares
 * the dialogs, the fields and the stored rows. A test writes its own rows first and then calls
 * openAt, because the search loads the lists from the tables as they stand; rows written after
 * that play the part of changes made since the search. openAt also sets the form that cur, times
 * and enter work on and clears the dialogs, so that later checks see just the messages of the step
 * under test. TfrmQGI271 saves applications to QG105MS, TfrmQGI272 results to QG106MS.
 */
#include "labour/overtime/LabourOtDay.h"
#include "labour/overtime/QGP275.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/support/LabourScreenFixture.h"

#include <QApplication>
#include <QCheckBox>

using namespace insa;

namespace {

// Month 202509 (pay day 16: 2025-08-16 to 2025-09-15), planning week 2025-09-01 to 2025-09-07
// with a limit of 12 hours. On 09-01 16250001 (3300) is planned to work, 16250002 (affiliated
// 3300, accounting 2200, work area 2200) to work half a day. Department 3300's shift '01' runs
// 09:00-18:00 with one hour of its own overtime and two night hours; 2200's runs 08:00-17:00
// without. The shift '01' starts at 08:30 by its code. The signed-in user 10240001 belongs to
// personnel unless a test says otherwise.
class LabourOtDayTest : public test::LabourScreenFixture
{
protected:
    void SetUp() override
    {
        LabourScreenFixture::SetUp();
        // The two departments' shifts differ in start, end, overtime and night hours, so the
        // values on a screen tell which department's row was taken.
        run("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, WORK_O_TIME, WORK_N_TIME, "
            "USE_YN) VALUES ('2025-01-01', '3300', '01', '0900', '1800', '1', '2', 'Y')");
        run("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, WORK_O_TIME, WORK_N_TIME, "
            "USE_YN) VALUES ('2025-01-01', '2200', '01', '0800', '1700', '0', '0', 'Y')");
        run("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT, WEEK_END_CNT, MAX_HOUR_CNT) "
            "VALUES ('1', '2025-09-01', '2025-09-07', 5, 2, 12)");
        // 0830 differs from both departments' shift starts, 0900 and 0800, so a new row beginning
        // at 0830 must have taken its start from this code. The UPDATE needs the row to exist
        // already, which is why the base set-up runs first.
        run("UPDATE ZX010MS SET ITEM1 = '0830' WHERE HEAD = 'Q043' AND DETAIL = '01'");
        // Two planned days let a test change the day and still find the same labourers. Kind '0'
        // is listed as 출근 and kind '4' as 반일근무.
        for (const char *d : { "2025-09-01", "2025-09-02" }) {
            plan("16250001", QString::fromLatin1(d), "0");
            plan("16250002", QString::fromLatin1(d), "4");
        }
    }

    // The pay month and the shift are fixed, so the day passed in has to lie between 2025-08-16
    // and 2025-09-15 to fit its month.
    void plan(const QString &lab, const QString &day, const QString &kind)
    {
        run("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES ('202509', :pNO, :pDAY, "
            ":pKIND, '01')",
            { { "pNO", lab }, { "pDAY", day }, { "pKIND", kind } });
    }
    // The results screen builds its list from these rows and not from those of plan(), so a test
    // of that screen needs one for each labourer it wants to see.
    void attendance(const QString &lab, const QString &day, const QString &kind)
    {
        run("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART) VALUES (:pNO, :pDAY, :pKIND, '01')",
            { { "pNO", lab }, { "pDAY", day }, { "pKIND", kind } });
    }
    // A row of the applications (QG105MS) or results (QG106MS).
    void row(const char *table, const QString &lab, const QString &day, const QString &extended,
        const QString &flags = QStringLiteral("NNN"))
    {
        // The flags are given in the order SECT, BON, AFF, but stored() reads SECT, AFF, PART,
        // BON, FINA: "YNY" comes back as "YYN". PART and FINA are not inserted, so a row made here
        // shows three letters where one saved by the screen shows five. The times and the reason
        // are fixed and the overtime is not computed from them.
        run(QStringLiteral(
                "INSERT INTO %1 (LAB_DATE, LAB_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS, "
                "SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN) VALUES (:pDAY, :pNO, '0900', '2000', :pE, 0, '행사', "
                ":pS, :pB, :pA)")
                .arg(QLatin1String(table)),
            { { "pDAY", day }, { "pNO", lab }, { "pE", extended }, { "pS", flags.mid(0, 1) }, { "pB", flags.mid(1, 1) },
                { "pA", flags.mid(2, 1) } });
    }
    // Opens the screen, searches the month and chooses the day, the department and the labourer.
    template <class T>
    T *openAt(const QString &dept, const QString &lab, const QString &day = QStringLiteral("2025-09-01"))
    {
        T *form = open<T>();
        f = form;
        form->medSearchWORK_MONT->setText(QStringLiteral("202509"));
        driver->press(Qt::Key_F3);
        // The order matters: the departments and their counts belong to the chosen day, and the
        // labourers to the chosen day and department, so each choice has to stand before the next
        // one is made.
        EXPECT_TRUE(f->cdsDate->locate("FDATE", { day }));
        EXPECT_TRUE(f->cdsDept->locate("AFF_CODE", { dept }));
        if (!lab.isEmpty()) {
            EXPECT_TRUE(f->cdsDef->locate("LAB_NO", { lab }));
        }
        // Focus goes to the labourer grid so that the function keys a test presses next start from
        // there, and messages raised while opening are dropped.
        driver->focus("rgrDef");
        dialogs.clear();
        return form;
    }
    // Reads the current row of the labourer list, so a test has to locate the labourer before it
    // relies on the value.
    QString cur(const char *field) const { return f->cdsDef->fieldByName(QLatin1String(field)).asString(); }
    // Reads by row number, which lets a test compare the whole list in its order; with a second
    // field the two texts are joined as "16250001|출근".
    QStringList column(data::DataSet *ds, const char *a, const char *b = nullptr) const
    {
        QStringList out;
        for (int r = 0; r < ds->recordCount(); ++r) {
            QString text = ds->textAt(r, ds->fieldByName(QLatin1String(a)).index());
            if (b)
                text += u'|' + ds->textAt(r, ds->fieldByName(QLatin1String(b)).index());
            out << text;
        }
        return out;
    }
    // The stored row: times, hours, reason, work place and the five flags; empty without one.
    QString stored(const char *table = "QG105MS", const QString &lab = QStringLiteral("16250001"),
        const QString &day = QStringLiteral("2025-09-01"))
    {
        // Reads the table and not the form, so it proves what was really saved. BIGO is selected
        // for QG105MS alone; for another table an empty text keeps the same number of parts.
        // Without COALESCE one null flag would make the whole joined flag text null.
        db::Query q(db(),
            QStringLiteral("SELECT BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS, %1, COALESCE(SECT_APPR_YN, '') || "
                           "COALESCE(AFF_APPR_YN, '') || COALESCE(PART_APPR_YN, '') || COALESCE(BON_APPR_YN, '') || "
                           "COALESCE(FINA_APPR_YN, '') FROM %2 WHERE LAB_NO = :pNO AND LAB_DATE = :pDAY")
                .arg(QLatin1String(table) == u"QG105MS" ? QStringLiteral("BIGO") : QStringLiteral("''"),
                    QLatin1String(table)));
        q.bind(QStringLiteral("pNO"), lab).bind(QStringLiteral("pDAY"), day).exec();
        if (!q.next())
            return {};
        return QStringList { q.str(0), q.str(1), q.decimal(2).toString(), q.decimal(3).toString(), q.str(4), q.str(5),
            q.str(6) }
            .join(u'|');
    }
    // Edit, the times typed (leaving the end time computes the hours).
    void times(const QString &start, const QString &end)
    {
        driver->press(Qt::Key_F5);
        driver->type("dedBGN_TIME", start);
        driver->type("dedEND_TIME", end);
        // The row stays in edit and unsaved, so a test can look at the computed hours or change
        // them before it presses F2.
        driver->focus("dedOT_REAS");
    }
    void enter(const QString &start, const QString &end)
    {
        times(start, end);
        driver->type("dedOT_REAS", "행사 준비");
        // The pointer can be null on a screen that has no work place field, so it is tested before
        // the name is typed into.
        if (f->dedBIGO)
            driver->type("dedBIGO", "정상");
        driver->press(Qt::Key_F2);
    }

    // The screen opened last, held by its base type so that the helpers serve all three screens.
    // It is null until openAt has run.
    TfrmLabourOtDay *f = nullptr;
};

// The list needs both a plan row and a wage row already valid on the day. With the wage row moved
// to 09-10, 16250004 is missing from the list of 09-01 yet still belongs to the 3 counted, and his
// application leaves EXIST_YN at N.
TEST_F(LabourOtDayTest, OnlyPlannedLabourersWithAWageRowAreListed)
{
    // 16250004 is planned and has an application, but his wage row begins later.
    run("UPDATE QG060MS SET STAN_DATE = '2025-09-10' WHERE LAB_NO = '16250004'");
    plan("16250004", "2025-09-01", "0");
    row("QG105MS", "16250004", "2025-09-01", "2");
    openAt<TfrmQGI271>("3300", "16250001");
    EXPECT_EQ(column(f->cdsDef, "LAB_NO", "WORK_KIND_NAME"), (QStringList { "16250001|출근", "16250002|반일근무" }));
    // Counted are the labourers under contract: 16250004 by his work area.
    EXPECT_TRUE(f->cdsDept->locate("AFF_CODE", { "3300" }));
    EXPECT_EQ(f->cdsDept->fieldByName("EMP_CNT").asString(), "3");
    EXPECT_EQ(f->cdsDept->fieldByName("EXIST_YN").asString(), "N");
    EXPECT_EQ(f->cdsDept->fieldByName("AFFR_NAME").asString(), "회사―리프트팀");
}

// 09-01 has a fully approved application, but of 17250001 alone, so both marks stay Ｘ. On 09-02
// the row of 16250002 has the first approval without the final one, giving ＯＸ, and on 09-03 both.
TEST_F(LabourOtDayTest, TheDayMarksCountOnlyLabourerNumbersBeginningWith16)
{
    labourer("17250001", "바타사", "9101011234567", "2", "2025-05-01", "2025-05-10", "", "3300", "3300");
    run("INSERT INTO QG105MS (LAB_DATE, LAB_NO, DAY_E_OT, AFF_APPR_YN, FINA_APPR_YN) VALUES "
        "('2025-09-01', '17250001', 2, 'Y', 'Y'), ('2025-09-02', '16250002', 2, 'Y', 'N'), "
        "('2025-09-03', '16250002', 2, 'Y', 'Y')");
    openAt<TfrmQGI271>("3300", "16250001");
    QStringList marks;
    for (const char *d : { "2025-09-01", "2025-09-02", "2025-09-03" }) {
        ASSERT_TRUE(f->cdsDate->locate("FDATE", { d }));
        marks << f->cdsDate->fieldByName("AFF_APPR_OX").asString() + f->cdsDate->fieldByName("FINA_APPR_OX").asString();
    }
    EXPECT_EQ(marks, (QStringList { "ＸＸ", "ＯＸ", "ＯＯ" }));
}

TEST_F(LabourOtDayTest, AHalfDayIsEditedOnlyOnTheAccountingScreen)
{
    openAt<TfrmQGI271>("3300", "16250002");
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    // Moving to a labourer planned for a whole day enables the button again, so the state follows
    // the current row and not the screen as a whole.
    ASSERT_TRUE(f->cdsDef->locate("LAB_NO", { "16250001" }));
    EXPECT_TRUE(f->bbtEdit->isEnabled());
    // The accounting screen lists 16250002 under his accounting department 2200.
    openAt<TfrmQGI273>("2200", "16250002");
    EXPECT_TRUE(f->bbtEdit->isEnabled());
}

TEST_F(LabourOtDayTest, ANewRowStartsAtTheShiftsStartAndSavesTheHoursAndWorkPlace)
{
    openAt<TfrmQGI271>("3300", "16250001");
    driver->press(Qt::Key_F5);
    EXPECT_EQ(cur("BGN_TIME"), "0830");
    EXPECT_EQ(cur("DAY_E_OT"), "0");
    EXPECT_FALSE(f->dedDAY_E_OT->isEnabled());
    // The first edit is only looked at and then cancelled, since enter() presses F5 itself and has
    // to start from a row that is not in edit.
    driver->press(Qt::Key_Escape);
    dialogs.clear();
    // 14 hours less the 9-hour shift less half an hour's break, plus the shift's own hour; the
    // night from 22:00 to 23:00.
    enter("0900", "2300");
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(stored(), "0900|2300|5.5|1|행사 준비|정상|NNNNN");
    EXPECT_EQ(cur("REG_YN"), "Y");
    EXPECT_EQ(f->Mode, 1);
}

// The same entry is made twice, first by a user outside personnel and then by one of personnel.
// The second save goes through although the week then holds 13.5 hours.
TEST_F(LabourOtDayTest, TheWeeklyLimitHoldsForUsersOutsidePersonnel)
{
    // 8 hours worked on 09-02 (a past day): 8 + 5.5 passes 12.
    row("QG106MS", "16250001", "2025-09-02", "8");
    setUser(false, QStringLiteral("01"));
    openAt<TfrmQGI271>("3300", "16250001");
    enter("0900", "2300");
    EXPECT_EQ(dialogs.texts(), QStringList { "1주일 연장시간:12시간을 초과할수 없습니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "입력불가");
    // A refused save leaves the row in edit, Mode 2, where a successful one returns to Mode 1, so
    // the user can correct the hours.
    EXPECT_EQ(f->Mode, 2);
    EXPECT_EQ(stored(), QString());

    setUser(true);
    openAt<TfrmQGI271>("3300", "16250001");
    enter("0900", "2300");
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(stored(), "0900|2300|5.5|1|행사 준비|정상|NNNNN");
}

// An approval on one labourer's row locks the whole department's day: the flags sit on 16250002's
// application while the edit is tried on 16250001. If both approvals are set, the message names
// the later one, the 본부장.
TEST_F(LabourOtDayTest, TheHeadsApprovalsRefuseEditOutsidePersonnel)
{
    const struct
    {
        const char *flags; // team, division, personnel of 16250002's application
        bool hr;
        const char *message;
    } cases[] = {
        { "YYN", false, "[2025-09-01] 이미 본부장 OT 결재가 완료 되었습니다." },
        { "YNN", false, "[2025-09-01] 이미 팀장 OT 결재가 완료 되었습니다." },
        { "YYN", true, "" },
        { "NNN", false, "" },
    };
    for (const auto &c : cases) {
        // Each case begins without applications, so flags left by the case before cannot decide
        // the outcome.
        run("DELETE FROM QG105MS");
        row("QG105MS", "16250002", "2025-09-01", "2", QString::fromLatin1(c.flags));
        setUser(c.hr, QStringLiteral("01"));
        openAt<TfrmQGI271>("3300", "16250001");
        driver->press(Qt::Key_F5);
        const QString message = QString::fromUtf8(c.message);
        EXPECT_EQ(dialogs.texts(), message.isEmpty() ? QStringList() : QStringList { message }) << c.flags << c.hr;
        EXPECT_EQ(f->cdsDef->isEditing(), message.isEmpty()) << c.flags << c.hr;
        if (!message.isEmpty()) {
            EXPECT_EQ(dialogs.shown().value(0).caption, "OT입력불가");
        }
    }
}

// The row is inserted after the edit began, so the screen still takes the labourer for
// unregistered and only the save can notice it.
TEST_F(LabourOtDayTest, ARowInsertedMeanwhileIsADuplicate)
{
    openAt<TfrmQGI271>("3300", "16250001");
    times("0900", "2000");
    driver->type("dedOT_REAS", "행사 준비");
    row("QG105MS", "16250001", "2025-09-01", "2");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(),
        QStringList { "근태일자 : 2025-09-01\r사원번호 : [16250001] 강회차\r\r같은 자료가 이미 "
                      "존재합니다.\r(다른 사용자가 해당 자료를 이미 등록하였습니다)" });
    EXPECT_EQ(dialogs.shown().value(0).caption, "중복");
    // The other user's row is untouched: it keeps the shorter reason 행사 and the three flags that
    // row() writes, where a save by the screen would have left 행사 준비 and five.
    EXPECT_EQ(stored(), "0900|2000|2|0|행사||NNN");
}

TEST_F(LabourOtDayTest, NightCreationHoldsTheWeekToTwelveHoursOnBothScreens)
{
    // 11.5 hours applied for on 09-03; the shift's own hour would make 12.5.
    row("QG105MS", "16250001", "2025-09-03", "11.5");
    // Nothing may be stored by the first screen, or the second would meet an existing row instead
    // of the weekly limit.
    for (bool accounting : { false, true }) {
        if (accounting)
            openAt<TfrmQGI273>("3300", "16250001");
        else
            openAt<TfrmQGI271>("3300", "16250001");
        f->bbtCreatePlanClick();
        EXPECT_EQ(dialogs.texts(), QStringList { " 1주일에 연장시간은 12시간을 초과할수 없습니다." }) << accounting;
        EXPECT_EQ(stored(), QString());
    }
    // With 11 hours on 09-03 the shift's own hour brings the week to exactly 12, which is still
    // allowed.
    run("UPDATE QG105MS SET DAY_E_OT = 11 WHERE LAB_DATE = '2025-09-03'");
    openAt<TfrmQGI271>("3300", "16250001");
    f->cdsDef->locate("LAB_NO", { "16250002" });
    f->bbtCreatePlanClick();
    // The half day does not take overtime on this screen.
    EXPECT_EQ(dialogs.shown().value(0).caption, "생성불가");
    ASSERT_TRUE(f->cdsDef->locate("LAB_NO", { "16250001" }));
    dialogs.clear();
    f->bbtCreatePlanClick();
    EXPECT_EQ(dialogs.texts(), QStringList { "[강회차] 연장근로 생성이 완료 되었습니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "OT생성");
    // The created row takes everything from department 3300's shift: start 0900, end 1800, 1 hour
    // of overtime and 2 of night work.
    EXPECT_EQ(stored(), "0900|1800|1|2|근무조OT(야간외)||NNNNN");
    // The lists come back to the same labourer, now registered.
    EXPECT_EQ(cur("LAB_NO"), "16250001");
    EXPECT_EQ(cur("REG_YN"), "Y");

    // The row just created is removed so that the closing of the month is the one thing left to
    // refuse a new creation.
    run("DELETE FROM QG105MS WHERE LAB_DATE = '2025-09-01'");
    run("INSERT INTO QB080MS (CLOS_MONT, OT_CLOS) VALUES ('202509', '1')");
    f->bbtCreatePlanClick();
    // The dialogs were not cleared after the creation, so its message still stands at index 0 and
    // the refusal follows at index 1.
    EXPECT_EQ(dialogs.texts().value(1), "[2025-09] 월OT 마감이 완료되었으므로, OT 자료를 생성 할수 없습니다.");
    EXPECT_EQ(stored(), QString());
}

// Only the day is changed here; the department and the labourer chosen before have to be found
// again in the newly loaded lists.
TEST_F(LabourOtDayTest, TheListsReturnToTheRememberedDepartmentAndLabourer)
{
    openAt<TfrmQGI271>("3300", "16250002");
    ASSERT_TRUE(f->cdsDate->locate("FDATE", { "2025-09-02" }));
    EXPECT_EQ(f->cdsDept->fieldByName("AFF_CODE").asString(), "3300");
    EXPECT_EQ(cur("LAB_NO"), "16250002");

    // A past month starts at its first day, the current one at today.
    driver->press(Qt::Key_F8);
    // The month is not typed again, so the search runs on 202509 once more. The expected first day
    // holds only while 202509 is not the current month.
    driver->press(Qt::Key_F3);
    EXPECT_EQ(f->cdsDate->fieldByName("FDATE").asString(), "2025-08-16");
    driver->press(Qt::Key_F8);
    f->medSearchWORK_MONT->setText(f->WorkVar.CurMonth);
    driver->press(Qt::Key_F3);
    EXPECT_EQ(f->cdsDate->fieldByName("FDATE").asString(), f->WorkVar.Today);
}

// 16250002 moves from 3300, where the application screen lists him, to his accounting department
// 2200. His shift is then the one of work area 2200, starting at 0800 without own overtime, not
// 3300's 0900 with one hour.
TEST_F(LabourOtDayTest, TheAccountingScreenGroupsByAccountingDepartmentAndTakesTheWorkAreasShift)
{
    openAt<TfrmQGI273>("2200", "16250002");
    // 16250005 has no wage row: counted by his department, not listed.
    EXPECT_EQ(column(f->cdsDept, "AFF_CODE", "EMP_CNT"), (QStringList { "0000|0", "1100|0", "2200|2", "3300|2" }));
    EXPECT_EQ(column(f->cdsDef, "LAB_NO"), QStringList { "16250002" });
    EXPECT_EQ(cur("WORK_S_TIME"), "0800");
    EXPECT_EQ(cur("WORK_O_TIME"), "0");
    // 23:00 to 08:00 is night from 22:00 to 06:00 on this screen, from 23:00 on the other.
    times("2300", "0800");
    EXPECT_EQ(cur("DAY_N_OT"), "8");
    openAt<TfrmQGI271>("3300", "16250001");
    times("2300", "0800");
    EXPECT_EQ(cur("DAY_N_OT"), "7");
}

// Kind '5' is listed as 지각 and can be edited, kind '1' as 휴무 and cannot. 16250004 appears without
// any plan row, since attendance alone decides the list.
TEST_F(LabourOtDayTest, ResultsAreEnteredForAttendedDaysOfWorkLatenessAndHalfDays)
{
    attendance("16250001", "2025-09-01", "5");
    attendance("16250004", "2025-09-01", "1");
    openAt<TfrmQGI272>("3300", "16250001");
    // 16250002 is planned but has no attendance row.
    EXPECT_EQ(column(f->cdsDef, "LAB_NO", "WORK_KIND_NAME"), (QStringList { "16250001|지각", "16250004|휴무" }));
    EXPECT_TRUE(f->bbtEdit->isEnabled());
    // A typed overtime above the computed one is refused; it may be lowered.
    times("0900", "2000");
    // The 3 hours fit the 11 hours from 09:00 to 20:00 less the 9-hour shift plus the shift's own
    // hour. This is the ceiling for a typed value.
    EXPECT_EQ(cur("DAY_E_OT"), "3");
    driver->type("dedDAY_E_OT", "4");
    driver->focus("dedDAY_N_OT");
    EXPECT_EQ(dialogs.texts(), QStringList { "연장시간이 실제 근무연장시간보다 더 많습니다." });
    // Saving straight after the refusal must store nothing, and the row has to stay in edit,
    // because the next lines type a lower value without pressing F5 again.
    driver->press(Qt::Key_F2);
    EXPECT_EQ(stored("QG106MS"), QString());
    driver->type("dedDAY_E_OT", "2.5");
    driver->type("dedOT_REAS", "행사 준비");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(stored("QG106MS"), "0900|2000|2.5|0|행사 준비||NNNNN");
    // The results screen must leave the applications alone.
    EXPECT_EQ(stored("QG105MS"), QString());

    ASSERT_TRUE(f->cdsDef->locate("LAB_NO", { "16250004" }));
    EXPECT_FALSE(f->bbtEdit->isEnabled());
}

// 16250004 first carries full approval on his application only, which does not lock the results.
// The same flags on his result then refuse the edit of 16250001, even for a personnel user.
TEST_F(LabourOtDayTest, ResultsCountOnlyResultsForTheDayLockAndRefuseAMonthClosedSinceTheSearch)
{
    attendance("16250001", "2025-09-01", "0");
    attendance("16250004", "2025-09-01", "0");
    row("QG105MS", "16250004", "2025-09-01", "2", QStringLiteral("YYY"));
    row("QG106MS", "16250001", "2025-09-01", "2");
    openAt<TfrmQGI272>("3300", "16250001");
    driver->press(Qt::Key_F5);
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_TRUE(f->cdsDef->isEditing());
    driver->press(Qt::Key_Escape);

    row("QG106MS", "16250004", "2025-09-01", "2", QStringLiteral("YYY"));
    openAt<TfrmQGI272>("3300", "16250001");
    driver->press(Qt::Key_F5);
    EXPECT_EQ(dialogs.texts(), QStringList { "[2025-09-01] 이미 인사팀 결재가 완료 되었습니다." });

    run("DELETE FROM QG106MS WHERE LAB_NO = '16250004'");
    openAt<TfrmQGI272>("3300", "16250001");
    // The month is closed after the search, so the buttons still reflect an open month and the
    // delete itself has to look at the closing again.
    run("INSERT INTO QB080MS (CLOS_MONT, OT_CLOS) VALUES ('202509', '1')");
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts(), QStringList { "[2025-09] 월OT 마감이 완료되었으므로, OT 자료를 삭제 할수 없습니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "삭제불가");
    EXPECT_EQ(stored("QG106MS"), "0900|2000|2|0|행사||NNN");
    // A search made after the closing disables the button at once, without waiting for a key.
    openAt<TfrmQGI272>("3300", "16250001");
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    // The closing is lifted for the search and put back afterwards, to test the edit in the same
    // way as the delete above. The refused edit also disables the button.
    run("DELETE FROM QB080MS");
    openAt<TfrmQGI272>("3300", "16250001");
    run("INSERT INTO QB080MS (CLOS_MONT, OT_CLOS) VALUES ('202509', '1')");
    driver->press(Qt::Key_F5);
    EXPECT_EQ(dialogs.texts(), QStringList { "[2025-09] 월OT 마감이 완료되었으므로, OT 자료를 수정 할수 없습니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "수정불가");
    EXPECT_FALSE(f->cdsDef->isEditing());
    EXPECT_FALSE(f->bbtEdit->isEnabled());
}

// Approval flags do not stop a personnel user from deleting, they only add a question; a closed
// month refuses him all the same and leaves the row as it was.
TEST_F(LabourOtDayTest, PersonnelDeleteStillRespectsTheClosing)
{
    row("QG105MS", "16250001", "2025-09-01", "2", QStringLiteral("YNY"));
    openAt<TfrmQGI271>("3300", "16250001");
    EXPECT_TRUE(f->bbtDelete->isEnabled());
    run("INSERT INTO QB080MS (CLOS_MONT, OT_CLOS) VALUES ('202509', '1')");
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.shown().value(0).caption, "삭제불가");
    EXPECT_EQ(stored(), "0900|2000|2|0|행사||YYN");
    run("DELETE FROM QB080MS");
    openAt<TfrmQGI271>("3300", "16250001");
    // The answer is queued before F9, because the question is asked while the key press is being
    // handled.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts(),
        QStringList { "사원번호 : [16250001] 강회차\r근태일자 : 2025-09-01\r\r이미 부문장 결재가 완료 "
                      "되었습니다.\r정말 삭제 하시겠습니까?" });
    EXPECT_EQ(stored(), QString());
    // The labourer is still planned, so he stays in the list with an empty entry instead of
    // disappearing with the row.
    EXPECT_EQ(cur("AFF_APPR_OX"), "Ｘ");
    EXPECT_EQ(cur("BGN_TIME"), "");
}

TEST_F(LabourOtDayTest, TheResultsButtonOpensTheReportOfTheDayAndDepartment)
{
    openAt<TfrmQGI271>("3300", "16250001");
    f->bbtOTPrintClick();
    TfrmQGP275 *viewer = nullptr;
    // The button hands back no pointer to the viewer it opens, so it is looked up among the
    // application's top-level windows by its type.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<TfrmQGP275 *>(w))
            viewer = v;
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->ReportParams, "/rp [2025-09-01][3300]");
    EXPECT_EQ(viewer->ReportKind, "3");
    viewer->close();
}

// Each kind of the table opens its definition; any other kind opens nothing.
TEST(QGP275Test, EachKindOpensItsDefinition)
{
    // Kinds are compared as text, so "03" is not "3" and opens nothing. Kinds "3" and "13" share
    // one definition.
    const struct
    {
        const char *kind, *file;
    } cases[] = { { "1", "AB_Day_OT.mrd" }, { "2", "AB_Sum_Day_OT.mrd" }, { "3", "AB_RFID_REPORT.mrd" },
        { "13", "AB_RFID_REPORT.mrd" }, { "11", "AB_Day_OT_OLD.mrd" }, { "12", "AB_Sum_Day_OT_OLD.mrd" }, { "4", "" },
        { "", "" }, { "03", "" } };
    for (const auto &c : cases) {
        // A fresh viewer for each kind keeps the calls recorded for one from counting for the
        // next. Host, parameters and kind are set before show(), which triggers the opening.
        TfrmQGP275 viewer;
        viewer.Server.host = QStringLiteral("reports.example");
        viewer.ReportParams = QStringLiteral("/rp [2025-09-01][3300]");
        viewer.ReportKind = QString::fromLatin1(c.kind);
        viewer.show();
        const QString file = QString::fromLatin1(c.file);
        if (file.isEmpty()) {
            EXPECT_TRUE(viewer.ViewerCalls().isEmpty()) << c.kind;
            continue;
        }
        ASSERT_FALSE(viewer.ViewerCalls().isEmpty()) << c.kind;
        // Other calls may come before it; the last one recorded has to be the opening, with the
        // file first and the parameters unchanged second.
        const auto open = viewer.ViewerCalls().last();
        EXPECT_EQ(open.dispId, TfrmQGP275::kDispOpen);
        EXPECT_TRUE(open.arguments.value(0).endsWith(QStringLiteral("/report/인사급여/") + file))
            << open.arguments.value(0).toStdString();
        EXPECT_EQ(open.arguments.value(1), "/rp [2025-09-01][3300]");
        EXPECT_EQ(viewer.ZoomRatio(), 90);
    }
}

} // namespace
