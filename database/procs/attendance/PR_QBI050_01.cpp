#include "database/procs/attendance/DailyAttendance.h"
#include "platform/db/StoredProc.h"

namespace {

using insa::db::ParamDir;
using insa::db::ParamType;

// The daily attendance of a day: generation of the missing rows (pAPPR_YN 'X') or the approval
// ('Y') or withdrawal ('N') of the level pAPPR_KIND for the department path pDEPT_CODE as of
// pDEPT_DATE. pWORK_DAY (the weekday the screen shows) is not needed: the day gives it.
const insa::db::ProcRegistrar kPR_QBI050_01(QStringLiteral("PR_QBI050_01"),
    { { QStringLiteral("pWORK_MONT"), ParamDir::In, ParamType::Text },
        { QStringLiteral("pWORK_DATE"), ParamDir::In, ParamType::Text },
        { QStringLiteral("pWORK_DAY"), ParamDir::In, ParamType::Text },
        { QStringLiteral("pDEPT_DATE"), ParamDir::In, ParamType::Text },
        { QStringLiteral("pDEPT_CODE"), ParamDir::In, ParamType::Text },
        { QStringLiteral("pAPPR_KIND"), ParamDir::In, ParamType::Text },
        { QStringLiteral("pAPPR_YN"), ParamDir::In, ParamType::Text },
        { QStringLiteral("pU_EMP_NO"), ParamDir::In, ParamType::Text },
        { QStringLiteral("pU_IP"), ParamDir::In, ParamType::Text } },
    [](insa::db::ProcCall &call) {
        insa::procs::attendance::runDailyAttendance(call.db(),
            { call.str(QStringLiteral("pWORK_MONT")), call.str(QStringLiteral("pWORK_DATE")),
                call.str(QStringLiteral("pDEPT_DATE")), call.str(QStringLiteral("pDEPT_CODE")),
                call.str(QStringLiteral("pAPPR_KIND")), call.str(QStringLiteral("pAPPR_YN")),
                call.str(QStringLiteral("pU_EMP_NO")), call.str(QStringLiteral("pU_IP")) });
    });

} // namespace
