#include "PayListFixture.h"

#include "payroll/ledgers/QDP165.h"
#include "payroll/ledgers/QDS160.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

using namespace insa;

namespace {

// April 2024 (period end 2024-04-15): a regular row, the leaver settlement of the pay run's
// example, an excepted row, a row without pay base and one with a negative net pay.
class QDS160Test : public test::PayListTest
{
protected:
    void SetUp() override
    {
        PayListTest::SetUp();
        browser.install();
        exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_SORT_ORD) VALUES ('B011', '식대', 6)");
        exec("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME, DEDU_SORT_ORD) VALUES ('A021', '국민연금', 3),"
             " ('B011', '건강보험', 4), ('B013', '장기요양', 5), ('B021', '고용보험', 6)");
        for (const char *e : { "10190004", "10190005" }) {
            member(e, "추가", "01", "3200", "3200", nullptr);
            exec(QStringLiteral(
                "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES ('%1', '2020010101',"
                " '2020-01-01', '01')")
                     .arg(QLatin1String(e)));
            exec(QStringLiteral("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) VALUES"
                                " ('%1', '2020010101', '2020-01-01', '01', '3200')")
                     .arg(QLatin1String(e)));
        }
        payBase("10190005", "Y", 1, 1);
        exec("UPDATE QD040MS SET PAY_BANK_CODE = '11' WHERE PAY_BANK_CODE IS NULL");

        payRow("202404", "01", "10190001", "2024-04-25", 1050000, 33000);
        payRow("202404", "01", "10190002", "2024-04-03", 3425751, 383040, "Y");
        exec("UPDATE QD110MS SET PAY_YEAR_YN = 'N', PAY_C003_YN = 'N' WHERE EMP_NO = '10190002'");
        lines("QD111DT", "202404", "01", "10190002", "A001:2298387 B011:122580 C002:574162:4 C003:430622:2");
        lines("QD112DT", "202404", "01", "10190002",
            "A011:28840 A012:2880 A021:20680 B011:134810 B013:17710 B021:178120");
        payRow("202404", "01", "10190003", "2024-04-25", 800000, 0);
        exec("UPDATE QD110MS SET PAY_EXCEPT_YN = 'Y' WHERE EMP_NO = '10190003'");
        payRow("202404", "01", "10190004", "2024-04-25", 700000, 0); // no pay base
        payRow("202404", "01", "10190005", "2024-04-25", 0, 5000);
    }
    void TearDown() override
    {
        browser.uninstall();
        PayListTest::TearDown();
    }

    TfrmQDS160 *searched(const char *month, const char *code)
    {
        auto *f = screen();
        // The viewers of "출  력" take the activation; the keys go to the screen again.
        QApplication::setActiveWindow(f);
        searchRun(f, month, code, "");
        return f;
    }
    TfrmQDS160 *screen()
    {
        if (!m_screen) {
            m_screen = open<TfrmQDS160>();
            // An installation that sends its reports to a report server.
            m_screen->Server.host = QStringLiteral("reports.example");
            m_screen->Server.builtIn = false;
        }
        return m_screen;
    }
    // "employee|amount" of the list in its order.
    QStringList deposits(TfrmQDS160 *f)
    {
        QStringList out;
        for (int r = 0; r < f->rgrDef->model()->rowCount(); ++r)
            out << f->rgrDef->cellText(r, 0) + u'|' + f->rgrDef->cellText(r, 6);
        return out;
    }
    // The viewer that "출  력" opens, owned by the test.
    std::unique_ptr<TfrmQDP165> print(TfrmQDS160 *f)
    {
        auto *w = f->BitBtn1Click();
        EXPECT_NE(w, nullptr);
        return std::unique_ptr<TfrmQDP165>(static_cast<TfrmQDP165 *>(w));
    }

    test::Browser browser;
    TfrmQDS160 *m_screen = nullptr;
};

TEST_F(QDS160Test, DepositsByBank)
{
    TfrmQDS160 *f = searched("202404", "01");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // Bank 04 first; then bank 11 by department (3100 before 3200) and name. The excepted row and
    // the row without pay base are left out; the negative amount is listed.
    EXPECT_EQ(deposits(f), (QStringList { "10190001|1,017,000", "10190002|2,037,927", "10190005|-5,000" }));
    ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("EMP_NO"), { QStringLiteral("10190001") }));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("PAY_BANK_ACCT_NO")).asString(), "123-456-789");
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("PAY_BANK_NAME")).asString(), "국민은행");

    // Once the ledger took the accumulated leave over, the C003 line stays in the deposit.
    exec("UPDATE QD110MS SET PAY_C003_YN = 'Y' WHERE EMP_NO = '10190002'");
    f = searched("202404", "01");
    EXPECT_EQ(deposits(f).value(1), "10190002|2,468,549");
    // Lines marked "대장제외": the allowance comes off, the deduction no longer does.
    exec("UPDATE QD111DT SET ALLW_REM = '대장제외' WHERE EMP_NO = '10190002' AND ALLW_CODE = 'B011'");
    exec("UPDATE QD112DT SET DEDU_REM = '대장제외' WHERE EMP_NO = '10190002' AND DEDU_CODE = 'A011'");
    f = searched("202404", "01");
    EXPECT_EQ(deposits(f).value(1), "10190002|2,374,809");

    // The employee left out by the company setting.
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('54', '10190005')");
    f = searched("202404", "01");
    EXPECT_EQ(f->RecordCount, 2);
    screenshot(f, QStringLiteral("QDS160"));
}

TEST_F(QDS160Test, ConditionsAndKinds)
{
    TfrmQDS160 *f = searched("2024-00", "01");
    expectMessage("급상여년월을 제대로 입력하세요.", "조건오류");
    EXPECT_EQ(f->Mode, 0);
    searched("202404", "");
    expectMessage("급상여구분을 제대로 입력하세요.", "조건오류");
    const struct
    {
        int index;
        int count;
    } kinds[] = { { 0, 3 }, { 1, 0 }, { 2, 3 }, { 3, 0 }, { 4, 3 } }; // everybody is of kind '02'
    for (const auto &k : kinds) {
        f->grpSearchEMP_KIND_CODE->setItemIndex(k.index);
        searched("202404", "01");
        EXPECT_EQ(f->RecordCount, k.count) << k.index;
    }
}

// "출  력": the month and pay code as they stand, and the date of the last search: the period's
// end for regular pay, the run's pay date otherwise.
TEST_F(QDS160Test, TheBankReport)
{
    payRow("202404", "02", "10190001", "2024-04-30", 500000, 0);
    TfrmQDS160 *f = screen();
    f->medSearchPAY_YM->setText(QStringLiteral("202404"));
    f->edtSearchPAY_CODE->setText(QStringLiteral("01"));
    const QString address = QStringLiteral("http://reports.example:8080/report/인사급여/PAY_BANK.mrd");
    const struct
    {
        const char *code;
        bool search;
        const char *params;
    } cases[] = { { "01", false, "/rp [202404] [01] []" }, { "01", true, "/rp [202404] [01] [2024-04-15]" },
        { "02", true, "/rp [202404] [02] [2024-04-30]" }, { "03", false, "/rp [202404] [03] [2024-04-30]" } };
    for (const auto &c : cases) {
        if (c.search)
            searched("202404", c.code);
        f->edtSearchPAY_CODE->setText(QString::fromLatin1(c.code));
        browser.urls.clear();
        auto viewer = print(f);
        QStringList calls;
        for (const forms::ViewerCall &call : viewer->ViewerCalls())
            calls << QString::number(call.dispId) + u'(' + call.arguments.join(QStringLiteral(", ")) + u')';
        EXPECT_EQ(calls.join(u' '),
            QStringLiteral("93(0) 3(0) 1(90) 14(") + address + QStringLiteral(", ") + QString::fromLatin1(c.params)
                + u')');
        EXPECT_EQ(viewer->windowTitle(), "은행이체자료");
        EXPECT_TRUE(viewer->testAttribute(Qt::WA_DeleteOnClose));
        EXPECT_EQ(browser.urls.size(), 1);
    }
    // A bracket in the pay code would shift the report's parameters.
    f->edtSearchPAY_CODE->setText(QStringLiteral("0]"));
    dialogs.clear();
    EXPECT_EQ(f->BitBtn1Click(), nullptr);
    expectMessage("검색조건에 [ ] 문자를 입력할 수 없습니다.", "조건오류");
}

} // namespace
