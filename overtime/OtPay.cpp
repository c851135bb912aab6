/*
 * Turns overtime hours into pay with integer arithmetic, and supplies the SQL for the base amount
 * and the divisor that the calculation needs. Extended and night pay share one formula and differ
 * only in their rate, 3/2 against 1/2.
 */
#include "overtime/OtPay.h"

namespace insa::overtime {

namespace {

constexpr qint64 kDefaultDivisor = 209;

// base × hours × rateNum / (rateDen × divisor), with hours taken to the 1/10,000 hour that the
// hour columns hold; integer division cuts toward zero.
qint64 payOf(qint64 base, const Decimal &hours, qint64 rateNum, qint64 rateDen, qint64 divisor)
{
    if (divisor <= 0)
        return 0;
    // For a base of 2,090,000, 2.5 hours, rate 3/2 and divisor 209 this gives 25,000, a numerator
    // of 156,750,000,000, a denominator of 4,180,000 and a pay of 37,500. The 128-bit product
    // leaves room before the single division.
    const __int128 tenThousandths = (hours * Decimal::fromInt64(10000)).truncated(0).toInt64();
    const __int128 numerator = static_cast<__int128>(base) * tenThousandths * rateNum;
    const __int128 denominator = static_cast<__int128>(rateDen) * divisor * 10000;
    return static_cast<qint64>(numerator / denominator);
}

} // namespace

qint64 OtPayDivisor(const QString &infoValue)
{
    bool ok = false;
    const qint64 divisor = infoValue.trimmed().toLongLong(&ok);
    // Text that is no number, zero or negative falls back to the default divisor.
    return ok && divisor > 0 ? divisor : kDefaultDivisor;
}

QString OtPayBaseSQL()
{
    auto largest = [](const char *code) {
        return QStringLiteral("MAX(CASE WHEN ALLW_CODE = '%1' THEN PALW_AMT END) %1").arg(QLatin1String(code));
    };
    // The salary table's amount replaces only an A001 of exactly 0; a missing A001 is null and
    // counts as 0. The caller has to bind :pEND_DATE and give the subselect its alias.
    return QStringLiteral("(SELECT P.EMP_NO, COALESCE(CASE WHEN P.A001 = 0 THEN S.SCLS_BASIC_AMT ELSE P.A001 END, 0) "
                          "+ COALESCE(P.B001, 0) + COALESCE(P.B002, 0) + COALESCE(P.B003, 0) BASE_AMT FROM (SELECT EMP_NO, ")
        + largest("A001") + QStringLiteral(", ") + largest("B001") + QStringLiteral(", ") + largest("B002")
        + QStringLiteral(", ") + largest("B003")
        + QStringLiteral(" FROM QD041DT WHERE PAY_CODE = '01' AND ALLW_CODE IN ('A001', 'B001', 'B002', 'B003') "
                         "AND PALW_END_DATE IS NULL GROUP BY EMP_NO) P JOIN QA010MS PE ON PE.EMP_NO = P.EMP_NO "
                         "LEFT JOIN QD010MS S ON S.SCLS_EMP_CLS_CODE = PE.EMP_CLS_CODE AND S.SCLS_SAL_CLS_CODE = "
                         "(SELECT PS.PSCL_SAL_CLS_CODE FROM QD050MS PS WHERE PS.EMP_NO = P.EMP_NO AND PS.PSCL_BGN_DATE = "
                         "(SELECT MAX(PS2.PSCL_BGN_DATE) FROM QD050MS PS2 WHERE PS2.EMP_NO = P.EMP_NO)) "
                         "AND S.SCLS_BGN_DATE = (SELECT MAX(S2.SCLS_BGN_DATE) FROM QD010MS S2 WHERE "
                         "S2.SCLS_EMP_CLS_CODE = S.SCLS_EMP_CLS_CODE AND S2.SCLS_SAL_CLS_CODE = S.SCLS_SAL_CLS_CODE "
                         "AND S2.SCLS_BGN_DATE <= :pEND_DATE))");
}

qint64 ExtendedOtPay(qint64 base, const Decimal &hours, qint64 divisor)
{
    return payOf(base, hours, 3, 2, divisor);
}

qint64 NightOtPay(qint64 base, const Decimal &hours, qint64 divisor)
{
    return payOf(base, hours, 1, 2, divisor);
}

} // namespace insa::overtime
