#pragma once

#include <QString>

namespace insa::attendance {
class MonthGrid;
}
namespace insa::data {
class DataSet;
}
namespace insa::db {
class Connection;
}

// The statements shared by the month screens of overtime (the approval by month and the monthly
// totals): the department list with its team marks, the matrix's day figures per employee, the
// month's HR mark and the row list. Every statement binds :pBGN_DATE and :pEND_DATE (the pay
// period); those of one department also :pDEPT_CODE. `otTable` is QB060MS (applied overtime) or
// QB070MS (actual overtime); positions are a quoted list ("'16', '17'").
namespace insa::overtime {

// The employee's department at the period's end; `empColumn` is a qualified column.
QString OtDeptAtEndSQL(const QString &empColumn);

// The conditions (each starting with " AND ") on the employees under alias `e` (with its dot)
// that the month screens count: in service during the period, of the kinds (EmpKindFilter flags),
// without a work exception over the whole period, and eligible for overtime (kind '03' or one of
// the positions at the period's start or end).
QString OtEligibleSQL(const QString &e, int kinds, const QString &positions);

// "<alias>.<flag>_YN, <flag>_OX" with "Ｏ" for 'Y' and "Ｘ" otherwise.
QString OtMarkSQL(const QString &alias, const QString &flag);

// How the team marks of the department list gather the rows of a team.
enum class OtTeamMark {
    Every, // 'Y' only when every row of the team's employees is (an empty flag counts as open)
    Any, // 'Y' as soon as one row is
};

// The departments valid at the period's end and in use that the rights filter (alias A) lets
// through, above the department types '0' and '1', in their order: SORT_ORD, DEPT_CODE,
// DEPT_NAME, R_CODE, R_NAME (without the part up to the first "―"), R_SECT_CODE (12 path
// characters), R_TEAM_CODE (16 for a team-level department or a deeper one, else 12), EMP_CNT
// (the eligible employees) and the marks PART_APPR and SECT_APPR (OtMarkSQL) of the team's rows
// of `otTable`, each row placed in the department of its employee at the period's end.
QString OtDepartmentListSQL(
    const QString &otTable, OtTeamMark sectMark, int kinds, const QString &positions, const QString &rightsFilter);

// A row source (to be given an alias) with one row per employee who has daily rows (QB040MS) in
// the period, days of his work exceptions left out: OT_EMP_NO and the day columns of
// OtDayColumnsSQL over the rows of `otTable` outer-joined on the day. `oneDept` narrows it to the
// employees of :pDEPT_CODE. The days are bound with grid.bindDays.
QString OtEmployeeDaysSQL(const attendance::MonthGrid &grid, const QString &otTable, bool oneDept);

// The month's HR mark: 'Y' when a row of `approvalTable` in the period has AFF_APPR_YN 'Y', 'N'
// when none has, empty when `presenceTable` has no row in the period.
QString OtMonthHrApproval(db::Connection &connection, const QString &approvalTable, const QString &presenceTable,
    const QString &fromDate, const QString &toDate);

// The rows of `otTable` in the period with a daily row of the same day, of the employees of
// :pDEPT_CODE in service and of the kinds, days of a work exception left out: the employee
// columns (names as of the row's day), WORK_KIND and WORK_KIND_NAME, ATTE_TIME, LEAV_TIME,
// WORK_DATE, DAY_OF_WEEK, BGN_TIME, END_TIME, the three hour columns, OT_REAS and the marks
// SECT_APPR and AFF_APPR. With `appliedReason` an empty reason is taken from the applied row of
// the same day. `orderBy` is the screen's own order (aliases A: the rows, C: the employee); the
// employee number ends it, so that rows alike in the screen's keys keep one order.
QString OtRowListSQL(const QString &otTable, bool appliedReason, int kinds, const QString &orderBy);

// The masks and formats of the row list (the hours in `hoursFormat`); an empty list is closed.
void FormatOtRowList(data::DataSet &list, const QString &hoursFormat = QStringLiteral("#0.0"));

} // namespace insa::overtime
