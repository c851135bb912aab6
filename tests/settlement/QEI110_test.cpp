#include "framework/lib/Programs.h"
#include "settlement/QEI110.h"
#include "settlement/YearEndSearch.h"
#include "tests/settlement/YearEndScreenFixture.h"

#include <QLineEdit>

using namespace insa;

namespace {

class QEI110Test : public test::YearEndScreenTest
{
protected:
    void SetUp() override
    {
        YearEndScreenTest::SetUp();
        year = selfServiceYear();
        previous = QString::number(year.toInt() - 1);
        employee("10200001", "홍길동", "2010-01-01");
        employee("10200002", "김퇴직", "2010-01-01", previous + "-12-16");
        allowance("10200001", year + "01", "01", "A001", 3000000);
        deduction("10200001", year + "01", "01", "C001", 20000);
    }
    TfrmQEI110 *searched(const QString &empNo)
    {
        auto *f = open<TfrmQEI110>();
        if (f->search->medSearchYCAL_YEAR->isEnabled())
            f->search->medSearchYCAL_YEAR->setText(year);
        f->search->edtSearchEMP_NO->setText(empNo);
        driver->press(Qt::Key_F3);
        return f;
    }
    void chooseType(TfrmQEI110 *f, int index)
    {
        f->cmbYCAL_TYPE->setCurrentIndex(index);
        Q_EMIT f->cmbYCAL_TYPE->activated(index);
    }
    QString count(const char *table, const char *empNo = "10200001")
    {
        return rows(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EMP_NO = '%2' AND YCAL_YEAR = '%3'")
                        .arg(QLatin1String(table), QLatin1String(empNo), year))
            .value(0);
    }
    QString year, previous;
};

TEST_F(QEI110Test, TheFirstSaveRegistersTheRowWithItsSatellites)
{
    exec("INSERT INTO QD040MS (EMP_NO, PAY_HMND_MATE_YN, PAY_HMND_CHLD_CNT) VALUES ('10200001', 'Y', 2)");
    auto *f = searched("10200001");
    EXPECT_EQ(column(f->rgrEmp, 0), QStringList { "10200001" });
    EXPECT_EQ(f->cdsDef->fieldByName("REG_YN").asString(), "N");
    EXPECT_EQ(f->cdsDef->fieldByName("YCAL_HM1D_FAM_20_CNT").asString(), "2");
    EXPECT_FALSE(f->bbtDelete->isEnabled());
    driver->press(Qt::Key_F5);
    EXPECT_EQ(f->cdsDef->fieldByName("YCAL_BGN_DATE").asString(), year + "-01-01");
    driver->type("dedYCAL_SPCD_2_OLD_AMT", "150000");
    driver->press(Qt::Key_F2);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "저장 되었습니다.");
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(rows("SELECT YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN, YCAL_SPCD_2_OLD_AMT, YCAL_HM1D_MATE_YN, "
                   "YCAL_MNG_NO FROM QE020MS"),
        QStringList { "1|N|N|150000|Y|" + year + "0001" });
    expectAudited("QE020MS", "EMP_NO = '10200001'");
    EXPECT_EQ(count("QE021DT"), "1");
    EXPECT_EQ(count("QE023DT"), "1");
    EXPECT_EQ(rows("SELECT PROV_AMT FROM QE023MS"), QStringList { "20000" });
    EXPECT_EQ(column(f->rgrEmp, 2), QStringList { "연말" });
    screenshot(f, QStringLiteral("QEI110"));

    // A second save adds no satellites.
    driver->press(Qt::Key_F5);
    driver->press(Qt::Key_F2);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QE023MS"), QStringList { "1" });
}

TEST_F(QEI110Test, TheInputsShowTheirHintsTakeDigitsAndWarnOfTooMuchHousingSavings)
{
    auto *f = searched("10200001");
    EXPECT_EQ(driver->find<QLineEdit>("dedEMP_ENT_DATE")->text(), "2010-01-01");
    driver->press(Qt::Key_F5);
    // The help line takes the hint; a long one in a small font.
    struct Hint
    {
        const char *control, *text;
        bool small;
    };
    for (const Hint &h : { Hint { "dedYCAL_HM1D_FAM_20_CNT", "만20세 이하(2002.1.1.이후출생)", false },
             Hint { "dckYCAL_HM1D_MATE_YN", "연간 소득금액 100만원 이하인 배우자", false },
             Hint { "dedYCAL_TAXD_11_RETI_DAMT",
                 "근로자퇴직급여보장법에 따라 확정 기여형\n(DC형) 퇴직연금제도 또는 개인형퇴직연금 \n(IRP)제도에 "
                 "근로자가 "
                 "부담하는 부담금   \n(확정기여형 퇴직연금 등 회사부담액 제외) ",
                 true } }) {
        driver->focus(h.control);
        EXPECT_EQ(f->lblHelp->text(), QString::fromUtf8(h.text)) << h.control;
        EXPECT_EQ(f->lblHelp->font().pointSize() == 8, h.small) << h.control;
    }
    driver->type("dedYCAL_SPCD_2_NORM_AMT", "12a-3");
    EXPECT_EQ(driver->find<QLineEdit>("dedYCAL_SPCD_2_NORM_AMT")->text(), "123");

    // More than 1,200,000 of 주택청약저축 is refused on leaving, and the focus returns.
    driver->type("dedYCAL_SPCD_4_1_2_AMT", "1300000");
    driver->focus("dedYCAL_SPCD_4_1_3_AMT");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "주택청약저축은 월 10만원이하이므로 120만원 이상입력이 안됩니다.");
    EXPECT_EQ(dialogs.shown().first().caption, "불가");
    EXPECT_EQ(driver->focused(), "dedYCAL_SPCD_4_1_2_AMT");
    driver->type("dedYCAL_SPCD_4_1_2_AMT", "1200000");
    driver->focus("dedYCAL_SPCD_4_1_3_AMT");
    EXPECT_EQ(dialogs.shown().size(), 1);
}

TEST_F(QEI110Test, AMidYearSettlementIsForALeaverOfTheWindowOnly)
{
    auto *f = searched("10200001");
    driver->press(Qt::Key_F5);
    chooseType(f, 1);
    driver->press(Qt::Key_F2);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text,
        "\"" + previous + "-12-16\" ~ \"" + year + "-12-15\" 퇴직자만 정산구분 [중도] 선택이 가능합니다.");
    EXPECT_EQ(dialogs.shown().first().caption, "입력오류");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QE020MS"), QStringList { "0" });
    driver->press(Qt::Key_F8);

    driver->press(Qt::Key_F8);
    dialogs.clear();
    f->search->edtSearchEMP_NO->setText("10200002");
    driver->press(Qt::Key_F3);
    ASSERT_EQ(column(f->rgrEmp, 0), QStringList { "10200002" });
    driver->press(Qt::Key_F5);
    chooseType(f, 1);
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList { "저장 되었습니다." });
    EXPECT_EQ(rows("SELECT YCAL_TYPE FROM QE020MS WHERE EMP_NO = '10200002'"), QStringList { "2" });
}

TEST_F(QEI110Test, ARowRegisteredMeanwhileIsADuplicate)
{
    auto *f = searched("10200001");
    driver->press(Qt::Key_F5);
    baseRow("10200001", year);
    driver->press(Qt::Key_F2);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text,
        "정산년도 : " + year
            + "\r사원번호 : [10200001] 홍길동\r\r같은 자료가 이미 존재합니다.\r(다른 사용자가 해당 자료를 이미 "
              "등록하였습니다)");
    EXPECT_EQ(dialogs.shown().first().caption, "중복");
    EXPECT_EQ(f->Mode, 2);
}

TEST_F(QEI110Test, SavingACalculatedRowMarksItUncalculated)
{
    baseRow("10200001", year, "1", "Y", "N");
    auto *f = searched("10200001");
    EXPECT_EQ(f->dedYCAL_CALC_OX->text(), "Ｏ");
    driver->press(Qt::Key_F5);
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->dedYCAL_CALC_OX->text(), "Ｘ");
    EXPECT_EQ(f->dedYCAL_CLOSE_OX->text(), "Ｘ");
    EXPECT_EQ(rows("SELECT YCAL_CALC_YN FROM QE020MS"), QStringList { "N" });
}

TEST_F(QEI110Test, AFiledYearRefusesEveryRowOfIt)
{
    employee("10200003", "이정산", "2010-01-01");
    baseRow("10200003", year, "1", "Y", "Y");
    auto *f = searched("10200001");
    driver->press(Qt::Key_F5);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "파일생성이 완료되었으므로, 수정 할수 없습니다.");
    EXPECT_EQ(dialogs.shown().first().caption, "수정불가");
    EXPECT_EQ(f->Mode, 1);
}

TEST_F(QEI110Test, DeletingACalculatedRowAsksTwiceOverAndRemovesEverySatellite)
{
    auto *f = searched("10200001");
    driver->press(Qt::Key_F5);
    driver->press(Qt::Key_F2);
    exec("UPDATE QE020MS SET YCAL_CALC_YN = 'Y'");
    exec(QStringLiteral("INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO) VALUES ('10200001', '%1', 1), "
                        "('10200001', '%1', 3)")
             .arg(year));
    driver->press(Qt::Key_F8);
    f->search->edtSearchEMP_NO->setText("10200001");
    driver->press(Qt::Key_F3);
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    ASSERT_GE(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text,
        "정산년도 : " + year
            + "\r사원번호 : [10200001] 홍길동\r\r이미 정산 처리가 완료 되었습니다.\r정말 삭제 하시겠습니까?");
    EXPECT_EQ(dialogs.shown().first().defaultButton, QMessageBox::No);
    for (const char *table : { "QE020MS", "QE021DT", "QE022DT", "QE023DT", "QE023MS" })
        EXPECT_EQ(count(table), "0") << table;
    EXPECT_EQ(f->cdsDef->fieldByName("REG_YN").asString(), "N");
}

TEST_F(QEI110Test, ASelfServiceUserOutsideTheInputPeriodOnlyBrowsesHimself)
{
    baseRow("10200001", year);
    signInAs("10200001");
    inputPeriod(year, serverDay(-30), serverDay(-1));
    auto *f = open<TfrmQEI110>();
    EXPECT_FALSE(f->search->medSearchYCAL_YEAR->isEnabled());
    f->search->edtSearchEMP_NO->setText("10200002");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(column(f->rgrEmp, 0), QStringList { "10200001" });
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    EXPECT_FALSE(f->bbtDelete->isEnabled());
    // Inside the period he may edit, never delete.
    inputPeriod(year, serverDay(0), serverDay(0));
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F3);
    EXPECT_TRUE(f->bbtEdit->isEnabled());
    EXPECT_FALSE(f->bbtDelete->isEnabled());
}

TEST_F(QEI110Test, TheYearEndQueryOpensItOnAYearAndAnEmployee)
{
    auto *f = open<TfrmQEI110>();
    HandOverParam1 = year;
    HandOverParam2 = "10200002";
    f->FormShow();
    EXPECT_TRUE(HandOverParam1.isEmpty());
    EXPECT_TRUE(HandOverParam2.isEmpty());
    EXPECT_EQ(column(f->rgrEmp, 0), QStringList { "10200002" });
    EXPECT_EQ(f->Mode, 1);
}

} // namespace
