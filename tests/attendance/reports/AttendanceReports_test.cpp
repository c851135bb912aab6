#include "../screens/ScreenFixture.h"

#include "attendance/daily/QBI040.h"
#include "attendance/reports/AttendanceReports.h"
#include "attendance/reports/QBS170.h"
#include "framework/lib/EmpInfo.h"
#include "framework/reports/ReportRows.h"
#include "platform/data/DataSet.h"
#include "platform/image/Jpeg.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/attendance/headcount/HeadcountFixture.h"
#include "tests/support/BuiltInReports.h"

#include <QImage>
#include <QRegularExpression>
#include <QScopeGuard>
#include <gtest/gtest.h>

using namespace insa;

namespace {

// Month 202501 (pay day 16). Team 2400 (객실팀): 10000001 and 10000002; 10000004 in 2300 (식음팀).
// Plans of the week 2025-01-06..2025-01-12, the attendance and clock records of 2025-01-06, leave
// balances of 202412 and overtime applied for by 10000001.
class AttendanceReportsTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q045', '01', '근무'), ('Q045', '21', '휴무'),"
             " ('Q045', '32', '연차'), ('Q006', '30', '대리')");
        for (const char *e : { "10000001:2400", "10000002:2400", "10000004:2300" }) {
            const QStringList p = QString::fromLatin1(e).split(u':');
            exec(QStringLiteral(
                "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE)"
                " VALUES ('%1', '직원%2', '02', '%3', '2020-01-01')")
                     .arg(p[0], p[0].right(1), p[1]));
            for (const char *table : { "QA140MS", "QA140HS" })
                exec(QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE,"
                                    " ANN_CLS_CODE) VALUES ('%2', '2020010101', '2020-01-01', '01', '%3', '30')")
                         .arg(QLatin1String(table), p[0], p[1]));
        }
        for (const char *emp : { "10000001", "10000002", "10000004" })
            for (int d = 6; d <= 12; ++d)
                exec(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, AFF_APPR_YN)"
                                    " VALUES ('202501', '%1', '2025-01-%2', '%3', 'Y')")
                         .arg(QLatin1String(emp))
                         .arg(d, 2, 10, QLatin1Char('0'))
                         .arg(d >= 11                      ? QStringLiteral("21")
                                 : d == 8 && emp[7] == '1' ? QStringLiteral("32")
                                                           : QStringLiteral("01")));
        exec("UPDATE QB020MS SET AFF_APPR_YN = 'N' WHERE EMP_NO = '10000002' AND PLAN_DATE = '2025-01-07'");
        exec("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, ATTE_TIME, LEAV_TIME) VALUES"
             " ('2025-01-06', '10000001', '01', '0830', '1745')");
        exec("INSERT INTO QB060MS (WORK_DATE, EMP_NO, DAY_E_OT, DAY_N_OT) VALUES ('2025-01-07', '10000001', 2, 1.5)");
        exec("INSERT INTO QB100MS (WORK_MONT, EMP_NO, R_YEAR_HOLI, TR_YEAR_HOLI) VALUES ('202412', '10000001', 7, 1)");
        QImage photo(30, 40, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        db::Query q(db(),
            QStringLiteral("INSERT INTO QB090MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME, WORK_PHOTO) VALUES"
                           " ('2025-01-06', '10000001', '1', '083012', :pPIC),"
                           " ('2025-01-06', '10000001', '2', '174501', NULL)"));
        q.bind(QStringLiteral("pPIC"), image::encodeJpeg(photo)).exec();
        m_posts = SessionEmpInfo;
        LoadEmpInfo(QString());
    }
    void TearDown() override
    {
        SessionEmpInfo = m_posts;
        ScreenFixture::TearDown();
    }

    static report::BuiltInResult make(db::Connection &c, const QString &definition, const QString &params)
    {
        const report::BuiltInReport *r = attendance::attendanceReports().find(definition);
        EXPECT_NE(r, nullptr) << definition.toStdString();
        return r ? report::BuiltInRegistry::run(*r, c, params) : report::BuiltInResult();
    }

    static QStringList rowsOf(report::BuiltInResult &made, const QStringList &fields)
    {
        return test::reportRows(made, fields);
    }

    QList<TQEmpInfo> m_posts;
};

// The department's clock-in record lists the employees the daily screen lists for the same day
// and department, from the parameters its button writes.
TEST_F(AttendanceReportsTest, TheClockRecordListsTheDailyScreensRows)
{
    auto *f = open<TfrmQBI040>();
    f->medSearchWORK_MONT->setText(QStringLiteral("202501"));
    driver->press(Qt::Key_F3);
    ASSERT_TRUE(f->cdsDate->locate("FDATE", { QStringLiteral("2025-01-06") }));
    ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { QStringLiteral("2400") }));
    QStringList listed;
    for (f->cdsDef->first(); !f->cdsDef->eof(); f->cdsDef->next())
        listed << f->cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString();
    ASSERT_EQ(listed, (QStringList { "10000001", "10000002" }));

    report::BuiltInResult made
        = make(db(), QStringLiteral("출퇴근.mrd"), QStringLiteral("/rp [2025-01-06][000010002400] [객실팀]"));
    ASSERT_TRUE(made.report) << made.refusal.toStdString();
    EXPECT_EQ(
        rowsOf(made, { "EMP_NO", "EMP_K_NAME", "PLAN_WORK_KIND_NAME", "WORK_KIND_NAME", "ATTE_TIME", "LEAV_TIME" }),
        (QStringList { "|10000001|직원1|근무|근무|08:30|17:45", "|10000002|직원2|근무|||", "T|합계|2명||||" }));

    report::BuiltInResult one
        = make(db(), QStringLiteral("출퇴근_개인별.mrd"), QStringLiteral("/rp [2025-01-06][000010002400] [10000001]"));
    ASSERT_TRUE(one.report);
    EXPECT_EQ(
        rowsOf(one, { "GUBUN_NAME", "WORK_TIME", "PHOTO_YN" }), (QStringList { "|출근|083012|있음", "|퇴근|174501|" }));
    one.report->prepare();
    EXPECT_EQ(one.report->pages().first().text(QStringLiteral("qrlHeader2")),
        "계획: 근무   근태: 근무   출근: 08:30   퇴근: 17:45");
}

// The plan schedules: the department's week, its branch or every department grouped with a count,
// the overtime applied for and the HR approval state.
TEST_F(AttendanceReportsTest, ThePlanSchedulesShowTheWeek)
{
    const QString params = QStringLiteral(
        "/rp [2025-01-06][2025-01-12][2400][객실팀][202501][202412][(12/16~01/15)][(2024-12-16~2025-01-15)]");
    report::BuiltInResult week = make(db(), QStringLiteral("plan_schedule_week.mrd"), params);
    ASSERT_TRUE(week.report) << week.refusal.toStdString();
    EXPECT_EQ(rowsOf(week, { "EMP_NO", "ANN_CLS_NAME", "D1", "D3", "D6" }),
        (QStringList { "|10000001|대리|근무|연차|휴무", "|10000002|대리|근무|근무|휴무", "T|합계||||" }));

    report::BuiltInResult ot = make(db(), QStringLiteral("plan_schedule_OT.mrd"), params);
    ASSERT_TRUE(ot.report);
    const QStringList otRows = rowsOf(ot, { "EMP_NO", "OT_HOUR" });
    ASSERT_EQ(otRows.size(), 3);
    EXPECT_EQ(otRows.at(0).section(u'|', 2).toDouble(), 3.5);
    EXPECT_EQ(otRows.at(2).section(u'|', 2).toDouble(), 3.5);

    report::BuiltInResult all = make(db(), QStringLiteral("plan_schedule_week_All.mrd"), params);
    ASSERT_TRUE(all.report);
    EXPECT_EQ(rowsOf(all, { "DEPT_NAME", "EMP_NO", "EMP_K_NAME" }),
        (QStringList { "|식음팀|10000004|직원4", "S|식음팀|소계|1명", "|객실팀|10000001|직원1",
            "|객실팀|10000002|직원2", "S|객실팀|소계|2명", "T||합계|3명" }));

    report::BuiltInResult hr = make(db(), QStringLiteral("plan_schedule_week_si.mrd"), params);
    ASSERT_TRUE(hr.report);
    EXPECT_EQ(rowsOf(hr, { "EMP_NO", "APPR_STATE" }).mid(0, 2), (QStringList { "|10000001|승인", "|10000002|미결" }));
    report::BuiltInResult team = make(db(), QStringLiteral("plan_schedule_week_team.mrd"), params);
    ASSERT_TRUE(team.report);
    EXPECT_EQ(rowsOf(team, { "EMP_NO" }).size(), 4); // two rows, the team's subtotal, the total
}

// The leave notices of an employee: the designated days of a week, the remaining leave.
TEST_F(AttendanceReportsTest, TheLeaveNoticesHoldTheLeaveDays)
{
    report::BuiltInResult refusal
        = make(db(), QStringLiteral("EMP_YEAR_HOLI.mrd"), QStringLiteral("/rp [10000001] [2025-01-06][2025-01-12]"));
    ASSERT_TRUE(refusal.report) << refusal.refusal.toStdString();
    // The total counts the leave days; the notice ends with its issuer as the certificates print it.
    EXPECT_EQ(rowsOf(refusal, { "PLAN_DATE", "WORK_KIND_NAME" }), (QStringList { "|2025-01-08|연차", "T|합계|1일" }));
    const QString page = test::firstPageText(refusal, QStringLiteral("EMP_YEAR_HOLI.mrd"));
    EXPECT_TRUE(page.contains(QStringLiteral("위 사람 직원1 귀하"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("대표이사"))) << page.toStdString();
    EXPECT_EQ(reports::issuerLine(), "(주) 하린리조트   대표이사  김  하  린");
    EXPECT_FALSE(page.contains(QStringLiteral("조회할 내용이 없습니다."))) << page.toStdString();
    // A week without leave days says so instead of printing the headings alone.
    report::BuiltInResult none
        = make(db(), QStringLiteral("EMP_YEAR_HOLI.mrd"), QStringLiteral("/rp [10000002] [2025-01-06][2025-01-12]"));
    ASSERT_TRUE(none.report) << none.refusal.toStdString();
    EXPECT_TRUE(rowsOf(none, { "PLAN_DATE" }).isEmpty());
    none.report->prepare();
    EXPECT_EQ(none.report->pages().first().text(QStringLiteral("qrlFooter1")), reports::kNoRowsMessage);
    const QString use = QStringLiteral("/rp [10000001] [2025-01-20][202412][2400]");
    report::BuiltInResult request = make(db(), QStringLiteral("EMP_YEAR_HOLI_PRINT.mrd"), use);
    ASSERT_TRUE(request.report);
    request.report->prepare();
    EXPECT_TRUE(
        request.report->pages().first().text(QStringLiteral("qrlHeader3")).contains(QStringLiteral("잔여연차: 8.0일")));
    report::BuiltInResult designation = make(db(), QStringLiteral("EMP_YEAR_HOLI_PL_PRINT.mrd"), use);
    ASSERT_TRUE(designation.report);
    EXPECT_EQ(make(db(), QStringLiteral("EMP_YEAR_HOLI.mrd"), QStringLiteral("/rp [19999999] [2025-01-06][2025-01-12]"))
                  .refusal,
        "사원번호 19999999의 자료가 없습니다.");
}

// The designation notice is dated on its notice day alone and designates only the leave days after
// it, up to the employee's last day; a leaver gets none.
TEST_F(AttendanceReportsTest, TheDesignationDesignatesDaysAfterItsNotice)
{
    exec("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES ('202501', '10000001', '2025-01-03', "
         "'32')");
    exec("UPDATE QB020MS SET WORK_KIND = '32' WHERE EMP_NO = '10000001' AND PLAN_DATE = '2025-01-12'");
    const QString params = QStringLiteral("/rp [10000001] [2025-01-07][202501][2400]");
    report::BuiltInResult made = make(db(), QStringLiteral("EMP_YEAR_HOLI_PL_PRINT.mrd"), params);
    ASSERT_TRUE(made.report) << made.refusal.toStdString();
    EXPECT_EQ(rowsOf(made, { "PLAN_DATE" }), (QStringList { "|2025-01-08", "|2025-01-12", "T|합계" }));
    const QString page = test::firstPageText(made, QStringLiteral("EMP_YEAR_HOLI_PL_PRINT_notice.mrd"));
    static const QRegularExpression dated(QStringLiteral("2025-01-07\\s+위 사람 직원1 귀하"));
    EXPECT_TRUE(dated.match(page).hasMatch()) << page.toStdString();
    static const QRegularExpression date(QStringLiteral("\\d{4}-\\d{2}-\\d{2}"));
    QStringList dates;
    for (const auto &m : date.globalMatch(page))
        if (!m.captured().startsWith(QLatin1String("2020")) && !m.captured().startsWith(QLatin1String("2025-01-08"))
            && !m.captured().startsWith(QLatin1String("2025-01-12")))
            dates << m.captured();
    dates.removeDuplicates();
    EXPECT_EQ(dates, QStringList { "2025-01-07" }) << page.toStdString();
    // Leaving on the 10th: the days up to it.
    exec("UPDATE QA010MS SET EMP_RET_DATE = '2025-01-10' WHERE EMP_NO = '10000001'");
    report::BuiltInResult leaving = make(db(), QStringLiteral("EMP_YEAR_HOLI_PL_PRINT.mrd"), params);
    ASSERT_TRUE(leaving.report) << leaving.refusal.toStdString();
    EXPECT_EQ(rowsOf(leaving, { "PLAN_DATE" }), (QStringList { "|2025-01-08", "T|합계" }));
    // Left by the notice day: no notice.
    exec("UPDATE QA010MS SET EMP_RET_DATE = '2025-01-07' WHERE EMP_NO = '10000001'");
    EXPECT_EQ(make(db(), QStringLiteral("EMP_YEAR_HOLI_PL_PRINT.mrd"), params).refusal,
        "직원1 사원은 2025-01-07에 퇴직하여 지정통보 대상이 아닙니다.");
}

// The use request and the designation go to serving employees: one who has left by the day the
// notice is dated (the request today, the designation its notice day) gets none.
TEST_F(AttendanceReportsTest, TheNoticesGoToServingEmployees)
{
    const struct
    {
        const char *definition;
        const char *retired;
        const char *refusal;
    } cases[] = {
        { "EMP_YEAR_HOLI_PRINT.mrd", "2025-01-07", "직원1 사원은 2025-01-07에 퇴직하여 사용촉구 대상이 아닙니다." },
        { "EMP_YEAR_HOLI_PRINT.mrd", "2999-12-31", "" },
        { "EMP_YEAR_HOLI_PL_PRINT.mrd", "2025-01-20", "직원1 사원은 2025-01-20에 퇴직하여 지정통보 대상이 아닙니다." },
        { "EMP_YEAR_HOLI_PL_PRINT.mrd", "2025-01-21", "" },
    };
    for (const auto &c : cases) {
        exec(QStringLiteral("UPDATE QA010MS SET EMP_RET_DATE = '%1' WHERE EMP_NO = '10000001'")
                 .arg(QLatin1String(c.retired)));
        report::BuiltInResult made
            = make(db(), QString::fromUtf8(c.definition), QStringLiteral("/rp [10000001] [2025-01-20][202412][2400]"));
        EXPECT_EQ(made.refusal, QString::fromUtf8(c.refusal)) << c.definition << ' ' << c.retired;
        EXPECT_EQ(bool(made.report), made.refusal.isEmpty()) << c.definition << ' ' << c.retired;
    }
}

// Without an employee number the request and the designation go to the serving employees of the
// department given, each his own notice; a department without any says so.
TEST_F(AttendanceReportsTest, ADepartmentsNoticesAreItsEmployeesOwn)
{
    const struct
    {
        const char *definition, *dept, *refusal;
        QStringList numbers;
    } cases[] = {
        { "EMP_YEAR_HOLI_PRINT.mrd", "2400", "", { "10000001", "10000002" } },
        { "EMP_YEAR_HOLI_PL_PRINT.mrd", "2300", "", { "10000004" } },
        { "EMP_YEAR_HOLI_PRINT.mrd", "2500", "조회할 내용이 없습니다.", {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.definition) + ' ' + c.dept);
        report::BuiltInResult made = make(db(), QString::fromUtf8(c.definition),
            QStringLiteral("/rp [] [2025-01-20][202412][%1]").arg(QLatin1String(c.dept)));
        EXPECT_EQ(made.refusal, QString::fromUtf8(c.refusal));
        QStringList numbers;
        if (made.report) {
            made.report->prepare();
            for (const print::Report::Page &page : made.report->pages())
                numbers << page.text(QStringLiteral("qrlHeader1")).section(QStringLiteral("사원번호: "), 1);
        }
        EXPECT_EQ(numbers, c.numbers);
    }
}

// The clock photos of the period come with their pictures.
TEST_F(AttendanceReportsTest, TheClockPhotosComeWithTheirPictures)
{
    report::BuiltInResult made
        = make(db(), QStringLiteral("EMP_NO_WORK_IMG.mrd"), QStringLiteral("/rp [10000001][2025-01-01][2025-01-31]"));
    ASSERT_TRUE(made.report);
    EXPECT_EQ(rowsOf(made, { "WORK_DATE", "GUBUN_NAME", "WORK_TIME" }).size(), 2);
    EXPECT_FALSE(made.report->pictureOf(QStringLiteral("2025-01-06|1|083012")).isNull());
    EXPECT_TRUE(made.report->pictureOf(QStringLiteral("2025-01-06|2|174501")).isNull());
    EXPECT_TRUE(made.report->item(QStringLiteral("qrlNoRows")) == nullptr);
    // A period without photos says so, as the other reports do.
    report::BuiltInResult none
        = make(db(), QStringLiteral("EMP_NO_WORK_IMG.mrd"), QStringLiteral("/rp [10000001][2025-02-01][2025-02-28]"));
    ASSERT_TRUE(none.report);
    ASSERT_EQ(none.report->prepare(), 1);
    EXPECT_EQ(none.report->pages().at(0).text(QStringLiteral("qrlCount")), QStringLiteral("총 0건"));
    EXPECT_EQ(none.report->pages().at(0).text(QStringLiteral("qrlNoRows")), reports::kNoRowsMessage);
}

// A user outside HR sees his own department's and his own data only; nothing is read otherwise.
TEST_F(AttendanceReportsTest, RightsAreCheckedBeforeReading)
{
    setUser(false);
    SessionEmpNo = QStringLiteral("10000001");
    exec("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '10000001'");
    LoadEmpInfo(QString());
    const QString week = QStringLiteral("/rp [2025-01-06][2025-01-12][2300][식음팀][202501][202412][][]");
    const struct
    {
        const char *definition;
        QString params;
        const char *refusal;
    } cases[] = {
        { "출퇴근.mrd", QStringLiteral("/rp [2025-01-06][000010002300] [식음팀]"),
            "담당 부서의 자료만 볼 수 있습니다." },
        { "출퇴근_개인별.mrd", QStringLiteral("/rp [2025-01-06][000010002300] [10000004]"),
            "담당 부서의 자료만 볼 수 있습니다." },
        { "출퇴근_개인별.mrd", QStringLiteral("/rp [2025-01-06][000010002400] [10000001]"), "" },
        // Another department's employee under the user's own department's path: not even his name.
        { "출퇴근_개인별.mrd", QStringLiteral("/rp [2025-01-06][000010002400] [10000004]"),
            "담당 부서의 자료만 볼 수 있습니다." },
        { "plan_schedule_week.mrd", week, "담당 부서의 자료만 볼 수 있습니다." },
        { "plan_schedule_week_All.mrd", week, "인사부서에서만 볼 수 있는 보고서입니다." },
        { "plan_schedule_week_si.mrd", week, "인사부서에서만 볼 수 있는 보고서입니다." },
        { "EMP_YEAR_HOLI.mrd", QStringLiteral("/rp [10000004] [2025-01-06][2025-01-12]"),
            "본인의 연차만 볼 수 있습니다." },
        { "EMP_YEAR_HOLI_PRINT.mrd", QStringLiteral("/rp [10000001] [2025-01-20][202412][2400]"), "" },
        { "EMP_YEAR_HOLI_PRINT.mrd", QStringLiteral("/rp [] [2025-01-20][202412][2300]"),
            "담당 부서의 자료만 볼 수 있습니다." },
        { "EMP_NO_WORK_IMG.mrd", QStringLiteral("/rp [10000004][2025-01-01][2025-01-31]"),
            "담당 부서의 자료만 볼 수 있습니다." },
        { "주간보고.mrd", QStringLiteral("/rp [2025-01-06] [2024-01-08]"), "인사부서에서만 볼 수 있는 보고서입니다." },
    };
    for (const auto &c : cases) {
        report::BuiltInResult made = make(db(), QString::fromUtf8(c.definition), c.params);
        EXPECT_EQ(made.refusal, QString::fromUtf8(c.refusal)) << c.definition << ' ' << c.params.toStdString();
        EXPECT_EQ(bool(made.report), made.refusal.isEmpty()) << c.definition;
    }
}

// A team leader (10240001, duty 04 in 객실팀) prints the employee-number reports of his team's
// employees, each taken in his department as of the report's dates (the clock photos as of today,
// as their screen lists his team), and not another team's; the leave notices are a manager's, not a
// colleague's of the same team.
TEST_F(AttendanceReportsTest, ATeamLeaderPrintsHisStaffsReports)
{
    setUser(false);
    exec("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '2400', EMP_DUTY_CODE = '04' WHERE EMP_NO = '10240001'");
    // 10000004 moves from 식음팀 to 객실팀 on 2025-02-01.
    for (const char *table : { "QA140MS", "QA140HS" })
        exec(QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, ANN_CLS_CODE)"
                            " VALUES ('10000004', '2025020101', '2025-02-01', '01', '2400', '30')")
                 .arg(QLatin1String(table)));
    LoadEmpInfo(QString());
    const QString own = QStringLiteral("본인의 연차만 볼 수 있습니다.");
    const struct
    {
        const char *session;
        const char *definition;
        const char *params;
        QString refusal;
    } cases[] = {
        { "10240001", "EMP_NO_WORK_IMG.mrd", "/rp [10000001][2025-01-01][2025-01-31]", "" },
        { "10240001", "EMP_NO_WORK_IMG.mrd", "/rp [10000004][2025-01-01][2025-01-31]", "" },
        { "10240001", "EMP_NO_WORK_IMG.mrd", "/rp [10000004][2025-02-01][2025-02-28]", "" },
        { "10240001", "EMP_NO_WORK_IMG.mrd", "/rp [19999999][2025-01-01][2025-01-31]", reports::kDeptMessage },
        { "10240001", "출퇴근_개인별.mrd", "/rp [2025-01-06][000010002400] [10000001]", "" },
        { "10240001", "출퇴근_개인별.mrd", "/rp [2025-01-06][000010002400] [10000004]", reports::kDeptMessage },
        { "10240001", "출퇴근_개인별.mrd", "/rp [2025-02-03][000010002400] [10000004]", "" },
        { "10240001", "EMP_YEAR_HOLI.mrd", "/rp [10000001] [2025-01-06][2025-01-12]", "" },
        { "10240001", "EMP_YEAR_HOLI_PRINT.mrd", "/rp [10000002] [2025-01-20][202412][2400]", "" },
        { "10240001", "EMP_YEAR_HOLI_PL_PRINT.mrd", "/rp [10000001] [2025-01-20][202412][2400]", "" },
        { "10240001", "EMP_YEAR_HOLI.mrd", "/rp [10000004] [2025-01-06][2025-01-12]", own },
        // A colleague without a manager's duty: the team's clock photos, his own notices only.
        { "10000002", "EMP_NO_WORK_IMG.mrd", "/rp [10000001][2025-01-01][2025-01-31]", "" },
        { "10000002", "EMP_YEAR_HOLI.mrd", "/rp [10000001] [2025-01-06][2025-01-12]", own },
        { "10000002", "EMP_YEAR_HOLI.mrd", "/rp [10000002] [2025-01-06][2025-01-12]", "" },
    };
    for (const auto &c : cases) {
        SessionEmpNo = QString::fromLatin1(c.session);
        LoadEmpInfo(QString());
        report::BuiltInResult made = make(db(), QString::fromUtf8(c.definition), QString::fromUtf8(c.params));
        EXPECT_EQ(made.refusal, c.refusal) << c.session << ' ' << c.definition << ' ' << c.params;
        EXPECT_EQ(bool(made.report), made.refusal.isEmpty()) << c.definition;
    }
}

// The first page of each report, as a PDF's text and a picture.
TEST_F(AttendanceReportsTest, TheFirstPagesRender)
{
    const QString week = QStringLiteral(
        "/rp [20250106][20250112][2400][객실팀][202501][202412][(12/16~01/15)][(2024-12-16~2025-01-15)]");
    const struct
    {
        const char *definition;
        QString params;
        const char *title;
        const char *text;
    } cases[] = {
        { "출퇴근.mrd", QStringLiteral("/rp [2025-01-06][000010002400] [객실팀]"), "출퇴근기록", "08:30" },
        { "출퇴근_개인별.mrd", QStringLiteral("/rp [2025-01-06][000010002400] [10000001]"), "개인별 출퇴근기록",
            "083012" },
        { "plan_schedule_week.mrd", week, "주간근무계획표", "연차" },
        { "plan_schedule_OT.mrd", week, "주간근무계획표(연장)", "3.5" },
        { "plan_schedule_week_team.mrd", week, "주간근무계획표", "소계" },
        { "plan_schedule_week_All.mrd", week, "주간근무계획표", "식음팀" },
        { "plan_schedule_week_si.mrd", week, "주간근무계획표", "미결" },
        { "EMP_YEAR_HOLI.mrd", QStringLiteral("/rp [10000001] [20250106][20250112]"), "노무수령거부 통지서",
            "2025-01-08" },
        { "EMP_YEAR_HOLI_PRINT.mrd", QStringLiteral("/rp [10000001] [2025-01-20][202412][2400]"), "연차사용통보촉구서",
            "8.0" },
        { "EMP_YEAR_HOLI_PL_PRINT.mrd", QStringLiteral("/rp [10000001] [2025-01-20][202412][2400]"),
            "미사용연차지정통보서", "8.0" },
        { "EMP_NO_WORK_IMG.mrd", QStringLiteral("/rp [10000001][2025-01-01][2025-01-31]"), "개인별 출퇴근 사진",
            "083012" },
    };
    QStringList names;
    for (const auto &c : cases) {
        names << QString::fromUtf8(c.definition);
        report::BuiltInResult made = make(db(), QString::fromUtf8(c.definition), c.params);
        ASSERT_TRUE(made.report) << c.definition;
        const QString page = test::firstPageText(made, QString::fromUtf8(c.definition));
        EXPECT_TRUE(page.contains(QString::fromUtf8(c.title))) << c.definition << '\n' << page.toStdString();
        EXPECT_TRUE(page.contains(QString::fromUtf8(c.text))) << c.definition << '\n' << page.toStdString();
    }
    // The headcount comparison's first page is drawn on a company of its own below.
    names << QStringLiteral("주간보고.mrd");
    names.sort(Qt::CaseInsensitive);
    QStringList registered = attendance::attendanceReports().fileNames();
    registered.sort(Qt::CaseInsensitive);
    EXPECT_EQ(registered, names);
}

// The manning comparison of the yearly headcount screen, on the headcount company: 2024-06-10
// against 2023-06-12.
class HeadcountComparisonReportTest : public HeadcountFixture
{
protected:
    void SetUp() override
    {
        HeadcountFixture::SetUp();
        // Regular since 2020 in 프런트, a union member; contract staff entered 2024-01-15 in
        // 하우스키핑, which the settings fold into 프런트.
        staff("20200001", "2020-01-01", { { "2020-01-01", "01", "02", "0132", "0501" } }, true);
        staff("20240002", "2024-01-15", { { "2024-01-15", "01", "03", "0131", "0501" } });
        // Regular in 레스토랑 until he moved to 연회 in 2024.
        staff("20200003", "2020-01-01",
            { { "2020-01-01", "01", "02", "0123", "0502" }, { "2024-01-01", "02", "02", "0036", "0502" } });
        // Part-time in 프런트 since 2023; seasonal in 레스토랑 ending on the date (ended that day in
        // the yearly comparison).
        labourer("L0000001", "0", "0132", "0501", "2023-01-01");
        labourer("L0000002", "1", "0123", "0502", "2024-06-01", "2024-06-10");
    }
};

const QStringList kComparisonFigures = { "REGULAR", "CONTRACT", "CONTRACT1", "SUMCON", "AB_1", "SEASON_1", "DAY_LAB_1",
    "TOT1", "L_REGULAR", "L_CONTRACT", "AB_2", "SEASON_2", "DAY_LAB_2", "TOT2", "D_REG", "D_CON", "D_LAB", "D_SEASON",
    "D_DAY", "D_TOT", "CNT" };

// The report lists the rows, team totals and grand total of the yearly screen for the same
// search, from the parameter string the screen hands its viewer.
TEST_F(HeadcountComparisonReportTest, TheReportListsTheYearlyScreensRows)
{
    auto *f = open<TfrmQBS190>();
    f->Server.host = QStringLiteral("reports.example");
    f->Server.builtIn = false; // the screen's own viewer records the parameter string it writes
    f->medSearchWORK_DATE->setText(QStringLiteral("2024-06-10"));
    driver->press(Qt::Key_F3);
    const QRegularExpressionMatch written
        = QRegularExpression(QStringLiteral(", (/rp .*)\\)$")).match(f->Rdviewer401->operations().last());
    ASSERT_TRUE(written.hasMatch()) << f->Rdviewer401->operations().last().toStdString();
    EXPECT_EQ(written.captured(1), "/rp [2024-06-10] [2023-06-12]");

    const QStringList fields = QStringList { "DEPT_NAME", "AFF_DEPT_NAME", "ACC_DEPT_NAME" } + kComparisonFigures;
    QStringList listed = table(f->cdsDef, fields);
    listed.replaceInStrings(QRegularExpression(QStringLiteral("^([^|]*)\\|Total\\|")), QStringLiteral("\\1|소계|"));
    listed.replaceInStrings(QRegularExpression(QStringLiteral("^\\|Grand\\|")), QStringLiteral("|합계|"));

    report::BuiltInResult made = report::BuiltInRegistry::run(
        *attendance::attendanceReports().find(QStringLiteral("주간보고.mrd")), db(), written.captured(1));
    ASSERT_TRUE(made.report) << made.refusal.toStdString();
    EXPECT_EQ(test::reportRows(made, fields, false), listed);
    // The rows themselves: team, department, TOT1, TOT2, D_TOT and the union members.
    EXPECT_EQ(test::reportRows(made, { "DEPT_NAME", "AFF_DEPT_NAME", "TOT1", "TOT2", "D_TOT", "CNT" }),
        (QStringList { "|객실팀|프런트|3|2|1|1", "S|객실팀|소계|3|2|1|1", "|식음팀|레스토랑|0|1|-1|0",
            "|식음팀|연회|1|0|1|0", "S|식음팀|소계|1|1|0|0", "T||합계|4|3|1|1" }));

    const QString page = test::firstPageText(made, QStringLiteral("주간보고.mrd"));
    for (const char *shown : { "주간보고", "① 기준일자: 2024-06-10", "② 비교일자: 2023-06-12", "프런트", "연회" })
        EXPECT_TRUE(page.contains(QString::fromUtf8(shown))) << shown << '\n' << page.toStdString();
}

// Dates that are none read nothing; the screen's own viewer shows the report built in.
TEST_F(HeadcountComparisonReportTest, TheScreenShowsTheReportBuiltIn)
{
    const report::BuiltInReport *r = attendance::attendanceReports().find(QStringLiteral("주간보고.mrd"));
    ASSERT_NE(r, nullptr);
    for (const char *params : { "/rp [2024-13-40] [2023-06-12]", "/rp [2024-06-10] []", "/rp [2024-06-10]" })
        EXPECT_EQ(report::BuiltInRegistry::run(*r, db(), QString::fromLatin1(params)).refusal, report::kBadParameters)
            << params;

    const report::BuiltInRegistry before = report::programReports();
    auto restore = qScopeGuard([&] { report::programReports() = before; });
    report::programReports().add(attendance::attendanceReports());
    auto *f = open<TfrmQBS190>();
    f->Server.host.clear();
    f->medSearchWORK_DATE->setText(QStringLiteral("2024-06-10"));
    driver->press(Qt::Key_F3);
    ASSERT_NE(f->Rdviewer401->builtInReport(), nullptr) << f->Rdviewer401->refusal().toStdString();
    EXPECT_TRUE(f->Rdviewer401->address().isEmpty());
}

// The manning comparison's headings stand whole in their cells.
TEST_F(HeadcountComparisonReportTest, TheHeadingsFitTheirCells)
{
    report::BuiltInResult made
        = report::BuiltInRegistry::run(*attendance::attendanceReports().find(QStringLiteral("주간보고.mrd")), db(),
            QStringLiteral("/rp [2024-06-10] [2023-06-12]"));
    ASSERT_TRUE(made.report) << made.refusal.toStdString();
    made.report->prepare();
    EXPECT_EQ(test::overflowingTexts(*made.report, 0, QStringLiteral("qrh")), QStringList());
}

} // namespace
