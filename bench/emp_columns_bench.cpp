// The standard employee column list (EmpColumnsSQL, basic group, names from the order as of a
// date, so the department path of that order) over 5,000 employees with three confirmed orders
// each, 200 departments in two chart versions, on an in-memory SQLite database. Every row and
// column is read; each list runs five times and the median counts. Prints the times; exit status
// 1 when the list takes 100 ms or more.
#include "BenchEngines.h"
#include "BenchSize.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "database/procs/personnel/OrgChart.h"
#include "framework/lib/EmpSql.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace emp_columns_bench {

using namespace insa::db;

namespace {

const int kEmployees = insa::bench::sized(5000, 500);
// Must be at least 2, because fill() spreads the employees by a remainder of kDepartments - 1.
const int kDepartments = insa::bench::sized(200, 20);

// Pads to four digits, so 7 becomes "0007". Department rows, chart nodes and employees all build
// their codes here and therefore match.
QString code(int i)
{
    return QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
}

void fill(Connection &c)
{
    Transaction tx(c);
    Query dept(c, "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_AFF_YN) VALUES (:pCODE, :pNAME, 'Y')");
    for (int i = 0; i < kDepartments; ++i) {
        dept.bindAll({ { "pCODE", code(i) }, { "pNAME", QStringLiteral("부서%1").arg(i) } });
        dept.exec();
    }
    // The first chart version ends the day before the second begins, and the second has no end
    // date. The date 2024-06-01 used in benchMain() falls in the second.
    c.execute("INSERT INTO QA170MS (BGN_DATE, END_DATE) VALUES ('2020-01-01', '2023-12-31')");
    c.execute("INSERT INTO QA170MS (BGN_DATE) VALUES ('2024-01-01')");
    Query node(c,
        "INSERT INTO QA170DT (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD) VALUES (:pBGN, :pCODE, :pUP, "
        ":pSORT)");
    for (const char *bgn : { "2020-01-01", "2024-01-01" }) {
        // The fourth character of the start date tells the versions apart: '0' in 2020 gives four
        // children per node, '4' in 2024 gives five. A department can thus have a different path
        // in each version.
        const int fan = bgn[3] == '0' ? 4 : 5;
        for (int i = 0; i < kDepartments; ++i) {
            // The parent's index is always smaller than the node's own, so the links form a tree
            // under department 0. Department 5 hangs under 1 in the first version, (5 - 1) / 4,
            // and under 0 in the second, (5 - 1) / 5.
            node.bindAll({ { "pBGN", bgn }, { "pCODE", code(i) }, { "pUP", i == 0 ? QString() : code((i - 1) / fan) },
                { "pSORT", i } });
            node.exec();
        }
    }
    // Runs after the nodes of both versions are in, since it works from them; nodes added later
    // would not be covered.
    insa::procs::rebuildOrgChart(c, insa::procs::OrgTables::primary());
    Query codes(c, "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES (:pH, :pD, :pN)");
    for (const char *head : { "Q001", "Q002", "Q005", "Q006" })
        for (int d = 1; d <= 9; ++d) {
            codes.bindAll({ { "pH", head }, { "pD", QStringLiteral("0%1").arg(d) },
                { "pN", QStringLiteral("%1-%2").arg(head).arg(d) } });
            codes.exec();
        }
    Query emp(c,
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_STAY_CODE, EMP_POS_CODE, EMP_CLS_CODE, "
        "EMP_AFF_DEPT_CODE, EMP_ENT_DATE, EMP_SEX_TYPE, EMP_SOC_ID) VALUES (:pNO, :pNAME, '01', '01', :pPOS, "
        "'02', :pDEPT, '2019-03-02', 'F', FN_ZA010MS_03(:pSOC))");
    Query ms(c, "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES (:pNO, :pSEQ, :pDATE, :pCODE)");
    Query hs(c,
        "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_KIND_CODE, ANN_STAY_CODE, ANN_POS_CODE, "
        "ANN_CLS_CODE, ANN_AFF_DEPT_CODE) VALUES (:pNO, :pSEQ, :pDATE, :pCODE, '01', '01', :pPOS, '02', :pDEPT)");
    for (int e = 0; e < kEmployees; ++e) {
        const QString no = QStringLiteral("1019%1").arg(e, 4, 10, QLatin1Char('0'));
        // Gives departments 1 to kDepartments - 1 in turn and leaves out the root, so a department
        // path has at least two levels.
        const QString deptCode = code(1 + e % (kDepartments - 1));
        emp.bindAll({ { "pNO", no }, { "pNAME", QStringLiteral("직원%1").arg(e) },
            { "pPOS", QStringLiteral("0%1").arg(1 + e % 9) }, { "pDEPT", deptCode },
            { "pSOC", QStringLiteral("90%1%2").arg(e % 12 + 1, 2, 10, QLatin1Char('0')).arg("101234567") } });
        emp.exec();
        // All three orders lie before 2024-06-01, so the list has to find the latest of several
        // for each employee.
        const struct
        {
            const char *seq, *date, *annCode;
        } orders[] = { { "2019030201", "2019-03-02", "01" }, { "2022070101", "2022-07-01", "02" },
            { "2024030101", "2024-03-01", "18" } };
        for (const auto &o : orders) {
            ms.bindAll({ { "pNO", no }, { "pSEQ", o.seq }, { "pDATE", o.date }, { "pCODE", o.annCode } });
            ms.exec();
            // The position is one step on from the master row's: employee 0 has 01 there and 02
            // here, employee 8 has 09 and 01. Names from the order therefore differ from the
            // current ones.
            hs.bindAll({ { "pNO", no }, { "pSEQ", o.seq }, { "pDATE", o.date }, { "pCODE", o.annCode },
                { "pPOS", QStringLiteral("0%1").arg(1 + (e + 1) % 9) }, { "pDEPT", deptCode } });
            hs.exec();
        }
    }
    tx.commit();
}

// Runs the list and reads every column of every row; returns the seconds taken.
double runOnce(Connection &c, const QString &sql, int *rowCount)
{
    // Started before the query is built, so preparing, executing and reading are all measured.
    QElapsedTimer t;
    t.start();
    Query q(c, sql);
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

// The median of five runs.
double run(Connection &c, const QString &sql, int *rowCount)
{
    std::vector<double> times;
    // Each run overwrites rowCount, so the caller sees the count of the last one.
    for (int i = 0; i < 5; ++i)
        times.push_back(runOnce(c, sql, rowCount));
    std::sort(times.begin(), times.end());
    return times[2];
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

    // The constant column closes the select list, which EmpColumnsSQL leaves open after its last
    // column.
    const QString from = " 1 X\n  from QA010MS A\n order by A.EMP_NO";
    int rows = 0;
    // Without the fourth argument the names are the current ones. This time is printed for
    // comparison and has no limit.
    const double current = run(c, "select\n" + EmpColumnsSQL(EmpColsBasic, "A", "2024-06-01") + from, &rows);
    std::printf("EmpColumnsSQL basic, current names: %d rows in %.3f s\n", rows, current);
    const double standard = run(c, "select\n" + EmpColumnsSQL(EmpColsBasic, "A", "2024-06-01", true) + from, &rows);
    std::printf(
        "EmpColumnsSQL basic, names from the order as of a date: %d rows in %.3f s (limit 0.100 s)\n", rows, standard);
    // rows now holds the count of the second list, so the exit status depends on that list alone.
    return rows == kEmployees && standard < insa::bench::limit(0.100) ? 0 : 1;
}

const insa::bench::Registration registration("emp_columns", benchMain);

} // namespace emp_columns_bench
