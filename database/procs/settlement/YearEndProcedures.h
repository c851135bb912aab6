#pragma once

#include "platform/db/StoredProc.h"

namespace insa::procs::settlement {

// The year-end settlement's stored procedures: name, declared parameters and body of each.
db::ProcDef PR_QEI160_01(); // settles an employee's pension and savings accounts of a year

} // namespace insa::procs::settlement

// Registers the year-end settlement's stored procedures with the procedure registry. Called
// through registerProgramProcedures() (database/procs/Procedures.h); calling it again changes
// nothing.
void registerYearEndProcedures();
