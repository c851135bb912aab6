#pragma once

#include <QString>

namespace insa::db {
class Connection;
class Query;
} // namespace insa::db

// The six-day weeks of a pay month: the days worked beyond five in each weekly period (QB023MS)
// of the month, read by the monthly attendance status and paid by the pay run.
namespace insa::procs::attendance {

// The weekly periods counted for a pay period: from the period holding its first day to the
// period holding its last day when that is a Sunday, else the day a week before. Both are empty
// when no weekly period holds the day.
struct SixDayWeekRange
{
    QString fromDate; // :pADD_BGN
    QString toDate; // :pADD_END
};
SixDayWeekRange sixDayWeekRange(db::Connection &connection, const QString &fromDate, const QString &toDate);

// A row source (to be given an alias), one row per employee with attendance in the counted
// weeks: EMP_NO and WEEK_6, the sum over the weeks of (days - 5) where a week has more than five;
// a working day ('01', '07', '02', '03') counts 1, a half day ('22', '23', '42') 0.5. Its
// parameters :pADD_BGN and :pADD_END are bound by bindSixDayWeeks.
QString sixDayWeeksSql();
// The same over the labourers' days (QG100MS): LAB_NO and WEEK_6, where the kinds '0', '2', '5',
// '6', '7' count 1, '4' 0.5 and '1' 0; a labourer with a day of one of these kinds in the weeks
// has a row, also when no week exceeds five days.
QString labourSixDayWeeksSql();
void bindSixDayWeeks(db::Query &query, const SixDayWeekRange &range);

} // namespace insa::procs::attendance
