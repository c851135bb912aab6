#include "labour/monthly/LabourMonthlyReports.h"

#include "database/procs/attendance/MonthGrid.h"
#include "database/procs/common/Calendar.h"
#include "database/procs/labour/attendance/WorkResults.h"
#include "framework/lib/SqlArg.h"
#include "framework/reports/ReportRows.h"
#include "labour/monthly/MonthlyShared.h"

namespace insa::labour::monthly {

using procs::labour::MonthGridSource;
using report::TableColumn;
using report::TableLayout;
using reports::ReportRowsSpec;

namespace {

const auto value = reports::parameter;

// The grid of a period: from and to real days, to not before from, at most 31 days (a pay period).
bool gridPeriod(const QString &from, const QString &to)
{
    return procs::isRealDay(from) && procs::isRealDay(to) && from <= to
        && procs::parseDay(from).daysTo(procs::parseDay(to)) < 31;
}

// The month grid of `deptCode` (every department when empty) over from..to; with every
// department a subtotal per department.
report::BuiltInResult monthGrid(db::Connection &c, MonthGridSource source, const QString &fromText,
    const QString &toText, const QString &deptCode, const QString &title, const QString &programId,
    const QString &headerLine)
{
    // The plan approval writes its dates as 'YYYYMMDD', the overview as 'YYYY-MM-DD'.
    const QString from = sqltext::normalizedDate(fromText);
    const QString to = sqltext::normalizedDate(toText);
    if (!gridPeriod(from, to))
        return { QStringLiteral("근무기간을 확인하세요."), nullptr, nullptr };
    const attendance::MonthGrid grid(from, to);
    auto list = reports::readRows(c, procs::labour::labourMonthGridStatement(source, grid, kDayPrefix, deptCode));
    const QStringList counts { "WORK_CNT", "REST_CNT", "PAID_CNT", "UNPAID_CNT", "HALF_CNT", "TOT_CNT" };
    ReportRowsSpec spec;
    spec.summed = counts;
    spec.totalLabelField = QStringLiteral("LAB_NO");
    spec.totalCountField = QStringLiteral("LAB_K_NAME");
    if (deptCode.isEmpty())
        spec.groups << reports::ReportGroup { QStringLiteral("DEPT_CODE"), QStringLiteral("LAB_NO"),
            QStringLiteral("소계"), QStringLiteral("LAB_K_NAME"), QStringLiteral("DEPT_NAME") };
    TableLayout layout;
    layout.title = title;
    layout.programId = programId;
    layout.landscape = true;
    layout.headerLines << headerLine;
    layout.columns = { reports::textColumn("DEPT_NAME", "부서", 24), reports::textColumn("LAB_NO", "노무번호", 16),
        reports::textColumn("LAB_K_NAME", "성명", 15), reports::textColumn("CONT_NAME", "계약", 12) };
    for (const attendance::GridDay &d : grid.days()) {
        const QString weekend = d.saturday || d.sunday ? d.weekday : QString();
        layout.columns << TableColumn { attendance::MonthGrid::field(kDayPrefix, d), d.date.right(2) + weekend,
            weekend.isEmpty() ? 7.5 : 9.0, false };
    }
    const bool plans = source == MonthGridSource::Plans;
    const char *titles[] = { plans ? "근무" : "출근", "휴무", "유급", "무급", "반일", plans ? "계획일수" : "근무일수" };
    // Half days count 0.5: the counts print as they are, not rounded to whole days.
    for (qsizetype i = 0; i < counts.size(); ++i)
        layout.columns << TableColumn { counts.at(i), QString::fromUtf8(titles[i]), i == 5 ? 14.0 : 11.0, false };
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

QString periodText(const QString &from, const QString &to)
{
    return QStringLiteral("근무기간: %1 ~ %2").arg(from, to);
}

} // namespace

const report::BuiltInRegistry &labourMonthlyReports()
{
    static const report::BuiltInRegistry registry = [] {
        report::BuiltInRegistry r;
        // ABWORK_RESULT.mrd: from, to, the department, the month, its team's name.
        // The department's users: checked with the build (its path is read from the tree).
        auto anyUser = [](const QStringList &) { return QString(); };
        r.add({ QStringLiteral("ABWORK_RESULT.mrd"), anyUser,
            reports::deptChecked(2, 1, [](db::Connection &c, const QStringList &v) {
                return monthGrid(c, MonthGridSource::Attendance, value(v, 0), value(v, 1), value(v, 2),
                    QStringLiteral("근무결과표"), QStringLiteral("QGS120"),
                    QStringLiteral("근무년월: %1   %2   부서: %3 %4")
                        .arg(procs::shownMonth(value(v, 3)), periodText(value(v, 0), value(v, 1)), value(v, 2),
                            value(v, 4)));
            }) });
        // ABWORK_RESULT_ALL.mrd: from, to, a blank, the month, "전체".
        r.add({ QStringLiteral("ABWORK_RESULT_ALL.mrd"), [](const QStringList &) { return reports::hrOnlyRefusal(); },
            [](db::Connection &c, const QStringList &v) {
                return monthGrid(c, MonthGridSource::Attendance, value(v, 0), value(v, 1), QString(),
                    QStringLiteral("근무결과표(전체)"), QStringLiteral("QGS120"),
                    QStringLiteral("근무년월: %1   %2   부서: 전체")
                        .arg(procs::shownMonth(value(v, 3)), periodText(value(v, 0), value(v, 1))));
            } });
        // AB_plan_schedule.mrd: from, to, the department, its name.
        r.add({ QStringLiteral("AB_plan_schedule.mrd"), anyUser,
            reports::deptChecked(2, 1, [](db::Connection &c, const QStringList &v) {
                return monthGrid(c, MonthGridSource::Plans, value(v, 0), value(v, 1), value(v, 2),
                    QStringLiteral("근무계획표"), QStringLiteral("QGS295"),
                    QStringLiteral("%1   부서: %2 %3")
                        .arg(periodText(value(v, 0), value(v, 1)), value(v, 2), value(v, 3)));
            }) });
        return r;
    }();
    return registry;
}

} // namespace insa::labour::monthly
