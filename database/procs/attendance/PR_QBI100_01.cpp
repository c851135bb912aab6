#include "database/procs/attendance/LeaveBalances.h"
#include "database/procs/attendance/Procedures.h"

namespace insa::procs::attendance {

// The monthly rest-day and leave balances: adds the missing rows of the month (pRE_CALC_YN 'N')
// for pEMP_NO or, when it is empty, for every employee of the month; or recalculates the existing
// rows (pRE_CALC_YN 'Y'). pDEL_YN must be 'N': the balance screen deletes rows itself.
db::ProcDef PR_QBI100_01()
{
    return { QStringLiteral("PR_QBI100_01"),
        db::textInputs({ "pWORK_MONT", "pEMP_NO", "pDEL_YN", "pRE_CALC_YN", "pU_EMP_NO", "pU_IP" }),
        [](db::ProcCall &call) {
            runLeaveBalances(call.db(),
                { call.str(QStringLiteral("pWORK_MONT")), call.str(QStringLiteral("pEMP_NO")),
                    call.str(QStringLiteral("pDEL_YN")), call.str(QStringLiteral("pRE_CALC_YN")),
                    call.str(QStringLiteral("pU_EMP_NO")), call.str(QStringLiteral("pU_IP")) });
        } };
}

} // namespace insa::procs::attendance
