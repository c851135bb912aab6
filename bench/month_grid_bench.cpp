// Reads a 31-day month grid (one row per employee, one column per day holding the short name of
// the day's work kind) over 3,000 employees' daily attendance (93,000 rows) on an in-memory
// SQLite database, as the monthly attendance screens do. Prints the time; exit status 1 when it
// takes 500 ms or more.
#include "BenchEngines.h"
#include "BenchSize.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "database/procs/attendance/MonthGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace month_grid_bench {

using namespace insa::db;
using insa::attendance::MonthGrid;

namespace {

const int kEmployees = insa::bench::sized(3000, 300);

// Takes the same grid as the query, so that the attendance covers exactly the days that become
// columns.
void fill(Connection &c, const MonthGrid &grid)
{
    Transaction tx(c);
    // Each kind used below needs a name here, or its cells would stay empty and the filled-cell
    // check would fail.
    c.execute("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q045', '01', '근무'), ('Q045', '21', '휴무'), "
              "('Q045', '32', '년차'), ('Q045', '22', '오전')");
    Query emp(c, "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES (:pEMP_NO, :pEMP_K_NAME)");
    Query day(c, "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES (:pWORK_DATE, :pEMP_NO, :pWORK_KIND)");
    // The modulus 9 below is the length of this array. Adding employee and day shifts the pattern
    // by one per employee: employee 0 has "21" on day index 5, employee 1 already on index 4.
    static const char *const kinds[] = { "01", "01", "01", "01", "01", "21", "21", "32", "22" };
    for (int e = 0; e < kEmployees; ++e) {
        const QString empNo = QStringLiteral("10%1").arg(e, 6, 10, QLatin1Char('0'));
        emp.bindAll({ { "pEMP_NO", empNo }, { "pEMP_K_NAME", QStringLiteral("직원%1").arg(e) } });
        emp.exec();
        for (int d = 0; d < grid.dayCount(); ++d) {
            day.bindAll(
                { { "pWORK_DATE", grid.days()[d].date }, { "pEMP_NO", empNo }, { "pWORK_KIND", kinds[(e + d) % 9] } });
            day.exec();
        }
    }
    tx.commit();
}

} // namespace

int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Connection c(ConnectionConfig::sqliteMemory());
    insa::bench::migrateSqlite(c);
    const MonthGrid grid = MonthGrid::forPayMonth("202501", 16);
    fill(c, grid);

    // Started before the statement is put together, so building the SQL, binding, running and
    // reading all count.
    QElapsedTimer t;
    t.start();
    // Grouping by employee folds the daily rows into one row, with a column for each day from the
    // grid. The left join keeps a day whose kind has no name, and its cell then comes out empty.
    Query q(c,
        "SELECT A.EMP_NO, " + grid.select("WORK_KIND_NAME_", "A.WORK_DATE", "SUBSTR(K.DETAIL_NAME, 1, 2)")
            + " FROM QB040MS A LEFT JOIN ZX010MS K ON K.HEAD = 'Q045' AND K.DETAIL = A.WORK_KIND"
              " WHERE A.WORK_DATE >= :pBGN_DATE AND A.WORK_DATE <= :pEND_DATE GROUP BY A.EMP_NO ORDER BY A.EMP_NO");
    q.bind("pBGN_DATE", grid.fromDate()).bind("pEND_DATE", grid.toDate());
    // The day columns carry parameters of their own, which must be bound besides the date range
    // before the statement runs.
    grid.bindDays(q);
    q.exec();
    int rows = 0;
    int cells = 0;
    while (q.next()) {
        ++rows;
        // Column 0 is the employee number, so the day cells begin at 1.
        for (int i = 1; i < q.fieldCount(); ++i)
            cells += q.str(i).isEmpty() ? 0 : 1;
    }
    const double seconds = t.nsecsElapsed() / 1e9;
    std::printf("month grid: %d employees x %d days (%d filled cells) in %.3f s (limit 0.5 s)\n", rows, grid.dayCount(),
        cells, seconds);
    // Every employee must have a filled cell for each day: 3,000 employees and 31 days need 93,000
    // cells. A missing row or a blank name fails the bench even when it is fast.
    return rows == kEmployees && cells == kEmployees * grid.dayCount() && seconds < insa::bench::limit(0.5) ? 0 : 1;
}

const insa::bench::Registration registration("month_grid", benchMain);

} // namespace month_grid_bench
