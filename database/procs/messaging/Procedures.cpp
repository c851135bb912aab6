/*
 * Adds the definition of PR_QMI010_01 to the shared procedure registry.
 */
#include "database/procs/messaging/Procedures.h"

void registerMessagingProcedures()
{
    insa::db::ProcRegistry::instance().add(insa::messaging::PR_QMI010_01());
}
