/*
 * Checks what the settlement report viewers send to their viewer control when reports come from a
 * report server. The screens are registered first; then, for each case, a viewer is created by
 * class name through ProgramRegistry, given its server settings, kind and parameters, and opened.
 * The recorded calls are compared with the expected address and parameter string, so no server is
 * contacted for the comparison.
 */
#include "framework/shell/ProgramRegistry.h"
#include "settlement/ReportViewers.h"
#include "settlement/Screens.h"

#include <gtest/gtest.h>
#include <memory>

using insa::forms::ParamJoin;
using insa::forms::ReportParamString;
using insa::forms::TfrmReportViewer;
using insa::forms::ViewerCall;

namespace {

// Each viewer as the program registry builds it, opened by its caller's parameters, with the
// installation sending reports to its report server: the address and the parameter string reach
// the viewer control exactly, after its preparation.
TEST(SettlementReportViewers, OpenTheirDefinitionWithTheCallersParameters)
{
    registerSettlementScreens();
    const QString rp2021 = ReportParamString({ QStringLiteral("2021"), QStringLiteral("10200001") }, ParamJoin::Spaced);
    // A kind selects the definition inside one viewer: TfrmQEP014 has three, and an empty kind
    // opens the same one as "3". The folder is part of the exact address, so the upper-case REPORT
    // of TfrmQEP113 matters.
    const struct
    {
        const char *className;
        const char *kind;
        QString params;
        const char *address;
        const char *caption;
    } cases[] = {
        { "TfrmQEP014", "1", QStringLiteral("/rp [10200001] [1] [2025-01-01] [2025-12-31]"),
            "http://rs.example:8080/report/인사급여/emp_end(소득자)_2017.mrd", "퇴직소득원천징수영수증" },
        { "TfrmQEP014", "2", QStringLiteral("/rp [10200001]"),
            "http://rs.example:8080/report/인사급여/emp_end_2017.mrd", "퇴직소득원천징수영수증" },
        { "TfrmQEP014", "3", QStringLiteral("/rp [10200001]"),
            "http://rs.example:8080/report/인사급여/emp_end_2017(보고).mrd", "퇴직소득원천징수영수증" },
        { "TfrmQEP014", "", QStringLiteral("/rp [10200001]"),
            "http://rs.example:8080/report/인사급여/emp_end_2017(보고).mrd", "퇴직소득원천징수영수증" },
        { "TfrmQEP015", "1", QStringLiteral("/rp [10200001]"),
            "http://rs.example:8080/report/인사급여/emp_end_detail.mrd", "퇴직급여 정산내역" },
        { "TfrmQEP015", "2", QStringLiteral("/rp [10200001]"), "http://rs.example:8080/report/인사급여/emp_pay_end.mrd",
            "퇴직급여 정산내역" },
        { "TfrmQEP113", "", rp2021, "http://rs.example:8080/REPORT/인사급여/tax_print.mrd", "소득공제신고서" },
        { "TfrmQEP140_4", "", QStringLiteral("/rp [2024] [10200001] [] [1]"),
            "http://rs.example:8080/report/인사급여/yearend.mrd", "영수증출력" },
        { "TfrmQEP165", "", QStringLiteral("/rp [202401] [202406] [1] [2024-06-30][2024-01-01][2]"),
            "http://rs.example:8080/report/인사급여/간이지급명세서.mrd", "근로소득 간이지급명세서" },
    };
    for (const auto &c : cases) {
        // Several cases share a class name, so the kind is needed to tell which one failed.
        SCOPED_TRACE(std::string(c.className) + " kind " + c.kind);
        const auto factory = ProgramRegistry::factory(QString::fromLatin1(c.className));
        ASSERT_TRUE(factory);
        // Created without a parent, so the unique_ptr is the sole owner and deletes the viewer at
        // the end of the case.
        std::unique_ptr<QWidget> widget(factory(nullptr));
        auto *viewer = qobject_cast<TfrmReportViewer *>(widget.get());
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(viewer->ViewerCalls().isEmpty()); // nothing opens before the caller asks
        // Just the host is replaced; the port 8080 in the expected addresses is not set by this
        // test and comes with the viewer.
        viewer->Server.host = QStringLiteral("rs.example");
        // The report server's fall-back: every definition here is built in otherwise.
        viewer->Server.builtIn = false;
        // TfrmQEP014 takes its kind through CopyKind, the other viewers through ReportKind. Kind
        // and parameters must be in place before OpenReport, which builds the address from them.
        if (auto *receipt = qobject_cast<TfrmQEP014 *>(viewer))
            receipt->CopyKind = QString::fromLatin1(c.kind);
        else
            viewer->ReportKind = QString::fromLatin1(c.kind);
        viewer->ReportParams = c.params;
        ASSERT_TRUE(viewer->OpenReport());
        // The whole list is compared, so an extra, missing or reordered call fails: reset,
        // automatic adjustment 0 and zoom 90 come before the open call, which carries the address
        // and the untouched parameters.
        const QVector<ViewerCall> expected { { TfrmReportViewer::kDispReset, { QStringLiteral("0") } },
            { TfrmReportViewer::kDispAutoAdjust, { QStringLiteral("0") } },
            { TfrmReportViewer::kDispZoomRatio, { QStringLiteral("90") } },
            { TfrmReportViewer::kDispOpen, { QString::fromUtf8(c.address), c.params } } };
        EXPECT_EQ(viewer->ViewerCalls(), expected);
    }
    // In the loop rp2021 is both the input and the expected value, so a wrongly joined string
    // would pass there. Its literal form is therefore checked here.
    EXPECT_EQ(rp2021, "/rp [2021] [10200001]");
}

} // namespace
