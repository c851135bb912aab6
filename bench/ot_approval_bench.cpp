// A month of applied overtime (pay period 2024-12-16 .. 2025-01-15, 20 rows per employee) for
// 3,000 employees in 30 teams of one division, 30 of them under a work exception: the team level
// is approved over the division's path, then the HR level for the whole company, through
// ApplyOtApproval. Prints the median time of the two updates over three rounds; exit status 1
// when it is too slow or a round changes other rows than expected.
#include "BenchSize.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/procs/overtime/OtApproval.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace ot_approval_bench {

using namespace insa::db;

namespace {

const int kTeams = insa::bench::sized(30, 3);
// With 30 teams this gives 3,000 employees; numbering them within the team leaves employee 0 of
// each team for the exception row.
constexpr int kPerTeam = 100;
constexpr int kDays = 20;
const int kExcepted = kTeams; // one per team, for the whole period
// The period has 31 days, but fill writes rows only for its first kDays days, 2024-12-16 to
// 2025-01-04, so all of them fall inside it.
const QString kFrom = QStringLiteral("2024-12-16");
const QString kTo = QStringLiteral("2025-01-15");

// Team 7 becomes "3007". The code serves as department code, as the end of the tree path and as
// the department in the orders.
QString teamCode(int t)
{
    return QStringLiteral("3%1").arg(t, 3, 10, QLatin1Char('0'));
}

// Builds the teams before the employees who refer to them, and gives each employee the master row,
// three orders and kDays overtime rows with both approval flags at 'N'.
void fill(Connection &c)
{
    Transaction tx(c);
    c.execute("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
    Query dated(c,
        "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, SORT_ORD, "
        "R_CODE) VALUES ('2020-01-01', '2100-01-01', :pCODE, :pCODE, '3', 'Y', 3, :pORD, :pPATH)");
    Query dept(c, "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES (:pCODE, :pCODE)");
    for (int t = 0; t < kTeams; ++t) {
        dept.bindAll({ { "pCODE", teamCode(t) } });
        dept.exec();
        // Team 7 gets the path 0000100030003007. The scope that run sets, 0000100030, is the
        // beginning of every such path.
        dated.bindAll(
            { { "pCODE", teamCode(t) }, { "pORD", t }, { "pPATH", QStringLiteral("000010003000") + teamCode(t) } });
        dated.exec();
    }
    Query emp(c,
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE) VALUES (:pNO, "
        "'직원', '02', :pDEPT, '2020-01-01')");
    Query head(c, "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES (:pNO, :pSEQ, :pDATE, :pCODE)");
    Query order(c,
        "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) VALUES (:pNO, :pSEQ, :pDATE, "
        ":pCODE, :pDEPT)");
    Query row(c,
        "INSERT INTO QB060MS (WORK_DATE, EMP_NO, DAY_E_OT, DAY_N_OT, SECT_APPR_YN, AFF_APPR_YN) VALUES (:pDATE, :pNO, "
        "2.5, 1, 'N', 'N')");
    Query exception(c,
        "INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_WORK_EXCP_YN) VALUES (:pNO, "
        "'2024-12-01', NULL, 'Y')");
    for (int t = 0; t < kTeams; ++t)
        for (int e = 0; e < kPerTeam; ++e) {
            // Two digits for the team and four for the employee: team 3, employee 12 is 10030012.
            // Team numbers must stay below 100 to keep this width.
            const QString no = QStringLiteral("10%1%2").arg(t, 2, 10, QLatin1Char('0')).arg(e, 4, 10, QLatin1Char('0'));
            emp.bindAll({ { "pNO", no }, { "pDEPT", teamCode(t) } });
            emp.exec();
            // A hire, a move and a concurrent post (which does not place the employee).
            const struct
            {
                const char *seq, *date, *code;
                QString dept;
            } orders[] = { { "1", "2020-01-01", "01", teamCode((t + 1) % kTeams) },
                { "2", "2023-03-01", "03", teamCode(t) }, { "3", "2024-06-01", "16", teamCode((t + 2) % kTeams) } };
            // Only order 2 names the employee's own team; the others name the next two teams, with
            // the remainder wrapping round at the end. For team 0 the three orders name 3001, 3000
            // and 3002, so the order with the latest date is not the one that matches the master
            // row.
            for (const auto &o : orders) {
                head.bindAll({ { "pNO", no }, { "pSEQ", o.seq }, { "pDATE", o.date }, { "pCODE", o.code } });
                head.exec();
                order.bindAll({ { "pNO", no }, { "pSEQ", o.seq }, { "pDATE", o.date }, { "pCODE", o.code },
                    { "pDEPT", o.dept } });
                order.exec();
            }
            for (int d = 0; d < kDays; ++d) {
                // Days 0 to 15 are 16 to 31 December and days 16 to 19 are 1 to 4 January: d = 16
                // gives 16 - 15 = 1, padded to 01.
                const QString date = d < 16 ? QStringLiteral("2024-12-%1").arg(16 + d)
                                            : QStringLiteral("2025-01-%1").arg(d - 15, 2, 10, QLatin1Char('0'));
                row.bindAll({ { "pDATE", date }, { "pNO", no } });
                row.exec();
            }
            // One employee per team, which is what kExcepted counts. The exception starts on
            // 2024-12-01 and has no end, so it spans every overtime row of that employee.
            if (e == 0) {
                exception.bindAll({ { "pNO", no } });
                exception.exec();
            }
        }
    tx.commit();
    // Gathered after the commit, when all rows are in place, and before run starts any timer.
    insa::bench::gatherStatistics(c);
}

// Returns the median seconds of the rounds, or -1 as soon as a round changes a wrong number of
// rows.
double run(Connection &c)
{
    fill(c);
    insa::overtime::OtApprovalRequest team;
    team.column = insa::overtime::kOtTeamColumn;
    team.scope = QStringLiteral("0000100030");
    team.fromDate = kFrom;
    team.toDate = team.orderDate = team.treeDate = kTo;
    team.userEmpNo = QStringLiteral("10240001");
    team.userIp = QStringLiteral("10.0.0.9");
    // Copied once the dates and the user are set, so both levels share them; only the column and
    // the scope differ.
    insa::overtime::OtApprovalRequest hr = team;
    hr.column = insa::overtime::kOtHrColumn;
    hr.scope.clear();
    // Excepted employees are left out at both levels: (3,000 - 30) x 20 = 59,400 rows each.
    const int expected = (kTeams * kPerTeam - kExcepted) * kDays;
    // Three rounds with every flag reset in between; the median counts.
    std::vector<double> rounds;
    for (int round = 0; round < 3; ++round) {
        // Puts every row back to the state fill left it in, so each round has the same work to do.
        // It runs before the timer starts and is not measured.
        c.execute("UPDATE QB060MS SET SECT_APPR_YN = 'N', AFF_APPR_YN = 'N'");
        QElapsedTimer t;
        t.start();
        const auto teamRows = insa::overtime::ApplyOtApproval(c, team);
        const auto hrRows = insa::overtime::ApplyOtApproval(c, hr);
        rounds.push_back(t.nsecsElapsed() / 1e9);
        if (teamRows.size() != expected || hrRows.size() != expected) {
            std::printf("  %lld and %lld rows changed, %d expected\n", static_cast<long long>(teamRows.size()),
                static_cast<long long>(hrRows.size()), expected);
            // The negative value stands for a failed check; report tests for it before it looks at
            // the limit.
            return -1;
        }
    }
    std::sort(rounds.begin(), rounds.end());
    const double seconds = rounds[1];
    return seconds;
}

bool report(const char *label, double seconds, double limit)
{
    if (seconds < 0) {
        std::printf("%-10s FAIL: wrong rows\n", label);
        return false;
    }
    std::printf("%-10s ApplyOtApproval: a month of %d employees at two levels in %.3f s (limit %.1f s)\n", label,
        kTeams * kPerTeam, seconds, limit);
    // The message shows the plain limit, while the verdict uses the value that insa::bench::limit
    // returns for it.
    return seconds < insa::bench::limit(limit);
}

} // namespace

int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return insa::bench::runOnEngines(QStringLiteral("otappr"), run, report, 1.0, 4.0);
}

const insa::bench::Registration registration("ot_approval", benchMain);

} // namespace ot_approval_bench
