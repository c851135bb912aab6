// Regular pay statements. 3,000 employees paid in one run, each with a statement; the monthly
// mail's statements of the whole run are built (buildPayStatements over every employee). Under
// 3 s on SQLite and 10 s on PostgreSQL; exit status 1 when a limit is passed or a statement is
// missing.
#include "BenchSize.h"
#include "BenchStatements.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/procs/Procedures.h"
#include "database/procs/payroll/PayStatementHtml.h"
#include "framework/lib/CompanyIdentity.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace pay_statements_bench {

namespace {

const int kEmployees = insa::bench::sized(3000, 100);

double run(insa::db::Connection &c)
{
    insa::bench::addPayRun(c, kEmployees);
    insa::bench::gatherStatistics(c);
    QElapsedTimer t;
    t.start();
    const insa::payroll::PayStatementRequest r = insa::bench::monthlyMailRequest(c);
    const auto documents = insa::payroll::buildPayStatements(c, r, CompanyIdentity());
    const double seconds = t.nsecsElapsed() / 1e9;
    int made = 0;
    for (const auto &d : documents)
        made += d.ok() && d.html.contains(QStringLiteral("1,105,000")) && !d.email.isEmpty() ? 1 : 0;
    if (made != kEmployees) {
        std::printf("  %d statements made, %d expected\n", made, kEmployees);
        return -1;
    }
    return seconds;
}

bool report(const char *label, double seconds, double limit)
{
    if (seconds < 0) {
        std::printf("%-10s FAIL: statements missing\n", label);
        return false;
    }
    std::printf("%-10s %d pay statements built in %.3f s (limit %.3f s)\n", label, kEmployees, seconds, limit);
    return seconds < insa::bench::limit(limit);
}

} // namespace

int benchMain(int argc, char **argv)
{
    registerProgramProcedures();
    QCoreApplication app(argc, argv);
    return insa::bench::runOnEngines(QStringLiteral("statements"), run, report, 3.0, 10.0, insa::bench::Keyed::Yes);
}

const insa::bench::Registration registration("pay_statements", benchMain);

} // namespace pay_statements_bench
