#pragma once

// Pieces the credit-union screens share: the display formats of the contract and payment
// columns, and the binding of a contract's values as typed (the grid column is in
// payroll/KfccColumn.h).

#include <QString>
#include <functional>

namespace insa::db {
class Connection;
class Query;
} // namespace insa::db
namespace insa::data {
class DataSet;
}

namespace insa::payroll {

// The formats of the contract and payment columns a list carries (term and instalment number
// "#0", amounts "#,##0", rate "##0.00").
void setKfccFormats(data::DataSet *list);

// Binds :pKFCC_CODE ... :pKFCC_REM of a contract row as typed (amounts without their separators).
void bindContract(db::Query &query, const data::DataSet *row);

// Inserts a new contract of the employee under his highest contract number + 1 and returns the
// number. `bindValues` binds every other column (:pKFCC_CODE ... :pKFCC_REM and the audit). When
// another workstation took the same number at the same moment, the key refuses this row and the
// number is drawn again. Runs inside the caller's transaction.
QString insertContract(db::Connection &db, const QString &empNo, const std::function<void(db::Query &)> &bindValues);

// A typed amount without its thousands separators.
QString plainNumber(const QString &typed);

} // namespace insa::payroll
