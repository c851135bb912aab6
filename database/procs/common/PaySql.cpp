/*
 * Both functions only build SQL text and run nothing. They splice the caller's expressions into
 * scalar sub-selects, and the SQLite form of the basic pay embeds the salary step's sub-select.
 */
#include "database/procs/common/PaySql.h"

namespace insa::procs::payroll {

QString salaryStepSql(const QString &empNo, const QString &day)
{
    // The expressions land inside the sub-selects, where a bare EMP_NO would bind to S or S2, so
    // pass a parameter or a column qualified by another alias.
    return QStringLiteral("(SELECT S.PSCL_SAL_CLS_CODE FROM QD050MS S WHERE S.EMP_NO = %1 AND S.PSCL_BGN_DATE ="
                          " (SELECT MAX(S2.PSCL_BGN_DATE) FROM QD050MS S2 WHERE S2.EMP_NO = %1"
                          " AND S2.PSCL_BGN_DATE <= %2))")
        .arg(empNo, day);
}

QString basicPaySql(db::Engine engine, const QString &empNo, const QString &day, const QString &cls)
{
    if (engine == db::Engine::Postgres)
        return cls.isEmpty() ? QStringLiteral("insa_basic_pay(%1, %2)").arg(empNo, day)
                             : QStringLiteral("insa_basic_pay(%1, %2, %3)").arg(empNo, day, cls);
    // The step is looked up for BPE.EMP_NO; when it is NULL, COALESCE falls back to the master's
    // EMP_SAL_CLS_CODE.
    return QStringLiteral(
        "(SELECT BPT.SCLS_BASIC_AMT FROM QA010MS BPE JOIN QD010MS BPT"
        " ON BPT.SCLS_EMP_CLS_CODE = %4 AND BPT.SCLS_SAL_CLS_CODE = COALESCE(%3,"
        " BPE.EMP_SAL_CLS_CODE) AND BPT.SCLS_BGN_DATE = (SELECT MAX(BPV.SCLS_BGN_DATE) FROM QD010MS BPV"
        " WHERE BPV.SCLS_EMP_CLS_CODE = BPT.SCLS_EMP_CLS_CODE AND BPV.SCLS_SAL_CLS_CODE ="
        " BPT.SCLS_SAL_CLS_CODE AND BPV.SCLS_BGN_DATE <= %2) WHERE BPE.EMP_NO = %1)")
        .arg(empNo, day, salaryStepSql(QStringLiteral("BPE.EMP_NO"), day),
            cls.isEmpty() ? QStringLiteral("BPE.EMP_CLS_CODE") : cls);
}

} // namespace insa::procs::payroll
