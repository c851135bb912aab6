#pragma once

#include "payroll/PayStatStatements.h"

// The personnel-cost statements read each month by the cost accountants: the pay totals of a run
// by accounting department and by pair of HR and accounting department ("급여 회계부서별 집계"),
// and the personnel cost of a pay month by HR department ("월간인건비조회"). Each returns the
// statement with its bound values and the total row's label, as the pay statistics do.
namespace insa::payroll {

// The date on which the accounting departments of a run are taken: the period's end for the pay
// codes '01', '71', '81' and '91'; else the pay date of the run's first pay record that is no
// recalculation ("" when there is none, so that no department is valid).
QString accAsOfDate(db::Connection &c, const QString &month, const QString &code, const QString &toDate);

// The run's totals by accounting department valid at `asOfDate`, with the labourers' pay and
// cost of the month beside the staff. `kind` is the "사원구분" button (0 전체, 1 임원, 2 정규직,
// 3 계약직 = kind '06'); `excluded` the employees whose pay records are left out.
PayStatStatement accDeptCostStatement(const QString &month, const QString &code, int kind, const QString &asOfDate,
    const QStringList &excluded);

// The run's totals by pair of HR department (latest order on or before `endDate`) and accounting
// department, staff and labourers alike; interns count as regular staff.
PayStatStatement hrAccDeptCostStatement(const QString &month, const QString &code, const QString &endDate);

// The personnel cost of a pay month by HR department valid at `date`: every run up to '70',
// labourers and daily workers, part-time staff. `excluded` loses its allowances.
PayStatStatement monthlyCostStatement(const QString &month, const QString &date, const QStringList &excluded);

} // namespace insa::payroll
