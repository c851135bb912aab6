#pragma once

#include "database/procs/common/ReportStatement.h"

#include <QString>

// The part-time settlement rows (QK030MS) as the part-time reports list them: each row with its
// part-timer, the departments of its contract period and the hours of its days.
namespace insa::labour::pay {

// Which dates the window holds the rows by.
enum class PartTimeWindow {
    None, // every row of the month
    PayDate, // the rows paid within the window
    WorkPeriod, // the rows whose settled period meets the window
};

struct PartTimeResultsFilter
{
    QString month; // 'YYYYMM'; empty for any month
    QString fromDate; // 'YYYY-MM-DD'; a text that is no date leaves that end open
    QString toDate;
    PartTimeWindow window = PartTimeWindow::None;
    QString treeDate; // the department tree's date ('YYYY-MM-DD')
};

// One row per settlement row: PART_AFF_DEPT_CODE, PART_AFF_DEPT_NAME, DEPT_ORD (the HR
// department's place in the tree), PART_ACC_DEPT_NAME, PART_NO, PART_K_NAME, PAY_YM, PAY_DATE,
// WORK_FROM_DATE, WORK_TO_DATE, TOT_WORK_DAY, TOT_WORK_TIME, TOT_OT_TIME, TOT_NI_TIME (the day
// hours of the settled period, as the settlement screen shows them), WORK_TIME_PAY, WORK_PAY, OT_PAY,
// NI_PAY, TRAF_PAY, SET_PAY, TOT_PAY, TAX_INCM, TAX_RESD, OTH_DEDU, TOT_DEDU_PAY, TOT_REAL_PAY,
// PART_BANK_CODE, PART_BANK_NAME and the readable PART_BANK_ACCT_NO; ordered by the HR
// department's tree order, the part-timer and the period.
procs::ReportStatement partTimeResultsStatement(const PartTimeResultsFilter &filter);

// The amount columns of the rows, in the settlement screen's order.
const QStringList &partTimeAmountFields();

} // namespace insa::labour::pay
