#pragma once

#include "platform/db/StoredProc.h"

namespace insa::procs::attendance {

// The attendance stored procedures: name, declared parameters and body of each.
db::ProcDef PR_QBI050_01(); // the daily attendance of a day: generation and approvals
db::ProcDef PR_QBI100_01(); // the monthly rest-day and leave balances

} // namespace insa::procs::attendance

// Registers the attendance stored procedures with the procedure registry. Called through
// registerProgramProcedures() (database/procs/Procedures.h); calling it again changes nothing.
void registerAttendanceProcedures();
