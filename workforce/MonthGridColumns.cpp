/*
 * Rebuilds a grid's columns around the days of a period and, when cells are drawn, turns a column
 * number back into its day to find the weekend colours.
 */
#include "workforce/MonthGridColumns.h"

namespace insa::attendance {

void setDayColumns(
    widgets::Grid &grid, int fixedCount, const QVector<DayColumn> &days, const QVector<widgets::GridColumn> &trailing)
{
    // Keeping the leading columns alone drops the day and trailing columns of the search before.
    QVector<widgets::GridColumn> columns = grid.columns().mid(0, fixedCount);
    for (const DayColumn &d : days) {
        widgets::GridColumn c(d.field, d.title, d.width);
        c.alignment = d.alignment;
        columns.append(c);
    }
    columns += trailing;
    grid.setColumns(columns);
}

void setDayColumns(
    widgets::MemGrid &grid, int fixedCount, const QVector<DayColumn> &days, const QVector<widgets::MemColumn> &trailing)
{
    QVector<widgets::MemColumn> columns = grid.columns().mid(0, fixedCount);
    for (const DayColumn &d : days) {
        widgets::MemColumn c(d.title, d.width);
        c.alignment = d.alignment;
        columns.append(c);
    }
    columns += trailing;
    grid.setColumns(columns);
}

bool dayCellStyle(const QVector<DayColumn> &days, int fixedCount, int column, widgets::CellStyle &style)
{
    // With 3 fixed columns, column 5 is days[2]. Fixed columns give a negative index and trailing
    // ones an index past the last day, so neither is coloured.
    const int i = column - fixedCount;
    if (i < 0 || i >= days.size() || !days[i].background.isValid())
        return false;
    style.foreground = days[i].foreground;
    style.background = days[i].background;
    return true;
}

} // namespace insa::attendance
