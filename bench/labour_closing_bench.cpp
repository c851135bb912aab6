// Reads the attendance and overtime overviews of the labourers' monthly closing for 2,000
// labourers in four departments over a month of 31 days (62,000 day rows, 20,000 overtime rows) on
// an in-memory SQLite database. Prints the time; exit status 1 when both take 1 s or more.
#include "BenchEngines.h"
#include "BenchSize.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "database/procs/labour/attendance/LabourClosingLists.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>

namespace labour_closing_bench {

using namespace insa::db;

namespace {

const int kLabourers = insa::bench::sized(2000, 200);
// The loop in fill and the remainders by 4 rely on exactly four entries here.
const char *const kDepts[] = { "2100", "2200", "2300", "2400" };

// Writes the departments first, then for each labourer the master row, three wage rows, 31 day
// rows and ten overtime rows, all in one transaction.
void fill(Connection &c, const TQLabWorkVar &var)
{
    Transaction tx(c);
    for (int i = 0; i < 4; ++i) {
        Query d(c, "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES (:pCODE, :pCODE)");
        d.bind("pCODE", kDepts[i]).exec();
        Query v(c,
            "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, "
            "SORT_ORD, R_CODE, R_NAME, R_NAME2) VALUES ('2020-01-01', '2100-01-01', :pCODE, :pCODE, '2', 'Y', 2, "
            ":pORD, :pPATH, :pCODE, :pCODE)");
        // The path is a fixed prefix and the code, such as 000010002100.
        v.bind("pCODE", kDepts[i]).bind("pORD", i).bind("pPATH", QStringLiteral("00001000") + kDepts[i]).exec();
    }
    Query lab(c,
        "INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, CONT_TYPE, DEPT_CODE, WORK_AREA, LAB_BGN_DATE) VALUES "
        "(:pNO, 'x', :pCONT, :pDEPT, :pDEPT, '2024-01-01')");
    Query wage(c, "INSERT INTO QG060MS (LAB_NO, STAN_DATE, AFF_DEPT, ACCT_DEPT) VALUES (:pNO, :pSTAN, :pDEPT, :pDEPT)");
    Query day(
        c, "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, OT_TIME, NI_TIME) VALUES (:pNO, :pDAY, :pKIND, 1, 0)");
    Query ot(c, "INSERT INTO QG106MS (LAB_DATE, LAB_NO, DAY_E_OT, DAY_N_OT) VALUES (:pDAY, :pNO, 2, 1)");
    const QDate from = QDate::fromString(var.FromDate, Qt::ISODate);
    for (int l = 0; l < kLabourers; ++l) {
        const QString no = QStringLiteral("1630%1").arg(l, 4, 10, QLatin1Char('0'));
        // Contract type and department come from the same remainder, so each department holds a
        // single type: 0 in 2100, 3 in 2400.
        lab.bindAll({ { "pNO", no }, { "pCONT", QString::number(l % 4) }, { "pDEPT", kDepts[l % 4] } });
        lab.exec();
        // Two wage rows start before the closing period and one after its end on 2025-01-15, so
        // the labourer number alone does not single out a wage row.
        for (const char *stan : { "2024-01-01", "2024-06-01", "2025-02-01" }) {
            // The wage row names the next department, so it differs from the one in the master
            // row: labourer 3 belongs to 2400 but has 2100 here.
            wage.bindAll({ { "pNO", no }, { "pSTAN", stan }, { "pDEPT", kDepts[(l + 1) % 4] } });
            wage.exec();
        }
        // From 2024-12-16 these 31 days end exactly on 2025-01-15, the last day of the period.
        for (int d = 0; d < 31; ++d) {
            const QString date = from.addDays(d).toString(Qt::ISODate);
            // The work kind moves on by one with each day and each labourer, so all of 0 to 8
            // occur.
            day.bindAll({ { "pNO", no }, { "pDAY", date }, { "pKIND", QString::number((l + d) % 9) } });
            day.exec();
            // Days 0, 3 and so on to 27 give ten overtime rows each. Without the second condition
            // day 30 would add an eleventh.
            if (d % 3 == 0 && d < 30) {
                ot.bindAll({ { "pNO", no }, { "pDAY", date } });
                ot.exec();
            }
        }
    }
    tx.commit();
}

} // namespace

int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Connection c(ConnectionConfig::sqliteMemory());
    // The in-memory database starts empty, so the tables must be created before fill.
    insa::bench::migrateSqlite(c);
    TQLabWorkVar var;
    // The closing month 202501 begins in December, so the period crosses the turn of the year.
    var.Month = QStringLiteral("202501");
    var.FromDate = QStringLiteral("2024-12-16");
    var.ToDate = QStringLiteral("2025-01-15");
    fill(c, var);

    insa::data::DataSet work, overtime;
    QElapsedTimer t;
    t.start();
    insa::labour::openLabourWorkList(c, var, {}, work);
    insa::labour::openLabourOvertimeList(c, var, {}, overtime);
    const qint64 ms = t.elapsed();
    std::printf("labour closing overviews: %d + %d rows over %d labourers in %lld ms\n", work.recordCount(),
        overtime.recordCount(), kLabourers, static_cast<long long>(ms));
    // The exit status depends on the summed time of both lists; the row counts are only printed.
    return ms < insa::bench::limit(1000) ? 0 : 1;
}

const insa::bench::Registration registration("labour_closing", benchMain);

} // namespace labour_closing_bench
