// Times the whole-list year-end run of a year with 3,000 employees, each with twelve months of
// pay, cards, pension savings and insurance declared: one call of the year's stored procedure per
// row, all in one transaction committed at the end, as the run screen does.
#include "BenchEngines.h"
#include "BenchSize.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchMain.h"

#include "database/procs/settlement/YearEndCalc.h"
#include "database/procs/settlement/YearEndProcedures.h"
#include "platform/db/Migrator.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

namespace year_end_calc_bench {

using namespace insa;

namespace {

const int kRows = insa::bench::sized(3000, 300);

// Gives eight digits: 0 becomes 10000000 and 2999 becomes 10002999. Both the inserts and the run
// use it, so the procedure is called for exactly the employees that were created.
QString empNoOf(int i)
{
    return QStringLiteral("1%1").arg(i, 7, 10, QLatin1Char('0'));
}

// Loads the settlement figures first, then one employee, one settlement row and twelve pay months
// for each index, all in one transaction.
void insertYear(db::Connection &c)
{
    db::Transaction t(c);
    QFile figures(QStringLiteral(INSA_SEED_DIR "/94-settlement-figures.sql"));
    if (figures.open(QIODevice::ReadOnly))
        for (const QString &statement : db::Migrator::splitStatements(QString::fromUtf8(figures.readAll()))) {
            // A statement is adapted to the engine before it is tested, and only those containing
            // INSERT in capitals are executed; the others in the seed file are passed over.
            const QString sql = db::Migrator::adapt(c.engine(), statement);
            if (sql.contains(QLatin1String("INSERT")))
                c.execute(sql);
        }
    db::Query emp(c,
        QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_ENT_DATE) VALUES (:pNO, '홍길동', '2015-01-01')"));
    // YCAL_CALC_YN starts as 'N', so a 'Y' found after the run can only come from the run itself.
    db::Query row(c,
        QStringLiteral("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN, "
                       "YCAL_BGN_DATE, YCAL_END_DATE, YCAL_HM1D_MATE_YN, YCAL_HM1D_FAM_20_CNT, YCAL_NTXD_4_1_AMT, "
                       "YCAL_NTXD_4_3_AMT, YCAL_NTXD_4_7_AMT, YCAL_NTXD_2_AMT, YCAL_SPCD_1_GINS_1_AMT) VALUES ('2025', "
                       ":pNO, '1', 'N', 'N', '2025-01-01', '2025-12-31', 'Y', 1, 12000000, 3000000, 600000, 2400000, "
                       "800000)"));
    db::Query month(c,
        QStringLiteral("INSERT INTO QE021DT (EMP_NO, YCAL_YEAR, YCAL_PAY_YM, YCAL_SAL_AMT, YCAL_FTAX_OTH_AMT, "
                       "YCAL_TAX_INCM_AMT, YCAL_TAX_RESD_AMT, YCAL_NPNS_AMT, YCAL_HINS_AMT, YCAL_EINS_AMT) VALUES "
                       "(:pNO, '2025', :pYM, :pSAL, 200000, 83333, 8333, 135000, 106380, 27000)"));
    for (int i = 0; i < kRows; ++i) {
        const QString empNo = empNoOf(i);
        emp.bind(QStringLiteral("pNO"), empNo);
        emp.exec();
        row.bind(QStringLiteral("pNO"), empNo);
        row.exec();
        for (int m = 1; m <= 12; ++m) {
            // Pay varies with the index in 50 steps: employee 0 gets 3,000,000 a month, employee
            // 49 gets 3,049,000 and employee 50 gets 3,000,000 again. The month is padded to two
            // digits, giving 202501 to 202512.
            month.bind(QStringLiteral("pNO"), empNo)
                .bind(QStringLiteral("pYM"), QStringLiteral("2025%1").arg(m, 2, 10, QLatin1Char('0')))
                .bind(QStringLiteral("pSAL"), qint64(3000000 + 1000 * (i % 50)));
            month.exec();
        }
    }
    t.commit();
}

// Seconds of the run, or -1 when not every row was calculated.
double runYear(db::Connection &c)
{
    // The clock starts before the transaction and stops after the commit, so the cost of
    // committing the whole list is part of the result.
    QElapsedTimer t;
    t.start();
    c.beginIfNone();
    // The procedure's name depends on the year. One object serves all the calls, with every
    // parameter set again before each of them.
    db::StoredProc proc(c, procs::settlement::yearEndRunProcName(QStringLiteral("2025")));
    for (int i = 0; i < kRows; ++i) {
        proc.setParam(QStringLiteral("pEMP_NO"), empNoOf(i));
        proc.setParam(QStringLiteral("pYCAL_YEAR"), QStringLiteral("2025"));
        proc.setParam(QStringLiteral("pYCAL_TYPE"), QString());
        proc.setParam(QStringLiteral("pRE_CALC_YN"), QStringLiteral("N"));
        proc.setParam(QStringLiteral("pU_EMP_NO"), QStringLiteral("10000001"));
        proc.setParam(QStringLiteral("pU_IP"), QStringLiteral("127.0.0.1"));
        proc.execProc();
    }
    c.commit();
    const double seconds = t.nsecsElapsed() / 1e9;
    // Counted after the clock has stopped. A row must be flagged as calculated and also have a tax
    // above zero, so a procedure that only set the flag would fail. If 2,999 of 3,000 rows
    // qualify, the run returns -1 instead of a time.
    const QString done = db::Query::scalar(c,
        QStringLiteral("SELECT COUNT(*) FROM QE020MS WHERE YCAL_YEAR = '2025' AND YCAL_CALC_YN = 'Y'"
                       " AND YCAL_TAX_CALC_AMT > 0"));
    return done.toInt() == kRows ? seconds : -1.0;
}

} // namespace

int benchMain(int argc, char **argv)
{
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    // Must come before the run, which looks the year's procedure up by name.
    registerYearEndProcedures();
    return bench::runOnEngines(
        QStringLiteral("yearendcalc"),
        [&](db::Connection &c) {
            // Filling the tables and gathering statistics stay outside the measured time, because
            // runYear starts its own clock.
            insertYear(c);
            bench::gatherStatistics(c);
            return runYear(c);
        },
        [&](const char *engine, double seconds, double limit) {
            // A run with missing rows returns -1, which is below any limit, so the sign has to be
            // tested as well.
            const bool ok = seconds >= 0 && seconds < insa::bench::limit(limit);
            std::printf("year-end run of %d employees on %s: %.3f s (limit %.1f s)%s\n", kRows, engine, seconds, limit,
                ok ? "" : " FAILED");
            return ok;
        },
        8.0, 15.0);
}

// A namespace-scope object, so registration happens before main, as a side effect of its
// construction.
const insa::bench::Registration registration("year_end_calc", benchMain);

} // namespace year_end_calc_bench
