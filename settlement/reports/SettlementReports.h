#pragma once

#include "framework/reports/ReportRows.h"

// The built-in reports of the settlement's report viewers, by definition file name: the year-end
// withholding receipt of every employee searched (the receipt print form's layout), the
// retirement receipts in their three copies, the payment statement and the settlement detail
// (the retirement print forms' layouts), the half-year simplified pay statement and the
// income-deduction declaration. Each reads the values of the parameter string as its calling
// screen writes them and checks the calling screen's right first.
namespace insa::settlement {

const report::BuiltInRegistry &settlementReports();

} // namespace insa::settlement
