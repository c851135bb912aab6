#include "framework/forms/ReportViewerForm.h"
#include "labour/attendance/LabourAttendanceReports.h"
#include "labour/attendance/QGI100.h"
#include "labour/attendance/QGP108.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/labour/ReportHelpers.h"
#include "tests/support/LabourScreenFixture.h"

#include <QApplication>
#include <QRadioButton>

using namespace insa;

namespace {

// Day 2025-09-10 (month 202509, pay day 16: 2025-08-16 to 2025-09-15): 3300 holds 16250001,
// 16250002 (moved there by his wage row) and 16250004; 2200 holds 16250005. 16250001 worked the
// day from 08:00 to 17:30 with two hours of overtime, 16250004 rested, 16250002 has no row.
class LabourAttendanceReportsTest : public test::LabourScreenFixture
{
protected:
    const QString D = QStringLiteral("2025-09-10");

    void SetUp() override
    {
        LabourScreenFixture::SetUp();
        dayRow("16250001", "2025-09-10", "0", "0800", "1730", "2", "Y");
        dayRow("16250001", "2025-09-01", "4", "0800", "1200", "NULL", "N");
        dayRow("16250001", "2025-09-20", "0", "0800", "1700", "NULL", "N"); // the next pay period
        dayRow("16250004", "2025-09-10", "1", "", "", "NULL", "N");
        dayRow("16250005", "2025-09-10", "0", "0900", "1800", "NULL", "N");
    }

    void dayRow(const char *lab, const char *day, const char *kind, const char *in, const char *out, const char *ot,
        const char *team)
    {
        run(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, ATTE_TIME, LEAV_TIME, OT_TIME, "
                           "TEAM_APPR_YN, AFF_APPR_YN) VALUES (:pNO, :pDAY, :pKIND, :pIN, :pOUT, %1, :pTEAM, 'N')")
                .arg(QLatin1String(ot)),
            { { "pNO", QLatin1String(lab) }, { "pDAY", QLatin1String(day) }, { "pKIND", QLatin1String(kind) },
                { "pIN", QLatin1String(in) }, { "pOUT", QLatin1String(out) }, { "pTEAM", QLatin1String(team) } });
    }

    static report::BuiltInResult make(db::Connection &c, const QString &definition, const QString &params)
    {
        return test::makeReport(labour::labourAttendanceReports(), c, definition, params);
    }

    // The daily screen on the day and department 3300.
    TfrmQGI100 *openDay()
    {
        auto *f = open<TfrmQGI100>();
        f->medSearchWORK_MONT->setText(QStringLiteral("202509"));
        driver->press(Qt::Key_F3);
        EXPECT_TRUE(f->cdsDate->locate("FDATE", { D }));
        EXPECT_TRUE(f->cdsDept->locate("AFF_CODE", { QStringLiteral("3300") }));
        return f;
    }
    static forms::TfrmReportViewer *viewer(const char *name)
    {
        forms::TfrmReportViewer *found = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<forms::TfrmReportViewer *>(w); v && w->objectName() == QLatin1String(name))
                found = v;
        return found;
    }

    test::SessionPosts m_posts;
};

// The department's book holds the labourers the daily screen lists for the department and day,
// with their rows; the labourer's book holds his rows of the pay period of the day.
TEST_F(LabourAttendanceReportsTest, TheBooksHoldTheDailyScreensRows)
{
    TfrmQGI100 *f = openDay();
    QStringList listed;
    for (f->cdsDef->first(); !f->cdsDef->eof(); f->cdsDef->next())
        listed << f->cdsDef->fieldByName(QStringLiteral("LAB_NO")).asString();
    ASSERT_EQ(listed.size(), 3);
    driver->click("BitBtn3");
    forms::TfrmReportViewer *deptViewer = viewer("frmQGP105");
    ASSERT_TRUE(deptViewer);
    const QString deptParams = deptViewer->ReportParams;
    ASSERT_TRUE(f->cdsDef->locate("LAB_NO", { QStringLiteral("16250001") }));
    f->rgrDefDblClick();
    forms::TfrmReportViewer *labViewer = viewer("frmQGP107");
    ASSERT_TRUE(labViewer);
    const QString labParams = labViewer->ReportParams;

    report::BuiltInResult book = make(db(), QStringLiteral("AB_출퇴근.mrd"), deptParams);
    ASSERT_TRUE(book.report) << book.refusal.toStdString();
    const QStringList rows = test::reportRows(
        book, { "LAB_NO", "WORK_NAME", "ATTE_TIME", "LEAV_TIME", "OT_TIME", "TEAM_APPR_OX", "AFF_APPR_OX" });
    QStringList numbers;
    for (const QString &r : rows)
        if (r.startsWith(u'|'))
            numbers << r.section(u'|', 1, 1);
    numbers.sort();
    listed.sort();
    EXPECT_EQ(numbers, listed);
    EXPECT_TRUE(rows.contains(QStringLiteral("|16250001|근무|08:00|17:30|2|Ｏ|Ｘ"))) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("|16250002||||||"))) << rows.join(u'\n').toStdString();
    EXPECT_EQ(rows.last(), "T|합계||||2||");
    EXPECT_EQ(test::reportRows(book, { "LAB_K_NAME" }).last(), "T|3명");

    report::BuiltInResult own = make(db(), QStringLiteral("AB_출퇴근_개인별.mrd"), labParams);
    ASSERT_TRUE(own.report) << own.refusal.toStdString();
    EXPECT_EQ(test::reportRows(own, { "LAB_DATE", "DAY_OF_WEEK", "WORK_NAME", "ATTE_TIME" }, false),
        QStringList({ "2025-09-01|월|반일근무|08:00", "2025-09-10|수|근무|08:00" }));
    own.report->prepare();
    EXPECT_EQ(own.report->pages().first().text(QStringLiteral("qrlHeader2")),
        "기간: 2025-08-16 ~ 2025-09-15   근태일수: 2일");
}

// The weekend report lists every department's labourers of the day; the workers' report only
// those whose row is a working day.
TEST_F(LabourAttendanceReportsTest, TheWeekendReportCountsByDepartment)
{
    const QString params = QStringLiteral("/rp [2025-09-10]");
    report::BuiltInResult all = make(db(), QStringLiteral("AB_WEEKAND.mrd"), params);
    ASSERT_TRUE(all.report) << all.refusal.toStdString();
    const QStringList allRows = test::reportRows(all, { "LAB_NO", "LAB_K_NAME" });
    EXPECT_TRUE(allRows.contains(QStringLiteral("|16250005|마연수"))) << allRows.join(u'\n').toStdString();
    EXPECT_EQ(allRows.last(), "T|합계|4명");
    report::BuiltInResult working = make(db(), QStringLiteral("AB_WEEKAND_WORK.mrd"), params);
    ASSERT_TRUE(working.report);
    QStringList workers;
    for (const QString &r : test::reportRows(working, { "LAB_NO", "WORK_NAME" }))
        if (r.startsWith(u'|'))
            workers << r;
    workers.sort();
    EXPECT_EQ(workers, QStringList({ "|16250001|근무", "|16250005|근무" }));

    // The screen's parameter string, as it writes it.
    auto *f = open<TfrmQGP108>();
    f->Server.builtIn = false;
    f->medSearchWORK_DATE->setText(D);
    f->rbtCls_Work->setChecked(true);
    f->DoSearch();
    report::BuiltInResult screen = make(db(), QStringLiteral("AB_WEEKAND_WORK.mrd"), f->Rdviewer401->parameters());
    EXPECT_EQ(test::reportRows(screen, { "LAB_NO" }), test::reportRows(working, { "LAB_NO" }));
}

// The books are for the departments the user sees, the weekend report for HR; a day that is no
// day is refused.
TEST_F(LabourAttendanceReportsTest, RefusesOtherDepartmentsAndBadDays)
{
    EXPECT_EQ(
        make(db(), QStringLiteral("AB_출퇴근.mrd"), QStringLiteral("/rp [2025-09-3][00003300] [리프트팀]")).refusal,
        "조회일자를 제대로 입력하세요.");
    EXPECT_EQ(make(db(), QStringLiteral("AB_WEEKAND.mrd"), QStringLiteral("/rp [    -  -  ]")).refusal,
        "조회일자를 제대로 입력하세요.");
    setUser(false);
    LoadEmpInfo(QString());
    const test::RefusalCase cases[] = {
        { "AB_출퇴근.mrd", "/rp [2025-09-10][00003300] [리프트팀]", "" },
        { "AB_출퇴근.mrd", "/rp [2025-09-10][00002200] [객실운영팀]", "담당 부서의 자료만 볼 수 있습니다." },
        { "AB_출퇴근_개인별.mrd", "/rp [2025-09-10][00002200] [16250005]", "담당 부서의 자료만 볼 수 있습니다." },
        { "AB_WEEKAND.mrd", "/rp [2025-09-10]", "인사부서에서만 볼 수 있는 보고서입니다." },
        { "AB_WEEKAND_WORK.mrd", "/rp [2025-09-10]", "인사부서에서만 볼 수 있는 보고서입니다." },
    };
    for (const auto &c : cases)
        test::expectRefusal(labour::labourAttendanceReports(), db(), c);
}

// The labourer's book asks the right of the labourer's own department of the day (his wage row's,
// else his HR department), whatever path comes with him: a user of 3300 handing his own path with
// another department's labourer gets nothing of him; HR prints anyone.
TEST_F(LabourAttendanceReportsTest, TheLabourersBookIsForHisDepartmentsUsers)
{
    const char *refused = "담당 부서의 자료만 볼 수 있습니다.";
    const struct
    {
        bool hr;
        test::RefusalCase made;
    } cases[] = {
        { false, { "AB_출퇴근_개인별.mrd", "/rp [2025-09-10][00003300] [16250001]", "" } },
        // Another department's labourer handed with the user's own path.
        { false, { "AB_출퇴근_개인별.mrd", "/rp [2025-09-10][00003300] [16250005]", refused } },
        // Filed under 3300, working in 1100 by his wage row.
        { false, { "AB_출퇴근_개인별.mrd", "/rp [2025-09-10][00003300] [16250003]", refused } },
        // 16250002 works in 2200 until his wage row of 2025-07-01 moves him to 3300.
        { false, { "AB_출퇴근_개인별.mrd", "/rp [2025-06-15][00003300] [16250002]", refused } },
        { false, { "AB_출퇴근_개인별.mrd", "/rp [2025-09-10][00002200] [16250002]", "" } },
        // Before his first wage row 16250004 works in his HR department, 3300.
        { false, { "AB_출퇴근_개인별.mrd", "/rp [2025-05-15][00003300] [16250004]", "" } },
        { false, { "AB_출퇴근_개인별.mrd", "/rp [2025-09-10][00003300] [16259999]", refused } },
        { false, { "AB_출퇴근_개인별.mrd", "/rp [2025-09-10][00003300] []", refused } },
        { true, { "AB_출퇴근_개인별.mrd", "/rp [2025-09-10][00003300] [16250005]", "" } },
        { true, { "AB_출퇴근_개인별.mrd", "/rp [2025-06-15][] [16250002]", "" } },
    };
    for (const auto &c : cases) {
        setUser(c.hr);
        LoadEmpInfo(QString());
        test::expectRefusal(labour::labourAttendanceReports(), db(), c.made);
    }
    // What HR prints of 16250005 is his.
    report::BuiltInResult book
        = make(db(), QStringLiteral("AB_출퇴근_개인별.mrd"), QStringLiteral("/rp [2025-09-10][00003300] [16250005]"));
    ASSERT_TRUE(book.report);
    EXPECT_EQ(test::reportRows(book, { "LAB_DATE", "ATTE_TIME" }, false), QStringList({ "2025-09-10|09:00" }));
}

// Each report renders with its Korean title and a known value; the first pages go to the
// documentation's pictures.
TEST_F(LabourAttendanceReportsTest, EachReportRenders)
{
    const test::RenderCase cases[] = {
        { "AB_출퇴근.mrd", "/rp [2025-09-10][00003300] [회사―리프트팀]", "출퇴근기록부", "17:30" },
        { "AB_출퇴근_개인별.mrd", "/rp [2025-09-10][00003300] [16250001]", "출퇴근기록부(개인별)", "반일" },
        { "AB_WEEKAND.mrd", "/rp [2025-09-10]", "주말 인원 보고 (AB 휴무포함)", "마연수" },
        { "AB_WEEKAND_WORK.mrd", "/rp [2025-09-10]", "주말 인원 보고 (근무자)", "강회차" },
    };
    for (const auto &c : cases)
        test::expectRenders(labour::labourAttendanceReports(), db(), c);
}

} // namespace
