/*
 * Turns a month, a day or a selection into SQL text with named parameters; the caller hands a
 * query to LabCostStatement::prepare and runs it. Small helpers return SQL fragments, many of
 * which assume fixed aliases: R for the monthly result, L for the labourer, W for the wage row and
 * X for the grouped inner select. The two cost lists work in layers: costValuesSql yields one row
 * of values per labourer, and costSumsSql adds those rows up per group outside it. The arrays
 * kSummed, kCounted and kHistory feed both the SQL and the field lists of the total rows, which
 * keeps the two in step.
 */
#include "database/procs/labour/pay/LabourCost.h"

#include "database/procs/common/LabourSql.h"
#include "framework/lib/CodeListSql.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

#include <QDate>

namespace insa::labour::pay {

namespace {

// The result columns every labour-cost list reads as stored (QG120MS under R); the deduction
// DEDU_AMOU and the unemployment items are read by each list its own way.
const char *const kResultColumns[] = { "TOT_WORK_DAY", "TOT_HOLI_DAY", "TOT_OT_TIME", "TOT_NI_TIME", "TOT_WORK_AMOU",
    "TOT_HOLI_AMOU", "TOT_OT_AMOU", "TOT_NI_AMOU", "ALLW_AMOU", "RETR_PAYM", "EDUC_DAY", "EDUC_AMOU", "ACCU_HOLI",
    "PAYM_HOLI", "ADD_BONUS_DAY", "DAY_HOLI_CNT", "DAY_HOLI_AMOU", "ALLW_ADD_AMOU", "YEAR_HOLI", "YEAR_AMOU",
    "ALLW_FOOD_AMOU", "B050_CNT", "B050_AMT", "TOT_PAYM_AMOU", "PAYM_AMOU", "RETR_ANNU", "RETR_MEDI", "TAX_ANNU",
    "TAX_MEDI", "TAX_INCM", "TAX_RESD", "EQUI_AMOU", "DEDU_ADD_AMOU", "DEDU_HAIR_AMOU" };

// The columns the cost lists sum per group, in their grids' order, and the items whose labourers
// they count (a labourer counts when his value is not 0).
const char *const kSummed[] = { "BASIC_AMOU", "TOT_WORK_AMOU", "TOT_PAYM_AMOU", "TOT_OT_TIME", "TOT_OT_AMOU",
    "TOT_NI_TIME", "TOT_NI_AMOU", "ADD_BONUS_DAY", "ADD_BONUS_AMOU", "YEAR_HOLI", "YEAR_AMOU", "EDUC_DAY", "EDUC_AMOU",
    "ACCU_HOLI", "PAYM_HOLI", "TOT_WORK_DAY", "TOT_HOLI_DAY", "DAY_HOLI_CNT", "DAY_HOLI_AMOU", "SUB_AMOU" };
// In a pair the output name comes first, then the value tested. The count reads that value from X,
// so the second name must also stand in kSummed; otherwise the inner select has no such column.
const char *const kCounted[][2] = { { "OT_INWON", "TOT_OT_AMOU" }, { "NI_INWON", "TOT_NI_AMOU" },
    { "ADD_BONUS_INWON", "ADD_BONUS_DAY" }, { "YEAR_HOLI_INWON", "YEAR_HOLI" }, { "EDUC_DAY_INWON", "EDUC_DAY" },
    { "ACCU_HOLI_INWON", "ACCU_HOLI" }, { "DAY_HOLI_INWON", "DAY_HOLI_CNT" } };

// One NULL term makes a whole SQL addition NULL: with TOT_WORK_AMOU 1000 and YEAR_AMOU NULL,
// BASIC_AMOU would be NULL instead of 1000.
QString nvl(const QString &expr)
{
    return QStringLiteral("COALESCE(%1, 0)").arg(expr);
}

// TRUNC(days * wage) for days of at most two decimals: whole won, the same on both engines.
QString truncAmountSql(const QString &days, const QString &wage)
{
    // Rounding to whole hundredths first keeps a floating-point product just under its true value
    // from losing a won; the integer division then drops the hundredths. 1.55 days at 100001 are
    // 155001.55, so 15500155 after rounding and 155001 at the end. A NULL day count or wage gives
    // NULL.
    return QStringLiteral("(CAST(ROUND(100 * (%1) * (%2)) AS BIGINT) / 100)").arg(days, wage);
}

// Takes an expression holding 'YYYYMM' and repeats it in the text, so '202403' is shown as
// '2024-03'.
QString shownMonthSql(const QString &monthExpr)
{
    return QStringLiteral("SUBSTR(%1, 1, 4) || '-' || SUBSTR(%1, 5, 2)").arg(monthExpr);
}

// A scalar subquery rather than a join: a code without a ZX010MS row yields NULL and the labourer
// stays in the list. `head` is spliced in as a literal, so pass constants such as "Q058", not
// input.
QString codeNameSql(const char *head, const QString &codeExpr)
{
    return QStringLiteral("(SELECT Z.DETAIL_NAME FROM ZX010MS Z WHERE Z.HEAD = '%1' AND Z.DETAIL = %2)")
        .arg(QLatin1String(head), codeExpr);
}

QString sexNameSql(const QString &sexExpr)
{
    return QStringLiteral("(CASE %1 WHEN 'M' THEN '남' WHEN 'F' THEN '여' END)").arg(sexExpr);
}

// "판관" or "재무" by the accounting department's affiliation flag.
QString accountingKindSql(const QString &deptExpr)
{
    return QStringLiteral("(SELECT CASE AK.DEPT_AFF_YN WHEN 'P' THEN '판관' WHEN 'N' THEN '재무' END FROM QA160MS AK "
                          "WHERE AK.AFF_DEPT_CODE = %1)")
        .arg(deptExpr);
}

// `alias` must differ from the alias used inside `deptExpr`. With alias X and the expression
// X.ACCT_DEPT, the inner table would hide the outer row and the lookup would no longer follow it.
QString deptNameSql(const QString &deptExpr, const QString &alias)
{
    return QStringLiteral("(SELECT %2.AFF_DEPT_NAME FROM QA160MS %2 WHERE %2.AFF_DEPT_CODE = %1)").arg(deptExpr, alias);
}

QString resultColumnsSql()
{
    QStringList out;
    for (const char *c : kResultColumns)
        out << QStringLiteral("R.") + QLatin1String(c);
    return out.join(QStringLiteral(", "));
}

// The per-labourer values the cost lists sum, over the result R (and the wage row W for the work
// and holiday amounts).
QString costValuesSql(bool withWage)
{
    // The two totals overlap: YEAR_AMOU, EDUC_AMOU and PAYM_HOLI go into both BASIC_AMOU and
    // SUB_AMOU, so adding the two counts them twice. With work 1000, year 50 and overtime 200 and
    // the rest 0, BASIC_AMOU is 1050 and SUB_AMOU 250.
    QString sql = QStringLiteral("%1 + %2 + %3 + %4 AS BASIC_AMOU, %5 + %6 + %7 + %2 + %3 + %4 + %8 AS SUB_AMOU")
                      .arg(nvl(QStringLiteral("R.TOT_WORK_AMOU")), nvl(QStringLiteral("R.YEAR_AMOU")),
                          nvl(QStringLiteral("R.EDUC_AMOU")), nvl(QStringLiteral("R.PAYM_HOLI")),
                          nvl(QStringLiteral("R.TOT_OT_AMOU")), nvl(QStringLiteral("R.TOT_NI_AMOU")),
                          nvl(QStringLiteral("R.ADD_BONUS_AMOU")), nvl(QStringLiteral("R.DAY_HOLI_AMOU")));
    // The two totals are already in the text and are no columns of R, so they are skipped here;
    // every other name in kSummed must be a column of QG120MS.
    for (const char *c : kSummed) {
        const QLatin1String column(c);
        if (column != u"BASIC_AMOU" && column != u"SUB_AMOU")
            sql += QStringLiteral(", %1 AS %2").arg(nvl(QStringLiteral("R.") + column), column);
    }
    // DAY_COST is left without a default: a NULL wage makes the labourer's amount NULL, and SUM
    // passes over it. The truncation happens per labourer, before summing, so a group total is a
    // sum of whole amounts.
    if (withWage)
        sql += QStringLiteral(", %1 AS WORK_AMOU, %2 AS HOLI_AMOU")
                   .arg(truncAmountSql(nvl(QStringLiteral("R.TOT_WORK_DAY")), QStringLiteral("W.DAY_COST")),
                       truncAmountSql(nvl(QStringLiteral("R.TOT_HOLI_DAY")), QStringLiteral("W.DAY_COST")));
    return sql;
}

// The group's head count, sums and counts of the per-labourer values under X.
QString costSumsSql(bool withWage)
{
    // `withWage` must have the same value as in the costValuesSql call of the inner select, since
    // WORK_AMOU and HOLI_AMOU exist under X only then. COUNT(*) counts result rows, including
    // those whose values are all 0.
    QString sql = QStringLiteral("COUNT(*) AS INWON");
    QStringList summed;
    for (const char *c : kSummed)
        summed << QLatin1String(c);
    if (withWage)
        summed << QStringLiteral("WORK_AMOU") << QStringLiteral("HOLI_AMOU");
    for (const QString &c : summed)
        sql += QStringLiteral(", SUM(X.%1) AS %1").arg(c);
    for (const auto &c : kCounted)
        sql += QStringLiteral(", SUM(CASE WHEN X.%1 <> 0 THEN 1 ELSE 0 END) AS %2")
                   .arg(QLatin1String(c[1]), QLatin1String(c[0]));
    return sql;
}

} // namespace

// The names in `params` carry no colon: "pMONT" is bound to :pMONT. The SQL has to be prepared
// before the values can be bound to it.
void LabCostStatement::prepare(db::Query &query) const
{
    query.prepare(sql);
    for (const auto &p : params)
        query.bind(p.first, p.second);
}

LabCostStatement labCostRowsSql(LabCostRows rows, const LabourMonth &month, const QString &name, LabCostSort sort)
{
    const bool ledger = rows == LabCostRows::Ledger;
    const QDate first = QDate::fromString(month.month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    // Days are added to the first of the month, so 24 gives the 25th and 14 the 15th: for 202403
    // the ledger reads the tree of 2024-03-25 and the statements that of 2024-03-15.
    const QString treeDay = first.addDays(ledger ? 24 : 14).toString(Qt::ISODate);
    QString sql
        = QStringLiteral("SELECT T.AFF_CODE, T.AFF_NAME, T.AFFR_NAME, T.SORT_ORD, L.LAB_NO, %1 AS LAB_NAME, "
                         "L.LAB_K_NAME, %2 AS CONT_NAME, %3 AS RESINO, %4 AS LABSEX, L.LAB_BGN_DATE, "
                         "L.LAB_END_DATE, %5, ")
              .arg(codeNameSql("Q051", QStringLiteral("L.LAB_CLAS")), ContNameSql(QStringLiteral("L.CONT_TYPE")),
                  ledger ? ResiNoShownSql(QStringLiteral("L.RESI_NO")) : ResiNoMaskedSql(QStringLiteral("L.RESI_NO")),
                  sexNameSql(QStringLiteral("L.LAB_SEX")), resultColumnsSql());
    if (ledger) {
        // A NULL MEDI_TAYN, as for a labourer without a wage row, is tested first because it would
        // otherwise fall into the ELSE and be shown as '미공제'. The bonus is rounded to tens, and
        // the divisor 10.0 forces a decimal division: 12347 becomes 1234.7, then 1235, then 12350,
        // where an integer division would end at 12340. The work and holiday amounts use the same
        // truncation as the department list.
        sql += QStringLiteral(
            "D.AFF_DEPT_NAME AS ACC_NAME, %1 AS BANK_NAME, %2 AS BANK_ACCT_NO, TRIM(FN_ZA010MS_04(L.LAB_EMAIL)) AS "
            "LAB_EMAIL, TRIM(COALESCE(FN_ZA010MS_04(L.LAB_ADDR1), '') || ' ' || COALESCE(FN_ZA010MS_04(L.LAB_ADDR2), "
            "'')) AS LAB_ADDR, L.EDUC_TERM, W.DAY_COST, W.TIME_COST, W.TIME_COST * 1.5 AS OT_COST, W.TIME_COST * 1.5 "
            "AS NI_COST, (CASE WHEN W.MEDI_TAYN IS NULL THEN NULL WHEN W.MEDI_TAYN = '0' THEN '공제' ELSE '미공제' "
            "END) AS MEDI_TAYN, %3 AS WORK_AMOU, %4 AS HOLI_AMOU, R.TOT_PAYM_AMOU - R.PAYM_AMOU AS DEDU_PAYM, "
            "CAST(ROUND(R.ADD_BONUS_AMOU / 10.0) AS BIGINT) * 10 AS ADD_BONUS_AMOU, R.DEDU_AMOU, "
            "COALESCE(R.EQUI_AMOU, 0) + COALESCE(R.DEDU_AMOU, 0) AS DEDU_TOT, COALESCE(R.RETR_UNEM, 0) AS RETR_UNEM, "
            "COALESCE(R.TAX_UNEM, 0) AS TAX_UNEM FROM QG120MS R JOIN QG010MS L ON L.LAB_NO = R.LAB_NO %5 "
            "LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = L.DEPT_CODE ")
                   .arg(codeNameSql("Q058", QStringLiteral("L.BANK_CODE")),
                       BankAcctShownSql(QStringLiteral("L.BANK_ACCT_NO")),
                       truncAmountSql(QStringLiteral("R.TOT_WORK_DAY"), QStringLiteral("W.DAY_COST")),
                       truncAmountSql(QStringLiteral("R.TOT_HOLI_DAY"), QStringLiteral("W.DAY_COST")),
                       LabWageAsOfSQL(QStringLiteral("L.LAB_NO"), QStringLiteral(":pDATE15")));
    } else {
        // This branch joins no wage row, so a wage column added here needs the join and the
        // :pDATE15 parameter that the ledger has.
        sql += QStringLiteral("COALESCE(R.TOT_WORK_DAY, 0) + COALESCE(R.TOT_HOLI_DAY, 0) AS TOT_DAY, "
                              "R.ADD_BONUS_AMOU, R.TOT_PAYM_AMOU - R.PAYM_AMOU AS DEDU_AMOU, R.DEDU_AMOU AS D_AMOU, "
                              "R.RETR_UNEM, R.TAX_UNEM FROM QG120MS R JOIN QG010MS L ON L.LAB_NO = R.LAB_NO ");
    }
    // The tree is outer joined on the work area: a labourer whose area is not in the tree of that
    // day is still listed, with empty department columns.
    sql += QStringLiteral("LEFT JOIN (%1) T ON T.AFF_CODE = L.WORK_AREA WHERE R.OCCU_MONT = :pMONT")
               .arg(GetDeptTreeSql(treeDay, QStringLiteral("N")));
    LabCostStatement out;
    out.params << qMakePair(QStringLiteral("pMONT"), QVariant(month.month));
    // :pDATE15 stands only in the ledger's text, so it is supplied only there; text and parameters
    // have to change together.
    if (ledger)
        out.params << qMakePair(QStringLiteral("pDATE15"), QVariant(month.toDate));
    if (!name.trimmed().isEmpty()) {
        // One parameter serves both comparisons, but the escape clause belongs to a single LIKE
        // and is therefore repeated after each. The parentheses keep the OR from escaping the
        // month condition, which would bring in the rows of other months.
        sql += QStringLiteral(" AND (L.LAB_NO LIKE :pNAME %1 OR L.LAB_K_NAME LIKE :pNAME %1)")
                   .arg(QLatin1String(db::kLikeEscape));
        out.params << qMakePair(QStringLiteral("pNAME"), QVariant(db::likeContains(name.trimmed())));
    }
    switch (sort) {
    case LabCostSort::DeptAndNo:
        // Labourers without a tree row get the order 99999 and come after departments with a
        // smaller one. LAB_NO makes the order within a department definite.
        sql += QStringLiteral(" ORDER BY COALESCE(T.SORT_ORD, 99999), T.AFF_CODE, L.LAB_NO");
        break;
    case LabCostSort::No:
        sql += QStringLiteral(" ORDER BY L.LAB_NO");
        break;
    case LabCostSort::Name:
        // The number separates labourers of the same name, so their order does not change between
        // runs.
        sql += QStringLiteral(" ORDER BY L.LAB_K_NAME, L.LAB_NO");
        break;
    }
    out.sql = sql;
    return out;
}

// A result row takes part only if it has a wage row and its department is valid on month.toDate,
// has the affiliation flag 'Y' and a type other than '0' and '1'. The totals can therefore be
// lower than those of labCostByMonthSql for the same month. One labourer counts in one group, that
// of the AFF_DEPT and ACCT_DEPT of his latest wage row.
LabCostStatement labCostByDeptSql(const LabourMonth &month)
{
    LabCostStatement out;
    out.sql
        = QStringLiteral("SELECT T.SORT_ORD, T.DEPT_CODE AS AFF_CODE, T.DEPT_NAME AS AFF_NAME, X.ACCT_DEPT, %1 AS "
                         "ACC_NAME, %2 AS AFF_YN, %3 FROM (SELECT W.AFF_DEPT, W.ACCT_DEPT, %4 FROM QG120MS R JOIN "
                         "QG060MS W ON W.LAB_NO = R.LAB_NO AND W.STAN_DATE = %5 WHERE R.OCCU_MONT = :pMONT) X JOIN "
                         "QA160MS_DATE T ON T.DEPT_CODE = X.AFF_DEPT AND :pDATE15 BETWEEN T.BGN_DATE AND T.END_DATE "
                         "AND T.DEPT_AFF_YN = 'Y' AND T.DEPT_TYPE NOT IN ('0', '1') GROUP BY T.SORT_ORD, "
                         "T.DEPT_CODE, T.DEPT_NAME, X.ACCT_DEPT ORDER BY T.SORT_ORD, T.DEPT_CODE, X.ACCT_DEPT")
              .arg(deptNameSql(QStringLiteral("X.ACCT_DEPT"), QStringLiteral("AN")),
                  accountingKindSql(QStringLiteral("X.ACCT_DEPT")), costSumsSql(true), costValuesSql(true),
                  LabLatestStanDateSql(QStringLiteral("R.LAB_NO"), QStringLiteral(":pDATE15")));
    out.params << qMakePair(QStringLiteral("pMONT"), QVariant(month.month))
               << qMakePair(QStringLiteral("pDATE15"), QVariant(month.toDate));
    return out;
}

LabCostStatement labCostByMonthSql(const LabourMonth &from, const LabourMonth &to)
{
    LabCostStatement out;
    // Both ends are included. Months are compared as 'YYYYMM', whose order is also the calendar
    // order: 202312 comes before 202401. A month without result rows gives no row, not a row of
    // zeros. No wage row is read, hence `false` for both helpers.
    out.sql = QStringLiteral("SELECT X.OCCU_MONT, %1 FROM (SELECT R.OCCU_MONT, %2 FROM QG120MS R WHERE R.OCCU_MONT "
                             "BETWEEN :pFROM AND :pTO) X GROUP BY X.OCCU_MONT ORDER BY X.OCCU_MONT")
                  .arg(costSumsSql(false), costValuesSql(false));
    out.params << qMakePair(QStringLiteral("pFROM"), QVariant(from.month))
               << qMakePair(QStringLiteral("pTO"), QVariant(to.month));
    return out;
}

// Uses the same arrays as costSumsSql, so the names match its output; `byDept` corresponds to its
// `withWage`. The order differs: here WORK_AMOU and HOLI_AMOU come last, while the select puts
// them before the counts, so look fields up by name and not by position.
QStringList labCostSummedFields(bool byDept)
{
    QStringList out { QStringLiteral("INWON") };
    for (const char *c : kSummed)
        out << QLatin1String(c);
    for (const auto &c : kCounted)
        out << QLatin1String(c[0]);
    if (byDept)
        out << QStringLiteral("WORK_AMOU") << QStringLiteral("HOLI_AMOU");
    return out;
}

LabCostStatement labHeadcountSql(const QString &date)
{
    // A fixed 365 days, not the same calendar day: across a leap day the result is one day later,
    // so 2024-03-01 gives 2023-03-02.
    const QString lastYear = QDate::fromString(date, Qt::ISODate).addDays(-365).toString(Qt::ISODate);
    // One select per day, giving a row for each labourer under contract who has a wage row by
    // then. The constants `pre` and `last` mark which day the row counts for, so a single sum per
    // column can separate the two days later.
    const auto onDay = [](const QString &day, const char *pre, const char *last) {
        return QStringLiteral("SELECT W.AFF_DEPT, W.ACCT_DEPT, %1 AS PRE, %2 AS LST FROM QG010MS L JOIN QG060MS W "
                              "ON W.LAB_NO = L.LAB_NO AND W.STAN_DATE = %3 WHERE %4")
            .arg(QLatin1String(pre), QLatin1String(last), LabLatestStanDateSql(QStringLiteral("L.LAB_NO"), day),
                UnderContractSql(QStringLiteral("L"), day));
    };
    LabCostStatement out;
    // UNION ALL is essential: the rows carry no labourer number, and a plain UNION would merge all
    // labourers of one department pair into one. With 12 labourers on the day and 10 a year
    // before, 22 rows give PRE_CNT 12, LAST_CNT 10 and CNT_CHA 2. ORDER BY goes by position, names
    // before codes, so moving a selected column changes the sorting.
    out.sql = QStringLiteral("SELECT X.AFF_DEPT, X.ACCT_DEPT, %1 AS AFF_DEPT_NAME, %2 AS ACC_DEPT_NAME, %3 AS AFF_YN, "
                             "SUM(X.PRE) AS PRE_CNT, SUM(X.LST) AS LAST_CNT, SUM(X.PRE) - SUM(X.LST) AS CNT_CHA FROM "
                             "(%4 UNION ALL %5) X GROUP BY X.AFF_DEPT, X.ACCT_DEPT ORDER BY 3, 4, 1, 2")
                  .arg(deptNameSql(QStringLiteral("X.AFF_DEPT"), QStringLiteral("DA")),
                      deptNameSql(QStringLiteral("X.ACCT_DEPT"), QStringLiteral("DB")),
                      accountingKindSql(QStringLiteral("X.ACCT_DEPT")), onDay(QStringLiteral(":pDATE"), "1", "0"),
                      onDay(QStringLiteral(":pLAST"), "0", "1"));
    out.params << qMakePair(QStringLiteral("pDATE"), QVariant(date))
               << qMakePair(QStringLiteral("pLAST"), QVariant(lastYear));
    return out;
}

LabCostStatement labBankLedgerSql(const QString &month)
{
    LabCostStatement out;
    // RESI_NO is the masked number here, whereas labHistoryLabourersSql uses that name for the
    // readable one. The account number is given readable. A missing bank code or work area sorts
    // as blank text instead of wherever the engine places NULL.
    out.sql = QStringLiteral("SELECT L.BANK_CODE, %1 AS BANK_NAME, %2 AS BANK_ACCT_NO, L.WORK_AREA, D.AFF_DEPT_NAME, "
                             "L.LAB_NO, L.LAB_K_NAME, %3 AS RESI_NO, R.PAYM_AMOU FROM QG120MS R JOIN QG010MS L ON "
                             "L.LAB_NO = R.LAB_NO LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = L.WORK_AREA WHERE "
                             "R.OCCU_MONT = :pMONT ORDER BY COALESCE(L.BANK_CODE, ''), COALESCE(L.WORK_AREA, ''), "
                             "L.LAB_K_NAME, L.LAB_NO")
                  .arg(codeNameSql("Q058", QStringLiteral("L.BANK_CODE")),
                      BankAcctShownSql(QStringLiteral("L.BANK_ACCT_NO")), ResiNoMaskedSql(QStringLiteral("L.RESI_NO")));
    out.params << qMakePair(QStringLiteral("pMONT"), QVariant(month));
    return out;
}

LabCostStatement labDeptCostSql(const LabourMonth &month, bool allDepartments)
{
    LabCostStatement out;
    // The month condition belongs to the join and not to WHERE: there it would discard the
    // departments without a cost row and turn the LEFT join into an inner one. Those departments
    // come out with NULL amounts.
    out.sql = QStringLiteral("SELECT T.DEPT_CODE, T.R_NAME, C.PAY_BASI, C.PAY_OVER, C.PENS_ANNU, C.PENS_MEDI, "
                             "C.PENS_UNEM, C.WORK_DAY, C.HOLI_DAY, C.OT_TIME, C.NI_TIME FROM (%1) T %2 JOIN QG130MS C "
                             "ON C.DEPT_CODE = T.DEPT_CODE AND C.OCCU_MONT = :pMONT WHERE T.R_NAME IS NOT NULL ORDER "
                             "BY T.SORT_ORD")
                  .arg(GetDeptTreeSql(month.toDate, QStringLiteral("Y")),
                      allDepartments ? QStringLiteral("LEFT") : QStringLiteral("INNER"));
    out.params << qMakePair(QStringLiteral("pMONT"), QVariant(month.month));
    return out;
}

LabCostStatement labHistoryLabourersSql(const LabHistorySelection &s)
{
    LabCostStatement out;
    QString sql = QStringLiteral("SELECT L.LAB_NO, %1 AS RESI_NO, %2 AS RESINO, L.LAB_K_NAME, L.WORK_AREA, "
                                 "D.AFF_DEPT_NAME, %3 AS CONT_NAME, %4 AS SEX_NAME, L.LAB_BGN_DATE, L.LAB_END_DATE "
                                 "FROM QG010MS L LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = L.WORK_AREA WHERE ")
                      .arg(ResiNoShownSql(QStringLiteral("L.RESI_NO")), ResiNoMaskedSql(QStringLiteral("L.RESI_NO")),
                          ContNameSql(QStringLiteral("L.CONT_TYPE")), sexNameSql(QStringLiteral("L.LAB_SEX")));
    // With `stan` only the end date counts: the labourers under contract on that day are taken,
    // and bgnDate, basis and contract are ignored.
    if (s.stan) {
        sql += UnderContractSql(QStringLiteral("L"), QStringLiteral(":pEND_DATE"));
        out.params << qMakePair(QStringLiteral("pEND_DATE"), QVariant(s.endDate));
    } else {
        sql += s.basis == 1 ? QStringLiteral("L.LAB_BGN_DATE BETWEEN :pBGN_DATE AND :pEND_DATE")
                            : QStringLiteral("L.REQU_DATE BETWEEN :pBGN_DATE AND :pEND_DATE");
        // The contract choice applies to basis 0 only. Basis 1 already demands a begin date within
        // the range, which no row without LAB_BGN_DATE can meet.
        if (s.basis == 0 && s.contract == 1)
            sql += QStringLiteral(" AND L.LAB_BGN_DATE IS NOT NULL");
        else if (s.basis == 0 && s.contract == 2)
            sql += QStringLiteral(" AND L.LAB_BGN_DATE IS NULL");
        out.params << qMakePair(QStringLiteral("pBGN_DATE"), QVariant(s.bgnDate))
                   << qMakePair(QStringLiteral("pEND_DATE"), QVariant(s.endDate));
    }
    // The name is used as given, unlike in labCostRowsSql, so the caller must have trimmed it: a
    // lone blank would count as a filter.
    if (!s.name.isEmpty()) {
        sql += QStringLiteral(" AND L.LAB_K_NAME LIKE :pNAME ") + QLatin1String(db::kLikeEscape);
        out.params << qMakePair(QStringLiteral("pNAME"), QVariant(db::likeContains(s.name)));
    }
    out.sql = sql + QStringLiteral(" ORDER BY L.LAB_K_NAME, L.LAB_NO");
    return out;
}

namespace {

// The history's columns after the month, in the grid's order.
const char *const kHistory[] = { "TOT_PAYM_AMOU", "DEDU_AMOU", "PAYM_AMOU", "DAY_COST", "TOT_WORK_DAY", "TOT_HOLI_DAY",
    "TOT_WORK_AMOU", "TOT_HOLI_AMOU", "TOT_OT_TIME", "TOT_OT_AMOU", "TOT_NI_TIME", "TOT_NI_AMOU", "ADD_BONUS_DAY",
    "ADD_BONUS_AMOU", "ACCU_HOLI", "PAYM_HOLI", "YEAR_AMOU", "EDUC_DAY", "EDUC_AMOU", "ALLW_AMOU", "RETR_PAYM",
    "ALLW_ADD_AMOU", "TAX_UNEM", "RETR_UNEM", "TAX_ANNU", "RETR_ANNU", "TAX_MEDI", "RETR_MEDI", "D_AMOU", "EQUI_AMOU",
    "DEDU_ADD_AMOU" };

} // namespace

LabCostStatement labPayHistorySql(const QString &labNo)
{
    QStringList columns;
    // Most names are read straight from R; the exceptions are handled by name. DEDU_AMOU is the
    // gross less the net, and the stored column of that name moves to D_AMOU. DAY_COST is looked
    // up per month, '202403' asking for the wage at '2024-03-15'. EDUC_DAY stays NULL unless an
    // education amount was paid.
    for (const char *c : kHistory) {
        const QLatin1String column(c);
        if (column == u"DEDU_AMOU")
            columns << QStringLiteral("R.TOT_PAYM_AMOU - R.PAYM_AMOU AS DEDU_AMOU");
        else if (column == u"D_AMOU")
            columns << QStringLiteral("R.DEDU_AMOU AS D_AMOU");
        else if (column == u"DAY_COST")
            columns << LabWageColumnAtSql(QStringLiteral("DAY_COST"), QStringLiteral("R.LAB_NO"),
                           shownMonthSql(QStringLiteral("R.OCCU_MONT")) + QStringLiteral(" || '-15'"))
                    + QStringLiteral(" AS DAY_COST");
        else if (column == u"EDUC_DAY")
            columns << QStringLiteral("(CASE WHEN COALESCE(R.EDUC_AMOU, 0) <> 0 THEN R.EDUC_DAY END) AS EDUC_DAY");
        else
            columns << QStringLiteral("R.") + column;
    }
    LabCostStatement out;
    out.sql = QStringLiteral("SELECT %1 AS OCCU_MONT, %2 FROM QG120MS R WHERE R.LAB_NO = :pLAB_NO ORDER BY "
                             "R.OCCU_MONT DESC")
                  .arg(shownMonthSql(QStringLiteral("R.OCCU_MONT")), columns.join(QStringLiteral(", ")));
    out.params << qMakePair(QStringLiteral("pLAB_NO"), QVariant(labNo));
    return out;
}

bool labCostIsTextField(const QString &field)
{
    // The comparison is exact, including case. A new text column of any statement above has to be
    // entered here, or a list whose first value is NULL will treat it as a number.
    static const QStringList texts { "AFF_CODE", "AFF_NAME", "AFFR_NAME", "ACC_NAME", "ACCT_DEPT", "AFF_DEPT", "AFF_YN",
        "AFF_DEPT_NAME", "ACC_DEPT_NAME", "LAB_NO", "LAB_NAME", "LAB_K_NAME", "CONT_NAME", "RESINO", "RESI_NO",
        "LABSEX", "SEX_NAME", "LAB_BGN_DATE", "LAB_END_DATE", "BANK_CODE", "BANK_NAME", "BANK_ACCT_NO", "LAB_EMAIL",
        "LAB_ADDR", "MEDI_TAYN", "OCCU_MONT", "WORK_AREA", "DEPT_CODE", "R_NAME" };
    return texts.contains(field);
}

// Returns the very names that labPayHistorySql selects, so an entry added to kHistory reaches the
// query and the total row together.
QStringList labPayHistorySummedFields()
{
    QStringList out;
    for (const char *c : kHistory)
        out << QLatin1String(c);
    return out;
}

} // namespace insa::labour::pay
