#pragma once

#include "database/procs/labour/records/LabourerSideRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

namespace insa::db {
class Connection;
}

// The monthly inputs of labourer pay (adjustments, allowances, salon deductions, insurance back
// pay, weekly-holiday and annual-leave days): the refusal of a closed pay month and the writes of
// one input row, inside the caller's transaction.
namespace insa::labour::pay {

enum class InputAction { Save, Delete };

// The refusal of an input of a closed month: "[YYYY-MM] 급여가 마감되었으므로, 저장 할수 없습니다."
// ("삭제 할수 없습니다." for a delete); empty when the month is open (IsLabPayClosed).
QString closedMonthRefusal(db::Connection &db, const QString &month, InputAction action);

// One input table: its key columns (the labourer's LAB_NO among them) and the columns a screen
// writes besides them; `amounts` are the numeric ones among all of these. The names are the
// program's own constants, never a user's text.
struct InputTable
{
    QString table;
    QStringList keyColumns;
    QStringList valueColumns;
    QStringList amounts;
};

using ColumnValues = QList<std::pair<QString, QString>>;

// Inserts a row (`oldKey` empty) or updates the row found by `oldKey`, its key included, with the
// audit columns. `values` holds every key and value column as text; an empty text is stored
// NULL, an amount as a whole number (thousands separators allowed). An amount that is no number
// raises ORA-20931 naming the column; a second row of one key is the key's refusal.
void saveInputRow(db::Connection &db, const InputTable &table, const ColumnValues &values, const ColumnValues &oldKey,
    const Writer &writer);
// Deletes the row of `key`.
void deleteInputRow(db::Connection &db, const InputTable &table, const ColumnValues &key);

// The whole number of an amount text ("5,000", " 12 ", "-300", "5000.0"); nullopt for anything
// else, empty text included.
std::optional<qint64> inputAmount(const QString &text);

} // namespace insa::labour::pay
