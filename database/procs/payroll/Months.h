#pragma once

#include <QDate>
#include <QString>

// Pay months 'YYYYMM' of the payroll screens.
namespace insa::payroll {

// A month that forms a date with its first day.
inline bool validMonth(const QString &ym)
{
    return ym.size() == 6 && QDate::fromString(ym + QStringLiteral("01"), QStringLiteral("yyyyMMdd")).isValid();
}

// 'YYYYMM' as 'YYYY-MM' for messages; anything else unchanged.
inline QString shownMonth(const QString &ym)
{
    return ym.size() == 6 ? ym.left(4) + u'-' + ym.mid(4) : ym;
}

// An SQL expression showing the month column as 'YYYY-MM' (NULL for NULL), for lists.
inline QString shownMonthSql(const QString &column)
{
    return QStringLiteral("SUBSTR(%1, 1, 4) || '-' || SUBSTR(%1, 5, 2)").arg(column);
}

// The leave months of a pay row's statement, "PAY_PREV_YM" and "PAY_NEXT_YM": for regular pay
// ('01') the months of the pay date less 30 and plus 15 days, for any other code the pay month.
inline QString statementMonthsSql(const QString &alias)
{
    return QStringLiteral("CASE WHEN %1.PAY_CODE = '01' THEN REPLACE(SUBSTR(ADD_DAYS(%1.PAY_DATE, -30), 1, 7), '-', '')"
                          " ELSE %1.PAY_YM END PAY_PREV_YM,"
                          " CASE WHEN %1.PAY_CODE = '01' THEN REPLACE(SUBSTR(ADD_DAYS(%1.PAY_DATE, 15), 1, 7), '-', '')"
                          " ELSE %1.PAY_YM END PAY_NEXT_YM")
        .arg(alias);
}

} // namespace insa::payroll
