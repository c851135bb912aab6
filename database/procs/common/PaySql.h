#pragma once

#include "platform/db/Engine.h"

#include <QString>

// The pay rules that the statements of other subsystems share with the payroll (no widgets): an
// employee's salary step and basic pay at a day, as SQL pieces.
namespace insa::procs::payroll {

// The salary step (Q007) of the employee at a day as a scalar sub-select over SQL expressions:
// the step of his QD050MS row with the latest PSCL_BGN_DATE on or before the day; NULL without one.
QString salaryStepSql(const QString &empNo, const QString &day);

// The basic pay of the employee at a day as a scalar SQL expression over SQL expressions: the
// salary table's amount for his class (the master's, or `cls`, the class of one of his orders) and
// his step at the day (salaryStepSql, else the master's step), in the table's latest version for
// them on or before the day; NULL without one. The salary table and the step are not every user's:
// on PostgreSQL the server's insa_basic_pay answers a user's role only of himself and of the
// employees whose departments he approves (NULL of anyone else, the pay group aside); SQLite,
// which has no roles, reads the same rules in the statement.
QString basicPaySql(db::Engine engine, const QString &empNo, const QString &day, const QString &cls = {});

} // namespace insa::procs::payroll
