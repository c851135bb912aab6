#pragma once

#include "platform/report/BuiltInReport.h"

// The built-in reports of the labourer and part-time pay screens, by definition file name: the
// daily-income statements (갑) and (을) and the withholding receipt with its issuer's copy
// (QGS220), and the part-time pay reports (QKS040 to QKS080). Each reads the values of the
// parameter string as its screen writes them and is reserved to the HR department, as the screens
// are; the rows come from the same stored code as the screens that list them.
namespace insa::labour::pay {

const report::BuiltInRegistry &labourPayReports();

} // namespace insa::labour::pay
