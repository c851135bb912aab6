#include "database/procs/Procedures.h"

#include "database/procs/attendance/Procedures.h"
#include "database/procs/facilities/Procedures.h"
#include "database/procs/labour/Procedures.h"
#include "database/procs/messaging/Procedures.h"
#include "database/procs/payroll/Procedures.h"
#include "database/procs/personnel/Procedures.h"
#include "database/procs/settlement/RetirementProcedures.h"
#include "database/procs/settlement/YearEndProcedures.h"

// One call per library of stored code; a new library adds its own line (and itself to
// insa_program_procedures in database/procs/CMakeLists.txt).
void registerProgramProcedures()
{
    registerPersonnelProcedures();
    registerAttendanceProcedures();
    registerPayrollProcedures();
    registerLabourProcedures();
    registerFacilitiesProcedures();
    registerRetirementProcedures();
    registerMessagingProcedures();
    registerYearEndProcedures();
}
