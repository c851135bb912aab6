// The largest built-in reports of the settlement and the facilities over 10,000 employees in 40
// teams on in-memory SQLite: the half-year simplified pay statement (간이지급명세서.mrd) of the
// first half of 2026, each employee paid a base and a non-taxable meal allowance every month, and
// the working days by HR department (work_count_acc_new.mrd) of a month of daily attendance; each
// read, totalled and laid out in pages. The median of three runs counts. Prints the times; exit
// status 1 when either takes 2 s or more.
#include "BenchCompany.h"
#include "BenchSize.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchMain.h"
#include "database/procs/settlement/HalfYearStatement.h"
#include "facilities/reports/FacilityReports.h"
#include "framework/lib/EmpSql.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "settlement/reports/SettlementReports.h"

#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace subsystem_reports_bench {

using namespace insa;

namespace {

const int kEmployees = insa::bench::sized(10000, 500);
const int kTeams = insa::bench::sized(40, 4);

void company(db::Connection &c)
{
    db::Transaction tx(c);
    bench::addTeamTree(c, kTeams);
    c.execute("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
    c.execute("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_FTAX_YN) VALUES ('A001', '기본급', 'N'),"
              " ('B030', '식대', 'Y')");
    for (int m = 1; m <= 6; ++m)
        c.execute(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE) VALUES ('2026%1', '01')")
                      .arg(m, 2, 10, QLatin1Char('0')));
    db::Query emp(c,
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_POS_CODE, EMP_ENT_DATE, EMP_WORK_BGN_DATE,"
        " EMP_SOC_ID, EMP_CNTRY_IO_TYPE, EMP_RESIDENT_YN) VALUES (:pE, :pE, '02', '20', '2015-03-02', '2015-03-02',"
        " FN_ZA010MS_03('8001011234567'), 'I', 'Y')");
    db::Query ms(c,
        "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES (:pE, '2015030201', '2015-03-02', '01')");
    db::Query hs(c,
        "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE, "
        "ANN_POS_CODE, ANN_CLS_CODE) VALUES (:pE, '2015030201', '2015-03-02', '01', :pD, :pD, '20', '11')");
    db::Query pay(c, "INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN) VALUES (:pM, '01', :pE, 'N')");
    db::Query line(
        c, "INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES (:pM, '01', :pE, :pC, :pA)");
    db::Query work(c, "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES (:pD, :pE, :pK)");
    for (int e = 0; e < kEmployees; ++e) {
        const QString no = bench::benchEmpNo(e);
        emp.bind("pE", no).exec();
        ms.bind("pE", no).exec();
        hs.bind("pE", no).bind("pD", bench::benchTeam(e % kTeams)).exec();
        for (int m = 1; m <= 6; ++m) {
            const QString month = QStringLiteral("2026%1").arg(m, 2, 10, QLatin1Char('0'));
            pay.bind("pM", month).bind("pE", no).exec();
            line.bind("pM", month).bind("pE", no).bind("pC", "A001").bind("pA", 3000000).exec();
            line.bind("pM", month).bind("pE", no).bind("pC", "B030").bind("pA", 200000).exec();
        }
        // April 2026: worked on weekdays, a half day on the 15th, off at weekends.
        for (QDate d(2026, 4, 1); d.month() == 4; d = d.addDays(1)) {
            const char *kind = d.dayOfWeek() > 5 ? "32" : d.day() == 15 ? "22" : "01";
            work.bind("pD", d.toString(Qt::ISODate)).bind("pE", no).bind("pK", kind).exec();
        }
    }
    tx.commit();
}

// Makes the report and lays out its pages three times; the median time and its pages.
double median(db::Connection &c, const report::BuiltInRegistry &registry, const char *definition, const QString &params,
    int &pages)
{
    const report::BuiltInReport *r = registry.find(QString::fromUtf8(definition));
    const QStringList values = report::parseParameterString(params).value_or(QStringList());
    std::vector<double> times;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        // The right check is the session's; the bench measures the reading and the layout.
        report::BuiltInResult made = r->build(c, values);
        pages = made.report ? made.report->prepare() : 0;
        times.push_back(t.nsecsElapsed() / 1e9);
    }
    std::sort(times.begin(), times.end());
    return times[1];
}

} // namespace

int benchMain(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    bench::BenchDatabase c;
    if (!c)
        return 2;
    company(*c);

    int statementPages = 0;
    const double statement = median(*c, settlement::settlementReports(), "간이지급명세서.mrd",
        QStringLiteral("/rp [202601] [202606] [1] [2026-06-30][2026-01-01][2]"), statementPages);
    // Of which the statement file's rows (the screen's own reading).
    QElapsedTimer rowsTimer;
    rowsTimer.start();
    procs::settlement::HalfYear half;
    half.year = QStringLiteral("2026");
    const int listed = int(procs::settlement::halfYearRows(
        *c, half, EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("CAST(:pST_DATE AS VARCHAR(10))"), true))
                               .size());
    const double rows = rowsTimer.nsecsElapsed() / 1e9;
    int workPages = 0;
    const double workDays = median(*c, facilities::facilityReports(), "work_count_acc_new.mrd",
        QStringLiteral("/rp [2026-04-01] [2026-04-30]"), workPages);
    // Landscape A4 holds about 25 rows: the statement fills a page per 25 employees.
    const bool complete = statementPages >= kEmployees / 30 && workPages >= 1;
    std::printf(
        "Half-year pay statement, %d employees, %d pages: %.3f s (limit 2 s)\n", kEmployees, statementPages, statement);
    std::printf("  of which the rows of the statement file, %d employees: %.3f s\n", listed, rows);
    std::printf("Working days by department, %d teams, %d pages: %.3f s (limit 2 s)%s\n", kTeams, workPages, workDays,
        complete ? "" : " - pages missing");
    return complete && statement < insa::bench::limit(2.0) && workDays < insa::bench::limit(2.0) ? 0 : 1;
}

const insa::bench::Registration registration("subsystem_reports", benchMain);

} // namespace subsystem_reports_bench
