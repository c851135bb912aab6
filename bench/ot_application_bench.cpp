// The employee rows of one department and day on the overtime application (300 eligible employees
// among 1,500, each with an order, a work plan, a department shift row and applied and actual
// overtime in the week), followed by every employee's weekly extended hours, on an in-memory
// SQLite database. Runs five times; the median counts. Prints the time; exit status 1 when it
// takes 100 ms or more.
#include "BenchEngines.h"
#include "BenchSize.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "database/procs/overtime/OtHours.h"
#include "overtime/QBI065.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace ot_application_bench {

using namespace insa::db;

namespace {

const int kEmployees = insa::bench::sized(1500, 150);
// Must not exceed kEmployees: deptOf puts the employees below this index into department 2300, and
// benchMain expects exactly this many rows back.
const int kInDepartment = insa::bench::sized(300, 30);
// Lies inside the week 2025-01-06 to 2025-01-12 that fill writes to QB023MS, and is one of the
// days with applied overtime.
const QString kDay = QStringLiteral("2025-01-08");

// Employees past the first kInDepartment are spread over ten other departments by the last digit
// of their index: 300 goes to 2400 and 307 to 2407.
QString deptOf(int i)
{
    return i < kInDepartment ? QStringLiteral("2300") : QStringLiteral("24%1").arg(i % 10, 2, 10, QLatin1Char('0'));
}

// Writes the departments first, then the codes, the week and the shifts, then the employees with
// their rows, all in one transaction that is committed at the end.
void fill(Connection &c)
{
    Transaction tx(c);
    Query dept(c, "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES (:pCODE, :pCODE)");
    Query dated(c,
        "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, "
        "SORT_ORD, R_CODE, R_NAME, R_NAME2) VALUES ('2024-01-01', '2100-01-01', :pCODE, :pCODE, '1', 'Y', 2, 1, "
        ":pPATH, :pCODE, :pCODE)");
    // This list has to cover each code deptOf can return, 2300 and 2400 to 2409, or some employees
    // would belong to a department without master, dated and shift rows.
    QStringList codes { QStringLiteral("2300") };
    for (int d = 0; d < 10; ++d)
        codes << QStringLiteral("24%1").arg(d, 2, 10, QLatin1Char('0'));
    for (const QString &code : codes) {
        dept.bindAll({ { "pCODE", code } });
        dept.exec();
        // The path is the codes of the levels above followed by the department's own code, so 2300
        // gets 000010002300.
        dated.bindAll({ { "pCODE", code }, { "pPATH", QString(QStringLiteral("00001000") + code) } });
        dated.exec();
    }
    c.execute("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1) VALUES ('Q043', '01', '주간', '0900'), "
              "('Q043', 'NT', '야간', '2200'), ('Q045', '01', '정상', NULL)");
    c.execute("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, MAX_HOUR_CNT) VALUES "
              "('1', '2025-01-06', '2025-01-12', 12)");
    Query shift(c,
        "INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, WORK_O_TIME, "
        "WORK_N_TIME, USE_YN) VALUES (:pDATE, :pDEPT, :pPART, '0900', '1700', '0', '0', 'Y')");
    // All three dates lie before kDay, so each department and shift part has several rows that had
    // begun by then, the newest from 2024-07-01. That makes 11 x 3 x 2 = 66 rows.
    for (const QString &code : codes)
        for (const char *date : { "2023-01-01", "2024-01-01", "2024-07-01" })
            for (const char *part : { "01", "NT" }) {
                shift.bindAll({ { "pDATE", date }, { "pDEPT", code }, { "pPART", part } });
                shift.exec();
            }
    Query emp(c,
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_POS_CODE, EMP_DUTY_CODE, EMP_CLS_CODE, "
        "EMP_AFF_DEPT_CODE, EMP_ACC_DEPT_CODE, EMP_ENT_DATE, EMP_JOB) VALUES (:pNO, :pNAME, '02', '15', '05', '03', "
        ":pDEPT, :pDEPT, '2020-01-01', '객장')");
    Query order(c, "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES (:pNO, :pSEQ, :pDATE, '01')");
    Query orderHs(c,
        "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_KIND_CODE, ANN_POS_CODE, "
        "ANN_AFF_DEPT_CODE) VALUES (:pNO, :pSEQ, :pDATE, '01', '02', '15', :pDEPT)");
    Query plan(c,
        "INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES ('202502', :pNO, :pDATE, "
        "'01', :pPART)");
    Query applied(c,
        "INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS, BIGO, "
        "SECT_APPR_YN, AFF_APPR_YN) VALUES (:pDATE, :pNO, '0900', '2100', 3.5, 0, '행사', '본관', 'N', 'N')");
    Query actual(c,
        "INSERT INTO QB070MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT) VALUES (:pDATE, :pNO, "
        "'0900', '2000', 2.5, 0)");
    for (int i = 0; i < kEmployees; ++i) {
        const QString no = QStringLiteral("1020%1").arg(i, 4, 10, QLatin1Char('0'));
        emp.bindAll({ { "pNO", no }, { "pNAME", QStringLiteral("직원%1").arg(i) }, { "pDEPT", deptOf(i) } });
        emp.exec();
        // Three yearly orders, 2021-03-01 to 2023-03-01. The head row and the history row carry
        // the same employee, sequence number and date, and each history row names the employee's
        // current department.
        for (int seq = 1; seq <= 3; ++seq) {
            const QString date = QStringLiteral("202%1-03-01").arg(seq);
            order.bindAll({ { "pNO", no }, { "pSEQ", QString::number(seq) }, { "pDATE", date } });
            order.exec();
            orderHs.bindAll(
                { { "pNO", no }, { "pSEQ", QString::number(seq) }, { "pDATE", date }, { "pDEPT", deptOf(i) } });
            orderHs.exec();
        }
        // Covers the seven days of the QB023MS week. Each day has a work plan; the even days 6, 8,
        // 10 and 12 get applied overtime and the odd days 7, 9 and 11 actual overtime, so no day
        // has both.
        for (int d = 6; d <= 12; ++d) {
            const QString date = QStringLiteral("2025-01-%1").arg(d, 2, 10, QLatin1Char('0'));
            // Every third employee, starting with index 0, is on the NT part for the whole week
            // and the others are on 01.
            plan.bindAll(
                { { "pNO", no }, { "pDATE", date }, { "pPART", i % 3 ? QStringLiteral("01") : QStringLiteral("NT") } });
            plan.exec();
            if (d % 2 == 0) {
                applied.bindAll({ { "pNO", no }, { "pDATE", date } });
                applied.exec();
            } else {
                actual.bindAll({ { "pNO", no }, { "pDATE", date } });
                actual.exec();
            }
        }
    }
    tx.commit();
}

// Returns the milliseconds for the whole sequence: building the statement, reading the
// department's rows, then one weekly calculation per employee. The row count and the summed hours
// go out through the pointers, which must not be null.
double runOnce(Connection &c, int *rows, QString *sum)
{
    QElapsedTimer timer;
    timer.start();
    Query q(c, TfrmQBI065::EmployeeRowsSQL(QStringLiteral("2025-01-31")));
    q.bindAll({ { "pDAY", kDay }, { "pDEPT_CODE", QStringLiteral("2300") } });
    q.exec();
    // The employee numbers are collected first, so the result is read to its end before the weekly
    // calculations start using the same connection.
    QStringList employees;
    while (q.next())
        employees << q.str(1); // WORK_DATE, EMP_NO, ...
    // Adding up every result lets benchMain print a total that can be compared between runs.
    insa::Decimal total;
    for (const QString &empNo : employees)
        total = total + insa::overtime::WeekExtendedHours(c, empNo, kDay, QStringLiteral("2025-01-09")).extendedHours;
    *rows = int(employees.size());
    *sum = total.toString();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    insa::bench::BenchDatabase database;
    // Status 2 keeps a database that could not be set up apart from status 1, a slow or incomplete
    // run.
    if (!database)
        return 2;
    // A reference into database, which therefore has to stay in scope until the last run is done.
    Connection &c = *database;
    fill(c);

    std::vector<double> times;
    int rows = 0;
    QString sum;
    // The data is filled once and shared by the five runs. Each run overwrites rows and sum, so
    // the values printed are those of the last one.
    for (int i = 0; i < 5; ++i)
        times.push_back(runOnce(c, &rows, &sum));
    // After sorting, index 2 is the median: 80, 70, 95, 75 and 300 ms give 80, so a single slow
    // run does not decide the result.
    std::sort(times.begin(), times.end());
    std::printf(
        "overtime application, one department: %d employees with weekly sums (total %s h) in %.1f ms (limit 100 ms)\n",
        rows, qPrintable(sum), times[2]);
    // The row count is checked with the time, since a query that found too few employees would
    // also be quicker.
    return rows == kInDepartment && times[2] < insa::bench::limit(100.0) ? 0 : 1;
}

const insa::bench::Registration registration("ot_application", benchMain);

} // namespace ot_application_bench
