// The labourers' overtime approval by month on 2,000 labourers with an attendance row and an
// overtime result on each of the 31 days of the pay period (300 of them in one department): the
// personnel approval of the whole month (and its withdrawal, alternately), the matrix of the
// department read and laid out in its three lines per labourer, and the matrix of every
// department for the full export. In-memory SQLite; five runs each, the median counts. Exit
// status 1 when the approval takes 1 s or more, the department's matrix 0.5 s or more or the full
// matrix 3 s or more.
#include "BenchSize.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchLabourers.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "database/procs/attendance/MonthGrid.h"
#include "database/procs/overtime/OtApproval.h"
#include "database/procs/overtime/OtMatrix.h"
#include "labour/overtime/QGI280.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace labour_ot_month_bench {

using namespace insa;
using namespace insa::db;

namespace {

// Builds one pay period of labourer overtime in an in-memory database, then times changing its
// approval flags and reading it back as a matrix. benchMain fills the tables once and runs five
// rounds on the same connection; a round flips the flags, then reads the matrix for one department
// and for all of them. The rounds depend on each other, because a round has rows to change only if
// the one before left them in the opposite state. The expected row and line counts are computed
// from the two sizes below, so they follow the small size too.
const int kLabourers = insa::bench::sized(2000, 200);
const int kInDepartment = insa::bench::sized(300, 30);
const QString kFrom = QStringLiteral("2025-08-16");
const QString kTo = QStringLiteral("2025-09-15");

// The first kInDepartment labourers share 3300; the rest spread over ten departments by their last
// digit, so labourer 1234 falls in 3404. Any code returned here must also be inserted by fill.
QString deptOf(int i)
{
    return i < kInDepartment ? QStringLiteral("3300") : QStringLiteral("34%1").arg(i % 10, 2, 10, QLatin1Char('0'));
}

// Maps an offset of 0 to 30 to a date: 0 gives 2025-08-16, 15 gives 2025-08-31, 16 gives
// 2025-09-01 and 30 gives 2025-09-15. Both ends must agree with kFrom and kTo.
QString dayOf(int d)
{
    return d < 16 ? QStringLiteral("2025-08-%1").arg(d + 16, 2, 10, QLatin1Char('0'))
                  : QStringLiteral("2025-09-%1").arg(d - 15, 2, 10, QLatin1Char('0'));
}

void fill(Connection &c)
{
    // One transaction covers all the inserts, which spares a commit per row; at full size the
    // attendance and overtime tables get 62,000 rows each.
    Transaction tx(c);
    Query dept(c, "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES (:pCODE, :pCODE)");
    Query dated(c,
        "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, "
        "SORT_ORD, R_CODE, R_NAME, R_NAME2) VALUES ('2024-01-01', '2100-01-01', :pCODE, :pCODE, '2', 'Y', 5, 1, "
        ":pPATH, :pCODE, :pCODE)");
    QStringList codes { QStringLiteral("3300") };
    // The same ten codes that deptOf produces, 3400 to 3409.
    for (int d = 0; d < 10; ++d)
        codes << QStringLiteral("34%1").arg(d, 2, 10, QLatin1Char('0'));
    for (const QString &code : codes) {
        dept.bindAll({ { "pCODE", code } });
        dept.exec();
        dated.bindAll({ { "pCODE", code }, { "pPATH", QString(QStringLiteral("0000100020003000") + code) } });
        dated.exec();
    }
    Query lab(c,
        "INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, CONT_TYPE, DEPT_CODE, WORK_AREA, LAB_BGN_DATE, REQU_DATE, "
        "LAB_CLAS) VALUES (:pNO, :pNAME, '1', :pDEPT, :pDEPT, '2025-01-01', '2024-12-01', '01')");
    Query wage(c,
        "INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, MEDI_TAYN, AFF_DEPT, ACCT_DEPT) VALUES "
        "(:pNO, :pDATE, 80000, 10000, '0', :pDEPT, :pDEPT)");
    Query daily(c, "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART) VALUES (:pNO, :pDATE, '0', '01')");
    // All three approval flags start at N, so the first approval finds every row still to be
    // changed.
    Query worked(c,
        "INSERT INTO QG106MS (LAB_DATE, LAB_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, SECT_APPR_YN, "
        "AFF_APPR_YN, PART_APPR_YN) VALUES (:pDATE, :pNO, '1800', '2000', 2, 0.5, 'N', 'N', 'N')");
    for (int i = 0; i < kLabourers; ++i) {
        const QString no = QStringLiteral("1650%1").arg(i, 4, 10, QLatin1Char('0'));
        lab.bindAll({ { "pNO", no }, { "pNAME", QStringLiteral("노무%1").arg(i) }, { "pDEPT", deptOf(i) } });
        lab.exec();
        // Both wage rows are dated before the period, so a matrix query that joined them without
        // picking one date would return each labourer twice.
        for (const char *date : { "2025-01-01", "2025-06-01" }) {
            wage.bindAll({ { "pNO", no }, { "pDATE", date }, { "pDEPT", deptOf(i) } });
            wage.exec();
        }
        for (int d = 0; d < 31; ++d) {
            daily.bindAll({ { "pNO", no }, { "pDATE", dayOf(d) } });
            daily.exec();
            worked.bindAll({ { "pNO", no }, { "pDATE", dayOf(d) } });
            worked.exec();
        }
    }
    tx.commit();
}

// Returns milliseconds and puts the size of the approval's result in changed, which the caller
// compares with the number of overtime rows.
double approveOnce(Connection &c, bool approve, int *changed)
{
    QElapsedTimer timer;
    timer.start();
    overtime::OtApprovalRequest request;
    request.table = procs::attendance::ApprovalTable::LabourOtResult;
    request.column = overtime::kOtHrColumn;
    request.approve = approve;
    request.fromDate = kFrom;
    request.toDate = request.orderDate = request.treeDate = kTo;
    request.userEmpNo = QStringLiteral("10240001");
    request.userIp = QStringLiteral("127.0.0.1");
    *changed = int(overtime::ApplyOtApproval(c, request).size());
    return timer.nsecsElapsed() / 1e6;
}

double matrixOnce(Connection &c, const attendance::MonthGrid &grid, bool oneDept, int *lines)
{
    QElapsedTimer timer;
    // The time covers building the SQL, running it, loading the data set and laying out the lines.
    timer.start();
    Query q(c, TfrmLabourOtMonth::MatrixSQL(grid, false, oneDept));
    grid.bindDays(q);
    q.bind(QStringLiteral("pBGN_DATE"), kFrom).bind(QStringLiteral("pEND_DATE"), kTo);
    // The department is bound under the same flag that MatrixSQL received, so the statement and
    // its parameters stay in step.
    if (oneDept)
        q.bind(QStringLiteral("pDEPT_CODE"), QStringLiteral("3300"));
    q.exec();
    data::DataSet ds;
    ds.open(q);
    overtime::OtMatrixLayout layout;
    layout.kindLetters = 1;
    layout.departmentColumn = layout.accountDepartment = !oneDept;
    *lines = int(overtime::FillOtMatrix(grid, ds, layout).size());
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    insa::bench::BenchDatabase database;
    // Status 2 keeps a database that could not be set up apart from a missed limit, which gives 1.
    if (!database)
        return 2;
    Connection &c = *database;
    fill(c);
    const attendance::MonthGrid grid(kFrom, kTo);

    std::vector<double> approveTimes, oneTimes, allTimes;
    int changed = 0, oneLines = 0, allLines = 0;
    bool everyRow = true;
    for (int i = 0; i < 5; ++i) {
        // Rounds 0, 2 and 4 approve, 1 and 3 withdraw. Approving twice running would leave the
        // second call nothing to change and time an empty update.
        approveTimes.push_back(approveOnce(c, i % 2 == 0, &changed));
        // Accumulated over the rounds because changed is overwritten by each one.
        everyRow = everyRow && changed == kLabourers * 31;
        oneTimes.push_back(matrixOnce(c, grid, true, &oneLines));
        allTimes.push_back(matrixOnce(c, grid, false, &allLines));
    }
    const double a = insa::bench::median(approveTimes), o = insa::bench::median(oneTimes),
                 l = insa::bench::median(allTimes);
    std::printf("labourer overtime by month, approval of %d rows: %.1f ms (limit 1000 ms)%s\n", kLabourers * 31, a,
        everyRow ? "" : " NOT EVERY ROW CHANGED");
    std::printf("labourer overtime by month, one department: %d lines in %.1f ms (limit 500 ms)\n", oneLines, o);
    std::printf("labourer overtime by month, every department: %d lines in %.1f ms (limit 3000 ms)\n", allLines, l);
    // At full size this expects 900 lines for the department and 6,000 for all. The line counts
    // are those of the last round.
    return everyRow && oneLines == kInDepartment * 3 && allLines == kLabourers * 3 && a < insa::bench::limit(1000.0)
            && o < insa::bench::limit(500.0) && l < insa::bench::limit(3000.0)
        ? 0
        : 1;
}

const insa::bench::Registration registration("labour_ot_month", benchMain);

} // namespace labour_ot_month_bench
