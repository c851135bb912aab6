/*
 * Builds SQL text that recognises digit-only column values and guards their conversion, each
 * larger fragment embedding the digit test.
 */
#include "database/procs/attendance/NumericText.h"

namespace insa::attendance {

QString digitsOnlySql(const QString &column)
{
    QString stripped = column;
    // Ten nested REPLACE calls strip the digits: '12A' leaves 'A' and fails. The length test
    // excludes empty text.
    for (char d = '0'; d <= '9'; ++d)
        stripped = QStringLiteral("REPLACE(%1, '%2', '')").arg(stripped).arg(QChar::fromLatin1(d));
    return QStringLiteral("(LENGTH(%1) > 0 AND %2 = '')").arg(column, stripped);
}

QString numericValueSql(const QString &column)
{
    return QStringLiteral("CASE WHEN %1 THEN TO_NUM(%2) END").arg(digitsOnlySql(column), column);
}

QString numericOrderSql(const QString &column)
{
    return QStringLiteral("CASE WHEN %1 THEN 0 ELSE 1 END, %2, %3")
        .arg(digitsOnlySql(column), numericValueSql(column), column);
}

} // namespace insa::attendance
