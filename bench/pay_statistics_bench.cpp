// Reads every tab of the pay statistics for a regular pay run of 3,000 employees (ten HR teams,
// five accounting departments, seven pay lines and seven deduction lines each, a year of pension
// lines, two family members each) beside 1,000 labourers with a month of attendance, on an
// in-memory SQLite database. Prints the time of each tab; exit status 1 when one takes 1 s or more.
#include "BenchCompany.h"
#include "BenchEngines.h"
#include "BenchSize.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "database/procs/payroll/PayStatStatements.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace pay_statistics_bench {

using namespace insa;
using namespace insa::db;

namespace {

// Both counts come from sized(), and the loops in fill() and the closing summary read these
// constants, so the amount of data and the printed figures stay in step.
const int kEmployees = insa::bench::sized(3000, 300);
const int kLabourers = insa::bench::sized(1000, 100);
constexpr int kTeams = 10;
constexpr int kAccDepts = 5;

// Wraps any non-negative index onto the five codes 5100 to 5104, so 7 gives 5102. Departments,
// employees and labourers all go through it, which means each code they carry has a row in the
// department tables.
QString accDept(int i)
{
    return QString::number(5100 + i % kAccDepts);
}

// Writes the catalogues and department rows first, then the employees, then the labourers, all in
// one transaction. The larger inserts are prepared once outside the loops and rebound for each
// row.
void fill(Connection &c)
{
    Transaction tx(c);
    bench::addTeamTree(c, kTeams);
    Query acc(c,
        "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_AFF_YN, LVL, SORT_ORD, "
        "R_CODE) VALUES ('2020-01-01', '2100-01-01', :pCODE, :pCODE, 'N', 2, :pSORT, :pPATH)");
    Query accName(c, "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_AFF_YN) VALUES (:pCODE, :pCODE, 'N')");
    for (int a = 0; a < kAccDepts; ++a)
        accName.bind("pCODE", accDept(a)).exec();
    // Sort orders run from 50 to 54, and the path is the fixed prefix followed by the code, so the
    // first department gets 000010005100.
    for (int a = 0; a < kAccDepts; ++a)
        acc.bindAll({ { "pCODE", accDept(a) }, { "pSORT", QString::number(50 + a) },
                        { "pPATH", QStringLiteral("00001000") + accDept(a) } })
            .exec();
    Query(c, "INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE) VALUES ('202504', '01', '2025-04-25')").exec();
    Query(c, "INSERT INTO QH010MS (FROM_DATE, UNEM_RATE) VALUES ('2025-01-01', 0.9)").exec();
    // Both tables get the same 45 grades. Each band is 100,000 wide and ends one below the next:
    // grade 1 covers 1,100,000 to 1,199,999, grade 2 starts at 1,200,000, and 3,000,000 is the
    // first amount of grade 20.
    for (const char *t : { "QH011MS", "QH012MS" })
        for (int g = 1; g <= 45; ++g)
            Query(c,
                QStringLiteral("INSERT INTO %1 (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO) VALUES ('2025-01-01', %2, "
                               "%3, %4)")
                    .arg(QLatin1String(t))
                    .arg(g)
                    .arg(1000000 + 100000 * g)
                    .arg(1099999 + 100000 * g))
                .exec();
    // Eight items are listed here although each employee gets seven pay lines: C005 is used only
    // by the fixed allowances in QD041DT.
    for (const char *item : { "A001", "B022", "B033", "C003", "C004", "B051", "C002", "C005" })
        Query(c,
            QStringLiteral("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_YN) VALUES ('%1', '%1', 'Y')")
                .arg(QLatin1String(item)))
            .exec();
    // These are the same seven codes as in the deduction loop for each employee; a code added
    // there needs its catalogue row here.
    for (const char *item : { "A011", "A012", "A021", "B021", "B011", "C001", "D001" })
        Query(c,
            QStringLiteral("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME) VALUES ('%1', '%1')").arg(QLatin1String(item)))
            .exec();
    // The employee number serves as the name too, so :pEMP_NO is bound once and used twice.
    Query emp(c,
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_ENT_DATE, EMP_WORK_BGN_DATE, "
        "EMP_POS_CODE) VALUES (:pEMP_NO, :pEMP_NO, :pKIND, '2015-01-01', :pWORK, '10')");
    Query post(c,
        "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) VALUES (:pEMP_NO, "
        "'2015010101', '2015-01-01', '01', :pDEPT)");
    Query order(c,
        "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, ANN_KIND_CODE, "
        "ANN_CLS_CODE, ANN_POS_CODE) VALUES (:pEMP_NO, '2015010101', '2015-01-01', '01', :pDEPT, :pKIND, "
        "'11', '10')");
    Query result(c,
        "INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN, PAY_YEAR_YN, PAY_NORM_AMT, "
        "PAY_ALLW_TOT_AMT, PAY_ACC_DEPT_CODE) VALUES ('202504', '01', :pEMP_NO, '2025-04-25', 'N', 'N', "
        "3000000, 3500000, :pACC)");
    Query allw(c,
        "INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT, ALLW_REM) VALUES ('202504', "
        "'01', :pEMP_NO, :pCODE, 100000, '2')");
    // The month is a parameter here, unlike in the allowance insert, because the same statement
    // writes the current run and the eleven months before it.
    Query dedu(c,
        "INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT, DEDU_REM) VALUES (:pYM, '01', "
        ":pEMP_NO, :pCODE, 10000, '12')");
    Query history(c,
        "INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE) VALUES (:pYM, '01', :pEMP_NO, "
        "'2025-01-20')");
    Query freeTax(c,
        "INSERT INTO QD150MS (PAY_YM, PAY_CODE, EMP_NO, FREETAX_FOOD) VALUES ('202504', '01', :pEMP_NO, "
        "200000)");
    Query fixed(c,
        "INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES (:pEMP_NO, '01', "
        "'C005', '2020-01-01', 20000)");
    Query family(c,
        "INSERT INTO QA020MS (EMP_NO, FAM_SEQ_NO, FAM_SOC_ID, FAM_REL_CODE, FAM_PAY_YN) VALUES (:pEMP_NO, "
        ":pSEQ, FN_ZA010MS_03(:pSOC), :pREL, 'Y')");
    // The eleven months before 202504; together with the current run they make up a full year.
    const QStringList months { "202405", "202406", "202407", "202408", "202409", "202410", "202411", "202412", "202501",
        "202502", "202503" };
    // The pay date is cut from the month itself: 202405 becomes 2024-05-25.
    for (const QString &ym : months)
        Query(c,
            QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE) VALUES ('%1', '01', '%2-%3-25')")
                .arg(ym, ym.left(4), ym.mid(4)))
            .exec();
    for (int e = 0; e < kEmployees; ++e) {
        const QString no = bench::benchEmpNo(e);
        // The test for 10 has to come before the test for 5, since each multiple of 10 is also a
        // multiple of 5. Of ten employees in a row, one gets 01, one gets 06 and eight get 02.
        const QString kind = e % 10 == 0 ? QStringLiteral("01")
            : e % 5 == 0                 ? QStringLiteral("06")
                                         : QStringLiteral("02");
        // One employee in fifty (1, 51, 101 and so on) has a later work start than the entry date;
        // for the others the two dates are equal.
        emp.bindAll({ { "pEMP_NO", no }, { "pKIND", kind },
                        { "pWORK", e % 50 == 1 ? QStringLiteral("2022-04-01") : QStringLiteral("2015-01-01") } })
            .exec();
        // The post and the order share employee, sequence number, date, code and team, so the two
        // tables agree about each person.
        post.bindAll({ { "pEMP_NO", no }, { "pDEPT", bench::benchTeam(e % kTeams) } }).exec();
        order.bindAll({ { "pEMP_NO", no }, { "pDEPT", bench::benchTeam(e % kTeams) }, { "pKIND", kind } }).exec();
        // Teams repeat every ten employees and accounting departments every five, so a team
        // belongs to exactly one accounting department: employee 17 is in team 7 and in 5102, as
        // is employee 7.
        result.bindAll({ { "pEMP_NO", no }, { "pACC", accDept(e) } }).exec();
        for (const char *item : { "A001", "B022", "B033", "C003", "C004", "B051", "C002" })
            allw.bindAll({ { "pEMP_NO", no }, { "pCODE", QLatin1String(item) } }).exec();
        for (const char *item : { "A011", "A012", "A021", "B021", "B011", "C001", "D001" })
            dedu.bindAll({ { "pYM", QStringLiteral("202504") }, { "pEMP_NO", no }, { "pCODE", QLatin1String(item) } })
                .exec();
        // Adds eleven history rows and eleven B021 deductions per employee. With the seven
        // deductions of the current run that makes 18 rows in QD112DT for each person, or 54,000
        // for 3,000 employees.
        for (const QString &ym : months) {
            history.bindAll({ { "pYM", ym }, { "pEMP_NO", no } }).exec();
            dedu.bindAll({ { "pYM", ym }, { "pEMP_NO", no }, { "pCODE", QStringLiteral("B021") } }).exec();
        }
        freeTax.bind("pEMP_NO", no).exec();
        // Every third employee, starting with the first, gets a fixed allowance, so the tabs meet
        // people both with and without one.
        if (e % 3 == 0)
            fixed.bind("pEMP_NO", no).exec();
        // The two relatives need different sequence numbers. Their :pSOC value is passed through
        // the SQL function FN_ZA010MS_03, which therefore has to exist on the connection before
        // this insert is prepared.
        family.bindAll({ { "pEMP_NO", no }, { "pSEQ", "1" }, { "pSOC", "0501013000000" }, { "pREL", "11" } }).exec();
        family.bindAll({ { "pEMP_NO", no }, { "pSEQ", "2" }, { "pSOC", "7001012000000" }, { "pREL", "06" } }).exec();
    }
    Query lab(c, "INSERT INTO QG010MS (LAB_NO) VALUES (:pLAB_NO)");
    Query wage(c, "INSERT INTO QG060MS (LAB_NO, STAN_DATE, ACCT_DEPT) VALUES (:pLAB_NO, '2025-01-01', :pACC)");
    Query pay(c,
        "INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_PAYM_AMOU, TOT_OT_AMOU, TOT_NI_AMOU) VALUES ('202504', "
        ":pLAB_NO, 2000000, 100000, 50000)");
    Query day(c, "INSERT INTO QG100MS (LAB_NO, LAB_DATE, OT_TIME, NI_TIME) VALUES (:pLAB_NO, :pDATE, 2, 1)");
    // The 31 days from here end on 2025-04-15, exactly the period that benchMain() hands to the
    // run. Move one and the other has to follow, or part of the attendance falls outside.
    const QDate from(2025, 3, 16);
    for (int l = 0; l < kLabourers; ++l) {
        // The number is padded to seven digits, so labourer 42 becomes L0000042.
        const QString no = QStringLiteral("L%1").arg(l, 7, 10, QLatin1Char('0'));
        lab.bind("pLAB_NO", no).exec();
        wage.bindAll({ { "pLAB_NO", no }, { "pACC", accDept(l) } }).exec();
        pay.bind("pLAB_NO", no).exec();
        for (int d = 0; d < 31; ++d)
            day.bindAll({ { "pLAB_NO", no }, { "pDATE", from.addDays(d).toString(Qt::ISODate) } }).exec();
    }
    // The month's figures exist once per accounting department, not per labourer.
    for (int a = 0; a < kAccDepts; ++a)
        Query(c,
            QStringLiteral("INSERT INTO QG130MS (OCCU_MONT, DEPT_CODE, PENS_ANNU, WORK_DAY, HOLI_DAY) VALUES "
                           "('202504', '%1', 90000, 20, 2)")
                .arg(accDept(a)))
            .exec();
    tx.commit();
}

} // namespace

int benchMain(int argc, char **argv)
{
    // Declared before the database and so destroyed after it.
    QCoreApplication app(argc, argv);
    bench::BenchDatabase database;
    // Status 2 tells a database that could not be set up apart from a tab that was too slow, which
    // gives 1.
    if (!database)
        return 2;
    Connection &c = *database;
    fill(c);
    // Month, pay code and dates must match what fill() wrote. The run is made once, outside the
    // timing, and shared by all tabs.
    const payroll::PayStatRun run = payroll::PayStatRun::make(c, QStringLiteral("202504"), QStringLiteral("01"), 0,
        QStringLiteral("2025-03-16"), QStringLiteral("2025-04-15"));
    qint64 slowest = 0;
    for (int tab = 2; tab <= 15; ++tab) {
        QElapsedTimer t;
        // The time covers building the statement, binding, executing and loading the rows into the
        // data set; printing comes after the clock is read.
        t.start();
        const payroll::PayStatStatement s = payroll::payStatStatement(c, run, tab);
        Query q(c, s.sql);
        for (const auto &p : s.params)
            q.bind(p.first, p.second);
        q.exec();
        data::DataSet rows;
        rows.open(q);
        const qint64 ms = t.elapsed();
        slowest = std::max(slowest, ms);
        std::printf("pay statistics tab %d: %d rows in %lld ms\n", tab, rows.recordCount(), static_cast<long long>(ms));
    }
    std::printf("pay statistics: slowest tab %lld ms over %d employees and %d labourers\n",
        static_cast<long long>(slowest), kEmployees, kLabourers);
    // The comparison is strict, so a tab that takes exactly the limit fails. Row counts are
    // printed but play no part in the status.
    return slowest < insa::bench::limit(1000) ? 0 : 1;
}

// The constructor of this namespace-scope object ties the name to benchMain(), so no other code
// here has to call it.
const insa::bench::Registration registration("pay_statistics", benchMain);

} // namespace pay_statistics_bench
