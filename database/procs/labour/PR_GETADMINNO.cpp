#include "database/procs/labour/LabourerNo.h"
#include "database/procs/labour/Procedures.h"

namespace insa::procs {

// The next management number: in I_GUBUN the kind ("QL" labourers), in I_DATE the two-digit
// year; out O_NO the number, or a text beginning "ERR". Runs in the caller's transaction.
db::ProcDef PR_GETADMINNO()
{
    return { QStringLiteral("PR_GETADMINNO"),
        db::textInputs({ "I_GUBUN", "I_DATE" }) << db::ProcParam { QStringLiteral("O_NO"), db::ParamDir::Out },
        [](db::ProcCall &call) {
            call.setOut(QStringLiteral("O_NO"),
                nextAdminNo(call.db(), call.str(QStringLiteral("I_GUBUN")), call.str(QStringLiteral("I_DATE"))));
        } };
}

} // namespace insa::procs
