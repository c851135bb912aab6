#include "platform/data/DataSet.h"
#include "settlement/ReportViewers.h"
#include "settlement/reports/SettlementReports.h"
#include "tests/settlement/ReportSession.h"
#include "tests/settlement/RetirementPrintFixture.h"

using namespace insa;

// Named, as the tests of one folder are compiled together.
namespace settlement_builtin_reports_test {

// The retirement documents over R1 (10200001, retired 2025-06-30) and an interim settlement of
// 10300001 on 2025-01-31, both calculated.
class RetirementReportsTest : public test::RetirementPrintTest
{
protected:
    void SetUp() override
    {
        RetirementPrintTest::SetUp();
        interimSettlement("10300001");
    }

    report::BuiltInResult make(const char *definition, const QString &params)
    {
        return test::makeReport(settlement::settlementReports(), db(), definition, params);
    }
};

// Each copy and kind of document: one page per settlement the query screen lists for the same
// search, with the copy line and the title pair's mark of its kind and the screen's amounts.
TEST_F(RetirementReportsTest, EveryDocumentPrintsTheListedSettlements)
{
    const test::ReportSession hr(QStringLiteral("10000001"), true);
    const QString r1 = QStringLiteral("/rp [10200001] [1] [1900-01-01] [2100-01-01]");
    const struct
    {
        const char *definition;
        QString params;
        bool interim;
        const char *copy; // empty for the detailed statement
        const char *receiptMark;
        const char *statementMark;
    } cases[] = {
        { "emp_end(소득자)_2017.mrd", r1, false, "(소득자 보관용)", "■", "□" },
        { "emp_end_2017.mrd", r1, false, "(발행자 보관용)", "■", "□" },
        { "emp_end_2017(보고).mrd", r1, false, "(발행자 보고용)", "■", "□" },
        // The interim query writes the settlement type "2" and its dates.
        { "emp_end_2017.mrd", QStringLiteral("/rp [103] [2] [2025-01-01] [2025-12-31]"), true, "(발행자 보관용)", "■",
            "□" },
        { "emp_pay_end.mrd", QStringLiteral("/rp [10200001]"), false, "(발행자 보고용)", "□", "■" },
        { "emp_end_detail.mrd", QStringLiteral("/rp [10200001]"), false, "", "", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.definition) + ' ' + c.params.toStdString());
        report::BuiltInResult made = make(c.definition, c.params);
        ASSERT_TRUE(made.report) << made.refusal.toStdString();
        auto listed = listRows(c.interim,
            { c.interim ? QStringLiteral("103") : QStringLiteral("10200001"), QString(), QString(),
                procs::settlement::CalcFilter::Calculated });
        ASSERT_EQ(listed->recordCount(), 1);
        ASSERT_EQ(made.report->prepare(), 1);
        const print::Report::Page &page = made.report->pages().first();
        const QString name = listed->fieldByName(QStringLiteral("EMP_K_NAME")).asString();
        EXPECT_EQ(page.text(QStringLiteral("qrlEMP_K_NAME")), name);
        if (*c.copy) {
            EXPECT_EQ(page.text(QStringLiteral("qrlTitleKind")), QString::fromUtf8(c.copy));
            EXPECT_EQ(page.text(QStringLiteral("qrlTitle1Check")), QString::fromUtf8(c.receiptMark));
            EXPECT_EQ(page.text(QStringLiteral("qrlTitle2Check")), QString::fromUtf8(c.statementMark));
            EXPECT_EQ(page.text(QStringLiteral("qrlRCAL_RET_TOT_AMT")),
                reports::amountText(listed->fieldByName(QStringLiteral("RCAL_RET_TOT_AMT")).asInteger()));
        } else {
            EXPECT_EQ(page.text(QStringLiteral("qrlRCAL_RET_REAL_AMT")),
                reports::amountText(listed->fieldByName(QStringLiteral("RCAL_RET_REAL_AMT")).asInteger()));
        }
    }

    // Pictures of the documents' first pages.
    for (const char *definition : { "emp_end(소득자)_2017.mrd", "emp_end_2017.mrd", "emp_end_2017(보고).mrd",
             "emp_pay_end.mrd", "emp_end_detail.mrd" }) {
        report::BuiltInResult made = make(definition, QStringLiteral("/rp [10200001] [1] [] []"));
        ASSERT_TRUE(made.report) << definition;
        const QString page = test::reportFirstPage(made, definition);
        EXPECT_TRUE(page.contains(QStringLiteral("홍길동"))) << definition << '\n' << page.toStdString();
    }
}

// A search without a calculated settlement makes no report; a user outside HR is refused before
// anything is read, and so is a parameter string that cannot be read.
TEST_F(RetirementReportsTest, RefusalsAndEmptySearches)
{
    {
        const test::ReportSession hr(QStringLiteral("10000001"), true);
        const report::BuiltInResult none
            = make("emp_end_2017.mrd", QStringLiteral("/rp [10200001] [1] [2026-01-01] []"));
        EXPECT_EQ(none.refusal, "정산된 퇴직정산 자료가 없습니다.");
        EXPECT_FALSE(none.report);
        EXPECT_EQ(make("emp_pay_end.mrd", QStringLiteral("/rp [10200001")).refusal, report::kBadParameters);
    }
    const test::ReportSession employee(QStringLiteral("10200001"), false);
    exec("ALTER TABLE QE010MS RENAME TO QE010MS_AWAY");
    for (const char *definition : { "emp_end(소득자)_2017.mrd", "emp_end_2017.mrd", "emp_end_2017(보고).mrd",
             "emp_pay_end.mrd", "emp_end_detail.mrd", "간이지급명세서.mrd" }) {
        const report::BuiltInResult made = make(definition, QStringLiteral("/rp [10200001]"));
        EXPECT_EQ(made.refusal, reports::kHrOnlyMessage) << definition;
        EXPECT_FALSE(made.report);
    }
    exec("ALTER TABLE QE010MS_AWAY RENAME TO QE010MS");
}

// The viewer of the retirement query shows the built-in report instead of the report server's
// address, and a refused one shows its message.
TEST_F(RetirementReportsTest, TheViewerShowsTheBuiltInReport)
{
    const struct
    {
        bool hr;
        const char *refusal;
    } cases[] = { { true, "" }, { false, "인사부서에서만 볼 수 있는 보고서입니다." } };
    for (const auto &c : cases) {
        const test::ReportSession session(QStringLiteral("10200001"), c.hr);
        TfrmQEP015 viewer;
        viewer.Server.host = QStringLiteral("rs.example");
        viewer.ReportKind = QStringLiteral("1");
        viewer.ReportParams = QStringLiteral("/rp [10200001]");
        ASSERT_TRUE(viewer.OpenReport());
        EXPECT_EQ(viewer.Rdviewer401->refusal(), QString::fromUtf8(c.refusal));
        EXPECT_EQ(viewer.Rdviewer401->builtInReport() != nullptr, c.hr);
        if (c.hr) {
            EXPECT_EQ(viewer.Rdviewer401->builtInReport()->title(), "퇴직금정산서");
        }
    }
}

} // namespace settlement_builtin_reports_test
