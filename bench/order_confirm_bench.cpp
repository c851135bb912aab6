// Confirms one batch of 1,000 personnel orders (500 employees, each hired and then transferred)
// on an in-memory SQLite database through PR_QAI150_01, as the order screen's "전체확정" does.
// Prints the time; exit status 1 when it takes 5 seconds or more or an order stays unconfirmed.
#include "BenchEngines.h"
#include "BenchSize.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "database/procs/Procedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace order_confirm_bench {

using namespace insa::db;

namespace {

const int kEmployees = insa::bench::sized(500, 50);
const QString kBatch = QStringLiteral("2025000001");

void fill(Connection &c)
{
    Transaction tx(c);
    // The orders below use 1000 and 2000. The parameter stands twice in the statement, so each
    // department's name equals its code.
    for (const char *d : { "0000", "1000", "2000" }) {
        Query dept(c, "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_AFF_YN) VALUES (:pCODE, :pCODE, 'Y')");
        dept.bind("pCODE", QString::fromLatin1(d)).exec();
    }
    // No department is set here, so one found on an employee afterwards was put there by the
    // procedure.
    Query emp(c, "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES (:pEMP_NO, '직원')");
    // ANN_FIX_DATE is left out of the columns; the check at the end counts the orders where it is
    // still null.
    Query ann(c,
        "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO, ANN_POS_CODE, "
        "ANN_CLS_CODE, ANN_DUTY_CODE, ANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE, ANN_INTER_YN, INPUT_DATE) VALUES "
        "(:pEMP_NO, :pANN_SEQ_NO, :pANN_DATE, :pANN_CODE, '01', :pANN_NO, '11', '06', '09', :pDEPT, :pDEPT, 'N', "
        "'2025-01-01 09:00:00')");
    for (int i = 0; i < kEmployees; ++i) {
        const QString no = QStringLiteral("1025%1").arg(i, 4, 10, QLatin1Char('0'));
        emp.bind("pEMP_NO", no).exec();
        // The hire into department 1000 is dated 2025-01-02 and the transfer to 2000 is dated
        // 2025-03-01. The employee ends up in 2000 only if the later order takes effect last,
        // which the check on the department relies on.
        ann.bindAll({ { "pEMP_NO", no }, { "pANN_SEQ_NO", "2025010201" }, { "pANN_DATE", "2025-01-02" },
            { "pANN_CODE", "01" }, { "pANN_NO", kBatch }, { "pDEPT", "1000" } });
        ann.exec();
        ann.bindAll({ { "pEMP_NO", no }, { "pANN_SEQ_NO", "2025030101" }, { "pANN_DATE", "2025-03-01" },
            { "pANN_CODE", "03" }, { "pANN_NO", kBatch }, { "pDEPT", "2000" } });
        ann.exec();
    }
    // Ends the set-up transaction, so that writing the test rows stays out of the measured time.
    tx.commit();
}

} // namespace

int benchMain(int argc, char **argv)
{
    // SQLite has no stored procedures of its own, so the program's must be registered before one
    // is called by name.
    registerProgramProcedures();
    QCoreApplication app(argc, argv);
    Connection c(ConnectionConfig::sqliteMemory());
    insa::bench::migrateSqlite(c);
    fill(c);
    QElapsedTimer t;
    t.start();
    // Opening and committing the transaction both lie within the timed part, so the cost of making
    // the whole batch permanent is counted.
    c.beginIfNone();
    StoredProc proc(c, "PR_QAI150_01");
    proc.setParam("pANN_NO", kBatch);
    // Employee and sequence number stay empty, so the batch number alone selects the orders and
    // one call handles all of them.
    proc.setParam("pEMP_NO", QString());
    proc.setParam("pANN_SEQ_NO", QString());
    proc.setParam("pU_EMP_NO", "10200001");
    proc.setParam("pU_IP", "10.0.0.9");
    proc.execProc();
    c.commit();
    const double seconds = t.nsecsElapsed() / 1e9;
    // Two checks that complement each other: no order may remain without a confirmation date, and
    // every employee must have arrived in the transfer's department. At full size that means 0
    // orders left and 500 employees moved.
    const qint64 left = Query::scalar(c, "SELECT COUNT(*) FROM QA140MS WHERE ANN_FIX_DATE IS NULL").toLongLong();
    const qint64 moved = Query::scalar(c, "SELECT COUNT(*) FROM QA010MS WHERE EMP_AFF_DEPT_CODE = '2000'").toLongLong();
    std::printf("PR_QAI150_01: a batch of %d orders of %d employees in %.3f s (limit 5 s)\n", 2 * kEmployees,
        kEmployees, seconds);
    return left == 0 && moved == kEmployees && seconds < insa::bench::limit(5.0) ? 0 : 1;
}

// The name and the entry point are registered while static objects are constructed, so nothing
// else in this file has to call benchMain.
const insa::bench::Registration registration("order_confirm", benchMain);

} // namespace order_confirm_bench
