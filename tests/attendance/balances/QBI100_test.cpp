/*
 * Drives the screen of monthly leave balances with keys, clicks and typed text, and checks what it
 * shows, which messages it raises and what it leaves in QB100MS. A test inserts balance rows,
 * opens the screen through `search`, clears the recorded dialogs, queues the answers the next
 * action will ask for, and only then triggers that action. The employee list also holds people
 * without a balance row, told apart by REG_YN, so generating and deleting can be tested on the
 * same list. The last test follows the screen into the notice viewer and reads the printed pages.
 */
#include "attendance/closing/QBI100.h"
#include "attendance/closing/QBP290.h"
#include "attendance/reports/AttendanceReports.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/attendance/screens/ScreenFixture.h"
#include "tests/platform/print/PdfText.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <memory>

namespace {

// Pay day 16. `open` is the month before the current pay month (its previous period has ended),
// `early` the second month after the current one (its previous period, the next month's, has not
// ended on any day; the current period may end today).
class BalanceScreenTest : public ScreenFixture
{
protected:
    // The months are derived from the current pay month, so the tests keep their meaning on
    // whatever day they run. The pay day stored in QJ010MS and the one passed to PayMonthOf have
    // to stay the same.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        const QString cur = PayMonthOf(QString(), QStringLiteral("16"), 0);
        // The first of the month makes a full date, so that addMonths can carry over a year end: a
        // current month of 202501 gives 202412 and 202503.
        const QDate m = QDate::fromString(cur + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
        openMonth = m.addMonths(-1).toString(QStringLiteral("yyyyMM"));
        early = m.addMonths(2).toString(QStringLiteral("yyyyMM"));
        employee("10000031", "F", "2019-03-04");
        employee("10000032", "M", "2019-03-04");
    }

    // Adds an employee of department 2300 with the appointment that places him there on his entry
    // date. The name is built from the number, which lets the notice test tell the printed pages
    // apart.
    void employee(const char *emp, const char *sex, const char *entry, const char *duty = "10")
    {
        exec(
            QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_SEX_TYPE, EMP_AFF_DEPT_CODE, "
                           "EMP_ENT_DATE, EMP_DUTY_CODE, EMP_CLS_CODE, EMP_SAL_CLS_CODE) VALUES ('%1', '직원%1', '02', "
                           "'%2', '2300', '%3', '%4', '10', '01')")
                .arg(QLatin1String(emp), QLatin1String(sex), QLatin1String(entry), QLatin1String(duty)));
        // The appointment goes into both tables, so a test that moves an employee has to change
        // both. The sequence number is the entry date without dashes plus "01": 2019-03-04 gives
        // 2019030401.
        for (const char *table : { "QA140MS", "QA140HS" })
            exec(QStringLiteral(
                "INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) VALUES ('%2', "
                "'%3', '%4', '01', '2300')")
                     .arg(QLatin1String(table), QLatin1String(emp), QString::fromLatin1(entry).remove('-') + "01",
                         QLatin1String(entry)));
    }

    // A row of the month: 4 + 4 + 1 rest days of which 3 used, 15 days of annual leave of which 2
    // used, 3 days of regular leave, a day of menstrual leave; `extra` sets further columns.
    void balance(const QString &month, const char *emp, const QString &extra = {})
    {
        // The remaining figures are stored as given, not calculated: R_YEAR_HOLI is 13 because 15
        // − 2 is 13. A test that changes YEAR_HOLI through `extra` leaves the 13 as it is.
        exec(QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, WEEK_HOLI, SAT_HOLI, PAY_HOLI, ACCU_HOLI, "
                            "MONT_HOLI, YEAR_HOLI, T_YEAR_HOLI, FIXE_HOLI, MENS_HOLI, N_REST_HOLI, N_YEAR_HOLI, "
                            "R_ACCU_HOLI, R_MONT_HOLI, R_YEAR_HOLI, TR_YEAR_HOLI, R_FIXE_HOLI, B_YEAR_HOLI, "
                            "P_ACCU_HOLI, P_MONT_HOLI) VALUES ('%1', '%2', 4, 4, 1, 0, 0, 15, 0, 3, 1, 3, 2, 0, 0, "
                            "13, 0, 3, 0, 0, 0)")
                 .arg(month, QLatin1String(emp)));
        // `extra` is the text of a SET clause and runs after the insert, so it can also replace
        // the figures given above.
        if (!extra.isEmpty())
            exec(QStringLiteral("UPDATE QB100MS SET %1 WHERE WORK_MONT = '%2' AND EMP_NO = '%3'")
                     .arg(extra, month, QLatin1String(emp)));
    }

    // Opens a new screen, searches the month and chooses the department and the employee. The
    // result of locating the employee is not checked here, so a test that depends on the chosen
    // row should check EMP_NO itself.
    TfrmQBI100 *search(const QString &month, const char *emp = "10000031")
    {
        auto *f = open<TfrmQBI100>();
        driver->type("medSearchWORK_MONT", month);
        driver->press(Qt::Key_F3);
        if (f->cdsDept->isActive())
            f->cdsDept->locate(QStringLiteral("DEPT_CODE"), { QStringLiteral("2300") });
        // EXPECT is used because ASSERT needs a function returning void. The recorded dialogs are
        // printed, since a refused search explains itself there.
        EXPECT_TRUE(f->cdsDef->isActive())
            << dialogs.texts().join(u' ').toStdString() << dialogs.dialogs().join(u' ').toStdString();
        if (f->cdsDef->isActive())
            f->cdsDef->locate(QStringLiteral("EMP_NO"), { QString::fromLatin1(emp) });
        return f;
    }

    QString figure(const QString &month, const char *emp, const char *column)
    {
        return rows(QStringLiteral("SELECT %1 FROM QB100MS WHERE WORK_MONT = '%2' AND EMP_NO = '%3'")
                        .arg(QLatin1String(column), month, QLatin1String(emp)))
            .join(' ');
    }

    QString openMonth, early;
};

// Each case types one value into one box and saves. Two days of annual leave are already used, so
// 1 is refused, 2 leaves 0 remaining, and 2 entered in dedB_YEAR_HOLI lowers the remaining 13 to
// 11. Weekly rest days may end in .5, annual and regular leave must be whole.
TEST_F(BalanceScreenTest, CorrectionsAreCheckedAndMoveTheRemainingFigures)
{
    const struct
    {
        // An empty `message` means that the save raises no dialog. For a refused value `stored` is
        // the figure from before the edit, which proves that nothing was written.
        const char *box, *text, *message, *column, *stored;
    } cases[] = {
        { "dedWEEK_HOLI", "2.5", "", "WEEK_HOLI", "2.5" },
        { "dedWEEK_HOLI", "2.3", "주휴를 제대로 입력하세요.\r(소숫점 이하는 .0 또는 .5 단위로만 입력이 가능합니다)",
            "WEEK_HOLI", "4" },
        { "dedYEAR_HOLI", "15.5", "년차를 제대로 입력하세요.\r(소숫점 이하는 .0 만 입력이 가능합니다)", "YEAR_HOLI",
            "15" },
        { "dedYEAR_HOLI", "1", "년차를 (2) 이상으로 입력하세요.", "R_YEAR_HOLI", "13" },
        { "dedYEAR_HOLI", "2", "", "R_YEAR_HOLI", "0" },
        { "dedB_YEAR_HOLI", "2", "", "R_YEAR_HOLI", "11" },
        { "dedFIXE_HOLI", "2.5", "정기휴가를 제대로 입력하세요.\r(소숫점 이하는 .0 만 입력이 가능합니다)", "FIXE_HOLI",
            "3" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        // Every case starts from the same row and a new screen, so an accepted correction does not
        // reach the next case.
        exec("DELETE FROM QB100MS");
        balance(openMonth, "10000031");
        TfrmQBI100 *f = search(openMonth);
        // Drops what the search may have reported, so that the comparison below sees only the
        // messages of editing and saving.
        dialogs.clear();
        driver->press(Qt::Key_F5);
        ASSERT_EQ(f->Mode, 2) << dialogs.texts().join(u' ').toStdString();
        driver->type(QString::fromLatin1(c.box), QString::fromLatin1(c.text));
        driver->press(Qt::Key_F2);
        EXPECT_EQ(dialogs.texts().join(u' '), QString::fromUtf8(c.message));
        // Compared as numbers, so that 4 and 4.0 count as equal.
        EXPECT_EQ(figure(openMonth, "10000031", c.column).toDouble(), QString::fromLatin1(c.stored).toDouble());
        // The driver is released before the form it works on. The next search opens a new screen.
        driver.reset();
        delete m_form.data();
    }
}

// Follows the buttons through the screen states: usable after a search, off during an edit (Mode
// 2), back after Cancel (Mode 1). It then takes the HR right away and checks that they stay off.
TEST_F(BalanceScreenTest, TheWholeDataBoxAndTheMonthsButtonsNeedTheDepartmentList)
{
    balance(openMonth, "10000031");
    TfrmQBI100 *f = search(openMonth);
    ASSERT_TRUE(f->cdsDept->isActive());
    EXPECT_TRUE(f->chkExcelAllData->isEnabled());
    EXPECT_TRUE(f->bbtCreateData->isEnabled());
    EXPECT_TRUE(f->bbtDeleteData->isEnabled());
    // Not while a row is edited; back after Cancel.
    driver->press(Qt::Key_F5);
    ASSERT_EQ(f->Mode, 2);
    EXPECT_FALSE(f->bbtCreateData->isEnabled());
    EXPECT_FALSE(f->bbtDeleteData->isEnabled());
    driver->press(Qt::Key_F8);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_TRUE(f->chkExcelAllData->isEnabled());
    EXPECT_TRUE(f->bbtCreateData->isEnabled());

    // Without the HR right the department list is not open to the user: no whole data, however
    // the toolbar is set.
    SessionEmpInfo[0].AffYN = false;
    // Changing the session flag alone does not touch the controls, so the state is set again by
    // hand.
    f->SetInputState(1);
    EXPECT_FALSE(f->chkExcelAllData->isEnabled());
    EXPECT_FALSE(f->bbtCreateData->isEnabled());
    // Refreshing the toolbar must not bring the whole-data box back, while the Excel button itself
    // stays usable.
    f->SetButtonState();
    EXPECT_FALSE(f->chkExcelAllData->isEnabled());
    EXPECT_TRUE(f->bbtExcel->isEnabled());
}

// The row is changed behind the screen between Edit and Save. The order matters: a change made
// before F5 would simply be part of the row being edited.
TEST_F(BalanceScreenTest, ASaveAfterAnotherChangeOfTheRowWritesNothing)
{
    balance(openMonth, "10000031");
    TfrmQBI100 *f = search(openMonth);
    driver->press(Qt::Key_F5);
    // Touches a different column from the one typed below, so the save has to notice more than a
    // conflict in the edited figure.
    exec(QStringLiteral("UPDATE QB100MS SET P_ACCU_HOLI = 1 WHERE WORK_MONT = '%1'").arg(openMonth));
    driver->type("dedWEEK_HOLI", "5");
    dialogs.clear();
    driver->press(Qt::Key_F2);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().contains(
        QStringLiteral("작업도중 해당 사원의 휴무/휴가 자료에 변동 사항이 발생하였습니다.")));
    // Still the 4 from the inserted row, not the typed 5.
    EXPECT_EQ(figure(openMonth, "10000031", "WEEK_HOLI").toDouble(), 4.0);
    EXPECT_NE(f->SaveOk, 1);
}

// Uses the month whose previous pay period has not ended. The balance row exists, so the date
// alone keeps Edit disabled.
TEST_F(BalanceScreenTest, WritesWaitForThePreviousPayPeriodToEnd)
{
    balance(early, "10000031");
    TfrmQBI100 *f = search(early);
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    dialogs.clear();
    // The word passed in names the action and returns in the message, here as "생성 할수 없습니다". The
    // call with an empty word further down has to refuse as well.
    EXPECT_FALSE(f->CheckEditable(QStringLiteral("생성")));
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().contains(QStringLiteral("전에는 휴무/휴가 자료를 생성 할수 없습니다.")));
    EXPECT_TRUE(f->CheckEditable(QString()) == false);
}

// Covers both refusals first, adding where a row exists and deleting where none does, then
// generates and deletes the row of 10000032 for real.
TEST_F(BalanceScreenTest, OneEmployeeGeneratesAndDeletesHisRow)
{
    balance(openMonth, "10000031");
    TfrmQBI100 *f = search(openMonth, "10000031");
    dialogs.clear();
    f->DoAdd(); // the toolbar offers New only without a row
    EXPECT_EQ(dialogs.texts(), QStringList { "이미 사원의 휴무/휴가 자료가 생성 되어 있습니다." });

    // This employee is in the list but has no balance row yet.
    f->cdsDef->locate(QStringLiteral("EMP_NO"), { QStringLiteral("10000032") });
    dialogs.clear();
    f->DoDelete();
    EXPECT_EQ(dialogs.texts(), QStringList { "휴무/휴가 자료가 미생성 되어 있습니다." });

    // The answers are queued before the key is pressed, because the dialogs open while the key is
    // being handled: Yes for the question, Ok for the message after it.
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    dialogs.answer(QMessageBox::Ok);
    driver->press(Qt::Key_F4);
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("REG_YN")).asString(), "Y");
    EXPECT_FALSE(figure(openMonth, "10000032", "WEEK_HOLI").isEmpty());
    // The list has to show the generated figures without a new search.
    EXPECT_EQ(
        f->cdsDef->fieldByName(QStringLiteral("WEEK_HOLI")).asString(), figure(openMonth, "10000032", "WEEK_HOLI"));

    // Deletes the row generated above, so this part depends on the generation having worked.
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    dialogs.answer(QMessageBox::Ok);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(figure(openMonth, "10000032", "WEEK_HOLI"), "");
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("REG_YN")).asString(), "N");
}

// One employee's deletion reaches his number only, not the numbers it begins.
TEST_F(BalanceScreenTest, OneEmployeesDeletionLeavesLongerNumbers)
{
    // This number is the beginning of both numbers from SetUp, so a deletion that matched by
    // prefix would remove all three rows.
    employee("1000003", "M", "2019-03-04");
    for (const char *emp : { "1000003", "10000031", "10000032" })
        balance(openMonth, emp);
    TfrmQBI100 *f = search(openMonth, "1000003");
    // Makes sure the short number was really chosen, since the deletion acts on the current row of
    // the list.
    ASSERT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString(), "1000003");
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    dialogs.answer(QMessageBox::Ok);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT EMP_NO FROM QB100MS ORDER BY EMP_NO")), (QStringList { "10000031", "10000032" }));
}

// Generates the whole month while one of the employees already has a row.
TEST_F(BalanceScreenTest, TheWholeMonthAsksAndAddsOnlyTheMissingRows)
{
    // The 7 serves as a marker: if the existing row were generated again, this figure would not
    // survive.
    balance(openMonth, "10000031", QStringLiteral("YEAR_HOLI = 7"));
    TfrmQBI100 *f = search(openMonth);
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    dialogs.answer(QMessageBox::Ok);
    driver->click("bbtCreateData");
    ASSERT_GE(dialogs.texts().size(), 1);
    EXPECT_TRUE(
        dialogs.texts().first().contains(QStringLiteral("미 생성된 사원의 휴무/휴가 자료만 생성하시겠습니까?")));
    EXPECT_EQ(figure(openMonth, "10000031", "YEAR_HOLI").toDouble(), 7.0);
    EXPECT_FALSE(figure(openMonth, "10000032", "WEEK_HOLI").isEmpty());
    // The list stays on the employee chosen before the generation.
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString(), "10000031");
}

// One paid row blocks the deletion of the whole month, including the row of the other employee.
// Without paid rows the deletion asks first and mentions that leave has been used.
TEST_F(BalanceScreenTest, DeletionWarnsOfUseAndRefusesPaidRows)
{
    balance(openMonth, "10000031");
    balance(openMonth, "10000032", QStringLiteral("P_ACCU_HOLI = 1"));
    TfrmQBI100 *f = search(openMonth);
    dialogs.clear();
    driver->click("bbtDeleteData");
    // The whole list of dialogs is compared, so the refusal has to be the only one, with no
    // question before it.
    EXPECT_EQ(dialogs.texts(),
        QStringList { QStringLiteral("[%1] 급여에 지급된 휴무/휴가 자료가 있으므로, 삭제 할수 없습니다.")
                          .arg(FormatYMD(openMonth, QStringLiteral("-"), QString(), false)) });
    // Clears the paid day but leaves the used days from `balance` in place, which is what brings
    // up the warning.
    exec("UPDATE QB100MS SET P_ACCU_HOLI = 0");
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    dialogs.answer(QMessageBox::Ok);
    driver->click("bbtDeleteData");
    ASSERT_GE(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().contains(QStringLiteral("(휴무/휴가 사용이 발생되었으므로")));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM QB100MS")), QStringList { "0" });
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("REG_YN")).asString(), "N");
}

// The carried-over leave of the year less the days paid out as leave allowance ('04' pay lines):
// only remarks that hold a number count; the others are skipped and reported, not a failed search.
TEST_F(BalanceScreenTest, PaidLeaveDaysCountOnlyNumericRemarks)
{
    balance(openMonth, "10000031", QStringLiteral("T_YEAR_HOLI = 5"));
    exec(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE) VALUES ('%1', '04')").arg(openMonth));
    exec(QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO) VALUES ('%1', '04', '10000031')")
             .arg(openMonth));
    exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME) VALUES ('A001', '연차수당'), ('A002', '연차수당2'), ('A003', "
         "'연차수당3')");
    // Three kinds of remark: a number with blanks around it, which counts, a text, which is
    // skipped and reported, and NULL, which is skipped without a report.
    for (const char *line : { "'A001', ' 1.5 '", "'A002', '반일'", "'A003', NULL" })
        exec(QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_REM) VALUES ('%1', '04', "
                            "'10000031', %2)")
                 .arg(openMonth, QString::fromUtf8(line)));
    TfrmQBI100 *f = search(openMonth);
    ASSERT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString(), "10000031");
    // 5 days carried over less the 1.5 from A001 leave 3.5.
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("CRE_T_YEAR")).asString(), "3.5");
    // Only A002 is named, with its employee, month and remark.
    EXPECT_EQ(dialogs.texts(),
        QStringList { QStringLiteral("연차수당 비고가 숫자가 아닌 급여 자료는 전체이월년차에서 빼지 않았습니다.\r\r")
            + "10000031 " + openMonth + " A002: 반일" });
}

TEST_F(BalanceScreenTest, PointDaysAreWholeOrHalfDaysOfTheDayValue)
{
    // A base wage below the floor: the day value is 957220 / 209 × 12 = 54960.
    exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME) VALUES ('A001', '기본급')");
    // Duty code 00 is the only difference that matters here: with the same points as 10000031 this
    // employee gets 0.0 days.
    employee("10000033", "M", "2019-03-04", "00");
    const struct
    {
        const char *emp;
        qint64 points;
        const char *days;
    } cases[] = { { "10000031", 203352, "3.5" }, { "10000032", 186864, "3.0" }, { "10000033", 203352, "0.0" } };
    for (const auto &c : cases) {
        exec(QStringLiteral("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES ('%1', "
                            "'01', 'A001', '2019-03-04', 500000)")
                 .arg(QLatin1String(c.emp)));
        // Issues 1000 points more than the case needs. The coupon below uses them up, so the
        // result is right only if used points are subtracted.
        exec(QStringLiteral("INSERT INTO QI150MS (ISSU_NUM, EMP_NO, POINT_AMT) VALUES (1, '%1', %2)")
                 .arg(QLatin1String(c.emp))
                 .arg(c.points + 1000));
        exec(QStringLiteral("INSERT INTO QI152MS (COUPON_NO, SEQ_NO, EMP_NO, USE_AMT) VALUES ('C%1', 1, '%1', 1000)")
                 .arg(QLatin1String(c.emp)));
    }
    TfrmQBI100 *f = search(openMonth);
    for (const auto &c : cases) {
        ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("EMP_NO"), { QString::fromLatin1(c.emp) }));
        EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("HOLI_CNT")).asString(), QString::fromLatin1(c.days)) << c.emp;
    }
    // The all-data export values the same points with twice the wage: 203352 / 109920 = 1.85.
    f->chkExcelAllData->setChecked(true);
    // The file name is queued before DoExcel, which asks for it while it runs.
    dialogs.answerFile(QDir::temp().filePath(QStringLiteral("insa_qbi100_test.xls")));
    f->DoExcel();
    ASSERT_TRUE(f->cdsExcel->locate(QStringLiteral("EMP_NO"), { QStringLiteral("10000031") }));
    // The 1.85 days are cut down to 1.5, by the same rule as on the screen.
    EXPECT_EQ(f->cdsExcel->fieldByName(QStringLiteral("HOLI_CNT")).asString(), "1.5");
    EXPECT_EQ(f->cdsExcel->fieldByName(QStringLiteral("DEPT_NAME")).asString(), "식음팀");

    // Without the HR right the ticked box exports nothing: the wages never leave.
    f->cdsExcel->close();
    // The export data was closed just above, so if it is open after the next DoExcel, the refused
    // export must have loaded it.
    SessionEmpInfo[0].AffYN = false;
    dialogs.clear();
    // A file name is offered again, so that a missing right is what stops the export and not an
    // unanswered dialog.
    dialogs.answerFile(QDir::temp().filePath(QStringLiteral("insa_qbi100_test.xls")));
    f->DoExcel();
    EXPECT_FALSE(f->cdsExcel->isActive());
    EXPECT_EQ(dialogs.texts(), QStringList { QStringLiteral("전체 자료는 인사 권한이 있어야 내려받을 수 있습니다.") });
}

} // namespace

namespace {

// The leave-use request printed for the chosen department (연차사용통보촉구서출력): each employee of
// the department serving on the day it is dated gets his own notice with his number, in one print;
// one who left today, an executive and one whose order placed him in another department get none.
TEST_F(BalanceScreenTest, TheDepartmentsNoticeGoesToEachOfItsServingEmployees)
{
    // Leaving today already counts as not serving, which is why 10000033 gets this date as his
    // last day.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    employee("10000033", "M", "2019-03-04");
    exec(QStringLiteral("UPDATE QA010MS SET EMP_RET_DATE = '%1' WHERE EMP_NO = '10000033'").arg(today));
    employee("10000034", "M", "2019-03-04");
    exec("UPDATE QA010MS SET EMP_KIND_CODE = '01' WHERE EMP_NO = '10000034'");
    employee("10000035", "M", "2019-03-04");
    // His record in QA010MS still says 2300. Only the appointment is moved, so the notice has to
    // take the department from there.
    exec("UPDATE QA140MS SET ANN_AFF_DEPT_CODE = '2400' WHERE EMP_NO = '10000035'");
    exec("UPDATE QA140HS SET ANN_AFF_DEPT_CODE = '2400' WHERE EMP_NO = '10000035'");
    // Registered before the click that opens the viewer, so that it can find its built-in notice.
    insa::report::programReports().add(insa::attendance::attendanceReports());
    // Only 10000031 has a balance row. 10000032 is expected to get a notice all the same.
    balance(openMonth, "10000031");
    search(openMonth);
    driver->type("medWork_YM", openMonth);
    driver->type("medSt_date", QStringLiteral("20991231"));
    dialogs.clear();
    driver->click("BitBtn2");
    // The viewer opens as a window of its own and is found by its type among the top-level
    // widgets. The pointer takes ownership, so the window is gone when the test ends.
    std::unique_ptr<TfrmQBP290> viewer;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<TfrmQBP290 *>(w))
            viewer.reset(v);
    ASSERT_TRUE(viewer);
    // The date typed as 20991231 arrives with dashes, followed by the month and the chosen
    // department.
    EXPECT_EQ(viewer->ReportParams, QStringLiteral("/rp [] [2099-12-31][%1][2300]").arg(openMonth));
    insa::print::Report *notices = viewer->Rdviewer401->builtInReport();
    ASSERT_NE(notices, nullptr) << viewer->Rdviewer401->refusal().toStdString();
    // Each page as printed: his number, his own page count.
    QTemporaryDir dir;
    ASSERT_TRUE(notices->exportPdf(dir.filePath(QStringLiteral("notices.pdf"))));
    const QStringList pages = insa::test::pdfPageTexts(dir.filePath(QStringLiteral("notices.pdf")));
    // The loop below reads two pages by index, so any other count has to stop the test here. The
    // pages follow the order of the employee numbers.
    ASSERT_EQ(pages.size(), 2);
    const char *numbers[] = { "10000031", "10000032" };
    for (int i = 0; i < 2; ++i) {
        // Checks the text held by the report as well as the text in the exported PDF, so a notice
        // that is filled in but not printed is noticed too.
        EXPECT_EQ(notices->pages().at(i).text(QStringLiteral("qrlHeader1")),
            QStringLiteral("성명: 직원%1   사원번호: %1").arg(QLatin1String(numbers[i])));
        EXPECT_TRUE(pages.at(i).contains(QStringLiteral("사원번호: %1").arg(QLatin1String(numbers[i]))))
            << pages.at(i).toStdString();
        EXPECT_TRUE(pages.at(i).contains(QStringLiteral("위 사람 직원%1 귀하").arg(QLatin1String(numbers[i]))))
            << pages.at(i).toStdString();
        // The count starts again for each employee: both pages say 1, although the print has two.
        EXPECT_EQ(notices->pages().at(i).text(QStringLiteral("qrsPageCount")), QStringLiteral("1"));
    }
}

} // namespace
