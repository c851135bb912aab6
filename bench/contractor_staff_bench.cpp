// The contractor staff register's search (QII090) over 3,000 active contractor staff with
// protected personal data, 200 departments, on an in-memory SQLite
// database: every row and column is read, both department names included. The search runs five
// times and the median counts. Prints the time; exit status 1 when it takes 0.3 s or more or a
// department name is missing.
#include "BenchSize.h"
#include "bench/BenchCompany.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "facilities/contractors/QII090.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace contractor_staff_bench {

using namespace insa::db;

namespace {

const int kStaff = insa::bench::sized(3000, 300);
constexpr int kTeams = 198;
const QString kToday = QStringLiteral("2025-06-15");

void fill(Connection &c)
{
    Transaction tx(c);
    insa::bench::addTeamTree(c, kTeams);
    Query staff(c,
        "INSERT INTO QI120MS (MPCM_NO, MPCM_CODE, MPCM_AFF_DEPT_CODE, MPCM_ACC_DEPT_CODE, MPCM_BGN_DATE, "
        "RESI_NO, MPCM_K_NAME, MPCM_SEX, MPCM_TEL, MPCM_MOBI, MPCM_EMAIL, MPCM_ZIP, MPCM_ADDR_1, MPCM_ADDR_2, "
        "MPCM_FOOD_CARD, MPCM_FOOD_RETU) VALUES (:pNO, '1001', :pAFF, :pACC, '2025-01-02', FN_ZA010MS_03(:pSOC), "
        ":pNAME, 'M', FN_ZA010MS_03('033-123-4567'), FN_ZA010MS_03('010-1234-5678'), "
        "FN_ZA010MS_03('staff@example.com'), '253-930', FN_ZA010MS_10('강원특별자치도 평창군 하린로 1'), "
        "FN_ZA010MS_10('101호'), 'Y', 'N')");
    for (int e = 0; e < kStaff; ++e) {
        staff.bindAll({ { "pNO", QStringLiteral("1725%1").arg(e + 1, 4, 10, QLatin1Char('0')) },
            { "pAFF", insa::bench::benchTeam(e % kTeams) }, { "pACC", insa::bench::benchTeam((e * 7) % kTeams) },
            { "pSOC", QStringLiteral("90%1%2").arg(e % 12 + 1, 2, 10, QLatin1Char('0')).arg("101234567") },
            { "pNAME", QStringLiteral("용역%1").arg(e) } });
        staff.exec();
    }
    tx.commit();
}

// Runs the search and reads every column of every row; returns the seconds taken.
double runOnce(Connection &c, int *rowCount, bool *namesComplete)
{
    QElapsedTimer t;
    t.start();
    Query q(c, TfrmQII090::SearchSQL(kToday, false));
    q.bind(QStringLiteral("pMPCM_NO"), QString());
    q.bind(QStringLiteral("pKIND"), QStringLiteral("17"));
    q.exec();
    int n = 0;
    bool complete = true;
    while (q.next()) {
        for (int i = 0; i < q.fieldCount(); ++i)
            q.str(i);
        complete = complete && !q.str(QStringLiteral("MPCM_AFF_DEPT_NAME")).isEmpty()
            && !q.str(QStringLiteral("MPCM_ACC_DEPT_NAME")).isEmpty();
        ++n;
    }
    *rowCount = n;
    *namesComplete = complete;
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
    bool names = false;
    for (int i = 0; i < 5; ++i)
        times.push_back(runOnce(c, &rows, &names));
    std::sort(times.begin(), times.end());
    std::printf("contractor staff search: %d rows%s in %.3f s (limit 0.300 s)\n", rows,
        names ? "" : " (department names missing)", times[2]);
    return rows == kStaff && names && times[2] < insa::bench::limit(0.3) ? 0 : 1;
}

const insa::bench::Registration registration("contractor_staff", benchMain);

} // namespace contractor_staff_bench
