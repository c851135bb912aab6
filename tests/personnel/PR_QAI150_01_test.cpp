/*
 * Runs the stored procedure PR_QAI150_01, which confirms personnel orders, and compares what it
 * leaves in the orders (QA140MS), their history (QA140HS) and the employee master (QA010MS). A
 * test stores unconfirmed orders, calls confirm() or refusal(), then reads the result back as text
 * through master(), history(), closed() and asOf(). An employee and sequence number confirm one
 * order; a batch number alone confirms the orders of that batch. The refusal tests also check that
 * nothing has changed, which relies on the rollback in confirm().
 */
#include "database/OrderAsOf.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "tests/personnel/OrderFixture.h"

using namespace insa::db;
using insa::test::OrderRow;

namespace {

// The readers show NULL as an empty part. A history text such as 02|01|11|06|09|1000|1000|
// therefore says that the last column, the end date, is not set and the order is still in
// progress.
class ConfirmationTest : public insa::test::OrderFixture
{
protected:
    // The screen's call: a transaction unless one is open, the procedure, commit (roll back on error).
    void confirm(const char *annNo, const char *emp = "", const char *seq = "")
    {
        StoredProc proc(db(), "PR_QAI150_01");
        // The batch number is passed even when a single order is confirmed. Employee and sequence
        // number must be given together or both left empty; the refusal cases include a call with
        // the employee alone.
        proc.setParam("pANN_NO", annNo);
        proc.setParam("pEMP_NO", emp);
        proc.setParam("pANN_SEQ_NO", seq);
        proc.setParam("pU_EMP_NO", "10000001");
        proc.setParam("pU_IP", "10.0.0.7");
        // Remembers whether this call opened the transaction. If the caller already had one open,
        // commit and rollback stay with the caller.
        const bool started = db().beginIfNone();
        try {
            proc.execProc();
            if (started)
                db().commit();
        } catch (...) {
            // Undoes the orders a batch had confirmed before the one that failed. The error is
            // thrown on afterwards so that refusal() and the tests can look at it.
            if (started)
                db().rollback();
            throw;
        }
    }

    // The error that refused the confirmation ("none" when it went through).
    QString refusal(const char *annNo, const char *emp = "", const char *seq = "")
    {
        // Only database errors become text. Any other exception leaves this method and fails the
        // test instead of passing for a refusal.
        try {
            confirm(annNo, emp, seq);
        } catch (const DbError &e) {
            return e.message();
        }
        return QStringLiteral("none");
    }

    QString master(const char *emp)
    {
        return row("QA010MS",
            "EMP_KIND_CODE, EMP_STAY_CODE, EMP_POS_CODE, EMP_CLS_CODE, EMP_DUTY_CODE, EMP_AFF_DEPT_CODE, "
            "EMP_ACC_DEPT_CODE, EMP_ENT_DATE, EMP_RET_DATE",
            QStringLiteral("EMP_NO = '%1'").arg(QLatin1String(emp)));
    }

    // The first seven parts match those of master(), so the two texts can be compared by eye; the
    // eighth is the end date.
    QString history(const char *emp, const char *seq)
    {
        return row("QA140HS",
            "ANN_KIND_CODE, ANN_STAY_CODE, ANN_POS_CODE, ANN_CLS_CODE, ANN_DUTY_CODE, ANN_AFF_DEPT_CODE, "
            "ANN_ACC_DEPT_CODE, ANN_END_DATE",
            QStringLiteral("EMP_NO = '%1' AND ANN_SEQ_NO = '%2'").arg(QLatin1String(emp), QLatin1String(seq)));
    }

    // "seq=end" of the employee's closed orders.
    QString closed(const char *emp)
    {
        // Orders in progress are left out, so an empty result means that nothing has been closed.
        // Sorting by number gives the expected texts a fixed sequence.
        Query q(db(),
            "SELECT ANN_SEQ_NO, ANN_END_DATE FROM QA140HS WHERE EMP_NO = :pEMP_NO AND ANN_END_DATE IS NOT NULL "
            "ORDER BY ANN_SEQ_NO");
        q.bind("pEMP_NO", emp).exec();
        QStringList out;
        while (q.next())
            out << q.str(0) + "=" + q.str(1);
        return out.join(' ');
    }

    // "dept/pos/cls" of the employee as of the date, by the rule every subsystem reads.
    QString asOf(const char *emp, const QString &date)
    {
        // The LEFT JOIN keeps an employee who has no order yet on the date: the result is then
        // "//", which differs from "<no employee>". The date goes in as an SQL expression, here a
        // cast parameter, because orderAsOfTable() builds it into the text of the query.
        Query q(db(),
            QStringLiteral("SELECT O.ANN_AFF_DEPT_CODE, O.ANN_POS_CODE, O.ANN_CLS_CODE FROM QA010MS E LEFT JOIN %1 O "
                           "ON O.EMP_NO = E.EMP_NO WHERE E.EMP_NO = :pEMP_NO")
                .arg(insa::database::orderAsOfTable(QStringLiteral("CAST(:pBASE_DATE AS VARCHAR(10))"))));
        q.bind("pBASE_DATE", date).bind("pEMP_NO", emp).exec();
        return q.next() ? q.str(0) + "/" + q.str(1) + "/" + q.str(2) : QStringLiteral("<no employee>");
    }

    QString count(const QString &sql) { return scalar(sql); }
};

TEST_F(ConfirmationTest, IsRegisteredWithItsParameters)
{
    // The ASSERT ends the test when the procedure is not registered, before `def` is dereferenced.
    const ProcDef *def = ProcRegistry::instance().find("PR_QAI150_01");
    ASSERT_NE(def, nullptr);
    QStringList names;
    for (const ProcParam &p : def->params)
        names << p.name;
    // Compares the sequence of the parameters as well as their names.
    EXPECT_EQ(names, QStringList({ "pANN_NO", "pEMP_NO", "pANN_SEQ_NO", "pU_EMP_NO", "pU_IP" }));
}

// One employee from the hire to the retirement, one order confirmed at a time.
TEST_F(ConfirmationTest, LifeOfAnEmployee)
{
    // Created without kind, class, department or entry date, so the values seen after the first
    // step must come from the confirmed hire.
    employee("10250001");
    // The steps build on one another and cannot be reordered or run alone. The transfer names only
    // departments and keeps 11/06; the promotion then sets 10/05 and keeps 2000. Ending orders
    // close their opening order on the day before: the return of 2025-08-01 ends the leave on
    // 2025-07-31. The retirement closes the concurrent post on its own date, 2025-12-31. Order 17
    // names department 3000 but no accounting department, so its history row shows 3000 beside the
    // employee's own 2000.
    const struct
    {
        OrderRow order;
        const char *history; // kind|stay|pos|cls|duty|dept|acc|end of the new QA140HS row
        const char *master; // kind|stay|pos|cls|duty|dept|acc|entry|retirement
        const char *closed; // the employee's closed orders, seq=end
        QStringList asOf; // date=dept/pos/cls
    } steps[] = {
        { { "10250001", "2025010201", "2025-01-02", "01", "1000", "1000", "11", "06", "09" },
            "02|01|11|06|09|1000|1000|", "02|01|11|06|09|1000|1000|2025-01-02|", "",
            { "2025-01-01=//", "2025-01-02=1000/11/06" } },
        // Transfer: the department changes, position and class are carried over.
        { { "10250001", "2025030101", "2025-03-01", "03", "2000", "2000" }, "02|01|11|06|09|2000|2000|",
            "02|01|11|06|09|2000|2000|2025-01-02|", "", { "2025-02-28=1000/11/06", "2025-03-01=2000/11/06" } },
        // Promotion.
        { { "10250001", "2025040101", "2025-04-01", "02", "", "", "10", "05" }, "02|01|10|05|09|2000|2000|",
            "02|01|10|05|09|2000|2000|2025-01-02|", "", { "2025-03-31=2000/11/06", "2025-04-01=2000/10/05" } },
        // Leave: in progress, the post unchanged.
        { { "10250001", "2025050101", "2025-05-01", "11", "", "", "", "", "", "2025000001", "2025-08-01" },
            "02|01|10|05|09|2000|2000|", "02|01|10|05|09|2000|2000|2025-01-02|", "", { "2025-05-15=2000/10/05" } },
        // Acting post in 3000: history only, never the employee's own post.
        { { "10250001", "2025060101", "2025-06-01", "16", "3000", "3000", "", "", "03" }, "02|01|10|05|03|3000|3000|",
            "02|01|10|05|09|2000|2000|2025-01-02|", "", { "2025-06-15=2000/10/05" } },
        // Return: the leave ends the day before.
        { { "10250001", "2025080101", "2025-08-01", "12" }, "02|01|10|05|09|2000|2000|",
            "02|01|10|05|09|2000|2000|2025-01-02|", "2025050101=2025-07-31", { "2025-08-01=2000/10/05" } },
        // End of the acting post in 3000.
        { { "10250001", "2025090101", "2025-09-01", "17", "3000" }, "02|01|10|05|09|3000|2000|",
            "02|01|10|05|09|2000|2000|2025-01-02|", "2025050101=2025-07-31 2025060101=2025-08-31",
            { "2025-09-15=2000/10/05" } },
        // Concurrent post in 1000, still running at the retirement.
        { { "10250001", "2025100101", "2025-10-01", "18", "1000", "1000" }, "02|01|10|05|09|1000|1000|",
            "02|01|10|05|09|2000|2000|2025-01-02|", "2025050101=2025-07-31 2025060101=2025-08-31",
            { "2025-10-15=2000/10/05" } },
        // Retirement: status 02, the retirement date, every running order ends on the last day.
        { { "10250001", "2025123101", "2025-12-31", "10" }, "02|02|10|05|09|2000|2000|",
            "02|02|10|05|09|2000|2000|2025-01-02|2025-12-31",
            "2025050101=2025-07-31 2025060101=2025-08-31 2025100101=2025-12-31", { "2025-12-31=2000/10/05" } },
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.order.seq);
        order(s.order);
        // Orders are stored and confirmed one at a time, so no step has an earlier unconfirmed
        // order in its way.
        confirm("2025000001", s.order.emp, s.order.seq);
        // The confirmation date is the server's current date and not the order date, unlike the
        // rows that confirmedOrder() prepares. The user and address passed to the procedure are
        // stored with it.
        EXPECT_EQ(row("QA140MS", "ANN_FIX_DATE, U_EMP_NO, U_IP",
                      QStringLiteral("EMP_NO = '10250001' AND ANN_SEQ_NO = '%1'").arg(QLatin1String(s.order.seq))),
            db().serverDate() + "|10000001|10.0.0.7");
        EXPECT_EQ(history(s.order.emp, s.order.seq), s.history);
        EXPECT_EQ(master(s.order.emp), s.master);
        EXPECT_EQ(closed(s.order.emp), s.closed);
        // Each check reads date=dept/pos/cls. The part before "=" is the date to query, and it is
        // put back in front of the answer so that a mismatch shows which date failed. The entry
        // 2025-01-01=// expects no post on the day before the hire.
        for (const QString &check : s.asOf)
            EXPECT_EQ(check.section('=', 0, 0) + "=" + asOf(s.order.emp, check.section('=', 0, 0)), check);
    }
}

// Kind and status follow the order code: appointments make executives, a hire or a change of
// employment status makes regular staff, or contract staff in class 98; dismissals retire.
TEST_F(ConfirmationTest, KindAndStatusFollowTheOrderCode)
{
    employee("10250002");
    employee("10250003");
    // Each employee's second step needs the first one confirmed. The dismissal of 2025-06-30 sets
    // status 02 and ends the appointment on that same day, not the day before. The change of
    // employment status moves class 98 to 05 and with it kind 03 to 02, while the entry date stays
    // 2025-01-01 and no order is closed.
    const struct
    {
        OrderRow order;
        const char *master; // kind|stay|cls|entry|retirement
        const char *closed;
    } steps[] = {
        { { "10250002", "2025010101", "2025-01-01", "22", "1000", "1000", "03", "01", "01" }, "01|01|01|2025-01-01|",
            "" },
        { { "10250002", "2025063001", "2025-06-30", "30" }, "01|02|01|2025-01-01|2025-06-30", "2025010101=2025-06-30" },
        { { "10250003", "2025010101", "2025-01-01", "01", "1000", "1000", "11", "98", "09" }, "03|01|98|2025-01-01|",
            "" },
        { { "10250003", "2025030101", "2025-03-01", "23", "1000", "1000", "", "05" }, "02|01|05|2025-01-01|", "" },
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.order.seq);
        order(s.order);
        confirm("2025000001", s.order.emp, s.order.seq);
        // Reads five columns instead of using master(), as the posts are not the point here.
        EXPECT_EQ(row("QA010MS", "EMP_KIND_CODE, EMP_STAY_CODE, EMP_CLS_CODE, EMP_ENT_DATE, EMP_RET_DATE",
                      QStringLiteral("EMP_NO = '%1'").arg(QLatin1String(s.order.emp))),
            s.master);
        EXPECT_EQ(closed(s.order.emp), s.closed);
    }
}

// A work-injury leave may be dated before confirmed orders: it carries the post the employee
// held on its date and changes nothing of the master.
TEST_F(ConfirmationTest, InjuryLeaveBeforeConfirmedOrders)
{
    // Given with department 2000, as it stands after the transfer below. Position and duty are not
    // set by employee(), which is why the expected master text has gaps there.
    employee("10250004", "02", "06", "2000", "2025-01-01");
    confirmedOrder({ "10250004", "2025010101", "2025-01-01", "01", "1000", "1000", "11", "06", "09" });
    confirmedOrder({ "10250004", "2025060101", "2025-06-01", "03", "2000", "2000", "11", "06", "09" });
    // Falls between the hire of 2025-01-01 and the transfer of 2025-06-01, so the post on its
    // date, 1000, differs from the present one, 2000.
    order({ "10250004", "2025030101", "2025-03-01", "20" });
    confirm("2025000001", "10250004", "2025030101");
    EXPECT_EQ(history("10250004", "2025030101"), "02|01|11|06|09|1000|1000|");
    // The history row received position 11, yet the position here is still empty, which shows that
    // the confirmation did not write to the master.
    EXPECT_EQ(master("10250004"), "02|01||06||2000|2000|2025-01-01|"); // untouched
    EXPECT_EQ(asOf("10250004", "2025-03-15"), "1000/11/06");
    // The transfer must still apply from its own date although the leave was confirmed after it.
    EXPECT_EQ(asOf("10250004", "2025-06-01"), "2000/11/06");
}

TEST_F(ConfirmationTest, RefusalsLeaveEverythingAsItWas)
{
    // One employee for almost each kind of refusal, all starting from the same confirmed hire, so
    // that the orders added below make the difference.
    for (const char *emp : { "10250011", "10250012", "10250013", "10250014", "10250015", "10250016" }) {
        employee(emp, "02", "06", "1000", "2025-01-01");
        confirmedOrder({ emp, "2025010101", "2025-01-01", "01", "1000", "1000", "11", "06", "09" });
    }
    order({ "10250011", "2025040101", "2025-04-01", "02", "", "", "10" });
    order({ "10250011", "2025050101", "2025-05-01", "03", "2000", "2000" });
    confirmedOrder({ "10250012", "2025060101", "2025-06-01", "03", "2000", "2000" });
    // Dated before the transfer of 2025-06-01 that is already confirmed, so it comes too late to
    // be confirmed itself.
    order({ "10250012", "2025030101", "2025-03-01", "02", "", "", "10" });
    order({ "10250013", "2025040101", "2025-04-01", "12" });
    order({ "10250013", "2025040201", "2025-04-02", "30" });
    // Leaves the dismissal as the employee's only unconfirmed order. With the return still stored,
    // there would be an earlier unconfirmed order in front of it, and the case is about the
    // appointment that does not exist.
    exec("DELETE FROM QA140MS WHERE EMP_NO = '10250013' AND ANN_SEQ_NO = '2025040101'");
    confirmedOrder({ "10250014", "2025050101", "2025-05-01", "11" });
    order({ "10250014", "2025050102", "2025-04-20", "12" }); // dated before its leave after a date change
    // Sets the retirement directly in the master, without a retirement order, so the refusal has
    // to come from the retirement date stored there.
    exec("UPDATE QA010MS SET EMP_RET_DATE = '2025-03-31', EMP_STAY_CODE = '02' WHERE EMP_NO = '10250015'");
    order({ "10250015", "2025040101", "2025-04-01", "02", "", "", "10" });
    order({ "10250016", "2025040101", "2025-04-01", "12" });

    // Counts history rows, unconfirmed orders and closed orders. Taken after the last insert
    // above, so that any difference later comes from the refused calls.
    const QString before = count("SELECT COUNT(*) FROM QA140HS") + " "
        + count("SELECT COUNT(*) FROM QA140MS WHERE ANN_FIX_DATE IS NULL") + " "
        + count("SELECT COUNT(*) FROM QA140HS WHERE ANN_END_DATE IS NOT NULL");
    const struct
    {
        const char *emp;
        const char *seq;
        const char *expected;
    } cases[] = {
        { "10250011", "2025010101",
            "ORA-20102: 사원번호 : [10250011] 발령순번 : [2025010101]\r확정처리된 자료입니다." },
        { "10250011", "2025010199",
            "ORA-20101: 사원번호 : [10250011] 발령순번 : [2025010199]\r해당 발령자료가 존재하지 않습니다." },
        { "10250011", "2025050101",
            "ORA-20103: 사원번호 : [10250011] 발령순번 : [2025050101]\r발령일자 이전에 미확정 발령 자료가 존재합니다.\r"
            "먼저 발령일자(2025-05-01) 이전의 미확정 발령 자료를 확정하세요." },
        { "10250012", "2025030101",
            "ORA-20104: 사원번호 : [10250012] 발령순번 : [2025030101]\r이후의 발령이 이미 확정되어 있습니다.\r"
            "최근 확정 발령일자(2025-06-01) 보다 앞선 발령은 확정할 수 없습니다." },
        { "10250016", "2025040101",
            "ORA-20105: 사원번호 : [10250016] 발령순번 : [2025040101]\r원 발령이 존재하지 않습니다." },
        { "10250013", "2025040201",
            "ORA-20106: 사원번호 : [10250013] 발령순번 : [2025040201]\r위촉 발령이 존재하지 않습니다." },
        { "10250014", "2025050102",
            "ORA-20107: 사원번호 : [10250014] 발령순번 : [2025050102]\r발령일자(2025-04-20)가 원 발령일자(2025-05-01) "
            "보다 앞설 수 "
            "없습니다." },
        { "10250015", "2025040101",
            "ORA-20108: 사원번호 : [10250015] 발령순번 : [2025040101]\r퇴직일자(2025-03-31)가 있는 사원의 발령은 "
            "확정할 수 없습니다." },
        { "10250015", "", "ORA-20100: 개별 확정은 사원번호와 발령순번이 모두 필요합니다." },
        { "", "", "ORA-20100: 발령번호를 입력하세요." },
    };
    // A case without an employee also passes an empty batch number, which reaches the message
    // asking for one. The others use the default batch of the fixture.
    for (const auto &c : cases)
        EXPECT_EQ(refusal(*c.emp ? "2025000001" : "", c.emp, c.seq), QString::fromUtf8(c.expected))
            << c.emp << " " << c.seq;

    // An added history row, a stamped order or a closed order would each change one of the three
    // numbers.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QA140HS") + " "
            + count("SELECT COUNT(*) FROM QA140MS WHERE ANN_FIX_DATE IS NULL") + " "
            + count("SELECT COUNT(*) FROM QA140HS WHERE ANN_END_DATE IS NOT NULL"),
        before);
    // The master still has class 06 and department 1000 from employee(); the refused promotion has
    // not given it a position.
    EXPECT_EQ(master("10250012"), "02|01||06||1000|1000|2025-01-01|");
}

TEST_F(ConfirmationTest, BatchConfirmsEachEmployeesOrdersInTurn)
{
    employee("10250021");
    employee("10250022");
    // Stored before the hire but dated after it. The procedure has to go by date: taken in the
    // order of insertion, the transfer would still have the unconfirmed hire before it.
    order({ "10250021", "2025020101", "2025-02-01", "03", "2000", "2000", "", "", "", "2025000002" });
    order({ "10250021", "2025010201", "2025-01-02", "01", "1000", "1000", "11", "06", "09", "2025000002" });
    order({ "10250022", "2025010501", "2025-01-05", "01", "3000", "3000", "11", "06", "09", "2025000002" });
    order({ "10250022", "2025020101", "2025-02-01", "02", "", "", "10", "", "", "2025000009" }); // another batch

    // Without employee and sequence number the call covers the whole batch.
    confirm("2025000002");
    EXPECT_EQ(count("SELECT COUNT(*) FROM QA140MS WHERE ANN_NO = '2025000002' AND ANN_FIX_DATE IS NULL"), "0");
    // Department 2000 comes from the transfer, while position, class, duty and entry date come
    // from the hire, so both orders were applied and the transfer came last.
    EXPECT_EQ(master("10250021"), "02|01|11|06|09|2000|2000|2025-01-02|");
    EXPECT_EQ(master("10250022"), "02|01|11|06|09|3000|3000|2025-01-05|");
    EXPECT_EQ(row("QA140MS", "ANN_FIX_DATE", "EMP_NO = '10250022' AND ANN_SEQ_NO = '2025020101'"), "");
}

TEST_F(ConfirmationTest, RefusedOrderUndoesTheWholeBatch)
{
    employee("10250023");
    employee("10250024", "02", "06", "1000", "2025-01-01");
    confirmedOrder({ "10250024", "2025010101", "2025-01-01", "01", "1000", "1000", "11", "06", "09" });
    order({ "10250023", "2025010201", "2025-01-02", "01", "1000", "1000", "11", "06", "09", "2025000003" });
    // Belongs to another batch, so this call does not confirm it, yet it lies before the order of
    // 2025-03-01 and blocks it.
    order({ "10250024", "2025020101", "2025-02-01", "02", "", "", "10", "", "", "2025000009" });
    order({ "10250024", "2025030101", "2025-03-01", "03", "2000", "2000", "", "", "", "2025000003" });

    EXPECT_EQ(refusal("2025000003"),
        "ORA-20103: 사원번호 : [10250024] 발령순번 : [2025030101]\r발령일자 이전에 미확정 발령 자료가 존재합니다.\r"
        "먼저 발령일자(2025-03-01) 이전의 미확정 발령 자료를 확정하세요.");
    // The hire of the other employee could be confirmed by itself. Both orders of the batch must
    // be open again, because confirm() rolls back the transaction it opened.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QA140MS WHERE ANN_NO = '2025000003' AND ANN_FIX_DATE IS NULL"), "2");
    EXPECT_EQ(count("SELECT COUNT(*) FROM QA140HS WHERE EMP_NO = '10250023'"), "0");
    // Eight bars are nine empty columns: the hire has left no trace in the master.
    EXPECT_EQ(master("10250023"), "||||||||");
}

// A hire cancellation deletes the employee's own rows, even with earlier unconfirmed orders;
// other employees of the batch are confirmed as usual.
TEST_F(ConfirmationTest, HireCancellationDeletesTheEmployee)
{
    employee("10250025", "02", "06", "1000", "2025-01-01");
    confirmedOrder({ "10250025", "2025010101", "2025-01-01", "01", "1000", "1000", "11", "06", "09" });
    // An earlier unconfirmed order from another batch, the same situation that stops a transfer in
    // the test above. It must not stop code 35, and it has to disappear with the employee.
    order({ "10250025", "2025020101", "2025-02-01", "02", "", "", "10", "", "", "2025000009" });
    order({ "10250025", "2025030101", "2025-03-01", "35", "", "", "", "", "", "2025000004" });
    // Rows in further personnel tables, so that the deletion can be checked beyond the master and
    // the orders.
    exec("INSERT INTO QA010DT (EMP_NO) VALUES ('10250025')");
    exec("INSERT INTO QA020MS (EMP_NO, FAM_SEQ_NO, FAM_NAME) VALUES ('10250025', 1, '가족')");
    exec("INSERT INTO QA120MS (EMP_NO, LUNI_BGN_DATE) VALUES ('10250025', '2025-01-01')");
    employee("10250026");
    order({ "10250026", "2025030101", "2025-03-01", "01", "1000", "1000", "11", "06", "09", "2025000004" });

    // One call both deletes 10250025 and hires 10250026, as their orders share the batch.
    confirm("2025000004");
    for (const char *table : { "QA010MS", "QA010DT", "QA020MS", "QA120MS", "QA140MS", "QA140HS" })
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EMP_NO = '10250025'").arg(QLatin1String(table))), "0")
            << table;
    EXPECT_EQ(master("10250026"), "02|01|11|06|09|1000|1000|2025-03-01|");

    // Rows another subsystem keeps for the employee stop the cancellation; nothing is deleted.
    employee("10250027", "02", "06", "1000", "2025-01-01");
    // The default batch number keeps this order out of the batch confirmed above.
    confirmedOrder({ "10250027", "2025010101", "2025-01-01", "01", "1000", "1000", "11", "06", "09" });
    order({ "10250027", "2025030101", "2025-03-01", "35" });
    exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE) VALUES ('10250027', '2025-02-01')");
    // The failure has to be reported here, since a cancellation that went through would raise
    // nothing to catch.
    try {
        confirm("2025000001", "10250027", "2025030101");
        ADD_FAILURE() << "the cancellation went through";
    } catch (const DbError &e) {
        // The number Oracle uses when a row cannot be deleted because child records still refer to
        // it.
        EXPECT_EQ(e.nativeCode(), 2292);
    }
    // The confirmed hire and the unconfirmed cancellation are both still there, and the history
    // keeps the row of the hire.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QA140MS WHERE EMP_NO = '10250027'"), "2");
    EXPECT_EQ(count("SELECT COUNT(*) FROM QA140HS WHERE EMP_NO = '10250027'"), "1");
}

} // namespace
