/*
 * Drives the retirement settlement screen by keys and clicks, the way a user would, and compares
 * three things after each step: the screen's mode, the dialogs shown and the row in QE010MS. The
 * path runs from a search, which leads to viewing (Mode 1), through editing (Mode 2) and saving to
 * the calculation. A refused search stays in Mode 0 and a refused edit in Mode 1. Each helper that
 * presses a key clears the recorded dialogs first, so that the last one belongs to that step.
 */
#include "settlement/QEI010.h"

#include "framework/lib/Programs.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "tests/framework/settings/SettingsFixture.h"
#include "tests/settlement/RetirementFixture.h"
#include "tests/support/QtPrinters.h"

#include <QMessageBox>
#include <QRadioButton>

using namespace insa;

namespace {

// The retirement screen on the preview example: 10200001 left on 2025-06-30 with pay day 16, his
// last pay settled, his retirement row never saved.
class QEI010Test : public test::SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // The table helpers take a function to run their SQL, which ties them to this fixture's
        // database without knowing the fixture.
        const test::ExecSql sql = [this](const QString &text) { exec(text); };
        test::insertRetirementTables(sql);
        test::insertLeaver(sql, QStringLiteral("10200001"), QStringLiteral("2022-07-01"));
        test::insertPreviewPayroll(sql, QStringLiteral("10200001"));
        exec("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '0000', EMP_ACC_DEPT_CODE = '0000' WHERE EMP_NO = '10000001'");
        // Neither the calculation flag nor an amount is given. The empty flag is what marks the
        // row as never saved and makes the screen show a preview.
        exec("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_BGN_DATE, RCAL_END_DATE) VALUES ('10200001', "
             "'2025-06-30', '1', '2022-07-01', '2025-06-30')");
    }

    // Opens the screen on the first call and uses it again later. A screen still in Mode 1 or 2 is
    // cancelled first, so that each search starts from Mode 0.
    TfrmQEI010 *search(const char *empNo)
    {
        auto *f = m_screen ? m_screen : (m_screen = open<TfrmQEI010>());
        if (f->Mode != 0)
            driver->click(QStringLiteral("bbtCancel"));
        driver->focus(QStringLiteral("edtSearchEMP_NO"));
        f->edtSearchEMP_NO->setText(QLatin1String(empNo));
        // Cleared just before the key, so that dialogs raised by cancelling or moving the focus
        // are not taken for the search's own.
        dialogs.clear();
        driver->press(Qt::Key_F3);
        return f;
    }
    QString value(TfrmQEI010 *f, const char *field) { return f->cdsDef->fieldByName(QLatin1String(field)).asString(); }
    // The fields of a row are separated by a bar, and an SQL NULL shows as nothing, so "-|" is a
    // missing flag followed by a missing amount.
    QString stored(const char *columns)
    {
        return rows(QStringLiteral("SELECT %1 FROM QE010MS WHERE EMP_NO = '10200001' AND RCAL_TYPE = '1'")
                        .arg(QLatin1String(columns)))
            .join(u' ');
    }
    void expectMessage(const char *text, const char *caption)
    {
        ASSERT_FALSE(dialogs.shown().isEmpty()) << text;
        EXPECT_EQ(dialogs.shown().last().text, QString::fromUtf8(text));
        EXPECT_EQ(dialogs.shown().last().caption, QString::fromUtf8(caption));
    }
    void edit(TfrmQEI010 *)
    {
        dialogs.clear();
        driver->press(Qt::Key_F5);
    }
    void save()
    {
        dialogs.clear();
        driver->press(Qt::Key_F2);
    }

    // Empty until the first search; all searches of a test then work on the same screen.
    TfrmQEI010 *m_screen = nullptr;
};

TEST_F(QEI010Test, TheEmployeeNumberMustBeEightCharactersAndHaveARetirementRow)
{
    TfrmQEI010 *f = search("1020000");
    expectMessage("사원번호(8자리)를 제대로 입력하세요.", "조건오류");
    EXPECT_EQ(f->Mode, 0);
    // The short number is refused before any data is fetched.
    EXPECT_FALSE(f->cdsDef->isActive());
    // Handed over by the retirement query: no look-up clears the number first.
    HandOverParam1 = QStringLiteral("10000001");
    f->rbtPrintCalc->setFocus();
    dialogs.clear();
    f->FormShow();
    expectMessage("퇴직정산 대상자가 아닙니다.", "정산불가");
    EXPECT_EQ(f->Mode, 0);
}

// A row never saved shows the preview; saving stores it for the calculation, which fills it.
TEST_F(QEI010Test, PreviewSaveAndCalculation)
{
    TfrmQEI010 *f = search("10200001");
    ASSERT_EQ(f->Mode, 1);
    // The total of 8,951,612 contains 1,500,000 and 1,451,612 from the first and fourth salary
    // months, with 6,000,000 left for the two between. The 1,096 days run from 2022-07-01 to
    // 2025-06-30 with both ends counted, 29 February 2024 included.
    EXPECT_EQ(value(f, "RCAL_SAL_1_YM") + " " + value(f, "RCAL_SAL_1_AMT") + " " + value(f, "RCAL_SAL_4_AMT") + " "
            + value(f, "RCAL_SAL_TOT_AMT") + " " + value(f, "RCAL_BON_1_AMT") + " " + value(f, "TOT_DAY"),
        "202507 1500000 1451612 8951612 1500000 1096");
    EXPECT_EQ(f->ded(QStringLiteral("RCAL_CALC_OX"))->text().trimmed(), "");
    EXPECT_EQ(f->cmbRCAL_RET_TYPE->currentText().trimmed(), "정년퇴직");
    EXPECT_EQ(value(f, "RCAL_TAX_AMT") + value(f, "RCAL_RET_TOT_AMT2"), "00");
    EXPECT_FALSE(f->bbtCalculation->isEnabled());
    EXPECT_FALSE(f->bbtPrint->isEnabled());
    // The figures on the screen are only a preview: the stored row still has no flag and no
    // amount.
    EXPECT_EQ(stored("COALESCE(RCAL_CALC_YN, '-'), RCAL_SAL_1_AMT"), "-|");

    edit(f);
    ASSERT_EQ(f->Mode, 2);
    EXPECT_EQ(value(f, "RCAL_MNG_NO") + "|" + value(f, "RCAL_REM"), "|");
    driver->type(QStringLiteral("dedRCAL_HONR_AMT"), QStringLiteral("1000000"));
    save();
    EXPECT_EQ(f->Mode, 1);
    // Saving stores the previewed figures together with the typed 1,000,000 and sets the flag to
    // N, which means saved but not calculated. The tax is 0 and the management number empty until
    // the calculation.
    EXPECT_EQ(stored("RCAL_CALC_YN, RCAL_CLOSE_YN, RCAL_SAL_1_YM, RCAL_SAL_1_AMT, RCAL_SAL_4_DAY, RCAL_BON_1_RATE, "
                     "RCAL_HONR_AMT, RCAL_RET_TYPE, RCAL_TAX_AMT, RCAL_MNG_NO"),
        "N|N|202507|1500000|15|50|1000000|1|0|");
    expectAudited(QStringLiteral("QE010MS"), QStringLiteral("EMP_NO = '10200001'"));
    EXPECT_EQ(f->ded(QStringLiteral("RCAL_CALC_OX"))->text(), "Ｘ");
    EXPECT_TRUE(f->bbtCalculation->isEnabled());

    // "정산" is not offered while editing.
    edit(f);
    EXPECT_FALSE(f->bbtCalculation->isEnabled());
    // F8 gives up the edit and returns to viewing, where the calculation is offered again.
    driver->press(Qt::Key_F8);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_TRUE(f->bbtCalculation->isEnabled());

    dialogs.clear();
    // The answer has to be waiting before the click, because the question comes up while the click
    // is being handled.
    dialogs.answer(QMessageBox::Yes);
    driver->click(QStringLiteral("bbtCalculation"));
    ASSERT_GE(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().first().text, "사원번호 : [10200001] 퇴직자\r\r퇴직정산 하시겠습니까?");
    expectMessage("퇴직정산이 완료 되었습니다.", "정산완료");
    // The calculation sets the flag to Y and gives the row its number, and the screen shows both
    // without a new search.
    EXPECT_EQ(stored("RCAL_CALC_YN, RCAL_MNG_NO"), "Y|20250001");
    EXPECT_EQ(value(f, "RCAL_CALC_OX") + value(f, "RCAL_MNG_NO"), "Ｏ20250001");
    EXPECT_FALSE(f->bbtCalculation->isEnabled());
    EXPECT_TRUE(f->bbtPrint->isEnabled());
    screenshot(f, QStringLiteral("QEI010"));
}

// The interim pay already settled is typed like the other payments: empty or unsigned, never below zero.
TEST_F(QEI010Test, TheInterimPayIsNeverBelowZero)
{
    TfrmQEI010 *f = search("10200001");
    ASSERT_EQ(f->Mode, 1);
    edit(f);
    ASSERT_EQ(f->Mode, 2);
    driver->type(QStringLiteral("dedRCAL_INTER_AMT"), QStringLiteral("-71000000"));
    save();
    expectMessage("중간정산금을 제대로 입력하세요.", "입력오류");
    EXPECT_EQ(f->Mode, 2);
    // The refused save has written nothing, since the flag is still empty, and the screen stays in
    // editing so that the amount can be corrected.
    EXPECT_EQ(stored("COALESCE(RCAL_CALC_YN, '-')"), "-");
    driver->type(QStringLiteral("dedRCAL_INTER_AMT"), QStringLiteral("20,000,000"));
    save();
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(stored("RCAL_CALC_YN, RCAL_INTER_AMT"), "N|20000000");
}

TEST_F(QEI010Test, EditIsRefusedUntilThePayIsSettledAndWhileAFilingLocksTheYear)
{
    // Makes the row count as saved, so the refusals below do not depend on the preview.
    exec("UPDATE QE010MS SET RCAL_CALC_YN = 'N'");
    // The changes add up: the filed row of the second case stays in the table for the checks after
    // the loop. It belongs to another employee and another settlement type and locks the year all
    // the same.
    const struct
    {
        const char *setUp;
        const char *text;
        const char *caption;
    } cases[] = {
        { "UPDATE QD110MS SET PAY_RCAL_YN = 'N'", "급여 정산이 완료되지 않았으므로, 퇴직 정산을 할수 없습니다.",
            "정산불가" },
        { "INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CLOSE_YN) VALUES ('10000001', '2025-03-31', "
          "'2', 'Y')",
            "파일생성이 완료되었으므로, 수정 할수 없습니다.", "수정불가" },
    };
    for (const auto &c : cases) {
        exec(QString::fromUtf8(c.setUp));
        TfrmQEI010 *f = search("10200001");
        edit(f);
        expectMessage(c.text, c.caption);
        EXPECT_EQ(f->Mode, 1) << c.text;
        // Undoes the first case, so that the second is refused because of the filing and not
        // because of the pay.
        exec("UPDATE QD110MS SET PAY_RCAL_YN = 'Y' WHERE PAY_YM = '202507'");
    }
    // A filed row of December locks its own year; one of the next year does not.
    exec("UPDATE QE010MS SET RCAL_RET_DATE = '2025-12-20' WHERE EMP_NO = '10000001'");
    TfrmQEI010 *f = search("10200001");
    edit(f);
    EXPECT_EQ(f->Mode, 1);
    // The retirement date decides which year a filed row locks: moved one day past 2025, it no
    // longer holds back a retirement of 2025-06-30.
    exec("UPDATE QE010MS SET RCAL_RET_DATE = '2026-01-01' WHERE EMP_NO = '10000001'");
    f = search("10200001");
    edit(f);
    EXPECT_EQ(f->Mode, 2);
}

} // namespace
