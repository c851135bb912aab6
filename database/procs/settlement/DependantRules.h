#pragma once

#include <QString>

namespace insa::db {
class Connection;
}

// The rules of a year-end dependant row that need no screen.
namespace insa::procs::settlement {

// The birth date ('YYYY-MM-DD') of a resident number: YYMMDD and the century from the 7th digit
// ('1', '2', '5', '6' the 1900s; '3', '4', '7', '8' the 2000s; '9', '0' the 1800s). Without a
// 7th digit, the century that puts the birth year at or before the settlement year. Empty when
// the digits are no date.
QString birthDateOfResidentNumber(const QString &residentNumber, const QString &year);

// The age from which a child counts for the child credit in settlement year `year`: the AMT_FROM
// of the CHILD figures in force on its last day (7 before 2023, 8 from 2023). No such figures:
// ORA-20501.
int childCreditAge(db::Connection &connection, const QString &year);

// Whether a dependant born on `birthDate` may carry the child box in settlement year Y: born from
// (Y - 20)-01-01 to (Y - age)-12-31, both inclusive.
bool childBoxEnabled(const QString &year, int age, const QString &birthDate);

} // namespace insa::procs::settlement
