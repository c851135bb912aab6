#pragma once

#include "platform/db/Engine.h"

#include <QString>

// The household head flag of the personnel master as the year-end screens read it (no widgets).

// The household head flag (QA010MS.EMP_HOUSE_HOLD_TYPE, '1' not the head) of the master's row
// under `alias`, as a select-list expression: on PostgreSQL through the server's
// insa_emp_household, which answers a user's role with his own flag (the HR and personnel groups
// with anyone's) and NULL for another employee; on SQLite, which has no users' roles, the column.
QString EmpHouseholdSql(insa::db::Engine engine, const QString &alias);
