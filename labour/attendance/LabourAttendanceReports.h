#pragma once

#include "platform/report/BuiltInReport.h"

// The built-in reports of the labourers' daily attendance viewers, by definition file name: the
// attendance book of a department on a day and of one labourer over the pay period of the day
// (TfrmQGP105, TfrmQGP107), and the weekend headcount report of a day (TfrmQGP108). The books
// are for the user's departments, the headcount report for the HR department.
namespace insa::labour {

const report::BuiltInRegistry &labourAttendanceReports();

} // namespace insa::labour
