#pragma once

#include "framework/reports/ReportRows.h"

// The built-in reports of personnel's report viewers, by definition file name: the personnel card
// of the employee master (a page of its data or the whole card) and, from the staff list's search,
// the card of every employee found and the staff list with photos. Each checks the calling
// screen's right first (the HR department's) and reads with every value bound.
namespace insa::personnel {

const report::BuiltInRegistry &personnelReports();

} // namespace insa::personnel
