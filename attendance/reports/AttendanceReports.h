#pragma once

#include "framework/reports/ReportRows.h"

// The built-in reports of the attendance screens' report viewers, by definition file name: a
// department's and an employee's clock-in records of a day, the weekly plan schedules, the
// annual-leave notices, the clock-in photos and the yearly headcount comparison. Each reads the
// values of the parameter string as its calling screen writes them and checks that screen's right
// first.
namespace insa::attendance {

const report::BuiltInRegistry &attendanceReports();

} // namespace insa::attendance
