#include "database/procs/attendance/DailyAttendance.h"
#include "database/procs/attendance/Procedures.h"

namespace insa::procs::attendance {

// The daily attendance of a day: generation of the missing rows (pAPPR_YN 'X') or the approval
// ('Y') or withdrawal ('N') of the level pAPPR_KIND for the department path pDEPT_CODE as of
// pDEPT_DATE. pWORK_DAY (the weekday the screen shows) is not needed: the day gives it.
db::ProcDef PR_QBI050_01()
{
    return { QStringLiteral("PR_QBI050_01"),
        db::textInputs({ "pWORK_MONT", "pWORK_DATE", "pWORK_DAY", "pDEPT_DATE", "pDEPT_CODE", "pAPPR_KIND", "pAPPR_YN",
            "pU_EMP_NO", "pU_IP" }),
        [](db::ProcCall &call) {
            runDailyAttendance(call.db(),
                { call.str(QStringLiteral("pWORK_MONT")), call.str(QStringLiteral("pWORK_DATE")),
                    call.str(QStringLiteral("pDEPT_DATE")), call.str(QStringLiteral("pDEPT_CODE")),
                    call.str(QStringLiteral("pAPPR_KIND")), call.str(QStringLiteral("pAPPR_YN")),
                    call.str(QStringLiteral("pU_EMP_NO")), call.str(QStringLiteral("pU_IP")) });
        } };
}

} // namespace insa::procs::attendance
