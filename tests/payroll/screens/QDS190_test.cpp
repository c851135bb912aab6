#include "LedgerFixture.h"

#include "payroll/ledgers/QDS190.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;

namespace {

class QDS190Test : public test::LedgerTest
{
protected:
    TfrmQDS190 *searched(const char *empNo, const char *month, const char *payCode)
    {
        auto *f = m_screen ? m_screen : (m_screen = open<TfrmQDS190>());
        if (f->Mode != 0)
            driver->click(QStringLiteral("bbtCancel"));
        f->edtSearchEMP_NO->setText(QLatin1String(empNo));
        f->medSearchPAY_YM->setText(QLatin1String(month));
        f->edtSearchPAY_CODE->setText(QLatin1String(payCode));
        f->bbtSearch->setFocus();
        dialogs.clear();
        driver->press(Qt::Key_F3);
        return f;
    }
    void setSortOrder()
    {
        exec("UPDATE QD020MS SET ALLW_SORT_ORD = CASE ALLW_CODE WHEN 'C002' THEN 1 WHEN 'A001' THEN 2 ELSE 9 END");
        exec("UPDATE QD020MS SET ALLW_NAME = '연차수당' WHERE ALLW_CODE = 'C002'");
        exec("UPDATE QD020MS SET ALLW_NAME = '아주긴이름의수당' || ALLW_CODE WHERE ALLW_CODE = 'B099'");
    }

    TfrmQDS190 *m_screen = nullptr;
};

// One column per catalogue item in sort order, titled by name and sized by its CP949 bytes; the
// leave columns by the row's flags; the totals row; a new item only after reopening.
TEST_F(QDS190Test, ItemColumnsAndTotals)
{
    regularRun();
    setSortOrder();
    TfrmQDS190 *f = searched("", "202604", "01");
    const int first = 16;
    EXPECT_EQ(f->rgrDef->column(first).field, QStringLiteral("ALLW_C002_AMT"));
    EXPECT_EQ(f->rgrDef->column(first).title, QStringLiteral("연차수당"));
    EXPECT_EQ(f->rgrDef->column(first).width, 70);
    EXPECT_EQ(f->rgrDef->column(first + 1).field, QStringLiteral("ALLW_A001_AMT"));
    const int b099 = f->rgrDef->columnOf(QStringLiteral("ALLW_B099_AMT"));
    ASSERT_GE(b099, 0);
    EXPECT_EQ(f->rgrDef->column(b099).width, 20 * 7);
    EXPECT_GE(f->rgrDef->columnOf(QStringLiteral("DEDU_D027_AMT")), b099);

    // Excluded from the item query: none here, so the excepted row is listed too; the totals row
    // closes the list.
    const auto rows = byEmployee(f->cdsDef);
    ASSERT_EQ(f->cdsDef->recordCount(), 6);
    const struct
    {
        const char *emp, *field, *value;
    } cases[] = {
        { "10000012", "ALLW_C002_AMT", "0" },
        { "10000012", "ALLW_C003_AMT", "0" },
        { "10000012", "PAY_ALLW_TOT_AMT", "1030000" },
        { "10000012", "PAY_REAL_AMT", "1019000" },
        { "10000013", "ALLW_C002_AMT", "200000" },
        { "10000013", "ALLW_C003_AMT", "60000" },
        { "10000013", "PAY_ALLW_TOT_AMT", "1500000" },
        { "10000013", "PAY_REAL_AMT", "1480000" },
        { "10000011", "ALLW_B013_AMT", "20000" },
        { "10000011", "PAY_ALLW_TOT_AMT", "2200000" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(rows.value(QLatin1String(c.emp)).value(QLatin1String(c.field)), QString::fromUtf8(c.value))
            << c.emp << " " << c.field;
    f->cdsDef->last();
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("PAY_NAME")).asString(), QStringLiteral("합  계"));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("PAY_YM")).asString(), QStringLiteral("000000"));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("PAY_NORM_AMT")).asString(), QStringLiteral("6400000"));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("ALLW_A001_AMT")).asString(), QStringLiteral("6500000"));

    // A month without rows: no totals row.
    f = searched("", "202605", "01");
    EXPECT_EQ(f->RecordCount, 0);

    // A new item shows only after the screen is opened again.
    exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_SORT_ORD) VALUES ('B200', '신규수당', 0)");
    f = searched("", "202604", "01");
    EXPECT_EQ(f->rgrDef->columnOf(QStringLiteral("ALLW_B200_AMT")), -1);
    m_screen = nullptr;
    f = searched("", "202604", "01");
    EXPECT_EQ(f->rgrDef->column(16).field, QStringLiteral("ALLW_B200_AMT"));
    screenshot(f, QStringLiteral("QDS190"));
}

// An employee alone lists his rows of every run, each as of its own date; the excluded numbers
// never show; the conditions of a run search are checked.
TEST_F(QDS190Test, SearchByEmployeeAlone)
{
    regularRun();
    payRow("04", "10000013", "N", "N", "N", 1500000, 300000, 0);
    lines("04", "10000013", QStringLiteral("C004:300000"));
    TfrmQDS190 *f = searched("10000013", "", "");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    ASSERT_EQ(f->cdsDef->recordCount(), 3);
    EXPECT_EQ(column(f->cdsDef, "PAY_CODE").mid(0, 2), QStringList({ "01", "04" }));
    // '01' as of the period's end (2026-04-15), '04' as of its pay date (2026-04-25).
    EXPECT_EQ(column(f->cdsDef, "DEPT_CODE").mid(0, 2), QStringList({ "0100", "0200" }));

    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('53', '10000013')");
    f = searched("10000013", "", "");
    EXPECT_EQ(f->RecordCount, 0);
    searched("", "", "01");
    expectMessage("급상여년월을 제대로 입력하세요.", "조건오류");
    searched("", "202604", "");
    expectMessage("급상여구분을 제대로 입력하세요.", "조건오류");
}

} // namespace
