#include "database/procs/settlement/OtherIncomeFiling.h"

#include "framework/lib/CodeSql.h"
#include "settlement/QEI150.h"
#include "tests/framework/settings/SettingsFixture.h"
#include "tests/settlement/FilingTestData.h"
#include "workforce/FilingForm.h"

#include <QMessageBox>
#include <QTemporaryDir>

using namespace insa;
namespace filing = procs::settlement;

// Named, as the tests of one folder are compiled together.
namespace other_income_filing_test {

const filing::FilingCompany kCompany = test::filingTestCompany();
const filing::FilingContact kContact { QStringLiteral("VWOE66"), QStringLiteral("재무팀 일반회계파트"),
    QStringLiteral("홍길동"), QStringLiteral("033-330-1000") };

// The fixture of tests/settlement/golden/other-income-2025.py: three earners of 2025 (one with
// negative signs, one with 13-digit amounts) and one of 2024; no year-end settlement at all.
class OtherIncomeFilingTest : public test::SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        TfrmQEI150::filing() = FilingRun();
        earner("2025", "7001011234567", "강사일", "1", "1", "76", 3, "", 3000000, "", 2400000, "", 600000, "20", "",
            120000, "", 12000, "", 132000);
        earner("2025", "6502022345678", "원고료", "1", "1", "75", 1, "-", 500000, "-", 400000, "-", 100000, "20", "-",
            20000, "-", 2000, "-", 22000);
        earner("2025", "9903035234567", "큰상금", "2", "9", "62", 1, "", 9999999999999, "", 0, "", 9999999999999, "22",
            "", 1999999999999, "", 199999999999, "", 2199999999998);
        earner(
            "2024", "8001011234567", "작년분", "1", "1", "76", 1, "", 100, "", 0, "", 100, "20", "", 20, "", 2, "", 22);
    }

    void earner(const char *year, const char *soc, const char *name, const char *resi, const char *io, const char *kind,
        int count, const char *totSign, qint64 tot, const char *costSign, qint64 cost, const char *paySign, qint64 pay,
        const char *rate, const char *incmSign, qint64 incm, const char *resdSign, qint64 resd, const char *totTaxSign,
        qint64 totTax)
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QE030MS (YCAL_YEAR, SOC_ID, K_NAME, RESI_GUBUN, IO_GUBUN, PAY_GUBUN, PAY_CNT, "
                           "TOT_PAY_SIGN, TOT_PAY, COST_SIGN, COST, PAY_SIGN, PAY, TAX_RATE, INCM_SIGN, INCM_AMT, "
                           "RESD_SIGN, RESD_AMT, TOT_SIGN, TOT_AMT) VALUES (:pY, FN_ZA010MS_03(:pSOC), :pNAME, "
                           ":pRESI, :pIO, :pKIND, :pCNT, :pS1, :pA1, :pS2, :pA2, :pS3, :pA3, :pRATE, :pS4, :pA4, "
                           ":pS5, :pA5, :pS6, :pA6)"));
        auto t = [](const char *s) { return QVariant(QString::fromUtf8(s)); };
        q.bindAll({ { "pY", t(year) }, { "pSOC", t(soc) }, { "pNAME", t(name) }, { "pRESI", t(resi) }, { "pIO", t(io) },
            { "pKIND", t(kind) }, { "pCNT", count }, { "pS1", t(totSign) }, { "pA1", tot }, { "pS2", t(costSign) },
            { "pA2", cost }, { "pS3", t(paySign) }, { "pA3", pay }, { "pRATE", t(rate) }, { "pS4", t(incmSign) },
            { "pA4", incm }, { "pS5", t(resdSign) }, { "pA5", resd }, { "pS6", t(totTaxSign) }, { "pA6", totTax } });
        q.exec();
    }

    QTemporaryDir m_dir;
};

// The whole file: A, B with the year's totals, a C per earner of the year with its signs; every
// record 170 bytes, also with 13-digit amounts.
TEST_F(OtherIncomeFilingTest, WritesTheYearsEarnersWithoutAnySettlement)
{
    EXPECT_EQ(filing::otherIncomeFilingGuard(db(), QStringLiteral("2025")), QString());
    const QString path = m_dir.filePath(QStringLiteral("G1234567.890"));
    EXPECT_EQ(filing::writeOtherIncomeFile(
                  db(), path, QStringLiteral("2025"), QStringLiteral("2026-01-15"), kCompany, kContact),
        3);
    EXPECT_EQ(test::readBytes(path), test::goldenFile("other-income-2025.rec", QStringLiteral("2026-01-15")));
}

// A year without earners is refused, whatever its settlements.
TEST_F(OtherIncomeFilingTest, RefusesAYearWithoutEarners)
{
    exec("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE, YCAL_CALC_YN) VALUES ('2023', '10000001', '1', 'Y')");
    for (const char *year : { "2023", "2026" })
        EXPECT_EQ(filing::otherIncomeFilingGuard(db(), QLatin1String(year)),
            "정산 자료가 존재하지 않으므로, 파일생성을 할수 없습니다.")
            << year;
}

// The hidden "기타소득" of the filing screen writes the file of the searched year with the finance
// contact's department, even when the year lists no settlement.
TEST_F(OtherIncomeFilingTest, TheFilingScreensHiddenButtonWritesTheFile)
{
    db::Query info(db(), QStringLiteral("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES (:pC, :pV)"));
    info.bindAll({ { "pC", QStringLiteral("75") }, { "pV", QStringLiteral("홍길동") } }).exec();
    info.bindAll({ { "pC", QStringLiteral("76") }, { "pV", QStringLiteral("033-330-1000") } }).exec();
    auto *f = open<TfrmQEI150>();
    f->setCompany(kCompany);
    f->medSearchYCAL_YEAR->setText(QStringLiteral("2025"));
    driver->press(Qt::Key_F3);
    const QString path = m_dir.filePath(QStringLiteral("G1234567.890"));
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    dialogs.answerFile(path);
    f->bbtCreateEtcFileClick();
    EXPECT_EQ(dialogs.texts().last(), "파일생성이 완료 되었습니다.");
    EXPECT_EQ(test::readBytes(path), test::goldenFile("other-income-2025.rec", GetToday()));
}

} // namespace other_income_filing_test
