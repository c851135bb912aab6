// The labourer rows of one department and day on the overtime application by date (300 planned
// labourers among 2,000, each with two wage rows, a plan for every day of the month, a department
// shift row and applied and worked overtime in the week), followed by every listed labourer's
// weekly extended hours; then the date list of the month with its personnel and final marks over
// all applications. In-memory SQLite; five runs each, the median counts. Exit status 1 when the
// rows take 100 ms or more or the date list 200 ms or more.
#include "BenchSize.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchLabourers.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "database/procs/overtime/OtHours.h"
#include "labour/overtime/LabourOtDay.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace labour_ot_day_bench {

using namespace insa::db;
using Screen = TfrmLabourOtDay::Screen;

namespace {

const int kLabourers = insa::bench::sized(2000, 200);
const int kInDepartment = insa::bench::sized(300, 30);
// Index 18 of dayOf, an even one, so each labourer has an overtime application on this day. It
// also lies inside the one week that fill inserts.
const QString kDay = QStringLiteral("2025-09-03");

// The first kInDepartment labourers share department 3300, and the rest spread over 3400 to 3409
// by their last digit: 305 goes to 3405.
QString deptOf(int i)
{
    return i < kInDepartment ? QStringLiteral("3300") : QStringLiteral("34%1").arg(i % 10, 2, 10, QLatin1Char('0'));
}

// Valid for 0 to 30: 0 is 2025-08-16, 15 is 2025-08-31, 16 is 2025-09-01 and 30 is 2025-09-15.
// Other values run outside the period or give dates that do not exist.
QString dayOf(int d)
{
    // The pay period 2025-08-16 to 2025-09-15.
    return d < 16 ? QStringLiteral("2025-08-%1").arg(d + 16, 2, 10, QLatin1Char('0'))
                  : QStringLiteral("2025-09-%1").arg(d - 15, 2, 10, QLatin1Char('0'));
}

// Builds the whole data set in one transaction: departments with their shifts, the shift codes,
// the week, then the labourers with their wages, plans and overtime.
void fill(Connection &c)
{
    Transaction tx(c);
    Query dept(c, "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES (:pCODE, :pCODE)");
    Query dated(c,
        "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, "
        "SORT_ORD, R_CODE, R_NAME, R_NAME2) VALUES ('2024-01-01', '2100-01-01', :pCODE, :pCODE, '2', 'Y', 2, 1, "
        ":pPATH, :pCODE, :pCODE)");
    Query shift(c,
        "INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, WORK_O_TIME, "
        "WORK_N_TIME, USE_YN) VALUES (:pDATE, :pDEPT, :pPART, '0900', '1800', '1', '0', 'Y')");
    // These must be the same codes that deptOf hands out, or labourers would belong to departments
    // without a master or shift row.
    QStringList codes { QStringLiteral("3300") };
    for (int d = 0; d < 10; ++d)
        codes << QStringLiteral("34%1").arg(d, 2, 10, QLatin1Char('0'));
    for (const QString &code : codes) {
        dept.bindAll({ { "pCODE", code } });
        dept.exec();
        dated.bindAll({ { "pCODE", code }, { "pPATH", QString(QStringLiteral("00001000") + code) } });
        dated.exec();
        // Six shift rows for each department, all dated before kDay, so a lookup by date has older
        // rows to pass over.
        for (const char *date : { "2023-01-01", "2024-01-01", "2025-07-01" })
            for (const char *part : { "01", "02" }) {
                shift.bindAll({ { "pDATE", date }, { "pDEPT", code }, { "pPART", part } });
                shift.exec();
            }
    }
    c.execute("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1) VALUES ('Q043', '01', '주간', '0900'), "
              "('Q043', '02', '야간', '2200')");
    // The week runs from Monday to Sunday around kDay. If kDay moves out of it, this row has to
    // move too.
    c.execute("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, MAX_HOUR_CNT) VALUES "
              "('1', '2025-09-01', '2025-09-07', 12)");
    Query lab(c,
        "INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, CONT_TYPE, DEPT_CODE, WORK_AREA, LAB_BGN_DATE, REQU_DATE, "
        "LAB_CLAS) VALUES (:pNO, :pNAME, '1', :pDEPT, :pDEPT, '2025-01-01', '2024-12-01', '01')");
    Query wage(c,
        "INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, MEDI_TAYN, AFF_DEPT, ACCT_DEPT) VALUES "
        "(:pNO, :pDATE, 80000, 10000, '0', :pDEPT, :pDEPT)");
    Query plan(c,
        "INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES ('202509', :pNO, :pDATE, "
        "'0', :pPART)");
    Query applied(c,
        "INSERT INTO QG105MS (LAB_DATE, LAB_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS, BIGO, "
        "SECT_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES (:pDATE, :pNO, '0900', '2100', 2.5, 0, '행사', '본관', "
        "'N', :pAFF, 'N')");
    Query worked(c,
        "INSERT INTO QG106MS (LAB_DATE, LAB_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT) VALUES (:pDATE, :pNO, "
        "'0900', '2000', 2, 0)");
    for (int i = 0; i < kLabourers; ++i) {
        const QString no = QStringLiteral("1650%1").arg(i, 4, 10, QLatin1Char('0'));
        lab.bindAll({ { "pNO", no }, { "pNAME", QStringLiteral("노무%1").arg(i) }, { "pDEPT", deptOf(i) } });
        lab.exec();
        // Both wage rows start before the period. A query that joined them without choosing one
        // would return each labourer twice, and the check for exactly kInDepartment rows would
        // fail.
        for (const char *date : { "2025-01-01", "2025-06-01" }) {
            wage.bindAll({ { "pNO", no }, { "pDATE", date }, { "pDEPT", deptOf(i) } });
            wage.exec();
        }
        // With 2,000 labourers this makes 62,000 plans, 32,000 applications and 30,000 worked
        // records, as 16 of the 31 indexes are even and 15 odd.
        for (int d = 0; d < 31; ++d) {
            const QString date = dayOf(d);
            // Every third labourer, starting with the first, is on part 02 and the others on 01.
            // The plan month stays 202509 for the August days too, since they belong to the same
            // pay period.
            plan.bindAll(
                { { "pNO", no }, { "pDATE", date }, { "pPART", i % 3 ? QStringLiteral("01") : QStringLiteral("02") } });
            plan.exec();
            // A date has either an application or worked overtime, not both. In the week of kDay,
            // applications fall on September 1, 3, 5 and 7 and worked hours on 2, 4 and 6.
            if (d % 2 == 0) {
                // Only the applications of indexes 0 to 8, August 16 to 24, carry Y here, so the
                // month mixes both marks.
                applied.bindAll({ { "pNO", no }, { "pDATE", date },
                    { "pAFF", d < 10 ? QStringLiteral("Y") : QStringLiteral("N") } });
                applied.exec();
            } else {
                worked.bindAll({ { "pNO", no }, { "pDATE", date } });
                worked.exec();
            }
        }
    }
    tx.commit();
}

// Times the row query together with one weekly calculation for each labourer found, and returns
// milliseconds. The row count and the sum of hours go out through the pointers.
double rowsOnce(Connection &c, int *rows, QString *sum)
{
    QElapsedTimer timer;
    timer.start();
    Query q(c, TfrmLabourOtDay::LabourerRowsSQL(Screen::Application));
    q.bindAll({ { "pDAY", kDay }, { "pDEPT_CODE", QStringLiteral("3300") } });
    q.exec();
    // The numbers are collected first, so the row query is read to its end before the weekly
    // calculations start on the same connection. Column 0 of the query has to stay the labourer
    // number.
    QStringList labourers;
    while (q.next())
        labourers << q.str(0);
    insa::Decimal total;
    // The second date is the day after kDay, written out, so it does not follow when kDay is
    // changed.
    for (const QString &labNo : labourers)
        total = total
            + insa::overtime::WeekExtendedHours(
                c, labNo, kDay, QStringLiteral("2025-09-04"), insa::overtime::labourOtTables())
                  .extendedHours;
    *rows = int(labourers.size());
    *sum = total.toString();
    return timer.nsecsElapsed() / 1e6;
}

// Also in milliseconds. The bound dates are the first and last that dayOf yields, and reading each
// row to count it is part of the measured time.
double datesOnce(Connection &c, int *days)
{
    QElapsedTimer timer;
    timer.start();
    Query q(c, TfrmLabourOtDay::DateListSQL(Screen::Application, QStringLiteral("202509"), QStringLiteral("16")));
    q.bindAll({ { "pFROM", QStringLiteral("2025-08-16") }, { "pTO", QStringLiteral("2025-09-15") } });
    q.exec();
    *days = 0;
    while (q.next())
        ++*days;
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int benchMain(int argc, char **argv)
{
    // No form is created here, only SQL text taken from the screen's class, so an application
    // without a GUI is enough.
    QCoreApplication app(argc, argv);
    // Opened without a seed directory; the rows the queries need come from fill.
    insa::bench::BenchDatabase database;
    if (!database)
        return 2;
    Connection &c = *database;
    fill(c);

    std::vector<double> rowTimes;
    std::vector<double> dateTimes;
    int rows = 0;
    int days = 0;
    QString sum;
    for (int i = 0; i < 5; ++i) {
        rowTimes.push_back(rowsOnce(c, &rows, &sum));
        dateTimes.push_back(datesOnce(c, &days));
    }
    const double r = insa::bench::median(rowTimes);
    const double d = insa::bench::median(dateTimes);
    std::printf(
        "labourer overtime by date, one department: %d labourers with weekly sums (total %s h) in %.1f ms (limit "
        "100 ms)\n",
        rows, qPrintable(sum), r);
    std::printf(
        "labourer overtime by date, date list of a month over %d labourers: %d days in %.1f ms (limit 200 ms)\n",
        kLabourers, days, d);
    // The counts are compared exactly, because fill determines them. The list must have all 31
    // days of the period although only 16 of them have applications.
    return rows == kInDepartment && days == 31 && r < insa::bench::limit(100.0) && d < insa::bench::limit(200.0) ? 0
                                                                                                                 : 1;
}

const insa::bench::Registration registration("labour_ot_day", benchMain);

} // namespace labour_ot_day_bench
