#include "database/procs/attendance/DailyAttendance.h"
#include "database/procs/attendance/Procedures.h"

namespace insa::procs::attendance {

using db::ParamDir;
using db::ParamType;

// The daily attendance of a day: generation of the missing rows (pAPPR_YN 'X') or the approval
// ('Y') or withdrawal ('N') of the level pAPPR_KIND for the department path pDEPT_CODE as of
// pDEPT_DATE. pWORK_DAY (the weekday the screen shows) is not needed: the day gives it.
db::ProcDef PR_QBI050_01()
{
    return { QStringLiteral("PR_QBI050_01"),
        { { QStringLiteral("pWORK_MONT"), ParamDir::In, ParamType::Text },
            { QStringLiteral("pWORK_DATE"), ParamDir::In, ParamType::Text },
            { QStringLiteral("pWORK_DAY"), ParamDir::In, ParamType::Text },
            { QStringLiteral("pDEPT_DATE"), ParamDir::In, ParamType::Text },
            { QStringLiteral("pDEPT_CODE"), ParamDir::In, ParamType::Text },
            { QStringLiteral("pAPPR_KIND"), ParamDir::In, ParamType::Text },
            { QStringLiteral("pAPPR_YN"), ParamDir::In, ParamType::Text },
            { QStringLiteral("pU_EMP_NO"), ParamDir::In, ParamType::Text },
            { QStringLiteral("pU_IP"), ParamDir::In, ParamType::Text } },
        [](db::ProcCall &call) {
            runDailyAttendance(call.db(),
                { call.str(QStringLiteral("pWORK_MONT")), call.str(QStringLiteral("pWORK_DATE")),
                    call.str(QStringLiteral("pDEPT_DATE")), call.str(QStringLiteral("pDEPT_CODE")),
                    call.str(QStringLiteral("pAPPR_KIND")), call.str(QStringLiteral("pAPPR_YN")),
                    call.str(QStringLiteral("pU_EMP_NO")), call.str(QStringLiteral("pU_IP")) });
        } };
}

} // namespace insa::procs::attendance
