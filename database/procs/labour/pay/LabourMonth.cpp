/*
 * Turns a typed or stored month into the keys and the working period of its pay month; text that
 * fits neither form, or names no real month, leaves the result empty.
 */
#include "database/procs/labour/pay/LabourMonth.h"

#include <QDate>
#include <QRegularExpression>

namespace insa::labour::pay {

namespace {

QString stored(QDate d)
{
    return d.toString(QStringLiteral("yyyyMM"));
}

} // namespace

QString LabourMonth::shown() const
{
    return isValid() ? month.left(4) + u'-' + month.mid(4, 2) : QString();
}

LabourMonth LabourMonth::of(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-?(\\d{2})$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    LabourMonth out;
    if (!m.hasMatch())
        return out;
    // The pattern lets "2024-13" through; the date check turns it away before a field is set.
    const QDate first(m.captured(1).toInt(), m.captured(2).toInt(), 1);
    if (!first.isValid())
        return out;
    out.month = stored(first);
    // For 2024-03: 2024-02-01 plus 15 days is 2024-02-16, and 2024-03-01 plus 14 days is
    // 2024-03-15.
    out.fromDate = first.addMonths(-1).addDays(15).toString(Qt::ISODate);
    out.toDate = first.addDays(14).toString(Qt::ISODate);
    out.prevMonth = stored(first.addMonths(-1));
    out.nextMonth = stored(first.addMonths(1));
    return out;
}

} // namespace insa::labour::pay
