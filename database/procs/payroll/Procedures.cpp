/*
 * Adds the definition of the pay run to the shared procedure registry.
 */
#include "database/procs/payroll/Procedures.h"

void registerPayrollProcedures()
{
    insa::db::ProcRegistry::instance().add(insa::procs::payroll::PR_QDI140_01());
}
