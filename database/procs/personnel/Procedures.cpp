/*
 * Adds the three personnel procedure definitions to the shared registry, one call for each.
 */
#include "database/procs/personnel/Procedures.h"

void registerPersonnelProcedures()
{
    using namespace insa::procs;
    auto &registry = insa::db::ProcRegistry::instance();
    registry.add(PR_QAI150_01());
    registry.add(PR_QAI180_01());
    registry.add(PR_QAI190_01());
}
