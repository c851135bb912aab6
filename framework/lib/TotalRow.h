#pragma once

#include "platform/db/Decimal.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace insa::data {
class DataSet;
}

namespace insa::lib {

// The total row of a query list: one row appended after the listed rows, labelled "합계" and
// sorted last (SORT_ORD 999, DEPT_CODE "ZZZZ" where the list has those fields), holding the sum
// of every amount, count and hours column. Sums are exact (decimal), never through floating
// point: whole-number fields get whole sums, the others the exact decimal sum.
struct TotalRow
{
    // The field that shows the label.
    QString labelField;
    QString label = QStringLiteral("합계");
    // The summed fields; empty means every numeric field but SORT_ORD.
    QStringList summed;
    // Summed fields whose total adds each row's value rounded half away from zero to a whole
    // number (days or hours a list shows with decimals but totals as whole numbers).
    QStringList wholeRows;
    // Further values of the row (a team code that sorts last, ...).
    QHash<QString, QString> fixed;
    // A value of a summed field given instead of its sum (nullopt: the sum).
    std::function<std::optional<Decimal>(const QString &field, const Decimal &sum)> value;
};

// Appends the total row to an open list and returns true; an empty list gets none (false). The
// cursor stands on the new row.
bool appendTotalRow(data::DataSet &list, const TotalRow &row);

} // namespace insa::lib
