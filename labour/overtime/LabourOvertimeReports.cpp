#include "labour/overtime/LabourOvertimeReports.h"

#include "database/procs/common/Calendar.h"
#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/attendance/LabourApproval.h"
#include "framework/lib/EmpInfo.h"
#include "framework/reports/ReportRows.h"
#include "labour/overtime/LabourOtDay.h"
#include "labour/overtime/QGI275.h"

namespace insa::labour {

using report::TableLayout;
using reports::ReportRowsSpec;
using reports::ReportStatement;

namespace {

const auto value = reports::parameter;
const auto text = reports::textColumn;

const QString kBadDay = QStringLiteral("조회일자를 제대로 입력하세요.");

// The month's start: the value, or the day itself when it is no day or after the day.
QString monthStart(const QString &from, const QString &day)
{
    return procs::isRealDay(from) && from <= day ? from : day;
}

// The hours of a labourer's applications from :pFROM to :pDAY.
QString monthHours(const char *column)
{
    return QStringLiteral("(SELECT SUM(COALESCE(M.%1, 0)) FROM QG105MS M WHERE M.LAB_NO = X.LAB_NO"
                          " AND M.LAB_DATE >= :pFROM AND M.LAB_DATE <= :pDAY)")
        .arg(QLatin1String(column));
}

// AB_Day_OT.mrd and AB_Day_OT_OLD.mrd (day, the month's start, the department, its division and
// name): the department's applications of the day as the approval screen lists them; the current
// layout adds the shift, the accounting department and the month's hours up to the day, the older
// one prints the day's hours and marks only.
report::BuiltInResult dayApplications(db::Connection &c, const QStringList &v, bool old)
{
    const QString day = value(v, 0);
    if (!procs::isRealDay(day))
        return { kBadDay, nullptr, nullptr };
    ReportStatement s;
    s.sql = QStringLiteral("SELECT X.*, %1 MONTH_E_OT, %2 MONTH_N_OT FROM (%3) X ORDER BY X.LAB_NO")
                .arg(monthHours("DAY_E_OT"), monthHours("DAY_N_OT"), TfrmQGI275::LabourerRowsSQL());
    s.params << qMakePair(QStringLiteral("pDAY"), QVariant(day))
             << qMakePair(QStringLiteral("pFROM"), QVariant(monthStart(value(v, 1), day)))
             << qMakePair(QStringLiteral("pDEPT_CODE"), QVariant(value(v, 2)));
    auto list = reports::readRows(c, s);
    reports::showTimes(*list, { QStringLiteral("BGN_TIME"), QStringLiteral("END_TIME") });
    ReportRowsSpec spec;
    spec.summed = QStringList { "DAY_E_OT", "DAY_N_OT" };
    if (!old)
        spec.summed << QStringLiteral("MONTH_E_OT") << QStringLiteral("MONTH_N_OT");
    spec.totalLabelField = QStringLiteral("LAB_NO");
    spec.totalCountField = QStringLiteral("LAB_K_NAME");
    TableLayout layout;
    layout.title = QStringLiteral("연장근로 신청현황");
    layout.programId = QStringLiteral("QGI275");
    layout.landscape = !old;
    layout.headerLines << QStringLiteral("근무일자: %1 (%2)   부서: %3")
                              .arg(day, procs::koreanWeekday(day), value(v, 3).isEmpty() ? value(v, 2) : value(v, 3));
    layout.columns = { text("LAB_NO", "노무번호", 18), text("LAB_K_NAME", "성명", 16), text("CONT_NAME", "계약", 14) };
    if (!old)
        layout.columns << text("ACCT_NAME", "회계부서", 26) << text("WORK_PART_NAME", "근무조", 18);
    layout.columns << text("WORK_KIND_NAME", "근무", 16) << text("BGN_TIME", "시작", 12) << text("END_TIME", "종료", 12)
                   << text("DAY_E_OT", "연장", 12) << text("DAY_N_OT", "심야", 12);
    if (!old)
        layout.columns << text("MONTH_E_OT", "월연장", 14) << text("MONTH_N_OT", "월심야", 14)
                       << text("OT_REAS", "사유", 40);
    layout.columns << text("SECT_APPR_OX", "팀장", 10) << text("AFF_APPR_OX", "인사", 10);
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// AB_Sum_Day_OT.mrd and AB_Sum_Day_OT_OLD.mrd (day, the month's start): the departments of the
// day the approval screen lists for the user, with the applications of the day and their hours of
// the labourers it counts (under contract on the day, with a wage row; each in the department that
// approves his overtime); the current layout adds the month's hours up to the day.
report::BuiltInResult daySums(db::Connection &c, const QStringList &v, bool old)
{
    const QString day = value(v, 0);
    if (!procs::isRealDay(day))
        return { kBadDay, nullptr, nullptr };
    const QString from = monthStart(value(v, 1), day);
    const QString rights = DeptRightsFilter(519, 2, {}, true, QStringLiteral("A"), {}, {}, from, day);
    const QString dept = procs::labour::LabourOtDeptSql(QStringLiteral("L"));
    auto daySum = [](const char *column, const char *name) {
        return QStringLiteral("SUM(CASE WHEN Q.LAB_DATE = :pDAY THEN COALESCE(Q.%1, 0) ELSE 0 END) %2")
            .arg(QLatin1String(column), QLatin1String(name));
    };
    ReportStatement s;
    s.sql = QStringLiteral("SELECT D.AFF_CODE, D.AFFR_NAME, D.EMP_CNT, COALESCE(H.REG_CNT, 0) REG_CNT, H.DAY_E_OT,"
                           " H.DAY_N_OT, H.MONTH_E_OT, H.MONTH_N_OT FROM (%1) D LEFT JOIN (SELECT %2 DEPT,"
                           " SUM(CASE WHEN Q.LAB_DATE = :pDAY THEN 1 ELSE 0 END) REG_CNT, %3, %4,"
                           " SUM(COALESCE(Q.DAY_E_OT, 0)) MONTH_E_OT, SUM(COALESCE(Q.DAY_N_OT, 0)) MONTH_N_OT"
                           " FROM QG105MS Q JOIN QG010MS L ON L.LAB_NO = Q.LAB_NO WHERE Q.LAB_DATE >= :pFROM"
                           " AND Q.LAB_DATE <= :pDAY AND %5 AND EXISTS (SELECT 1 FROM QG060MS W WHERE"
                           " W.LAB_NO = L.LAB_NO AND W.STAN_DATE <= :pDAY) GROUP BY %2) H ON H.DEPT = D.AFF_CODE"
                           " ORDER BY D.SORT_ORD, D.AFF_CODE")
                .arg(TfrmQGI275::DepartmentsSQL(rights), dept, daySum("DAY_E_OT", "DAY_E_OT"),
                    daySum("DAY_N_OT", "DAY_N_OT"),
                    labour::UnderContractSql(QStringLiteral("L"), QStringLiteral(":pDAY")));
    s.params << qMakePair(QStringLiteral("pDAY"), QVariant(day)) << qMakePair(QStringLiteral("pFROM"), QVariant(from));
    auto list = reports::readRows(c, s);
    ReportRowsSpec spec;
    spec.summed = QStringList { "EMP_CNT", "REG_CNT", "DAY_E_OT", "DAY_N_OT" };
    if (!old)
        spec.summed << QStringLiteral("MONTH_E_OT") << QStringLiteral("MONTH_N_OT");
    spec.totalLabelField = QStringLiteral("AFFR_NAME");
    TableLayout layout;
    layout.title = QStringLiteral("연장근로 신청현황 집계표");
    layout.programId = QStringLiteral("QGI275");
    layout.headerLines << QStringLiteral("근무일자: %1 (%2)%3")
                              .arg(day, procs::koreanWeekday(day),
                                  old ? QString() : QStringLiteral("   월누계: %1 ~ %2").arg(from, day));
    layout.columns = { text("AFFR_NAME", "부서", old ? 70 : 60), reports::amountColumn("EMP_CNT", "인원", 14),
        reports::amountColumn("REG_CNT", "신청", 14), text("DAY_E_OT", "연장", 16), text("DAY_N_OT", "심야", 16) };
    if (!old)
        layout.columns << text("MONTH_E_OT", "월연장", 18) << text("MONTH_N_OT", "월심야", 18);
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// AB_RFID_REPORT.mrd (day, the department): the department's overtime results of the day as the
// results screen lists them: the attendance kind, start and end and the hours.
report::BuiltInResult dayResults(db::Connection &c, const QStringList &v)
{
    const QString day = value(v, 0);
    if (!procs::isRealDay(day))
        return { kBadDay, nullptr, nullptr };
    ReportStatement s { TfrmLabourOtDay::LabourerRowsSQL(TfrmLabourOtDay::Screen::Results),
        { { QStringLiteral("pDAY"), day }, { QStringLiteral("pDEPT_CODE"), value(v, 1) } } };
    auto list = reports::readRows(c, s);
    reports::showTimes(*list, { QStringLiteral("BGN_TIME"), QStringLiteral("END_TIME") });
    ReportRowsSpec spec;
    spec.summed = QStringList { "DAY_E_OT", "DAY_N_OT" };
    spec.totalLabelField = QStringLiteral("LAB_NO");
    spec.totalCountField = QStringLiteral("LAB_K_NAME");
    TableLayout layout;
    layout.title = QStringLiteral("연장근로 결과현황");
    layout.programId = QStringLiteral("QGI275");
    const QString deptName = reports::deptOfDay(c, value(v, 1), day).name;
    layout.headerLines << QStringLiteral("근무일자: %1 (%2)   부서: %3")
                              .arg(day, procs::koreanWeekday(day), deptName.isEmpty() ? value(v, 1) : deptName);
    layout.columns = { text("LAB_NO", "노무번호", 18), text("LAB_K_NAME", "성명", 16), text("CONT_NAME", "계약", 14),
        text("WORK_KIND_NAME", "근태", 16), text("WORK_PART_NAME", "근무조", 18), text("BGN_TIME", "시작", 13),
        text("END_TIME", "종료", 13), text("DAY_E_OT", "연장", 13), text("DAY_N_OT", "심야", 13),
        text("SECT_APPR_OX", "팀장", 11), text("AFF_APPR_OX", "인사", 11) };
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

} // namespace

const report::BuiltInRegistry &labourOvertimeReports()
{
    static const report::BuiltInRegistry registry = [] {
        report::BuiltInRegistry r;
        // A department's reports are checked with the build (its path is read from the tree); the
        // sums show the departments the user sees.
        auto anyUser = [](const QStringList &) { return QString(); };
        r.add({ QStringLiteral("AB_Day_OT.mrd"), anyUser,
            reports::deptChecked(
                2, 0, [](db::Connection &c, const QStringList &v) { return dayApplications(c, v, false); }) });
        r.add({ QStringLiteral("AB_Day_OT_OLD.mrd"), anyUser,
            reports::deptChecked(
                2, 0, [](db::Connection &c, const QStringList &v) { return dayApplications(c, v, true); }) });
        r.add({ QStringLiteral("AB_Sum_Day_OT.mrd"), anyUser,
            [](db::Connection &c, const QStringList &v) { return daySums(c, v, false); } });
        r.add({ QStringLiteral("AB_Sum_Day_OT_OLD.mrd"), anyUser,
            [](db::Connection &c, const QStringList &v) { return daySums(c, v, true); } });
        r.add({ QStringLiteral("AB_RFID_REPORT.mrd"), anyUser, reports::deptChecked(1, 0, dayResults) });
        return r;
    }();
    return registry;
}

} // namespace insa::labour
