// The personnel-cost statements over April 2025 of a company of 3,000 employees of the six kinds
// in ten HR teams and five accounting departments (a regular pay run of eleven pay lines and seven
// deduction lines each, a bonus run for half of them, a retroactive run for a tenth, a concurrent
// post for a third), 1,000 labourers and daily workers with their monthly pay, wage master and a
// month of overtime, and 300 part-timers with two contracts of 22 work days each. Times the run's
// totals by accounting department, by HR and accounting department, and the month's cost by HR
// department (median of five reads each) on SQLite and, with INSA_TEST_PG, on PostgreSQL. Exit
// status 1 when a statement takes 1 s or more on SQLite (2 s on PostgreSQL) or lists no rows.
#include "BenchCompany.h"
#include "BenchEngines.h"
#include "BenchSize.h"
#include "bench/BenchMain.h"
#include "database/procs/payroll/CostStatements.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace personnel_cost_bench {

using namespace insa;
using namespace insa::db;

namespace {

const int kEmployees = insa::bench::sized(3000, 300);
const int kLabourers = insa::bench::sized(1000, 100);
const int kPartTimers = insa::bench::sized(300, 30);
constexpr int kTeams = 10;
constexpr int kAccDepts = 5;
// The inserts in fill() spell out 202504 in their SQL text. Changing this constant alone would
// make the statements look for a month that has no rows.
const QString kMonth = QStringLiteral("202504");
// Also the last of the 31 overtime days that fill() writes from 2025-03-16.
const QString kEnd = QStringLiteral("2025-04-15");

// Wraps the index onto 5100 to 5104, so employees and labourers only ever get a code that fill()
// has entered as a department.
QString accDept(int i)
{
    return QString::number(5100 + i % kAccDepts);
}

// Spreads the six kinds by a fixed pattern of twenty: thirteen of 02, two each of 03 and 06, one
// each of 01, 04 and 05. For 3,000 employees that is 1,950, 300, 300 and three times 150. The
// modulus must stay equal to the table's length.
QString kindOf(int e)
{
    static const char *const kinds[20] = { "01", "03", "03", "04", "05", "06", "06", "02", "02", "02", "02", "02", "02",
        "02", "02", "02", "02", "02", "02", "02" };
    return QLatin1String(kinds[e % 20]);
}

// Builds the company in dependency order: departments, pay runs and item catalogues, then
// employees, labourers and part-timers. It commits and gathers statistics last, so the timed reads
// start from finished data.
void fill(Connection &c)
{
    Transaction tx(c);
    bench::addTeamTree(c, kTeams);
    Query accName(c, "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_AFF_YN) VALUES (:pCODE, :pCODE, 'N')");
    Query acc(c,
        "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_AFF_YN, LVL, SORT_ORD, "
        "R_CODE) VALUES ('2020-01-01', '2100-01-01', :pCODE, :pCODE, :pTYPE, 2, :pSORT, :pPATH)");
    for (int a = 0; a < kAccDepts; ++a) {
        accName.bind("pCODE", accDept(a)).exec();
        // Departments alternate between the two types: 5101 and 5103 get P, the other three N.
        acc.bindAll({ { "pCODE", accDept(a) }, { "pTYPE", a % 2 ? QStringLiteral("P") : QStringLiteral("N") },
                        { "pSORT", QString::number(50 + a) }, { "pPATH", QStringLiteral("00001000") + accDept(a) } })
            .exec();
    }
    // Each pay code used by the result rows below needs its run here: 01 for everyone, 02 for the
    // even employees and 71 for a tenth.
    for (const char *code : { "01", "02", "71" })
        Query(c,
            QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE) VALUES ('202504', '%1', "
                           "'2025-04-25')")
                .arg(QLatin1String(code)))
            .exec();
    // The same arrays feed the catalogues and the lines of run 01, so an item added here appears
    // in both. C004 and A001, used by the other two runs, are in the list as well.
    const char *const allowances[]
        = { "A001", "B009", "B022", "B033", "C002", "C003", "C004", "B023", "B024", "B047", "Z012" };
    const char *const deductions[] = { "A011", "A012", "A021", "B021", "B011", "B013", "C001" };
    for (const char *item : allowances)
        Query(c,
            QStringLiteral("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_YN) VALUES ('%1', '%1', 'Y')")
                .arg(QLatin1String(item)))
            .exec();
    for (const char *item : deductions)
        Query(c,
            QStringLiteral("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME) VALUES ('%1', '%1')").arg(QLatin1String(item)))
            .exec();
    Query emp(c,
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_ENT_DATE) VALUES (:pEMP_NO, :pEMP_NO, "
        ":pKIND, '2015-01-01')");
    Query post(c,
        "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) VALUES (:pEMP_NO, "
        ":pSEQ, :pDATE, :pCODE, :pDEPT)");
    // Takes the same values as the post plus the employee's kind, which is why the loop below
    // binds :pKIND separately.
    Query order(c,
        "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, ANN_KIND_CODE) "
        "VALUES (:pEMP_NO, :pSEQ, :pDATE, :pCODE, :pDEPT, :pKIND)");
    Query result(c,
        "INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN, PAY_YEAR_YN, PAY_C003_YN, "
        "PAY_ACC_DEPT_CODE) VALUES ('202504', :pCODE, :pEMP_NO, '2025-04-25', :pRCAL, 'N', 'N', :pACC)");
    Query allw(c,
        "INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT, ALLW_REM) VALUES ('202504', "
        ":pCODE, :pEMP_NO, :pITEM, 100000, '2.5')");
    Query dedu(c,
        "INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT) VALUES ('202504', '01', "
        ":pEMP_NO, :pITEM, 10000)");
    for (int e = 0; e < kEmployees; ++e) {
        const QString no = bench::benchEmpNo(e);
        const QString kind = kindOf(e);
        emp.bindAll({ { "pEMP_NO", no }, { "pKIND", kind } }).exec();
        // Holds one appointment of an employee; the list built from it is written to the post and
        // the order table alike.
        struct Order
        {
            const char *seq, *date, *code;
            QString dept;
        };
        QList<Order> orders { { "2015010101", "2015-01-01", "01", bench::benchTeam(e % kTeams) } };
        // A third of the employees get a later appointment with code 16 in the next team. The
        // modulus wraps the last team round: employee 9 is in team 9 and also in team 0.
        if (e % 3 == 0)
            orders << Order { "2024030101", "2024-03-01", "16", bench::benchTeam((e + 1) % kTeams) };
        // A quarter get an appointment with code 11 two teams further on. Employee 12 meets both
        // conditions and ends up with three rows, in teams 2, 3 and 4; employee 11 has just the
        // first.
        if (e % 4 == 0)
            orders << Order { "2023010101", "2023-01-01", "11", bench::benchTeam((e + 2) % kTeams) };
        for (const Order &o : orders) {
            // Binds the five shared values to both queries without executing them. The order still
            // lacks its kind at this point, and the post has no placeholder for it.
            for (Query *q : { &post, &order })
                q->bindAll({ { "pEMP_NO", no }, { "pSEQ", QLatin1String(o.seq) }, { "pDATE", QLatin1String(o.date) },
                    { "pCODE", QLatin1String(o.code) }, { "pDEPT", o.dept } });
            post.exec();
            order.bind("pKIND", kind).exec();
        }
        // One employee in fifty (7, 57, 107 and so on) carries Y in PAY_RCAL_YN, which makes 60 of
        // 3,000.
        result
            .bindAll(
                { { "pCODE", "01" }, { "pEMP_NO", no }, { "pRCAL", e % 50 == 7 ? "Y" : "N" }, { "pACC", accDept(e) } })
            .exec();
        for (const char *item : allowances)
            allw.bindAll({ { "pCODE", "01" }, { "pEMP_NO", no }, { "pITEM", QLatin1String(item) } }).exec();
        for (const char *item : deductions)
            dedu.bindAll({ { "pEMP_NO", no }, { "pITEM", QLatin1String(item) } }).exec();
        // Even employees get a second result under pay code 02 with a single C004 line, so half
        // the company has more than one result in the month.
        if (e % 2 == 0) {
            result.bindAll({ { "pCODE", "02" }, { "pEMP_NO", no }, { "pRCAL", "N" }, { "pACC", accDept(e) } }).exec();
            allw.bindAll({ { "pCODE", "02" }, { "pEMP_NO", no }, { "pITEM", "C004" } }).exec();
        }
        // Employees whose number ends in 3 get a result under 71. They are odd, so nobody has both
        // an 02 and a 71 result.
        if (e % 10 == 3) {
            result.bindAll({ { "pCODE", "71" }, { "pEMP_NO", no }, { "pRCAL", "N" }, { "pACC", accDept(e) } }).exec();
            allw.bindAll({ { "pCODE", "71" }, { "pEMP_NO", no }, { "pITEM", "A001" } }).exec();
        }
    }
    Query lab(c,
        "INSERT INTO QG010MS (LAB_NO, DEPT_CODE, WORK_AREA, CONT_TYPE) VALUES (:pLAB_NO, :pACC, :pTEAM, "
        ":pTYPE)");
    Query wage(c, "INSERT INTO QG060MS (LAB_NO, STAN_DATE, ACCT_DEPT) VALUES (:pLAB_NO, :pDATE, :pACC)");
    Query pay(c,
        "INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_WORK_AMOU, TOT_PAYM_AMOU, ALLW_ADD_AMOU, TOT_OT_AMOU, "
        "TOT_NI_AMOU, TOT_OT_TIME, TOT_NI_TIME, TOT_WORK_DAY, TOT_HOLI_DAY, RETR_UNEM, TAX_UNEM, RETR_ANNU, "
        "TAX_ANNU, RETR_MEDI, TAX_MEDI) VALUES ('202504', :pLAB_NO, 1800000, 2000000, 50000, 100000, 50000, "
        "10.5, 2, 22, 4, 1000, 2000, 3000, 4000, 5000, 6000)");
    // Over 31 days the two amounts add up to 62 and 15.5 for each labourer.
    Query overtime(c, "INSERT INTO QG105MS (LAB_DATE, LAB_NO, DAY_E_OT, DAY_N_OT) VALUES (:pDATE, :pLAB_NO, 2, 0.5)");
    const QDate from(2025, 3, 16);
    for (int l = 0; l < kLabourers; ++l) {
        const QString no = QStringLiteral("L%1").arg(l, 7, 10, QLatin1Char('0'));
        // Every fourth labourer gets contract type 2, the rest type 1. Team and accounting
        // department follow the same cycles as for the employees.
        lab.bindAll({ { "pLAB_NO", no }, { "pACC", accDept(l) }, { "pTEAM", bench::benchTeam(l % kTeams) },
                        { "pTYPE", l % 4 == 0 ? QStringLiteral("2") : QStringLiteral("1") } })
            .exec();
        // Two wage rows per labourer, a year apart and with the same department, give a statement
        // that joins this table without choosing a date twice the rows.
        for (const char *date : { "2024-01-01", "2025-01-01" })
            wage.bindAll({ { "pLAB_NO", no }, { "pDATE", QLatin1String(date) }, { "pACC", accDept(l) } }).exec();
        pay.bind("pLAB_NO", no).exec();
        for (int d = 0; d < 31; ++d)
            overtime.bindAll({ { "pLAB_NO", no }, { "pDATE", from.addDays(d).toString(Qt::ISODate) } }).exec();
    }
    for (int a = 0; a < kAccDepts; ++a)
        Query(c,
            QStringLiteral("INSERT INTO QG130MS (OCCU_MONT, DEPT_CODE, PENS_ANNU, PENS_MEDI, PENS_UNEM, WORK_DAY, "
                           "HOLI_DAY) VALUES ('202504', '%1', 90000, 80000, 70000, 20, 2)")
                .arg(accDept(a)))
            .exec();
    // Part-timers: a contract for March (paid in March) and one for April, 22 work days each.
    Query contract(c,
        "INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, PART_AFF_DEPT_CODE, PAY_DATE) "
        "VALUES (:pPART_NO, :pFROM, :pTO, :pDEPT, :pPAY_DATE)");
    Query day(c,
        "INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME, WORK_OT_TIME, WORK_NI_TIME) VALUES (:pPART_NO, "
        ":pDATE, 8, 1.5, 0.5)");
    Query settle(c,
        "INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE, TOT_WORK_DAY, "
        "WORK_PAY, OT_PAY, NI_PAY, TRAF_PAY, SET_PAY, OTH_DEDU, TAX_INCM, TAX_RESD) VALUES (:pYM, "
        ":pPAY_DATE, :pPART_NO, :pFROM, :pTO, 22, 1500000, 100000, 20000, 50000, 10000, 5000, 3000, 300)");
    for (int p = 0; p < kPartTimers; ++p) {
        const QString no = QStringLiteral("P%1").arg(p, 7, 10, QLatin1Char('0'));
        // The first day of the month fixes all other dates. For 2025-03-01 the contract ends on
        // 2025-03-31 (one month on, one day back) and its pay date is 2025-04-10 (one month and
        // nine days on).
        for (const QDate first : { QDate(2025, 3, 1), QDate(2025, 4, 1) }) {
            const QString fromDate = first.toString(Qt::ISODate);
            const QString toDate = first.addMonths(1).addDays(-1).toString(Qt::ISODate);
            const QString payDate = first.addMonths(1).addDays(9).toString(Qt::ISODate);
            contract
                .bindAll({ { "pPART_NO", no }, { "pFROM", fromDate }, { "pTO", toDate },
                    { "pDEPT", bench::benchTeam(p % kTeams) }, { "pPAY_DATE", payDate } })
                .exec();
            // The work days are consecutive, from the 1st to the 22nd, weekends included. Their
            // number has to agree with the 22 written as TOT_WORK_DAY in the settlement.
            for (int d = 0; d < 22; ++d)
                day.bindAll({ { "pPART_NO", no }, { "pDATE", first.addDays(d).toString(Qt::ISODate) } }).exec();
            // PAY_YM is taken from the month worked, not from the pay date: the settlement paid on
            // 2025-04-10 is filed under 202503.
            settle
                .bindAll({ { "pYM", first.toString(QStringLiteral("yyyyMM")) }, { "pPAY_DATE", payDate },
                    { "pPART_NO", no }, { "pFROM", fromDate }, { "pTO", toDate } })
                .exec();
        }
    }
    tx.commit();
    // Comes after the commit, when all rows are in place, and before the first timed read.
    bench::gatherStatistics(c);
}

// Reads the statement into a list; the milliseconds, and the rows in `rows`.
double readOnce(Connection &c, const payroll::PayStatStatement &s, int *rows)
{
    // Preparing the query, binding, executing and loading the list all count towards the time; the
    // statement text was built beforehand.
    QElapsedTimer t;
    t.start();
    Query q(c, s.sql);
    for (const auto &p : s.params)
        q.bind(p.first, p.second);
    q.exec();
    data::DataSet list;
    list.open(q);
    *rows = list.recordCount();
    return t.nsecsElapsed() / 1e6;
}

// The slowest statement's seconds, or -1 when one lists no rows.
double run(Connection &c)
{
    fill(c);
    // Two of the three statements leave these employees out. Employee 12 has three appointments
    // and a bonus result, employee 11 a single appointment and no bonus.
    const QStringList excluded { bench::benchEmpNo(11), bench::benchEmpNo(12) };
    // Needs the filled database, so it follows fill(); it is worked out once and stays outside the
    // timing.
    const QString asOf = payroll::accAsOfDate(c, kMonth, QStringLiteral("01"), kEnd);
    // The statements are built once and reused for all five reads of each.
    const struct
    {
        const char *name;
        payroll::PayStatStatement statement;
    } statements[] = {
        { "by accounting department", payroll::accDeptCostStatement(kMonth, QStringLiteral("01"), 0, asOf, excluded) },
        { "by HR and accounting department", payroll::hrAccDeptCostStatement(kMonth, QStringLiteral("01"), kEnd) },
        { "monthly cost by HR department", payroll::monthlyCostStatement(kMonth, kEnd, excluded) },
    };
    double slowest = 0;
    bool listed = true;
    for (const auto &s : statements) {
        std::vector<double> times;
        int rows = 0;
        for (int i = 0; i < 5; ++i)
            times.push_back(readOnce(c, s.statement, &rows));
        std::sort(times.begin(), times.end());
        // After sorting five times, index 2 is the middle one, so a single slow or fast read does
        // not decide the result.
        const double ms = times[times.size() / 2];
        std::printf("  %-32s %3d rows in %7.1f ms\n", s.name, rows, ms);
        // The reads are in milliseconds while the limits are in seconds.
        slowest = std::max(slowest, ms / 1000);
        // Once a statement has listed no rows this stays false, whatever the later ones return.
        listed = listed && rows > 0;
    }
    return listed ? slowest : -1;
}

// The test for a negative value must come first: the -1 from run() is below any positive limit and
// would otherwise count as a very fast pass.
bool report(const char *label, double seconds, double limit)
{
    if (seconds < 0) {
        std::printf("%-10s FAIL: a statement lists no rows\n", label);
        return false;
    }
    std::printf("%-10s personnel cost over %d employees, %d labourers, %d part-timers: slowest %.3f s (limit %.3f s)\n",
        label, kEmployees, kLabourers, kPartTimers, seconds, limit);
    // The message shows the limit as passed in, while the test uses the value that
    // insa::bench::limit() returns for it.
    return seconds < insa::bench::limit(limit);
}

} // namespace

int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The two numbers are the limits in seconds, 1.0 for SQLite and 2.0 for PostgreSQL; run()
    // fills and times each engine and report() judges it.
    return bench::runOnEngines(QStringLiteral("cost"), run, report, 1.0, 2.0);
}

const insa::bench::Registration registration("personnel_cost", benchMain);

} // namespace personnel_cost_bench
