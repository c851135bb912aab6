#pragma once

#include "platform/db/StoredProc.h"

namespace insa::messaging {

// The stored procedures of messaging: name, declared parameters and body of each.
db::ProcDef PR_QMI010_01(); // one SMS checked and handed to the gateway in use

} // namespace insa::messaging

// Registers the stored procedures of messaging with the procedure registry. Called through
// registerProgramProcedures() (database/procs/Procedures.h); calling it again changes nothing.
void registerMessagingProcedures();
