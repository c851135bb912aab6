/*
 * Runs two inquiry screens, a monthly list of labourers and a one-person yearly view, against
 * database rows and checks what they show. The two search tests change the tables first, then open
 * the form, fill in the criteria and start the search by key. Results are read from the form's
 * dataset as joined text rows, while refusals are read from the recorded dialogs. A last test
 * checks that the yearly view turns away a user without the right role.
 */
#include "labour/pay/QGS150.h"
#include "labour/pay/QGS250.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/support/LabourScreenFixture.h"

#include <QPointer>

using namespace insa;

namespace {

class InsuranceInquiriesTest : public test::LabourScreenFixture
{
protected:
    // Turns each record into one string of display texts in the order of the fields given, so row
    // order and content are compared together. An empty value leaves an empty cell, as in the
    // trailing bar of 16250005; an empty dataset gives an empty list.
    QStringList listed(data::DataSet *ds, const QStringList &fields)
    {
        QStringList out;
        for (int r = 0; r < ds->recordCount(); ++r) {
            QStringList cells;
            for (const QString &f : fields)
                cells << ds->textAt(r, ds->fieldByName(f).index());
            out << cells.join(u'|');
        }
        return out;
    }
    void result(const char *month, const char *labNo, qint64 pay, qint64 unem, qint64 retrUnem)
    {
        // TAX_ANNU is fixed at 100 and TAX_MEDI at 10 for every row, so a summed column also tells
        // how many pay rows went into it.
        run(QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_PAYM_AMOU, TAX_UNEM, RETR_UNEM, TAX_ANNU, "
                           "TAX_MEDI) VALUES (:pM, :pL, :pP, :pU, :pR, 100, 10)"),
            { { "pM", QString::fromLatin1(month) }, { "pL", QString::fromLatin1(labNo) }, { "pP", pay }, { "pU", unem },
                { "pR", retrUnem } });
    }
};

TEST_F(InsuranceInquiriesTest, SubjectsWithoutReportsComeFirstAndUnknownDepartmentsAreLeftOut)
{
    // The month 2025-06 runs from 2025-05-16 to 2025-06-15.
    run("UPDATE QG010MS SET INSU_ENTE_DATE = LAB_BGN_DATE, INSU_LEAV_DATE = LAB_END_DATE");
    // Has to follow the update of all rows, which sets this same column. 16250004 is still
    // expected in the list without the date.
    run("UPDATE QG010MS SET INSU_ENTE_DATE = NULL WHERE LAB_NO = '16250004'");
    // NPNS_YN '1' is shown as 미대상 and puts 16250001 last, behind 16250004 of the same department
    // despite its lower number.
    run("UPDATE QG010MS SET LAB_ADDR1 = FN_ZA010MS_10('강원도 평창군 대관령면 올림픽로 715'), NPNS_YN = '1' "
        "WHERE LAB_NO = '16250001'");
    labourer("16259201", "바부서", "7707071234567", "0", "2025-05-01", "2025-05-01", "", "2200", "9900");
    auto *f = open<TfrmQGS150>();
    f->medSearch_YM->setText(QStringLiteral("202506"));
    driver->press(Qt::Key_F3);
    const QStringList fields { "LAB_NO", "AFF_DEPT_NAME", "CONT_NAME", "LABSEX", "SOC_ID", "NPNS_YN_NAME", "DAY_COST" };
    EXPECT_EQ(listed(f->cdsQG150PRT, fields),
        (QStringList { "16250002|객실팀|일용직|남|950505-1234567|대상|80000",
            "16250005|객실팀|연수생|남|010101-3234567|대상|", "16250004|리프트팀|계절A/B|남|880808-2234567|대상|80000",
            "16250001|리프트팀|A/B|남|700101-1234567|미대상|80000" }));
    ASSERT_TRUE(f->cdsQG150PRT->locate(QStringLiteral("LAB_NO"), { QStringLiteral("16250001") }));
    // Only the first ten characters of the address, spaces included, stay readable; the rest is
    // masked.
    EXPECT_EQ(
        f->cdsQG150PRT->fieldByName(QStringLiteral("LAB_ADDR")).asString(), "강원도 평창군 대관**********************");
    EXPECT_EQ(f->cdsQG150PRT->fieldByName(QStringLiteral("LAB_TEL")).asString(), "033-123-4567");

    // By number; the name filter keeps the number or the name that contains the text.
    f->rgpSort->setItemIndex(1);
    // Set before the cancel, yet still applied by the next F3, so the criteria must survive a
    // cancel.
    f->edt_S_Name->setText(QStringLiteral("계절"));
    driver->click(QStringLiteral("bbtCancel"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(listed(f->cdsQG150PRT, { "LAB_NO" }), QStringList { "16250004" });

    // Empties the recorded dialogs so that the comparison sees only the message for month 13.
    dialogs.clear();
    driver->click(QStringLiteral("bbtCancel"));
    f->medSearch_YM->setText(QStringLiteral("202513"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(), QStringList { "조회년월을 제대로 입력하세요." });
}

TEST_F(InsuranceInquiriesTest, APersonsMonthsSumEveryRecordAndShowTheNewestRecord)
{
    // 7001011234567 has three records: 16230001, 16240001 and the newest 16250001.
    result("202412", "16240001", 1'000'000, 9'000, 0);
    // March gets two pay rows under different labour numbers of one person, to show that the sum
    // goes by person.
    result("202503", "16240001", 2'000'000, 18'000, 500);
    result("202503", "16250001", 500'000, 4'500, 0);
    run("INSERT INTO QG180MS (RESI_NO, PAY_YM, HEALTH_AMT) VALUES (FN_ZA010MS_03('7001011234567'), '202503', 70), "
        "(FN_ZA010MS_03('7001011234567'), '202505', 80)");
    run("INSERT INTO QG210MS (RESI_NO, PAY_YM, EMPLOY_AMT) VALUES (FN_ZA010MS_03('7001011234567'), '202412', 90)");
    auto *f = open<TfrmQGS250>();
    f->medSearchYCAL_YEAR->setText(QStringLiteral("2025"));

    // Thirteen characters (no dash) are refused.
    f->edtSearchLAB_NO->setText(QStringLiteral("7001011234567"));
    dialogs.clear();
    driver->press(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(), QStringList { "주민등록번호(14자리)를 제대로 입력하세요." });
    // Mode stays 0 after the refusal and becomes 1 once a search succeeds.
    EXPECT_EQ(f->Mode, 0);

    // Enter in the resident number runs the search.
    driver->type(QStringLiteral("edtSearchLAB_NO"), QStringLiteral("700101-1234567"));
    driver->press(Qt::Key_Return);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(f->wlbLAB_POS_NAME->text(), "A/B");
    EXPECT_EQ(f->wlbLAB_STAY_NAME->text(), "재직");
    EXPECT_EQ(f->wlbLAB_SOC_ID->text(), "700101-1234567");
    EXPECT_EQ(f->wlbLAB_ZIP->text(), "232-950");
    EXPECT_EQ(f->wlbLAB_WORK_BGN_DATE->text(), "2025-06-01");
    const QStringList fields { "MON", "PREV_PAY_YM", "PREV_ALLW_TAX_TOT_AMT", "PREV_EMPLOY_AMT", "CURR_PAY_YM",
        "CURR_ALLW_TAX_TOT_AMT", "CURR_DEDU_A021_AMT", "CURR_DEDU_B02_AMT", "CURR_HEALTH_AMT" };
    const QStringList rows = listed(f->cdsDef, fields);
    // Twelve month rows and a closing total, so month n is at index n - 1.
    ASSERT_EQ(rows.size(), 13);
    // Pay is 2000000 + 500000, 23000 is 18000 + 500 + 4500 with RETR_UNEM included, and 200 is
    // TAX_ANNU from two rows. The 70 comes from QG180MS, not from TAX_MEDI.
    EXPECT_EQ(rows.at(2), "03||0|0|2025-03|2500000|23000|200|70");
    // A notice month without pay shows the notice's month and no pay.
    EXPECT_EQ(rows.at(4), "05||0|0|2025-05|0|0|0|80");
    // December 2024 fills the PREV columns, because the year searched is 2025.
    EXPECT_EQ(rows.at(11), "12|2024-12|1000000|90||0|0|0|0");
    EXPECT_EQ(rows.at(12), "합계||1000000|90||2500000|23000|200|150");
}

TEST_F(InsuranceInquiriesTest, APersonsInquiryIsForHrOnly)
{
    // The role must be set before the form is created, since the refusal is expected without any
    // key press.
    setUser(false);
    dialogs.clear();
    QPointer<TfrmQGS250> g = forms::createForm<TfrmQGS250>();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList { "인사부서에서만 사용이 가능한 화면입니다." });
    // The form may already be deleted or still be closing once events are processed; QPointer
    // turns null in the first case, and the delete below is then harmless.
    EXPECT_TRUE(g.isNull() || g->isClosing());
    delete g.data();
}

} // namespace
