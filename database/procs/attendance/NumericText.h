#pragma once

#include <QString>

namespace insa::attendance {

// SQL over a text column that holds numbers (shift orders, period numbers): a condition that
// the value is made of digits only, and the value as a number when it is (NULL otherwise), for
// ordering and for the largest number. Other texts never reach TO_NUM.
QString digitsOnlySql(const QString &column);
QString numericValueSql(const QString &column);
// "CASE WHEN digits THEN 0 ELSE 1 END, <number>, <column>": numbers in numeric order first.
QString numericOrderSql(const QString &column);

} // namespace insa::attendance
