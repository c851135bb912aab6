// Times the retirement income filing file of a year with 3,000 computed settlements, every tenth
// with a pension transfer (a D record after its C): the list read as the screen reads it, the
// 3,302 records written and the settlements marked in one transaction.
#include "BenchEngines.h"
#include "BenchSize.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchMain.h"

#include "database/procs/settlement/RetirementFiling.h"
#include "framework/lib/EmpSql.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

namespace retirement_filing_bench {

using namespace insa;
namespace filing = procs::settlement;

namespace {

// Must stay a multiple of ten, so that kRows / 10 is exactly the number of settlements with a
// pension transfer. Up to 9,999 the management numbers also keep their four-digit serial.
const int kRows = insa::bench::sized(3000, 300);

// Writes one employee and one computed settlement per index, through two prepared statements that
// are bound anew for each row. Dates and pay are the same for everybody; only the numbers and the
// pension columns vary.
void insertSettlements(db::Connection &c)
{
    db::Transaction t(c);
    db::Query emp(c,
        QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_SOC_ID, EMP_RESIDENT_YN, EMP_CNTRY_IO_TYPE, "
                       "EMP_ENT_DATE, EMP_WORK_BGN_DATE, EMP_RET_DATE, EMP_EXEPT_YN) VALUES (:pNO, '홍길동', "
                       "FN_ZA010MS_03(:pSOC), 'Y', 'I', '2015-01-01', '2015-01-01', '2025-06-30', 'N')"));
    db::Query row(c,
        QStringLiteral(
            "INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN, RCAL_CLOSE_YN, RCAL_RET_TYPE, "
            "RCAL_MNG_NO, RCAL_BGN_DATE, RCAL_END_DATE, RCAL_RPT_CONT_YEAR, RCAL_RPT_CONT_MON, RCAL_TOT_YEAR, "
            "RCAL_TOT_MON, RCAL_RET_AMT, RCAL_RET_TOT_AMT, RCAL_RET_REAL_AMT, RCAL_INTER_AMT, RCAL_INTER_TAX, "
            "RCAL_TAX_AMT, RCAL_TAX_CALC_INCM_AMT, RCAL_TAX_CALC_RESD_AMT, RCAL_TAX_CALC_SPC_AMT, RCAL_TAX_AMT_2016, "
            "RCAL_TAX_AMT3, RCAL_INSU_YN, RCAL_BANK_NAME, RCAL_BANK_ACC, RCAL_BANK_DATE, RCAL_BANK_AMT, "
            "RCAL_BANK_TAX) VALUES (:pNO, '2025-06-30', '1', 'Y', 'N', '1', :pMNG, '2015-01-01', '2025-06-30', 11, "
            "126, 11, 126, 40000000, 40000000, 39500000, 0, 0, 450000, 450000, 45000, 0, 450000, 450000, :pINSU, "
            "'하린은행', '110-234-567890', '2025-07-14', :pBANK, :pBANK_TAX)"));
    for (int i = 0; i < kRows; ++i) {
        // Eight characters, from 10000000 to 10002999 at the full size.
        const QString empNo = QStringLiteral("1%1").arg(i, 7, 10, QLatin1Char('0'));
        // The eight fixed digits and the five-digit index make thirteen digits, different for each
        // employee.
        emp.bind(QStringLiteral("pNO"), empNo)
            .bind(QStringLiteral("pSOC"), QStringLiteral("80010112%1").arg(i, 5, 10, QLatin1Char('0')));
        emp.exec();
        // Indexes 0, 10, 20 and so on: 300 of 3,000. Their transfer is half of the 40,000,000
        // paid, with half of the 450,000 tax, 225,000; the others get 0 and 'N'.
        const bool pension = i % 10 == 0;
        row.bind(QStringLiteral("pNO"), empNo)
            .bind(QStringLiteral("pMNG"), QStringLiteral("2025%1").arg(i + 1, 4, 10, QLatin1Char('0')))
            .bind(QStringLiteral("pINSU"), pension ? QStringLiteral("Y") : QStringLiteral("N"))
            .bind(QStringLiteral("pBANK"), qint64(pension ? 20000000 : 0))
            .bind(QStringLiteral("pBANK_TAX"), qint64(pension ? 225000 : 0));
        row.exec();
    }
    // Committed before the clock starts, so the timed part sees finished settlements.
    t.commit();
}

} // namespace

int benchMain(int argc, char **argv)
{
    // Has to come before the QApplication, since Qt chooses its platform plugin when that is
    // constructed.
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    // Removes itself and the file in it when benchMain returns. Every engine's run writes to the
    // same path, so the size check also relies on the file being started afresh and not appended
    // to.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("EA1234567.890"));
    const filing::FilingCompany company { QStringLiteral("하린리조트"), QStringLiteral("김하린"),
        QStringLiteral("1234567890"), QStringLiteral("1101110123456"), QStringLiteral("225") };
    // Built once, outside the timed part, and used by the run on each engine.
    const QString columns = EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.RCAL_RET_DATE"), true);
    return bench::runOnEngines(
        QStringLiteral("retfiling"),
        [&](db::Connection &c) {
            insertSettlements(c);
            QElapsedTimer t;
            t.start();
            const QVector<filing::RetirementFilingRow> rows
                = filing::retirementFilingRows(c, QStringLiteral("2025"), {}, columns);
            const filing::RetirementFilingRun run { path, QStringLiteral("2025"), QStringLiteral("2026-01-15"), company,
                { QStringLiteral("CLZW87"), QStringLiteral("인사총무팀"), {}, {} }, QStringLiteral("10000001"),
                QStringLiteral("127.0.0.1") };
            const int marked = filing::writeRetirementFile(c, run, rows);
            // Taken before the checks, so that looking at the file's size is not timed.
            const double seconds = t.nsecsElapsed() / 1e9;
            // One record per settlement, one more for each pension transfer and two for the file
            // as a whole: 2 + 3,000 + 300 = 3,302.
            const qint64 records = 2 + kRows + kRows / 10;
            // Each record takes 762 bytes, so the full file has 2,516,124. The size is in bytes,
            // not characters, so a Korean name that made its record longer or shorter would show
            // here.
            const bool right = marked == kRows && QFileInfo(path).size() == records * 762;
            return right ? seconds : -1.0;
        },
        [](const char *engine, double seconds, double limit) {
            // The lower bound is needed because the -1 of a wrong result would otherwise count as
            // a fast run.
            const bool ok = seconds >= 0 && seconds < insa::bench::limit(limit);
            std::printf("retirement filing file of %d settlements on %s: %.3f s (limit %.1f s)%s\n", kRows, engine,
                seconds, limit, ok ? "" : " FAILED");
            return ok;
        },
        1.0, 1.0, bench::Keyed::Yes);
}

const insa::bench::Registration registration("retirement_filing", benchMain);

} // namespace retirement_filing_bench
