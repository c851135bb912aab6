#pragma once

#include "framework/reports/ReportRows.h"

// The built-in reports of the facilities' report viewers, by definition file name: the dorm
// period reports, the facility and gondola tickets, the point coupons and the point report, the
// birthday-cake coupons and their issue list, the salon reports, and the simple-meal and
// working-day reports. Each reads the values of the parameter string as its calling screen writes
// them and checks the calling screen's right first; tickets and coupons carry their numbers as
// Code 128 barcodes.
namespace insa::facilities {

const report::BuiltInRegistry &facilityReports();

} // namespace insa::facilities
