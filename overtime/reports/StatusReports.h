#pragma once

#include "framework/reports/ReportRows.h"

// The built-in reports of the monthly attendance status screens' result window: a department's
// month day by day as worked (WORK_RESULT2, WORK_RESULT2_OLD) or as planned (PL_WORK_RESULT), one
// employee's days (person_inout), each employee's days counted by kind (WORK_RESULT_tatal_2) and
// each department's (TEAM_WORK_RESULT).
namespace insa::overtime {

void addStatusReports(report::BuiltInRegistry &registry);

} // namespace insa::overtime
