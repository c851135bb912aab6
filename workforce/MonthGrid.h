#pragma once

#include "database/procs/attendance/MonthGrid.h"

#include <QColor>
#include <QString>
#include <Qt>

namespace insa::attendance {

// The grid column of one day: the field (prefix + 'MMDD'), its title and width, centred, with
// the weekend colours (blue on light blue for Saturdays, red on beige for Sundays; invalid
// colours on other days).
struct DayColumn
{
    QString field;
    QString title;
    int width = 27;
    Qt::Alignment alignment = Qt::AlignCenter;
    QColor foreground;
    QColor background;
    GridDay day;
};

} // namespace insa::attendance
