#include "labour/monthly/LabourMonthlyReports.h"
#include "labour/monthly/QGP125.h"
#include "labour/monthly/QGS120.h"
#include "labour/monthly/QGS295.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/labour/ReportHelpers.h"
#include "tests/labour/monthly/MonthlyFixture.h"

#include <QCheckBox>

using namespace insa;

namespace {

// Month 202509 (2025-08-16 to 2025-09-15): in 5100 16260001 worked the 1st, took a half day the
// 2nd and rested the 3rd; 16260007 (5100 by his wage row) rested the 3rd; 16260003 in 5200 worked
// the 1st. 16260001 has plans for the 10th and 11th.
class LabourMonthlyReportsTest : public MonthlyFixture
{
protected:
    void SetUp() override
    {
        MonthlyFixture::SetUp();
        day("16260001", "2025-09-01", "0");
        day("16260001", "2025-09-02", "4");
        day("16260001", "2025-09-03", "1");
        day("16260007", "2025-09-03", "1");
        day("16260003", "2025-09-01", "0");
        for (const char *d : { "2025-09-10", "2025-09-11" })
            run("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND) VALUES ('202509', '16260001', :pD, "
                "'0')",
                { { "pD", QLatin1String(d) } });
    }
    static report::BuiltInResult make(db::Connection &c, const QString &definition, const QString &params)
    {
        return test::makeReport(labour::monthly::labourMonthlyReports(), c, definition, params);
    }
    // The report the viewer of a button opens, made from the viewer's own definition and string.
    report::BuiltInResult fromViewer()
    {
        auto *v = viewer<TfrmQGP125>();
        EXPECT_TRUE(v);
        if (!v)
            return {};
        report::BuiltInResult made = make(db(), v->DefinitionFile(), v->ReportParams);
        v->close();
        return made;
    }

    test::SessionPosts m_posts;
};

// The work results hold the overview's day grid (every kind) of the department, cell by cell, with
// the counts; the whole company's report groups every department.
TEST_F(LabourMonthlyReportsTest, TheWorkResultsHoldTheOverviewsGrid)
{
    SessionEmpNo = QStringLiteral("10240001");
    auto *f = open<TfrmQGS120>();
    f->medSearchWORK_MONT->setText(QStringLiteral("202509"));
    driver->press(Qt::Key_F3);
    ASSERT_TRUE(f->cdsDept->locate("AFF_CODE", { QStringLiteral("5100") }));
    f->chkAllWork->click();
    driver->click("BitBtn2");
    report::BuiltInResult dept = fromViewer();
    ASSERT_TRUE(dept.report) << dept.refusal.toStdString();

    QStringList fields { "LAB_NO" };
    for (const char *d : { "0901", "0902", "0903", "0904" })
        fields << QStringLiteral("WORK_KIND_NAME_") + QLatin1String(d);
    QStringList screen;
    for (f->cdsDayWork->first(); !f->cdsDayWork->eof(); f->cdsDayWork->next()) {
        QStringList row { QString() };
        for (const QString &field : fields)
            row << f->cdsDayWork->fieldByName(field).asString();
        screen << row.join(u'|');
    }
    QStringList listed = test::reportRows(dept, fields);
    const QString total = listed.takeLast();
    screen.sort();
    listed.sort();
    EXPECT_EQ(listed, screen);
    EXPECT_TRUE(total.startsWith(QStringLiteral("T|합계"))) << total.toStdString();
    EXPECT_TRUE(test::reportRows(dept, { "LAB_NO", "WORK_CNT", "REST_CNT", "HALF_CNT", "TOT_CNT" })
                    .contains(QStringLiteral("|16260001|1|1|0.5|1.5")));

    driver->click("Button1");
    report::BuiltInResult all = fromViewer();
    ASSERT_TRUE(all.report) << all.refusal.toStdString();
    const QStringList rows = test::reportRows(all, { "DEPT_CODE", "LAB_NO", "LAB_K_NAME" });
    EXPECT_TRUE(rows.contains(QStringLiteral("S|5100|소계|3명"))) << rows.join(u'\n').toStdString();
    EXPECT_EQ(rows.filter(QStringLiteral("|5200|16260003|")).size(), 1) << rows.join(u'\n').toStdString();
}

// The plan schedule takes the plan approval's dates ('YYYYMMDD') and shows the plans of the range.
TEST_F(LabourMonthlyReportsTest, ThePlanScheduleShowsThePlans)
{
    SessionEmpNo = QStringLiteral("10240001");
    auto *f = open<TfrmQGS295>();
    f->medSearchPLAN_MONT->setText(QStringLiteral("202509"));
    driver->press(Qt::Key_F3);
    ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { QStringLiteral("5100") }));
    f->medSearchWORK_BGN_DATE_From->setText(QStringLiteral("20250910"));
    f->medSearchWORK_END_DATE_From->setText(QStringLiteral("20250911"));
    f->BitBtn1->click();
    report::BuiltInResult plans = fromViewer();
    ASSERT_TRUE(plans.report) << plans.refusal.toStdString();
    EXPECT_TRUE(test::reportRows(plans, { "LAB_NO", "WORK_KIND_NAME_0910", "WORK_KIND_NAME_0911", "TOT_CNT" })
                    .contains(QStringLiteral("|16260001|출근|출근|2")));
    EXPECT_EQ(plans.report->item(QStringLiteral("qrdWORK_KIND_NAME_0912")), nullptr);
}

// A department the user does not see, the whole company for a user outside HR and a period that is
// no pay period are refused.
TEST_F(LabourMonthlyReportsTest, Refusals)
{
    EXPECT_EQ(make(db(), "ABWORK_RESULT.mrd", "/rp [2025-08-16][2025-10-15][5100][202509][운영본부]").refusal,
        "근무기간을 확인하세요.");
    EXPECT_EQ(make(db(), "AB_plan_schedule.mrd", "/rp [20250911][20250910][5100][운영1팀]").refusal,
        "근무기간을 확인하세요.");
    SessionEmpNo = QStringLiteral("10000004");
    LoadEmpInfo(QString());
    const test::RefusalCase cases[] = {
        { "ABWORK_RESULT.mrd", "/rp [2025-08-16][2025-09-15][5100][202509][운영본부]", "" },
        { "ABWORK_RESULT.mrd", "/rp [2025-08-16][2025-09-15][6100][202509][지원본부]",
            "담당 부서의 자료만 볼 수 있습니다." },
        { "AB_plan_schedule.mrd", "/rp [20250910][20250911][5200][운영2팀]", "담당 부서의 자료만 볼 수 있습니다." },
        { "ABWORK_RESULT_ALL.mrd", "/rp [2025-08-16][2025-09-15][ ][202509][전체]",
            "인사부서에서만 볼 수 있는 보고서입니다." },
    };
    for (const auto &c : cases)
        test::expectRefusal(labour::monthly::labourMonthlyReports(), db(), c);
}

TEST_F(LabourMonthlyReportsTest, EachReportRenders)
{
    const test::RenderCase cases[] = {
        { "ABWORK_RESULT.mrd", "/rp [2025-08-16][2025-09-15][5100][202509][운영본부]", "근무결과표", "반일" },
        { "ABWORK_RESULT_ALL.mrd", "/rp [2025-08-16][2025-09-15][ ][202509][전체]", "근무결과표(전체)", "소계" },
        { "AB_plan_schedule.mrd", "/rp [20250901][20250915][5100][운영1팀]", "근무계획표", "출근" },
    };
    for (const auto &c : cases)
        test::expectRenders(labour::monthly::labourMonthlyReports(), db(), c);
}

} // namespace
