#pragma once

#include "database/procs/common/ReportStatement.h"

#include <QString>

// The labourers' attendance book (출퇴근기록부): the day rows of QG100MS as the daily attendance
// screens list them, for a department subtree on a day or for one labourer over a pay period.
namespace insa::procs::labour {

// Every labourer under contract on `day` whose department that day (the wage master's, else his
// HR department) lies in the subtree of the path code `rCode`, with his row of the day (empty
// columns without one): DEPT_CODE, DEPT_NAME, LAB_NO, LAB_K_NAME, CONT_NAME, LAB_DATE, WORK_NAME,
// WORK_PART_NAME, ATTE_TIME, LEAV_TIME ('HH:MM'), OT_TIME, NI_TIME, WORK_REM, TEAM_APPR_OX,
// AFF_APPR_OX; ordered by the department's place in the tree, then the labourer's number. An
// empty `rCode` takes every department; `workingOnly` keeps the rows of a working kind ('0', '4',
// '5', '6', '7': a day that counts as worked).
ReportStatement clockBookStatement(const QString &day, const QString &rCode, bool workingOnly = false);

// The same columns for the rows of one labourer from `fromDay` to `toDay`, by day; his
// department as of each day.
ReportStatement labourerClockBookStatement(const QString &labNo, const QString &fromDay, const QString &toDay);

} // namespace insa::procs::labour
