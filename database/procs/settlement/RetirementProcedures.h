#pragma once

#include "platform/db/StoredProc.h"

namespace insa::procs::settlement {

// The retirement settlement's stored procedures: name, declared parameters and body of each.
db::ProcDef PR_QEI010_02(); // calculates a settlement row or previews the retirement row
db::ProcDef EnsureRetirementRow(); // the leaver's blank retirement row
db::ProcDef PR_QEI010_01(); // expected retirement pay of one employee or the estimate of all

} // namespace insa::procs::settlement

// Registers the retirement settlement's stored procedures with the procedure registry. Called
// through registerProgramProcedures() (database/procs/Procedures.h); calling it again changes
// nothing.
void registerRetirementProcedures();
