#include "settlement/QEI150.h"

#include "database/procs/settlement/EarnedIncomeFiling.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "settlement/QEP150.h"
#include "tests/framework/settings/SettingsFixture.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace insa;
namespace filing = procs::settlement;

// Named, as the tests of one folder are compiled together.
namespace qei150_test {

const filing::FilingCompany kCompany { QStringLiteral("하린리조트"), QStringLiteral("김하린"),
    QStringLiteral("1234567890"), QStringLiteral("1101110123456"), QStringLiteral("225") };

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString employeeColumns()
{
    return EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.YCAL_END_DATE"), true);
}

// The fixture company of tests/settlement/golden/earned-income-2025.py: three computed
// settlements of 2025 (a national with a refund, the standard tax credit and a negative pension
// deduction; a foreigner's mid-year settlement with a result of 0 and a political donation with
// a deduction; a national whose tax is 3.45 % of his pay), with their previous employers,
// dependants, accounts, contracts and donations, and a filed settlement of 2024.
class QEI150Test : public test::SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        TfrmQEI150::filing() = FilingRun();
        info("75", "홍길동");
        info("76", "033-330-1000");
        employee("10000021", "김국민", "8001011234567", "Y", "I", "KR");
        employee("10000022", "스미스존", "8504045678901", "N", "O", "US");
        employee("10000023", "이세율", "7503033456789", "Y", "I", "KR");
        employee("10000024", "최작년", "7001011111111", "Y", "I", "KR");
        settlement("10000021", "2025", "1", "Y", "20250003", "2025-01-01",
            "YCAL_HM1D_HOUSE_YN = 'Y', "
            "YCAL_WKIN_0_SAL_AMT = 36000000, YCAL_WKIN_0_BON1_AMT = 4000000, YCAL_WKIN_0_BON2_AMT = 0, "
            "YCAL_WKIN_0_TOT_AMT = 40000000, YCAL_FTAX_NIGHT_AMT = 1200000, YCAL_INCM_TOT_AMT = 40000000, "
            "YCAL_INCM_DAMT = 11250000, YCAL_INCM_AMT = 28750000, YCAL_HM1D_SELF_DAMT = 1500000, "
            "YCAL_HM1D_MATE_YN = 'Y', YCAL_HM1D_MATE_DAMT = 1500000, YCAL_HM1D_FAM_20_CNT = 2, "
            "YCAL_HM1D_FAM_60_CNT = 1, YCAL_HM1D_FAM_YO_CNT = 0, YCAL_HM1D_FAM_DAMT = 4500000, "
            "YCAL_HM2D_OLD_CNT = 1, YCAL_HM2D_OLD70_CNT = 1, YCAL_HM2D_OLD_DAMT = 2000000, YCAL_HM2D_OBS_CNT = 1, "
            "YCAL_HM2D_OBS_DAMT = 2000000, YCAL_HM2D_WOMN_YN = 'N', YCAL_PENS_DAMT = -5000, YCAL_STND_DTAX = 130000, "
            "YCAL_SPCD_1_HINS_AMT = 1400000, YCAL_SPCD_1_EINS_AMT = 320000, YCAL_SPCD_TOT_AMT = 1720000, "
            "YCAL_RSLT_INCM_AMT = 15000000, YCAL_NTXD_1_DAMT = 500000, YCAL_NTXD_TOT_AMT = 500000, "
            "YCAL_INCM_TAX_STND_AMT = 14500000, YCAL_TAX_AMT = 1095000, YCAL_TAXD_1_DAMT = 660000, "
            "YCAL_TAXD_TOT_AMT = 790000, YCAL_TAXD_22_FAM_BON_CNT = 1, YCAL_TAXD_22_FAM_BON_DAMT = 150000, "
            "YCAL_TAXD_11_PRAS_DAMT = 120000, YCAL_TAX_CALC_AMT = 305000, YCAL_TAX_CALC_INCM_AMT = 305000, "
            "YCAL_TAX_CALC_RESD_AMT = 30500, YCAL_TAX_CALC_SPC_AMT = 0, YCAL_TAX_PAYM_0_INCM_AMT = 500000, "
            "YCAL_TAX_PAYM_0_RESD_AMT = 50000, YCAL_TAX_PAYM_0_SPC_AMT = 0, YCAL_TAX_RSLT_INCM_AMT = -195000, "
            "YCAL_TAX_RSLT_RESD_AMT = -19500, YCAL_TAX_RSLT_SPC_AMT = 0");
        settlement("10000022", "2025", "2", "Y", "20250002", "2025-03-01",
            "YCAL_HM1D_HOUSE_YN = 'N', "
            "YCAL_WKIN_0_SAL_AMT = 30000000, YCAL_WKIN_0_TOT_AMT = 30000000, YCAL_INCM_TOT_AMT = 30000000, "
            "YCAL_INCM_DAMT = 9750000, YCAL_INCM_AMT = 20250000, YCAL_HM1D_SELF_DAMT = 1500000, "
            "YCAL_PENS_DAMT = 1350000, YCAL_SPCD_1_HINS_AMT = 1050000, YCAL_SPCD_1_EINS_AMT = 240000, "
            "YCAL_SPCD_2_DAMT = 800000, YCAL_SPCD_2_OBS_DAMT = 200000, YCAL_TAXD_13_MEDI_LDAMT = 90000, "
            "YCAL_TAXD_13_MEDI_OBS_LDAMT = 30000, YCAL_TAXD_12_GINS_TOT_DAMT = 120000, "
            "YCAL_SPCD_5_POLI_AMT = 150000, YCAL_SPCD_5_POLI_DAMT = 109090, YCAL_SPCD_5_TOWN_AMT = 50000, "
            "YCAL_SPCD_5_TOWN_DAMT = 0, YCAL_TAXD_16_1_DTRG_AMT = 300000, YCAL_TAXD_16_1_DAMT = 45000, "
            "YCAL_TAX_CALC_AMT = 420000, YCAL_TAX_CALC_INCM_AMT = 420000, YCAL_TAX_CALC_RESD_AMT = 42000, "
            "YCAL_TAX_PAYM_0_INCM_AMT = 420000, YCAL_TAX_PAYM_0_RESD_AMT = 42000, YCAL_TAX_RSLT_INCM_AMT = 0, "
            "YCAL_TAX_RSLT_RESD_AMT = 0, YCAL_TAX_RSLT_SPC_AMT = 0");
        settlement("10000023", "2025", "1", "Y", "20250001", "2025-01-01",
            "YCAL_HM1D_MATE_YN = 'N', YCAL_HM2D_WOMN_YN = 'Y', "
            "YCAL_WKIN_0_SAL_AMT = 40000000, YCAL_WKIN_0_TOT_AMT = 40000000, YCAL_INCM_TOT_AMT = 40000000, "
            "YCAL_SPCD_1_HINS_AMT = 1400000, YCAL_SPCD_1_EINS_AMT = 320000, YCAL_SPCD_5_POLI_AMT = 150000, "
            "YCAL_SPCD_5_POLI_DAMT = 0, YCAL_TAXD_17_MONT_AMT = 6000000, YCAL_TAXD_17_MONT_DTRG_AMT = 720000, "
            "YCAL_TAX_CALC_AMT = 1380000, YCAL_TAX_CALC_INCM_AMT = 1380000, YCAL_TAX_CALC_RESD_AMT = 138000, "
            "YCAL_TAX_CALC_SPC_AMT = 0, YCAL_TAX_PAYM_0_INCM_AMT = 1000000, YCAL_TAX_PAYM_0_RESD_AMT = 100000, "
            "YCAL_TAX_RSLT_INCM_AMT = 380000, YCAL_TAX_RSLT_RESD_AMT = 38000");
        settlement("10000024", "2024", "1", "Y", "20240001", "2024-01-01", "YCAL_CLOSE_YN = 'Y'");
        // Previous employers: one for the first (C field 6 "01"); two numbered 9 and 19 for the
        // second, and one numbered 20 that is not counted.
        for (const char *row : { "'10000021', 1", "'10000022', 9", "'10000022', 19", "'10000022', 20" })
            exec(QStringLiteral("INSERT INTO QE022DT (EMP_NO, YCAL_SEQ_NO, YCAL_YEAR) VALUES (%1, '2025')")
                     .arg(QLatin1String(row)));
        // Dependants: those marked YCAL_CHID '1' are counted in C field 148.
        for (const char *row :
            { "'10000021', 1, '1'", "'10000021', 2, NULL", "'10000023', 1, '2'", "'10000023', 9, '1'" })
            exec(QStringLiteral("INSERT INTO QE023DT (EMP_NO, YCAL_SEQ_NO, YCAL_CHID, YCAL_YEAR) VALUES (%1, '2025')")
                     .arg(QLatin1String(row)));
        exec("INSERT INTO QE024MS (YCAL_YEAR, EMP_NO, SEQ_NO) VALUES ('2025', '10000023', 1)");
        exec("INSERT INTO QE027MS (YCAL_YEAR, EMP_NO, SEQ_NO) VALUES ('2025', '10000023', 1), ('2025', '10000023', 2)");
        exec("INSERT INTO QE023MS (YCAL_YEAR, EMP_NO, SEQ_NO, PROV_YEAR) VALUES ('2025', '10000023', 1, '2025'), "
             "('2025', '10000023', 2, '2024')");
    }

    void info(const char *code, const char *value)
    {
        db::Query q(db(), QStringLiteral("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES (:pC, :pV)"));
        q.bind(QStringLiteral("pC"), QString::fromUtf8(code)).bind(QStringLiteral("pV"), QString::fromUtf8(value));
        q.exec();
    }
    void employee(const char *empNo, const char *name, const char *socId, const char *resident, const char *io,
        const char *country)
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_SOC_ID, EMP_RESIDENT_YN, EMP_CNTRY_IO_TYPE, "
                           "EMP_CNTRY_CODE, EMP_ENT_DATE) VALUES (:pNO, :pNAME, FN_ZA010MS_03(:pSOC), :pRES, :pIO, "
                           ":pCNTRY, '2015-01-01')"));
        q.bindAll({ { "pNO", QString::fromUtf8(empNo) }, { "pNAME", QString::fromUtf8(name) },
            { "pSOC", QString::fromUtf8(socId) }, { "pRES", QString::fromUtf8(resident) },
            { "pIO", QString::fromUtf8(io) }, { "pCNTRY", QString::fromUtf8(country) } });
        q.exec();
    }
    // A settlement of the year, not filed, running to 31 December; `values` sets its figures.
    void settlement(const char *empNo, const char *year, const char *type, const char *calcYn, const char *mngNo,
        const char *bgnDate, const char *values = nullptr)
    {
        exec(QStringLiteral("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN, "
                            "YCAL_MNG_NO, YCAL_BGN_DATE, YCAL_END_DATE) VALUES ('%1', '%2', '%3', %4, 'N', '%5', '%6', "
                            "'%1-12-31')")
                 .arg(QLatin1String(year), QLatin1String(empNo), QLatin1String(type),
                     calcYn ? QStringLiteral("'%1'").arg(QLatin1String(calcYn)) : QStringLiteral("NULL"),
                     QLatin1String(mngNo), QLatin1String(bgnDate)));
        if (values)
            exec(QStringLiteral("UPDATE QE020MS SET %1 WHERE EMP_NO = '%2' AND YCAL_YEAR = '%3'")
                     .arg(QString::fromUtf8(values), QLatin1String(empNo), QLatin1String(year)));
    }

    TfrmQEI150 *search(const char *year = "2025")
    {
        if (!m_screen) {
            m_screen = open<TfrmQEI150>();
            m_screen->setCompany(kCompany);
        }
        if (m_screen->Mode != 0)
            driver->click(QStringLiteral("bbtCancel"));
        m_screen->medSearchYCAL_YEAR->setText(QLatin1String(year));
        dialogs.clear();
        driver->press(Qt::Key_F3);
        return m_screen;
    }
    // "파일생성" answered Yes, the file chosen, and Yes to an overwrite question.
    void createFile(const QString &path, bool overwrite = false)
    {
        dialogs.clear();
        dialogs.answer(QMessageBox::Yes);
        dialogs.answerFile(path);
        if (overwrite)
            dialogs.answer(QMessageBox::Yes);
        driver->click(QStringLiteral("bbtCreateFile"));
    }
    QString path() const { return m_dir.filePath(QStringLiteral("C1234567.890")); }
    // The expected file with the workstation's date of today in record A.
    static QByteArray golden()
    {
        QByteArray bytes = readFile(QStringLiteral(INSA_SETTLEMENT_GOLDEN "/earned-income-2025.rec"));
        return bytes.replace(6, 8, GetToday().remove(u'-').toLatin1());
    }
    QString marks()
    {
        return rows(QStringLiteral("SELECT EMP_NO || YCAL_YEAR || COALESCE(YCAL_CLOSE_YN, '-') FROM QE020MS ORDER BY "
                                   "YCAL_YEAR, EMP_NO"))
            .join(u' ');
    }
    // The shown texts of a column of the list, in the list's order.
    QString listed(const char *field)
    {
        QStringList out;
        const int index = m_screen->cdsDef->fieldByName(QLatin1String(field)).index();
        for (int row = 0; row < m_screen->cdsDef->recordCount(); ++row)
            out << m_screen->cdsDef->displayTextAt(row, index);
        return out.join(u' ');
    }
    QString lastMessage() const { return dialogs.shown().isEmpty() ? QString() : dialogs.shown().last().text; }

    QTemporaryDir m_dir;
    TfrmQEI150 *m_screen = nullptr;
};

// The whole file of the fixture, byte for byte: A, B and a C per settlement in the list's order;
// then the listed settlements carry the mark (the 2024 one as it was), and a second run writes
// the same records.
TEST_F(QEI150Test, WritesTheYearsFileAndMarksTheListedSettlements)
{
    TfrmQEI150 *f = search();
    ASSERT_EQ(f->cdsDef->recordCount(), 3);
    EXPECT_EQ(f->edtYCAL_CLOSE_OX->text(), "Ｘ");
    EXPECT_TRUE(f->bbtCreateFile->isEnabled());
    EXPECT_FALSE(f->bbtCancelFile->isEnabled());
    EXPECT_FALSE(f->bbtPrint->isEnabled());
    EXPECT_FALSE(f->bbtPreview->isEnabled());
    createFile(path());
    ASSERT_EQ(dialogs.texts(),
        QStringList({ QStringLiteral("정산년도 : 2025\r\r파일생성 하시겠습니까?"),
            QStringLiteral("파일생성이 완료 되었습니다.") }));
    EXPECT_EQ(dialogs.waitTexts(), QStringList { QStringLiteral("연말정산 전산매체 파일생성중 입니다.") });

    const QByteArray written = readFile(path());
    EXPECT_EQ(written, golden());
    EXPECT_EQ(marks(), "100000242024Y 100000212025Y 100000222025Y 100000232025Y");
    expectAudited(QStringLiteral("QE020MS"), QStringLiteral("YCAL_YEAR = '2025'"));
    EXPECT_EQ(TfrmQEI150::filing().LastFileName, path());
    EXPECT_TRUE(TfrmQEI150::filing().FileCreated);
    EXPECT_EQ(f->edtYCAL_CLOSE_OX->text(), "Ｏ");
    EXPECT_EQ(listed("YCAL_CLOSE_OX"), "Ｏ Ｏ Ｏ");
    EXPECT_TRUE(f->bbtCancelFile->isEnabled());
    EXPECT_TRUE(f->bbtPrint->isEnabled());
    EXPECT_TRUE(f->bbtPreview->isEnabled());
    screenshot(f, QStringLiteral("QEI150"));

    createFile(path(), true);
    EXPECT_EQ(dialogs.texts().at(1), "파일 : C1234567.890\r\r덮어쓰기 하시겠습니까?");
    EXPECT_EQ(lastMessage(), "파일생성이 완료 되었습니다.");
    EXPECT_EQ(readFile(path()), written);

    // Cancel keeps the file but no longer offers its print.
    driver->click(QStringLiteral("bbtCancel"));
    EXPECT_FALSE(TfrmQEI150::filing().FileCreated);
    EXPECT_FALSE(f->bbtPrint->isEnabled());
    // A year without computed settlements offers no file button, even with a filed row.
    search("2024");
    exec("UPDATE QE020MS SET YCAL_CALC_YN = 'N' WHERE YCAL_YEAR = '2024'");
    search("2024");
    EXPECT_EQ(f->RecordCount, 0);
    EXPECT_EQ(f->edtYCAL_CLOSE_OX->text(), "Ｏ");
    EXPECT_FALSE(f->bbtCreateFile->isEnabled());
    EXPECT_FALSE(f->bbtCancelFile->isEnabled());
    EXPECT_FALSE(f->bbtPrint->isEnabled());
}

// The list's columns: the order by management number, the kinds, the result as an absolute
// amount and the effective tax rate (0 for a row with a tax but no pay, which is still listed).
TEST_F(QEI150Test, ListsTheComputedSettlementsWithTheirDerivedColumns)
{
    settlement("10000024", "2025", "1", "Y", "20250004", "2025-01-01", "YCAL_TAX_CALC_AMT = 50000");
    settlement("10000001", "2025", "1", "N", "20250009", "2025-01-01");
    TfrmQEI150 *f = search();
    ASSERT_EQ(f->cdsDef->recordCount(), 4);
    EXPECT_EQ(listed("EMP_NO"), "10000024 10000021 10000022 10000023");
    EXPECT_EQ(listed("YCAL_MNG_NO"), "2025-0004 2025-0003 2025-0002 2025-0001");
    EXPECT_EQ(listed("YCAL_TYPE_NAME"), "연말 연말 중도 연말");
    EXPECT_EQ(listed("YCAL_CALC_OX"), "Ｏ Ｏ Ｏ Ｏ");
    EXPECT_EQ(listed("YCAL_TAX_RSLT_INCM_AMT"), "0 195,000 0 380,000");
    EXPECT_EQ(listed("REAL_RATE"), "0 8 14 35");
    EXPECT_EQ(listed("YCAL_TAXD_11_PRAS_DAMT"), "0 120,000 0 0");
    // Every title names what the column shows, never a column name.
    EXPECT_EQ(f->rgrDef->column(13).title, "실효세율(0.1%)");
    EXPECT_EQ(f->rgrDef->column(14).title, "연금저축 공제대상액");
    static const QRegularExpression columnName(QStringLiteral("^[A-Z0-9_]+$"));
    for (int c = 0; c < f->rgrDef->columnCount(); ++c)
        EXPECT_FALSE(columnName.match(f->rgrDef->column(c).title).hasMatch())
            << f->rgrDef->column(c).field.toStdString();

    // The counts of the detail rows, as the records and their hooks read them.
    const QVector<filing::EarnedIncomeRow> rows
        = filing::earnedIncomeRows(db(), QStringLiteral("2025"), employeeColumns());
    auto counts = [](const filing::EarnedIncomeRow &r) {
        QStringList out;
        for (const char *c : { "YCAL_SUB_CNT", "YCAL_FAM_CNT", "YCAL_TAXD_21_REAR_CNT", "YCAL_ANNU_CNT",
                 "YCAL_HOUS_CNT", "YCAL_PROV_CNT", "YCAL_THIS_PROV_CNT" })
            out << QString::number(r.amount(QLatin1String(c)));
        return out.join(u' ');
    };
    EXPECT_EQ(counts(rows.at(1)), "1 2 1 0 0 0 0");
    EXPECT_EQ(counts(rows.at(2)), "2 0 0 0 0 0 0");
    EXPECT_EQ(counts(rows.at(3)), "0 1 1 1 1 2 1");
    EXPECT_EQ(rows.at(3).socId, "7503033456789");
}

TEST(EarnedIncomeRealRate, IsTheTaxInTenthsOfAPercentOfThePayRoundedHalfAwayFromZero)
{
    const struct
    {
        qint64 tax, pay, rate;
    } cases[] = {
        { 1380000, 40000000, 35 }, // 3.45 %
        { 1379999, 40000000, 34 },
        { 305000, 40000000, 8 }, // 0.7625 %
        { 40000000, 40000000, 1000 },
        { 0, 40000000, 0 },
        { 50000, 0, 0 }, // a tax without pay
        { -1380000, 40000000, -35 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.tax << " / " << c.pay);
        EXPECT_EQ(filing::realRate(c.tax, c.pay), c.rate);
    }
}

// The guards refuse a year without a computed settlement or with one not computed (flag 'N' or
// NULL); the refusal writes nothing.
TEST_F(QEI150Test, GuardsRefuseAYearWithoutOrWithOpenSettlements)
{
    const struct
    {
        const char *name;
        const char *setup;
        const char *refusal;
    } cases[] = {
        { "allComputed", "", "" },
        { "noneComputed", "UPDATE QE020MS SET YCAL_CALC_YN = 'N' WHERE YCAL_YEAR = '2025'",
            "정산 자료가 존재하지 않으므로, 파일생성을 할수 없습니다." },
        { "oneUncomputed", "UPDATE QE020MS SET YCAL_CALC_YN = 'N' WHERE EMP_NO = '10000022'",
            "미정산 자료가 존재하므로, 파일생성을 할수 없습니다." },
        { "oneWithoutFlag", "UPDATE QE020MS SET YCAL_CALC_YN = NULL WHERE EMP_NO = '10000022'",
            "미정산 자료가 존재하므로, 파일생성을 할수 없습니다." },
        { "otherYearUncomputed", "UPDATE QE020MS SET YCAL_CALC_YN = 'N' WHERE YCAL_YEAR = '2024'", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction undone(db()); // rolled back at the end of the case
        if (*c.setup)
            exec(QString::fromUtf8(c.setup));
        EXPECT_EQ(filing::earnedIncomeFilingGuard(db(), QStringLiteral("2025")), QString::fromUtf8(c.refusal));
    }

    TfrmQEI150 *f = search();
    exec("UPDATE QE020MS SET YCAL_CALC_YN = NULL WHERE EMP_NO = '10000022'");
    createFile(path());
    EXPECT_EQ(dialogs.texts(), QStringList { QStringLiteral("미정산 자료가 존재하므로, 파일생성을 할수 없습니다.") });
    EXPECT_EQ(dialogs.shown().last().caption, "생성불가");
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_EQ(marks(), "100000242024Y 100000212025N 100000222025N 100000232025N");
    EXPECT_FALSE(f->bbtPrint->isEnabled());
}

// The file is written from the list as searched: a settlement computed by someone else after the
// search is neither written nor marked, and a listed one reopened meanwhile is written but not
// marked.
TEST_F(QEI150Test, MarksOnlyTheListedSettlementsStillComputed)
{
    settlement("10000024", "2025", "1", nullptr, "20250004", "2025-01-01");
    exec("UPDATE QE020MS SET YCAL_CALC_YN = 'Y' WHERE EMP_NO = '10000024'");
    const QVector<filing::EarnedIncomeRow> listed
        = filing::earnedIncomeRows(db(), QStringLiteral("2025"), employeeColumns());
    ASSERT_EQ(listed.size(), 4);
    const QVector<filing::EarnedIncomeRow> searched = listed.mid(1); // before 10000024 was computed
    exec("UPDATE QE020MS SET YCAL_CALC_YN = NULL WHERE EMP_NO = '10000023'");

    const filing::EarnedIncomeFilingRun run { path(), QStringLiteral("2025"), QStringLiteral("2026-01-15"), kCompany,
        { QStringLiteral("VWOE66"), QStringLiteral("인사총무팀"), QStringLiteral("홍길동"),
            QStringLiteral("033-330-1000") },
        QStringLiteral("10000001"), QStringLiteral("10.1.2.3") };
    filing::EarnedIncomeDetails details = filing::earnedIncomeDetails();
    EXPECT_EQ(filing::writeEarnedIncomeFile(db(), run, searched, details), 2);
    EXPECT_EQ(marks(), "100000242024Y 100000212025Y 100000222025Y 100000232025N 100000242025N");
    const QByteArray written = readFile(path());
    // A, B, then C D E, C, C E E E F G: the reopened settlement's donations are not read.
    EXPECT_EQ(written.size(), 12 * 2011);
    // Record B counts and sums the C records written, and counts the previous employer read.
    EXPECT_EQ(written.mid(2011 + 129, 7 + 7 + 14), "0000003000000100000110000000");
}

// A value cut to fit its field does not stop the file; once it is written the clerk is told whose
// value it was, in which field and as what it was typed.
TEST_F(QEI150Test, AfterTheFileTheCutValuesAreNamed)
{
    const QString longName = QStringLiteral("가나다라마바사아자차카타파하거너");
    exec(QStringLiteral("UPDATE QE023DT SET YCAL_NAME = '%1' WHERE EMP_NO = '10000021' AND YCAL_SEQ_NO = 2")
             .arg(longName));
    search();
    createFile(path());
    ASSERT_EQ(dialogs.texts().size(), 3);
    EXPECT_EQ(dialogs.texts().at(1), QStringLiteral("파일생성이 완료 되었습니다."));
    EXPECT_EQ(dialogs.texts().at(2),
        QStringLiteral("파일은 생성되었으나, 다음 항목은 입력된 값 그대로 기록되지 않았습니다.\r\r"
                       "[E-65] 사원번호 : [10000021] \"%1\" 자리수를 넘어 잘림")
            .arg(longName));
    EXPECT_EQ(dialogs.shown().last().caption, "기록확인");
    EXPECT_TRUE(TfrmQEI150::filing().FileCreated);
    EXPECT_EQ(marks(), "100000242024Y 100000212025Y 100000222025Y 100000232025Y");
}

// The message on the writer's warnings: the submitter's values without an employee, a character
// the file's code page lacks, and beyond the lines shown only their number.
TEST(FilingWarningsMessage, NamesEachValueAndCountsTheRest)
{
    EXPECT_EQ(filing::filingWarningsMessage({}), QString());
    filing::FilingWarnings warnings { { QString(), QStringLiteral("A-9"), QString(), QStringLiteral("하린"), true },
        { QStringLiteral("10000002"), QStringLiteral("C-12"), QString(), QStringLiteral("김\u4E00"), false } };
    EXPECT_EQ(filing::filingWarningsMessage(warnings),
        QStringLiteral("파일은 생성되었으나, 다음 항목은 입력된 값 그대로 기록되지 않았습니다.\r\r"
                       "[A-9] \"하린\" 자리수를 넘어 잘림\r"
                       "[C-12] 사원번호 : [10000002] \"김\u4E00\" 파일에 쓸 수 없는 글자를 '?'로 기록"));
    while (warnings.size() < filing::kFilingWarningLines + 3)
        warnings << warnings.first();
    const QStringList lines = filing::filingWarningsMessage(warnings).split(u'\r');
    EXPECT_EQ(lines.size(), 2 + filing::kFilingWarningLines + 1);
    EXPECT_EQ(lines.last(), QStringLiteral("외 3건"));
}

// "생성취소" takes the mark off every settlement of the year, computed or not, and leaves the
// other years; without a mark it is refused.
TEST_F(QEI150Test, CancellingTheFileUnmarksTheWholeYear)
{
    TfrmQEI150 *f = search();
    createFile(path());
    exec("UPDATE QE020MS SET YCAL_CALC_YN = 'N' WHERE EMP_NO = '10000022'");
    search();
    ASSERT_TRUE(f->bbtCancelFile->isEnabled());
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->click(QStringLiteral("bbtCancelFile"));
    EXPECT_EQ(dialogs.texts(),
        QStringList({ QStringLiteral("정산년도 : 2025\r\r생성취소 하시겠습니까?"),
            QStringLiteral("생성취소가 완료 되었습니다.") }));
    EXPECT_EQ(marks(), "100000242024Y 100000212025N 100000222025N 100000232025N");
    expectAudited(QStringLiteral("QE020MS"), QStringLiteral("YCAL_YEAR = '2025'"));
    EXPECT_FALSE(TfrmQEI150::filing().FileCreated);
    EXPECT_EQ(f->edtYCAL_CLOSE_OX->text(), "Ｘ");
    EXPECT_FALSE(f->bbtCancelFile->isEnabled());
    EXPECT_FALSE(f->bbtPrint->isEnabled());

    // Unmarked by someone else after the search: refused, nothing changes.
    exec("UPDATE QE020MS SET YCAL_CLOSE_YN = 'Y' WHERE EMP_NO = '10000021'");
    search();
    exec("UPDATE QE020MS SET YCAL_CLOSE_YN = 'N' WHERE EMP_NO = '10000021'");
    dialogs.clear();
    driver->click(QStringLiteral("bbtCancelFile"));
    EXPECT_EQ(dialogs.texts(), QStringList { QStringLiteral("파일생성이 되지 않았으므로 생성취소 할수 없습니다.") });
    EXPECT_EQ(dialogs.shown().last().caption, "취소불가");
    EXPECT_EQ(marks(), "100000242024Y 100000212025N 100000222025N 100000232025N");
}

// "부양가족 update" copies the year-end settlements' dependant counts into the pay base with the
// audit columns; a mid-year settlement is skipped, and a failed row leaves every row as it was.
TEST_F(QEI150Test, CopiesTheDependantCountsIntoThePayBase)
{
    for (const char *empNo : { "10000021", "10000022", "10000023" })
        exec(
            QStringLiteral("INSERT INTO QD040MS (EMP_NO, PAY_HMND_MATE_YN, PAY_HMND_PRNT_CNT, PAY_HMND_CHLD_CNT, "
                           "PAY_HMND_OLD_CNT, PAY_HMND_WOMN_YN, PAY_HMND_REAR_CNT) VALUES ('%1', 'N', 9, 9, 9, 'N', 9)")
                .arg(QLatin1String(empNo)));
    const QString payBase = QStringLiteral(
        "SELECT EMP_NO, PAY_HMND_MATE_YN, PAY_HMND_PRNT_CNT, PAY_HMND_CHLD_CNT, PAY_HMND_BRTH_CNT, PAY_HMND_OLD_CNT, "
        "PAY_HMND_OBS_CNT, PAY_HMND_WOMN_YN, PAY_HMND_REAR_CNT FROM QD040MS ORDER BY EMP_NO");
    const QStringList before = rows(payBase);
    TfrmQEI150 *f = search();

    // A failure on the third row of the list undoes the first.
    if (onPostgres()) {
        exec("CREATE FUNCTION QEI150_REFUSE() RETURNS TRIGGER AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
             "LANGUAGE plpgsql");
        exec("CREATE TRIGGER QEI150_FAIL BEFORE UPDATE ON QD040MS FOR EACH ROW WHEN (OLD.EMP_NO = '10000023') "
             "EXECUTE FUNCTION QEI150_REFUSE()");
    } else {
        exec("CREATE TRIGGER QEI150_FAIL BEFORE UPDATE ON QD040MS WHEN OLD.EMP_NO = '10000023' BEGIN "
             "SELECT RAISE(ABORT, 'refused'); END");
    }
    dialogs.clear();
    EXPECT_ANY_THROW(
        filing::updatePayDependants(db(), filing::earnedIncomeRows(db(), QStringLiteral("2025"), employeeColumns()),
            [](db::Query &q) { forms::bindAudit(q); }));
    EXPECT_EQ(rows(payBase), before);
    exec(QStringLiteral("DROP TRIGGER QEI150_FAIL") + (onPostgres() ? QStringLiteral(" ON QD040MS") : QString()));
    if (onPostgres())
        exec("DROP FUNCTION QEI150_REFUSE()");

    dialogs.clear();
    driver->click(QStringLiteral("Button1"));
    EXPECT_EQ(dialogs.texts(), QStringList { QStringLiteral("부양가족 처리완료") });
    EXPECT_EQ(rows(payBase),
        QStringList({ QStringLiteral("10000021|Y|1|2|0|2|1|N|1"), QStringLiteral("10000022|N|9|9||9||N|9"),
            QStringLiteral("10000023|N|0|0|0|0|0|Y|1") }));
    expectAudited(QStringLiteral("QD040MS"), QStringLiteral("EMP_NO IN ('10000021', '10000023')"));
    EXPECT_EQ(f->Mode, 1); // searched again
    EXPECT_EQ(f->cdsDef->recordCount(), 3);
}

// The sample print of the written file on its own form, as PDF and picture; Print and Preview
// are offered only once a file was written on the screen.
TEST_F(QEI150Test, PrintsTheWrittenFileAsASample)
{
    TfrmQEI150 *f = search();
    EXPECT_FALSE(f->bbtPreview->isEnabled());
    createFile(path());
    const QStringList lines = TfrmQEP150::sampleLines(readFile(path()), 100);
    ASSERT_EQ(lines.size(), 15 * 21);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("A20225")));
    EXPECT_TRUE(lines.at(21 * 2).startsWith(QStringLiteral("C20225000001")));
    EXPECT_TRUE(lines.at(21 * 3).startsWith(QStringLiteral("D20225000001")));

    TfrmQEP150 form;
    form.loadFile(path());
    EXPECT_EQ(form.qrpDef.title(), "연말정산 전산매체 파일 샘플 출력");
    const QString dir = qEnvironmentVariable("INSA_SCREEN_PNG_DIR", QDir::currentPath());
    EXPECT_TRUE(form.qrpDef.exportPdf(QDir(dir).filePath(QStringLiteral("QEP150.pdf"))));
    EXPECT_EQ(form.qrpDef.pageCount(), 5);
    EXPECT_TRUE(form.qrpDef.renderPage(0).save(QDir(dir).filePath(QStringLiteral("QEP150.png"))));

    // Preview asks nothing and shows the sample form's report; Print asks first.
    QString previewed;
    dialogs.clear();
    dialogs.answerDialog([&](QDialog &d) {
        previewed = d.windowTitle();
        return int(QDialog::Rejected);
    });
    driver->click(QStringLiteral("bbtPreview"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(previewed, "연말정산 전산매체 파일 샘플 출력");
    dialogs.clear();
    dialogs.answer(QMessageBox::No);
    driver->click(QStringLiteral("bbtPrint"));
    EXPECT_EQ(lastMessage(), "파일 샘플을 출력 하시겠습니까?");
}

// "기부금파일" stays hidden and follows "파일생성"; it refuses an uncomputed year as the file does,
// writes the donation file (A, B, a C per donation group, a D per donation of the year) without
// marking anything, and offers the sample print of it.
TEST_F(QEI150Test, WritesTheDonationFileBehindItsHiddenButton)
{
    TfrmQEI150 *f = search("2024");
    EXPECT_FALSE(f->bbtCreateProvFile->isVisible());
    EXPECT_EQ(f->bbtCreateProvFile->text(), "기부금파일");
    exec("UPDATE QE020MS SET YCAL_CALC_YN = 'N' WHERE YCAL_YEAR = '2024'");
    search("2024");
    EXPECT_FALSE(f->bbtCreateProvFile->isEnabled());
    exec("UPDATE QE020MS SET YCAL_CALC_YN = 'Y' WHERE YCAL_YEAR = '2024'");
    search();
    EXPECT_TRUE(f->bbtCreateProvFile->isEnabled());
    EXPECT_FALSE(f->bbtCreateProvFile->isVisible());

    const QString file = m_dir.filePath(QStringLiteral("H1234567.890"));
    const struct
    {
        const char *name;
        const char *setup;
        QStringList texts;
    } cases[] = {
        { "uncomputed", "UPDATE QE020MS SET YCAL_CALC_YN = NULL WHERE EMP_NO = '10000022'",
            { QStringLiteral("미정산 자료가 존재하므로, 파일생성을 할수 없습니다.") } },
        { "noneComputed", "UPDATE QE020MS SET YCAL_CALC_YN = 'N' WHERE YCAL_YEAR = '2025'",
            { QStringLiteral("정산 자료가 존재하지 않으므로, 파일생성을 할수 없습니다.") } },
        { "written", "",
            { QStringLiteral("정산년도 : 2025\r\r파일생성 하시겠습니까?"),
                QStringLiteral("파일생성이 완료 되었습니다.") } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.setup)
            exec(QString::fromUtf8(c.setup));
        dialogs.clear();
        dialogs.answer(QMessageBox::Yes);
        dialogs.answerFile(file);
        f->bbtCreateProvFileClick();
        EXPECT_EQ(dialogs.texts(), c.texts);
        if (c.texts.size() == 1) {
            EXPECT_EQ(dialogs.shown().last().caption, "생성불가");
        }
        exec("UPDATE QE020MS SET YCAL_CALC_YN = 'Y'");
    }
    const QByteArray written = readFile(file);
    ASSERT_EQ(written.size(), 5 * 191);
    EXPECT_TRUE(written.startsWith("A27225"));
    // The groups of 2024 and of 2025, and the one donation of the year.
    EXPECT_EQ(written.mid(191 + 62, 7 + 7), "00000020000001");
    EXPECT_EQ(written.mid(2 * 191, 6) + written.mid(3 * 191, 6) + written.mid(4 * 191, 6), "C27225C27225D27225");
    EXPECT_EQ(marks(), "100000242024Y 100000212025N 100000222025N 100000232025N");
    EXPECT_EQ(TfrmQEI150::filing().LastFileName, file);
    EXPECT_TRUE(f->bbtPrint->isEnabled());
}

// A year that is not one stops the search in Mode 0 with the year edit to correct.
TEST_F(QEI150Test, SearchRefusesAYearThatIsNotOne)
{
    for (const char *year : { "", "202", "0000" }) {
        SCOPED_TRACE(year);
        TfrmQEI150 *f = search(year);
        EXPECT_EQ(dialogs.texts(), QStringList { QStringLiteral("정산년도를 제대로 입력하세요.") });
        EXPECT_EQ(dialogs.shown().value(0).caption, "조건오류");
        EXPECT_EQ(f->Mode, 0);
        EXPECT_FALSE(f->bbtCreateFile->isEnabled());
    }
}

// Only HR staff may open the screen.
TEST_F(QEI150Test, IsReservedToTheHrDepartment)
{
    exec("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '10000001'");
    dialogs.clear();
    QPointer<TfrmQEI150> form = forms::createForm<TfrmQEI150>();
    EXPECT_EQ(dialogs.texts(), QStringList { QStringLiteral("인사부서에서만 사용이 가능한 화면입니다.") });
    EXPECT_EQ(dialogs.shown().value(0).caption, QStringLiteral("사용불가"));
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    delete form.data();
}

} // namespace qei150_test
