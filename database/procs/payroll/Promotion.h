#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace insa::db {
class Connection;
}

namespace insa::payroll {

// The search conditions of the salary-step promotion screens, as typed (codes are prefixes, the
// dates 'YYYY-MM-DD' or empty for an open end).
struct PromotionConditions
{
    QString empNo, stayCode, posCode, dutyCode, clsCode, salClsCode;
    QString workFrom, workTo, entFrom, entTo;
};

// The WHERE conditions (" AND ...") of the employees eligible for a promotion, on the employee
// master under `alias`: regular staff in service, class 11 and above but not 98, not on leave,
// not excepted, not on step 99, not paid elsewhere, and the search conditions. Every value is a
// bound parameter, appended to `params`; typed prefixes match their % and _ as plain characters.
QString promotionEligibleSql(
    const QString &alias, const PromotionConditions &conditions, QList<QPair<QString, QString>> &params);

// The step code `steps` steps above `item1` (ITEM1 of the code Q007): the number plus 4 per step,
// as three digits.
QString promotedStepNumber(const QString &item1, int steps);

// Every step code (Q007 above '0') with the code `steps` steps above it, for the codes that have
// one: (code, promoted code), ordered by code.
QList<QPair<QString, QString>> promotedStepCodes(db::Connection &connection, int steps);

// A derived table "(SELECT :p.. FROM_CODE, :p.. TO_CODE UNION ALL ...)" of `codes`, its values
// appended to `params` (a table without rows when `codes` is empty).
QString stepCodeTableSql(const QList<QPair<QString, QString>> &codes, QList<QPair<QString, QString>> &params);

// Raises the salary step of each employee of `empNos` by `steps` steps from `date`, in one
// transaction of the connection (joined when one is open): the employee master's EMP_SAL_CLS_CODE
// becomes the Q007 code whose ITEM1 is promotedStepNumber of the current one, and a QD050MS row
// (date, new step, user, `now`, address) records it. Employees without such a code are skipped.
// A history row that exists already for the date fails the whole promotion (nothing is changed).
// Returns the number of employees promoted.
int promoteSalarySteps(db::Connection &connection, const QStringList &empNos, int steps, const QString &date,
    const QString &userEmpNo, const QString &now, const QString &ip);

} // namespace insa::payroll
