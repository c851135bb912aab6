#pragma once

#include "framework/reports/ReportRows.h"

// The built-in reports of the two attendance report screens: a day's headcounts by department
// and class, position, work kind or plan, the staff at work on the day, and over a period the days
// of a work kind (worked or planned) and the employees with a work exception.
namespace insa::overtime {

void addHeadcountReports(report::BuiltInRegistry &registry);

} // namespace insa::overtime
