#pragma once

#include <QString>
#include <QStringView>

namespace insa::db::sqlfn {

// The Korean lunar calendar of the lunar years 1900 to 2100 (platform/db/LunarCalendarTable.inc,
// written by scripts/dev/gen-lunar-table from ICU's Korean calendar and checked there against
// published Seollal and Chuseok dates). The same table serves SF_LUNAR_TO_SOLAR on PostgreSQL
// (database/functions/40-lunar.sql).
//
// SF_LUNAR_TO_SOLAR: the solar date 'YYYYMMDD' of a lunar date 'YYYYMMDD'. The month named is the
// ordinary month, never the leap month that repeats it. A date the calendar does not have (a 30th
// of a 29-day month, month 13, a year outside the table, not eight digits) gives ''.
QString lunarToSolar(QStringView lunar);

} // namespace insa::db::sqlfn
