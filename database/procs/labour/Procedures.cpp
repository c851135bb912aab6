#include "database/procs/labour/Procedures.h"

#include "database/procs/labour/pay/LabourPayRun.h"

void registerLabourProcedures()
{
    insa::db::ProcRegistry::instance().add(insa::procs::PR_GETADMINNO());
    insa::db::ProcRegistry::instance().add(insa::procs::PR_QGI120_01());
}
