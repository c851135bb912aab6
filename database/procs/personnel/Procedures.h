#pragma once

#include "platform/db/StoredProc.h"

namespace insa::procs {

// The personnel stored procedures: name, declared parameters and body of each.
db::ProcDef PR_QAI150_01(); // confirms personnel orders
db::ProcDef PR_QAI180_01(); // rebuilds the flattened organisation chart
db::ProcDef PR_QAI190_01(); // the same for the second organisation set

} // namespace insa::procs

// Registers the personnel stored procedures with the procedure registry. Called through
// registerProgramProcedures() (database/procs/Procedures.h); calling it again changes nothing.
void registerPersonnelProcedures();
