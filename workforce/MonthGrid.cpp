/*
 * Describes the days of a period as grid columns, one per day in the order of m_days, each with
 * its field, title, width and weekend colours.
 */
#include "workforce/MonthGrid.h"

namespace insa::attendance {

namespace {

const QColor kSaturdayText(0, 0, 255);
const QColor kSaturdayBack(200, 220, 255);
const QColor kSundayText(255, 0, 0);
const QColor kSundayBack(240, 220, 200);

} // namespace

QVector<DayColumn> MonthGrid::columns(const QString &prefix, int width, DayTitle title) const
{
    // The field of a day without a key: the checked, upper-cased prefix.
    const QString upper = field(prefix, GridDay());
    const QString separator = title == DayTitle::Spaced ? QStringLiteral("  (") : QStringLiteral("(");
    QVector<DayColumn> out;
    out.reserve(m_days.size());
    for (const GridDay &day : m_days) {
        DayColumn c;
        c.field = upper + day.key;
        // For the key "0309" and the weekday "토" this gives "09(토)", or "09  (토)" when spaced.
        c.title = day.key.right(2) + separator + day.weekday + u')';
        c.width = width;
        // Weekdays keep their invalid colours, by which dayCellStyle recognises a column without a
        // style.
        if (day.saturday) {
            c.foreground = kSaturdayText;
            c.background = kSaturdayBack;
        } else if (day.sunday) {
            c.foreground = kSundayText;
            c.background = kSundayBack;
        }
        c.day = day;
        out.append(c);
    }
    return out;
}

} // namespace insa::attendance
