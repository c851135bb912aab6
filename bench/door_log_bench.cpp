// The office door log (QII220) of one day: 500 employees in 50 teams, 500,000 passages over 25
// days (20,000 a day, a tenth of them by cards of no employee), on an in-memory SQLite database.
// Every row and column of the day is read; the search runs five times and the median counts.
// Prints the time; exit status 1 when it takes 0.2 s or more or the count is wrong.
#include "BenchSize.h"
#include "bench/BenchCompany.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "facilities/office/QII220.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace door_log_bench {

using namespace insa::db;

namespace {

const int kEmployees = insa::bench::sized(500, 50);
const int kTeams = insa::bench::sized(50, 5);
const int kDays = insa::bench::sized(25, 3);
const int kPerDay = insa::bench::sized(20000, 1000);

QString day(int d)
{
    return QStringLiteral("2025-03-%1").arg(d + 1, 2, 10, QLatin1Char('0'));
}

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
    Query pass(c, "INSERT INTO QI220MS (MEMBER_NO, DIRECTION, PASSTIME) VALUES (:pNO, :pDIR, :pTIME)");
    for (int d = 0; d < kDays; ++d) {
        for (int i = 0; i < kPerDay; ++i) {
            // Every tenth card belongs to nobody on the staff.
            const QString card = i % 10 == 9 ? QStringLiteral("99%1").arg(i, 8, 10, QLatin1Char('0'))
                                             : insa::bench::benchEmpNo(i % kEmployees) + QStringLiteral("00");
            const int second = i * 86400 / kPerDay;
            pass.bindAll({ { "pNO", card }, { "pDIR", i % 2 ? QStringLiteral("OUT") : QStringLiteral("IN") },
                { "pTIME",
                    day(d)
                        + QStringLiteral(" %1:%2:%3")
                              .arg(second / 3600, 2, 10, QLatin1Char('0'))
                              .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                              .arg(second % 60, 2, 10, QLatin1Char('0')) } });
            pass.exec();
        }
    }
    tx.commit();
}

double runOnce(Connection &c, int *rowCount)
{
    QElapsedTimer t;
    t.start();
    Query q(c, TfrmQII220::PassagesSQL());
    q.bind(QStringLiteral("pDEPT_DATE"), QStringLiteral("2025-03-31"))
        .bind(QStringLiteral("pFROM_TIME"), day(kDays / 2))
        .bind(QStringLiteral("pTO_TIME"), day(kDays / 2) + QStringLiteral(" 99:99:99"));
    q.exec();
    int n = 0;
    while (q.next()) {
        for (int i = 0; i < q.fieldCount(); ++i)
            q.str(i);
        ++n;
    }
    *rowCount = n;
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    insa::bench::BenchDatabase database;
    if (!database)
        return 2;
    Connection &c = *database;
    fill(c);
    std::vector<double> times;
    int rows = 0;
    for (int i = 0; i < 5; ++i)
        times.push_back(runOnce(c, &rows));
    std::sort(times.begin(), times.end());
    std::printf("door log of one day: %d rows in %.3f s (limit 0.200 s)\n", rows, times[2]);
    return rows == kPerDay * 9 / 10 && times[2] < insa::bench::limit(0.2) ? 0 : 1;
}

const insa::bench::Registration registration("door_log", benchMain);

} // namespace door_log_bench
