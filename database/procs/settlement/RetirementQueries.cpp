#include "database/procs/settlement/RetirementQueries.h"

#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/FlagMarkSql.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace insa::procs::settlement {

namespace {

// The settlement's own columns (QE010MS A) as both lists select them; `bonusTotal` is the
// expression of RCAL_BON_YM_TOT_AMT, and the retirement list adds the sum of the extra payments.
QString settlementColumns(bool interim)
{
    QStringList c { QStringLiteral("A.RCAL_RET_DATE"), QStringLiteral("A.RCAL_TYPE"),
        QStringLiteral("A.RCAL_CALC_YN") };
    auto mark = [](const char *flag) {
        return QStringLiteral("CASE A.%1 WHEN 'Y' THEN '%2' WHEN 'N' THEN '%3' END")
            .arg(QLatin1String(flag), lib::kMarkYes, lib::kMarkNo);
    };
    c << mark("RCAL_CALC_YN") + QStringLiteral(" RCAL_CALC_OX") << QStringLiteral("A.RCAL_CLOSE_YN")
      << mark("RCAL_CLOSE_YN") + QStringLiteral(" RCAL_CLOSE_OX");
    for (const char *col : { "RCAL_MNG_NO", "RCAL_BGN_DATE", "RCAL_END_DATE", "RCAL_RPT_CONT_YEAR", "RCAL_RPT_CONT_MON",
             "RCAL_CONT_YEAR", "RCAL_CONT_MON", "RCAL_CONT_DAY" })
        c << QStringLiteral("A.") + QLatin1String(col);
    for (int n = 1; n <= 3; ++n)
        c << QStringLiteral("A.RCAL_SAL_%1_YM").arg(n) << QStringLiteral("A.RCAL_SAL_%1_AMT").arg(n);
    // The windows of the (up to four) pay months the calculation used, for the statements.
    c << QStringLiteral("A.RCAL_SAL_4_YM") << QStringLiteral("A.RCAL_SAL_4_AMT");
    for (int n = 1; n <= 4; ++n)
        for (const char *part : { "FROM", "TO", "DAY", "A001", "OTH" })
            c << QStringLiteral("A.RCAL_SAL_%1_%2").arg(n).arg(QLatin1String(part));
    c << QStringLiteral("A.RCAL_SAL_TOT_AMT") << QStringLiteral("A.RCAL_SAL_AVG_AMT");
    for (int n = 1; n <= 12; ++n)
        c << QStringLiteral("A.RCAL_BON_%1_YM").arg(n) << QStringLiteral("A.RCAL_BON_%1_AMT").arg(n)
          << QStringLiteral("A.RCAL_BON_%1_RATE").arg(n);
    for (const char *col :
        { "RCAL_BON_TOT_AMT", "RCAL_BON_CONV_AMT", "RCAL_MVAC_ALOW", "RCAL_YVAC_ALOW", "RCAL_HOLI_ALOW" })
        c << QStringLiteral("A.") + QLatin1String(col);
    // The year's bonuses and leave allowances: the retirement list counts the accumulated leave in.
    c << (interim ? QStringLiteral("A.RCAL_BON_TOT_AMT + A.RCAL_MVAC_ALOW + A.RCAL_YVAC_ALOW RCAL_BON_YM_TOT_AMT")
                  : QStringLiteral("A.RCAL_BON_CONV_AMT + A.RCAL_MVAC_ALOW + A.RCAL_YVAC_ALOW + A.RCAL_HOLI_ALOW "
                                   "RCAL_BON_YM_TOT_AMT"));
    for (const char *col : { "RCAL_BON_AVG_AMT", "RCAL_PAY_AVG_AMT", "RCAL_AVG_DAY", "RCAL_RET_AMT", "RCAL_HONR_AMT",
             "RCAL_RET_INSU_AMT", "RCAL_OTH_PAYM_AMT" })
        c << QStringLiteral("A.") + QLatin1String(col);
    if (!interim)
        c << QStringLiteral("A.RCAL_HONR_AMT + A.RCAL_RET_INSU_AMT + A.RCAL_OTH_PAYM_AMT RCAL_HONR_AMT2");
    // The tax steps the print forms explain: the years of service counted, the interim pay and
    // its tax, the conversion deduction.
    for (const char *col : { "RCAL_TOT_YEAR", "RCAL_INTER_AMT", "RCAL_INTER_TAX", "RCAL_CHANGE_DAMT" })
        c << QStringLiteral("A.") + QLatin1String(col);
    for (const char *col : { "RCAL_RET_TOT_AMT", "RCAL_RET_DAMT", "RCAL_ASSE_STND_AMT", "RCAL_ASSE_YEAR_AVG_AMT",
             "RCAL_TAX_YEAR_AVG_AMT", "RCAL_TAX_AMT", "RCAL_TAX_DAMT", "RCAL_TAX_CALC_AMT", "RCAL_TAX_CALC_INCM_AMT",
             "RCAL_TAX_CALC_RESD_AMT", "RCAL_TAX_CALC_SPC_AMT" })
        c << QStringLiteral("A.") + QLatin1String(col);
    // The income tax withheld (after the deferred tax; the retirement list selects the deferred
    // tax with the final pay).
    c << QStringLiteral("A.RCAL_TAX_REAL_INCM_AMT");
    if (interim)
        c << QStringLiteral("A.RCAL_BANK_AMT") << QStringLiteral("A.RCAL_BANK_TAX");
    c << QStringLiteral("A.RCAL_TAX_CALC_INCM_AMT + A.RCAL_TAX_CALC_RESD_AMT + A.RCAL_TAX_CALC_SPC_AMT "
                        "RCAL_TAX_CALC_TOT_AMT")
      << QStringLiteral("A.RCAL_RET_REAL_AMT") << QStringLiteral("A.RCAL_REM");
    return c.join(QStringLiteral(", "));
}

// The employee's columns of both lists beside the standard ones.
QString personColumns()
{
    return QStringLiteral("B.EMP_CNTRY_CODE, ") + CodeNameSQL(QStringLiteral("Z0001"), SqlExpr("B.EMP_CNTRY_CODE"))
        + QStringLiteral(" EMP_CNTRY_NAME, B.EMP_RESIDENT_YN, TRIM(FN_ZA010MS_04(B.EMP_ADDR1) || ' ' || "
                         "FN_ZA010MS_04(B.EMP_ADDR2)) EMP_ADDR, ");
}

// The conditions of the search on the settlement A.
QString searchConditions(bool interim, CalcFilter calc)
{
    QString where = QStringLiteral(" WHERE A.RCAL_TYPE = '%1' AND A.RCAL_RET_DATE BETWEEN :pRCAL_RET_DATE_From AND "
                                   ":pRCAL_RET_DATE_To AND A.EMP_NO LIKE :pEMP_NO %2")
                        .arg(interim ? QStringLiteral("2") : QStringLiteral("1"))
                        .arg(QLatin1String(db::kLikeEscape));
    if (calc == CalcFilter::Calculated)
        where += QStringLiteral(" AND A.RCAL_CALC_YN = 'Y'");
    else if (calc == CalcFilter::NotCalculated)
        where += QStringLiteral(" AND (A.RCAL_CALC_YN = 'N' OR A.RCAL_CALC_YN IS NULL)");
    return where;
}

// The pay month ('YYYYMM') of a date column by the pay base day :pPAY_DAY: a day before it
// belongs to the month's pay, the pay day and later to the next month's.
QString payMonthSql(const QString &date)
{
    return QStringLiteral("CASE WHEN CAST(SUBSTR(%1, 9, 2) AS INTEGER) < CAST(:pPAY_DAY AS INTEGER) THEN "
                          "SUBSTR(%1, 1, 4) || SUBSTR(%1, 6, 2) ELSE SUBSTR(ADD_MONTHS(%1, 1), 1, 4) || "
                          "SUBSTR(ADD_MONTHS(%1, 1), 6, 2) END")
        .arg(date);
}

// The year a settlement date is filed in: its own, the next one from 16 December on.
QString attributionYearSql(const QString &date)
{
    return QStringLiteral("CASE WHEN SUBSTR(%1, 6, 5) < '12-16' THEN SUBSTR(%1, 1, 4) ELSE CAST(CAST(SUBSTR(%1, 1, "
                          "4) AS INTEGER) + 1 AS VARCHAR(4)) END")
        .arg(date);
}

// The allowances (CA) and deductions (CD) of the leavers' settlement runs, one row per employee
// and pay month; the two are summed apart so that neither multiplies the other.
QString finalPaySql()
{
    auto max = [](const char *table, const char *code, const char *item) {
        return QStringLiteral("MAX(CASE WHEN L.%1 = '%2' THEN L.%3 END)")
            .arg(QLatin1String(table), QLatin1String(code), QLatin1String(item));
    };
    const QString allw = QStringLiteral("ALLW_CODE"), allwAmt = QStringLiteral("ALLW_AMT");
    QStringList a;
    for (const char *code : { "A001", "B022", "B033", "C001", "C002", "C003", "C004" })
        a << max("ALLW_CODE", code, "ALLW_AMT") + u' ' + QLatin1String(code);
    a << QStringLiteral("SUM(CASE WHEN L.ALLW_CODE NOT IN ('A001', 'B033', 'C004', 'C001', 'C002', 'C003', 'B032', "
                        "'B022', 'Z012', 'Z013', 'Z014') THEN L.ALLW_AMT END) OTH_AMT");
    QStringList d;
    for (const char *code : { "A011", "A012", "A021", "B011", "B012", "B021", "B022" })
        d << max("DEDU_CODE", code, "DEDU_AMT") + u' ' + QLatin1String(code);
    d << QStringLiteral("SUM(CASE WHEN L.DEDU_CODE NOT IN ('A011', 'A012', 'A021', 'B011', 'B012', 'B021', 'B022', "
                        "'Z000', 'Z001', 'Z002') THEN L.DEDU_AMT END) OTH_DEDUAMT");
    auto runs = [](const char *table, const QStringList &columns) {
        return QStringLiteral("(SELECT R.EMP_NO, R.PAY_YM, %1 FROM QD110MS R JOIN %2 L ON L.PAY_YM = R.PAY_YM AND "
                              "L.PAY_CODE = R.PAY_CODE AND L.EMP_NO = R.EMP_NO WHERE R.PAY_RCAL_YN = 'Y' AND "
                              "R.PAY_CODE = '01' GROUP BY R.EMP_NO, R.PAY_YM)")
            .arg(columns.join(QStringLiteral(", ")), QLatin1String(table));
    };
    const QString month = payMonthSql(QStringLiteral("A.RCAL_RET_DATE"));
    return QStringLiteral(" LEFT JOIN %1 CA ON CA.EMP_NO = A.EMP_NO AND CA.PAY_YM = %3 LEFT JOIN %2 CD ON CD.EMP_NO "
                          "= A.EMP_NO AND CD.PAY_YM = %3")
        .arg(runs("QD111DT", a), runs("QD112DT", d), month);
}

// The basic pay and other allowances of each retirement row's own three salary months (pay codes
// '01' and '91'); a month counts when it has both.
QString salaryMonthsSql()
{
    QStringList sums;
    for (int n = 1; n <= 3; ++n)
        sums << QStringLiteral("SUM(CASE WHEN M.NO = '%1' THEN M.A001 END) A001_AMT%1, SUM(CASE WHEN M.NO = '%1' THEN "
                               "M.OTH END) OTH_AMT%1")
                    .arg(n);
    return QStringLiteral(
        " LEFT JOIN (SELECT M.EMP_NO, M.RCAL_RET_DATE, %1 FROM (SELECT R.EMP_NO, R.RCAL_RET_DATE, CASE WHEN L.PAY_YM "
        "= R.RCAL_SAL_1_YM THEN '1' WHEN L.PAY_YM = R.RCAL_SAL_2_YM THEN '2' ELSE '3' END NO, SUM(CASE WHEN "
        "L.ALLW_CODE = 'A001' THEN L.ALLW_AMT END) A001, SUM(CASE WHEN L.ALLW_CODE NOT IN ('A001', 'Z012', 'C001', "
        "'C003', 'Z013', 'Z014', 'C004', 'B047') THEN L.ALLW_AMT END) OTH FROM QE010MS R JOIN QD111DT L ON L.EMP_NO "
        "= R.EMP_NO AND L.PAY_CODE IN ('01', '91') AND L.PAY_YM IN (R.RCAL_SAL_1_YM, R.RCAL_SAL_2_YM, "
        "R.RCAL_SAL_3_YM) WHERE R.RCAL_TYPE = '1' GROUP BY R.EMP_NO, R.RCAL_RET_DATE, R.RCAL_SAL_1_YM, "
        "R.RCAL_SAL_2_YM, L.PAY_YM HAVING SUM(CASE WHEN L.ALLW_CODE = 'A001' THEN 1 END) > 0 AND SUM(CASE WHEN "
        "L.ALLW_CODE NOT IN ('A001', 'Z012', 'C001', 'C003', 'Z013', 'Z014', 'C004', 'B047') THEN 1 END) > 0) M "
        "GROUP BY M.EMP_NO, M.RCAL_RET_DATE) D ON D.EMP_NO = A.EMP_NO AND D.RCAL_RET_DATE = A.RCAL_RET_DATE")
        .arg(sums.join(QStringLiteral(", ")));
}

} // namespace

QString settlementListSql(bool interim, CalcFilter calc)
{
    const QString where = searchConditions(interim, calc);
    if (interim) {
        const QString inner = QStringLiteral("SELECT ")
            + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.RCAL_RET_DATE"), true)
            + AnnAsOfSQL(SqlExpr("B.EMP_NO"), SqlExpr("A.RCAL_RET_DATE"), QStringLiteral("ANN_AFF_DEPT_CODE"))
            + QStringLiteral(" ANN_AFF_DEPT_CODE, ") + personColumns() + settlementColumns(true)
            + QStringLiteral(" FROM QE010MS A JOIN QA010MS B ON B.EMP_NO = A.EMP_NO") + where;
        // Each row beside the department version in force at its date.
        return QStringLiteral("SELECT D.BGN_DATE, D.SORT_ORD, D.DEPT_CODE, S.* FROM (") + inner
            + QStringLiteral(") S LEFT JOIN ") + DeptAsOfSQL(QStringLiteral("X"))
            + QStringLiteral(" D ON D.DEPT_CODE = S.ANN_AFF_DEPT_CODE AND D.BGN_DATE <= S.RCAL_RET_DATE AND "
                             "D.END_DATE >= S.RCAL_RET_DATE ORDER BY S.RCAL_RET_DATE DESC, D.BGN_DATE, D.SORT_ORD, "
                             "D.DEPT_CODE, S.EMP_POS_CODE, S.EMP_NO");
    }
    QStringList payItems;
    for (const char *code : { "A001", "C001", "C002", "C003", "C004" })
        payItems << QStringLiteral("CA.%1").arg(QLatin1String(code));
    return QStringLiteral("SELECT ")
        + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.RCAL_RET_DATE"), false)
        + QStringLiteral("B.EMP_AFF_DEPT_CODE, ") + personColumns() + settlementColumns(false)
        + QStringLiteral(
            ", CA.A001, COALESCE(CA.B022, 0) + COALESCE(CA.B033, 0) B022B033, CA.C001 + CA.C002 C001C002, "
            "COALESCE(CA.C001, 0) C001, CA.C002, CA.C004, CA.C003, CD.A011, CD.A012, CD.A021, CD.B011, CD.B012, "
            "COALESCE(CD.B011, 0) + COALESCE(CD.B012, 0) B011B012, COALESCE(CD.B021, 0) + COALESCE(CD.B022, 0) "
            "B021B022, CA.OTH_AMT, CD.OTH_DEDUAMT, D.A001_AMT1, D.A001_AMT2, D.A001_AMT3, D.OTH_AMT1, D.OTH_AMT2, "
            "D.OTH_AMT3, E.YCAL_TAX_RSLT_INCM_AMT, E.YCAL_TAX_RSLT_RESD_AMT, A.RCAL_BANK_AMT, A.RCAL_BANK_TAX, "
            "A.RCAL_TAX_CALC_INCM_AMT - A.RCAL_BANK_TAX DIFF_INCM_AMT, CAST(A.RCAL_TAX_CALC_INCM_AMT - "
            "A.RCAL_BANK_TAX AS BIGINT) / 10 DIFF_RESD_AMT FROM QE010MS A JOIN QA010MS B ON B.EMP_NO = A.EMP_NO")
        + finalPaySql() + salaryMonthsSql()
        + QStringLiteral(" LEFT JOIN QE020MS E ON E.EMP_NO = A.EMP_NO AND E.YCAL_TYPE = '2' AND E.YCAL_YEAR = ")
        + attributionYearSql(QStringLiteral("A.RCAL_RET_DATE")) + where
        + QStringLiteral(" ORDER BY A.RCAL_RET_DATE DESC, A.EMP_NO");
}

void prepareSettlementList(db::Query &query, bool interim, const SettlementSearch &search, int payDay)
{
    query.prepare(settlementListSql(interim, search.calc));
    query.bind(QStringLiteral("pRCAL_RET_DATE_From"),
        search.fromDate.isEmpty() ? QStringLiteral("1900-01-01") : search.fromDate);
    query.bind(
        QStringLiteral("pRCAL_RET_DATE_To"), search.toDate.isEmpty() ? QStringLiteral("2100-01-01") : search.toDate);
    query.bind(QStringLiteral("pEMP_NO"), db::likePrefix(search.empNo));
    if (!interim)
        query.bind(QStringLiteral("pPAY_DAY"), payDay > 0 ? payDay : 32);
}

} // namespace insa::procs::settlement
