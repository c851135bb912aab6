#include "database/procs/personnel/OrderConfirmation.h"
#include "database/procs/personnel/Procedures.h"

namespace insa::procs {

// Confirms one personnel order (pEMP_NO + pANN_SEQ_NO) or, with both empty, every unconfirmed
// order of the batch pANN_NO. pU_EMP_NO and pU_IP fill the audit columns.
db::ProcDef PR_QAI150_01()
{
    return { QStringLiteral("PR_QAI150_01"),
        db::textInputs({ "pANN_NO", "pEMP_NO", "pANN_SEQ_NO", "pU_EMP_NO", "pU_IP" }), [](db::ProcCall &call) {
            confirmOrders(call.db(),
                { call.str(QStringLiteral("pANN_NO")), call.str(QStringLiteral("pEMP_NO")),
                    call.str(QStringLiteral("pANN_SEQ_NO")), call.str(QStringLiteral("pU_EMP_NO")),
                    call.str(QStringLiteral("pU_IP")) });
        } };
}

} // namespace insa::procs
