#include "PayStatFixture.h"

#include "payroll/statistics/QDS310.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

#include <QRadioButton>

using namespace insa;

namespace {

class QDS310Test : public test::PayStatTest
{
protected:
    void SetUp() override
    {
        PayStatTest::SetUp();
        company();
        header("202604", "02");
        header("202603", "01");
        header("202604", "71");
        for (const char *ym : { "202603", "202604" }) {
            result(ym, "01", "10000031", 1000000, 0);
            line(ym, "01", "10000031", "A001", 1000000, "");
            result(ym, "01", "10000040", 2000000, 0);
            line(ym, "01", "10000040", "A001", 2000000, "");
        }
        line("202603", "01", "10000031", "B033", 50000, "5");
        line("202603", "01", "10000031", "B022", 10000, "야간");
        line("202604", "01", "10000031", "C004", 300000, "");
        result("202604", "02", "10000040", 500000, 0);
        line("202604", "02", "10000040", "C004", 500000, "");
        // Retroactive runs never count.
        result("202604", "71", "10000031", 100, 0);
        line("202604", "71", "10000031", "A001", 100, "");
        // Of kind '06' from the 20th: after the 15th of regular pay, before the bonus's pay date.
        order("10000040", "4100", "2026-04-20", "2026042001");
        exec("UPDATE QA140HS SET ANN_KIND_CODE = '06' WHERE EMP_NO = '10000040' AND ANN_DATE = '2026-04-20'");
        // Only orders that give no kind.
        staff("10000090", "02", "4100");
        exec("UPDATE QA140HS SET ANN_CODE = '11', ANN_KIND_CODE = '02' WHERE EMP_NO = '10000090'");
        result("202604", "01", "10000090", 900000, 0);
        line("202604", "01", "10000090", "A001", 900000, "");
    }
    QStringList search(const char *from, const char *to, int kind = 0, const char *empNo = "")
    {
        if (!m_screen)
            m_screen = open<TfrmQDS310>();
        if (m_screen->Mode != 0)
            driver->click(QStringLiteral("bbtCancel"));
        // The search button has the focus before the edits are filled (leaving the employee edit
        // would look the typed number up).
        m_screen->bbtSearch->setFocus();
        QRadioButton *kinds[]
            = { m_screen->kinds.all, m_screen->kinds.kind01, m_screen->kinds.kind02, m_screen->kinds.kind03 };
        kinds[kind]->setChecked(true);
        m_screen->medSearchPAY_YM->setText(QLatin1String(from));
        m_screen->medSearch2PAY_YM->setText(QLatin1String(to));
        m_screen->edtSearchEMP_NO->setText(QLatin1String(empNo));
        driver->press(Qt::Key_F3);
        return listed(m_screen->cdsDef,
            { "PAY_YM", "PAY_CODE", "PAY_NAME", "INWON", "Y_BASIC_AMT", "Y_B033_CNT", "Y_B033_REM", "TOTAL",
                "Y_B022_REM" });
    }
    QPointer<TfrmQDS310> m_screen;
};

// One row per month and pay code below '10', ordered, with the total row; the kind of regular pay
// is the order's of the 15th, of other codes the pay date's; no kind, never counted.
TEST_F(QDS310Test, TotalsMonthsAndPayCodes)
{
    EXPECT_EQ(search("202603", "202604"),
        (QStringList { "202603|01|급여|2|3000000|1|5|3060000|0", "202604|01|급여|2|3300000|0|0|3300000|0",
            "202604|02|상여|1|500000|0|0|500000|0", "합계|01|　|5|6800000|1|5|6860000|0" }));
    EXPECT_EQ(m_screen->RecordCount, 4);
    EXPECT_EQ(search("202603", "202604", 2),
        (QStringList { "202603|01|급여|2|3000000|1|5|3060000|0", "202604|01|급여|2|3300000|0|0|3300000|0",
            "합계|01|　|4|6300000|1|5|6360000|0" }));
    EXPECT_EQ(search("202604", "202604", 3),
        (QStringList { "202604|02|상여|1|500000|0|0|500000|0", "합계|01|　|1|500000|0|0|500000|0" }));
    screenshot(m_screen, QStringLiteral("QDS310"));
}

// From after to finds nothing and shows no total row; a typed employee counts every kind.
TEST_F(QDS310Test, NarrowsByMonthsAndEmployee)
{
    EXPECT_TRUE(search("202604", "202603").isEmpty());
    EXPECT_EQ(m_screen->RecordCount, 0);
    const QStringList rows = search("202604", "202604", 3, "10000031");
    EXPECT_TRUE(m_screen->kinds.all->isChecked());
    EXPECT_EQ(rows, (QStringList { "202604|01|급여|1|1300000|0|0|1300000|0", "합계|01|　|1|1300000|0|0|1300000|0" }));
    search("2026", "202604");
    expectMessage("급상여년월을 제대로 입력하세요.", "조건오류");
}

} // namespace
