/*
 * Shows a report viewer once for each report kind and reads back the calls it recorded. A known
 * kind must end in an open call with the report's file and parameters, and another text must cause
 * no call at all.
 */
#include "workforce/QBP060.h"

#include <gtest/gtest.h>

namespace {

// Only the five kinds of the table open a report, matched as exact text.
TEST(QBP060Test, OnlyAnExactKindOpensItsReportWhenShown)
{
    const struct
    {
        const char *kind, *file;
    } cases[] = { { "1", "Day_OT.mrd" }, { "11", "Day_OT_OLD.mrd" }, { "2", "Sum_Day_OT.mrd" },
        { "12", "Sum_Day_OT_OLD.mrd" }, { "3", "RFID_REPORT.mrd" }, { "13", "" }, { "", "" }, { " 1", "" },
        { "01", "" } };
    for (const auto &c : cases) {
        TfrmQBP060 viewer;
        // Host, parameters and kind are set before show(), because showing is what opens the
        // report.
        viewer.Server.host = QStringLiteral("reports.example");
        viewer.ReportParams = QStringLiteral("/rp [2025-01-08][2300]");
        viewer.ReportKind = QString::fromLatin1(c.kind);
        viewer.show();
        const QString file = QString::fromLatin1(c.file);
        if (file.isEmpty()) {
            EXPECT_TRUE(viewer.ViewerCalls().isEmpty()) << c.kind;
            continue;
        }
        ASSERT_EQ(viewer.ViewerCalls().size(), 4) << c.kind;
        // The open call comes last of the four, after the viewer has been prepared.
        const auto open = viewer.ViewerCalls().last();
        EXPECT_EQ(open.dispId, TfrmQBP060::kDispOpen);
        EXPECT_TRUE(open.arguments.value(0).endsWith(QStringLiteral("/report/인사급여/") + file))
            << open.arguments.value(0).toStdString();
        EXPECT_EQ(open.arguments.value(1), "/rp [2025-01-08][2300]");
        EXPECT_EQ(viewer.ZoomRatio(), 90);
        EXPECT_EQ(viewer.AutoAdjust(), 0);
    }
}

} // namespace
