// The built-in reports of payroll over one regular run of 10,000 employees in 40 departments and
// 8 classes, each with 10 allowance and 6 deduction lines and a pay base with a protected account
// number in one of 4 banks, on in-memory SQLite: the bank-transfer list (PAY_BANK.mrd) and the
// pay-by-class report (PAY_CLS.mrd), each read, totalled and laid out in pages. The median of
// three runs counts. Prints the times; exit status 1 when either takes 2 s or more.
#include "BenchCompany.h"
#include "BenchEngines.h"
#include "BenchReports.h"
#include "BenchSize.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "payroll/reports/PayrollReports.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace payroll_reports_bench {

using namespace insa;

namespace {

// The second argument of sized() keeps the proportions workable: 500 employees in 4 teams still
// leave 125 people in each.
const int kEmployees = insa::bench::sized(10000, 500);
const int kTeams = insa::bench::sized(40, 4);

// Fills the database in one transaction: departments and code tables first, then one pass over the
// employees that writes each person's master row, post, order, pay base, result and lines.
void company(db::Connection &c)
{
    db::Transaction tx(c);
    bench::addTeamTree(c, kTeams);
    c.execute("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
    c.execute(
        "INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES ('202604', '01', '2026-04-25', 'N')");
    // The Q058 details are the same four codes as in banks below. A bank added to one list has to
    // be added to the other, or employees would carry a code without a name.
    c.execute("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q047', '01', '급여'), ('Q058', '04', "
              "'국민은행'), ('Q058', '11', '농협'), ('Q058', '20', '우리은행'), ('Q058', '88', '신한은행')");
    const char *const banks[] = { "04", "11", "20", "88" };
    const char *const allowances[] = { "A001", "B001", "B004", "B011", "B013", "B022", "B033", "C002", "C003", "C005" };
    const char *const deductions[] = { "A011", "A012", "A021", "B011", "B021", "C001" };
    // The items of the lines in their catalogues.
    for (const auto &[catalogue, items] : { std::pair { "QD020MS (ALLW_CODE, ALLW_NAME)",
                                                QList<const char *>(std::begin(allowances), std::end(allowances)) },
             std::pair { "QD030MS (DEDU_CODE, DEDU_NAME)",
                 QList<const char *>(std::begin(deductions), std::end(deductions)) } })
        for (const char *item : items) {
            // A table name and its columns cannot be bound as parameters, so they are put into the
            // text and the query is prepared again for each item. The code also serves as the
            // item's name.
            db::Query q(c, QStringLiteral("INSERT INTO %1 VALUES (:pC, :pC)").arg(QLatin1String(catalogue)));
            q.bind("pC", item).exec();
        }
    db::Query emp(c,
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_POS_CODE, EMP_ENT_DATE, "
        "EMP_WORK_BGN_DATE) VALUES (:pE, :pE, '02', '20', '2015-03-02', '2015-03-02')");
    db::Query ms(c,
        "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES (:pE, '2015030201', "
        "'2015-03-02', '01')");
    // One department value fills both the affiliated and the accounting department.
    db::Query hs(c,
        "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE, "
        "ANN_POS_CODE, ANN_CLS_CODE) VALUES (:pE, '2015030201', '2015-03-02', '01', :pD, :pD, '20', :pK)");
    // The account number goes through FN_ZA010MS_03 on its way into the table, so reading it back
    // is part of the bank list's work.
    db::Query base(
        c, "INSERT INTO QD040MS (EMP_NO, PAY_BANK_CODE, PAY_BANK_ACCT_NO) VALUES (:pE, :pB, FN_ZA010MS_03(:pA))");
    db::Query pay(c,
        "INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN, PAY_YEAR_YN, PAY_NORM_AMT, "
        "PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT, PAY_ACC_DEPT_CODE) VALUES ('202604', '01', :pE, "
        "'2026-04-25', 'N', 'N', 2500000, 3000000, 400000, 2600000, :pD)");
    // Ten lines of 300,000 add up to the 3,000,000 that the result row holds as its allowance
    // total. Changing the number of allowances or the amount breaks that match.
    db::Query allw(c,
        "INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('202604', '01', :pE, :pC, "
        "300000)");
    db::Query dedu(c,
        "INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT) VALUES ('202604', '01', :pE, :pC, "
        "50000)");
    // Writes 16 lines per employee: 100,000 allowance rows and 60,000 deduction rows for 10,000
    // people.
    for (int e = 0; e < kEmployees; ++e) {
        const QString no = bench::benchEmpNo(e);
        const QString dept = bench::benchTeam(e % kTeams);
        emp.bind("pE", no).exec();
        ms.bind("pE", no).exec();
        // Classes run from 11 to 18. As 40 is a multiple of 8, a department of the full company
        // holds a single class: employees 13 and 53 are both in team 13 and class 16.
        hs.bind("pE", no).bind("pD", dept).bind("pK", QStringLiteral("%1").arg(11 + e % 8)).exec();
        // Banks repeat every four employees, so employee 13 gets code 11 and the account 100-13.
        base.bind("pE", no).bind("pB", banks[e % 4]).bind("pA", QStringLiteral("100-%1").arg(e)).exec();
        pay.bind("pE", no).bind("pD", dept).exec();
        for (const char *a : allowances)
            allw.bind("pE", no).bind("pC", a).exec();
        for (const char *d : deductions)
            dedu.bind("pE", no).bind("pC", d).exec();
    }
    tx.commit();
}

// Runs one of the payroll reports by its definition name. The return value is in seconds; the page
// count comes back through pages.
double median(db::Connection &c, const char *definition, const QString &params, int &pages)
{
    return bench::reportMedian(c, payroll::payrollReports(), QLatin1String(definition), params, pages);
}

} // namespace

int benchMain(int argc, char **argv)
{
    // Laying out text with Qt fonts needs a QGuiApplication; a QCoreApplication would not be
    // enough.
    QGuiApplication app(argc, argv);
    bench::BenchDatabase c;
    if (!c)
        return 2;
    company(*c);

    int bankPages = 0;
    // The month and pay code in the parameters have to be those company() wrote, otherwise the
    // report finds no pay and the page check fails.
    const double bank = median(*c, "PAY_BANK.mrd", QStringLiteral("/rp [202604] [01] [2026-04-15]"), bankPages);
    int classPages = 0;
    const double byClass = median(*c, "PAY_CLS.mrd", QStringLiteral("/rp [202604] [202604] [01]"), classPages);
    // A4 portrait holds about 40 rows: the list fills a page per 40 employees.
    const bool complete = bankPages >= kEmployees / 45 && classPages == 1;
    std::printf("Bank-transfer list, %d employees, %d pages: %.3f s (limit 2 s)\n", kEmployees, bankPages, bank);
    std::printf(
        "Pay by class, %d pages: %.3f s (limit 2 s)%s\n", classPages, byClass, complete ? "" : " - pages missing");
    // A report with missing pages fails however fast it was, so an empty result cannot pass as a
    // quick one.
    return complete && bank < insa::bench::limit(2.0) && byClass < insa::bench::limit(2.0) ? 0 : 1;
}

// Both benches in this style name their entry point benchMain; the enclosing namespace keeps the
// names apart.
const insa::bench::Registration registration("payroll_reports", benchMain);

} // namespace payroll_reports_bench
