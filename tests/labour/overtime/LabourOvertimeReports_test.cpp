#include "labour/overtime/LabourOvertimeReports.h"
#include "labour/overtime/QGI275.h"
#include "labour/overtime/QGP275.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/labour/ReportHelpers.h"
#include "tests/labour/attendance/LabourApprovalFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QRegularExpression>

using namespace insa;

namespace {

// Every labourer applied for overtime on D (2025-09-10): 18:00 to 20:00, 2 hours and half an hour
// of night work; 16260001 also on 2025-09-01 (3 hours). 5100 holds 16260001 and 16260002; 16260007
// works in 6100, whatever his wage row names. 16260001 and 16260002 attended D with results of 1.5 hours.
class LabourOvertimeReportsTest : public LabourApprovalFixture
{
protected:
    void SetUp() override
    {
        LabourApprovalFixture::SetUp();
        run("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_AFF_YN, EMP_DUTY_CODE, EMP_ENT_DATE) "
            "VALUES ('10000004', '직원', '5100', 'N', '04', '2010-01-01')");
        flagRows("QG105MS", D);
        run("UPDATE QG105MS SET BGN_TIME = '1800', END_TIME = '2000', DAY_E_OT = 2, DAY_N_OT = 0.5");
        flagRows("QG105MS", QStringLiteral("2025-09-01"), { QStringLiteral("16260001") });
        run("UPDATE QG105MS SET DAY_E_OT = 3, DAY_N_OT = 0 WHERE LAB_DATE = '2025-09-01'");
        const QStringList attended { QStringLiteral("16260001"), QStringLiteral("16260002") };
        flagRows("QG100MS", D, attended);
        flagRows("QG106MS", D, attended);
        run("UPDATE QG106MS SET BGN_TIME = '1800', END_TIME = '1930', DAY_E_OT = 1.5, DAY_N_OT = 0");
    }
    static report::BuiltInResult make(db::Connection &c, const QString &definition, const QString &params)
    {
        return test::makeReport(labour::labourOvertimeReports(), c, definition, params);
    }
    // The approval screen on D and 5100.
    TfrmQGI275 *openAt(const char *emp = "10240001")
    {
        SessionEmpNo = QLatin1String(emp);
        auto *f = open<TfrmQGI275>();
        f->medSearchWORK_MONT->setText(QStringLiteral("202509"));
        driver->press(Qt::Key_F3);
        EXPECT_TRUE(f->cdsDate->locate("FDATE", { D }));
        EXPECT_TRUE(f->cdsDept->locate("AFF_CODE", { QStringLiteral("5100") }));
        return f;
    }
    // The report a print button's viewer opens, made from the viewer's own definition and string.
    report::BuiltInResult printed(TfrmQGI275 *f, QAbstractButton *button, bool summary)
    {
        f->chkBu->setChecked(summary);
        button->click();
        TfrmQGP275 *viewer = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<TfrmQGP275 *>(w))
                viewer = v;
        EXPECT_NE(viewer, nullptr);
        if (!viewer)
            return {};
        report::BuiltInResult made = make(db(), viewer->DefinitionFile(), viewer->ReportParams);
        delete viewer;
        return made;
    }

    test::SessionPosts m_posts;
};

// The day's applications hold the approval screen's rows of the department and its total, with the
// month's hours up to the day; the older layout the same rows without them. The sums hold the
// screen's departments.
TEST_F(LabourOvertimeReportsTest, TheReportsHoldTheApprovalScreensRows)
{
    TfrmQGI275 *f = openAt();
    QStringList listed;
    QString listedTotal;
    for (int r = 0; r < f->cdsDef->recordCount(); ++r) {
        const QString no = f->cdsDef->textAt(r, f->cdsDef->fieldByName(QStringLiteral("LAB_NO")).index());
        const QString hours = f->cdsDef->textAt(r, f->cdsDef->fieldByName(QStringLiteral("DAY_E_OT")).index());
        if (no == u"99999999")
            listedTotal = hours;
        else
            listed << no;
    }
    ASSERT_EQ(listed.size(), 2);

    report::BuiltInResult day = printed(f, f->bbtOTPrint, false);
    ASSERT_TRUE(day.report) << day.refusal.toStdString();
    QStringList rows = test::reportRows(day, { "LAB_NO", "DAY_E_OT", "DAY_N_OT", "MONTH_E_OT" });
    const QString total = rows.takeLast();
    QStringList numbers;
    for (const QString &r : rows)
        numbers << r.section(u'|', 1, 1);
    EXPECT_EQ(numbers, listed);
    EXPECT_TRUE(rows.contains(QStringLiteral("|16260001|2|0.5|5"))) << rows.join(u'\n').toStdString();
    EXPECT_EQ(total, QStringLiteral("T|합계|%1|1|7").arg(listedTotal.toDouble()));

    report::BuiltInResult old = printed(f, f->bbtOTOLDPrint, false);
    ASSERT_TRUE(old.report);
    EXPECT_EQ(test::reportRows(old, { "LAB_NO", "DAY_E_OT" }).size(), 3);
    EXPECT_EQ(old.report->item(QStringLiteral("qrdMONTH_E_OT")), nullptr);
    EXPECT_NE(day.report->item(QStringLiteral("qrdMONTH_E_OT")), nullptr);

    report::BuiltInResult sums = printed(f, f->bbtOTPrint, true);
    ASSERT_TRUE(sums.report) << sums.refusal.toStdString();
    const QStringList sumRows = test::reportRows(sums, { "AFF_CODE", "EMP_CNT", "REG_CNT", "DAY_E_OT", "MONTH_E_OT" });
    EXPECT_TRUE(sumRows.contains(QStringLiteral("|5100|2|2|4|7"))) << sumRows.join(u'\n').toStdString();
    EXPECT_TRUE(sumRows.contains(QStringLiteral("|6100|2|2|4|4"))) << sumRows.join(u'\n').toStdString();
    // 16260006 of 5200 has no wage row: the screen does not count him, nor his application.
    EXPECT_TRUE(sumRows.contains(QStringLiteral("|5200|1|1|2|2"))) << sumRows.join(u'\n').toStdString();
    QStringList departments;
    for (int r = 0; r < f->cdsDept->recordCount(); ++r)
        departments << f->cdsDept->textAt(r, f->cdsDept->fieldByName(QStringLiteral("AFF_CODE")).index());
    QStringList reported;
    for (const QString &r : sumRows)
        if (r.startsWith(u'|'))
            reported << r.section(u'|', 1, 1);
    EXPECT_EQ(reported, departments);

    report::BuiltInResult results = printed(f, f->bbtOTREPrint, false);
    ASSERT_TRUE(results.report) << results.refusal.toStdString();
    // Times as the attendance book prints them; the department by its name.
    EXPECT_EQ(test::reportRows(results, { "LAB_NO", "BGN_TIME", "END_TIME", "DAY_E_OT" }),
        QStringList({ "|16260001|18:00|19:30|1.5", "|16260002|18:00|19:30|1.5", "T|합계|||3" }));
    results.report->prepare();
    EXPECT_TRUE(
        results.report->pages().first().text(QStringLiteral("qrlHeader1")).endsWith(QStringLiteral("부서: 운영1팀")))
        << results.report->pages().first().text(QStringLiteral("qrlHeader1")).toStdString();
    for (report::BuiltInResult *made : { &day, &old })
        for (const QString &row : test::reportRows(*made, { "BGN_TIME", "END_TIME" }))
            EXPECT_FALSE(row.contains(QRegularExpression(QStringLiteral("\\|\\d{4}(\\||$)")))) << row.toStdString();
}

// A team leader sees his department's reports and only his departments in the sums; another
// department is refused; a day that is no day is refused.
TEST_F(LabourOvertimeReportsTest, ADepartmentsReportsAreForItsUsers)
{
    EXPECT_EQ(
        make(db(), QStringLiteral("AB_Day_OT.mrd"), QStringLiteral("/rp [2025-09-31][2025-08-16][5100] [운영1팀]"))
            .refusal,
        "조회일자를 제대로 입력하세요.");
    SessionEmpNo = QStringLiteral("10000004");
    LoadEmpInfo(QString());
    const test::RefusalCase cases[] = {
        { "AB_Day_OT.mrd", "/rp [2025-09-10][2025-08-16][5100] [운영본부 운영1팀]", "" },
        { "AB_Day_OT_OLD.mrd", "/rp [2025-09-10][2025-08-16][6100] [지원본부 지원1팀]",
            "담당 부서의 자료만 볼 수 있습니다." },
        { "AB_RFID_REPORT.mrd", "/rp [2025-09-10][5200]", "담당 부서의 자료만 볼 수 있습니다." },
        { "AB_Sum_Day_OT.mrd", "/rp [2025-09-10][2025-08-16]", "" },
    };
    for (const auto &c : cases)
        test::expectRefusal(labour::labourOvertimeReports(), db(), c);
    report::BuiltInResult sums
        = make(db(), QStringLiteral("AB_Sum_Day_OT.mrd"), QStringLiteral("/rp [2025-09-10][2025-08-16]"));
    QStringList shown;
    for (const QString &r : test::reportRows(sums, { "AFF_CODE" }))
        if (r.startsWith(u'|'))
            shown << r.section(u'|', 1, 1);
    EXPECT_EQ(shown, QStringList { QStringLiteral("5100") });
}

TEST_F(LabourOvertimeReportsTest, EachReportRenders)
{
    // The personnel user's own posts (the sums filter the departments by them).
    LoadEmpInfo(QString());
    const test::RenderCase cases[] = {
        { "AB_Day_OT.mrd", "/rp [2025-09-10][2025-08-16][5100] [운영본부 운영1팀]", "연장근로 신청현황", "운영1팀" },
        { "AB_Day_OT_OLD.mrd", "/rp [2025-09-10][2025-08-16][5100] [운영본부 운영1팀]", "연장근로 신청현황",
            "16260002" },
        { "AB_Sum_Day_OT.mrd", "/rp [2025-09-10][2025-08-16]", "연장근로 신청현황 집계표", "월누계" },
        { "AB_Sum_Day_OT_OLD.mrd", "/rp [2025-09-10][2025-08-16]", "연장근로 신청현황 집계표", "운영1팀" },
        { "AB_RFID_REPORT.mrd", "/rp [2025-09-10][5100]", "연장근로 결과현황", "19:30" },
    };
    for (const auto &c : cases)
        test::expectRenders(labour::labourOvertimeReports(), db(), c);
}

} // namespace
