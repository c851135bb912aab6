// The salary-step promotion of 3,000 employees by one step (the master's step and a history row
// each), timed on both engines. Prints the times; exit status 1 when SQLite takes 1 s or more, or
// when not every employee was promoted.
#include "BenchCompany.h"
#include "BenchEngines.h"
#include "BenchSize.h"
#include "bench/BenchMain.h"
#include "database/procs/payroll/Promotion.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace promotion_bench {

using namespace insa;

namespace {

// Must stay a multiple of 30: the starting steps repeat every 30 employees, and run() expects
// exactly kEmployees / 30 of them at step 05 afterwards, 100 of 3,000 or 10 of 300.
const int kEmployees = insa::bench::sized(3000, 300);

// Returns the seconds of the promotion alone, or -1 when a check of its result fails.
double run(db::Connection &c)
{
    QStringList empNos;
    {
        db::Transaction tx(c);
        // Steps 01 to 40 with ITEM1 001 to 040. Employees start at step 30 at most, which leaves
        // ten steps above the highest for the promotion to land on.
        db::Query step(c, "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1) VALUES ('Q007', :pD, :pD, :pI)");
        for (int n = 1; n <= 40; ++n)
            step.bindAll({ { "pD", QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) },
                             { "pI", QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) } })
                .exec();
        db::Query emp(c,
            "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_CLS_CODE, EMP_SAL_CLS_CODE)"
            " VALUES (:pEMP_NO, :pEMP_NO, '02', '11', :pSTEP)");
        // Employee 0 starts at step 01, employee 29 at step 30 and employee 30 at 01 again.
        for (int i = 0; i < kEmployees; ++i) {
            empNos << bench::benchEmpNo(i);
            emp.bindAll({ { "pEMP_NO", empNos.last() },
                            { "pSTEP", QStringLiteral("%1").arg(1 + i % 30, 2, 10, QLatin1Char('0')) } })
                .exec();
        }
        // Committed before the clock starts, so that the inserts stay out of the measured time.
        tx.commit();
    }
    QElapsedTimer t;
    t.start();
    const int promoted = payroll::promoteSalarySteps(c, empNos, 1, QStringLiteral("2025-03-01"),
        QStringLiteral("10000001"), QStringLiteral("2025-03-01 09:00:00"), QStringLiteral("127.0.0.1"));
    // Read before the count below, which is a check and not part of the promotion.
    const double seconds = t.nsecsElapsed() / 1e9;
    const QString moved = db::Query::scalar(
        c, QStringLiteral("SELECT COUNT(*) FROM QA010MS WHERE EMP_NO LIKE '1025%' AND EMP_SAL_CLS_CODE = '05'"));
    // Step 01 (ITEM1 001) moves to 05 (005): every thirtieth employee.
    return promoted == kEmployees && moved == QString::number(kEmployees / 30) ? seconds : -1;
}

} // namespace

int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::runOnEngines(
        QStringLiteral("promotion"), run,
        [](const char *engine, double seconds, double limit) {
            // Tested first because -1 would also pass as less than the limit.
            if (seconds < 0) {
                std::printf("%-10s promotion: wrong result\n", engine);
                return false;
            }
            std::printf("%-10s promotion of %d employees: %.3f s (limit %.1f s)\n", engine, kEmployees, seconds, limit);
            return seconds < insa::bench::limit(limit);
        },
        1.0, 10.0);
}

const insa::bench::Registration registration("promotion", benchMain);

} // namespace promotion_bench
