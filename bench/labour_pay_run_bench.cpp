// The monthly labourer pay settlement (PR_QGI120_01, called by name) of 2,000 labourers in four
// departments (200 at the small size): 22 days each in the month 2025-06, approved and unapproved
// overtime, the monthly inputs, allowances in force, salon deductions and back deductions, a
// tenth of them leaving in the month with unreturned equipment. Three runs, each after cancelling
// the one before; the slowest counts. Exit status 1 when it takes 3 s or more on SQLite or, with
// INSA_TEST_PG, 6 s or more on PostgreSQL, or when a run does not settle every labourer.
#include "bench/BenchEngines.h"
#include "bench/BenchLabourers.h"
#include "bench/BenchMain.h"
#include "bench/BenchSize.h"
#include "database/procs/Procedures.h"
#include "database/procs/labour/pay/LabourPayRun.h"
#include "platform/db/BulkStatement.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace labour_pay_run_bench {

using namespace insa::db;

namespace {

// Settles one month of labourer pay three times over and reports the slowest run. For each engine,
// run fills the tables, then repeatedly cancels the month, calls the settlement procedure by its
// registered name and counts the resulting rows; report turns the returned seconds into a printed
// line and a verdict. A negative time is the signal for a wrong result. The fill is deterministic:
// department, pay and extra inputs all follow from the labourer's index, so runs and engines work
// on the same data.
const char *const kDepts[] = { "2100", "2200", "2300", "2400" };

// Four padded digits keep the numbers at eight characters: index 0 gives 16300000 and 1999 gives
// 16301999.
QString labNo(int i)
{
    return QStringLiteral("1630%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Adds the rate tables and work weeks. It opens no transaction of its own and relies on the one
// fill holds.
void rates(Connection &c)
{
    const char *sqls[] = {
        "INSERT INTO QH010MS (FROM_DATE, TODA_DATE, UNEM_RATE) VALUES ('2025-01-01', NULL, 0.9)",
        "INSERT INTO QH011MS (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO, PENS_AMOU) VALUES "
        "('2025-01-01', 25, 5000000, 5999999, 177250)",
        "INSERT INTO QH012MS (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO, PENS_AMOU) VALUES "
        "('2025-01-01', 25, 5000000, 5999999, 225000)",
        "INSERT INTO QH020MS (FROM_DATE, TODA_DATE, EXCE_DAIL, RESD_RATE) VALUES ('2024-01-01', NULL, 150000, 10)",
        "INSERT INTO QH022MS (FROM_DATE, TAX_BASI_FROM, TAX_BASI_TO, TAX_RATE) VALUES ('2024-01-01', 0, 14000000, 6)",
        "INSERT INTO QH023MS (FROM_DATE, TAX_CALC_FROM, TAX_CALC_TO, TAX_RATE) VALUES ('2024-01-01', 0, 1300000, 55)",
        "INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_FTAX_YN, ALLW_FTAX_LIMIT) VALUES ('B011', '식대', 'Y', "
        "200000)",
    };
    for (const char *sql : sqls)
        c.execute(QString::fromUtf8(sql));
    // Five weeks, starting on 12, 19 and 26 May and 2 and 9 June. They run to 15 June and so cover
    // the attendance days of 19 May to 9 June.
    for (QDate monday(2025, 5, 12); monday <= QDate(2025, 6, 9); monday = monday.addDays(7)) {
        Query w(c, "INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE) VALUES (:pN, :pF, :pT)");
        w.bindAll({ { "pN", monday.toString(QStringLiteral("yyyyMMdd")) }, { "pF", monday.toString(Qt::ISODate) },
            { "pT", monday.addDays(6).toString(Qt::ISODate) } });
        w.exec();
    }
}

void fill(Connection &c, int count)
{
    Transaction tx(c);
    rates(c);
    for (int i = 0; i < 4; ++i) {
        Query d(c, "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES (:pCODE, :pCODE)");
        d.bind("pCODE", kDepts[i]).exec();
    }
    BulkStatement lab(c,
        "INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, CONT_TYPE, DEPT_CODE, WORK_AREA, LAB_BGN_DATE, LAB_END_DATE, "
        "MEDI_YN, NPNS_YN, EINS_YN) VALUES (:pNO, :pNAME, :pCONT, :pDEPT, :pDEPT, '2024-01-01', :pEND, '0', '0', '0')");
    for (int i = 0; i < count; ++i) {
        // Index 0, 10, 20 and so on leave on 10 June, the day after the last attendance day; the
        // others get a null end date.
        lab.row().bindAll(
            { { "pNO", labNo(i) }, { "pNAME", QStringLiteral("노무%1").arg(i) }, { "pCONT", QString::number(i % 3) },
                { "pDEPT", kDepts[i % 4] }, { "pEND", i % 10 == 0 ? QStringLiteral("2025-06-10") : QString() } });
        lab.add();
    }
    lab.finish();
    // Three wage rows per labourer with equal amounts, the last dated after the pay month, so the
    // settlement has several dates to choose from.
    BulkStatement wage(c,
        "INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, MEDI_TAYN, ANNU_GRAD, MEDI_GRAD, AFF_DEPT, "
        "ACCT_DEPT, ADD_AMOU_YN, ACCU_HOLI_YN, YEAR_HOLI_YN) VALUES (:pNO, :pSTAN, :pDAY, :pHOUR, '0', '25', '25', "
        ":pDEPT, :pDEPT, 'Y', 'N', 'N')");
    for (int i = 0; i < count; ++i)
        for (const char *stan : { "2024-01-01", "2025-01-01", "2025-07-01" }) {
            // The hourly rate stays an eighth of the daily one: index 7 gets 107,000 a day and
            // 13,375 an hour. Pay repeats after 50 labourers.
            wage.row().bindAll(
                { { "pNO", labNo(i) }, { "pSTAN", QString::fromLatin1(stan) }, { "pDAY", 100000 + (i % 50) * 1000 },
                    { "pHOUR", 12500 + (i % 50) * 125 }, { "pDEPT", kDepts[i % 4] } });
            wage.add();
        }
    wage.finish();
    // 22 days in the period: mostly present, a half day, paid leave and days off.
    const char *kinds = "0000040000200000100000";
    // Day d takes the character at position d of kinds, so the string must hold at least 22.
    // Position 5 is 24 May, 10 is 29 May and 16 is 4 June, the same for every labourer.
    BulkStatement day(c, "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES (:pNO, :pDAY, :pKIND)");
    const QDate from(2025, 5, 19);
    for (int i = 0; i < count; ++i)
        for (int d = 0; d < 22; ++d) {
            day.row().bindAll({ { "pNO", labNo(i) }, { "pDAY", from.addDays(d).toString(Qt::ISODate) },
                { "pKIND", QString(QLatin1Char(kinds[d])) } });
            day.add();
        }
    // Finished before the overtime statement is opened, as the next bulk write must not overlap
    // this one.
    day.finish();
    // Overtime every third day, a third of it not approved. (One bulk write at a time: each is a
    // savepoint of its own.)
    BulkStatement ot(c,
        "INSERT INTO QG106MS (LAB_DATE, LAB_NO, DAY_E_OT, DAY_N_OT, AFF_APPR_YN) VALUES (:pDAY, :pNO, 2.5, 1, :pAPPR)");
    for (int i = 0; i < count; ++i)
        for (int d = 0; d < 22; d += 3) {
            // Days 0, 3, 6 up to 21 give eight rows per labourer. Days 0, 9 and 18 are marked N,
            // which leaves five approved rows with 12.5 in DAY_E_OT and 5 in DAY_N_OT.
            ot.row().bindAll({ { "pNO", labNo(i) }, { "pDAY", from.addDays(d).toString(Qt::ISODate) },
                { "pAPPR", d % 9 == 0 ? "N" : "Y" } });
            ot.add();
        }
    ot.finish();
    // Pairs an insert with the step between the labourers who get it: 1 means all of them, 10
    // every tenth. Labourer 0 therefore has every kind of input, while labourer 1 has only the
    // B011 allowance. The shared loop binds pNO alone, so a new statement may have no other
    // parameter.
    const struct
    {
        const char *sql;
        int every;
    } inputs[] = {
        { "INSERT INTO QG121DT (OCCU_MONT, LAB_NO, ALLW_AMOU, DEDU_AMOU, RETR_PAYM) VALUES ('202506', :pNO, 30000, "
          "10000, 5000)",
            2 },
        { "INSERT INTO QG123DT (LAB_NO, ALLW_CODE, PALW_BGN_MONT, PALW_AMOU) VALUES (:pNO, 'B011', '202501', 100000)",
            1 },
        { "INSERT INTO QG123DT (LAB_NO, ALLW_CODE, PALW_BGN_MONT, PALW_END_MONT, PALW_AMOU) VALUES (:pNO, 'B041', "
          "'202503', '202512', 50000)",
            3 },
        { "INSERT INTO QG124DT (OCCU_MONT, LAB_NO, HAIR_PAYM) VALUES ('202506', :pNO, 12000)", 5 },
        { "INSERT INTO QG120DT (OCCU_MONT, LAB_NO, RETR_UNEM, RETR_ANNU, RETR_MEDI) VALUES ('202506', :pNO, 100, 200, "
          "300)",
            7 },
        { "INSERT INTO QG122DT (OCCU_MONT, LAB_NO, DAY_HOLI_CNT) VALUES ('202506', :pNO, 2)", 2 },
        { "INSERT INTO QG125DT (OCCU_MONT, LAB_NO, YEAR_HOLI_CNT) VALUES ('202506', :pNO, 1)", 4 },
        { "INSERT INTO QG014DT (LAB_NO, PROV_CODE, PROV_PRIC, PROV_DATE, PROV_CNT, RETU_CNT) VALUES (:pNO, '01', "
          "30000, '2024-01-01', 1, 0)",
            10 },
    };
    for (const auto &input : inputs) {
        BulkStatement rows(c, QString::fromUtf8(input.sql));
        // The step of 10 for the equipment rows in QG014DT hits the same indexes as the leaving
        // date above, so it is the leavers who have something unreturned.
        for (int i = 0; i < count; i += input.every) {
            rows.row().bind(QStringLiteral("pNO"), labNo(i));
            rows.add();
        }
        rows.finish();
    }
    // The month before is closed.
    c.execute(
        QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_CLOSE_YN) VALUES ('202505', '16300000', 'Y')"));
    tx.commit();
    // Runs after the commit, once all the rows it is to measure are in place.
    insa::bench::gatherStatistics(c);
}

// Returns the slowest time in seconds, or -1 as soon as a cancellation fails or a run settles the
// wrong number of labourers.
double run(Connection &c)
{
    const int count = insa::bench::labourerCount();
    fill(c, count);
    double slowest = 0;
    for (int i = 0; i < 3; ++i) {
        // Cancelling stays outside the timer. It also runs before the first settlement, when there
        // is nothing to cancel, and must succeed then too.
        if (!insa::labour::pay::cancelLabourPay(c, QStringLiteral("202506")))
            return -1;
        QElapsedTimer t;
        t.start();
        StoredProc proc(c, QStringLiteral("PR_QGI120_01"));
        // The procedure takes the month with a hyphen, while the cancellation and the tables use
        // 202506.
        proc.setParam("pPAY_YM", "2025-06");
        proc.setParam("pPAY_DATE", "2025-06-25");
        proc.setParam("pU_EMP_NO", "10000001");
        proc.setParam("pU_IP", "127.0.0.1");
        proc.execProc();
        slowest = std::max(slowest, t.nsecsElapsed() / 1e9);
        const int rows
            = Query::scalar(c, QStringLiteral("SELECT COUNT(*) FROM QG120MS WHERE OCCU_MONT = '202506'"), {}).toInt();
        // The closed row that fill adds belongs to 202505, so it does not disturb this count.
        if (rows != count) {
            std::printf("  %d rows for %d labourers\n", rows, count);
            return -1;
        }
    }
    return slowest;
}

// Prints the nominal limit but decides on the value insa::bench::limit makes of it, so the verdict
// need not match the printed figure.
bool report(const char *label, double seconds, double limit)
{
    if (seconds < 0) {
        std::printf("FAIL %-8s PR_QGI120_01: wrong result\n", label);
        return false;
    }
    std::printf("%-10s PR_QGI120_01: the slowest of three settlements of %d labourers in %.3f s (limit %.1f s)\n",
        label, insa::bench::labourerCount(), seconds, limit);
    return seconds < insa::bench::limit(limit);
}

} // namespace

int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Needed before any run, because the settlement is looked up by name.
    registerProgramProcedures();
    // run and report are handed over as callbacks; 3.0 is the limit in seconds for SQLite and 6.0
    // the one for PostgreSQL.
    return insa::bench::runOnEngines(QStringLiteral("labpay"), run, report, 3.0, 6.0);
}

// Constructing this object at namespace scope is what hands over the name and entry point; nothing
// else here refers to benchMain.
const insa::bench::Registration registration("labour_pay_run", benchMain);

} // namespace labour_pay_run_bench
