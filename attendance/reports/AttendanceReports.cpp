#include "attendance/reports/AttendanceReports.h"

#include "attendance/daily/DailyLists.h"
#include "database/procs/attendance/WeeklyHeadcount.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/image/Jpeg.h"
#include "platform/image/JpegSignature.h"

#include <QDate>
#include <QHash>
#include <QPen>

namespace insa::attendance {

using print::ReportBand;
using report::TableColumn;
using report::TableLayout;
using reports::ReportRowsSpec;
using reports::ReportStatement;

namespace {

const auto value = reports::parameter;
const auto text = reports::textColumn;

// A date as the screens write it, 'YYYYMMDD' or 'YYYY-MM-DD' (or 'YYYY/MM/DD'), as 'YYYY-MM-DD'.
QString isoDate(const QString &date)
{
    QString digits = date;
    digits.remove(u'-').remove(u'/');
    if (digits.size() != 8)
        return date;
    return digits.left(4) + u'-' + digits.mid(4, 2) + u'-' + digits.mid(6, 2);
}

// A department code of a path code ("00001000" -> "1000").
QString deptOfPath(const QString &path)
{
    return path.right(4);
}

QString empName(db::Connection &c, const QString &empNo)
{
    db::Query q(c, QStringLiteral("SELECT EMP_K_NAME FROM QA010MS WHERE EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    return q.next() ? q.str(0) : QString();
}

// An employee's clock rows of the days :pFROM_DATE to :pTO_DATE (:pEMP_NO), with whether each has a
// photo (PHOTO_KEPT) and the photo. The photos are pictures of the person's face: on PostgreSQL no
// user reads them from the table, and the server gives each user what his screens show of them
// (insa_clock_photos); on SQLite, which has no roles, the statement reads the table itself.
QString clockRowsSql(const db::Connection &c)
{
    if (c.engine() == db::Engine::Postgres)
        return QStringLiteral("insa_clock_photos(:pEMP_NO, :pFROM_DATE, :pTO_DATE) K");
    return QStringLiteral("(SELECT WORK_DATE, GUBUN, WORK_TIME, WORK_PHOTO IS NOT NULL AS PHOTO_KEPT, WORK_PHOTO"
                          " FROM QB090MS WHERE EMP_NO = :pEMP_NO AND WORK_DATE >= :pFROM_DATE"
                          " AND WORK_DATE <= :pTO_DATE) K");
}

// ---- 출퇴근.mrd (day, department path, department name): the department's employees of the day
// as the daily attendance screen lists them, with their plan, attendance and clock times.

ReportStatement dayRowsStatement(const QString &day, const QString &deptCode, const QString &empNo)
{
    ReportStatement s;
    // The plan of the day from whichever plan month holds it.
    s.sql = QStringLiteral("SELECT C.EMP_NO, C.EMP_K_NAME, %1 ANN_CLS_NAME, (SELECT MAX(%2) FROM QB020MS P"
                           " WHERE P.EMP_NO = C.EMP_NO AND P.PLAN_DATE = :pWORK_DATE) PLAN_WORK_KIND_NAME,"
                           " %3 WORK_KIND_NAME, W.ATTE_TIME, W.LEAV_TIME, W.WORK_REM FROM QA010MS C"
                           " LEFT JOIN QB040MS W ON W.EMP_NO = C.EMP_NO AND W.WORK_DATE = :pWORK_DATE"
                           " WHERE %4 = :pDEPT_CODE %5"
                           " ORDER BY C.EMP_DUTY_CODE, C.EMP_ACC_DEPT_CODE DESC, C.EMP_CLS_CODE, C.EMP_POS_CODE,"
                           " C.EMP_K_NAME, C.EMP_NO")
                .arg(AnnAsOfSQL(SqlExpr("C.EMP_NO"), SqlExpr(":pWORK_DATE"), QStringLiteral("ANN_CLS_NAME")),
                    CodeNameSQL(QStringLiteral("Q045"), SqlExpr("P.WORK_KIND")),
                    CodeNameSQL(QStringLiteral("Q045"), SqlExpr("W.WORK_KIND")),
                    deptOfDaySql(QStringLiteral("C.EMP_NO")), dailyEmployeeConditions(QString(), !empNo.isEmpty()));
    s.params = { { QStringLiteral("pWORK_DATE"), day }, { QStringLiteral("pDEPT_CODE"), deptCode } };
    if (!empNo.isEmpty())
        s.params << qMakePair(QStringLiteral("pEMP_NO"), QVariant(empNo));
    return s;
}

void showTimes(data::DataSet &list)
{
    reports::showTimes(list, { QStringLiteral("ATTE_TIME"), QStringLiteral("LEAV_TIME") });
}

report::BuiltInResult deptClockReport(db::Connection &c, const QStringList &v)
{
    const QString day = value(v, 0);
    const ReportStatement s = dayRowsStatement(day, deptOfPath(value(v, 1)), QString());
    auto list = reports::readRows(c, s);
    showTimes(*list);
    ReportRowsSpec spec;
    spec.totalLabelField = QStringLiteral("EMP_NO");
    spec.totalCountField = QStringLiteral("EMP_K_NAME");
    TableLayout layout;
    layout.title = QStringLiteral("출퇴근기록");
    layout.programId = QStringLiteral("QBI040");
    layout.headerLines << QStringLiteral("근태일자: %1   부서: %2").arg(day, value(v, 2));
    layout.columns = { text("EMP_NO", "사원번호", 18), text("EMP_K_NAME", "성명", 18), text("ANN_CLS_NAME", "직급", 18),
        text("PLAN_WORK_KIND_NAME", "계획", 22), text("WORK_KIND_NAME", "근태", 22), text("ATTE_TIME", "출근", 14),
        text("LEAV_TIME", "퇴근", 14), text("WORK_REM", "비고", 64) };
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// ---- 출퇴근_개인별.mrd (day, department path, employee): the employee's clock records of the day
// under his attendance row.

report::BuiltInResult employeeClockReport(db::Connection &c, const QStringList &v)
{
    const QString day = value(v, 0);
    const QString empNo = value(v, 2);
    const ReportStatement head = dayRowsStatement(day, deptOfPath(value(v, 1)), empNo);
    auto row = reports::readRows(c, head);
    showTimes(*row);
    auto f = [&](const char *name) {
        return row->isEmpty() ? QString() : row->fieldByName(QLatin1String(name)).asString();
    };
    ReportStatement s;
    // Only an employee of the department (the right was asked for it) has his clock records read.
    s.sql = QStringLiteral("SELECT CASE GUBUN WHEN '1' THEN '출근' WHEN '2' THEN '퇴근' ELSE GUBUN END GUBUN_NAME,"
                           " WORK_TIME, CASE WHEN PHOTO_KEPT THEN '있음' ELSE '' END PHOTO_YN FROM %1"
                           " WHERE %2 ORDER BY WORK_TIME, GUBUN")
                .arg(clockRowsSql(c), row->isEmpty() ? QStringLiteral("1 = 2") : QStringLiteral("1 = 1"));
    s.params = { { QStringLiteral("pFROM_DATE"), day }, { QStringLiteral("pTO_DATE"), day },
        { QStringLiteral("pEMP_NO"), empNo } };
    auto list = reports::readRows(c, s);
    ReportRowsSpec spec;
    spec.total = false;
    TableLayout layout;
    layout.title = QStringLiteral("개인별 출퇴근기록");
    layout.programId = QStringLiteral("QBI040");
    layout.headerLines << QStringLiteral("근태일자: %1   사원번호: %2   성명: %3   직급: %4")
                              .arg(day, empNo, f("EMP_K_NAME").isEmpty() ? empName(c, empNo) : f("EMP_K_NAME"),
                                  f("ANN_CLS_NAME"))
                       << QStringLiteral("계획: %1   근태: %2   출근: %3   퇴근: %4")
                              .arg(f("PLAN_WORK_KIND_NAME"), f("WORK_KIND_NAME"), f("ATTE_TIME"), f("LEAV_TIME"));
    layout.columns
        = { text("GUBUN_NAME", "구분", 30), text("WORK_TIME", "기록시각", 50), text("PHOTO_YN", "사진", 30) };
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// ---- The weekly plan schedules (period from, period to, department, department name, month,
// previous month, "(MM/DD~MM/DD)", "(from~to)"): the planned kind of each day of the period for
// each employee. The department's own employees (week, OT), its branch (team), every department
// (All) or the branch with the approval state (si, the HR copy); OT adds the overtime applied for.

enum class Schedule { Week, Overtime, Team, All, Hr };

ReportStatement scheduleStatement(
    Schedule kind, const QString &from, const QString &to, const QString &dept, const QList<QDate> &days)
{
    ReportStatement s;
    QString dayColumns;
    for (int i = 0; i < days.size(); ++i) {
        dayColumns += QStringLiteral(", (SELECT MAX(%1) FROM QB020MS P WHERE P.EMP_NO = C.EMP_NO"
                                     " AND P.PLAN_DATE = :pD%2) D%2")
                          .arg(CodeNameSQL(QStringLiteral("Q045"), SqlExpr("P.WORK_KIND")))
                          .arg(i + 1);
        s.params << qMakePair(QStringLiteral("pD%1").arg(i + 1), QVariant(days.at(i).toString(Qt::ISODate)));
    }
    if (kind == Schedule::Overtime)
        dayColumns += QStringLiteral(", (SELECT SUM(COALESCE(O.DAY_E_OT, 0) + COALESCE(O.DAY_N_OT, 0)"
                                     " + COALESCE(O.DAY_S_OT, 0)) FROM QB060MS O WHERE O.EMP_NO = C.EMP_NO"
                                     " AND O.WORK_DATE >= :pFROM_DATE AND O.WORK_DATE <= :pTO_DATE) OT_HOUR");
    if (kind == Schedule::Hr)
        dayColumns += QStringLiteral(
            ", (SELECT CASE WHEN COUNT(*) = 0 THEN '' WHEN SUM(CASE WHEN P.AFF_APPR_YN = 'Y' THEN 1 ELSE 0 END)"
            " = COUNT(*) THEN '승인' ELSE '미결' END FROM QB020MS P WHERE P.EMP_NO = C.EMP_NO"
            " AND P.PLAN_DATE >= :pFROM_DATE AND P.PLAN_DATE <= :pTO_DATE) APPR_STATE");
    QString deptFilter;
    switch (kind) {
    case Schedule::Week:
    case Schedule::Overtime:
        deptFilter = QStringLiteral(" AND D.DEPT_CODE = :pDEPT_CODE");
        break;
    case Schedule::Team:
    case Schedule::Hr:
        deptFilter = QStringLiteral(" AND D.R_CODE LIKE (SELECT MAX(R.R_CODE) FROM %1 R WHERE R.DEPT_CODE ="
                                    " :pDEPT_CODE) || '%'")
                         .arg(DeptAsOfSQL(SqlExpr(":pTO_DATE")));
        break;
    case Schedule::All:
        break;
    }
    s.sql = QStringLiteral("SELECT X.* FROM (SELECT C.EMP_NO, C.EMP_K_NAME, %1 DEPT_CODE, %2 ANN_CLS_CODE,"
                           " %3 ANN_CLS_NAME%4 FROM QA010MS C WHERE 1 = 1 %5 AND C.EMP_KIND_CODE <> '01') X"
                           " JOIN %6 D ON D.DEPT_CODE = X.DEPT_CODE WHERE 1 = 1%7")
                .arg(AnnAsOfSQL(SqlExpr("C.EMP_NO"), SqlExpr(":pTO_DATE"), QStringLiteral("ANN_AFF_DEPT_CODE")),
                    AnnAsOfSQL(SqlExpr("C.EMP_NO"), SqlExpr(":pTO_DATE"), QStringLiteral("ANN_CLS_CODE")),
                    AnnAsOfSQL(SqlExpr("C.EMP_NO"), SqlExpr(":pTO_DATE"), QStringLiteral("ANN_CLS_NAME")), dayColumns,
                    InServiceSQL(SqlExpr(":pFROM_DATE"), SqlExpr(":pTO_DATE"), {}, QStringLiteral("C")),
                    DeptAsOfSQL(SqlExpr(":pTO_DATE")), deptFilter);
    s.sql.replace(QStringLiteral("SELECT X.* FROM"), QStringLiteral("SELECT X.*, D.DEPT_NAME FROM"));
    s.sql += QStringLiteral(" ORDER BY D.R_CODE, X.ANN_CLS_CODE, X.EMP_NO");
    s.params << qMakePair(QStringLiteral("pFROM_DATE"), QVariant(from))
             << qMakePair(QStringLiteral("pTO_DATE"), QVariant(to));
    if (kind != Schedule::All)
        s.params << qMakePair(QStringLiteral("pDEPT_CODE"), QVariant(dept));
    return s;
}

report::BuiltInResult scheduleReport(db::Connection &c, const QStringList &v, Schedule kind)
{
    const QString from = isoDate(value(v, 0));
    const QString to = isoDate(value(v, 1));
    const QList<QDate> days = reports::periodDays(from, to);
    auto list = reports::readRows(c, scheduleStatement(kind, from, to, value(v, 2), days));
    if (kind == Schedule::Overtime)
        reports::showHours(*list, { QStringLiteral("OT_HOUR") });
    ReportRowsSpec spec;
    spec.totalLabelField = QStringLiteral("EMP_NO");
    spec.totalCountField = QStringLiteral("EMP_K_NAME");
    if (kind == Schedule::Overtime)
        spec.summed << QStringLiteral("OT_HOUR");
    const bool grouped = kind == Schedule::Team || kind == Schedule::All || kind == Schedule::Hr;
    if (grouped)
        spec.groups << reports::ReportGroup { QStringLiteral("DEPT_CODE"), QStringLiteral("EMP_NO"),
            QStringLiteral("소계"), QStringLiteral("EMP_K_NAME"), QStringLiteral("DEPT_NAME") };
    TableLayout layout;
    layout.title
        = kind == Schedule::Overtime ? QStringLiteral("주간근무계획표(연장)") : QStringLiteral("주간근무계획표");
    layout.programId = QStringLiteral("QBS150");
    layout.landscape = days.size() > 7;
    const QString scope = kind == Schedule::All ? QStringLiteral("전체")
        : grouped                               ? value(v, 3) + QStringLiteral(" 이하")
                                                : value(v, 3);
    layout.headerLines << QStringLiteral("부서: %1   기간: %2 ~ %3   근무월: %4").arg(scope, from, to, value(v, 4));
    if (grouped)
        layout.columns << text("DEPT_NAME", "부서", 28);
    layout.columns << text("EMP_NO", "사원번호", 17) << text("EMP_K_NAME", "성명", 17)
                   << text("ANN_CLS_NAME", "직급", 15);
    for (int i = 0; i < days.size(); ++i)
        layout.columns << TableColumn { QStringLiteral("D%1").arg(i + 1),
            QStringLiteral("%1(%2)").arg(
                days.at(i).toString(QStringLiteral("MM/dd")), reports::weekDayName(days.at(i))),
            16, false };
    if (kind == Schedule::Overtime)
        layout.columns << TableColumn { QStringLiteral("OT_HOUR"), QStringLiteral("연장신청"), 16, false };
    if (kind == Schedule::Hr)
        layout.columns << text("APPR_STATE", "인사결재", 16);
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// ---- The annual-leave notices (QBS290): the refusal to accept work on the designated leave days
// (employee, week from, week to), the request to use the remaining leave and the designation of
// the unused leave (employee, submission deadline, closing month, department).

struct Particulars
{
    QString name, dept, cls, entry, retired;
};

Particulars particulars(db::Connection &c, const QString &empNo, const QString &asOf)
{
    db::Query q(c,
        QStringLiteral("SELECT C.EMP_K_NAME, %1 ANN_AFF_DEPT_NAME, %2 ANN_CLS_NAME, C.EMP_ENT_DATE, C.EMP_RET_DATE"
                       " FROM QA010MS C WHERE C.EMP_NO = :pEMP_NO")
            .arg(AnnAsOfSQL(SqlExpr("C.EMP_NO"), SqlExpr(":pAS_OF"), QStringLiteral("ANN_AFF_DEPT_NAME")),
                AnnAsOfSQL(SqlExpr("C.EMP_NO"), SqlExpr(":pAS_OF"), QStringLiteral("ANN_CLS_NAME"))));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pAS_OF"), asOf).exec();
    if (!q.next())
        return {};
    return { q.str(0), q.str(1), q.str(2), q.str(3), q.str(4) };
}

// The employee's own notices, a manager's over the department he belongs to then, or the HR
// department's (the balance screen prints them for a manager's departments).
QString leaveRefusal(db::Connection &c, const QString &empNo, const QString &asOf)
{
    return reports::employeeRefusal(
        c, empNo, asOf, QStringLiteral("본인의 연차만 볼 수 있습니다."), RightAffiliation | RightManager);
}

// The planned annual-leave days ('32') of the employee from..to.
ReportStatement leaveDaysStatement(const QString &empNo, const QString &from, const QString &to)
{
    return { QStringLiteral("SELECT P.PLAN_DATE, %1 WORK_KIND_NAME, P.WORK_REM FROM QB020MS P"
                            " WHERE P.EMP_NO = :pEMP_NO AND P.WORK_KIND = '32' AND P.PLAN_DATE >= :pFROM_DATE"
                            " AND P.PLAN_DATE <= :pTO_DATE ORDER BY P.PLAN_DATE, P.PLAN_MONT")
                 .arg(CodeNameSQL(QStringLiteral("Q045"), SqlExpr("P.WORK_KIND"))),
        { { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pFROM_DATE"), from },
            { QStringLiteral("pTO_DATE"), to } } };
}

// The remaining annual leave of the month's balance row, as the leave view counts it.
double remainingLeave(db::Connection &c, const QString &empNo, const QString &month)
{
    db::Query q(c,
        QStringLiteral("SELECT COALESCE(R_YEAR_HOLI, 0) + COALESCE(R_MONT_HOLI, 0) + COALESCE(MONT_HOLI, 0)"
                       " + COALESCE(T_YEAR_HOLI, 0) + CASE WHEN SUBSTR(WORK_MONT, 5, 2) = '01' THEN 0"
                       " ELSE COALESCE(TR_YEAR_HOLI, 0) END FROM QB100MS WHERE EMP_NO = :pEMP_NO"
                       " AND WORK_MONT = :pWORK_MONT"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pWORK_MONT"), month).exec();
    return q.next() ? q.str(0).toDouble() : 0;
}

QString daysText(double days)
{
    return QString::number(days, 'f', 1);
}

enum class Notice { Refusal, UseRequest, Designation };

// The days of a notice by its values: the leave days' period, the day its particulars are read as
// of, the day it is dated (the designation on its notice day, the date given, else today), and the
// request's and the designation's deadline and closing month.
struct NoticeDays
{
    QString from, to, asOf, dated, deadline, month;
};

NoticeDays noticeDays(const QStringList &v, Notice kind)
{
    NoticeDays d;
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    if (kind == Notice::Refusal) {
        d.from = isoDate(value(v, 1));
        d.to = isoDate(value(v, 2));
    } else {
        d.deadline = isoDate(value(v, 1));
        d.month = value(v, 2).remove(u'-');
        d.from = d.month.size() == 6 ? d.month.left(4) + u'-' + d.month.mid(4) + QStringLiteral("-01") : today;
        d.to = d.month.left(4) + QStringLiteral("-12-31");
    }
    d.asOf = d.to.size() == 10 ? d.to : today;
    d.dated = kind == Notice::Designation && QDate::fromString(d.deadline, Qt::ISODate).isValid() ? d.deadline : today;
    return d;
}

// The notice of one employee.
report::BuiltInResult employeeNotice(db::Connection &c, const QString &empNo, const QStringList &v, Notice kind)
{
    auto [from, to, asOf, dated, deadline, month] = noticeDays(v, kind);
    if (!empNo.isEmpty()) {
        const QString refusal = leaveRefusal(c, empNo, asOf);
        if (!refusal.isEmpty())
            return reports::refusedResult(refusal);
    }
    const Particulars p = particulars(c, empNo, asOf);
    if (p.name.isEmpty())
        return reports::refusedResult(QStringLiteral("사원번호 %1의 자료가 없습니다.").arg(empNo));
    // The request and the designation go to an employee still serving on the day they are dated.
    if (kind != Notice::Refusal && !p.retired.isEmpty() && p.retired <= dated)
        return reports::refusedResult(
            QStringLiteral("%1 사원은 %2에 퇴직하여 %3 대상이 아닙니다.")
                .arg(p.name, p.retired,
                    kind == Notice::Designation ? QStringLiteral("지정통보") : QStringLiteral("사용촉구")));
    // The designation designates only days after its notice day, up to the employee's last day.
    if (kind == Notice::Designation) {
        from = std::max(from, QDate::fromString(dated, Qt::ISODate).addDays(1).toString(Qt::ISODate));
        if (!p.retired.isEmpty())
            to = std::min(to, p.retired);
    }
    auto list = reports::readRows(c, leaveDaysStatement(empNo, from, to));
    ReportRowsSpec spec;
    spec.totalLabelField = QStringLiteral("PLAN_DATE");
    spec.totalCountField = QStringLiteral("WORK_KIND_NAME");
    spec.countUnit = QStringLiteral("일");
    TableLayout layout;
    layout.programId = QStringLiteral("QBS290");
    layout.headerLines << QStringLiteral("성명: %1   사원번호: %2").arg(p.name, empNo)
                       << QStringLiteral("소속: %1   직급: %2   입사일: %3").arg(p.dept, p.cls, p.entry);
    layout.columns
        = { text("PLAN_DATE", "연차일자", 40), text("WORK_KIND_NAME", "구분", 30), text("WORK_REM", "비고", 120) };
    switch (kind) {
    case Notice::Refusal:
        layout.title = QStringLiteral("노무수령거부 통지서");
        layout.headerLines << QStringLiteral("대상기간: %1 ~ %2").arg(from, to);
        layout.footerLines << QStringLiteral(
            "귀하가 사용 시기를 지정한 위 연차휴가일에 출근하더라도 회사는 노무의 수령을 "
            "거부하며,") << QStringLiteral("이 날의 근로에 대하여 연차휴가 미사용수당을 지급하지 않음을 통지합니다.");
        break;
    case Notice::UseRequest:
        layout.title = QStringLiteral("연차사용통보촉구서");
        layout.headerLines << QStringLiteral("근태마감월: %1   잔여연차: %2일   제출기한: %3")
                                  .arg(month, daysText(remainingLeave(c, empNo, month)), deadline);
        layout.footerLines << QStringLiteral("귀하의 미사용 연차휴가에 대하여 사용 시기를 정하여 제출기한까지 회사에 "
                                             "통보하여 주시기 바랍니다.")
                           << QStringLiteral("위 목록은 근무계획에 입력된 연차일입니다.");
        break;
    case Notice::Designation:
        layout.title = QStringLiteral("미사용연차지정통보서");
        layout.headerLines
            << QStringLiteral("근태마감월: %1   잔여연차: %2일").arg(month, daysText(remainingLeave(c, empNo, month)));
        layout.footerLines << QStringLiteral("귀하가 사용 시기를 통보하지 않은 미사용 연차휴가의 사용 시기를")
                           << QStringLiteral("회사가 위와 같이 지정하여 통보합니다.");
        break;
    }
    layout.footerLines << QString() << QStringLiteral("%1   위 사람 %2 귀하").arg(dated, p.name)
                       << reports::issuerLine();
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// A notice without an employee number goes to every employee of the department given (the balance
// screen's print): each gets his own, in one print, those serving on the day it is dated
// (executives, who have no leave balance, left out), in the department of his latest confirmed
// order as of the day his notice reads (the year's end of the closing month).
report::BuiltInResult noticeReport(db::Connection &c, const QStringList &v, Notice kind)
{
    const QString empNo = value(v, 0), dept = value(v, 3);
    if (!empNo.isEmpty() || dept.isEmpty())
        return employeeNotice(c, empNo, v, kind);
    const NoticeDays days = noticeDays(v, kind);
    const QString &asOf = days.asOf, &dated = days.dated;
    if (const QString refusal = reports::deptCodeRefusal(c, dept, asOf, RightAffiliation | RightManager);
        !refusal.isEmpty())
        return reports::refusedResult(refusal);
    db::Query q(c,
        QStringLiteral("SELECT C.EMP_NO FROM QA010MS C WHERE %1 = :pDEPT AND C.EMP_ENT_DATE <= :pDATED"
                       " AND (C.EMP_RET_DATE IS NULL OR C.EMP_RET_DATE > :pDATED)"
                       " AND COALESCE(C.EMP_KIND_CODE, ' ') <> '01' ORDER BY C.EMP_NO")
            .arg(AnnAsOfSQL(SqlExpr("C.EMP_NO"), SqlExpr(":pAS_OF"), QStringLiteral("ANN_AFF_DEPT_CODE"))));
    q.bind(QStringLiteral("pDEPT"), dept).bind(QStringLiteral("pDATED"), dated).bind(QStringLiteral("pAS_OF"), asOf);
    q.exec();
    QStringList employees;
    while (q.next())
        employees << q.str(0);
    report::BuiltInResult bundle;
    for (const QString &employee : std::as_const(employees)) {
        report::BuiltInResult notice = employeeNotice(c, employee, v, kind);
        if (!notice.report)
            return notice;
        if (!bundle.report)
            bundle = std::move(notice);
        else
            bundle.report->append(std::move(notice.report), std::move(notice.source));
    }
    return bundle.report ? std::move(bundle) : reports::refusedResult(reports::kNoRowsMessage);
}

// ---- EMP_NO_WORK_IMG.mrd (employee, from, to): the clock-in and clock-out photos of the period.

report::BuiltInResult clockPhotoReport(db::Connection &c, const QStringList &v)
{
    const QString empNo = value(v, 0);
    const QString from = value(v, 1);
    const QString to = value(v, 2);
    ReportStatement s { QStringLiteral("SELECT WORK_DATE, GUBUN, CASE GUBUN WHEN '1' THEN '출근' WHEN '2' THEN '퇴근'"
                                       " ELSE GUBUN END GUBUN_NAME, WORK_TIME, WORK_PHOTO FROM %1"
                                       " ORDER BY WORK_DATE, WORK_TIME, GUBUN")
                            .arg(clockRowsSql(c)),
        { { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pFROM_DATE"), from },
            { QStringLiteral("pTO_DATE"), to } } };
    db::Query q(c, s.sql);
    for (const auto &[name, v2] : s.params)
        q.bind(name, v2);
    q.exec();
    QHash<QString, QImage> pictures;
    QList<QStringList> rows;
    while (q.next()) {
        const QString key = q.str(0) + u'|' + q.str(1) + u'|' + q.str(3);
        rows << QStringList { q.str(0), q.str(2), q.str(3), key };
        const QByteArray jpeg = q.bytes(4);
        if (image::isJpeg(jpeg))
            pictures.insert(key, image::decodeJpeg(jpeg, QSize(240, 320)).image);
    }
    auto source = std::make_unique<print::TableSource>(
        QStringList { "WORK_DATE", "GUBUN_NAME", "WORK_TIME", "PHOTO_KEY" }, rows);
    auto r = std::make_unique<print::Report>();
    r->setProgramId(QStringLiteral("QBS300"));
    r->setSource(source.get());
    const double width = r->designWidth();
    reports::addPageHeader(*r, QStringLiteral("개인별 출퇴근 사진"),
        { QStringLiteral("사원번호: %1   성명: %2   조회일자: %3 ~ %4").arg(empNo, empName(c, empNo), from, to) },
        width);
    const QPen line(Qt::black, 0.2);
    ReportBand *detail = r->addBand(ReportBand::Detail, QStringLiteral("Detail"), 44);
    detail->addShape(QStringLiteral("qrsRow"), QRectF(0, 0, width, 44), line, Qt::NoBrush);
    detail->addShape(QStringLiteral("qrsPhotoBox"), QRectF(2, 2, 30, 40), line, Qt::NoBrush);
    detail->addPicture(QStringLiteral("qriPhoto"), QRectF(2.5, 2.5, 29, 39))->setField(QStringLiteral("PHOTO_KEY"));
    const char *captions[] = { "일자", "구분", "기록시각" };
    const char *fields[] = { "WORK_DATE", "GUBUN_NAME", "WORK_TIME" };
    for (int i = 0; i < 3; ++i) {
        detail->addLabel(QStringLiteral("qrlCap%1").arg(QLatin1String(fields[i])), QRectF(38, 4 + 7 * i, 22, 6),
            QString::fromUtf8(captions[i]), report::reportFont(9, true));
        detail->addField(QStringLiteral("qrd%1").arg(QLatin1String(fields[i])), QRectF(60, 4 + 7 * i, 80, 6),
            QLatin1String(fields[i]), report::reportFont(9));
    }
    ReportBand *summary = r->addBand(ReportBand::Summary, QStringLiteral("Summary"), 8);
    summary->addLabel(QStringLiteral("qrlCount"), QRectF(0, 2, width, 5), QStringLiteral("총 %1건").arg(rows.size()),
        report::reportFont(9, true), Qt::AlignRight | Qt::AlignVCenter);
    if (rows.isEmpty())
        summary->addLabel(QStringLiteral("qrlNoRows"), QRectF(0, 2, width, 5), reports::kNoRowsMessage,
            report::reportFont(9), Qt::AlignLeft | Qt::AlignVCenter);
    r->pictureOf = [pictures](const QString &key) { return pictures.value(key); };
    report::BuiltInResult result;
    result.report = std::move(r);
    result.source = std::move(source);
    return result;
}

// ---- 주간보고.mrd (date, earlier date): the manning of the company at the date against the earlier
// date per HR and accounting department, as the yearly headcount screen lists it (the yearly
// comparison, the screen that opens it), with a total per team and the grand total.

report::BuiltInResult headcountComparisonReport(db::Connection &c, const QStringList &v)
{
    const QDate date = QDate::fromString(isoDate(value(v, 0)), Qt::ISODate);
    const QDate earlier = QDate::fromString(isoDate(value(v, 1)), Qt::ISODate);
    if (!date.isValid() || !earlier.isValid())
        return reports::refusedResult(report::kBadParameters);
    const ReportStatement s
        = procs::attendance::weeklyHeadcountStatement(WeeklyHeadcountSettings::read(c), date, earlier, true);
    auto list = reports::readRows(c, s);
    const auto figure = reports::amountColumn;
    const QList<TableColumn> figures
        = { figure("REGULAR", "정규①", 11), figure("CONTRACT", "1년이상①", 15), figure("CONTRACT1", "1년미만①", 15),
              figure("SUMCON", "계약계①", 13), figure("AB_1", "A/B①", 11), figure("SEASON_1", "시즌①", 11),
              figure("DAY_LAB_1", "일용①", 11), figure("TOT1", "합계①", 11), figure("L_REGULAR", "정규②", 11),
              figure("L_CONTRACT", "계약②", 11), figure("AB_2", "A/B②", 11), figure("SEASON_2", "시즌②", 11),
              figure("DAY_LAB_2", "일용②", 11), figure("TOT2", "합계②", 11), figure("D_REG", "정규③", 11),
              figure("D_CON", "계약③", 11), figure("D_LAB", "A/B③", 11), figure("D_SEASON", "시즌③", 11),
              figure("D_DAY", "일용③", 11), figure("D_TOT", "합계③", 11), figure("CNT", "노조", 10) };
    ReportRowsSpec spec;
    for (const TableColumn &f : figures)
        spec.summed << f.field;
    spec.groups = { { QStringLiteral("R_TEAM_CODE"), QStringLiteral("AFF_DEPT_NAME"), QStringLiteral("소계"), QString(),
        QStringLiteral("DEPT_NAME") } };
    spec.totalLabelField = QStringLiteral("AFF_DEPT_NAME");
    TableLayout layout;
    layout.title = QStringLiteral("주간보고");
    layout.programId = QStringLiteral("QBS190");
    layout.landscape = true;
    layout.headerLines << QStringLiteral("① 기준일자: %1   ② 비교일자: %2   ③ 차이(①-②)")
                              .arg(date.toString(Qt::ISODate), earlier.toString(Qt::ISODate));
    layout.columns
        = { text("DEPT_NAME", "팀", 22), text("AFF_DEPT_NAME", "인사부서", 24), text("ACC_DEPT_NAME", "회계부서", 24) };
    layout.columns << figures;
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

} // namespace

const report::BuiltInRegistry &attendanceReports()
{
    static const report::BuiltInRegistry registry = [] {
        report::BuiltInRegistry r;
        auto hrOnly = [](const QStringList &) { return reports::hrOnlyRefusal(); };
        // The reports that go by employee number check the employee's department with the build.
        auto anyUser = [](const QStringList &) { return QString(); };
        r.add({ QStringLiteral("출퇴근.mrd"), [](const QStringList &v) { return reports::deptRefusal(value(v, 1)); },
            deptClockReport });
        // The employee's department of the day decides, as for his other reports by number.
        r.add({ QStringLiteral("출퇴근_개인별.mrd"), anyUser, reports::employeeChecked(2, 0, employeeClockReport) });
        auto teamRight = [](const QStringList &v) { return reports::deptRefusal(value(v, 2)); };
        const struct
        {
            const char *definition;
            Schedule kind;
            bool hr;
        } schedules[] = { { "plan_schedule_week.mrd", Schedule::Week, false },
            { "plan_schedule_OT.mrd", Schedule::Overtime, false },
            { "plan_schedule_week_team.mrd", Schedule::Team, false },
            { "plan_schedule_week_All.mrd", Schedule::All, true },
            { "plan_schedule_week_si.mrd", Schedule::Hr, true } };
        for (const auto &s : schedules) {
            const Schedule kind = s.kind;
            r.add({ QLatin1String(s.definition), s.hr ? std::function<QString(const QStringList &)>(hrOnly) : teamRight,
                [kind](db::Connection &c, const QStringList &v) { return scheduleReport(c, v, kind); } });
        }
        const struct
        {
            const char *definition;
            Notice kind;
        } notices[] = { { "EMP_YEAR_HOLI.mrd", Notice::Refusal }, { "EMP_YEAR_HOLI_PRINT.mrd", Notice::UseRequest },
            { "EMP_YEAR_HOLI_PL_PRINT.mrd", Notice::Designation } };
        for (const auto &n : notices) {
            const Notice kind = n.kind;
            r.add({ QLatin1String(n.definition), anyUser,
                [kind](db::Connection &c, const QStringList &v) { return noticeReport(c, v, kind); } });
        }
        r.add({ QStringLiteral("주간보고.mrd"), hrOnly, headcountComparisonReport });
        // Of an employee of the user's departments today, as its screen (QBS300) lists them.
        r.add({ QStringLiteral("EMP_NO_WORK_IMG.mrd"), anyUser,
            reports::employeeChecked(0, reports::kToday, clockPhotoReport) });
        return r;
    }();
    return registry;
}

} // namespace insa::attendance
