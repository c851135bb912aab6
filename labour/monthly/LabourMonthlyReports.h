#pragma once

#include "platform/report/BuiltInReport.h"

// The built-in reports of the labourers' work-result viewer (TfrmQGP125), by definition file name:
// the work results of a department's month and of every department (the monthly overview's
// buttons), and a department's work plans of a period (the plan approval's button). Each is a month
// grid of the labourers' days with the counts of the kinds; a department's for the users who see
// it, every department's for the HR department.
namespace insa::labour::monthly {

const report::BuiltInRegistry &labourMonthlyReports();

} // namespace insa::labour::monthly
