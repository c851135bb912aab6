#pragma once

#include <QString>

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Grid;
class MaskEdit;
} // namespace insa::widgets

// What the two contractor headcount screens (by contractor, by category) share.
namespace insa::facilities {

// The searched month 'YYYYMM' of a "9999-99" edit, or empty after the refusal "조회년월을 제대로
// 입력하세요." ("조건오류") with the focus on the edit.
QString checkedSearchMonth(widgets::MaskEdit *edit);

// Saturdays in blue on light blue, Sundays in red on light orange, by the DAY_OF_WEEK of the row.
void colourWeekdays(widgets::Grid *grid, data::DataSet *dataSet);

// A row source with one column FDATE and one row per calendar day of the month 'YYYYMM'.
QString calendarDaysSQL(const QString &month);

// The message head of a day: "근무일자 : " + the day.
inline QString dayLine(const QString &day)
{
    return QStringLiteral("근무일자 : ") + day;
}

} // namespace insa::facilities
