/*
 * Converts and checks day and month texts and does the date arithmetic for pay periods and lengths
 * of service. The texts pass through monthOf and dayOf, which answer an invalid QDate for a bad
 * form or an unreal date; the isReal functions report that, and the parse functions raise it. Pay
 * periods rest on payDayIn, service lengths on serviceEnd.
 */
#include "database/procs/common/Calendar.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QRegularExpression>

namespace insa::procs {

namespace {

[[noreturn]] void invalidDate(const QString &what)
{
    db::DbError::raise(kInvalidDate, QStringLiteral("날짜가 올바르지 않습니다: [%1]").arg(what));
}

// The pay day in the month of `first`, or the month's last day when it has fewer days.
QDate payDayIn(const QDate &first, int payDay)
{
    // Pay day 31 in February 2025: the smaller of 31 and 28, less 1, is added to the 1st and gives
    // 2025-02-28.
    return first.addDays(std::min(payDay, first.daysInMonth()) - 1);
}

QDate monthOf(const QString &month)
{
    static const QRegularExpression form(QStringLiteral("^\\d{6}$"));
    return form.match(month).hasMatch() ? QDate::fromString(month + QStringLiteral("01"), u"yyyyMMdd") : QDate();
}

QDate dayOf(const QString &day)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return form.match(day).hasMatch() ? QDate::fromString(day, u"yyyy-MM-dd") : QDate();
}

} // namespace

bool isRealMonth(const QString &month)
{
    return monthOf(month).isValid();
}

bool isRealDay(const QString &day)
{
    return dayOf(day).isValid();
}

QString normalizedDay(const QString &text)
{
    // Separators are removed wherever they stand, so "2025-01/05" and "20250105" both give
    // "2025-01-05", but "2025-1-5" leaves six digits and gives an empty text.
    static const QRegularExpression separators(QStringLiteral("[ \\-_/]"));
    static const QRegularExpression eight(QStringLiteral("^[0-9]{8}$"));
    QString digits = text.trimmed();
    digits.remove(separators);
    if (!eight.match(digits).hasMatch())
        return QString();
    const QDate d(digits.left(4).toInt(), digits.mid(4, 2).toInt(), digits.mid(6, 2).toInt());
    return d.isValid() && d.year() >= 1 ? dayText(d) : QString();
}

QDate parseDay(const QString &day)
{
    const QDate d = dayOf(day);
    if (!d.isValid())
        invalidDate(day);
    return d;
}

QString dayText(const QDate &day)
{
    return day.toString(u"yyyy-MM-dd");
}

QDate parseMonth(const QString &yearMonth)
{
    const QDate first = monthOf(yearMonth);
    if (!first.isValid())
        invalidDate(yearMonth);
    return first;
}

QString shownMonth(const QString &yearMonth)
{
    return yearMonth.left(4) + u'-' + yearMonth.mid(4);
}

QString koreanWeekday(const QDate &day)
{
    static const QString names[] = { QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"),
        QStringLiteral("목"), QStringLiteral("금"), QStringLiteral("토"), QStringLiteral("일") };
    return day.isValid() ? names[day.dayOfWeek() - 1] : QString();
}

QString koreanWeekday(const QString &day)
{
    return koreanWeekday(parseDay(day));
}

Period payPeriod(const QString &yearMonth, int payDay)
{
    const QDate first = parseMonth(yearMonth);
    if (payDay < 1 || payDay > 31)
        invalidDate(QStringLiteral("%1 / %2").arg(yearMonth).arg(payDay));
    // The end is the day before this month's pay day, which is where the next period begins. With
    // pay day 31, "202503" runs from 2025-02-28 to 2025-03-30 and "202504" starts on 2025-03-31.
    return { dayText(payDayIn(first.addMonths(-1), payDay)), dayText(payDayIn(first, payDay).addDays(-1)) };
}

QString payMonthOf(const QDate &day, int payDay)
{
    const QDate first(day.year(), day.month(), 1);
    // With pay day 16, 2025-01-15 belongs to "202501" and 2025-01-16 to "202502".
    return (day < payDayIn(first, payDay) ? first : first.addMonths(1)).toString(u"yyyyMM");
}

QStringList periodDays(const QString &fromDate, const QString &toDate)
{
    QStringList out;
    const QDate last = parseDay(toDate);
    for (QDate d = parseDay(fromDate); d <= last; d = d.addDays(1))
        out << dayText(d);
    return out;
}

QDate serviceEnd(const QDate &firstDay, int months)
{
    // The months are added to the 1st, so that the day is not clipped before the test. 2025-01-15
    // plus one month ends on 2025-02-14; 2025-01-31 finds no 31st in February and ends on
    // 2025-02-28.
    const QDate month = QDate(firstDay.year(), firstDay.month(), 1).addMonths(months);
    if (firstDay.day() <= month.daysInMonth())
        return QDate(month.year(), month.month(), firstDay.day()).addDays(-1);
    return QDate(month.year(), month.month(), month.daysInMonth());
}

QString serviceEndSql(const QString &firstDayExpr, int months)
{
    // From 2023-03-01 over 12 months, the day before is 2023-02-28, a month's end, and so becomes
    // 2024-02-29.
    return QStringLiteral("ADD_MONTHS(ADD_DAYS(%1, -1), %2)").arg(firstDayExpr).arg(months);
}

ServiceSpan serviceSpan(const QDate &firstDay, const QDate &lastDay)
{
    if (!firstDay.isValid() || !lastDay.isValid() || lastDay < firstDay)
        return {};
    // The start value counts both end months, so it is an upper limit that the loop lowers.
    // 2024-02-29 through 2025-02-28 starts at 13, whose period ends on 2025-03-28, and settles at
    // 12 with 0 days. At 0 months the period ends the day before the first day, so 2025-01-10
    // through 2025-01-12 gives 3 days.
    int months = (lastDay.year() - firstDay.year()) * 12 + lastDay.month() - firstDay.month() + 1;
    while (months > 0 && serviceEnd(firstDay, months) > lastDay)
        --months;
    return { months, static_cast<int>(serviceEnd(firstDay, months).daysTo(lastDay)) };
}

int storedPayDay(db::Connection &connection)
{
    bool ok = false;
    // MAX gives one row even for an empty table; a text that is not a number leaves ok false and
    // so yields 0.
    const int day
        = db::Query::scalar(connection, QStringLiteral("SELECT MAX(PAY_DATE) FROM QJ010MS")).trimmed().toInt(&ok);
    return ok && day >= 1 && day <= 31 ? day : 0;
}

QString auditNow(db::Connection &connection)
{
    return connection.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace insa::procs
