#include "database/procs/settlement/YearEndProcedures.h"

#include "database/procs/settlement/PensionAccounts.h"

namespace insa::procs::settlement {

db::ProcDef PR_QEI160_01()
{
    return { QStringLiteral("PR_QEI160_01"), db::textInputs({ "pYCAL_YEAR", "pEMP_NO", "pU_EMP_NO", "pU_IP" }),
        [](db::ProcCall &call) {
            auto s = [&](const char *name) { return call.str(QLatin1String(name)); };
            settlePensionSavings(call.db(), s("pYCAL_YEAR"), s("pEMP_NO"), { s("pU_EMP_NO"), s("pU_IP") });
        } };
}

} // namespace insa::procs::settlement

void registerYearEndProcedures()
{
    auto &registry = insa::db::ProcRegistry::instance();
    registry.add(insa::procs::settlement::PR_QEI160_01());
}
