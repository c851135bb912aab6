#include "database/procs/labour/Procedures.h"

void registerLabourProcedures()
{
    insa::db::ProcRegistry::instance().add(insa::procs::PR_GETADMINNO());
}
