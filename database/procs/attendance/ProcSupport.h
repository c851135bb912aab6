#pragma once

#include <QString>

namespace insa::db {
class Connection;
class Query;
}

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

// The condition " AND <column> IN (...)" that keeps the employees whose department at :pDEPT_DATE
// (the latest confirmed order, acting and concurrent posts left out) has, in the department tree
// valid at :pTREE_DATE, a path code beginning with :pSCOPE (:pSCOPE_LEN characters). Empty for an
// empty prefix: everyone. bindScope binds its parameters; the tree date defaults to deptDate.
QString scopeCondition(const QString &empColumn, const QString &prefix);
void bindScope(db::Query &query, const QString &deptDate, const QString &prefix, const QString &treeDate = {});

} // namespace insa::procs::attendance
