/*
 * Hands the definition of each staff facilities procedure to the one shared registry; a further
 * procedure needs its own line here to be registered with them.
 */
#include "database/procs/facilities/Procedures.h"

void registerFacilitiesProcedures()
{
    using namespace insa::facilities;
    auto &registry = insa::db::ProcRegistry::instance();
    registry.add(PR_QII080_01());
    registry.add(PR_QII130_01());
    registry.add(PR_QII150MS_01());
    registry.add(PR_QII151MS_01());
    registry.add(PR_QII152MS_01());
    registry.add(PR_QII152MS_03());
    registry.add(PR_QII160MS_01());
    registry.add(PR_QII320MS_01());
    registry.add(PR_QII330MS_01());
}
