// Approves TEAM_APPR_YN of a whole company's month through ApplyTeamApproval, as an HR user does on
// the monthly approval screen: 3,000 employees in 30 teams, every day of the pay period of 202501
// (2024-12-16 .. 2025-01-15, 31 days), 93,000 QB040MS rows, some already approved, some empty, and
// work exceptions whose days stay alone. Runs on an in-memory SQLite database and, when
// INSA_TEST_PG holds a connection string, in a schema of its own on PostgreSQL that is dropped
// afterwards. Prints the times; exit status 1 when a run reaches its limit (1 s on SQLite, 3 s on
// PostgreSQL) or the changed rows are not the expected ones.
#include "BenchSize.h"
#include "bench/BenchCompany.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/procs/attendance/TeamApproval.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace team_approval_bench {

using namespace insa::db;

namespace {

const int kTeams = insa::bench::sized(30, 3);
constexpr int kPerTeam = 100;
constexpr int kDays = 31;
const QString kHrUser = QStringLiteral("10990001");

using insa::bench::benchEmpNo;

// The company and its month; returns the number of rows the approval must change.
qint64 fill(Connection &c)
{
    Transaction tx(c);
    c.execute("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
    insa::bench::addTeamTree(c, kTeams);
    Query emp(c,
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE, EMP_AFF_YN) "
        "VALUES (:pEMP_NO, '직원', '02', :pDEPT, '2020-03-02', :pAFF)");
    const QString order = QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) "
                                         "VALUES (:pEMP_NO, '2020030201', '2020-03-02', '01', :pDEPT)");
    Query ms(c, order.arg("QA140MS")), hs(c, order.arg("QA140HS"));
    for (int i = 0; i < kTeams * kPerTeam; ++i) {
        const QString no = benchEmpNo(i), deptCode = insa::bench::benchTeam(i / kPerTeam);
        emp.bindAll({ { "pEMP_NO", no }, { "pDEPT", deptCode }, { "pAFF", "N" } });
        emp.exec();
        for (Query *q : { &ms, &hs }) {
            q->bindAll({ { "pEMP_NO", no }, { "pDEPT", deptCode } });
            q->exec();
        }
    }
    emp.bindAll({ { "pEMP_NO", kHrUser }, { "pDEPT", "1100" }, { "pAFF", "Y" } });
    emp.exec();
    // Every employee's every day: a few already approved, a few with an empty flag.
    c.execute(QStringLiteral(
        "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART, TEAM_APPR_YN, AFF_APPR_YN, "
        "FINA_APPR_YN) SELECT D.FDATE, E.EMP_NO, '01', '01', CASE WHEN SUBSTR(E.EMP_NO, 8, 1) = '3' "
        "THEN 'Y' WHEN SUBSTR(E.EMP_NO, 8, 1) = '4' THEN NULL ELSE 'N' END, 'N', 'N' FROM QA010MS E, %1 D "
        "WHERE E.EMP_NO <> '%2'")
                  .arg(DateListSQL(QStringLiteral("202501"), QStringLiteral("16")), kHrUser));
    // One employee in a hundred under a work exception from 2025-01-01 (15 days of the period).
    c.execute("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_WORK_EXCP_YN) SELECT EMP_NO, '2025-01-01', 'Y' "
              "FROM QA010MS WHERE SUBSTR(EMP_NO, 7, 2) = '05'");
    tx.commit();
    insa::bench::gatherStatistics(c);
    const qint64 employees = kTeams * kPerTeam;
    const qint64 approved = employees / 10; // last digit 3
    const qint64 excepted = employees / 100;
    return (employees - approved) * kDays - excepted * 15;
}

// Approves the month once; returns the seconds, or a negative number when the rows are wrong.
double run(Connection &c)
{
    const qint64 expected = fill(c);
    QElapsedTimer t;
    t.start();
    c.beginIfNone();
    const auto changed = insa::attendance::ApplyTeamApproval(c, { "202501", QString(), true, kHrUser, "10.0.0.9" });
    c.commit();
    const double seconds = t.nsecsElapsed() / 1e9;
    const qint64 open
        = Query::scalar(c, "SELECT COUNT(*) FROM QB040MS WHERE COALESCE(TEAM_APPR_YN, 'N') = 'N'").toLongLong();
    if (changed.size() != expected || open != (kTeams * kPerTeam / 100) * 15) {
        std::printf("  %lld rows changed, %lld expected; %lld left open\n", static_cast<long long>(changed.size()),
            static_cast<long long>(expected), static_cast<long long>(open));
        return -1;
    }
    return seconds;
}

bool report(const char *label, double seconds, double limit)
{
    if (seconds < 0) {
        std::printf("%-10s FAIL: wrong rows\n", label);
        return false;
    }
    std::printf("%-10s ApplyTeamApproval: a month of %d employees (%d rows) in %.3f s (limit %.1f s)\n", label,
        kTeams * kPerTeam, kTeams * kPerTeam * kDays, seconds, limit);
    return seconds < insa::bench::limit(limit);
}

} // namespace

int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return insa::bench::runOnEngines(QStringLiteral("teamappr"), run, report, 1.0, 3.0);
}

const insa::bench::Registration registration("team_approval", benchMain);

} // namespace team_approval_bench
