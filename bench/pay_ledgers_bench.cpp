// The pay ledger (QDS150) and the item query (QDS190) over one regular run of 3,000 employees in
// 40 departments, each with 20 allowance and 10 deduction lines and a month of attendance, on
// in-memory SQLite. The ledger's statement has its fixed columns; the item query one column per
// item of catalogues of 80 allowances and 40 deductions. The median of three runs counts. Prints
// the times; exit status 1 when the ledger takes 1 s or more or the item query 2 s or more.
#include "BenchCompany.h"
#include "BenchEngines.h"
#include "BenchSize.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "database/procs/payroll/LedgerSql.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace pay_ledgers_bench {

using namespace insa;

namespace {

// Both statements must return one row per employee, so benchMain compares their row counts with
// this number.
const int kEmployees = insa::bench::sized(3000, 300);
const int kTeams = insa::bench::sized(40, 4);

// Codes 0 to 9 come from the list and the rest are built: 0 is A001, 9 is C005, 10 is Y010. The
// catalogue, the pay lines and the item query all take their codes from here, so they agree.
QString allowanceCode(int i)
{
    // The ledger's own items first, then others.
    static const char *const own[] = { "A001", "B001", "B004", "B011", "B013", "B022", "B033", "C002", "C003", "C005" };
    return i < 10 ? QLatin1String(own[i]) : QStringLiteral("Y%1").arg(i, 3, 10, QLatin1Char('0'));
}

// Works like allowanceCode with seven listed codes: 6 is D027 and 7 is W007.
QString deductionCode(int i)
{
    static const char *const own[] = { "A011", "A012", "A021", "B011", "B021", "C001", "D027" };
    return i < 7 ? QLatin1String(own[i]) : QStringLiteral("W%1").arg(i, 3, 10, QLatin1Char('0'));
}

// Writes everything for one pay run in a single transaction: the team tree, the run itself, both
// catalogues, then each employee with an order, a pay record, pay lines and work days.
void company(db::Connection &c)
{
    db::Transaction tx(c);
    bench::addTeamTree(c, kTeams);
    c.execute(
        "INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES ('202604', '01', '2026-04-25', 'N')");
    // The code doubles as the name, and the sort order follows the index, so the ten listed codes
    // sort ahead of the built ones if the order is read as a number.
    for (int i = 0; i < 80; ++i) {
        db::Query q(c, "INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_SORT_ORD) VALUES (:pC, :pC, :pS)");
        q.bindAll({ { "pC", allowanceCode(i) }, { "pS", QString::number(i) } });
        q.exec();
    }
    for (int i = 0; i < 40; ++i) {
        db::Query q(c, "INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME, DEDU_SORT_ORD) VALUES (:pC, :pC, :pS)");
        q.bindAll({ { "pC", deductionCode(i) }, { "pS", QString::number(i) } });
        q.exec();
    }
    db::Query emp(c,
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_POS_CODE, EMP_ENT_DATE, "
        "EMP_WORK_BGN_DATE) VALUES (:pE, :pE, '02', '20', '2015-03-02', '2015-03-02')");
    db::Query ms(c,
        "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES (:pE, '2015030201', "
        "'2015-03-02', '01')");
    db::Query hs(c,
        "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, ANN_POS_CODE) "
        "VALUES (:pE, '2015030201', '2015-03-02', '01', :pD, '20')");
    db::Query pay(c,
        "INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN, PAY_YEAR_YN, PAY_NORM_AMT, "
        "PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT, PAY_ACC_DEPT_CODE) VALUES ('202604', '01', :pE, "
        "'2026-04-25', 'N', 'N', 2500000, 3000000, 400000, 2600000, :pD)");
    db::Query allw(c,
        "INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT, ALLW_REM) VALUES ('202604', "
        "'01', :pE, :pC, 10000, '2')");
    db::Query dedu(c,
        "INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT) VALUES ('202604', '01', :pE, "
        ":pC, 5000)");
    db::Query work(c, "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES (:pDAY, :pE, '01')");
    for (int e = 0; e < kEmployees; ++e) {
        const QString no = bench::benchEmpNo(e);
        // Deals the employees out in turn, which puts 3000 / 40 = 75 in each team.
        const QString dept = bench::benchTeam(e % kTeams);
        emp.bind("pE", no).exec();
        ms.bind("pE", no).exec();
        hs.bind("pE", no).bind("pD", dept).exec();
        pay.bind("pE", no).bind("pD", dept).exec();
        // Steps of four through the catalogue give indexes 0, 4, 8 up to 76. They are all
        // different, so no employee has the same allowance twice, and A001, B013 and C003 are
        // among them.
        for (int i = 0; i < 20; ++i)
            allw.bind("pE", no).bind("pC", allowanceCode(i * 4 % 80)).exec();
        // The same step over 40 deductions gives indexes 0 to 36, again without a repeat; A011 and
        // B021 are the listed codes among them.
        for (int i = 0; i < 10; ++i)
            dedu.bind("pE", no).bind("pC", deductionCode(i * 4 % 40)).exec();
        // Sixteen days from 2026-03-16, the day on which the ledger's attendance period begins.
        // All day numbers have two digits, so they need no padding.
        for (int d = 16; d <= 31; ++d)
            work.bind("pDAY", QStringLiteral("2026-03-%1").arg(d)).bind("pE", no).exec();
    }
    tx.commit();
}

// The statement text is built once by the caller and is not timed. Each run creates the query
// anew, binds, executes and reads it to the end; rows holds the count of the last run.
double median(db::Connection &c, const payroll::LedgerStatement &st, int &rows)
{
    std::vector<double> times;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        db::Query q(c, st.sql);
        for (const auto &p : st.params)
            q.bind(p.first, p.second);
        q.exec();
        // Reset for each run, otherwise the count would add up over the three runs and never match
        // kEmployees.
        rows = 0;
        while (q.next()) {
            // Reads each field as text and drops it, so the time includes fetching the values and
            // not just stepping through the rows. This matters for the item query with its 120
            // item columns.
            for (int f = 0; f < q.fieldCount(); ++f)
                (void)q.str(f);
            ++rows;
        }
        times.push_back(t.nsecsElapsed() / 1e9);
    }
    std::sort(times.begin(), times.end());
    // The middle of three sorted times, so one slow run, such as the first, does not decide the
    // result.
    return times[1];
}

} // namespace

int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::BenchDatabase c;
    if (!c)
        return 2;
    company(*c);

    payroll::PayLedgerQuery ledger;
    // Month and run code must be those of the QD100MS and QD110MS rows that company wrote, or the
    // ledger would find no pay records.
    ledger.payYm = QStringLiteral("202604");
    ledger.payCode = QStringLiteral("01");
    ledger.asOfDate = ledger.toDate = QStringLiteral("2026-04-15");
    ledger.fromDate = QStringLiteral("2026-03-16");
    int ledgerRows = 0;
    const double ledgerTime = median(*c, payroll::payLedgerSql(ledger), ledgerRows);

    payroll::ItemQuery items;
    items.payYm = QStringLiteral("202604");
    items.payCode = QStringLiteral("01");
    items.asOfDate = QStringLiteral("2026-04-15");
    // Asks for the whole catalogue although an employee has lines for only 20 of the 80 allowances
    // and 10 of the 40 deductions, so most item columns have no amount behind them.
    for (int i = 0; i < 80; ++i)
        items.allowances << payroll::LedgerItem { allowanceCode(i), allowanceCode(i) };
    for (int i = 0; i < 40; ++i)
        items.deductions << payroll::LedgerItem { deductionCode(i), deductionCode(i) };
    int itemRows = 0;
    const double itemTime = median(*c, payroll::itemQuerySql(items), itemRows);

    // A statement that loses or repeats employees fails the bench however fast it is.
    const bool complete = ledgerRows == kEmployees && itemRows == kEmployees;
    std::printf("Pay ledger, %d rows: %.3f s (limit 1 s)\n", ledgerRows, ledgerTime);
    std::printf("Item query, %d rows x 120 items: %.3f s (limit 2 s)%s\n", itemRows, itemTime,
        complete ? "" : " - rows missing");
    // Each time is held against its own limit, and both must pass together with the row check.
    return complete && ledgerTime < insa::bench::limit(1.0) && itemTime < insa::bench::limit(2.0) ? 0 : 1;
}

const insa::bench::Registration registration("pay_ledgers", benchMain);

} // namespace pay_ledgers_bench
