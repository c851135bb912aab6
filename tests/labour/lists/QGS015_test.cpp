#include "labour/lists/QGS015.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/labour/lists/ListScreenFixture.h"

using namespace insa;

namespace {

class LabourerProfileTest : public test::ListScreenFixture<TfrmQGS015>
{
protected:
    void SetUp() override
    {
        ListScreenFixture::SetUp();
        open();
    }
    void search(const QString &number, const QString &resi = {})
    {
        if (f()->Mode != 0)
            driver->press(Qt::Key_F8);
        f()->edtSearchLAB_NO->setText(number);
        f()->medSearchRESINO->setText(resi);
        driver->press(Qt::Key_F3);
    }
    QString shown(const char *field) const { return f()->Shown(QLatin1String(field))->text(); }
};

TEST_F(LabourerProfileTest, TheNewestEngagementOfAPerson)
{
    search(QStringLiteral("16250001"));
    EXPECT_EQ(shown("LAB_NO"), QStringLiteral("16250001"));
    EXPECT_EQ(shown("CNT_NO"), QStringLiteral("3"));
    EXPECT_EQ(f()->rgpCAREER->itemIndex(), 0); // "유"
    EXPECT_EQ(f()->rgpLAB_SEX->itemIndex(), 0);
    EXPECT_EQ(f()->medRESINO->text(), QStringLiteral("7001011234567"));
    EXPECT_EQ(shown("AFFR_NAME"), QStringLiteral("회사―리프트팀"));
    EXPECT_EQ(shown("CONT_NAME"), QStringLiteral("A/B"));
    // An older engagement of the same person is not found.
    search(QStringLiteral("16240001"));
    EXPECT_EQ(shown("LAB_NO"), QString());
    EXPECT_EQ(f()->rgpCAREER->itemIndex(), -1);
    EXPECT_EQ(f()->cdsQG060MS->recordCount(), 0);
    // Once engaged: "무"; a season contract reads "시즌직"; the resident number narrows the search.
    search(QStringLiteral("16250004"), QStringLiteral("880808"));
    EXPECT_EQ(shown("LAB_NO"), QStringLiteral("16250004"));
    EXPECT_EQ(f()->rgpCAREER->itemIndex(), 1);
    EXPECT_EQ(shown("CONT_NAME"), QStringLiteral("시즌직"));
    search(QStringLiteral("16250004"), QStringLiteral("950505"));
    EXPECT_EQ(shown("LAB_NO"), QString());

    // No number: the message, nothing searched.
    dialogs.clear();
    search(QString());
    EXPECT_EQ(dialogs.texts(), QStringList { QStringLiteral("조회할 사람의 성명을 입력하세요.") });
}

// A person is his resident number, not its stored text: with the number stored in another form
// (with its dash) his newest engagement is shown, counted with the older one.
TEST_F(LabourerProfileTest, ThePersonIsHisNumberNotItsStoredText)
{
    labourer("16250006", "나일용", "950505-1234567", "2", "2025-05-06", "2025-05-12", "", "2200", "2200");
    search(QStringLiteral("16250006"));
    EXPECT_EQ(shown("LAB_NO"), QStringLiteral("16250006"));
    EXPECT_EQ(shown("CNT_NO"), QStringLiteral("2"));
    search(QStringLiteral("16250002"));
    EXPECT_EQ(shown("LAB_NO"), QString());
}

TEST_F(LabourerProfileTest, DormWagesSchoolingAndPay)
{
    run(QStringLiteral(
        "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES ('Q054', '01', '하린빌리지', '1')"));
    run(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES ('Q028', '03', '고졸', '0')"));
    // An ended stay and the open one (a person has one open stay at a time).
    for (const char *row : { "'101', '1', '2025-05-10', '2025-06-30'", "'203', '2', '2025-07-01', NULL" })
        run(QStringLiteral("INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_PERS, LODG_BLD_NO, LODG_ROOM_NO, LODG_IN_DATE, "
                           "LODG_OUT_DATE) VALUES ('01', '16250002', %1)")
                .arg(QLatin1String(row)));
    run(QStringLiteral("INSERT INTO QG016DT (LAB_NO, ENT_YM, SCHS_CODE) VALUES ('16250002', '201003', '03')"));
    run(QStringLiteral("INSERT INTO QG016DT (LAB_NO, ENT_YM, SCHS_CODE) VALUES ('16250002', '201403', '05')"));
    run(QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_WORK_DAY, TOT_HOLI_DAY, TOT_PAYM_AMOU, PAYM_AMOU) "
                       "VALUES ('202506', '16250002', 20, 1.5, 1600000, 1500000)"));
    run(QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_WORK_DAY, TOT_HOLI_DAY, TOT_PAYM_AMOU, PAYM_AMOU) "
                       "VALUES ('202507', '16250002', 22, NULL, 1760000, 1700000)"));
    // The account of a wage row is stored protected and shown readable.
    run(QStringLiteral("UPDATE QG060MS SET BANK_ACCT_NO = FN_ZA010MS_03('1002-345-678901') WHERE LAB_NO = '16250002' "
                       "AND STAN_DATE = '2025-07-01'"));
    search(QStringLiteral("16250002"));
    EXPECT_EQ(column(f()->cdsQG060MS, "BANK_ACCT_NO"), (QStringList { "1002-345-678901", "" }));
    // The latest dorm row, the latest schooling.
    EXPECT_EQ(shown("TOWN_NAME") + u' ' + shown("LODG_BLD_NO") + u' ' + shown("LODG_ROOM_NO"),
        QStringLiteral("하린빌리지 203 2"));
    EXPECT_EQ(shown("ENT_YM") + u' ' + shown("SCHS_NAME"), QStringLiteral("201403 대졸"));
    // Wages newest first, the accounting department of the tree version holding the date.
    EXPECT_EQ(column(f()->cdsQG060MS, "STAN_DATE"), (QStringList { "2025-07-01", "2025-05-10" }));
    EXPECT_EQ(column(f()->cdsQG060MS, "ACCT_NAME"), (QStringList { "객실운영팀", "객실운영팀" }));
    // The pay months and the total: paid days off from TOT_HOLI_DAY, NULL as 0.
    EXPECT_EQ(column(f()->cdsQG120MS, "OCCU_MONT"), (QStringList { "2025-06", "2025-07", "총  계" }));
    data::DataSet *pay = f()->cdsQG120MS;
    pay->last();
    EXPECT_EQ(pay->fieldByName(QStringLiteral("TOT_HOLI_DAY")).asDecimal().toString(), QStringLiteral("1.5"));
    EXPECT_EQ(pay->fieldByName(QStringLiteral("TOT_WORK_DAY")).asDecimal().toString(), QStringLiteral("42"));
    EXPECT_EQ(pay->fieldByName(QStringLiteral("DEDU_AMOU")).asInteger(), 160000);

    // No dorm and no wage rows leave their parts empty.
    search(QStringLiteral("16250005"));
    EXPECT_EQ(shown("LAB_NO"), QStringLiteral("16250005"));
    EXPECT_EQ(shown("TOWN_NAME"), QString());
    EXPECT_EQ(shown("ENT_YM"), QString());
    EXPECT_EQ(f()->cdsQG060MS->recordCount(), 0);
    EXPECT_EQ(f()->cdsQG120MS->recordCount(), 0);
}

} // namespace
