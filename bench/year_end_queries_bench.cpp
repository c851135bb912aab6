// Times the year-end query of a year with 3,000 calculated settlements, each with two previous
// employers and two persons with card amounts, as the screen reads it into its grid, and the
// withholding ledger of the same earners with their twelve months of pay.
#include "BenchEngines.h"
#include "BenchSize.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchMain.h"

#include "database/procs/settlement/YearEndRows.h"
#include "database/procs/settlement/YearEndStatements.h"
#include "framework/lib/EmpSql.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QElapsedTimer>

namespace year_end_queries_bench {

using namespace insa;
namespace ps = procs::settlement;

namespace {

const int kRows = insa::bench::sized(3000, 300);

// Writes 17 rows for each earner: the employee, the settlement, two previous employers, two
// persons and eleven months. At full size that makes 51,000 rows in one transaction.
void insertSettlements(db::Connection &c)
{
    db::Transaction t(c);
    db::Query emp(c,
        QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_SOC_ID, EMP_RESIDENT_YN, EMP_CNTRY_IO_TYPE, "
                       "EMP_ENT_DATE, EMP_ADDR1) VALUES (:pNO, '홍길동', FN_ZA010MS_03(:pSOC), 'Y', 'I', '2015-01-01',"
                       " FN_ZA010MS_03('강원도 평창군'))"));
    db::Query row(c,
        QStringLiteral("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN, YCAL_MNG_NO, "
                       "YCAL_BGN_DATE, YCAL_END_DATE, YCAL_WKIN_0_SAL_AMT, YCAL_INCM_TOT_AMT, YCAL_TAX_CALC_INCM_AMT, "
                       "YCAL_TAX_RSLT_INCM_AMT, YCAL_HM1D_MATE_YN, YCAL_HM1D_FAM_20_CNT) VALUES ('2025', :pNO, '1', "
                       "'Y', 'N', :pMNG, '2025-01-01', '2025-12-31', 36000000, 41000000, 800000, -120000, 'Y', 2)"));
    db::Query previous(c,
        QStringLiteral("INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_COMP_NAME, YCAL_BUSN_NO, "
                       "YCAL_SAL_TOT_AMT, YCAL_TAX_INCM_AMT) VALUES (:pNO, '2025', :pSEQ, '이전회사', '1234567890', "
                       "2500000, 30000)"));
    db::Query person(c,
        QStringLiteral("INSERT INTO QE023DT (YCAL_YEAR, EMP_NO, YCAL_SEQ_NO, YCAL_CARD_AMT, YCAL_CARD2_AMT, "
                       "YCAL_DEBT_AMT, YCAL_CASH_AMT) VALUES ('2025', :pNO, :pSEQ, 1200000, 300000, 400000, 90000)"));
    db::Query month(c,
        QStringLiteral("INSERT INTO QE021DT (EMP_NO, YCAL_YEAR, YCAL_PAY_YM, YCAL_SAL_AMT, YCAL_BON1_AMT, "
                       "YCAL_TAX_AMT, YCAL_TAX_INCM_AMT, YCAL_TAX_RESD_AMT, YCAL_NPNS_AMT, YCAL_HINS_AMT) VALUES "
                       "(:pNO, '2025', :pYM, 3000000, 0, 66000, 66000, 6600, 135000, 106000)"));
    for (int i = 0; i < kRows; ++i) {
        const QString empNo = QStringLiteral("1%1").arg(i, 7, 10, QLatin1Char('0'));
        // The eight fixed digits and the padded index make a 13-digit number that differs for each
        // employee; index 7 gives 8001011200007. The statement passes it through FN_ZA010MS_03
        // before storing it.
        emp.bind(QStringLiteral("pNO"), empNo)
            .bind(QStringLiteral("pSOC"), QStringLiteral("80010112%1").arg(i, 5, 10, QLatin1Char('0')));
        emp.exec();
        // Management numbers start at one: index 0 gives 20250001 and index 2999 gives 20253000.
        // The width of four is a minimum, so an index beyond 9998 would lengthen the number, not
        // cut it.
        row.bind(QStringLiteral("pNO"), empNo)
            .bind(QStringLiteral("pMNG"), QStringLiteral("2025%1").arg(i + 1, 4, 10, QLatin1Char('0')));
        row.exec();
        // Two rows in each detail table make the row count a real check. A statement that simply
        // joined both tables and the months would return 2 x 2 x 11 = 44 rows for one settlement,
        // while the caller accepts exactly one.
        for (int seq : { 1, 2 }) {
            previous.bind(QStringLiteral("pNO"), empNo).bind(QStringLiteral("pSEQ"), seq);
            previous.exec();
            person.bind(QStringLiteral("pNO"), empNo).bind(QStringLiteral("pSEQ"), seq);
            person.exec();
        }
        // Eleven months: one missing month shows zeros.
        for (int m = 1; m <= 12; ++m) {
            if (m == 7)
                continue;
            month.bind(QStringLiteral("pNO"), empNo)
                .bind(QStringLiteral("pYM"), QStringLiteral("2025%1").arg(m, 2, 10, QLatin1Char('0')));
            month.exec();
        }
    }
    t.commit();
}

// Reads the statement with the year's conditions into a dataset, as the screen does; the count.
int readRows(db::Connection &c, const QString &sql, const ps::YearEndConditions &conditions)
{
    // The text must already contain the clause that yearEndWhere built from the same conditions,
    // since the next call binds values for that clause.
    db::Query q(c, sql);
    ps::bindYearEndWhere(q, conditions);
    q.exec();
    data::DataSet rows;
    rows.open(q);
    return rows.recordCount();
}

} // namespace

int benchMain(int argc, char **argv)
{
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    // One set of conditions serves both statements, for the text of the clause and for its bound
    // values, so the two cannot drift apart.
    const ps::YearEndConditions year { QStringLiteral("2025"), {}, {}, QStringLiteral("Y") };
    // A run can return only one number, so the ledger's time is kept here for the report. Each
    // engine's run overwrites it, which means the report for an engine has to come before the next
    // engine's run.
    double ledgerSeconds = 0;
    // Seconds of one read, or -1 when it did not give every settlement.
    const auto timed = [&](db::Connection &c, const QString &sql) {
        // The clock covers preparing, executing and loading into the dataset. The SQL text is
        // built by the caller before this starts and is not counted.
        QElapsedTimer t;
        t.start();
        const int count = readRows(c, sql, year);
        return count == kRows ? t.nsecsElapsed() / 1e9 : -1.0;
    };
    return bench::runOnEngines(
        QStringLiteral("yearendquery"),
        [&](db::Connection &c) {
            insertSettlements(c);
            bench::gatherStatistics(c);
            // The ordering is appended last because the year's conditions have to stand between
            // the statement and its order clause.
            const double seconds = timed(c,
                settlement::yearEndRowsSql(c, settlement::YearEndShape::Query) + ps::yearEndWhere(year)
                    + QStringLiteral(" order by A.YCAL_TYPE, E.EMP_AFF_DEPT_CODE, E.EMP_K_NAME, E.EMP_NO"));
            // Runs even when the first query gave a wrong count, so the report shows a result for
            // both. It comes second on the same connection and reads the same settlements, this
            // time together with their pay months. The employee columns carry the alias N here,
            // not E as in the query above.
            ledgerSeconds = timed(c,
                ps::BuildLedgerSql(EmpColumnsSQL(EmpColsBasic, QStringLiteral("N"), SqlExpr("A.YCAL_END_DATE"), true))
                    + ps::yearEndWhere(year) + QStringLiteral(" order by A.YCAL_TYPE, N.EMP_K_NAME, N.EMP_NO"));
            return seconds;
        },
        [&](const char *engine, double seconds, double limit) {
            // Either time may be -1 for a wrong count, so each is tested for its sign before its
            // limit.
            const bool ok = seconds >= 0 && seconds < insa::bench::limit(limit);
            // The ledger's limit is twice the query's.
            const bool ledgerOk = ledgerSeconds >= 0 && ledgerSeconds < insa::bench::limit(2 * limit);
            std::printf("year-end query of %d settlements on %s: %.3f s (limit %.1f s)%s\n", kRows, engine, seconds,
                limit, ok ? "" : " FAILED");
            std::printf("withholding ledger of %d earners on %s: %.3f s (limit %.1f s)%s\n", kRows, engine,
                ledgerSeconds, 2 * limit, ledgerOk ? "" : " FAILED");
            // Both lines are printed before this point, so a failure of one statement does not
            // hide the figure of the other.
            return ok && ledgerOk;
        },
        1.0, 1.5, bench::Keyed::Yes);
}

// Runs at static initialisation and makes the benchmark known under this name before main starts.
const insa::bench::Registration registration("year_end_queries", benchMain);

} // namespace year_end_queries_bench
