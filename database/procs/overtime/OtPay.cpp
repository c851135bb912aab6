#include "database/procs/overtime/OtPay.h"

#include "database/procs/common/PaySql.h"

#include <QStringList>

namespace insa::overtime {

namespace {

// One row per employee with an allowance of the codes (A001 first) under the condition: EMP_NO and
// `name` = the sum of each code's largest amount, a missing code as 0, A001 of exactly 0 replaced
// by the basic pay at :pEND_DATE (procs::payroll::basicPaySql) when `tableCondition` (over the
// employee PE) holds.
QString allowanceSumSQL(db::Engine engine, const QStringList &codes, const QString &condition,
    const QString &tableCondition, const QString &name)
{
    QStringList largest, sum, quoted;
    for (const QString &code : codes) {
        largest << QStringLiteral("MAX(CASE WHEN ALLW_CODE = '%1' THEN PALW_AMT END) %1").arg(code);
        quoted << QStringLiteral("'%1'").arg(code);
        if (code != u"A001")
            sum << QStringLiteral("COALESCE(P.%1, 0)").arg(code);
    }
    // On a shared server the fixed allowances are the pay group's and each employee's own: the rows
    // of the employees whose pay figures the user learns come through insa_fixed_allowances.
    const QString source = engine == db::Engine::Postgres
        ? QStringLiteral("insa_fixed_allowances(ARRAY[%1]::text[], :pEND_DATE) WHERE")
              .arg(quoted.join(QStringLiteral(", ")))
        : QStringLiteral("QD041DT WHERE PAY_CODE = '01' AND");
    return QStringLiteral("(SELECT P.EMP_NO, COALESCE(CASE WHEN P.A001 = 0") + tableCondition + QStringLiteral(" THEN ")
        + procs::payroll::basicPaySql(engine, QStringLiteral("P.EMP_NO"), QStringLiteral(":pEND_DATE"))
        + QStringLiteral(" ELSE P.A001 END, 0) + ") + sum.join(QStringLiteral(" + ")) + u' ' + name
        + QStringLiteral(" FROM (SELECT EMP_NO, ") + largest.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
        + source + QStringLiteral(" ALLW_CODE IN (") + quoted.join(QStringLiteral(", ")) + QStringLiteral(") AND ")
        + condition + QStringLiteral(" GROUP BY EMP_NO) P JOIN QA010MS PE ON PE.EMP_NO = P.EMP_NO)");
}

} // namespace

QStringList OtPayBaseCodes()
{
    return { QStringLiteral("A001"), QStringLiteral("B001"), QStringLiteral("B002"), QStringLiteral("B003") };
}

QStringList OtNormWageCodes()
{
    QStringList codes = { QStringLiteral("A001") };
    for (const char *b :
        { "B001", "B002", "B004", "B005", "B006", "B008", "B010", "B013", "B016", "B017", "B018", "B019" })
        codes << QLatin1String(b);
    return codes;
}

QString OtPayBaseSQL(db::Engine engine)
{
    return allowanceSumSQL(engine, OtPayBaseCodes(),
        QStringLiteral("PALW_BGN_DATE <= :pEND_DATE AND (PALW_END_DATE IS NULL OR PALW_END_DATE >= :pEND_DATE)"), {},
        QStringLiteral("BASE_AMT"));
}

QString OtNormWageSQL(db::Engine engine)
{
    return allowanceSumSQL(engine, OtNormWageCodes(),
        QStringLiteral("PALW_BGN_DATE <= :pBGN_DATE AND (PALW_END_DATE IS NULL OR PALW_END_DATE >= :pEND_DATE)"),
        QStringLiteral(" AND COALESCE(PE.EMP_STAY_CODE, ' ') <> '02'"), QStringLiteral("NORM_AMT"));
}

} // namespace insa::overtime
