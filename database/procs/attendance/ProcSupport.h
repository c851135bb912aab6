#pragma once

#include <QString>

namespace insa::db {
class Connection;
class Query;
} // namespace insa::db

// What the attendance procedures share: the month lock and the department scope of a path prefix.
// Days, months, the pay day and the audit time are in Calendar, the HR right in Rights.
namespace insa::procs::attendance {

// The attendance of a month is generated, approved, withdrawn and closed by one workstation at a
// time: on PostgreSQL a lock of the month ('YYYYMM') held until the transaction ends, taken
// before the checks so that they see what the previous holder committed. SQLite's writer lock
// serialises these already. Must be called inside a transaction.
void lockMonth(db::Connection &connection, const QString &yearMonth);

// Where a row's person has his department for the scope of an approval:
// - StaffOrder: an employee's latest confirmed order on or before :pDEPT_DATE (acting and
//   concurrent posts left out);
// - WorkArea: a labourer's work area (QG010MS.WORK_AREA) as it stands;
// - WageDept: a labourer's AFF_DEPT of his wage row (QG060MS) with the latest STAN_DATE on or
//   before :pDEPT_DATE, his work area when there is none or it is empty;
// - WageRow: the same AFF_DEPT without the fallback. A labourer without such a row (or with an
//   empty AFF_DEPT) has no department: no scope takes him, the empty prefix neither.
enum class DeptSource { StaffOrder, WorkArea, WageDept, WageRow };

// The condition " AND <column> IN (...)" that keeps the persons whose department (by `source`)
// has, in the department tree valid at :pTREE_DATE, a path code beginning with :pSCOPE
// (:pSCOPE_LEN characters). For an empty prefix everyone, except that the wage department still
// needs a department of that tree. bindScope binds its parameters; the tree date defaults to
// deptDate.
QString scopeCondition(const QString &empColumn, const QString &prefix, DeptSource source = DeptSource::StaffOrder);
void bindScope(db::Query &query, const QString &deptDate, const QString &prefix, const QString &treeDate = {},
    DeptSource source = DeptSource::StaffOrder);

// Whether scopeCondition adds a condition for the prefix and source.
bool hasScope(const QString &prefix, DeptSource source);

} // namespace insa::procs::attendance
