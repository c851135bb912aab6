/*
 * Drives the pay list screen TfrmQDI350 and the statement viewer TfrmQDP360 against a test
 * database. The fixture stores pays, opening days and two pay passwords; a test opens the screen,
 * sets the conditions through search() and compares the rows left in cdsHPay with the expected
 * ones. With SessionEmpNo set to 10190001 before the screen opens, a pay password is needed; the
 * session left as the fixture makes it acts as HR. Messages are read from the recorded dialogs, so
 * they have to be checked before the next search clears them.
 */
#include "PayBaseFixture.h"

#include "framework/lib/CodeSql.h"
#include "framework/lookup/PopupBtn.h"
#include "payroll/PayPasswordEntry.h"
#include "payroll/statements/QDI350.h"
#include "payroll/statements/QDP360.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <QDateTime>
#include <QMessageBox>

using namespace insa;
using payroll::PayPassword;

namespace {

// The rows of SetUp() are chosen so that each reason for leaving a pay out has a row of its own:
// no allowances, a year-end code, a date not yet open, another employee. Adding a pay here changes
// the expected lists of several tests.
class QDI350Test : public test::PayBaseTest
{
protected:
    void SetUp() override
    {
        PayBaseTest::SetUp();
        // The working period expected further down for pay month 202403, 2024-02-16 to 2024-03-15,
        // begins on this day of the month.
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        // Regular pay opens 3 days before its pay date, a bonus 0 days.
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1) VALUES ('Q047', '01', '급여', '3'),"
             " ('Q047', '02', '상여', '0'), ('Q047', '71', '연말정산', '0')");
        payBase("10190003", "N", 1, 1);
        payroll::setPayPassword(db(), QStringLiteral("10190001"), QStringLiteral("135791"), 1000);
        payroll::setPayPassword(db(), QStringLiteral("10190003"), QStringLiteral("111111"), 1000);
        const QDate today = QDate::currentDate();
        // Counted from the day of the run, so the row stays unopened whenever the test runs. Ten
        // days is beyond the lead of a bonus (0 days) and also beyond that of regular pay (3
        // days).
        m_future = today.addDays(10).toString(QStringLiteral("yyyy-MM-dd"));
        // The one pay already confirmed; the button test needs it beside the unconfirmed 202403.
        pay("202402", "01", "2024-02-25", "10190001", 1000, "Y");
        pay("202403", "01", "2024-03-25", "10190001", 2000, "N");
        pay("202403", "02", "2024-03-30", "10190001", 0, "N"); // no allowances: never listed
        pay("202403", "71", "2024-03-30", "10190001", 500, "N"); // year-end codes: never listed
        pay("209912", "02", m_future, "10190001", 700, "N"); // not yet open
        // Same month and code as a pay of 10190001, so a list or an update that forgets the
        // employee number shows up.
        pay("202403", "01", "2024-03-25", "10190003", 3000, "N");
    }
    // Stores one pay of one employee: the head row shared by everybody paid in that run, then the
    // employee's own row.
    void pay(const char *ym, const char *code, const QString &date, const char *empNo, int amount, const char *checked)
    {
        // 10190001 and 10190003 share the head 202403/01, so the second insert has to be skipped
        // quietly. The date and remark of the first call stay in the head.
        db::Query r(db(),
            QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_REM) VALUES (:pYM, :pC, :pD,"
                           " '상여 지급') ON CONFLICT (PAY_YM, PAY_CODE) DO NOTHING"));
        r.bindAll({ { "pYM", ym }, { "pC", code }, { "pD", date } });
        r.exec();
        // One amount fills the normal pay, the allowance total and the net pay, with deductions at
        // 0. An amount of 0 therefore makes a pay without allowances.
        db::Query q(db(),
            QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_NORM_AMT,"
                           " PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT, CHECK_YN) VALUES (:pYM, :pC,"
                           " :pE, :pD, :pA, :pA, 0, :pA, :pK)"));
        q.bindAll({ { "pYM", ym }, { "pC", code }, { "pE", empNo }, { "pD", date }, { "pA", QString::number(amount) },
            { "pK", checked } });
        q.exec();
    }
    // Runs one search as a user would and returns the rows listed afterwards. A refused search
    // returns the rows of the search before it, which the password tests rely on.
    QStringList search(TfrmQDI350 *f, const QString &empNo, const QString &password, const QString &month = {})
    {
        // A list is still open from the last search; Cancel leads back to the conditions, where
        // the boxes can be filled again.
        if (f->Mode != 0)
            driver->click(QStringLiteral("bbtCancel"));
        // The focus leaves the edits, and the events of that are handled, before the texts are
        // set. Otherwise leaving an edit could still act on the new text.
        f->bbtSearch->setFocus();
        QCoreApplication::processEvents();
        f->edtSearchEMP_NO->setText(empNo);
        f->edit_pass->setText(password);
        f->medSearchPAY_YM->setText(month);
        // Messages of earlier searches go, so that expectMessage() afterwards speaks of this
        // search.
        dialogs.clear();
        driver->press(Qt::Key_F3);
        return listed(f);
    }
    // Gives the rows as sorted "employee/month/code" keys, such as 10190001/202402/01, so the
    // tests do not depend on the order on the screen.
    QStringList listed(TfrmQDI350 *f)
    {
        QStringList out;
        // Before the first successful search the dataset may not be open; that reads as an empty
        // list.
        if (!f->cdsHPay->isActive())
            return out;
        // The walk below moves the current row, on which the buttons of the screen depend, so its
        // place is kept and put back.
        const int at = f->cdsHPay->recNo();
        for (f->cdsHPay->first(); !f->cdsHPay->eof(); f->cdsHPay->next())
            out << f->cdsHPay->fieldByName(QStringLiteral("EMP_NO")).asString() + u'/'
                    + f->cdsHPay->fieldByName(QStringLiteral("PAY_YM")).asString() + u'/'
                    + f->cdsHPay->fieldByName(QStringLiteral("PAY_CODE")).asString();
        f->cdsHPay->setRecNo(at);
        out.sort();
        return out;
    }
    // Makes the row of this month and code current. The employee is not part of the key: in a list
    // of both employees 202403/01 matches two rows.
    bool locate(TfrmQDI350 *f, const char *ym, const char *code)
    {
        return f->cdsHPay->locate(
            QStringLiteral("PAY_YM;PAY_CODE"), { QString::fromLatin1(ym), QString::fromLatin1(code) });
    }
    QString m_future;
};

// The employee look-up is configured anew on each press, with the workstation's date of the press.
TEST_F(QDI350Test, TheEmployeeLookUpIsConfiguredOnEachPress)
{
    auto *f = open<TfrmQDI350>();
    TPopupBtn *button = f->ppwSearchEMP_NO;
    // A query that finds nobody serves as a mark: if it is still there after the press, the button
    // was not configured anew.
    button->setSQL(QStringLiteral("select EMP_NO, EMP_K_NAME from QA010MS where 1 = 0"));
    QStringList opened;
    // The answer is given while the look-up window is open, the moment its SQL can be read. Cancel
    // closes it without a choice.
    dialogs.answerDialog([&opened](QDialog &d) {
        opened = static_cast<TfrmPopupWnd &>(d).openedSql();
        return mrCancel;
    });
    button->click();
    const QString sql = button->SQL().join(u'\n');
    EXPECT_FALSE(sql.contains(QStringLiteral("1 = 0"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))) << sql.toStdString();
    // The window has to run the very text the button holds after the press, not the one it held
    // before.
    EXPECT_EQ(opened.join(u'\n'), sql);
}

TEST_F(QDI350Test, AnEmployeeNeedsThePayPasswordOfTheTypedNumber)
{
    // Set before the screen opens, because the number box is filled from the session on opening.
    SessionEmpNo = QStringLiteral("10190001");
    auto *f = open<TfrmQDI350>();
    EXPECT_EQ(f->edtSearchEMP_NO->text(), "10190001");
    // A wrong password before any list leaves the search boxes open for the next try.
    EXPECT_TRUE(search(f, QStringLiteral("10190001"), QStringLiteral("999999")).isEmpty());
    expectMessage("비밀번호가 일치하지 않습니다.\r다시 입력해주세요", "오류");
    EXPECT_EQ(f->Mode, 0);
    EXPECT_TRUE(f->panSearch->isEnabled());
    EXPECT_TRUE(f->bbtSearch->isEnabled());
    // The bonus without allowances, the year-end pay and the future bonus are missing from his
    // five stored rows, which leaves two.
    const QStringList own { "10190001/202402/01", "10190001/202403/01" };
    EXPECT_EQ(search(f, QStringLiteral("10190001"), QStringLiteral("135791"), QString()), own);
    // A blank or wrong password leaves the list as it was.
    search(f, QStringLiteral("10190001"), QString());
    expectMessage("비밀번호를 입력하세요.", "조건오류");
    // A wrong password, another employee's number with one's own password, and a number prefix
    // with a password that is right for the full number. The last shows that a prefix never
    // borrows the password of an employee it matches.
    const struct
    {
        const char *emp, *password;
    } refused[] = { { "10190001", "999999" }, { "10190003", "135791" }, { "1019", "135791" } };
    for (const auto &r : refused) {
        // The number is typed anew for each case while the list still shows the rows of 10190001.
        // No number reaches five wrong tries here, so the answer stays the plain mismatch message.
        EXPECT_EQ(search(f, QLatin1String(r.emp), QLatin1String(r.password)), own) << r.emp;
        expectMessage("비밀번호가 일치하지 않습니다.\r다시 입력해주세요", "오류");
    }
    // The other employee's own password opens exactly his rows.
    EXPECT_EQ(search(f, QStringLiteral("10190003"), QStringLiteral("111111")), QStringList { "10190003/202403/01" });
    EXPECT_FALSE(f->btn_Youth->isEnabled());
    EXPECT_FALSE(f->bbtExcel->isEnabled());
}

// Five wrong pay passwords in a row refuse the next tries for ten minutes, saying until when, on
// every workstation; a right one before resets the count.
TEST_F(QDI350Test, FiveWrongPasswordsInARowRefuseTriesForTenMinutes)
{
    SessionEmpNo = QStringLiteral("10190001");
    auto *f = open<TfrmQDI350>();
    const QStringList own { "10190001/202402/01", "10190001/202403/01" };
    // Four wrong tries and a right one. Without the reset, the first wrong try of the next loop
    // would be the fifth and the following ones would get another message.
    for (int i = 0; i < 4; ++i)
        search(f, QStringLiteral("10190001"), QStringLiteral("999999"));
    EXPECT_EQ(search(f, QStringLiteral("10190001"), QStringLiteral("135791")), own);
    for (int i = 0; i < 5; ++i) {
        // The texts run from 999990 to 999994, so different wrong passwords count together. The
        // fifth still gets the plain message; the refusal shows from the next try on.
        search(f, QStringLiteral("10190001"), QStringLiteral("99999%1").arg(i));
        expectMessage("비밀번호가 일치하지 않습니다.\r다시 입력해주세요", "오류");
    }
    // Another employee's tries are his own; the locked one's right password leaves his list.
    const QStringList others { "10190003/202403/01" };
    EXPECT_EQ(search(f, QStringLiteral("10190003"), QStringLiteral("111111")), others);
    // The password is right, but the lock is looked at first, so the rows of 10190003 stay on the
    // screen.
    EXPECT_EQ(search(f, QStringLiteral("10190001"), QStringLiteral("135791")), others);
    const QDateTime until = QDateTime::fromString(
        one(QStringLiteral("SELECT LOCKED_UNTIL FROM ZX960MS WHERE EMP_NO = '10190001'")), "yyyy-MM-dd HH:mm:ss");
    // Measured against the server's clock, which the workstation's may differ from. The lower
    // bound of 590 leaves ten seconds for the steps since the fifth try.
    const qint64 left = db().serverNow().secsTo(until);
    EXPECT_GT(left, 590);
    EXPECT_LE(left, 600);
    // The message gives the end of the lock to the minute, while the stored value has seconds.
    expectMessage(
        QString("비밀번호를 5회 연속 잘못 입력하여 10분 동안 입력할 수 없습니다.\r%1 이후에 다시 시도하십시오.")
            .arg(until.toString("yyyy-MM-dd HH:mm"))
            .toUtf8()
            .constData(),
        "오류");
    // A second connection stands for another workstation. It sees the lock although the password
    // is right, so the lock is kept in the database and not in the screen.
    if (onPostgres()) {
        auto other = test::openSecondConnection(db());
        EXPECT_TRUE(payroll::PayPassword::check(*other, QStringLiteral("10190001"), QStringLiteral("135791"))
                        .lockedUntil.isValid());
    }
    // Ten minutes later the right password is accepted again.
    exec(QStringLiteral("UPDATE ZX960MS SET LOCKED_UNTIL = '2000-01-01 00:00:00'"));
    EXPECT_EQ(search(f, QStringLiteral("10190001"), QStringLiteral("135791")), own);
    // Nothing may be left that counts toward a new lock. The comparison is strict, so the past
    // date set above passes whether the right password cleared it or left it.
    EXPECT_EQ(
        one(QStringLiteral("SELECT COUNT(*) FROM ZX960MS WHERE FAIL_CNT > 0 OR LOCKED_UNTIL > '2000-01-01 00:00:00'")),
        "0");
}

TEST_F(QDI350Test, HrSeesEveryPayWithoutAPasswordAndFutureOpenings)
{
    auto *f = open<TfrmQDI350>();
    // The number works as a prefix here and finds both employees. The future bonus is listed for
    // HR, but the pay without allowances and the year-end pay are still left out.
    EXPECT_EQ(search(f, QStringLiteral("1019"), QString(), QString()),
        (QStringList { "10190001/202402/01", "10190001/202403/01", "10190001/209912/02", "10190003/202403/01" }));
    // With a month, only that month.
    EXPECT_EQ(search(f, QString(), QString(), QStringLiteral("2024-03")),
        (QStringList { "10190001/202403/01", "10190003/202403/01" }));
}

// The two buttons follow the current row: a pay has to be confirmed before an employee can open
// its statement, and a confirmed one cannot be confirmed again.
TEST_F(QDI350Test, ConfirmationAndStatementButtons)
{
    SessionEmpNo = QStringLiteral("10190001");
    auto *f = open<TfrmQDI350>();
    search(f, QStringLiteral("10190001"), QStringLiteral("135791"));
    ASSERT_TRUE(locate(f, "202402", "01"));
    EXPECT_FALSE(f->bbtCheck->isEnabled());
    EXPECT_TRUE(f->BitBtn1->isEnabled());
    ASSERT_TRUE(locate(f, "202403", "01"));
    EXPECT_TRUE(f->bbtCheck->isEnabled());
    EXPECT_FALSE(f->BitBtn1->isEnabled());
    dialogs.clear();
    // Queued before the click, because the click does not return until the question has been
    // answered.
    dialogs.answer(QMessageBox::Yes);
    driver->click(QStringLiteral("bbtCheck"));
    // The question and the closing message; without at least these, reading the first one below
    // would fail on an empty list.
    ASSERT_GE(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.shown().first().text.startsWith(
        QStringLiteral("급여년월 : [202403] \r급여구분 : [급여]\r급여에 포함된")));
    expectMessage("급여가 확인되었습니다. ", "급여확인");
    // Both columns in one read: the mark Y and, joined to it, the number of the user who
    // confirmed.
    EXPECT_EQ(one(QStringLiteral("SELECT CHECK_YN || U_EMP_NO FROM QD110MS WHERE PAY_YM = '202403' AND PAY_CODE = '01'"
                                 " AND EMP_NO = '10190001'")),
        "Y10190001");
    // The other employee has the same month and code, so this catches an update without the
    // employee number.
    EXPECT_EQ(one(QStringLiteral(
                  "SELECT COALESCE(CHECK_YN, 'N') FROM QD110MS WHERE PAY_YM = '202403' AND EMP_NO = '10190003'")),
        "N");
    // The row is looked up again rather than trusting the current row to have stayed after the
    // confirmation.
    ASSERT_TRUE(locate(f, "202403", "01"));
    EXPECT_FALSE(f->bbtCheck->isEnabled());
    EXPECT_TRUE(f->BitBtn1->isEnabled());
    screenshot(f, QStringLiteral("QDI350"));
}

TEST_F(QDI350Test, HrOpensAnyStatementAndTheDormBillOfTwo)
{
    auto *f = open<TfrmQDI350>();
    search(f, QStringLiteral("1019"), QString(), QString());
    ASSERT_TRUE(locate(f, "202403", "01"));
    EXPECT_TRUE(f->BitBtn1->isEnabled()); // unconfirmed, but HR
    EXPECT_TRUE(TfrmQDI350::StatementParams(*f->cdsHPay, QStringLiteral("2024-02-16"), QStringLiteral("2024-03-15"))
                    .startsWith(QStringLiteral("/rp [202403] [01] [2024-03-25] [")));
    // For pay month 202403 the string carries the months on either side, 202402 and 202404. The
    // two period texts are passed through unchanged, which the letters A and B show.
    EXPECT_TRUE(TfrmQDI350::StatementParams(*f->cdsHPay, QStringLiteral("A"), QStringLiteral("B"))
                    .endsWith(QStringLiteral("] [202402] [202404] [A][B]")));
    // The statement prints its own month's working period, also from a list of every month.
    search(f, QStringLiteral("1019"), QString(), QStringLiteral("2024-03"));
    ASSERT_TRUE(locate(f, "202403", "01"));
    const QString own = f->CurrentStatementParams();
    EXPECT_TRUE(own.endsWith(QStringLiteral("] [2024-02-16][2024-03-15]"))) << own.toStdString();
    search(f, QStringLiteral("1019"), QString(), QString());
    ASSERT_TRUE(locate(f, "202403", "01"));
    // With the month box empty, the period has to come from the month of the row and not from the
    // search conditions.
    EXPECT_EQ(f->CurrentStatementParams(), own);
    // Three marked employees: the first two in list order reach the bill.
    for (f->cdsHPay->first(); !f->cdsHPay->eof(); f->cdsHPay->next()) {
        // Marks each listed row, including the several rows that belong to one employee.
        f->cdsHPay->edit();
        f->cdsHPay->fieldByName(QStringLiteral("YOUTH_YN")).setAsString(QStringLiteral("Y"));
        f->cdsHPay->post();
    }
    const QString params = TfrmQDI350::DormBillParams(*f->cdsHPay);
    EXPECT_TRUE(params.startsWith(QStringLiteral("/rp [")));
    // Four bracketed values, however many rows are marked.
    EXPECT_EQ(params.count(u'['), 4);
    // Section 3 is the text between the third and the fourth "[": eight characters, the closing
    // bracket and a space make 10.
    EXPECT_EQ(params.section(u'[', 3, 3).size(), 10); // eight digits, "] "
    // The last value is also eight characters long, and nothing follows its bracket.
    EXPECT_EQ(params.section(u'[', 4, 4), params.section(u'[', 4, 4).left(8) + u']');
}

TEST_F(QDI350Test, TheStatementDefinitionFollowsThePayMonth)
{
    // 202402 has a definition of its own, the month after it takes the undated one, and so does an
    // empty month.
    for (const auto &c : { std::pair { "202402", "PAY_REP_sign_202402.mrd" }, { "202403", "PAY_REP_sign.mrd" },
             { "", "PAY_REP_sign.mrd" } }) {
        // A new viewer for each case, so the last recorded call cannot come from the case before.
        TfrmQDP360 viewer;
        viewer.ReportPayMonth = QLatin1String(c.first);
        viewer.ReportParams = QStringLiteral("/rp [x]");
        viewer.OpenStatement(db());
        ASSERT_FALSE(viewer.ViewerCalls().isEmpty());
        // Just the end of the path is compared, as what stands before it depends on the set-up.
        EXPECT_TRUE(viewer.ViewerCalls().last().arguments.value(0).endsWith(
            QStringLiteral("/report/인사급여/") + QLatin1String(c.second)))
            << c.first;
        EXPECT_EQ(viewer.ZoomRatio(), 90);
        EXPECT_EQ(viewer.AutoAdjust(), 0);
    }
}

} // namespace
