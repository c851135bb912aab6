/*
 * Drives the closing screen TfrmQDI200 through its buttons and checks its message boxes, edits and
 * grid together with the rows it leaves in the tables. SetUp provides month 202604 with attendance
 * and overtime closed and pay open; a test then changes tables directly, searches, presses a
 * button and reads the tables back. Pay results come either from the real pay run through runPay()
 * or from rows inserted with the fixture's helpers. The last test leaves the screen out and sets
 * the closing and the pay run against each other on separate connections.
 */
#include "ClosingFixture.h"

#include "database/procs/payroll/PayClosing.h"
#include "database/procs/payroll/PayRun.h"
#include "payroll/run/QDI200.h"
#include "platform/db/DbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

#include <QMessageBox>
#include <thread>

using namespace insa;

namespace {

class QDI200Test : public test::ClosingScreenTest
{
protected:
    void SetUp() override
    {
        ClosingScreenTest::SetUp();
        // With both earlier closings at '1' the regular pay may close. PAYM_CLOS starts at '0' so
        // that a closing is seen as its change to '1'.
        exec("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('202604', '1', '1', '0')");
    }

    // The first call opens the screen and later calls search again on the same one, so a pointer
    // returned earlier stays good while that screen lives. Code and name go together and must be
    // changed together: "01" with "급여", "02" with "상여", "03" with "소급".
    TfrmQDI200 *searched(const char *month = "202604", const char *code = "01", const char *name = "급여")
    {
        auto *f = m_screen ? m_screen.data() : (m_screen = open<TfrmQDI200>()).data();
        searchRun(f, month, code, name);
        return f;
    }
    // The answer is set before the click, because the question box opens and has to be answered
    // while the click is still running. Clearing first keeps messages of an earlier press out of
    // the next expectMessage().
    void press(const char *button, QMessageBox::StandardButton answer = QMessageBox::Yes)
    {
        dialogs.clear();
        dialogs.answer(answer);
        driver->click(QString::fromLatin1(button));
    }
    // The braces fill PayRunRequest by position, so the values must follow the order of its
    // fields. Month and code equal the defaults of searched() and closing(), which is why those
    // show the result of this run.
    static procs::payroll::PayRunRequest exampleRun()
    {
        return { QStringLiteral("202604"), QStringLiteral("01"), QString(), QStringLiteral("2026-04-25"),
            QStringLiteral("N"), QStringLiteral("Y"), QStringLiteral("Y"), QString(), QString(), QStringLiteral("N"),
            QStringLiteral("10000001"), QStringLiteral("10.1.2.3") };
    }
    // Runs the example's regular pay; the native number of its refusal, 0 when it ran.
    int runPay(db::Connection &c)
    {
        // A transaction that is already open is joined, and the commit or rollback below then ends
        // that one too.
        c.beginIfNone();
        try {
            procs::payroll::runPayRun(c, exampleRun());
        } catch (const db::DbError &e) {
            // The rollback drops what the refused run wrote and makes the connection usable again;
            // PostgreSQL rejects further statements in a failed transaction until it is rolled
            // back. Only DbError is turned into a number, other exceptions reach the caller.
            c.rollback();
            return e.nativeCode();
        }
        c.commit();
        return 0;
    }
    QString closing(const char *ym = "202604", const char *code = "01")
    {
        return one(QStringLiteral("SELECT PAY_CLOSE_YN FROM QD100MS WHERE PAY_YM = '%1' AND PAY_CODE = '%2'")
                       .arg(QLatin1String(ym), QLatin1String(code)));
    }
    // Bound to 202604; a test on another month has to query PAYM_CLOS itself.
    QString paymClos() { return one("SELECT PAYM_CLOS FROM QB080MS WHERE CLOS_MONT = '202604'"); }
    // The cells come as displayed text from top to bottom with the totals row last, so amounts
    // carry thousands separators.
    QStringList grid(TfrmQDI200 *f, int column) { return test::SettingsTest::column(f->rgrDef, column); }

    // Becomes null by itself when the screen is destroyed, and searched() then opens a new one.
    // Setting it to nullptr only forgets the screen, it does not close it.
    QPointer<TfrmQDI200> m_screen;
};

// Regular pay closes only after the month's attendance and overtime closings and with results; the
// closing sets the header and PAYM_CLOS, stops the pay run, and reopening undoes both.
TEST_F(QDI200Test, ClosesAndReopensTheRegularPay)
{
    // No results exist yet, but the first two refusals name attendance and overtime: those
    // closings are checked before the results are.
    exec("UPDATE QB080MS SET WORK_CLOS = '0'");
    TfrmQDI200 *f = searched();
    // An open attendance month does not disable the button; the refusal comes when it is pressed.
    ASSERT_TRUE(f->bbtCloseComplete->isEnabled());
    EXPECT_FALSE(f->bbtCloseCancel->isEnabled());
    // The marks are the full-width letters Ｘ and Ｏ; plain ASCII letters would not compare equal.
    EXPECT_EQ(f->edtPAY_CLOSE_OX->text(), QStringLiteral("Ｘ"));
    EXPECT_EQ(f->edtPAY_FIX_OX->text(), QStringLiteral("Ｘ"));
    EXPECT_EQ(f->cdsDef->recordCount(), 0) << "no results, no totals row";
    press("bbtCloseComplete");
    expectMessage("[2026-04] 월근태 미마감 상태 이므로, [급여] 마감 할수 없습니다.", "급여마감불가");
    exec("UPDATE QB080MS SET WORK_CLOS = '1', OT_CLOS = '0'");
    searched();
    press("bbtCloseComplete");
    expectMessage("[2026-04] 월OT 미마감 상태 이므로, [급여] 마감 할수 없습니다.", "급여마감불가");
    exec("UPDATE QB080MS SET OT_CLOS = '1'");
    searched();
    press("bbtCloseComplete");
    expectMessage("[2026-04] 의 [급여] 지급 자료가 존재하지 않습니다.", "급여마감불가");

    ASSERT_EQ(runPay(db()), 0);
    searched();
    EXPECT_EQ(grid(f, 0), (QStringList { QStringLiteral("본사―객실팀"), QStringLiteral("합계") }));
    EXPECT_EQ(grid(f, 2), (QStringList { QStringLiteral("3,710,620"), QStringLiteral("3,710,620") }));
    EXPECT_EQ(grid(f, 9), (QStringList { QStringLiteral("1"), QStringLiteral("1") })) << "kind '02'";
    EXPECT_EQ(grid(f, 5), (QStringList { QStringLiteral("0"), QStringLiteral("0") })) << "no executives";
    // Answering No leaves the question as the message to check, and the header must still be open
    // afterwards.
    press("bbtCloseComplete", QMessageBox::No);
    expectMessage("마감년월 : 2026-04\r\r[급여] 마감 하시겠습니까?", "급여마감");
    EXPECT_EQ(closing(), "N");
    press("bbtCloseComplete");
    expectMessage("[2026-04] 의 [급여] 마감이 완료 되었습니다.", "급여마감완료");
    // The two flags are read as one string: "Y1" is a closed header with the month's pay closed,
    // "N0" is both open again.
    EXPECT_EQ(closing() + paymClos(), "Y1");
    expectAudited(QStringLiteral("QD100MS"), QStringLiteral("PAY_YM = '202604'"));
    expectAudited(QStringLiteral("QB080MS"), QStringLiteral("CLOS_MONT = '202604'"));
    // No search comes between, so the screen has to refresh its mark and its buttons by itself
    // after closing.
    EXPECT_EQ(f->edtPAY_CLOSE_OX->text(), QStringLiteral("Ｏ"));
    EXPECT_FALSE(f->bbtCloseComplete->isEnabled());
    EXPECT_TRUE(f->bbtCloseCancel->isEnabled());

    // The run is refused by number, and the total of the first run, 3710620, must survive it.
    EXPECT_EQ(runPay(db()), procs::payroll::kPayRunClosed);
    EXPECT_EQ(one("SELECT PAY_ALLW_TOT_AMT FROM QD110MS"), "3710620");

    press("bbtCloseCancel");
    expectMessage("[2026-04] 의 [급여] 마감취소가 완료 되었습니다.", "급여마감취소완료");
    EXPECT_EQ(closing() + paymClos(), "N0");
    EXPECT_TRUE(f->bbtCloseComplete->isEnabled());
    EXPECT_EQ(runPay(db()), 0);
    screenshot(f, QStringLiteral("QDI200"));
}

// Months close in order and reopen from the latest backwards; a bonus closes whatever the
// attendance closing says.
TEST_F(QDI200Test, MonthsCloseInOrder)
{
    exec("UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0'");
    // The neighbours of April are needed because closing looks at the month before and reopening
    // at the month after.
    for (const char *ym : { "202603", "202604", "202605" })
        header(ym, "02");
    result("202604", "02", "10000031", 1000000, 100000);
    // March holds only a result flagged "Y", "Y" and its header is open, yet April closes: such a
    // row does not make March a month that must be closed first.
    result("202603", "02", "10000031", 1000000, 100000, "Y", "Y");
    searched("202604", "02", "상여");
    press("bbtCloseComplete");
    expectMessage("[2026-04] 의 [상여] 마감이 완료 되었습니다.", "상여마감완료");

    press("bbtCloseCancel");
    staff("10000040", "02", "3100");
    // This result has the default flags 'N', 'N', so March now has pay waiting to be closed and
    // April is refused.
    result("202603", "02", "10000040", 1000000, 100000);
    press("bbtCloseComplete");
    expectMessage("[2026-03] 전월 [상여] 마감되지 않았습니다.\r(전월 [상여] 먼저 마감하시기 바랍니다)", "상여마감불가");
    EXPECT_EQ(closing("202604", "02"), "N");
    exec("UPDATE QD100MS SET PAY_CLOSE_YN = 'Y' WHERE PAY_YM = '202603'");
    // Pressed without a new search: the state of March is read from the table at the press, not
    // kept from the search.
    press("bbtCloseComplete");
    EXPECT_EQ(closing("202604", "02"), "Y");

    exec("UPDATE QD100MS SET PAY_CLOSE_YN = 'Y' WHERE PAY_YM = '202605'");
    press("bbtCloseCancel");
    expectMessage("[2026-05] 다음월의 [상여] 마감되었으므로, 당월 마감취소를 할수 없습니다.", "상여마감취소불가");
    EXPECT_EQ(closing("202604", "02"), "Y");
}

// A closing or reopening made elsewhere after the search is reported and closes the screen; a
// header removed behind the screen writes nothing.
TEST_F(QDI200Test, ChangesBehindTheScreen)
{
    ASSERT_EQ(runPay(db()), 0);
    TfrmQDI200 *f = searched();
    // Only the header is changed. PAYM_CLOS stays '0', so the check below shows that the refused
    // press did not write it.
    exec("UPDATE QD100MS SET PAY_CLOSE_YN = 'Y'");
    press("bbtCloseComplete");
    expectMessage("[2026-04] 이미 [급여] 마감이 완료 되었습니다.", "급여마감불가");
    // The screen may have been deleted or only hidden. The null test must come first, since f
    // dangles once the screen is deleted.
    EXPECT_TRUE(m_screen.isNull() || !f->isVisible());
    EXPECT_EQ(paymClos(), "0");

    // Forgets the closed screen, so that searched() opens a fresh one instead of searching on a
    // hidden one.
    m_screen = nullptr;
    f = searched();
    ASSERT_TRUE(f->bbtCloseCancel->isEnabled());
    exec("UPDATE QD100MS SET PAY_CLOSE_YN = 'N'");
    press("bbtCloseCancel");
    expectMessage("[2026-04] 이미 [급여] 마감취소가 완료 되었습니다.", "급여마감취소불가");
    EXPECT_TRUE(m_screen.isNull() || !f->isVisible());

    // Header and month are both set up as closed, so a reopening that went ahead would show as
    // PAYM_CLOS turning from '1' to '0'.
    header("202605", "01", "Y");
    exec("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('202605', '1', '1', '1')");
    m_screen = nullptr;
    f = searched("202605");
    ASSERT_TRUE(f->bbtCloseCancel->isEnabled());
    exec("DELETE FROM QD100MS WHERE PAY_YM = '202605'");
    press("bbtCloseCancel");
    expectMessage("[2026-05] 의 [급여] 급상여 자료가 등록되지 않았습니다.", "급여마감취소불가");
    EXPECT_EQ(one("SELECT PAYM_CLOS FROM QB080MS WHERE CLOS_MONT = '202605'"), "1");
}

// The regular pay's buttons wait until the month's period is over; a bonus does not.
TEST_F(QDI200Test, RegularPayClosesAfterItsPeriod)
{
    for (const char *code : { "01", "02" }) {
        header("209912", code);
        result("209912", code, "10000031", 1000000, 0);
    }
    // With both earlier closings done and results present, the unfinished period is what remains
    // to disable the regular pay's buttons.
    exec("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209912', '1', '1', '0')");
    TfrmQDI200 *f = searched("209912");
    EXPECT_FALSE(f->bbtCloseComplete->isEnabled());
    EXPECT_FALSE(f->bbtCloseCancel->isEnabled());
    // Confirming the ledger does not wait for the period.
    EXPECT_TRUE(f->bbtFixAmt->isEnabled());
    searched("209912", "02", "상여");
    EXPECT_TRUE(f->bbtCloseComplete->isEnabled());
}

// A retroactive run closes and reopens the runs it produced for its month, and only those.
TEST_F(QDI200Test, RetroactiveRunTakesItsRuns)
{
    header("202604", "03");
    result("202604", "03", "10000031", 500000, 0);
    for (const char *code : { "71", "81", "91", "72" })
        header("202601", code);
    // The link names run '71' of 202601 only. Runs '81' and '91' have no link of their own but
    // follow it, while '72' must stay as it is.
    exec("INSERT INTO QD120MS (PAY_YM, RETR_PAY_YM, RETR_PAY_CODE, RETR_PAY_TYPE) VALUES ('202604', '202601', '71', "
         "'1')");
    const char *flags = "SELECT PAY_CODE || PAY_CLOSE_YN FROM QD100MS WHERE PAY_YM = '202601' ORDER BY PAY_CODE";
    searched("202604", "03", "소급");
    press("bbtCloseComplete");
    EXPECT_EQ(closing("202604", "03"), "Y");
    EXPECT_EQ(one(flags), "71Y 72N 81Y 91Y");
    // The month's pay flag belongs to the regular pay, so closing code "03" leaves it at '0'.
    EXPECT_EQ(paymClos(), "0");
    press("bbtCloseCancel");
    EXPECT_EQ(closing("202604", "03"), "N");
    EXPECT_EQ(one(flags), "71N 72N 81N 91N");
}

// "대장 확정" copies the results with allowances; a row outside the annual-leave rule loses its
// leave lines; a second confirmation replaces the copy. A leaver counts in the grid.
TEST_F(QDI200Test, ConfirmsTheLedger)
{
    for (const char *emp : { "10000040", "10000041", "10000042", "10000043" })
        staff(emp, "01", "4100");
    result("202604", "01", "10000031", 3000000, 300000); // ('N', 'N')
    allowance("202604", "01", "10000031", "A001", 2800000);
    allowance("202604", "01", "10000031", "C002", 200000);
    deduction("202604", "01", "10000031", "A011", 300000);
    // The flags differ ("Y", "N"), so the copy sets C002 and C003 to 0 and lowers the total:
    // 1,000,000 - 200,000 - 100,000 = 700,000.
    result("202604", "01", "10000040", 1000000, 0, "Y", "N");
    allowance("202604", "01", "10000040", "A001", 700000);
    allowance("202604", "01", "10000040", "C002", 200000);
    allowance("202604", "01", "10000040", "C003", 100000);
    // The flags are equal, as they are for 10000031, so the leave line C003 keeps its 500,000.
    result("202604", "01", "10000041", 500000, 0, "Y", "Y");
    allowance("202604", "01", "10000041", "C003", 500000);
    result("202604", "01", "10000042", 0, 0);
    // The flags differ the other way round and C003 is lost as well: 400,000 - 100,000 = 300,000.
    result("202604", "01", "10000043", 400000, 0, "N", "Y");
    allowance("202604", "01", "10000043", "A001", 300000);
    allowance("202604", "01", "10000043", "C003", 100000);
    deduction("202604", "01", "10000042", "A011", 0);

    TfrmQDI200 *f = searched();
    EXPECT_EQ(grid(f, 0),
        (QStringList { QStringLiteral("본사―객실팀"), QStringLiteral("본사―식음팀"), QStringLiteral("합계") }));
    EXPECT_EQ(grid(f, 1), (QStringList { QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("5") }));
    // The grid adds up the results as they stand, before the copy drops leave amounts: 1,000,000 +
    // 500,000 + 0 + 400,000 = 1,900,000. The zero result of 10000042 still counts as a person,
    // which makes four.
    EXPECT_EQ(grid(f, 5), (QStringList { QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("4") }));
    EXPECT_EQ(
        grid(f, 6), (QStringList { QStringLiteral("0"), QStringLiteral("1,900,000"), QStringLiteral("1,900,000") }));

    // The employees of ExcludedPayEmpNos leave the grid, not the copy.
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('51', '10000041, 10000043')");
    searched();
    // Two of the five people are excluded, which leaves three; the blank after the comma in
    // INFO_VALUE must not hide the second number.
    EXPECT_EQ(grid(f, 1), (QStringList { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") }));

    // The second round must leave the same rows as the first, neither doubled nor refused.
    for (int round = 0; round < 2; ++round) {
        dialogs.clear();
        driver->click(QStringLiteral("bbtFixAmt"));
        expectMessage("급여대장 확정이 완료되었습니다.", "확정완료");
    }
    EXPECT_EQ(f->edtPAY_FIX_OX->text(), QStringLiteral("Ｏ"));
    // 10000042 is absent because its result is zero; the excluded 10000041 and 10000043 are
    // present.
    EXPECT_EQ(rows("SELECT EMP_NO, PAY_RCAL_YN, PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT FROM QD310MS ORDER BY EMP_NO"),
        (QStringList {
            "10000031|N|3000000|300000", "10000040|Y|700000|0", "10000041|Y|500000|0", "10000043|N|300000|0" }));
    // A lost leave line stays in the copy with amount 0 instead of being left out.
    EXPECT_EQ(rows("SELECT EMP_NO, ALLW_CODE, ALLW_AMT FROM QD311DT ORDER BY EMP_NO, ALLW_CODE"),
        (QStringList { "10000031|A001|2800000", "10000031|C002|200000", "10000040|A001|700000", "10000040|C002|0",
            "10000040|C003|0", "10000041|C003|500000", "10000043|A001|300000", "10000043|C003|0" }));
    // The zero deduction of 10000042 is not copied.
    EXPECT_EQ(rows("SELECT EMP_NO, DEDU_CODE, DEDU_AMT FROM QD312DT"), (QStringList { "10000031|A011|300000" }));
    expectAudited(QStringLiteral("QD310MS"), QStringLiteral("1 = 1"));
    expectAudited(QStringLiteral("QD311DT"), QStringLiteral("1 = 1"));

    // Only leavers' rows: counted and confirmed, but nothing to close.
    exec("DELETE FROM QD111DT WHERE EMP_NO IN ('10000031', '10000043')");
    exec("DELETE FROM QD112DT WHERE EMP_NO IN ('10000031', '10000042')");
    exec("DELETE FROM QD110MS WHERE EMP_NO IN ('10000031', '10000042', '10000043')");
    searched();
    // 10000040 and 10000041 remain, both with first flag "Y". The second is still excluded from
    // the grid, and neither counts as pay to close.
    EXPECT_EQ(f->cdsDef->recordCount(), 2) << "10000040 and the totals";
    press("bbtCloseComplete");
    expectMessage("[2026-04] 의 [급여] 지급 자료가 존재하지 않습니다.", "급여마감불가");
    dialogs.clear();
    driver->click(QStringLiteral("bbtFixAmt"));
    expectMessage("[2026-04] 의 [급여] 지급 자료가 존재하지 않습니다.", "급여마감불가");
    EXPECT_EQ(one("SELECT COUNT(*) FROM QD310MS"), "4") << "the refused confirmation keeps the copy";
}

// On a shared server a run and a closing of one header wait for each other: the closing waits for
// the run and closes what it computed, a run waits for the closing and is refused.
TEST_F(QDI200Test, RunAndClosingOfOneHeaderDoNotOverlap)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite serialises writers";
    // Each pass starts from an open header without results, then lets the other side go first.
    for (bool runFirst : { true, false }) {
        exec("DELETE FROM QD111DT");
        exec("DELETE FROM QD112DT");
        exec("DELETE FROM QD150MS");
        exec("DELETE FROM QD110MS");
        exec("UPDATE QD100MS SET PAY_CLOSE_YN = 'N'");
        // The first side stays uncommitted, so it keeps its lock on the header while the second
        // one starts.
        db().beginIfNone();
        if (runFirst)
            procs::payroll::runPayRun(db(), exampleRun());
        else
            ASSERT_TRUE(procs::payroll::setRunClosed(db(), "202604", "01", "Y", "10000001", "10.1.2.3"));
        // Starts at -1 because 0 already means a run that went through.
        int refusal = -1;
        bool closed = false;
        QString failure;
        // The results are captured by reference and may be read only after join().
        std::thread other([&] {
            // An exception leaving the thread function would end the whole test program, so it is
            // carried out as text and checked after join().
            try {
                auto second = test::openSecondConnection(db());
                if (runFirst)
                    closed = procs::payroll::setRunClosed(*second, "202604", "01", "Y", "10000002", "10.1.2.4");
                else
                    refusal = runPay(*second);
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
            }
        });
        // A third connection watches for the waiting lock, as the other two are busy with the
        // contest itself.
        auto observer = test::openSecondConnection(db());
        // Must stay an EXPECT: an ASSERT would return with the thread still joinable, and its
        // destructor would terminate the program.
        EXPECT_TRUE(test::waitForLockWaiter(*observer));
        // Committed only after the waiter was looked for, so that the two sides really meet; the
        // commit releases the lock and lets the second side go on.
        db().commit();
        other.join();
        EXPECT_EQ(failure, QString());
        EXPECT_EQ(closing(), "Y");
        if (runFirst) {
            EXPECT_TRUE(closed);
            EXPECT_EQ(one("SELECT PAY_ALLW_TOT_AMT FROM QD110MS"), "3710620");
        } else {
            // The run that waited must see the committed closing, so it is refused and leaves no
            // results.
            EXPECT_EQ(refusal, procs::payroll::kPayRunClosed);
            EXPECT_EQ(one("SELECT COUNT(*) FROM QD110MS"), "0");
        }
    }
}

} // namespace
