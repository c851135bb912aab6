/*
 * Seeds payroll tables by SQL, drives the promotion screen and its read-only preview with key
 * presses and clicks, and checks the grid, the recorded dialogs and the tables afterwards. The
 * fixture adds steps, employees and step history to what its base class prepares. A test opens a
 * screen, sets conditions, searches and then promotes or reads the listed row. Between two
 * searches on one screen the tests go back through fresh(), because conditions are typed in Mode
 * 0.
 */
#include "PayBaseFixture.h"

#include "database/procs/payroll/Promotion.h"
#include "payroll/base/QDI110.h"
#include "payroll/base/QDS320.h"

#include <QMessageBox>
#include <QSpinBox>

using namespace insa;

namespace {

class QDI110Test : public test::PayBaseTest
{
protected:
    void SetUp() override
    {
        // The base class has to run first: 10190001 and 10190003 are not inserted here, yet the
        // UPDATE below changes them.
        PayBaseTest::SetUp();
        // Steps numbered 4 apart; 30 has no step above it.
        for (const auto &s : { std::array<const char *, 2> { "10", "010" }, { "14", "014" }, { "18", "018" },
                 { "22", "022" }, { "30", "030" } }) {
            // ITEM1 carries the number that promotion counts with, DETAIL the code stored on the
            // employee. One step up from code 10 is 010 + 4 = 014, which leads to code 14; from 30
            // it is 034, which has no row.
            db::Query q(db(),
                QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1) VALUES ('Q007', :pD,"
                               " :pN, :pI)"));
            q.bindAll({ { "pD", s[0] }, { "pN", QString::fromLatin1(s[0]) + QStringLiteral("호봉") }, { "pI", s[1] } });
            q.exec();
        }
        // 10190001 and 10190003 are listed; 10190007 is eligible but his department is not valid
        // today; 10190008 is on the top step.
        exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('9900', '폐지팀')");
        // The validity ends on 2022-12-31, so department 9900 exists but has lapsed.
        exec(
            "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, SORT_ORD,"
            " R_CODE) VALUES ('2020-01-01', '2022-12-31', '9900', '폐지팀', '3', 'Y', 4, 30, '0000100020009900')");
        member("10190007", "박부서", "01", "9900", "9900", nullptr);
        member("10190008", "최상위", "01", "3200", "3200", nullptr);
        // Runs after the member() calls so that the new employees get the same holiday flag, duty
        // and step 10 as the others.
        exec("UPDATE QA010MS SET EMP_HOLI_YN = 'N', EMP_DUTY_CODE = '05', EMP_SAL_CLS_CODE = '10' WHERE EMP_NO LIKE "
             "'1019%'");
        // Has to follow the update above, which would put him back on step 10.
        exec("UPDATE QA010MS SET EMP_SAL_CLS_CODE = '30' WHERE EMP_NO = '10190008'");
        // Two history rows give the list a current step date (2024-01-01) and a previous one
        // (2023-01-01, step 03).
        exec("INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE) VALUES ('10190001', '2023-01-01', '03'),"
             " ('10190001', '2024-01-01', '10')");
    }
    // Back to the conditions, the focus on Search (so that no edit is left while conditions are
    // set by the test).
    void fresh(PromotionForm *f)
    {
        if (f->Mode != 0)
            driver->click(QStringLiteral("bbtCancel"));
        f->bbtSearch->setFocus();
        QCoreApplication::processEvents();
    }
    QStringList search(PromotionForm *f)
    {
        // Drops earlier messages, so that a later check sees what this search raised.
        dialogs.clear();
        f->bbtSearch->setFocus();
        driver->press(Qt::Key_F3);
        QStringList found = column(f->rgrDef, 0);
        // Sorted because the callers compare which employees are found, not the grid's order.
        found.sort();
        return found;
    }
    // Reads the table and not the grid, so it shows what was really stored.
    QString step(const char *empNo)
    {
        return one(
            QStringLiteral("SELECT EMP_SAL_CLS_CODE FROM QA010MS WHERE EMP_NO = '%1'").arg(QLatin1String(empNo)));
    }
    // Needs a search first, as bbtPromote starts disabled. The Yes is queued before the click
    // because the confirmation opens while the click is being handled.
    void promote(TfrmQDI110 *f, int steps, const QString &date)
    {
        f->speSTEP_CNT->setValue(steps);
        f->medPROMOTE_DATE->setText(date);
        dialogs.clear();
        dialogs.answer(QMessageBox::Yes);
        driver->click(QStringLiteral("bbtPromote"));
    }
};

TEST(PromotionSteps, NumbersAddFourPerStep)
{
    // The number is padded to three digits: 10 + 3 * 4 = 22 gives 022. Empty or non-numeric text
    // counts as 0 and gives 004, and 996 + 4 simply grows to four digits.
    for (const auto &c : { std::tuple { "010", 1, "014" }, { "010", 2, "018" }, { "10", 3, "022" }, { "", 1, "004" },
             { "x", 1, "004" }, { "996", 1, "1000" } })
        EXPECT_EQ(payroll::promotedStepNumber(QString::fromLatin1(std::get<0>(c)), std::get<1>(c)),
            QString::fromLatin1(std::get<2>(c)));
}

TEST_F(QDI110Test, PromotesExactlyTheListedEmployees)
{
    auto *f = open<TfrmQDI110>();
    EXPECT_FALSE(f->bbtPromote->isEnabled());
    EXPECT_FALSE(f->speSTEP_CNT->isEnabled());
    EXPECT_EQ(search(f), (QStringList { "10190001", "10190003", "10190008" }));
    // Moves to the employee's row, since fieldByName reads the current record.
    ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("EMP_NO"), { QStringLiteral("10190001") }));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_SAL_CLS_DATE_2")).asString(), "2024-01-01");
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_SAL_CLS_DATE_1")).asString(), "2023-01-01");
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_SAL_CLS_NAME_1")).asString(), "3호봉");
    ASSERT_TRUE(f->bbtPromote->isEnabled());
    promote(f, 1, QStringLiteral("2025-03-01"));
    // Expects the confirmation and the completion message, and guards the first() below against an
    // empty list.
    ASSERT_GE(dialogs.shown().size(), 2);
    // The 3 counts the listed employees, including 10190008, who then stays on his step.
    EXPECT_EQ(dialogs.shown().first().text,
        QStringLiteral("승호일자 : 2025-03-01\r승호단계　 : 1 호봉\r승호대상 : 3 명\r\r승호 처리 하시겠습니까?"));
    expectMessage("승호 처리가 완료 되었습니다.", "승호완료");
    EXPECT_EQ(step("10190001"), "14");
    EXPECT_EQ(step("10190003"), "14");
    // Not listed: unchanged. Without a step above: skipped silently.
    EXPECT_EQ(step("10190007"), "10");
    EXPECT_EQ(step("10190008"), "30");
    // A history row is written for the two who moved; 10190008 gets none.
    EXPECT_EQ(rows("SELECT EMP_NO || '|' || PSCL_SAL_CLS_CODE || '|' || U_EMP_NO FROM QD050MS"
                   " WHERE PSCL_BGN_DATE = '2025-03-01' ORDER BY EMP_NO"),
        (QStringList { "10190001|14|10000001", "10190003|14|10000001" }));
    // The list shows the new steps.
    ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("EMP_NO"), { QStringLiteral("10190001") }));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_SAL_CLS_NAME")).asString(), "14호봉");
    // The row just written is now the latest, so the current step date follows it.
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_SAL_CLS_DATE_2")).asString(), "2025-03-01");

    screenshot(f, QStringLiteral("QDI110"));
}

TEST_F(QDI110Test, TwoStepsFromTen)
{
    auto *f = open<TfrmQDI110>();
    f->edtSearchEMP_NO->setText(QStringLiteral("10190001"));
    EXPECT_EQ(search(f), QStringList { "10190001" });
    // 10 + 2 * 4 = 18: the employee goes straight to step 18.
    promote(f, 2, QStringLiteral("2025-03-01"));
    EXPECT_EQ(step("10190001"), "18");
}

TEST_F(QDI110Test, ASecondPromotionOnTheSameDateChangesNothing)
{
    auto *f = open<TfrmQDI110>();
    search(f);
    promote(f, 1, QStringLiteral("2025-03-01"));
    ASSERT_EQ(step("10190003"), "14");
    // 10190003 alone would pass; 10190001 fails on his history row of the day, and so does all.
    exec("DELETE FROM QD050MS WHERE EMP_NO = '10190003'");
    // The list is still shown after the promotion, so the screen must return to its conditions
    // before it can search again.
    fresh(f);
    search(f);
    promote(f, 1, QStringLiteral("2025-03-01"));
    EXPECT_TRUE(dialogs.dialogs().contains(QStringLiteral("TFrmError")));
    EXPECT_FALSE(dialogs.texts().contains(QStringLiteral("승호 처리가 완료 되었습니다.")));
    // The failed run must not leave its transaction open.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(step("10190001"), "14");
    // 18 here, or a history row below, would mean that part of the failed run was kept.
    EXPECT_EQ(step("10190003"), "14");
    EXPECT_EQ(one("SELECT COUNT(*) FROM QD050MS WHERE EMP_NO = '10190003'"), "0");
}

TEST_F(QDI110Test, ConditionsAreValues)
{
    auto *f = open<TfrmQDI110>();
    // Were the quote to end the literal, the OR would hold for every row; an empty list shows that
    // the text is compared as a whole.
    f->edtSearchEMP_NO->setText(QStringLiteral("1' or '1'='1"));
    EXPECT_TRUE(search(f).isEmpty());
    fresh(f);
    // An underscore stands for any one character in LIKE and would match all three listed numbers;
    // here it has to match itself.
    f->edtSearchEMP_NO->setText(QStringLiteral("1019000_"));
    EXPECT_TRUE(search(f).isEmpty());
    fresh(f);
    f->edtSearchEMP_NO->clear();
    // Part of a class code is enough: 1 also finds class 11.
    f->edtSearchEMP_CLS_CODE->setText(QStringLiteral("1"));
    EXPECT_EQ(search(f), (QStringList { "10190001", "10190003", "10190008" }));
    fresh(f);
    f->edtSearchEMP_CLS_CODE->clear();
    f->medSearchENT_FROM_DATE->setText(QStringLiteral("2020-01-02"));
    EXPECT_TRUE(search(f).isEmpty());
    fresh(f);
    f->medSearchENT_FROM_DATE->setText(QStringLiteral("2020-13-01"));
    search(f);
    expectMessage("입사일(From)를 제대로 입력하세요.", "조건오류");
    // Still Mode 0, so the refused date did not lead to a list.
    EXPECT_EQ(f->Mode, 0);
}

TEST_F(QDI110Test, ThePreviewShowsTheStepsAndAmountsBeforeNowAndAfter)
{
    // Today's step table (2026-01-01) and the one before it (2023-01-01); class 12 has no rows.
    exec("INSERT INTO QD010MS (SCLS_BGN_DATE, SCLS_EMP_CLS_CODE, SCLS_SAL_CLS_CODE, SCLS_BASIC_AMT, SCLS_CLS_AMT,"
         " SCLS_DEV_AMT) VALUES ('2023-01-01', '11', '03', 1000000, 100000, 10000),"
         " ('2026-01-01', '11', '10', 2000000, 200000, 20000), ('2026-01-01', '11', '14', 2100000, 200000, 20000),"
         " ('2026-01-01', '11', '22', 2300000, 200000, 20000), ('2026-01-01', '11', '30', 3000000, 0, 0),"
         " ('2030-01-01', '11', '10', 9000000, 0, 0)");
    // Class 12 has no amounts in the table above, which takes this employee off the preview.
    exec("UPDATE QA010MS SET EMP_CLS_CODE = '12' WHERE EMP_NO = '10190003'");
    auto *f = open<TfrmQDS320>();
    EXPECT_FALSE(f->bbtPromote->isVisible());
    // The step count is a condition of the preview, so it can be set before the search, unlike on
    // the promotion screen.
    EXPECT_TRUE(f->speSTEP_CNT->isEnabled());
    auto value = [f](const char *field) { return f->cdsDef->fieldByName(QLatin1String(field)).asString(); };
    // 10190003's class is missing from today's table; 10190008 has no step above his.
    f->speSTEP_CNT->setValue(3);
    // Three steps from 10 are 10 + 3 * 4 = 22, which has a row for class 11. From 30 they would be
    // 42, which is no step.
    EXPECT_EQ(search(f), QStringList { "10190001" });
    EXPECT_EQ(value("EMP_SAL_CLS_NAME"), "10호봉");
    EXPECT_EQ(value("ST_BGN_DATE"), "2024-01-01");
    EXPECT_EQ(value("SCLS_BASIC_AMT"), "2000000");
    // The sum of the three amounts of step 10: 2000000 + 200000 + 20000. The row starting in 2030
    // is not used.
    EXPECT_EQ(value("SCLS_BONUS_AMT"), "2220000");
    EXPECT_EQ(value("AFTER_SAL_CLS_CODE"), "22");
    EXPECT_EQ(value("AFTER_BASIC_AMT"), "2300000");
    // The same sum for step 22: 2300000 + 200000 + 20000.
    EXPECT_EQ(value("AFTER_BONUS_AMT"), "2520000");
    EXPECT_EQ(value("BEFORE_BGN_DATE2"), "2023-01-01");
    EXPECT_EQ(value("BEFORE_SAL_CLS_NAME"), "3호봉");
    screenshot(f, QStringLiteral("QDS320"));
    fresh(f);
    f->speSTEP_CNT->setValue(1);
    EXPECT_EQ(search(f), QStringList { "10190001" });
    EXPECT_EQ(value("AFTER_SAL_CLS_CODE"), "14");
    // The preview changes nothing.
    EXPECT_EQ(step("10190001"), "10");
    // The two history rows from SetUp are still the only ones.
    EXPECT_EQ(one("SELECT COUNT(*) FROM QD050MS"), "2");
}

} // namespace
