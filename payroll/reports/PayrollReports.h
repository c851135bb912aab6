#pragma once

#include "framework/reports/ReportRows.h"

// The built-in reports of payroll's report viewers, by definition file name: the bank-transfer
// list, the three report query screens' reports, the signed pay statement and the dorm bill. Each
// reads the values of the parameter string as its calling screen writes them, checks the calling
// screen's right first and lays its pages out on the shared tabular layout.
namespace insa::payroll {

const report::BuiltInRegistry &payrollReports();

// How the pay-by-period reports group their rows.
enum class PayGrouping { Class, AccountingDept, HrDept };

// The pay rows of the months from..to (pay code `payCode`, every regular code below '70' when
// empty; excepted rows left out) summed by group and month: GRP_CODE, GRP_NAME, PAY_YM, EMP_CNT
// (employees paid), ALLW_TOT_AMT, the statutory deductions DEDU_A011_AMT (income tax),
// DEDU_A012_AMT (resident tax), DEDU_B021_AMT (national pension), DEDU_B011_AMT (health
// insurance), DEDU_A021_AMT (employment insurance), DEDU_TOT_AMT and REAL_AMT. An employee's
// group is taken as of each pay row's pay date.
reports::ReportStatement groupedPayStatement(
    PayGrouping grouping, const QString &fromYm, const QString &toYm, const QString &payCode);

} // namespace insa::payroll
