/*
 * Lays a range of days out as SQL columns, one per day. The constructor builds the day list once;
 * select writes an expression with a named parameter for each day, and bindDays later fills in the
 * dates, so both have to be called on a grid of the same range. Column and parameter names share
 * the day's MMdd key.
 */
#include "database/procs/attendance/MonthGrid.h"

#include "database/procs/common/Calendar.h"
#include "platform/db/Query.h"

#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>

namespace insa::attendance {

namespace rules = insa::procs::attendance;

namespace {

constexpr int kMaxDays = 366;

QString checkedPrefix(const QString &prefix)
{
    // The prefix becomes part of a column name in the SQL text, where it cannot be bound, so
    // anything but a plain name throws.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!name.match(prefix).hasMatch())
        throw std::invalid_argument("a month grid's field prefix must be a plain name");
    return prefix.toUpper();
}

} // namespace

MonthGrid::MonthGrid(const QString &fromDate, const QString &toDate)
    : m_from(fromDate)
    , m_to(toDate)
{
    const QDate first = procs::parseDay(fromDate);
    const QDate last = procs::parseDay(toDate);
    // daysTo leaves out the first day, so a difference of 365 is 366 days and still passes. An end
    // before the start gives a grid without days.
    if (first.daysTo(last) >= kMaxDays)
        throw std::invalid_argument("a month grid covers at most 366 days");
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        GridDay day;
        day.date = procs::dayText(d);
        day.key = d.toString(u"MMdd");
        day.weekday = procs::koreanWeekday(d);
        day.saturday = d.dayOfWeek() == Qt::Saturday;
        day.sunday = d.dayOfWeek() == Qt::Sunday;
        m_days.append(day);
    }
}

MonthGrid MonthGrid::forPayMonth(const QString &yearMonth, int payDay)
{
    const procs::Period p = procs::payPeriod(yearMonth, payDay);
    return MonthGrid(p.fromDate, p.toDate);
}

QString MonthGrid::field(const QString &prefix, const GridDay &day)
{
    return checkedPrefix(prefix) + day.key;
}

QString MonthGrid::select(
    const QString &prefix, const QString &dateExpr, const QString &valueExpr, DayAggregate aggregate) const
{
    const QString upper = checkedPrefix(prefix);
    QStringList items;
    items.reserve(m_days.size());
    for (const GridDay &day : m_days) {
        // With prefix "d_" the 21st of March becomes CASE WHEN ... = :pDAY_0321 and the column
        // D_0321. The two expressions are inserted as they are.
        const QString when = QStringLiteral("CASE WHEN %1 = :%2 THEN %3").arg(dateExpr, dayParam(day), valueExpr);
        QString item;
        // For a day without rows Max yields null and Sum 0; Case does not aggregate and gives a
        // value per row.
        switch (aggregate) {
        case DayAggregate::Max:
            item = QStringLiteral("MAX(%1 END)").arg(when);
            break;
        case DayAggregate::Sum:
            item = QStringLiteral("SUM(%1 ELSE 0 END)").arg(when);
            break;
        case DayAggregate::Case:
            item = when + QStringLiteral(" END");
            break;
        }
        items << item + QStringLiteral(" AS ") + upper + day.key;
    }
    return items.join(QStringLiteral(", "));
}

QString MonthGrid::dayParam(const GridDay &day)
{
    return QStringLiteral("pDAY_") + day.key;
}

void MonthGrid::bindDays(db::Query &query) const
{
    for (const GridDay &day : m_days) {
        const QString name = dayParam(day);
        // Days the statement does not mention are skipped, so a query may use only part of the
        // grid.
        if (query.hasParam(name))
            query.bind(name, day.date);
    }
}

} // namespace insa::attendance
