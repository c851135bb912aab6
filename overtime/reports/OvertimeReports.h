#pragma once

#include "framework/reports/ReportRows.h"

// The built-in reports of the overtime report window, by definition file name: the overtime
// applied for on a day by a department ("Day_OT") or summed by department ("Sum_Day_OT"), each in
// its current and its older layout, and the day's results beside the applications and the clock
// times ("RFID_REPORT"). Each reads the values as the approval screens write them and checks their
// right first.
namespace insa::overtime {

const report::BuiltInRegistry &overtimeReports();

} // namespace insa::overtime
