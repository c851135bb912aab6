#pragma once

#include "platform/report/BuiltInReport.h"

// The built-in reports of the labourers' overtime viewer (TfrmQGP275), by definition file name:
// the day's overtime applications of a department with the month's hours so far and their older
// layout, the day's applications summed by department (and its older layout), and the day's
// overtime results of a department. They list the rows the daily overtime approval screen lists;
// a department's are for the users who see it, the sums show the departments the user sees.
namespace insa::labour {

const report::BuiltInRegistry &labourOvertimeReports();

} // namespace insa::labour
