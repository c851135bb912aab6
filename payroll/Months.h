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

} // namespace insa::payroll
