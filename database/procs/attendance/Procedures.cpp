/*
 * Hands both attendance procedure definitions to the shared registry instance, by value of their
 * factory calls.
 */
#include "database/procs/attendance/Procedures.h"

void registerAttendanceProcedures()
{
    using namespace insa::procs::attendance;
    auto &registry = insa::db::ProcRegistry::instance();
    registry.add(PR_QBI050_01());
    registry.add(PR_QBI100_01());
}
