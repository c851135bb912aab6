#include "database/procs/payroll/PayRun.h"
#include "database/procs/payroll/Procedures.h"

namespace insa::procs::payroll {

// The pay run of a month and pay code: removes what the previous run produced and writes one
// result per paid employee with its lines, tax-free amounts, credit-union repayments and the days
// off paid (docs/pay-run.md).
db::ProcDef PR_QDI140_01()
{
    return { QStringLiteral("PR_QDI140_01"),
        db::textInputs({ "pPAY_YM", "pPAY_CODE", "pEMP_NO", "pPAY_DATE", "pPAY_RCAL_YN", "pPAY_MONT_HOLI_YN",
            "pPAY_ACCU_HOLI_YN", "pPAY_RETR_BGN_DATE", "pPAY_RETR_END_DATE", "pCONT_PAY_YN", "pU_EMP_NO", "pU_IP" }),
        [](db::ProcCall &call) {
            auto s = [&](const char *name) { return call.str(QLatin1String(name)); };
            runPayRun(call.db(),
                { s("pPAY_YM"), s("pPAY_CODE"), s("pEMP_NO"), s("pPAY_DATE"), s("pPAY_RCAL_YN"), s("pPAY_MONT_HOLI_YN"),
                    s("pPAY_ACCU_HOLI_YN"), s("pPAY_RETR_BGN_DATE"), s("pPAY_RETR_END_DATE"), s("pCONT_PAY_YN"),
                    s("pU_EMP_NO"), s("pU_IP") });
        } };
}

} // namespace insa::procs::payroll
