/*
 * Checks the daily headcount: how many employees and labourers have an attendance row on each
 * date, split by kind, with a closing total row. A test first fills the tables through the
 * fixture's helpers, then opens the screen into f, enters a period with search() and compares the
 * dataset as text. The rows must be stored before the search, as nothing reloads the screen
 * afterwards.
 */
#include "tests/attendance/headcount/HeadcountFixture.h"

#include "attendance/reports/QBS310.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

const QStringList kDailyColumns = { "WORK_DATE", "TOTAL_CNT", "EMP_KIND_CODE_02", "EMP_KIND_CODE_03",
    "EMP_KIND_CODE_04", "EMP_KIND_CODE_05", "EMP_KIND_CODE_06", "EMP_KIND_CODE_1", "EMP_KIND_CODE_2" };

class DailyHeadcountTest : public HeadcountFixture
{
protected:
    void search(const QString &from, const QString &to)
    {
        // F8 is sent only when Mode is not 0, so the first search after opening goes straight to
        // the date edits.
        if (f->Mode != 0)
            driver->press(Qt::Key_F8);
        f->medSearchWORK_FROM_DATE->setText(from);
        f->medSearchWORK_TO_DATE->setText(to);
        driver->press(Qt::Key_F3);
    }
    // Null until a test assigns the opened screen; search() uses it without a check, so open()
    // comes first.
    TfrmQBS310 *f = nullptr;
};

TEST_F(DailyHeadcountTest, CountsEveryAttendanceRowByKind)
{
    staff("20200001", "2020-01-01", { { "2020-01-01", "01", "02", "0132", "0501" } });
    staff("20200002", "2020-01-01", { { "2020-01-01", "01", "03", "0132", "0501" } });
    // An executive, and an employee whose only order is a concurrent post.
    staff("20200003", "2020-01-01", { { "2020-01-01", "01", "01", "0132", "0501" } });
    // With code 16 as his only order he adds to TOTAL_CNT but to no kind column, although the
    // order carries kind 02.
    staff("20200004", "2020-01-01", { { "2020-01-01", "16", "02", "0132", "0501" } });
    staff("20200005", "2020-01-01", { { "2020-01-01", "01", "06", "0132", "0501" } });
    for (const char *emp : { "20200001", "20200002", "20200003", "20200004" })
        attendance(emp, "2024-06-10", "01");
    attendance("20200001", "2024-06-11", "21"); // a rest day counts as well
    attendance("20200005", "2024-06-12", "01");
    attendance("20200005", "2024-06-13", "01"); // after the period
    // The last day of the contract still counts and the day after does not: the labourer is in the
    // result for 2024-06-11, but his row of 2024-06-12 is left out.
    labourer("L0000001", "0", "0132", "0501", "2024-01-01", "2024-06-11");
    for (const char *day : { "2024-06-10", "2024-06-11", "2024-06-12" })
        labourerDay("L0000001", day);
    labourer("L0000002", "2", "0132", "0501", "2024-01-01");
    labourerDay("L0000002", "2024-06-10");

    f = open<TfrmQBS310>();
    // Both dates start at today.
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    EXPECT_EQ(f->medSearchWORK_FROM_DATE->text(), today);
    EXPECT_EQ(f->medSearchWORK_TO_DATE->text(), today);
    search("2024-06-10", "2024-06-12");
    // On 2024-06-10 four employees and two labourers make 6, while the kind columns add up to only
    // 4. The last row has no date and sums the days: 6 + 2 + 1 = 9.
    EXPECT_EQ(table(f->cdsDef, kDailyColumns),
        (QStringList { "2024-06-10|6|1|1|0|0|0|1|1", "2024-06-11|2|1|0|0|0|0|1|0", "2024-06-12|1|0|0|0|0|1|0|0",
            "|9|2|1|0|0|1|2|1" }));
    EXPECT_EQ(f->RecordCount, 4);
    snapshot(f, "QBS310");
    EXPECT_EQ(f->cdsDef->recNo(), 1);
    EXPECT_TRUE(f->bbtExcel->isEnabled());
    EXPECT_FALSE(f->bbtPrint->isVisible());
}

TEST_F(DailyHeadcountTest, AnOpenContractCountsUpToToday)
{
    labourer("L0000002", "2", "0132", "0501", "2024-01-01");
    const QDate today = QDate::currentDate();
    labourerDay("L0000002", today.toString("yyyy-MM-dd"));
    // Without an end date the contract counts up to today, so this row is left out although the
    // searched period covers it.
    labourerDay("L0000002", today.addDays(2).toString("yyyy-MM-dd"));
    f = open<TfrmQBS310>();
    search(today.toString("yyyy-MM-dd"), today.addDays(3).toString("yyyy-MM-dd"));
    EXPECT_EQ(table(f->cdsDef, { "WORK_DATE", "TOTAL_CNT", "EMP_KIND_CODE_2" }),
        (QStringList { today.toString("yyyy-MM-dd") + "|1|1", "|1|1" }));
}

TEST_F(DailyHeadcountTest, APeriodWithoutAttendanceHasNoTotalRow)
{
    attendance("10240001", "2024-06-10", "01");
    f = open<TfrmQBS310>();
    search("2030-01-01", "2030-01-31");
    // An empty result gets no total row; the dataset stays closed and there is nothing to export.
    EXPECT_EQ(f->RecordCount, 0);
    EXPECT_FALSE(f->cdsDef->isActive());
    EXPECT_FALSE(f->bbtExcel->isEnabled());
}

TEST_F(DailyHeadcountTest, OnlyHrMayExport)
{
    setUser(false);
    attendance("10240001", "2024-06-10", "01");
    f = open<TfrmQBS310>();
    search("2024-06-10", "2024-06-10");
    // One date and the total row: the figures are shown, and only the export is withheld.
    EXPECT_EQ(f->RecordCount, 2);
    EXPECT_FALSE(f->bbtExcel->isEnabled());
}

} // namespace
