// Times the whole earned-income filing file of a year with 3,000 computed year-end settlements,
// each with a previous employer, five dependants, three pension accounts, a housing contract and
// four donations in two codes: the list read as the screen reads it, every dataset of the detail
// records read, the 36,002 records written (C, D, two E, F, G, two H and four I per settlement)
// and the settlements marked in one transaction.
#include "BenchEngines.h"
#include "BenchSize.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchMain.h"

#include "database/procs/settlement/EarnedIncomeFiling.h"
#include "framework/lib/EmpSql.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

namespace earned_income_filing_bench {

using namespace insa;
namespace filing = procs::settlement;

namespace {

// Sets both the amount of data and the expected result: benchMain() derives the number of marked
// settlements and the exact file size from it.
const int kRows = insa::bench::sized(3000, 300);

// Fills the tables in one transaction: per employee one master row, one settlement, one previous
// employer, five dependants, three pension accounts, one housing contract and four donations.
// These counts fix the number of records in the file, so changing one means changing the size
// check in benchMain().
void insertSettlements(db::Connection &c)
{
    db::Transaction t(c);
    db::Query emp(c,
        QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_SOC_ID, EMP_RESIDENT_YN, EMP_CNTRY_IO_TYPE, "
                       "EMP_CNTRY_CODE, EMP_ENT_DATE, EMP_EXEPT_YN) VALUES (:pNO, '홍길동', FN_ZA010MS_03(:pSOC), "
                       "'Y', 'I', 'KR', '2015-01-01', 'N')"));
    // The amounts fit together: 36,000,000 + 4,000,000 = 40,000,000, less 11,250,000 leaves
    // 28,750,000. The calculated tax of 1,380,000 less the 1,500,000 paid gives -120,000, and
    // 138,000 less 150,000 gives -12,000, so the file also has to carry negative amounts.
    db::Query row(c,
        QStringLiteral(
            "INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN, YCAL_MNG_NO, "
            "YCAL_BGN_DATE, YCAL_END_DATE, YCAL_HM1D_HOUSE_YN, YCAL_WKIN_0_SAL_AMT, YCAL_WKIN_0_BON1_AMT, "
            "YCAL_WKIN_0_TOT_AMT, YCAL_INCM_TOT_AMT, YCAL_INCM_DAMT, YCAL_INCM_AMT, YCAL_HM1D_SELF_DAMT, "
            "YCAL_HM1D_FAM_20_CNT, YCAL_HM1D_FAM_DAMT, YCAL_PENS_DAMT, YCAL_SPCD_1_HINS_AMT, YCAL_SPCD_1_EINS_AMT, "
            "YCAL_SPCD_5_POLI_AMT, YCAL_SPCD_5_POLI_DAMT, YCAL_TAX_AMT, YCAL_TAX_CALC_AMT, YCAL_TAX_CALC_INCM_AMT, "
            "YCAL_TAX_CALC_RESD_AMT, YCAL_TAX_PAYM_0_INCM_AMT, YCAL_TAX_PAYM_0_RESD_AMT, YCAL_TAX_RSLT_INCM_AMT, "
            "YCAL_TAX_RSLT_RESD_AMT) VALUES ('2025', :pNO, '1', 'Y', 'N', :pMNG, '2025-01-01', '2025-12-31', 'Y', "
            "36000000, 4000000, 40000000, 40000000, 11250000, 28750000, 1500000, 2, 3000000, 1800000, 1400000, "
            "320000, 150000, 15000, 1095000, 1380000, 1380000, 138000, 1500000, 150000, -120000, -12000)"));
    db::Query sub(c,
        QStringLiteral("INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_COMP_NAME) VALUES (:pNO, '2025', 1, "
                       "'이전회사')"));
    db::Query fam(c,
        QStringLiteral(
            "INSERT INTO QE023DT (YCAL_YEAR, EMP_NO, YCAL_SEQ_NO, YCAL_RERA, YCAL_NAME, YCAL_RESI, YCAL_BASI, "
            "YCAL_CHID, YCAL_INSU_AMT, YCAL_MEDI_AMT, YCAL_CARD_AMT, YCAL_CARD2_AMT) VALUES ('2025', :pNO, "
            ":pSEQ, '4', '홍자녀', FN_ZA010MS_03(:pSOC), '1', '1', 100000, 200000, 3000000, 400000)"));
    db::Query annu(c,
        QStringLiteral("INSERT INTO QE024MS (YCAL_YEAR, EMP_NO, SEQ_NO, ANNU_RENO, ANNU_CODE, ANNU_NAME, ANNU_ACCO, "
                       "ANNU_AMT, ANNU_DTRG_AMT, ANNU_REG_DATE, ANNU_TERM_MM_CNT) VALUES ('2025', :pNO, :pSEQ, '81', "
                       "'305', '한빛은행', '110-123-456789', 1200000, 1200000, '2019-05-20', 60)"));
    // The contract runs from March 2024 to February 2026 and so covers the whole of the settlement
    // year.
    db::Query hous(c,
        QStringLiteral("INSERT INTO QE027MS (YCAL_YEAR, EMP_NO, SEQ_NO, MONT_NAME, MONT_RESI_NO, HOUSE_TYPE, "
                       "HOUSE_SPACE, MONT_ADDRESS, MONT_FROM_DATE, MONT_TO_DATE, MONT_AMT, MONT_DAMT, LENDER_RATE) "
                       "VALUES ('2025', :pNO, 1, '박임대', FN_ZA010MS_03('6505051234567'), '1', 84.5, '강원도 홍천군', "
                       "'2024-03-01', '2026-02-28', 6000000, 600000, 4.5)"));
    db::Query prov(c,
        QStringLiteral(
            "INSERT INTO QE023MS (YCAL_YEAR, EMP_NO, SEQ_NO, PROV_YEAR, PROV_RERA, PROV_GUBUN, PROV_RENO, "
            "PROV_NAME, PROV_RESI_NO, PROV_COUN, PROV_AMT, PROV_TOT_AMT, PROV_TRAN_AMT) VALUES ('2025', :pNO, "
            ":pSEQ, '2025', :pRERA, '1', '1048212345', '한빛복지재단', FN_ZA010MS_03(:pSOC), 1, 100000, "
            "100000, 100000)"));
    for (int i = 0; i < kRows; ++i) {
        // The number is "1" and seven digits, from "10000000" upwards, and links the rows of all
        // the tables filled in this loop.
        const QString empNo = QStringLiteral("1%1").arg(i, 7, 10, QLatin1Char('0'));
        // Eight fixed digits and the index in five make the 13 digits of a resident number,
        // different for each employee.
        emp.bind(QStringLiteral("pNO"), empNo)
            .bind(QStringLiteral("pSOC"), QStringLiteral("80010112%1").arg(i, 5, 10, QLatin1Char('0')));
        emp.exec();
        // The management number counts from 1, so the first settlement gets "20250001". Four
        // digits keep its length constant up to 9,999 settlements.
        row.bind(QStringLiteral("pNO"), empNo)
            .bind(QStringLiteral("pMNG"), QStringLiteral("2025%1").arg(i + 1, 4, 10, QLatin1Char('0')));
        row.exec();
        sub.bind(QStringLiteral("pNO"), empNo).exec();
        // One number serves the five dependants and the four donations of an employee; the
        // sequence number tells the rows apart.
        const QString soc = QStringLiteral("15010140%1").arg(i, 5, 10, QLatin1Char('0'));
        for (int seq = 1; seq <= 5; ++seq)
            fam.bind(QStringLiteral("pNO"), empNo)
                .bind(QStringLiteral("pSEQ"), seq)
                .bind(QStringLiteral("pSOC"), soc)
                .exec();
        for (int seq = 1; seq <= 3; ++seq)
            annu.bind(QStringLiteral("pNO"), empNo).bind(QStringLiteral("pSEQ"), seq).exec();
        hous.bind(QStringLiteral("pNO"), empNo).exec();
        for (int seq = 1; seq <= 4; ++seq)
            prov.bind(QStringLiteral("pNO"), empNo)
                .bind(QStringLiteral("pSEQ"), seq)
                .bind(QStringLiteral("pRERA"), seq % 2 ? QStringLiteral("40") : QStringLiteral("10"))
                .bind(QStringLiteral("pSOC"), soc)
                .exec();
    }
    t.commit();
}

} // namespace

int benchMain(int argc, char **argv)
{
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Both callbacks run while this function's locals are alive, which the captures by reference
    // need. The folder and the file in it disappear when dir is destroyed.
    const QString path = dir.filePath(QStringLiteral("C1234567.890"));
    const filing::FilingCompany company { QStringLiteral("하린리조트"), QStringLiteral("김하린"),
        QStringLiteral("1234567890"), QStringLiteral("1101110123456"), QStringLiteral("225") };
    // SqlExpr passes the date as a column expression instead of a fixed day, so names are taken as
    // of each settlement's own end date. The aliases A and B must be the ones used by the query
    // that receives this list.
    const QString columns = EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.YCAL_END_DATE"), true);
    return bench::runOnEngines(
        QStringLiteral("eifiling"),
        [&](db::Connection &c) {
            insertSettlements(c);
            // Inserting the data and gathering statistics come before the timer starts and are not
            // measured.
            bench::gatherStatistics(c);
            QElapsedTimer t;
            t.start();
            // The rows read here are handed to the writing step, so the measured time covers
            // reading the list, writing the file and marking the settlements.
            const QVector<filing::EarnedIncomeRow> rows = filing::earnedIncomeRows(c, QStringLiteral("2025"), columns);
            const filing::EarnedIncomeFilingRun run { path, QStringLiteral("2025"), QStringLiteral("2026-01-15"),
                company, { QStringLiteral("VWOE66"), QStringLiteral("인사총무팀"), {}, {} }, QStringLiteral("10000001"),
                QStringLiteral("127.0.0.1") };
            filing::EarnedIncomeDetails details = filing::earnedIncomeDetails();
            const int marked = filing::writeEarnedIncomeFile(c, run, rows, details);
            const double seconds = t.nsecsElapsed() / 1e9;
            // Twelve records per settlement and two for the whole file, at 2,011 bytes each: 3,000
            // settlements make 36,002 records and 72,400,022 bytes. The cast makes the product
            // 64-bit, like the size it is compared with.
            const bool right = marked == kRows && QFileInfo(path).size() == qint64(2 + 12 * kRows) * 2011;
            // The time was taken before the checks. A negative value tells the reporting callback
            // below that the count or the size did not match.
            return right ? seconds : -1.0;
        },
        [](const char *engine, double seconds, double limit) {
            const bool ok = seconds >= 0 && seconds < insa::bench::limit(limit);
            std::printf("earned-income filing file of %d settlements on %s: %.3f s (limit %.1f s)%s\n", kRows, engine,
                seconds, limit, ok ? "" : " FAILED");
            // Returns the verdict for one engine; a negative time fails whatever the limit is.
            return ok;
        },
        5.0, 8.0, bench::Keyed::Yes);
}

const insa::bench::Registration registration("earned_income_filing", benchMain);

} // namespace earned_income_filing_bench
