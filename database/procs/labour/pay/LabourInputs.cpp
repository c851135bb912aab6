/*
 * Writes and deletes single rows of the tables that an InputTable describes, building the SQL from
 * its table and column names and binding the values as parameters. Entered text passes through
 * bindColumn, which turns amounts into whole numbers and blanks into NULL. The month lock is
 * separate: neither saving nor deleting checks it, so a caller asks closedMonthRefusal first.
 */
#include "database/procs/labour/pay/LabourInputs.h"

#include "database/procs/common/WorkMonth.h"
#include "database/procs/labour/pay/LabourMonth.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QRegularExpression>

namespace insa::labour::pay {

namespace {

constexpr int kInputNoAmount = 20931;

// The stamp comes from the database server, so rows saved from different machines share one clock.
QString auditNowText(db::Connection &db)
{
    return db.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString valueOf(const ColumnValues &values, const QString &column)
{
    for (const auto &[name, value] : values)
        if (name == column)
            return value;
    return {};
}

// Blank text is handled first and becomes NULL even for an amount, which inputAmount would refuse.
// An unreadable amount raises an error naming the column and the text.
void bindColumn(db::Query &q, const InputTable &table, const QString &param, const QString &column, const QString &text)
{
    if (text.trimmed().isEmpty()) {
        q.bind(param, QVariant());
    } else if (table.amounts.contains(column)) {
        const std::optional<qint64> amount = inputAmount(text);
        if (!amount)
            db::DbError::raise(kInputNoAmount, column + QStringLiteral(": ") + text.trimmed());
        q.bind(param, *amount);
    } else {
        q.bind(param, text.trimmed());
    }
}

QString keyCondition(const InputTable &table)
{
    QStringList parts;
    for (const QString &k : table.keyColumns)
        parts << k + QStringLiteral(" = :pOLD_") + k;
    return parts.join(QStringLiteral(" AND "));
}

} // namespace

// Commas are dropped wherever they stand, and decimals are accepted only if they are zeros:
// "1,234.00" gives 1234, while "12.5", blank text and numbers beyond 64 bits give no value.
std::optional<qint64> inputAmount(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.0*)?$"));
    QString digits = text.trimmed();
    digits.remove(u',');
    if (!number.match(digits).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 v = digits.section(u'.', 0, 0).toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// Empty text means that the month is open and the action may go on.
QString closedMonthRefusal(db::Connection &db, const QString &month, InputAction action)
{
    if (!IsLabPayClosed(db, month))
        return {};
    return u'[' + LabourMonth::of(month).shown() + QStringLiteral("] 급여가 마감되었으므로, ")
        + (action == InputAction::Delete ? QStringLiteral("삭제 할수 없습니다.")
                                         : QStringLiteral("저장 할수 없습니다."));
}

// An empty `oldKey` means insert. Otherwise the row is found by :pOLD_ parameters while the new
// key goes into SET, so a key can be changed. All columns are written: one missing from `values`
// becomes NULL, so pass the full row.
void saveInputRow(db::Connection &db, const InputTable &table, const ColumnValues &values, const ColumnValues &oldKey,
    const Writer &writer)
{
    const QStringList columns = table.keyColumns + table.valueColumns;
    QString sql;
    if (oldKey.isEmpty()) {
        QStringList params;
        for (const QString &c : columns)
            params << QStringLiteral(":p") + c;
        sql = QStringLiteral("INSERT INTO %1 (%2, U_EMP_NO, U_DATE, U_IP) VALUES (%3, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                  .arg(table.table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
    } else {
        QStringList sets;
        for (const QString &c : columns)
            sets << c + QStringLiteral(" = :p") + c;
        sql = QStringLiteral("UPDATE %1 SET %2, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE %3")
                  .arg(table.table, sets.join(QStringLiteral(", ")), keyCondition(table));
    }
    db::Query q(db, sql);
    for (const QString &c : columns)
        bindColumn(q, table, QStringLiteral("p") + c, c, valueOf(values, c));
    for (const QString &k : oldKey.isEmpty() ? QStringList() : table.keyColumns)
        q.bind(QStringLiteral("pOLD_") + k, valueOf(oldKey, k));
    q.bind(QStringLiteral("pU_EMP_NO"), writer.empNo)
        .bind(QStringLiteral("pU_IP"), writer.ip)
        .bind(QStringLiteral("pU_DATE"), auditNowText(db));
    q.exec();
}

void deleteInputRow(db::Connection &db, const InputTable &table, const ColumnValues &key)
{
    db::Query q(db, QStringLiteral("DELETE FROM %1 WHERE %2").arg(table.table, keyCondition(table)));
    for (const QString &k : table.keyColumns)
        q.bind(QStringLiteral("pOLD_") + k, valueOf(key, k));
    q.exec();
}

} // namespace insa::labour::pay
