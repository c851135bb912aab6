#include "platform/data/DataSet.h"
#include "settlement/ReportViewers.h"
#include "settlement/reports/SettlementReports.h"
#include "tests/settlement/ReportSession.h"
#include "tests/settlement/RetirementPrintFixture.h"
#include "tests/settlement/TaxSteps.h"

#include <QRegularExpression>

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
    // Nothing of the first page runs into the bottom margin.
    static void expectWithinMargins(const print::Report &report)
    {
        const double bottom = report.paperSize().height() - report.margins().bottom();
        for (const print::Report::PlacedItem &placed : report.pages().first().items)
            EXPECT_LE(placed.rect.bottom(), bottom) << placed.item->name().toStdString();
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
            EXPECT_EQ(test::printedSteps(page).last().amount,
                listed->fieldByName(QStringLiteral("RCAL_RET_REAL_AMT")).asInteger());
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

// The tax steps of the detailed statement and of the receipts can be followed line by line from
// the payment to the tax withheld, by the method of the leaving date: R1 (2025) by the conversion
// method the calculation applies, and a leaver of 2015 settled by the older method (10 years,
// 30,000,000: deduction 40 % 12,000,000 + 4,000,000, base 14,000,000, a year 1,400,000, its tax
// 6 % 84,000, tax 840,000, local 84,000).
TEST_F(RetirementReportsTest, TheTaxStepsFollowFromThePaymentToTheTaxWithheld)
{
    leaver("10200002", "박이전", "7001011234567");
    exec("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN, RCAL_CLOSE_YN, RCAL_MNG_NO, "
         "RCAL_BGN_DATE, RCAL_END_DATE, RCAL_RPT_CONT_YEAR, RCAL_RPT_CONT_MON, RCAL_CONT_YEAR, RCAL_CONT_MON, "
         "RCAL_CONT_DAY, RCAL_RET_AMT, RCAL_HONR_AMT, RCAL_RET_INSU_AMT, RCAL_OTH_PAYM_AMT, RCAL_RET_TOT_AMT, "
         "RCAL_RET_DAMT, RCAL_ASSE_STND_AMT, RCAL_ASSE_YEAR_AVG_AMT, RCAL_TAX_YEAR_AVG_AMT, RCAL_TAX_AMT, "
         "RCAL_TAX_DAMT, RCAL_TAX_CALC_AMT, RCAL_TAX_CALC_INCM_AMT, RCAL_TAX_REAL_INCM_AMT, RCAL_TAX_CALC_RESD_AMT, "
         "RCAL_TAX_CALC_SPC_AMT, RCAL_RET_REAL_AMT) VALUES ('10200002', '2015-06-30', '1', 'Y', 'N', '20150001', "
         "'2005-07-01', '2015-06-30', 10, 120, 10, 0, 0, 29000000, 1000000, 0, 0, 30000000, 16000000, 14000000, "
         "1400000, 84000, 840000, 0, 840000, 840000, 840000, 84000, 0, 29076000)");
    const test::ReportSession hr(QStringLiteral("10000001"), true);
    const struct
    {
        const char *empNo, *endDate;
        std::vector<const char *> notes; // what a reader is told, beside the arithmetic
    } leavers[] = {
        { "10200001", "2025-06-30",
            { "퇴직금 + 퇴직위로금", "근속연수 8년에 따른 공제", "(퇴직소득금액 − 근속연수공제) × 12 ÷ 8년",
                "환산급여에 따른 공제", "환산급여 − 환산급여공제", "퇴직소득과세표준 × 기본세율",
                "환산산출세액 ÷ 12 × 8년" } },
        { "10200002", "2015-06-30",
            { "퇴직금 + 퇴직위로금", "근속연수 10년의 퇴직소득공제", "퇴직급여액 − 퇴직소득공제",
                "퇴직소득과세표준 ÷ 10년", "연평균과세표준에 대한 세액", "연평균산출세액 × 10년" } },
    };
    for (const auto &l : leavers) {
        SCOPED_TRACE(l.empNo);
        const QString empNo = QLatin1String(l.empNo), end = QLatin1String(l.endDate);
        // The detailed statement: the steps with the withholding after them.
        report::BuiltInResult detail = make("emp_end_detail.mrd", QStringLiteral("/rp [%1]").arg(empNo));
        ASSERT_TRUE(detail.report) << detail.refusal.toStdString();
        ASSERT_EQ(detail.report->prepare(), 1);
        const print::Report::Page &page = detail.report->pages().first();
        const QVector<test::PrintedStep> steps = test::printedSteps(page);
        const qint64 pay = test::printedAmount(page.text(QStringLiteral("qrlRCAL_RET_AMT")))
            + test::printedAmount(page.text(QStringLiteral("qrlRCAL_HONR_AMT2")));
        test::expectStepsFollow(steps, pay, end, true);
        for (int i = 0; i < int(l.notes.size()); ++i)
            EXPECT_EQ(steps.at(i).note, QString::fromUtf8(l.notes.at(i))) << steps.at(i).caption.toStdString();
        // The credit side deducts the taxes the steps withheld, named as the year names them.
        EXPECT_EQ(page.text(QStringLiteral("qrlRCAL_TAX_CALC_INCM_AMT")),
            reports::amountText(steps.at(steps.size() - 3).amount));
        EXPECT_EQ(page.text(QStringLiteral("qrlRCAL_TAX_CALC_RESD_AMT")),
            reports::amountText(steps.at(steps.size() - 2).amount));
        EXPECT_EQ(page.text(QStringLiteral("qrlLocalRetirementCaption")), "지방소득세(퇴직소득)");
        // Every line is on the rendered page, whole.
        const QString text = test::reportFirstPage(detail, ("emp_end_detail_" + std::string(l.empNo) + ".mrd").c_str())
                                 .remove(QRegularExpression(QStringLiteral("\\s")));
        for (const test::PrintedStep &s : steps) {
            EXPECT_TRUE(text.contains(QString(s.caption).remove(u' '))) << s.caption.toStdString();
            EXPECT_TRUE(text.contains(QString(s.note).remove(u' '))) << s.note.toStdString();
        }
        EXPECT_EQ(test::overflowingTexts(*detail.report, 0, QStringLiteral("qrl")), QStringList());
        expectWithinMargins(*detail.report);

        // The receipts: the same steps up to the decided tax; the decided local tax is a tenth of
        // the decided income tax, the withheld one cut to tens.
        report::BuiltInResult receipt
            = make("emp_end_2017.mrd", QStringLiteral("/rp [%1] [1] [1900-01-01] [2100-01-01]").arg(empNo));
        ASSERT_TRUE(receipt.report);
        ASSERT_EQ(receipt.report->prepare(), 1);
        const print::Report::Page &r = receipt.report->pages().first();
        const QVector<test::PrintedStep> settled = test::printedSteps(r);
        test::expectStepsFollow(
            settled, test::printedAmount(r.text(QStringLiteral("qrlRCAL_RET_TOT_AMT"))), end, false);
        for (int i = 0; i < settled.size(); ++i) {
            EXPECT_EQ(settled.at(i).caption, steps.at(i).caption);
            EXPECT_EQ(settled.at(i).amount, steps.at(i).amount);
            EXPECT_EQ(settled.at(i).note, steps.at(i).note);
        }
        const qint64 decided = settled.last().amount;
        EXPECT_EQ(r.text(QStringLiteral("qrlRCAL_TAX_CALC_INCM_AMT")), reports::amountText(decided));
        EXPECT_EQ(r.text(QStringLiteral("qrlRCAL_TAX_CALC_RESD_AMT")), reports::amountText(decided / 10));
        EXPECT_EQ(r.text(QStringLiteral("qrlRCAL_TAX_CALC_INCM_AMTWITHHELD")),
            reports::amountText(steps.at(steps.size() - 3).amount));
        EXPECT_EQ(r.text(QStringLiteral("qrlRCAL_TAX_CALC_RESD_AMTWITHHELD")),
            reports::amountText(steps.at(steps.size() - 2).amount));
        EXPECT_EQ(r.text(QStringLiteral("qrlLocalTaxHead")), "지방소득세");
        const QString receiptText
            = test::reportFirstPage(receipt, ("emp_end_2017_" + std::string(l.empNo) + ".mrd").c_str())
                  .remove(QRegularExpression(QStringLiteral("\\s")));
        for (const test::PrintedStep &s : settled)
            EXPECT_TRUE(receiptText.contains(QString(s.note).remove(u' '))) << s.note.toStdString();
        EXPECT_EQ(test::overflowingTexts(*receipt.report, 0, QStringLiteral("qrl")), QStringList());
        expectWithinMargins(*receipt.report);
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
