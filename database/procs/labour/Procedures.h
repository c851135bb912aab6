#pragma once

#include "platform/db/StoredProc.h"

namespace insa::procs {

// The stored procedures of the labourer records: name, declared parameters and body (the
// part-time settlement PR_QKI030_01 in pay/PartTimePay.h).
db::ProcDef PR_GETADMINNO(); // the next management number

} // namespace insa::procs

// Registers the stored procedures of the labourer records with the procedure registry. Called
// through registerProgramProcedures() (database/procs/Procedures.h); calling it again changes
// nothing.
void registerLabourProcedures();
