#pragma once

#include "platform/widgets/Grid.h"
#include "platform/widgets/MemGrid.h"
#include "workforce/MonthGrid.h"

namespace insa::attendance {

// Lays the day columns of a month grid out on a grid: the first `fixedCount` columns stay, the
// day columns follow, then `trailing` (totals and the like). Called at every search, since the
// number of days changes with the period.
void setDayColumns(widgets::Grid &grid, int fixedCount, const QVector<DayColumn> &days,
    const QVector<widgets::GridColumn> &trailing = {});
void setDayColumns(widgets::MemGrid &grid, int fixedCount, const QVector<DayColumn> &days,
    const QVector<widgets::MemColumn> &trailing = {});

// The weekend colours of a cell of a grid laid out by setDayColumns, for its draw handler: true
// when `column` is a Saturday or Sunday column (the style is then set), false otherwise.
bool dayCellStyle(const QVector<DayColumn> &days, int fixedCount, int column, widgets::CellStyle &style);

} // namespace insa::attendance
