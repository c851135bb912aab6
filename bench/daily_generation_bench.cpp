// Generates the missing QB040MS rows of one day for a company of 3,000 employees in 30 teams
// through PR_QBI050_01 (whole company, as an HR user): plans of the month for most, rest days,
// orders in force, work exceptions, existing rows and overtime applications among them. Runs on
// an in-memory SQLite database and, when INSA_TEST_PG holds a connection string, in a schema of
// its own on PostgreSQL that is dropped afterwards. Prints the times; exit status 1 when a run
// reaches its limit (0.3 s on SQLite, 0.175 s on PostgreSQL) or the rows are not the expected ones.
#include "BenchSize.h"
#include "bench/BenchCompany.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "database/procs/Procedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

namespace daily_generation_bench {

using namespace insa::db;

namespace {

const int kTeams = insa::bench::sized(30, 3);
const int kPerTeam = insa::bench::sized(100, 20);
const QString kDay = QStringLiteral("2025-01-06"); // a Monday of work month 202501
const QString kHrUser = QStringLiteral("10990001");

using insa::bench::benchEmpNo;

// The company; returns the number of rows the generation must insert.
int fill(Connection &c)
{
    Transaction tx(c);
    c.execute("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
    insa::bench::addTeamTree(c, kTeams);
    Query emp(c,
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_SEX_TYPE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE, "
        "EMP_AFF_YN) VALUES (:pEMP_NO, '직원', :pKIND, 'M', :pDEPT, '2020-03-02', :pAFF)");
    const QString order = QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) "
                                         "VALUES (:pEMP_NO, :pSEQ, :pDATE, :pCODE, :pDEPT)");
    Query ms(c, order.arg("QA140MS")), hs(c, order.arg("QA140HS"));
    auto addOrder = [&](const QString &no, const QString &date, const QString &code, const QString &deptCode) {
        for (Query *q : { &ms, &hs }) {
            q->bindAll({ { "pEMP_NO", no }, { "pSEQ", QString(QString(date).remove(u'-') + "01") }, { "pDATE", date },
                { "pCODE", code }, { "pDEPT", deptCode } });
            q->exec();
        }
    };
    Query plan(c,
        "INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES ('202501', :pEMP_NO, :pDAY, "
        ":pKIND, :pPART)");
    int expected = 0;
    for (int i = 0; i < kTeams * kPerTeam; ++i) {
        const QString no = benchEmpNo(i), deptCode = insa::bench::benchTeam(i / kPerTeam);
        const bool executive = i % 100 == 99;
        emp.bindAll(
            { { "pEMP_NO", no }, { "pKIND", executive ? "01" : "02" }, { "pDEPT", deptCode }, { "pAFF", "N" } });
        emp.exec();
        addOrder(no, "2020-03-02", "01", deptCode);
        if (i % 3 != 2) {
            plan.bindAll({ { "pEMP_NO", no }, { "pDAY", kDay }, { "pKIND", i % 7 == 0 ? "21" : "01" },
                { "pPART", i % 2 ? "F10" : "01" } });
            plan.exec();
        }
        if (i % 60 == 1)
            addOrder(no, "2025-01-02", "11", deptCode);
        bool generated = !executive;
        if (i % 100 == 5) {
            c.execute(QStringLiteral("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_WORK_EXCP_YN) VALUES ('%1', "
                                     "'2025-01-01', 'Y')")
                          .arg(no));
            generated = false;
        }
        if (i % 150 == 7) {
            c.execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES ('%1', '%2', '05')")
                          .arg(kDay, no));
            generated = false;
        }
        if (i % 75 == 3)
            c.execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO) VALUES ('%1', '%2')").arg(kDay, no));
        expected += generated ? 1 : 0;
    }
    emp.bindAll({ { "pEMP_NO", kHrUser }, { "pKIND", "02" }, { "pDEPT", "1100" }, { "pAFF", "Y" } });
    emp.exec();
    addOrder(kHrUser, "2020-03-02", "01", "1100");
    tx.commit();
    insa::bench::gatherStatistics(c);
    return expected + 1;
}

// Generates the day once; returns the seconds, or a negative number when the rows are wrong.
double run(Connection &c)
{
    const int expected = fill(c);
    const qint64 before = Query::scalar(c, "SELECT COUNT(*) FROM QB040MS").toLongLong();
    QElapsedTimer t;
    t.start();
    c.beginIfNone();
    StoredProc proc(c, "PR_QBI050_01");
    proc.setParam("pWORK_MONT", "202501");
    proc.setParam("pWORK_DATE", kDay);
    proc.setParam("pWORK_DAY", "월");
    proc.setParam("pDEPT_DATE", kDay);
    proc.setParam("pDEPT_CODE", QString());
    proc.setParam("pAPPR_KIND", "X");
    proc.setParam("pAPPR_YN", "X");
    proc.setParam("pU_EMP_NO", kHrUser);
    proc.setParam("pU_IP", "10.0.0.9");
    proc.execProc();
    c.commit();
    const double seconds = t.nsecsElapsed() / 1e9;
    const qint64 added = Query::scalar(c, "SELECT COUNT(*) FROM QB040MS").toLongLong() - before;
    if (added != expected) {
        std::printf("  %lld rows inserted, %d expected\n", static_cast<long long>(added), expected);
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
    std::printf("%-10s PR_QBI050_01: one day of %d employees in %.3f s (limit %.3f s)\n", label, kTeams * kPerTeam,
        seconds, limit);
    return seconds < insa::bench::limit(limit);
}

} // namespace

int benchMain(int argc, char **argv)
{
    registerProgramProcedures();
    QCoreApplication app(argc, argv);
    return insa::bench::runOnEngines(QStringLiteral("daily"), run, report, 0.3, 0.175);
}

const insa::bench::Registration registration("daily_generation", benchMain);

} // namespace daily_generation_bench
