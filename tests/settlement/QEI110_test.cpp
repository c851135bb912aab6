/*
 * Runs the year-end settlement input screen from search to save and delete, and compares its
 * inputs, dialogs and focus with the rows of QE020MS and its satellite tables. SetUp seeds one
 * serving employee and one leaver, and searched() opens the form on one of them. An employee
 * without a row is shown as a preview with REG_YN 'N', and the first save registers him. Several
 * tests change the database behind the open form, so whether that happens before or after the
 * search decides what the form knows. Dialogs add up over a test until they are cleared, and many
 * assertions count them.
 */
#include "framework/lib/Programs.h"
#include "settlement/QEI110.h"
#include "settlement/YearEndSearch.h"
#include "tests/settlement/YearEndScreenFixture.h"

#include <QLineEdit>

using namespace insa;

namespace {

// All dates are built from the self-service year and the year before it, so the expected values
// move with that year and no test is tied to a calendar year.
class QEI110Test : public test::YearEndScreenTest
{
protected:
    void SetUp() override
    {
        YearEndScreenTest::SetUp();
        year = selfServiceYear();
        previous = QString::number(year.toInt() - 1);
        employee("10200001", "홍길동", "2010-01-01");
        // He leaves on 16 December of the previous year, the first day of the window for a
        // mid-year settlement, which runs to 15 December of the settlement year. A day earlier
        // would put him outside it.
        employee("10200002", "김퇴직", "2010-01-01", previous + "-12-16");
        allowance("10200001", year + "01", "01", "A001", 3000000);
        // This amount comes back as PROV_AMT in QE023MS once the first save has written the
        // satellites.
        deduction("10200001", year + "01", "01", "C001", 20000);
    }
    // The year input is disabled for a self-service user, so it is filled only when enabled.
    // Dialogs are not cleared here, so a message raised by the search itself would upset the
    // counts in the tests.
    TfrmQEI110 *searched(const QString &empNo)
    {
        auto *f = open<TfrmQEI110>();
        if (f->search->medSearchYCAL_YEAR->isEnabled())
            f->search->medSearchYCAL_YEAR->setText(year);
        f->search->edtSearchEMP_NO->setText(empNo);
        driver->press(Qt::Key_F3);
        return f;
    }
    // Setting the index from code does not make a combo box emit activated(), which Qt keeps for a
    // choice by the user. Without the explicit signal, a handler connected to it would not run.
    void chooseType(TfrmQEI110 *f, int index)
    {
        f->cmbYCAL_TYPE->setCurrentIndex(index);
        Q_EMIT f->cmbYCAL_TYPE->activated(index);
    }
    // Puts a text into an input as a paste does (past the key filter).
    void paste(const QString &control, const QString &text)
    {
        // setText() emits textChanged() but not textEdited(), so the signal is sent by hand. It
        // carries the text read back from the input, because a length limit or mask may have kept
        // less than was passed in.
        driver->focus(control);
        auto *e = driver->find<QLineEdit>(control);
        e->setText(text);
        Q_EMIT e->textEdited(e->text());
    }
    // Rows of one employee in the test year, as text, since rows() returns strings. COUNT(*)
    // yields a row even for an empty table, so "0" means none were found.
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
    // The dependants from payroll feed the preview: the two children appear as
    // YCAL_HM1D_FAM_20_CNT below, and the spouse flag is stored as YCAL_HM1D_MATE_YN by the save.
    exec("INSERT INTO QD040MS (EMP_NO, PAY_HMND_MATE_YN, PAY_HMND_CHLD_CNT) VALUES ('10200001', 'Y', 2)");
    auto *f = searched("10200001");
    EXPECT_EQ(column(f->rgrEmp, 0), QStringList { "10200001" });
    EXPECT_EQ(f->cdsDef->fieldByName("REG_YN").asString(), "N");
    EXPECT_EQ(f->cdsDef->fieldByName("YCAL_HM1D_FAM_20_CNT").asString(), "2");
    // The preview has no stored row yet, so there is nothing to delete.
    EXPECT_FALSE(f->bbtDelete->isEnabled());
    driver->press(Qt::Key_F5);
    // He entered in 2010, so his period begins on 1 January of the settlement year and not on his
    // entry date.
    EXPECT_EQ(f->cdsDef->fieldByName("YCAL_BGN_DATE").asString(), year + "-01-01");
    driver->type("dedYCAL_SPCD_2_OLD_AMT", "150000");
    driver->press(Qt::Key_F2);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "저장 되었습니다.");
    EXPECT_EQ(f->Mode, 1);
    // Type 1 with both flags at N is the state of a fresh registration. The management number is
    // the year followed by a four-digit sequence, 0001 for the first row of the year.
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
    // The row exists by now, so this save updates it. A second row in QE023MS would mean that the
    // deduction was copied again.
    driver->press(Qt::Key_F2);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QE023MS"), QStringList { "1" });
}

// A year not yet registered begins its household deduction from the master's household head flag:
// only '1' (not the head) leaves it off.
TEST_F(QEI110Test, ANewYearTakesTheHouseholdHeadFromTheMaster)
{
    // The household value is put into the SQL as it stands, so the strings bring their own quotes
    // and NULL stays a real null.
    const struct
    {
        const char *household, *expected;
    } cases[] = { { "'1'", "N" }, { "'2'", "Y" }, { "NULL", "Y" } };
    for (const auto &c : cases) {
        exec(QStringLiteral("UPDATE QA010MS SET EMP_HOUSE_HOLD_TYPE = %1 WHERE EMP_NO = '10200001'")
                 .arg(QLatin1String(c.household)));
        // A new form reads the changed master on every pass. Nothing is saved in between, so the
        // year remains unregistered and the flag comes from the master each time.
        auto *f = searched("10200001");
        EXPECT_EQ(f->cdsDef->fieldByName("REG_YN").asString(), "N");
        EXPECT_EQ(f->cdsDef->fieldByName("YCAL_HM1D_HOUSE_YN").asString(), c.expected) << c.household;
    }
}

TEST_F(QEI110Test, ThePreviousEmployersAndTheForeignGroupsAreSavedAndReadBack)
{
    // With the row registered beforehand, the search reads stored values instead of building a
    // preview.
    baseRow("10200001", year);
    exec(QStringLiteral("UPDATE QE020MS SET YCAL_SPCD_6_1_AMT = 700000"));
    // The second employer is kept on the previous-employers screen with its period of work.
    exec(QStringLiteral("INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_COMP_NAME, YCAL_SAL_TOT_AMT, "
                        "YCAL_BGN_DATE) VALUES ('10200001', '%1', 2, '둘째상사', 900000, '%1-02-01')")
             .arg(year));
    auto *f = searched("10200001");
    // The sequence number picks the group: the stored employer has number 2 and fills the second
    // group, while the first stays at 0.
    EXPECT_EQ(driver->find<QLineEdit>("dedYCAL2_COMP_NAME")->text(), "둘째상사");
    EXPECT_EQ(driver->find<QLineEdit>("dedYCAL1_SAL_TOT_AMT")->text(), "0");
    driver->press(Qt::Key_F5);
    // The family-event amounts are shown, never typed.
    EXPECT_EQ(driver->find<QLineEdit>("dedYCAL_SPCD_6_1_AMT")->text(), "700,000");
    EXPECT_TRUE(driver->find<QLineEdit>("dedYCAL_SPCD_6_1_AMT")->isReadOnly());
    driver->type("dedYCAL1_COMP_NAME", "첫째상사");
    paste("dedYCAL1_BUSN_NO", "1248100998");
    driver->type("dedYCAL1_SAL_TOT_AMT", "24000000");
    driver->type("dedYCAL1_TAX_INCM_AMT", "310000");
    driver->type("dedYCAL2_SAL_TOT_AMT", "1500000");
    driver->type("dedYCAL_TAXD_5_CNTRY_NAME", "미국");
    // Typed as eight digits, the date is stored with dashes, as the query below shows.
    driver->type("medYCAL_TAXD_5_PAYM_DATE", year + "0310");
    driver->type("dedYCAL_TAXD_5_WON_AMT", "120000");
    driver->type("dedYCAL_TAXR_2_REAS", "기술자 감면");
    // A count is one digit: a pasted "1,2" is no 12 persons.
    paste("dedYCAL_SPCD_3_SCH_CNT", "1,2");
    driver->type("medYCAL_TAXR_2_BGN_DATE", year + "0101");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList { "저장 되었습니다." });
    // Employer 1 is inserted and employer 2 updated in place. His start date survives although it
    // is not entered here; deleting and rewriting the rows from the inputs would lose it.
    EXPECT_EQ(rows(QStringLiteral("SELECT YCAL_SEQ_NO, YCAL_COMP_NAME, YCAL_BUSN_NO, YCAL_SAL_TOT_AMT, "
                                  "YCAL_TAX_INCM_AMT, YCAL_BON1_TOT_AMT, YCAL_BGN_DATE FROM QE022DT ORDER BY 1")),
        (QStringList { "1|첫째상사|1248100998|24000000|310000|0|", "2|둘째상사||1500000|0|0|" + year + "-02-01" }));
    expectAudited("QE022DT", "YCAL_SEQ_NO = 1");
    // The pasted "1,2" is stored as 1. The end date nobody entered stays empty, and the read-only
    // family-event amount keeps its 700000.
    EXPECT_EQ(rows("SELECT YCAL_TAXD_5_CNTRY_NAME, YCAL_TAXD_5_PAYM_DATE, YCAL_TAXD_5_WON_AMT, YCAL_TAXR_2_REAS, "
                   "YCAL_TAXR_2_BGN_DATE, YCAL_TAXR_2_END_DATE, YCAL_SPCD_6_1_AMT, YCAL_SPCD_3_SCH_CNT FROM QE020MS"),
        QStringList { "미국|" + year + "-03-10|120000|기술자 감면|" + year + "-01-01||700000|1" });

    // Searched again, the groups show what was saved.
    driver->press(Qt::Key_F3);
    EXPECT_EQ(driver->find<QLineEdit>("dedYCAL1_COMP_NAME")->text(), "첫째상사");
    // Stored as ten bare digits, the business number gets its dashes for display only.
    EXPECT_EQ(driver->find<QLineEdit>("dedYCAL1_BUSN_NO")->text(), "124-81-00998");
    EXPECT_EQ(driver->find<QLineEdit>("dedYCAL1_SAL_TOT_AMT")->text(), "24,000,000");
    EXPECT_EQ(driver->find<QLineEdit>("medYCAL_TAXD_5_PAYM_DATE")->text(), year + "-03-10");

    // An employer whose group is emptied is no longer one.
    driver->press(Qt::Key_F5);
    // Both the name and the amount have to go. An amount left without a name would be refused as
    // an employer without a name, as the next test shows.
    paste("dedYCAL2_COMP_NAME", "");
    driver->type("dedYCAL2_SAL_TOT_AMT", "0");
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList { "저장 되었습니다." });
    EXPECT_EQ(rows("SELECT YCAL_SEQ_NO FROM QE022DT"), QStringList { "1" });
    EXPECT_EQ(f->Mode, 1);
}

TEST_F(QEI110Test, TheSaveNamesTheFieldThatIsNotANumberOrTheEmployerWithoutAName)
{
    // The inputs are pasted in order, then the save must show this one message and put the focus
    // on the named control.
    struct Case
    {
        std::vector<std::pair<const char *, const char *>> inputs;
        const char *message, *focus;
    };
    // For an employer, a number or an amount without a name sends the focus to the name, not to
    // the input that was filled. Once the name is there, an emptied amount is reported itself. The
    // same message pattern serves both groups, with 1 or 2 in it.
    const Case cases[] = {
        { { { "dedYCAL_HM1D_FAM_20_CNT", "" } }, "1-1-1 인적공제-직계비속을(를) 제대로 입력하세요.",
            "dedYCAL_HM1D_FAM_20_CNT" },
        { { { "dedYCAL_HM2D_OLD70_CNT", "" } }, "1-1-2 추가공제-경로(70)을(를) 제대로 입력하세요.",
            "dedYCAL_HM2D_OLD70_CNT" },
        { { { "dedYCAL_SPCD_1_GINS_1_AMT", "" } }, "5-1-2-1 보험료(보장성)-보장성보험을(를) 제대로 입력하세요.",
            "dedYCAL_SPCD_1_GINS_1_AMT" },
        { { { "dedYCAL_SPCD_1_GINS_OBS_AMT", "" } }, "5-1-2-1 보험료(보장성)-장애인전용보험료를 제대로 입력하세요.",
            "dedYCAL_SPCD_1_GINS_OBS_AMT" },
        { { { "dedYCAL_SPCD_3_SCH_AMT", "1,000" }, { "dedYCAL_SPCD_3_SCH_CNT", "" } },
            "5-1-2-3 교육비-초중고인원을 제대로 입력하세요.", "dedYCAL_SPCD_3_SCH_CNT" },
        { { { "dedYCAL_SPCD_3_BEFR_CNT", "" } }, "5-1-2-3 교육비-취학전인원을 제대로 입력하세요.",
            "dedYCAL_SPCD_3_BEFR_CNT" },
        { { { "dedYCAL1_BUSN_NO", "1248100998" } }, "종(전)근무지1-근무처를 입력하세요.", "dedYCAL1_COMP_NAME" },
        { { { "dedYCAL2_HINS_AMT", "5000" } }, "종(전)근무지2-근무처를 입력하세요.", "dedYCAL2_COMP_NAME" },
        { { { "dedYCAL2_COMP_NAME", "둘째상사" }, { "dedYCAL2_TAX_RESD_AMT", "" } },
            "종(전)근무지2-주민세을(를) 제대로 입력하세요.", "dedYCAL2_TAX_RESD_AMT" },
    };
    auto *f = searched("10200001");
    for (const Case &c : cases) {
        // Each case starts with a fresh edit and ends with F8, which drops its pasted values.
        // Otherwise an input emptied by one case would be reported again in the next.
        driver->press(Qt::Key_F5);
        dialogs.clear();
        for (const auto &[control, text] : c.inputs)
            paste(QLatin1String(control), QString::fromUtf8(text));
        driver->press(Qt::Key_F2);
        ASSERT_EQ(dialogs.shown().size(), 1) << c.message;
        EXPECT_EQ(dialogs.shown().first().text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.shown().first().caption, "입력오류") << c.message;
        EXPECT_EQ(driver->focused(), QLatin1String(c.focus)) << c.message;
        EXPECT_EQ(f->Mode, 2) << c.message;
        driver->press(Qt::Key_F8);
    }
    // Counted after all cases, this shows that no refused save registered the employee.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QE020MS"), QStringList { "0" });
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
        // Comparing two booleans checks both directions: a short hint at 8 points fails just as a
        // long one in the normal font does.
        EXPECT_EQ(f->lblHelp->font().pointSize() == 8, h.small) << h.control;
    }
    // The keys that are not digits are dropped one by one, so "12a-3" leaves 123.
    driver->type("dedYCAL_SPCD_2_NORM_AMT", "12a-3");
    EXPECT_EQ(driver->find<QLineEdit>("dedYCAL_SPCD_2_NORM_AMT")->text(), "123");

    // More than 1,200,000 of 주택청약저축 is refused on leaving, and the focus returns.
    driver->type("dedYCAL_SPCD_4_1_2_AMT", "1300000");
    // The check runs when the input loses the focus, so moving on to the next one triggers it.
    driver->focus("dedYCAL_SPCD_4_1_3_AMT");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "주택청약저축은 월 10만원이하이므로 120만원 이상입력이 안됩니다.");
    EXPECT_EQ(dialogs.shown().first().caption, "불가");
    EXPECT_EQ(driver->focused(), "dedYCAL_SPCD_4_1_2_AMT");
    driver->type("dedYCAL_SPCD_4_1_2_AMT", "1200000");
    driver->focus("dedYCAL_SPCD_4_1_3_AMT");
    // Exactly 1,200,000 is accepted. The dialogs were not cleared, so a count still at 1 means
    // that no second warning came.
    EXPECT_EQ(dialogs.shown().size(), 1);
}

TEST_F(QEI110Test, AMidYearSettlementIsForALeaverOfTheWindowOnly)
{
    auto *f = searched("10200001");
    driver->press(Qt::Key_F5);
    // Index 1 is the mid-year type, stored as YCAL_TYPE 2 further down. The choice itself is
    // allowed; it is the save that refuses it for an employee still serving.
    chooseType(f, 1);
    driver->press(Qt::Key_F2);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text,
        "\"" + previous + "-12-16\" ~ \"" + year + "-12-15\" 퇴직자만 정산구분 [중도] 선택이 가능합니다.");
    EXPECT_EQ(dialogs.shown().first().caption, "입력오류");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QE020MS"), QStringList { "0" });
    // The first F8 drops the edit and the second, below, leaves the result, so that another
    // employee can be searched.
    driver->press(Qt::Key_F8);

    driver->press(Qt::Key_F8);
    dialogs.clear();
    f->search->edtSearchEMP_NO->setText("10200002");
    driver->press(Qt::Key_F3);
    ASSERT_EQ(column(f->rgrEmp, 0), QStringList { "10200002" });
    driver->press(Qt::Key_F5);
    chooseType(f, 1);
    // The same choice now passes, because this employee left on the first day of the window, so
    // that boundary day counts as inside.
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList { "저장 되었습니다." });
    EXPECT_EQ(rows("SELECT YCAL_TYPE FROM QE020MS WHERE EMP_NO = '10200002'"), QStringList { "2" });
}

TEST_F(QEI110Test, ARowRegisteredMeanwhileIsADuplicate)
{
    auto *f = searched("10200001");
    driver->press(Qt::Key_F5);
    // Inserted after the search on purpose: the form still holds an unregistered preview and tries
    // to insert. Had the row been there before, the form would have loaded it and saved an update.
    baseRow("10200001", year);
    driver->press(Qt::Key_F2);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text,
        "정산년도 : " + year
            + "\r사원번호 : [10200001] 홍길동\r\r같은 자료가 이미 존재합니다.\r(다른 사용자가 해당 자료를 이미 "
              "등록하였습니다)");
    EXPECT_EQ(dialogs.shown().first().caption, "중복");
    // The edit stays open after the refusal, so the inputs are not lost.
    EXPECT_EQ(f->Mode, 2);
}

TEST_F(QEI110Test, SavingACalculatedRowMarksItUncalculated)
{
    // The last two arguments are the calculated and the filed flag. Filed must be N here, as a
    // filed row would refuse the edit.
    baseRow("10200001", year, "1", "Y", "N");
    auto *f = searched("10200001");
    EXPECT_EQ(f->dedYCAL_CALC_OX->text(), "Ｏ");
    driver->press(Qt::Key_F5);
    // Nothing was typed: the save alone is enough to reset the calculated flag, on the screen and
    // in the table.
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->dedYCAL_CALC_OX->text(), "Ｘ");
    EXPECT_EQ(f->dedYCAL_CLOSE_OX->text(), "Ｘ");
    EXPECT_EQ(rows("SELECT YCAL_CALC_YN FROM QE020MS"), QStringList { "N" });
}

TEST_F(QEI110Test, AFiledYearRefusesEveryRowOfIt)
{
    employee("10200003", "이정산", "2010-01-01");
    // The filed row belongs to a colleague, while the employee searched below has no row at all.
    // He is refused all the same, so the lock goes by year and not by employee.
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
    // Set directly in the table, because a save through the screen would write N.
    exec("UPDATE QE020MS SET YCAL_CALC_YN = 'Y'");
    // Number 3 lies beyond the two employer groups of the screen. It checks that the delete goes
    // by employee and year and not by the groups shown.
    exec(QStringLiteral("INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO) VALUES ('10200001', '%1', 1), "
                        "('10200001', '%1', 3)")
             .arg(year));
    // The flag and the employers were written behind the form, so the row is left and searched
    // again before the delete; the question depends on the calculated flag.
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
    // With No as the default, pressing Enter does not delete a calculated settlement.
    EXPECT_EQ(dialogs.shown().first().defaultButton, QMessageBox::No);
    for (const char *table : { "QE020MS", "QE021DT", "QE022DT", "QE023DT", "QE023MS" })
        EXPECT_EQ(count(table), "0") << table;
    // After the delete the form falls back to the unregistered preview of the same employee.
    EXPECT_EQ(f->cdsDef->fieldByName("REG_YN").asString(), "N");
}

TEST_F(QEI110Test, ASelfServiceUserOutsideTheInputPeriodOnlyBrowsesHimself)
{
    baseRow("10200001", year);
    signInAs("10200001");
    // The period ended yesterday by the server's date, so today is just outside it.
    inputPeriod(year, serverDay(-30), serverDay(-1));
    auto *f = open<TfrmQEI110>();
    EXPECT_FALSE(f->search->medSearchYCAL_YEAR->isEnabled());
    // The number of a colleague is typed, yet the list shows the signed-in employee: the search is
    // bound to the user and not to the input.
    f->search->edtSearchEMP_NO->setText("10200002");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(column(f->rgrEmp, 0), QStringList { "10200001" });
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    EXPECT_FALSE(f->bbtDelete->isEnabled());
    // Inside the period he may edit, never delete.
    inputPeriod(year, serverDay(0), serverDay(0));
    // The period changed while the form was open, so a new search is needed for the buttons to
    // follow it. A period that starts and ends today counts as open, so both ends are included.
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F3);
    EXPECT_TRUE(f->bbtEdit->isEnabled());
    EXPECT_FALSE(f->bbtDelete->isEnabled());
}

TEST_F(QEI110Test, TheYearEndQueryOpensItOnAYearAndAnEmployee)
{
    // The form is opened before the parameters are set, so that the explicit FormShow call is the
    // one that takes them over. It must also clear them, or they would still be set for the next
    // screen that reads them.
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
