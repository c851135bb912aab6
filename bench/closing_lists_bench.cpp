// Reads the attendance and overtime lists of the monthly closing for 3,000 employees in three
// departments over a month (93,000 day rows, 31,000 overtime rows) on an in-memory SQLite
// database. Prints the time; exit status 1 when both lists take 1 s or more.
#include "BenchEngines.h"
#include "BenchSize.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "database/procs/attendance/MonthClosing.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>

namespace closing_lists_bench {

using namespace insa::db;

namespace {

// Employees are dealt round three departments, so a multiple of three gives them equal shares:
// 1,000 each at full size, 50 at the small one.
const int kEmployees = insa::bench::sized(3000, 150);
const char *const kDepts[] = { "2300", "2400", "2500" };

// Takes the period from var, the same object the lists are opened with, so the rows loaded always
// match the days asked for.
void fill(Connection &c, const TQWorkVar &var)
{
    Transaction tx(c);
    for (int i = 0; i < 3; ++i) {
        Query d(c, "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES (:pCODE, :pCODE)");
        d.bind("pCODE", kDepts[i]).exec();
        Query v(c,
            "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, "
            "SORT_ORD, R_CODE, R_NAME, R_NAME2) VALUES ('2020-01-01', '2100-01-01', :pCODE, :pCODE, '2', 'Y', 2, "
            ":pORD, :pPATH, :pCODE, :pCODE)");
        // The path puts two upper levels in front of the code, 000010002300 for the first
        // department, in line with the level 2 in the statement. No rows are written for those
        // upper departments.
        v.bind("pCODE", kDepts[i]).bind("pORD", i).bind("pPATH", QStringLiteral("00001000") + kDepts[i]).exec();
    }
    Query emp(c,
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_ENT_DATE) VALUES (:pEMP_NO, 'x', :pKIND, "
        "'2020-01-01')");
    // Each employee's order is written to both QA140MS and QA140HS with the same values, dated
    // 2020 and so in force throughout the period.
    Query ms(c,
        "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, ANN_POS_CODE) "
        "VALUES (:pEMP_NO, '2020010101', '2020-01-01', '01', :pDEPT, :pPOS)");
    Query hs(c,
        "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, ANN_POS_CODE) "
        "VALUES (:pEMP_NO, '2020010101', '2020-01-01', '01', :pDEPT, :pPOS)");
    Query day(c, "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES (:pWORK_DATE, :pEMP_NO, :pWORK_KIND)");
    Query ot(c, "INSERT INTO QB070MS (WORK_DATE, EMP_NO, DAY_E_OT, DAY_N_OT) VALUES (:pWORK_DATE, :pEMP_NO, 2, 1)");
    // Five days of 01, two of 21, one of 32 and one of 22. Starting at e + d shifts the pattern by
    // a day from one employee to the next, so each date has a mix of kinds.
    static const char *const kinds[] = { "01", "01", "01", "01", "01", "21", "21", "32", "22" };
    const QDate from = QDate::fromString(var.FromDate, Qt::ISODate);
    // Both ends count, hence the + 1: 16 December to 15 January is 30 days apart and gives 31 rows
    // per employee, 93,000 in all.
    const int days = int(from.daysTo(QDate::fromString(var.ToDate, Qt::ISODate))) + 1;
    for (int e = 0; e < kEmployees; ++e) {
        const QString empNo = QStringLiteral("10%1").arg(e, 6, 10, QLatin1Char('0'));
        emp.bindAll({ { "pEMP_NO", empNo }, { "pKIND", e % 2 ? "02" : "03" } });
        emp.exec();
        for (Query *order : { &ms, &hs }) {
            // Department goes by e % 3 and position by e % 4, so both positions occur in every
            // department.
            order->bindAll({ { "pEMP_NO", empNo }, { "pDEPT", kDepts[e % 3] }, { "pPOS", e % 4 ? "13" : "30" } });
            order->exec();
        }
        for (int d = 0; d < days; ++d) {
            const QString date = from.addDays(d).toString(Qt::ISODate);
            day.bindAll({ { "pWORK_DATE", date }, { "pEMP_NO", empNo }, { "pWORK_KIND", kinds[(e + d) % 9] } });
            day.exec();
            // Day indexes 0, 3, 6 up to 30 get an overtime row, 11 per employee over 31 days.
            if (d % 3 == 0) {
                ot.bindAll({ { "pWORK_DATE", date }, { "pEMP_NO", empNo } });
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
    // Creates the tables, so it has to run before fill.
    insa::bench::migrateSqlite(c);
    TQWorkVar var;
    // The closing month is January 2025 although its days begin on 16 December, so the period
    // crosses a year end.
    var.Month = QStringLiteral("202501");
    var.FromDate = QStringLiteral("2024-12-16");
    var.ToDate = QStringLiteral("2025-01-15");
    fill(c, var);

    insa::data::DataSet work, overtime;
    QElapsedTimer t;
    // One clock covers both lists, and each is opened once. The fill lies before it and is not
    // counted.
    t.start();
    insa::attendance::openWorkList(c, var, insa::attendance::ClosingKinds::All, work);
    insa::attendance::openOvertimeList(c, var, insa::attendance::ClosingKinds::All, overtime);
    const qint64 ms = t.elapsed();
    std::printf("closing lists: %d + %d rows over %d employees in %lld ms\n", work.recordCount(),
        overtime.recordCount(), kEmployees, static_cast<long long>(ms));
    // The limit is in milliseconds here, like t.elapsed(): 1,000 at full size and 10,000 in the
    // small run. The row counts are printed for the reader, and the time alone decides the exit
    // status.
    return ms < insa::bench::limit(1000) ? 0 : 1;
}

// Registers the entry function under the bench's name while static objects are constructed.
const insa::bench::Registration registration("closing_lists", benchMain);

} // namespace closing_lists_bench
