#pragma once

#include "platform/db/Engine.h"

#include <QString>

// The employees' birth dates as the screens of every user show them (no widgets).

// The birth dates of the personnel master, as a derived table of EMP_NO, BIRTH_DATE
// ('YYYY-MM-DD'), BIRTH_DAY ('MM-DD', the birthday without the year), BIRTH_TYPE ('1' lunar) and
// MARRY_DATE (the wedding day, given with the full birth date only):
// on PostgreSQL through the server's insa_emp_births, which answers a user's role only for the
// employees he may see (the HR and personnel groups every one, anyone else those his posts cover,
// and the holder of the birthday-cake coupons the birthday of every serving employee) and leaves
// the others out; on SQLite, which has no users' roles, every employee's from the master. Join it
// with LEFT JOIN on EMP_NO, so that an employee left out shows no birth date.
QString EmpBirthsSql(insa::db::Engine engine);
