#include "platform/db/LunarCalendar.h"

#include <QDate>

namespace insa::db::sqlfn {

namespace {

struct LunarYear
{
    int year;
    int newYear; // solar YYYYMMDD of the first day
    int leapMonth; // 0 when none; the leap month follows the ordinary month of this number
    const char *months; // '1' a month of 30 days, '0' of 29, in the year's order
};

constexpr LunarYear kYears[] = {
#include "platform/db/LunarCalendarTable.inc"
};

constexpr int kFirstYear = kYears[0].year;
constexpr int kYearCount = int(sizeof kYears / sizeof kYears[0]);

} // namespace

QString lunarToSolar(QStringView lunar)
{
    if (lunar.size() != 8)
        return {};
    for (QChar c : lunar)
        if (!c.isDigit() || c.unicode() > 127)
            return {};
    const int year = lunar.first(4).toInt();
    const int month = lunar.sliced(4, 2).toInt();
    const int day = lunar.sliced(6, 2).toInt();
    const int index = year - kFirstYear;
    if (index < 0 || index >= kYearCount || month < 1 || month > 12 || day < 1)
        return {};
    const LunarYear &y = kYears[index];
    const int position = month - 1 + (y.leapMonth > 0 && y.leapMonth < month ? 1 : 0);
    if (day > 29 + (y.months[position] == '1' ? 1 : 0))
        return {};
    int offset = day - 1;
    for (int i = 0; i < position; ++i)
        offset += 29 + (y.months[i] == '1' ? 1 : 0);
    const QDate start(y.newYear / 10000, y.newYear / 100 % 100, y.newYear % 100);
    return start.addDays(offset).toString(QStringLiteral("yyyyMMdd"));
}

} // namespace insa::db::sqlfn
