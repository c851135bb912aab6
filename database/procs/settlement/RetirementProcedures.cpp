#include "database/procs/settlement/RetirementProcedures.h"

#include "database/procs/settlement/RetirementCalc.h"
#include "database/procs/settlement/RetirementEstimate.h"

namespace insa::procs::settlement {

// pTYPE "1" calculates the retirement row, "2" the interim row of pEMP_NO and pRET_DATE; "3"
// previews the retirement row from payroll into QE010TM. pWORK_DAY overrides the days of the
// average wage.
db::ProcDef PR_QEI010_02()
{
    return { QStringLiteral("PR_QEI010_02"),
        db::textInputs({ "pTYPE", "pRET_DATE", "pEMP_NO", "pWORK_DAY", "pU_EMP_NO", "pU_IP" }), [](db::ProcCall &call) {
            auto s = [&](const char *name) { return call.str(QLatin1String(name)); };
            runRetirementSettlement(
                call.db(), { s("pTYPE"), s("pRET_DATE"), s("pEMP_NO"), s("pWORK_DAY"), s("pU_EMP_NO"), s("pU_IP") });
        } };
}

// Retirement pay as if pEMP_NO (pTYPE "3") or everybody serving (pTYPE "4") retired on pRET_DATE,
// into QE010TM.
db::ProcDef PR_QEI010_01()
{
    return { QStringLiteral("PR_QEI010_01"), db::textInputs({ "pTYPE", "pRET_DATE", "pEMP_NO", "pU_EMP_NO", "pU_IP" }),
        [](db::ProcCall &call) {
            auto s = [&](const char *name) { return call.str(QLatin1String(name)); };
            runRetirementEstimate(call.db(), { s("pTYPE"), s("pRET_DATE"), s("pEMP_NO"), s("pU_EMP_NO"), s("pU_IP") });
        } };
}

// The retirement row of an employee who leaves on pRET_DATE (called by the order confirmation).
db::ProcDef EnsureRetirementRow()
{
    return { QStringLiteral("EnsureRetirementRow"), db::textInputs({ "pEMP_NO", "pRET_DATE", "pU_EMP_NO", "pU_IP" }),
        [](db::ProcCall &call) {
            auto s = [&](const char *name) { return call.str(QLatin1String(name)); };
            ensureRetirementRow(call.db(), s("pEMP_NO"), s("pRET_DATE"), s("pU_EMP_NO"), s("pU_IP"));
        } };
}

} // namespace insa::procs::settlement

void registerRetirementProcedures()
{
    auto &registry = insa::db::ProcRegistry::instance();
    registry.add(insa::procs::settlement::PR_QEI010_02());
    registry.add(insa::procs::settlement::EnsureRetirementRow());
    registry.add(insa::procs::settlement::PR_QEI010_01());
}
