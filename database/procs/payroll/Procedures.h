#pragma once

#include "platform/db/StoredProc.h"

namespace insa::procs::payroll {

// The payroll stored procedure: name, declared parameters and body.
db::ProcDef PR_QDI140_01(); // the pay run of a month and pay code

} // namespace insa::procs::payroll

// Registers the payroll stored procedures with the procedure registry. Called through
// registerProgramProcedures() (database/procs/Procedures.h); calling it again changes nothing.
void registerPayrollProcedures();
