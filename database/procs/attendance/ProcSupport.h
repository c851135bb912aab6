#pragma once

#include <QString>
#include <QStringList>

namespace insa::db {
class Connection;
class Query;
} // namespace insa::db

// What the attendance procedures share: the pay day, the user's HR right, the audit time and the
// department scope of a path prefix.
namespace insa::procs::attendance {

// An open end date.
inline const QString kOpenEndDate = QStringLiteral("2100-01-01");

// Whether the text is a real month 'YYYYMM' / a real day 'YYYY-MM-DD'.
bool isRealMonth(const QString &month);
bool isRealDay(const QString &day);

// Batch mode for the length of a procedure body, also when C++ calls it directly: its statements
// run without a savepoint each; the body's Transaction guard undoes the call as a whole.
class BatchScope
{
public:
    explicit BatchScope(db::Connection &connection);
    ~BatchScope();
    BatchScope(const BatchScope &) = delete;
    BatchScope &operator=(const BatchScope &) = delete;

private:
    db::Connection &m_connection;
    bool m_previous;
};

// The pay day of QJ010MS (1..31); 0 when it is missing or not a day of the month.
int storedPayDay(db::Connection &connection);

// The attendance of a month is generated, approved, withdrawn and closed by one workstation at a
// time: on PostgreSQL a lock of the month ('YYYYMM') held until the transaction ends, taken
// before the checks so that they see what the previous holder committed. SQLite's writer lock
// serialises these already. Must be called inside a transaction.
void lockMonth(db::Connection &connection, const QString &yearMonth);

// Whether the employee's own post carries the personnel right (EMP_AFF_YN = 'Y').
bool isHrUser(db::Connection &connection, const QString &empNo);

// The server's time as the audit columns hold it, 'YYYY-MM-DD HH:MM:SS'.
QString auditNow(db::Connection &connection);

// 'YYYYMM' as messages show a month: 'YYYY-MM'.
QString shownMonth(const QString &yearMonth);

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

// The values as a PostgreSQL text array literal (each quoted, so a value may hold any character),
// for a parameter cast to text[]; an empty value is NULL, as a bound empty text is.
QString textArray(const QStringList &values);

} // namespace insa::procs::attendance
