/*
 * Makes the three application reports from parameter strings and checks which applications they
 * show, how many pages they fill and when they are refused. SetUp spreads four applications over
 * two turns and an archived intake, and each test runs a definition through make, then reads the
 * rows or the placed text of the result. The reports also depend on the signed-in user's posts,
 * which the fixture sets to HR for the length of a test.
 */
#include "labour/applicants/ApplicationReports.h"
#include "tests/labour/ReportHelpers.h"
#include "tests/labour/applicants/ApplicantFixture.h"

using namespace insa;

namespace {

// Intake 25-04-01: 25000001 and 25000002 interviewed in turn 1, 25000003 in turn 2; intake
// 25-01-01 is archived with 25000009.
class ApplicationReportsTest : public test::ApplicantFixture
{
protected:
    void SetUp() override
    {
        ApplicantFixture::SetUp();
        // Only this applicant has a work area, mobile number and high school, so finding those
        // values shows that the right application was read.
        application("25000001",
            { { "CNT_NO", "1" }, { "LAB_K_NAME", "김지원" }, { "WORK_AREA1", "리프트" }, { "LAB_MOBI", "01012345678" },
                { "HGH_SCHL_NAME", "대관령고" } });
        application("25000002", { { "CNT_NO", "1" }, { "LAB_K_NAME", "이지원" } });
        application("25000003", { { "CNT_NO", "2" }, { "LAB_K_NAME", "박지원" } });
        // This row exists only in the archive table, so a report that shows it must have read from
        // there.
        application("25000009", { { "CHK_GISU", "25-01-01" }, { "CNT_NO", "1" }, { "LAB_K_NAME", "최보관" } },
            QStringLiteral("QG910MS_BACK"));
    }
    static report::BuiltInResult make(db::Connection &c, const QString &definition, const QString &params)
    {
        return test::makeReport(labour::applicationReports(), c, definition, params);
    }

    // Built before SetUp runs and destroyed with the fixture, it puts the previous posts back even
    // when a test has switched them off.
    test::SessionPosts m_posts;
};

// The interview sheet lists the intake's applications of the turn, all or the one numbered, from
// the archive when the intake was archived; the screens' parameter strings as they write them.
TEST_F(ApplicationReportsTest, TheInterviewSheetListsTheTurn)
{
    const struct
    {
        const char *params, *numbers;
    } cases[] = {
        { "/rp [25-04-01] [1] []", "25000001 25000002" },
        { "/rp [25-04-01] [1] [25000001]", "25000001" },
        { "/rp [25-04-01] [] []", "25000001 25000002 25000003" },
        { "/rp [25-01-01] [1] []", "25000009" },
        { "/rp [99-01-01] [1] []", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.params);
        report::BuiltInResult made = make(db(), QStringLiteral("lab_print.mrd"), QString::fromUtf8(c.params));
        // A refused report has no rows to read, which would look like the expected empty list of
        // intake 99-01-01; stopping here keeps the two apart.
        ASSERT_TRUE(made.report) << made.refusal.toStdString();
        // The numbers are compared as plain text in the report's order, without row kinds or
        // number formatting.
        EXPECT_EQ(test::reportRows(made, { "LAB_NO" }, false, false).join(u' '), QString::fromUtf8(c.numbers));
    }
    report::BuiltInResult one
        = make(db(), QStringLiteral("lab_print.mrd"), QStringLiteral("/rp [25-04-01] [1] [25000001]"));
    EXPECT_EQ(test::reportRows(one, { "LAB_K_NAME", "WORK_AREA1", "LAB_MOBI" }, false, false),
        QStringList { QStringLiteral("김지원|리프트|010-1234-5678") });
}

// The application form and the consent print a page per application, all of the intake or the one
// numbered; an intake without applications is refused.
TEST_F(ApplicationReportsTest, TheFormsPrintAPagePerApplication)
{
    const struct
    {
        const char *definition, *params;
        int pages;
        const char *text;
    } cases[] = {
        { "lab_recruit.mrd", "/rp [25-04-01][25000001]", 1, "대관령고" },
        { "lab_print_info.mrd", "/rp [25-04-01][]", 3, "이지원" },
        { "lab_print_info.mrd", "/rp [25-04-01][25000003]", 1, "박지원" },
        { "lab_recruit.mrd", "/rp [25-01-01][25000009]", 1, "최보관" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.params);
        report::BuiltInResult made = make(db(), QString::fromUtf8(c.definition), QString::fromUtf8(c.params));
        ASSERT_TRUE(made.report) << made.refusal.toStdString();
        // The page count comes from prepare, and the pages read below are those it laid out.
        EXPECT_EQ(made.report->prepare(), c.pages);
        // The texts of all pages are joined with spaces between items, so a name counts wherever
        // it is printed.
        QString all;
        for (const print::Report::Page &p : made.report->pages())
            for (const print::Report::PlacedItem &i : p.items)
                all += i.text + u' ';
        EXPECT_TRUE(all.contains(QString::fromUtf8(c.text))) << all.toStdString();
    }
    // The first case has a real number under an unknown intake, the second an unknown number under
    // a real intake; both must match for a form to be printed.
    const test::RefusalCase refused[] = {
        { "lab_recruit.mrd", "/rp [99-01-01][25000001]", "출력할 지원서가 없습니다." },
        { "lab_print_info.mrd", "/rp [25-04-01][25000099]", "출력할 지원서가 없습니다." },
    };
    for (const auto &r : refused)
        test::expectRefusal(labour::applicationReports(), db(), r);
    // From here to the end of the test the user is outside HR.
    m_posts.setHr(false);
    // Going through the registry's own names also covers a report added later. For the two forms
    // the second bracket is an application number and 1 matches none, yet the answer is about the
    // department, so that check comes first.
    for (const QString &definition : labour::applicationReports().fileNames())
        EXPECT_EQ(make(db(), definition, QStringLiteral("/rp [25-04-01] [1] []")).refusal,
            "인사부서에서만 볼 수 있는 보고서입니다.");
}

TEST_F(ApplicationReportsTest, EachReportRenders)
{
    // The interview sheet is checked for its second applicant, which shows that it goes past the
    // first row.
    const test::RenderCase cases[] = {
        { "lab_recruit.mrd", "/rp [25-04-01][25000001]", "입사지원서", "김지원" },
        { "lab_print_info.mrd", "/rp [25-04-01][25000001]", "개인정보 수집·이용 동의서", "김지원" },
        { "lab_print.mrd", "/rp [25-04-01] [1] []", "면접표", "이지원" },
    };
    for (const auto &c : cases)
        test::expectRenders(labour::applicationReports(), db(), c);
}

} // namespace
