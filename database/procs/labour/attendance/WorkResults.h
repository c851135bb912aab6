#pragma once

#include "database/procs/common/ReportStatement.h"

#include <QString>

namespace insa::attendance {
class MonthGrid;
}

// The labourers' month grids as the monthly screens show them: each labourer's day rows (QG100MS)
// or plans (QG115MS) over a period, one column per day, with the counts of the kinds.
namespace insa::procs::labour {

enum class MonthGridSource {
    Attendance, // the day rows, every kind (the overview's "일별근태" with "전체근태")
    Plans, // the plans (the plan approval's grid)
};

// The labourers whose department at the period's end (the wage master's, else the HR
// department) is `deptCode` (every affiliated department of that day when empty) and whose
// contract meets the period, with their days up to their contract's end: DEPT_CODE, DEPT_NAME,
// LAB_NO, LAB_K_NAME, CONT_NAME, one column per day of the grid (`prefix` + 'MMDD': the first two
// characters of the kind's name), WORK_CNT (kinds '0', '5', '7'), REST_CNT ('1'), PAID_CNT ('2'),
// UNPAID_CNT ('3'), HALF_CNT (0.5 a day of kind '4') and TOT_CNT (WORK_CNT + HALF_CNT); by the
// department's place in the tree, then the name. The grid's days are among the parameters.
ReportStatement labourMonthGridStatement(
    MonthGridSource source, const ::insa::attendance::MonthGrid &grid, const QString &prefix, const QString &deptCode);

} // namespace insa::procs::labour
