/*
 * Builds the SQL text of the year-end conditions, the withholding ledger, the sheet that joins the
 * ledger to the settlement rows, and the collect/refund columns; the only thing it does to a query
 * is bind the conditions. A caller appends yearEndWhere to a statement with an open where clause,
 * adds its order, and passes the same conditions to bindYearEndWhere. The ledger's month columns
 * all come from one list of stems, which BuildLedgerSql and ledgerMonthColumns walk in the same
 * order, and combinedSheetSql relies on the names of the two being equal.
 */
#include "database/procs/settlement/YearEndStatements.h"

#include "platform/db/Query.h"

namespace insa::procs::settlement {

namespace {

// The month's amounts in ledger order; the other-exempt name comes before its amount.
const char *const kMonthStems[] = { "YCAL_SAL_AMT", "YCAL_BON1_AMT", "YCAL_BON2_AMT", "YCAL_TOT_AMT", "YCAL_TAX_AMT",
    "YCAL_TAX_DAMT", "YCAL_TAX_INCM_AMT", "YCAL_TAX_RESD_AMT", "YCAL_TAX_SPC_AMT", "YCAL_NPNS_AMT", "YCAL_HINS_AMT",
    "YCAL_EINS_AMT", "YCAL_UNIN_AMT", "YCAL_FTAX_FORG_AMT", "YCAL_FTAX_NIGHT_AMT", "YCAL_FTAX_OTH_NAME",
    "YCAL_FTAX_OTH_AMT" };

QString twoDigits(int month)
{
    return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

// The month's table alias: B for January to M for December.
QString monthAlias(int month)
{
    // A is the base row and N the employee, so the twelve months just fit between them.
    return QString(QChar(u'A' + month));
}

} // namespace

QString yearEndWhere(const YearEndConditions &c)
{
    // The year line is written unconditionally, which is why bindYearEndWhere binds the year
    // without asking hasParam.
    QString where = QStringLiteral("   and A.YCAL_YEAR = :pYCAL_YEAR\n");
    if (!c.empNo.trimmed().isEmpty())
        where += QStringLiteral("   and A.EMP_NO = :pEMP_NO\n");
    if (!c.type.isEmpty())
        where += QStringLiteral("   and A.YCAL_TYPE = :pYCAL_TYPE\n");
    if (!c.calc.isEmpty())
        where += QStringLiteral("   and A.YCAL_CALC_YN = :pYCAL_CALC_YN\n");
    return where;
}

void bindYearEndWhere(db::Query &q, const YearEndConditions &c)
{
    q.bind(QStringLiteral("pYCAL_YEAR"), c.year);
    // The number is trimmed here as in the test of yearEndWhere, so a value typed with blanks
    // around it still matches.
    if (q.hasParam(QStringLiteral("pEMP_NO")))
        q.bind(QStringLiteral("pEMP_NO"), c.empNo.trimmed());
    if (q.hasParam(QStringLiteral("pYCAL_TYPE")))
        q.bind(QStringLiteral("pYCAL_TYPE"), c.type);
    if (q.hasParam(QStringLiteral("pYCAL_CALC_YN")))
        q.bind(QStringLiteral("pYCAL_CALC_YN"), c.calc);
}

QStringList ledgerAmountStems()
{
    QStringList stems;
    for (const char *stem : kMonthStems)
        if (qstrcmp(stem, "YCAL_FTAX_OTH_NAME") != 0)
            stems << QLatin1String(stem);
    return stems;
}

QStringList ledgerMonthColumns()
{
    QStringList names;
    for (int m = 1; m <= 12; ++m) {
        // The month column followed by the 17 stems gives 18 names a month and 216 in all; the
        // order has to stay that of BuildLedgerSql.
        const QString n = QString::number(m);
        names << QStringLiteral("YCAL_PAY_YM_1_") + n;
        for (const char *stem : kMonthStems)
            names << QLatin1String(stem) + u'_' + n;
    }
    return names;
}

QString BuildLedgerSql(const QString &employeeColumns)
{
    // The family count starts at 1: a spouse flag 'Y', one FAM_20 and a NULL FAM_60 give 1 + 1 + 1
    // + 0 = 3.
    QString sql = QStringLiteral("select ") + employeeColumns
        + QStringLiteral(
            "       A.YCAL_YEAR, A.YCAL_MNG_NO, A.YCAL_BGN_DATE, A.YCAL_END_DATE,\n"
            "       1 + CASE WHEN A.YCAL_HM1D_MATE_YN = 'Y' THEN 1 ELSE 0 END"
            " + COALESCE(A.YCAL_HM1D_FAM_20_CNT, 0) + COALESCE(A.YCAL_HM1D_FAM_60_CNT, 0) YCAL_HM1D_CNT,\n");
    QString joins;
    for (int m = 1; m <= 12; ++m) {
        const QString n = QString::number(m), mm = twoDigits(m), x = monthAlias(m);
        // The month text is built from A because the joined row is all NULL when the month is
        // missing; March 2024 gives '2024-03' as YCAL_PAY_YM_1_3.
        sql += QStringLiteral("       A.YCAL_YEAR || '-%1' YCAL_PAY_YM_1_%2").arg(mm, n);
        for (const char *stem : kMonthStems) {
            const QString s = QLatin1String(stem);
            // The total is computed from its three parts, each coalesced because a single NULL
            // would make the whole sum NULL. The other-exempt name is text and keeps its NULL; the
            // remaining stems are amounts and read NULL as 0.
            QString expr;
            if (s == QLatin1String("YCAL_TOT_AMT"))
                expr = QStringLiteral("COALESCE(%1.YCAL_SAL_AMT, 0) + COALESCE(%1.YCAL_BON1_AMT, 0)"
                                      " + COALESCE(%1.YCAL_BON2_AMT, 0)")
                           .arg(x);
            else if (s == QLatin1String("YCAL_FTAX_OTH_NAME"))
                expr = x + u'.' + s;
            else
                expr = QStringLiteral("COALESCE(%1.%2, 0)").arg(x, s);
            sql += QStringLiteral(",\n       ") + expr + u' ' + s + u'_' + n;
        }
        sql += QStringLiteral(",\n");
        // The month test belongs to the join condition; in the where clause it would drop
        // employees who lack that month.
        joins += QStringLiteral("  left join QE021DT %1 on %1.EMP_NO = A.EMP_NO and %1.YCAL_YEAR = A.YCAL_YEAR"
                                " and %1.YCAL_PAY_YM = A.YCAL_YEAR || '%2'\n")
                     .arg(x, mm);
    }
    // Each month's block ends in a comma, so the constant TMP is needed to close the select list.
    return sql
        + QStringLiteral("       ' ' TMP\n"
                         "  from QE020MS A\n"
                         "  join QA010MS N on A.EMP_NO = N.EMP_NO\n")
        + joins + QStringLiteral(" where 1 = 1\n");
}

QString combinedSheetSql(const QString &settlement, const QString &ledger)
{
    QString columns = QStringLiteral("B.YCAL_HM1D_CNT");
    for (const QString &c : ledgerMonthColumns())
        columns += QStringLiteral(", B.") + c;
    // The inner join drops a settlement row that has no ledger row of the same employee and year,
    // so both statements need matching conditions. The settlement statement must also give
    // YCAL_TYPE and EMP_K_NAME for the order.
    return QStringLiteral("SELECT A.*, ") + columns + QStringLiteral("\n  FROM (") + settlement
        + QStringLiteral(") A\n  JOIN (") + ledger
        + QStringLiteral(") B ON A.EMP_NO = B.EMP_NO AND A.YCAL_YEAR = B.YCAL_YEAR\n"
                         " ORDER BY A.YCAL_TYPE, A.EMP_K_NAME, A.EMP_NO");
}

QString collectRefundColumnsSql(const QString &alias)
{
    // With results INCM 1000, RESD 100 and SPC -300 the split gives P_INCM_AMT 1000, P_RESD_AMT
    // 100 and M_SPC_AMT -300; the sum is 800, so P_TOT_AMT is 800 and M_TOT_AMT 0.
    const QString a = alias + u'.';
    QStringList lines;
    const char *const taxes[] = { "INCM", "RESD", "SPC" };
    QString sum;
    for (const char *tax : taxes) {
        const QString result = a + QStringLiteral("YCAL_TAX_RSLT_") + QLatin1String(tax) + QStringLiteral("_AMT");
        sum += (sum.isEmpty() ? QString() : QStringLiteral(" + ")) + QStringLiteral("COALESCE(") + result
            + QStringLiteral(", 0)");
        // A NULL result fails both comparisons and so gives 0 on both sides.
        lines << QStringLiteral("CASE WHEN %1 > 0 THEN %1 ELSE 0 END P_%2_AMT").arg(result, QLatin1String(tax))
              << QStringLiteral("CASE WHEN %1 < 0 THEN %1 ELSE 0 END M_%2_AMT").arg(result, QLatin1String(tax));
    }
    lines << QStringLiteral("CASE WHEN %1 > 0 THEN %1 ELSE 0 END P_TOT_AMT").arg(sum)
          << QStringLiteral("CASE WHEN %1 < 0 THEN %1 ELSE 0 END M_TOT_AMT").arg(sum);
    return lines.join(QStringLiteral(",\n"));
}

} // namespace insa::procs::settlement
