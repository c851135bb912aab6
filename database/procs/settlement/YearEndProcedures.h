#pragma once

#include "platform/db/StoredProc.h"

namespace insa::procs::settlement {

// The year-end settlement's stored procedures: name, declared parameters and body of each.
db::ProcDef PR_QEI160_01(); // settles an employee's pension and savings accounts of a year
// The year-end run of one employee and year under `name` (PR_QEI130_01_2024 and the other years'
// names, one engine): returns the flagged figures it used in pWARN.
db::ProcDef yearEndRunProc(const QString &name);

} // namespace insa::procs::settlement

// Registers the year-end settlement's stored procedures with the procedure registry. Called
// through registerProgramProcedures() (database/procs/Procedures.h); calling it again changes
// nothing.
void registerYearEndProcedures();
