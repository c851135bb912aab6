/*
 * Checks the screen that runs the year-end calculation, for one selected employee or for the whole
 * list. A test stores employees with their figures, searches, answers the question and then
 * compares the messages, the mark in the grid and the calculated flag and tax in the table. One
 * form serves all searches of a test, so the search helper first brings it back to the state where
 * the conditions can be typed. Refusals are checked together with the table, since a refused or
 * failed run must leave the rows uncalculated.
 */
#include "framework/forms/FrmError.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "settlement/QEI130.h"
#include "tests/framework/settings/SettingsFixture.h"
#include "tests/settlement/YearEndCalcFixture.h"

#include <QRadioButton>

using namespace insa;

// Named, as the tests of one folder are compiled together.
namespace qei130_test {

class QEI130Test : public test::YearEndCalcData<test::SettingsTest>
{
protected:
    void SetUp() override
    {
        YearEndCalcData::SetUp();
        employee("10400001", "가정산", "2015-01-01");
        employee("10400002", "나정산", "2016-01-01");
        employee("10400003", "다정산", "2017-01-01");
    }

    // The type is passed as a pointer to the form's radio button member, so a caller can name it
    // before the form exists. Both edits are set on each call, as the reused form would otherwise
    // keep the number of the previous search.
    TfrmQEI130 *searched(const QString &year, QRadioButton *TfrmQEI130::*type = &TfrmQEI130::rbtSearchYCAL_TYPE_All,
        const QString &empNo = {})
    {
        auto *f = m_screen ? m_screen : (m_screen = open<TfrmQEI130>());
        // A list still shown is left with F8 first; Mode 0 is the state in which the conditions
        // are entered.
        if (f->Mode != 0)
            driver->press(Qt::Key_F8);
        f->medSearchYCAL_YEAR->setText(year);
        f->edtSearchEMP_NO->setText(empNo);
        (f->*type)->setChecked(true);
        driver->press(Qt::Key_F3);
        return f;
    }

    // Gives one text per employee, such as "10400001:Y:423916" or "10400001:N:0". The COALESCE
    // calls are needed because joining a NULL with || makes the whole text NULL in standard SQL.
    QStringList calculated(const QString &year)
    {
        return rows(
            QStringLiteral("SELECT EMP_NO || ':' || COALESCE(YCAL_CALC_YN, '') || ':' || "
                           "CAST(COALESCE(YCAL_TAX_CALC_AMT, 0) AS VARCHAR(20)) FROM QE020MS WHERE YCAL_YEAR = '%1'"
                           " ORDER BY EMP_NO")
                .arg(year));
    }

    // Null until the first search of a test; the look-up test, which does not search, sets it
    // itself.
    TfrmQEI130 *m_screen = nullptr;
};

TEST_F(QEI130Test, TheSingleRunAsksRunsAndTellsTheEnd)
{
    singleEmployee("10400001", "2025");
    auto *f = searched("2025");
    ASSERT_EQ(f->cdsDef->recordCount(), 1);
    // Column 8 shows whether the row is calculated: Ｘ now, Ｏ after the run below.
    EXPECT_EQ(f->rgrDef->cellText(0, 8), QStringLiteral("Ｘ"));
    EXPECT_TRUE(f->bbtCalculation->isEnabled());
    EXPECT_FALSE(f->bbtTotCalc->isEnabled());
    screenshot(f, QStringLiteral("QEI130"));

    // No stops before anything runs.
    dialogs.answer(QMessageBox::No);
    driver->click("bbtCalculation");
    EXPECT_EQ(dialogs.shown().last().text,
        QStringLiteral("정산년도 : 2025\r사원번호 : [10400001] 가정산\r\r연말정산 처리 하시겠습니까?\r(선택된 자료만 "
                       "재정산 처리합니다.)"));
    // The answer No must leave the flag at 'N' and the tax at 0.
    EXPECT_EQ(calculated("2025"), QStringList { "10400001:N:0" });

    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtCalculation");
    EXPECT_EQ(dialogs.waitTexts(), QStringList { "[2025] 연말정산 처리중 입니다." });
    EXPECT_FALSE(dialogs.waitWindowShown());
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("연말정산이 완료 되었습니다."));
    EXPECT_EQ(calculated("2025"), QStringList { "10400001:Y:423916" });
    EXPECT_EQ(f->rgrDef->cellText(0, 8), QStringLiteral("Ｏ"));

    // Settled: "정산" finds nothing left, "재정산" runs the row again.
    dialogs.clear();
    // The row is now calculated, so this click has nothing to ask and only tells that the work is
    // done. That is why no answer is queued for it.
    f->edtSearchEMP_NO->setText("10400001");
    driver->click("bbtCalculation");
    EXPECT_EQ(dialogs.texts(),
        QStringList { "정산년도 : 2025\r사원번호 : [10400001] 가정산\r\r연말정산 처리가 이미 완료되어 있습니다." });
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    // This button ignores the calculated flag, so it asks again and runs, with a question worded
    // for a single row.
    driver->click("bbtReCalculation");
    EXPECT_EQ(dialogs.texts().first(),
        QStringLiteral("정산년도 : 2025\r사원번호 : [10400001] 가정산\r\r연말정산 처리 "
                       "하시겠습니까?\r(정산여부에 상관없이 선택된 자료 1건만 처리 됩니다)"));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("연말정산이 완료 되었습니다."));
}

// With no number typed, the question names the selected employee, the only one that runs, and
// the list searched again after the run keeps him selected.
TEST_F(QEI130Test, TheSingleRunNamesAndKeepsTheSelectedEmployee)
{
    for (const char *empNo : { "10400001", "10400002", "10400003" })
        singleEmployee(QLatin1String(empNo), QStringLiteral("2025"));
    auto *f = searched("2025");
    ASSERT_EQ(f->cdsDef->recordCount(), 3);
    ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("EMP_NO"), { QStringLiteral("10400002") }));
    const int selected = f->cdsDef->recNo();
    // The selected row must not be the first; otherwise a new search that simply lands on the
    // first row would pass as keeping the selection.
    ASSERT_GT(selected, 1);
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtCalculation");
    EXPECT_EQ(dialogs.texts().first(),
        QStringLiteral("정산년도 : 2025\r사원번호 : [10400002] 나정산\r\r연말정산 처리 하시겠습니까?\r(선택된 자료만 "
                       "재정산 처리합니다.)"));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("연말정산이 완료 되었습니다."));
    // The other two rows were open and listed as well, and must stay untouched.
    EXPECT_EQ(calculated("2025"), (QStringList { "10400001:N:0", "10400002:Y:423916", "10400003:N:0" }));
    EXPECT_EQ(f->cdsDef->recNo(), selected);
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString(), QStringLiteral("10400002"));
    // Record numbers start at 1 and grid rows at 0, so record 2 is grid row 1.
    EXPECT_EQ(f->rgrDef->cellText(selected - 1, 8), QStringLiteral("Ｏ"));
}

// The typed start of the numbers is plain text, in the list and in the count of rows left to settle.
TEST_F(QEI130Test, TheTypedNumberIsPlainText)
{
    singleEmployee("10400001", "2025");
    // These are the wildcards of SQL LIKE. Used as a pattern, "1040000_" would match 10400001; as
    // plain text it matches nobody.
    for (const char *typed : { "%", "1040000_", "_" }) {
        auto *f = searched("2025", &TfrmQEI130::rbtSearchYCAL_TYPE_All, QLatin1String(typed));
        // A search without a result may leave the data set closed, which counts as 0 here.
        EXPECT_EQ(f->cdsDef->isActive() ? f->cdsDef->recordCount() : 0, 0) << typed;
    }
    auto *f = searched("2025");
    ASSERT_EQ(f->cdsDef->recordCount(), 1);
    // The number is changed without a new search, so the list still shows 10400001. No open row
    // begins with the typed text, so the run finds nothing left to settle and the row keeps its
    // 'N'.
    f->edtSearchEMP_NO->setText("1040000_");
    dialogs.clear();
    driver->click("bbtCalculation");
    EXPECT_EQ(dialogs.texts(),
        QStringList { "정산년도 : 2025\r사원번호 : [10400001] 가정산\r\r연말정산 처리가 이미 완료되어 있습니다." });
    EXPECT_EQ(calculated("2025"), QStringList { "10400001:N:0" });
}

TEST_F(QEI130Test, RefusalsOfTheSingleRun)
{
    singleEmployee("10400001", "2025");
    auto *f = searched("2025");
    // The dependants' card amounts disagree with the totals.
    person("10400001", "2025", 1, "0", "YCAL_CARD_AMT", "4800000");
    // The declaration holds 5,000,000 + 0 + 0 while the dependant's row holds 4,800,000, and this
    // difference stops the run.
    declare("10400001", "2025", "YCAL_NTXD_4_1_AMT = 5000000, YCAL_NTXD_4_3_AMT = 0, YCAL_NTXD_4_7_AMT = 0");
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtCalculation");
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("데이타 오류"));
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("사원번호 : [10400001] 가정산\r카드관련 금액을 확인하세요."));
    // The check comes before the wait window is opened, so no wait text was ever shown.
    EXPECT_TRUE(dialogs.waitTexts().isEmpty());

    // Another employee's row of the year is filed.
    baseRow("10400002", "2025", "1", "Y", "Y");
    dialogs.clear();
    // One filed row stops the runs of the whole year, even for another employee, and does so
    // before any question is asked.
    driver->click("bbtCalculation");
    EXPECT_EQ(dialogs.texts(), QStringList { "파일생성이 완료되었으므로, 정산 할수 없습니다." });
    EXPECT_EQ(dialogs.shown().first().caption, QStringLiteral("정산불가"));
    EXPECT_EQ(calculated("2025"), (QStringList { "10400001:N:0", "10400002:Y:0" }));
    // After a search the first row's filed state disables both.
    searched("2025", &TfrmQEI130::rbtSearchYCAL_TYPE_All, "10400002");
    // Here the filed row is the first one found, so the buttons are already disabled by the
    // search.
    EXPECT_FALSE(f->bbtCalculation->isEnabled());
    EXPECT_FALSE(f->bbtReCalculation->isEnabled());
}

TEST_F(QEI130Test, TheWholeListRunOnlyOverYearEndRows)
{
    struct Case
    {
        QRadioButton *TfrmQEI130::*type;
        const char *year;
        bool enabled;
    };
    singleEmployee("10400001", "2025");
    midYearLeaver("10400002", "2025");
    // The whole-list run needs both the year-end type and at least one row: "all" and the mid-year
    // type refuse it even with rows present, and 2023 has none.
    const Case cases[] = { { &TfrmQEI130::rbtSearchYCAL_TYPE_All, "2025", false },
        { &TfrmQEI130::rbtSearchYCAL_TYPE_1, "2025", true }, { &TfrmQEI130::rbtSearchYCAL_TYPE_2, "2025", false },
        // An empty list runs nothing.
        { &TfrmQEI130::rbtSearchYCAL_TYPE_1, "2023", false } };
    for (const Case &c : cases) {
        auto *f = searched(QLatin1String(c.year), c.type);
        EXPECT_EQ(f->bbtTotCalc->isEnabled(), c.enabled) << c.year << " " << (f->*c.type)->text().toStdString();
    }
}

TEST_F(QEI130Test, TheWholeListRunSettlesEveryRowOrNone)
{
    for (const char *emp : { "10400001", "10400002", "10400003" })
        singleEmployee(QLatin1String(emp), "2025");
    // The third row's dependants disagree with its card totals.
    person("10400003", "2025", 1, "0", "YCAL_CARD_AMT", "4800000");
    searched("2025", &TfrmQEI130::rbtSearchYCAL_TYPE_1);
    QString error;
    // The sentence is copied out while the error dialog is open, as it can't be read after the
    // dialog has closed. The handler writes to a local variable by reference, so that variable has
    // to outlive the click.
    dialogs.answerDialog([&](QDialog &d) {
        if (auto *e = qobject_cast<TFrmError *>(&d))
            error = e->sentence();
        return int(QDialog::Accepted);
    });
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtTotCalc");
    EXPECT_EQ(dialogs.shown().first().text,
        QStringLiteral("정산년도 : 2025\r연말정산 처리 하시겠습니까?\r(모든 자료 정산 처리 됩니다)"));
    EXPECT_TRUE(error.contains(QStringLiteral("[10400003] 다정산"))) << error.toStdString();
    EXPECT_FALSE(dialogs.waitWindowShown());
    // The failing employee is the third, yet the first two are uncalculated as well: the run is
    // one unit and is undone as a whole.
    EXPECT_EQ(calculated("2025"), (QStringList { "10400001:N:0", "10400002:N:0", "10400003:N:0" }));

    // Agreeing totals: one run settles all three.
    exec("DELETE FROM QE023DT");
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtTotCalc");
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("연말정산이 완료 되었습니다."));
    EXPECT_EQ(calculated("2025"), (QStringList { "10400001:Y:423916", "10400002:Y:423916", "10400003:Y:423916" }));
}

TEST_F(QEI130Test, FlaggedFiguresAreShownOnceAfterTheRun)
{
    for (const char *emp : { "10400001", "10400002" }) {
        singleEmployee(QLatin1String(emp), "2024");
        person(QLatin1String(emp), "2024", 1, "0", "YCAL_MERRY_YN", "'1'");
        // Adding a dependant can put the card totals out of step with the dependants' rows, which
        // a run refuses, so the sums are refreshed before it.
        procs::settlement::RefreshCardSums(db(), QLatin1String(emp), "2024", { "10000001", "" });
    }
    searched("2024", &TfrmQEI130::rbtSearchYCAL_TYPE_1);
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtTotCalc");
    // The first text is the question and is skipped. Both employees use the flagged figure, but
    // MARRY is listed once for the run.
    EXPECT_EQ(dialogs.texts().mid(1),
        (QStringList { "연말정산이 완료 되었습니다.", "확인되지 않은 기준값이 사용되었습니다.\rMARRY" }));
}

// A number typed and left shows the name of the employee with a row of the year typed; another
// year's employee or no number shows none.
TEST_F(QEI130Test, ATypedNumberShowsTheNameOfTheYearsEmployee)
{
    baseRow("10400001", "2025");
    baseRow("10400002", "2024");
    // The HR user's own post gives him every department in the look-up.
    exec("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '0000', EMP_ENT_DATE = '2000-01-01' WHERE EMP_NO = '10000001'");
    auto *f = m_screen = open<TfrmQEI130>();
    f->medSearchYCAL_YEAR->setText("2025");
    const struct
    {
        const char *empNo, *name;
    } cases[] = { { "10400001", "가정산" }, { "10400002", "" }, { "", "" }, { "10400001", "가정산" } };
    // The order matters: after a name was shown, the employee of 2024 and the empty number must
    // each clear it, and the last case shows that a name still comes back.
    for (const auto &c : cases) {
        driver->type("edtSearchEMP_NO", c.empNo);
        // Leaving the edit starts the look-up, which uses the year typed above without a search.
        driver->focus("medSearchYCAL_YEAR");
        EXPECT_EQ(f->wlbSearchEMP_K_NAME->text(), QString::fromUtf8(c.name)) << c.empNo;
    }
}

} // namespace qei130_test
