/*
 * Adds three procedure definitions, taken from two namespaces, to the shared registry, each by its
 * own call.
 */
#include "database/procs/labour/Procedures.h"

#include "database/procs/labour/pay/LabourPayRun.h"
#include "database/procs/labour/pay/PartTimePay.h"

void registerLabourProcedures()
{
    insa::db::ProcRegistry::instance().add(insa::procs::PR_GETADMINNO());
    insa::db::ProcRegistry::instance().add(insa::procs::PR_QGI120_01());
    insa::db::ProcRegistry::instance().add(insa::labour::pay::PR_QKI030_01());
}
