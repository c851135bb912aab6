/*
 * Ties the settlement engine to stored-procedure names. Each definition holds a name, its declared
 * parameters and a body that reads the inputs by name and passes them on with the call's own
 * connection. registerYearEndProcedures hands the definitions to the registry.
 */
#include "database/procs/settlement/YearEndProcedures.h"

#include "database/procs/settlement/PensionAccounts.h"
#include "database/procs/settlement/YearEndCalc.h"

namespace insa::procs::settlement {

db::ProcDef PR_QEI160_01()
{
    return { QStringLiteral("PR_QEI160_01"), db::textInputs({ "pYCAL_YEAR", "pEMP_NO", "pU_EMP_NO", "pU_IP" }),
        [](db::ProcCall &call) {
            auto s = [&](const char *name) { return call.str(QLatin1String(name)); };
            settlePensionSavings(call.db(), s("pYCAL_YEAR"), s("pEMP_NO"), { s("pU_EMP_NO"), s("pU_IP") });
        } };
}

// The body doesn't capture `name`: the year settled comes from pYCAL_YEAR alone, whichever name
// was called.
db::ProcDef yearEndRunProc(const QString &name)
{
    QList<db::ProcParam> params
        = db::textInputs({ "pEMP_NO", "pYCAL_YEAR", "pYCAL_TYPE", "pRE_CALC_YN", "pU_EMP_NO", "pU_IP" });
    params << db::ProcParam { QStringLiteral("pWARN"), db::ParamDir::Out, db::ParamType::Text };
    return { name, params, [](db::ProcCall &call) {
                auto s = [&](const char *n) { return call.str(QLatin1String(n)); };
                // pRE_CALC_YN changes nothing: a run always calculates the row anew.
                const QStringList flagged = settleYearEnd(
                    call.db(), s("pEMP_NO"), s("pYCAL_YEAR"), s("pYCAL_TYPE"), { s("pU_EMP_NO"), s("pU_IP") });
                // The flagged codes go out as one text, two of them as "code1, code2"; with none
                // flagged pWARN is set to an empty text.
                call.setOut(QStringLiteral("pWARN"), flagged.join(QStringLiteral(", ")));
            } };
}

} // namespace insa::procs::settlement

void registerYearEndProcedures()
{
    auto &registry = insa::db::ProcRegistry::instance();
    registry.add(insa::procs::settlement::PR_QEI160_01());
    // The year-end run: one name per year with figures, every one the same engine.
    for (const QString &name : insa::procs::settlement::yearEndRunProcNames())
        registry.add(insa::procs::settlement::yearEndRunProc(name));
}
