/*
 * Exercises the screen where one employee's overtime is entered day by day, checking the days it
 * lists, the hours it works out and the changes it refuses. Tests open it through openOn, which
 * walks from department to employee to day, then edit, paste or generate and compare the dialogs
 * with the rows in QB060MS. The seeded shift plan, weekly cap and single applied row supply the
 * numbers behind most expectations. openOn neither deletes an earlier form nor clears the dialogs,
 * so a test that opens the screen again does both itself where it matters.
 */
#include "tests/attendance/screens/ScreenFixture.h"

#include "overtime/QBI060.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "workforce/QBP060.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Pay day 01, so the month 2025-02 runs through January 2025; the screen's today is 2025-01-31.
// Department 2300 (type '2') has 김철수 (entered 2020, day shift every day, a night shift with 2
// fixed overtime and 6 night hours on 01-10), 이영희 (entered 2025-01-15) and 박민수 (promoted to
// '13' on 2025-01-20). The week 2025-01-06 .. 01-12 has the cap 12; 김철수 applied 9 hours on
// 01-06 (work place 본관).
class QBI060Test : public ScreenFixture
{
protected:
    // Seeds the shifts, the weekly cap, three employees with a plan for every day of the period,
    // and one applied row. Tests that count the rows of QB060MS rely on that single row being
    // there at the start.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        exec("UPDATE QA160MS_DATE SET DEPT_TYPE = '2' WHERE DEPT_CODE = '2300'");
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('01')");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1) VALUES ('Q043', '01', '주간', '0900'), "
             "('Q043', 'NT', '야간', '2200'), ('Q045', '01', '정상', NULL)");
        // The day shift ends at 1700 and has no fixed hours. The night shift carries 2 overtime
        // and 6 night hours, which the generation test expects to find in the row it creates.
        exec(
            "INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, WORK_O_TIME, WORK_N_TIME, "
            "USE_YN) VALUES ('2024-01-01', '2300', '01', '0900', '1700', '0', '0', 'Y'), "
            "('2024-01-01', '2300', 'NT', '2200', '0600', '2', '6', 'Y')");
        exec("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, MAX_HOUR_CNT) VALUES "
             "('1', '2025-01-06', '2025-01-12', 12)");
        const struct
        {
            const char *no, *name, *entered;
        } staff[] = { { "10250001", "김철수", "2020-01-01" }, { "10250002", "이영희", "2025-01-15" },
            { "10250003", "박민수", "2020-01-01" } };
        for (const auto &e : staff) {
            exec(QStringLiteral(
                "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_POS_CODE, EMP_AFF_DEPT_CODE, "
                "EMP_ENT_DATE) VALUES ('%1', '%2', '02', '16', '2300', '%3')")
                     .arg(QLatin1String(e.no), QString::fromUtf8(e.name), QLatin1String(e.entered)));
            // The first order is dated on the day of entry, so the history places nobody in the
            // department before that day.
            order(e.no, "1", e.entered, "16");
            // Everyone gets all 31 days planned, even 이영희 for the two weeks before she entered. A
            // shorter list of days can therefore not be explained by missing plan rows.
            for (int d = 1; d <= 31; ++d)
                exec(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES "
                                    "('202502', '%1', '2025-01-%2', '01', '%3')")
                         .arg(QLatin1String(e.no), QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')),
                             d == 10 ? QStringLiteral("NT") : QStringLiteral("01")));
        }
        // Only the position changes, from '16' to '13'; the department stays 2300. This is the
        // promotion that ends 박민수's days on 2025-01-19.
        order("10250003", "2", "2025-01-20", "13");
        applied("2025-01-06", "9");
    }

    // Writes the header and detail of one personnel order under the same number and date. Kind
    // '02' and department 2300 are fixed, so only the position can differ between orders.
    void order(const char *empNo, const char *seq, const char *date, const char *position)
    {
        exec(QStringLiteral(
            "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES ('%1', '%2', '%3', '01')")
                 .arg(QLatin1String(empNo), QLatin1String(seq), QLatin1String(date)));
        exec(QStringLiteral("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_KIND_CODE, ANN_POS_CODE, "
                            "ANN_AFF_DEPT_CODE) VALUES ('%1', '%2', '%3', '01', '02', '%4', '2300')")
                 .arg(QLatin1String(empNo), QLatin1String(seq), QLatin1String(date), QLatin1String(position)));
    }

    // Adds an overtime row for 김철수 with no approvals. The times stay 0900 to 2100 whatever hours
    // are passed, so a test can set the hours without matching them to the times.
    void applied(const char *day, const char *hours)
    {
        exec(QStringLiteral(
            "INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS, BIGO, "
            "SECT_APPR_YN, PART_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '10250001', "
            "'0900', '2100', %2, 0, '행사', '본관', 'N', 'N', 'N', 'N', 'N')")
                 .arg(QLatin1String(day), QLatin1String(hours)));
    }

    // Opens the screen as an HR user, searches 2025-02 (with a typed number when given) and
    // selects 2300, the employee and the day.
    void openOn(const char *empNo, const char *day, const QString &searchEmpNo = {})
    {
        f = open<TfrmQBI060>();
        // Set before the search so that the results do not depend on the real date. It is the last
        // day of the period, so all 31 days can be listed.
        f->WorkVar.Today = QStringLiteral("2025-01-31");
        f->medSearchWORK_MONT->setText("202502");
        f->edtSearchEMP_NO->setText(searchEmpNo);
        driver->press(Qt::Key_F3);
        ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { "2300" }));
        // The list of days belongs to the selected employee, so the employee has to be found
        // before the day.
        ASSERT_TRUE(f->cdsEmp->locate("EMP_NO", { QLatin1String(empNo) }));
        ASSERT_TRUE(f->cdsDef->locate("FDATE", { QLatin1String(day) }));
    }

    // Moves the cursor to the first row as a side effect, as lastDay does to the last row. Call
    // them only once the selected day no longer matters.
    QString firstDay() const
    {
        f->cdsDef->first();
        return f->cdsDef->fieldByName("FDATE").asString();
    }
    QString lastDay() const
    {
        f->cdsDef->last();
        return f->cdsDef->fieldByName("FDATE").asString();
    }
    QString caption() const { return dialogs.shown().isEmpty() ? QString() : dialogs.shown().first().caption; }

    TfrmQBI060 *f = nullptr;
};

TEST_F(QBI060Test, TheDaysRunFromTheEntryToTheDayBeforeAPromotion)
{
    // The third column is the start of the period after the search. It moves to 2025-01-15 only
    // when 이영희's number is typed; picking her from the list shortens her days but leaves the
    // period at 2025-01-01.
    const struct
    {
        const char *empNo, *searched, *periodStart, *first, *last;
        int days;
    } cases[] = {
        { "10250001", "", "2025-01-01", "2025-01-01", "2025-01-31", 31 },
        { "10250002", "", "2025-01-01", "2025-01-15", "2025-01-31", 17 }, // entered mid-period
        { "10250003", "", "2025-01-01", "2025-01-01", "2025-01-19", 19 }, // promoted to '13' on 01-20
        { "10250001", "10250001", "2025-01-01", "2025-01-01", "2025-01-31", 31 }, // entered years back
        { "10250002", "10250002", "2025-01-15", "2025-01-15", "2025-01-31", 17 },
    };
    for (const auto &c : cases) {
        // The first expected day doubles as the day to select, so openOn itself fails if the list
        // starts too late.
        openOn(c.empNo, c.first, QLatin1String(c.searched));
        EXPECT_EQ(f->WorkVar.FromDate, QLatin1String(c.periodStart)) << c.empNo << c.searched;
        // The counts include both ends: the 15th to the 31st makes 17 days and the 1st to the 19th
        // makes 19.
        EXPECT_EQ(f->cdsDef->recordCount(), c.days) << c.empNo << c.searched;
        EXPECT_EQ(firstDay(), QLatin1String(c.first));
        EXPECT_EQ(lastDay(), QLatin1String(c.last));
        delete m_form.data();
    }
    openOn("10250001", "2025-01-06");
    EXPECT_EQ(f->cdsDept->fieldByName("EMP_CNT").asString(), "3");
    EXPECT_EQ(f->cdsDef->fieldByName("DAY_E_OT").displayText(), "9.0");
    snapshot(f, "QBI060");
    // The HR mark of the period: waiting rows, an approved row, no rows.
    const struct
    {
        const char *update, *mark;
    } marks[] = { { "UPDATE QB060MS SET AFF_APPR_YN = NULL", "Ｘ" }, { "UPDATE QB060MS SET AFF_APPR_YN = 'Y'", "Ｏ" },
        { "DELETE FROM QB060MS", "" } };
    // The statements build on one another, so the DELETE has to come last. An approval that is
    // NULL counts as waiting, like 'N', and gives Ｘ; with no rows at all the mark is empty.
    for (const auto &m : marks) {
        exec(m.update);
        driver->press(Qt::Key_F8);
        driver->press(Qt::Key_F3);
        EXPECT_EQ(f->edtAFF_APPR_OX->text(), QString::fromUtf8(m.mark));
    }
}

TEST_F(QBI060Test, TheBreakBoxDecidesTheHalfHourAndNegativeHoursAreRefused)
{
    const struct
    {
        bool breakBox;
        const char *extended, *refusal;
    } cases[] = { { false, "0.25", "" }, { true, "-0.25", "연장근무를 제대로 입력하세요." } };
    for (const auto &c : cases) {
        // Removes the row saved by the first pass, so that the second also starts from a day
        // without one.
        exec("DELETE FROM QB060MS WHERE WORK_DATE = '2025-01-07'");
        openOn("10250001", "2025-01-07");
        driver->press(Qt::Key_F5);
        f->chkRest_Time_YN->setChecked(c.breakBox);
        driver->type("dedBGN_TIME", "0900");
        // The shift ends at 1700, so 1715 is a quarter of an hour over: 0.25. With the break box
        // ticked, half an hour comes off and the result is -0.25.
        driver->type("dedEND_TIME", "1715");
        driver->type("dedOT_REAS", "마감");
        driver->type("dedBIGO", "본관");
        EXPECT_EQ(f->cdsDef->fieldByName("DAY_E_OT").asString().toDouble(), QString::fromLatin1(c.extended).toDouble());
        dialogs.clear();
        driver->press(Qt::Key_F2);
        EXPECT_EQ(dialogs.texts().join(u'|'), QString::fromUtf8(c.refusal));
        // A refused save leaves no row behind. Adding 0 in the SQL reads the hours as a number, so
        // the comparison does not depend on how they are stored.
        EXPECT_EQ(rows("SELECT DAY_E_OT + 0, BIGO, AFF_APPR_YN FROM QB060MS WHERE WORK_DATE = '2025-01-07'"),
            c.breakBox ? QStringList {} : QStringList { "0.25|본관|N" });
        delete m_form.data();
    }
}

TEST_F(QBI060Test, CopyAndPaste)
{
    openOn("10250001", "2025-01-06");
    // Takes the row of 2025-01-06: 0900 to 2100, 9 hours, reason 행사. Its work place 본관 is left
    // behind on purpose of the paste check below.
    f->sbtCopyClick();
    // Pasting onto a day without a row: the work place is not copied, so the save stops there.
    f->cdsDef->locate("FDATE", { "2025-01-07" });
    f->sbtPasteClick();
    EXPECT_EQ(dialogs.texts(), QStringList { "근무지를 입력해야 합니다." });
    // The row is still being edited after the stopped save, so typing the work place and pressing
    // F2 is enough to finish the paste.
    EXPECT_EQ(f->Mode, 2);
    EXPECT_TRUE(rows("SELECT EMP_NO FROM QB060MS WHERE WORK_DATE = '2025-01-07'").isEmpty());
    driver->type("dedBIGO", "별관");
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(
        rows("SELECT BGN_TIME, END_TIME, DAY_E_OT + 0, OT_REAS, BIGO FROM QB060MS WHERE WORK_DATE = '2025-01-07'"),
        QStringList { "0900|2100|9|행사|별관" });

    // Copy from above onto a registered row asks first; No keeps it.
    dialogs.clear();
    // The answer is queued before the call because the question appears inside it. The text shows
    // the values about to be overwritten, those of 2025-01-07, and not the ones from the row
    // above.
    dialogs.answer(QMessageBox::No);
    f->sbtUp2DownClick();
    EXPECT_EQ(dialogs.texts(),
        QStringList { "근태일자 : 2025-01-07\r근태구분 : 정상\r연장근무 : 9.0\r심야근무 : 0.0\r토요연장 : \r\r"
                      "기존 자료를 덮어 씌우시겠습니까?" });

    // On the first row copy-from-above does nothing.
    f->cdsDef->first();
    dialogs.clear();
    f->sbtUp2DownClick();
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(f->cdsDef->fieldByName("FDATE").asString(), "2025-01-01");
    EXPECT_EQ(f->Mode, 1);
    // The two rows are the seeded one of 2025-01-06 and the pasted one of 2025-01-07; the first
    // day gained none.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB060MS").value(0), "2");
}

TEST_F(QBI060Test, TheNightGenerationCountsEveryAppliedRowOfTheWeek)
{
    // One hour in another table for the same day, which must not count towards the cap. If it did,
    // the first case would reach 10 + 1 + 2 = 13 and be refused.
    exec("INSERT INTO QB070MS (WORK_DATE, EMP_NO, DAY_E_OT) VALUES ('2025-01-06', '10250001', 1)");
    // The cap of 12 may be reached but not passed: 10 applied hours and the shift's 2 fixed ones
    // make exactly 12, while 10.5 and 2 make 12.5.
    const struct
    {
        const char *applied;
        const char *text;
    } cases[] = { { "10", "[김철수] 연장근로 생성이 완료 되었습니다." },
        { "10.5", " 1주일에 연장시간은 12시간을 초과할수 없습니다." } };
    for (const auto &c : cases) {
        exec(QStringLiteral("UPDATE QB060MS SET DAY_E_OT = %1 WHERE WORK_DATE = '2025-01-06'")
                 .arg(QLatin1String(c.applied)));
        // The first pass generates a row for this day, so it is removed to give the second the
        // same start.
        exec("DELETE FROM QB060MS WHERE WORK_DATE = '2025-01-10'");
        openOn("10250001", "2025-01-10");
        EXPECT_TRUE(f->bbtCreatePlan->isEnabled());
        dialogs.clear();
        f->bbtCreatePlanClick(); // 2 fixed + the week's applied hours, past days included
        EXPECT_EQ(dialogs.texts(), (QStringList { "2025-01-06", QString::fromUtf8(c.text) }));
        delete m_form.data();
    }
    // The second pass was refused, so nothing may have been written for the day.
    EXPECT_TRUE(rows("SELECT EMP_NO FROM QB060MS WHERE WORK_DATE = '2025-01-10'").isEmpty());
    exec("UPDATE QB060MS SET DAY_E_OT = 10 WHERE WORK_DATE = '2025-01-06'");
    openOn("10250001", "2025-01-10");
    f->bbtCreatePlanClick();
    // The times and both kinds of hours come from the night shift seeded in SetUp. The new row
    // starts with the HR level at 'N'.
    EXPECT_EQ(rows("SELECT BGN_TIME, END_TIME, DAY_E_OT + 0, DAY_N_OT + 0, OT_REAS, AFF_APPR_YN FROM QB060MS WHERE "
                   "WORK_DATE = '2025-01-10'"),
        QStringList { "2200|0600|2|6|근무조OT(야간외)|N" });
    EXPECT_EQ(f->cdsDef->fieldByName("FDATE").asString(), "2025-01-10");
    EXPECT_EQ(f->cdsDef->fieldByName("REG_YN").asString(), "Y");
}

TEST_F(QBI060Test, AClosedMonthRefusesPasteAndGeneration)
{
    openOn("10250001", "2025-01-06");
    // Copies while the month is still open, so the refusals that follow concern the paste and the
    // generation, not the copy.
    f->sbtCopyClick();
    exec("INSERT INTO QB080MS (CLOS_MONT, OT_CLOS) VALUES ('202502', '1')");
    f->cdsDef->locate("FDATE", { "2025-01-10" });
    f->sbtPasteClick();
    EXPECT_EQ(
        dialogs.texts(), QStringList { "[2025-02] 월OT 마감이 완료되었으므로, OT 자료를 붙여넣기 할수 없습니다." });
    EXPECT_EQ(caption(), "붙여넣기불가");
    dialogs.clear();
    f->bbtCreatePlanClick();
    EXPECT_EQ(dialogs.texts(), QStringList { "[2025-02] 월OT 마감이 완료되었으므로, OT 자료를 생성 할수 없습니다." });
    EXPECT_EQ(caption(), "생성불가");
    // Only the seeded row is left, and mode 1 shows that the refused paste did not leave the
    // screen in editing.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB060MS").value(0), "1");
    EXPECT_EQ(f->Mode, 1);
}

TEST_F(QBI060Test, ApprovalsStopUsersOutsideHr)
{
    setUser(false);
    // Outside HR the user's own department matters, so it is set to 2300, the one openOn selects.
    exec("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '2300' WHERE EMP_NO = '10240001'");
    // A part approval of the row takes the edit right away.
    exec("UPDATE QB060MS SET PART_APPR_YN = 'Y'");
    openOn("10250001", "2025-01-06");
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    f->cdsDef->locate("FDATE", { "2025-01-07" });
    // The part approval lies on the row of 2025-01-06. The 7th has no row for 김철수 yet, so its edit
    // button stays enabled.
    EXPECT_TRUE(f->bbtEdit->isEnabled());
    // A team approval of another row of the day on the same team path refuses the edit.
    exec("INSERT INTO QB060MS (WORK_DATE, EMP_NO, DAY_E_OT, SECT_APPR_YN, AFF_APPR_YN) VALUES ('2025-01-07', "
         "'10250002', 1, "
         "'Y', 'N')");
    // The approved row was inserted after the search and belongs to 이영희. The refusal therefore
    // comes from a fresh look at the day when F5 is pressed, not from the row on the screen.
    driver->press(Qt::Key_F5);
    EXPECT_EQ(
        dialogs.texts(), QStringList { "[2025-02] 팀장 OT 결재가 완료되었으므로, OT 자료를 수정 할수 없습니다." });
    EXPECT_EQ(caption(), "수정불가");
    EXPECT_EQ(f->Mode, 1);
    delete m_form.data();

    // A team approval within the period marks "팀장결재" and refuses every change.
    dialogs.clear();
    openOn("10250001", "2025-01-08");
    // 김철수 has no overtime on 2025-01-08, so the mark describes the whole period: it comes from
    // 이영희's row of the day before.
    EXPECT_EQ(f->edtSECT_APPR_OX->text(), "Ｏ");
    driver->press(Qt::Key_F5);
    EXPECT_EQ(
        dialogs.texts(), QStringList { "[2025-02] 부문장 OT 결재가 완료되었으므로, OT 자료를 수정 할수 없습니다." });
}

TEST_F(QBI060Test, TheResultsReportAndTheExcelFileOfTheDays)
{
    openOn("10250001", "2025-01-06");
    // Calls the handler directly, then finds the viewer among the top-level windows, since the
    // screen returns no pointer to it.
    f->bbtOTPrintClick();
    TfrmQBP060 *viewer = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<TfrmQBP060 *>(w))
            viewer = v;
    ASSERT_NE(viewer, nullptr);
    // The report gets the selected day and department and no employee, so it covers more than the
    // person on the screen.
    EXPECT_EQ(viewer->ReportParams, "/rp [2025-01-06][2300]");
    EXPECT_EQ(viewer->ReportKind, "3");
    delete viewer;

    QTemporaryDir dir;
    // The file name has to be queued before the click, which asks for it while running. The
    // temporary directory removes itself and the file at the end of the test.
    dialogs.answerFile(dir.filePath("QBI060.xls"));
    ASSERT_TRUE(f->bbtExcel->isEnabled());
    f->bbtExcel->click();
    EXPECT_TRUE(QFile::exists(dir.filePath("QBI060.xls")));
    delete m_form.data();

    // The Excel file is for HR only.
    setUser(false);
    // The user is placed in 2300 so that openOn still finds the department; the disabled button
    // then comes from not being HR and not from an empty list.
    exec("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '2300' WHERE EMP_NO = '10240001'");
    openOn("10250001", "2025-01-06");
    EXPECT_FALSE(f->bbtExcel->isEnabled());
}

} // namespace
