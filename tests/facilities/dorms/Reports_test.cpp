/*
 * Checks how the period form turns its two dates and the chosen radio button into a report call on
 * the viewer, and that a malformed date stops the call. The viewer's operation log is the
 * evidence, so no report is looked at.
 */
#include "facilities/dorms/QIS070.h"
#include "framework/lib/CodeSql.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/facilities/dorms/DormFixture.h"

#include <QRadioButton>

using namespace insa;

namespace {

class DormReportsTest : public test::DormFixture
{
};

TEST_F(DormReportsTest, ThePeriodReportsTakeThePeriodAndRefuseAMalformedDate)
{
    auto *f = open<TfrmQIS070>();
    const QString today = GetToday(true);
    EXPECT_EQ(f->medSearchWORK_FROM_DATE->text(), today);
    // The period starts out as today and the day 30 days later.
    EXPECT_EQ(f->medSearchWORK_TO_DATE->text(),
        QDate::fromString(today, QStringLiteral("yyyy-MM-dd")).addDays(30).toString(QStringLiteral("yyyy-MM-dd")));
    f->medSearchWORK_FROM_DATE->setText(QStringLiteral("2025-03-01"));
    f->medSearchWORK_TO_DATE->setText(QStringLiteral("2025-03-31"));
    const struct
    {
        QRadioButton *button;
        // The same period is passed with dashes to the first report and without them to the other
        // two.
        const char *definition, *parameters;
    } cases[] = {
        { f->rbtWorkcnt, "LODG_WORK_COUNT.mrd", "/rp [2025-03-01][2025-03-31]" },
        { f->rbtCls_old, "LODG_TOWN_CNT.mrd", "/rp [20250301][20250331]" },
        { f->RadioButton1, "LODG_TOWN_ROOM_CNT.mrd", "/rp [20250301][20250331]" },
    };
    for (const auto &c : cases) {
        c.button->setChecked(true);
        // The log keeps growing over the searches. Its size beforehand marks where this search
        // begins, and value(3) is the fourth operation after that, or an empty string if there are
        // fewer.
        const int before = f->Rdviewer401->operations().size();
        f->DoSearch();
        EXPECT_EQ(f->Rdviewer401->operations().mid(before).value(3),
            QStringLiteral("14(%1, %2)")
                .arg(f->Server.address(QLatin1String(c.definition)), QLatin1String(c.parameters)));
    }
    // 30 February has the right shape but is no date; the unchanged log size shows that nothing
    // reached the viewer.
    f->medSearchWORK_TO_DATE->setText(QStringLiteral("2025-02-30"));
    const int before = f->Rdviewer401->operations().size();
    f->DoSearch();
    EXPECT_EQ(texts(), QStringList { "조회기간을 제대로 입력하세요." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "조건오류");
    EXPECT_EQ(f->Rdviewer401->operations().size(), before);
}

} // namespace
