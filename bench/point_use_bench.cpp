// The point use report (QIS153) with the base date from 2004-01-01: 3,000 employees in 50 teams,
// 20,000 point conversions and 100,000 coupon lines at outlets of every kind. Every row and column
// is read; the search runs three times and the median counts. Prints the times; exit status 1
// when a run is too slow or a total is wrong.
#include "BenchSize.h"
#include "bench/BenchCompany.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "facilities/points/PointReports.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace point_use_bench {

using namespace insa::db;

namespace {

const int kEmployees = insa::bench::sized(3000, 300);
const int kTeams = insa::bench::sized(50, 5);
const int kConversions = insa::bench::sized(20000, 2000);
const int kLines = insa::bench::sized(100000, 5000);
// The first three codes are the ones runOnce() binds as :pGOLF, :pLEISURE1 and :pLEISURE2. The
// lines pick an outlet with i % 7, so the modulus has to follow the length of this list.
const char *const kOutlets[] = { "5038", "5073", "5101", "1001", "3001", "4001", "5002" };

// Writes teams, employees, conversions and coupon lines in one transaction. Each coupon line is
// worth 100, which run() relies on for its check.
void fill(Connection &c)
{
    Transaction tx(c);
    insa::bench::addTeamTree(c, kTeams);
    Query emp(c,
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_ACC_DEPT_CODE, EMP_POS_CODE, "
        "EMP_ENT_DATE) VALUES (:pNO, :pNAME, :pDEPT, :pDEPT, '20', '2015-03-02')");
    for (int e = 0; e < kEmployees; ++e) {
        emp.bindAll({ { "pNO", insa::bench::benchEmpNo(e) }, { "pNAME", QStringLiteral("사원%1").arg(e) },
            { "pDEPT", insa::bench::benchTeam(e % kTeams) } });
        emp.exec();
    }
    Query conv(c,
        "INSERT INTO QI150MS (ISSU_NUM, EMP_NO, PLAN_MONT, ISSU_DATE, CONVERSION_CODE, POINT_AMT) "
        "VALUES (:pNUM, :pEMP, '202401', :pDATE, :pCODE, :pAMT)");
    for (int i = 0; i < kConversions; ++i) {
        // Days stop at 28 so that each month, February included, gets a valid date: conversion 25
        // falls on 20240226.
        conv.bindAll({ { "pEMP", insa::bench::benchEmpNo(i % kEmployees) },
            { "pDATE",
                QStringLiteral("2024%1%2")
                    .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                    .arg(i % 28 + 1, 2, 10, QLatin1Char('0')) },
            { "pCODE", i % 10 == 9 ? QStringLiteral("R") : QStringLiteral("T") } });
        // The number goes up by one each time the employees have all had a turn, so no employee
        // gets the same number twice: conversion 7,000 is the third of employee 1,000. Every tenth
        // conversion is negative, along with its code R.
        conv.bind(QStringLiteral("pNUM"), qint64(i / kEmployees + 1))
            .bind(QStringLiteral("pAMT"), qint64(i % 10 == 9 ? -1000 : 10000));
        conv.exec();
    }
    Query line(c,
        "INSERT INTO QI152MS (COUPON_NO, SEQ_NO, EMP_NO, ISSUE_DATE, USE_DATE, UPJANG_CODE, USE_AMT) "
        "VALUES (:pNO, 1, :pEMP, :pDATE, :pDATE, :pUPJANG, 100)");
    for (int i = 0; i < kLines; ++i) {
        // Coupon numbers are unique because they hold the line index. One date serves as both
        // issue and use date and lies in 2024, inside the period searched.
        line.bindAll({ { "pNO", QStringLiteral("B%1").arg(i, 9, 10, QLatin1Char('0')) },
            { "pEMP", insa::bench::benchEmpNo(i % kEmployees) },
            { "pDATE",
                QStringLiteral("2024%1%2")
                    .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                    .arg(i % 28 + 1, 2, 10, QLatin1Char('0')) },
            { "pUPJANG", QString::fromLatin1(kOutlets[i % 7]) } });
        line.exec();
    }
    tx.commit();
}

// Returns the seconds of one search and puts the sum of USE_TOT into used, so the caller can check
// the result as well as the speed.
double runOnce(Connection &c, qint64 *used)
{
    QElapsedTimer t;
    t.start();
    Query q(c, TfrmQIS153::UseStatusSQL(true));
    // The search has to take in all employees and all of 2024, since the expected total counts
    // every coupon line.
    q.bindAll({ { "pBGN", "20040101" }, { "pEND", "20241231" }, { "pEND_DATE", "2024-12-31" }, { "pEMP_NO", "%" },
        { "pGOLF", "5038" }, { "pLEISURE1", "5073" }, { "pLEISURE2", "5101" } });
    q.exec();
    const int total = q.indexOf(QStringLiteral("USE_TOT"));
    qint64 sum = 0;
    while (q.next()) {
        // The texts are thrown away; reading them puts the cost of fetching each column into the
        // time.
        for (int i = 0; i < q.fieldCount(); ++i)
            q.str(i);
        sum += q.int64(total);
    }
    *used = sum;
    return t.nsecsElapsed() / 1e9;
}

double run(Connection &c)
{
    fill(c);
    std::vector<double> times;
    qint64 used = 0;
    for (int i = 0; i < 3; ++i)
        times.push_back(runOnce(c, &used));
    std::sort(times.begin(), times.end());
    // Full size expects 100,000 lines of 100, or 10,000,000. The sum checked is that of the last
    // search, and -1 reports a wrong one; times[1] is the median of three.
    return used == qint64(kLines) * 100 ? times[1] : -1;
}

} // namespace

int benchMain(int argc, char **argv)
{
    // Has to precede QApplication, because Qt chooses its platform plugin in that constructor.
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    return insa::bench::runOnEngines(
        QStringLiteral("pointuse"), run,
        [](const char *engine, double seconds, double limit) {
            std::printf("%-10s point use of 3,000 employees: %s%.3f s (limit %.0f s)\n", engine,
                seconds < 0 ? "FAILED " : "", seconds < 0 ? 0.0 : seconds, limit);
            // Without the first condition the -1 for a wrong total would be under the limit and
            // pass.
            return seconds >= 0 && seconds < insa::bench::limit(limit);
        },
        1.0, 2.0);
}

const insa::bench::Registration registration("point_use", benchMain);

} // namespace point_use_bench
