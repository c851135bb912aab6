/*
 * Checks the payroll ledger screens TfrmQDS290, TfrmQDS270 and TfrmQDS150 through the user's path:
 * type the conditions, press F3, then read the grid or the dataset. Each test first fills the
 * month 202604 with regularRun(), and the template helper then opens the chosen screen and
 * searches it. The first test compares the column groups of the three screens; the second compares
 * the rows of the whole ledger with those of the confirmed one, which reads tables of its own.
 */
#include "LedgerFixture.h"

#include "payroll/ledgers/QDS150.h"
#include "payroll/ledgers/QDS270.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

using namespace insa;

namespace {

class QDS270Test : public test::LedgerTest
{
protected:
    template <class T> T *searched(const char *month = "202604", int order = 0)
    {
        // Every call opens another screen, so a form returned earlier keeps the result of its own
        // search.
        auto *f = open<T>();
        f->medSearchPAY_YM->setText(QLatin1String(month));
        f->edtSearchPAY_CODE->setText(QStringLiteral("01"));
        f->grpDataKind->setItemIndex(order);
        f->bbtSearch->setFocus();
        // Cleared just before the key press, so a message checked afterwards comes from this
        // search and not from opening the screen.
        dialogs.clear();
        driver->press(Qt::Key_F3);
        return f;
    }
};

// The ledger screens show their columns under the printed ledger's captioned groups, before and
// after a search: each group named with its first and last field.
TEST_F(QDS270Test, TheColumnsStandUnderTheLedgersGroups)
{
    regularRun();
    const auto groups = [](LedgerForm *f) {
        QStringList out;
        // A band holds the indexes of its first and last column. Only these two fields are
        // compared, so a column added inside a group passes unnoticed while one added at its edge
        // fails.
        for (const widgets::GridBand &b : f->rgrDef->bands())
            out << QStringLiteral("%1 %2..%3")
                       .arg(b.caption, f->rgrDef->column(b.first).field, f->rgrDef->column(b.last).field);
        return out;
    };
    const QStringList plain { "인적사항 ANN_AFF_DEPT_NAME..EMP_K_NAME", "기본사항 ALLW_A001_AMT..ALLW_B022_1H_AMT",
        "근무성적 WORK_01_CNT..WORK_03_CNT", "소득내역 ALLW_B033_AMT..ALLW_C003_AMT",
        "공제내역 DEDU_A011_AMT..DEDU_OTH_AMT", "소득종합 PAY_ALLW_TOT_AMT..PAY_REAL_AMT" };
    LedgerForm *whole = searched<TfrmQDS290>("202604");
    EXPECT_EQ(groups(whole), plain);
    EXPECT_TRUE(whole->rgrDef->bandsVisible());
    // Opened without a search: the groups must stand before any data is read.
    EXPECT_EQ(groups(open<TfrmQDS270>()), plain);
    LedgerForm *ledger = searched<TfrmQDS150>("202604");
    EXPECT_EQ(groups(ledger),
        QStringList({ "인적사항 ANN_AFF_DEPT_NAME..EMP_K_NAME", "기본사항 ALLW_C005_REM..ALLW_B022_1H_AMT",
            "근무성적 WORK_01_CNT..WORK_03_CNT", "소득내역 ALLW_B033_AMT..ALLW_C003_AMT",
            "공제내역 DEDU_A011_AMT..DEDU_OTH_AMT", "소득종합 PAY_ALLW_TOT_AMT..PAY_REAL_AMT" }));
}

// The whole ledger lists every row of the run (the leaver with his leave lines, the excepted and
// the excluded) with the stored totals, in department order whatever the print order; the
// confirmed ledger of a month not closed is empty, and lists the closing's copies once they exist.
TEST_F(QDS270Test, WholeAndConfirmedLedgers)
{
    regularRun();
    // Index 1 picks another print order than the default 0; the expected list stays in department
    // order.
    auto *whole = searched<TfrmQDS290>("202604", 1);
    EXPECT_EQ(whole->windowTitle(), QStringLiteral("급여대장(전체)"));
    EXPECT_EQ(
        column(whole->cdsDef, "EMP_NO"), QStringList({ "10000011", "10000013", "10000015", "10000014", "10000012" }));
    auto rows = byEmployee(whole->cdsDef);
    // The total of 10000012 includes his leave lines: 1,180,000 less 100,000 and 50,000 is the
    // 1,030,000 that the item ledger's test expects with both at 0.
    const struct
    {
        const char *emp, *field, *value;
    } cases[] = {
        { "10000012", "PAY_ALLW_TOT_AMT", "1180000" },
        { "10000012", "ALLW_C002_AMT", "100000" },
        { "10000012", "ALLW_C003_AMT", "50000" },
        { "10000012", "ALLW_B001_AMT", "30000" },
        { "10000012", "ALLW_B033_1H_AMT", "6459" },
        { "10000012", "ALLW_B022_1H_AMT", "2153" },
        { "10000011", "ALLW_B013_AMT", "20000" },
        { "10000011", "DEDU_B01_AMT", "0" },
        { "10000011", "DEDU_OTH_AMT", "40000" },
        { "10000011", "ALLW_OTH_AMT", "50000" },
        { "10000011", "ALLW_C005_REM", "2" },
        { "10000011", "WORK_01_CNT", "2.5" },
        { "10000011", "DEDU_Y002_AMT", "0" },
        { "10000011", "ALLW_B051_AMT", "0" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(rows.value(QLatin1String(c.emp)).value(QLatin1String(c.field)), QString::fromUtf8(c.value))
            << c.emp << " " << c.field;

    auto *confirmed = searched<TfrmQDS270>();
    EXPECT_EQ(confirmed->windowTitle(), QStringLiteral("확정급여대장"));
    // Empty although regularRun() has filled the month: the run's own rows do not count here.
    EXPECT_EQ(confirmed->RecordCount, 0);
    // Only 10000011 is copied to the closing's tables, so he must be the only one listed.
    payRow("01", "10000011", "N", "N", "N", 2000000, 2200000, 300000, "N", "QD310MS");
    lines("01", "10000011", QStringLiteral("A001:2000000 B051:70000:1 | X001:5000"), "QD31");
    confirmed = searched<TfrmQDS270>();
    rows = byEmployee(confirmed->cdsDef);
    // Stops the test here if nobody is listed, since first() needs an entry.
    ASSERT_EQ(rows.keys(), QStringList({ "10000011" }));
    EXPECT_EQ(rows.first().value(QStringLiteral("ALLW_B051_AMT")), QStringLiteral("70000"));
    EXPECT_EQ(rows.first().value(QStringLiteral("ALLW_B051_REM")), QStringLiteral("1"));
    // Both allowance lines have a column of their own, so nothing falls to the others, even though
    // the lines add up to 2,070,000 and the row was given 2,200,000.
    EXPECT_EQ(rows.first().value(QStringLiteral("ALLW_OTH_AMT")), QStringLiteral("0"));
    EXPECT_EQ(rows.first().value(QStringLiteral("DEDU_X001_AMT")), QStringLiteral("5000"));
    EXPECT_EQ(rows.first().value(QStringLiteral("DEDU_OTH_AMT")), QStringLiteral("0"));

    // A year without a month is refused with a message.
    searched<TfrmQDS290>("2026");
    expectMessage("급상여년월을 제대로 입력하세요.", "조건오류");
}

} // namespace
