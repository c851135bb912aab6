// Derives the flattened organisation chart (QA160MS_DATE) for 500 departments across 20 chart
// versions on an in-memory SQLite database through the stored procedure the organisation
// screens call after each save. Prints the time; exit status 1 when it takes 1 second or more.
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

namespace org_chart_bench {

using namespace insa::db;

namespace {

// The row count that benchMain expects is the product of this and kVersions, so every version must
// hold all the departments.
const int kDepartments = insa::bench::sized(500, 50);
const int kVersions = insa::bench::sized(20, 3);

// Pads to four digits, so 7 becomes "0007". fill uses it for a department's own code and for its
// parent's, which keeps the two matching.
QString code(int i)
{
    return QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
}

void fill(Connection &c)
{
    Transaction tx(c);
    Query dept(c,
        "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN) VALUES (:pCODE, :pNAME, '2', 'Y')");
    for (int i = 0; i < kDepartments; ++i) {
        dept.bindAll({ { "pCODE", code(i) }, { "pNAME", QStringLiteral("부서%1").arg(i) } });
        dept.exec();
    }
    Query version(c, "INSERT INTO QA170MS (BGN_DATE, END_DATE) VALUES (:pBGN, :pEND)");
    Query node(c,
        "INSERT INTO QA170DT (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD) VALUES (:pBGN, :pCODE, :pUP, "
        ":pSORT)");
    for (int v = 0; v < kVersions; ++v) {
        const QString bgn = QStringLiteral("%1-01-01").arg(2000 + v);
        // A version ends on the last day of its own year, so periods never overlap; the newest one
        // gets a null end date and stays open.
        const QString end = v + 1 < kVersions ? QStringLiteral("%1-12-31").arg(2000 + v) : QString();
        version.bindAll({ { "pBGN", bgn }, { "pEND", end } });
        version.exec();
        // The parent's index is always smaller than i, so the tree has no cycles and 0000 is its
        // only root. Department 5 hangs under 0000 in even versions (4 / 5 = 0) and under 0001 in
        // odd ones (4 / 4 = 1).
        for (int i = 0; i < kDepartments; ++i) {
            // Each version hangs the departments differently (fan-out 4 or 5, depth about 5).
            const QString up = i == 0 ? QString() : code((i - 1) / (v % 2 ? 4 : 5));
            // Siblings have consecutive indexes, at most five of them, and 7 and 13 share no
            // factor, so no two siblings get the same sort order.
            node.bindAll({ { "pBGN", bgn }, { "pCODE", code(i) }, { "pUP", up }, { "pSORT", (i * 7 + v) % 13 } });
            node.exec();
        }
    }
    tx.commit();
}

} // namespace

int benchMain(int argc, char **argv)
{
    registerProgramProcedures();
    QCoreApplication app(argc, argv);
    Connection c(ConnectionConfig::sqliteMemory());
    insa::bench::migrateSqlite(c);
    fill(c);
    QElapsedTimer t;
    // Started after the fill, so only the procedure call is measured.
    t.start();
    StoredProc proc(c, "PR_QAI180_01");
    proc.execProc();
    const double seconds = t.nsecsElapsed() / 1e9;
    std::printf("PR_QAI180_01: %lld rows for %d departments x %d versions in %.3f s (limit 1 s)\n",
        static_cast<long long>(proc.paramInt64("pROW_CNT")), kDepartments, kVersions, seconds);
    // At 500 departments and 20 versions the procedure must report 10,000 rows; a fast run with
    // another count still fails.
    return proc.paramInt64("pROW_CNT") == kDepartments * kVersions && seconds < insa::bench::limit(1.0) ? 0 : 1;
}

const insa::bench::Registration registration("org_chart", benchMain);

} // namespace org_chart_bench
