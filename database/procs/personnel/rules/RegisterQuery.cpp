/*
 * Builds the text of one select for the joiners' or the leavers' register; the caller runs it and
 * binds :pSTART_DATE and :pEND_DATE. The fragments in register_detail refer to fixed table
 * aliases, B for the employee in QA010MS and A for the order in QA140MS, so a statement that uses
 * them must keep those names. threeItems supplies the pay amounts as the joined table PY, from the
 * pay run for leavers and from the fixed allowances for joiners. RegisterSQL finishes the leavers'
 * statement and returns early; the rest of it builds the joiners' statement.
 */
#include "database/procs/personnel/rules/RegisterQuery.h"

#include "database/procs/common/PaySql.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"

namespace insa::registers {

namespace register_detail {

// The school name of the employee's last entered schooling completed as type 1 (of two rows of
// the same entry month, the one that graduated last).
const char kEducName[]
    = "(select (select EDU.EDUC_NAME from QJ020MS EDU where EDU.EDUC_CLAS = S.SCHS_SCHL_CLAS_CODE"
      " and EDU.AREA_CODE = S.SCHS_SCHL_AREA_CODE and EDU.EDUC_CODE = S.SCHS_SCHL_EDUC_CODE)"
      " from QA030MS S where S.EMP_NO = B.EMP_NO and S.SCHS_COMP_BA_TYPE = '1' and S.SCHS_ENT_YM is not null"
      " order by S.SCHS_ENT_YM desc, S.SCHS_GRA_YM desc limit 1) EDUC_NAME";

// Each half has its own COALESCE because joining a text with NULL gives NULL: without it an
// employee lacking the second address line would lose the first one too.
const char kAddress[] = "COALESCE(FN_ZA010MS_04(B.EMP_ADDR1), '') || COALESCE(FN_ZA010MS_04(B.EMP_ADDR2), '') EMP_ADDR";

// Whole months from the day before the start of service to the retirement date (as the
// original's months_between: a whole month when the days match or both dates are month ends).
const char kServiceMonths[]
    = "(select (CAST(SUBSTR(X.R, 1, 4) AS INTEGER) - CAST(SUBSTR(X.S, 1, 4) AS INTEGER)) * 12"
      " + CAST(SUBSTR(X.R, 6, 2) AS INTEGER) - CAST(SUBSTR(X.S, 6, 2) AS INTEGER)"
      " - case when SUBSTR(X.R, 9, 2) < SUBSTR(X.S, 9, 2) and not (X.R = LAST_DAY(X.R) and X.S = LAST_DAY(X.S))"
      " then 1 else 0 end"
      " from (select ADD_DAYS(B.EMP_WORK_BGN_DATE, -1) S, B.EMP_RET_DATE R) X"
      " where X.S is not null and X.R is not null)";

// The pay month of leaving, 'YYYYMM'.
const char kPayMonth[]
    = "case when SUBSTR(B.EMP_RET_DATE, 9, 2) >= '16'"
      " then SUBSTR(B.EMP_RET_DATE, 1, 4) || SUBSTR(B.EMP_RET_DATE, 6, 2)"
      " else SUBSTR(ADD_MONTHS(B.EMP_RET_DATE, -1), 1, 4) || SUBSTR(ADD_MONTHS(B.EMP_RET_DATE, -1), 6, 2) end";

// Turns the rows of the items A001, B001 and B002 into three columns, one row for each combination
// of `keys`. `where` must already hold a condition, as " and ALLW_CODE in" is appended to it, and
// `otherWhere` must begin with a blank because it directly follows the alias PY. RegisterSQL
// replaces the text "SUM(CASE" for joiners, so that spelling has to stay.
QString threeItems(const QString &amount, const QString &keys, const QString &where, const QString &otherWhere)
{
    // ELSE 0 gives an item missing from the group a 0 instead of NULL. The joiners' test for A001
    // = 0 and the totals in both registers build on that.
    return QStringLiteral("(select %2, SUM(CASE WHEN ALLW_CODE = 'A001' THEN %1 ELSE 0 END) A001,"
                          " SUM(CASE WHEN ALLW_CODE = 'B001' THEN %1 ELSE 0 END) B001,"
                          " SUM(CASE WHEN ALLW_CODE = 'B002' THEN %1 ELSE 0 END) B002"
                          " from %3 and ALLW_CODE in ('A001', 'B001', 'B002') group by %2)")
               .arg(amount, keys, where)
        + QStringLiteral(" PY%1").arg(otherWhere);
}

} // namespace register_detail

using namespace register_detail;

QString RegisterSQL(Kind kind, db::Engine engine)
{
    // The reason's name is read for the order row A, so each order shows its own reason even when
    // an employee has several in the period.
    const QString reasonName = CodeNameSQL(QStringLiteral("Q042"), SqlExpr("A.ANN_REAS_CODE"));
    QString sql = QStringLiteral("select ") + EmpColumnsSQL(EmpColsAllButBasic, QStringLiteral("B"));
    if (kind == Kind::Leavers) {
        // The divisions by 12 are integer divisions. Service from 2020-03-01 to 2022-08-31 counts
        // from 2020-02-29: 24 months plus 6 is 30, and day 31 is not below 29, so nothing is taken
        // off. That shows as 2년6월 and as 30월. If either date is missing both columns stay NULL.
        // PAY_OTH and PAY_TOT are 0 when the month has no pay run.
        sql += QStringLiteral(
            "       (select CAST(M.N / 12 AS VARCHAR(4)) || '년' || CAST(M.N - (M.N / 12) * 12 AS VARCHAR(2))"
            " || '월' from (select %1 N) M where M.N is not null) YEARS,\n"
            "       (select CAST(M.N AS VARCHAR(5)) || '월' from (select %1 N) M where M.N is not null) MONTHS,\n"
            "       B.EMP_AFF_DEPT_CODE, D1.AFF_DEPT_NAME AFF_DEPT_NAME,\n"
            "       B.EMP_ACC_DEPT_CODE, D2.AFF_DEPT_NAME ACC_DEPT_NAME,\n"
            "       %2,\n"
            "       COALESCE(PY.A001, 0) PAY_A001, COALESCE(PY.B001, 0) PAY_B001, COALESCE(PY.B002, 0) PAY_B002,\n"
            "       CASE WHEN PY.EMP_NO IS NULL THEN 0 ELSE COALESCE(FO.OTH, 0) END PAY_OTH,\n"
            "       CASE WHEN PY.EMP_NO IS NULL THEN 0"
            " ELSE PY.A001 + PY.B001 + PY.B002 + COALESCE(FO.OTH, 0) END PAY_TOT,\n"
            "       %3,\n"
            "       R.RCAL_RET_TOT_AMT, R.RCAL_CONT_YEAR, R.RCAL_CONT_MON, R.RCAL_CONT_DAY,\n"
            "       A.ANN_REAS_CODE, A.ANN_REM, %4 ANN_NAME\n"
            "  from QA140MS A\n"
            "  join QA010MS B on B.EMP_NO = A.EMP_NO\n"
            "  left join QA160MS D1 on D1.AFF_DEPT_CODE = B.EMP_AFF_DEPT_CODE\n"
            "  left join QA160MS D2 on D2.AFF_DEPT_CODE = B.EMP_ACC_DEPT_CODE\n")
                   .arg(QLatin1String(kServiceMonths), QLatin1String(kAddress), QLatin1String(kEducName), reasonName);
        // Pay code 01 of the month of leaving: retirement on 2024-03-16 takes 202403, on
        // 2024-03-15 it takes 202402. Grouping by employee and month leaves one row to join, so
        // the join does not multiply the orders.
        sql += QStringLiteral("  left join ")
            + threeItems(QStringLiteral("ALLW_AMT"), QStringLiteral("EMP_NO, PAY_YM"),
                QStringLiteral("QD111DT where PAY_CODE = '01'"),
                QStringLiteral(" on PY.EMP_NO = B.EMP_NO and PY.PAY_YM = %1\n").arg(QLatin1String(kPayMonth)));
        // FO adds up the other fixed allowances that have no end date; these come from QD041DT,
        // not from the pay run. Both ends of the period are included. The departments are left
        // joins, so a leaver whose department is missing in QA160MS stays in the list.
        sql += QStringLiteral(
            "  left join (select EMP_NO, SUM(PALW_AMT) OTH from QD041DT where PAY_CODE = '01'"
            " and ALLW_CODE not in ('A001', 'B001', 'B002') and PALW_END_DATE is null group by EMP_NO) FO\n"
            "    on FO.EMP_NO = B.EMP_NO\n"
            "  left join QE010MS R on R.EMP_NO = B.EMP_NO and R.RCAL_TYPE = '1'\n"
            " where A.ANN_DATE between :pSTART_DATE and :pEND_DATE\n"
            "   and A.ANN_CODE in ('10', '27', '29', '30')\n"
            " order by B.EMP_RET_DATE, B.EMP_NO");
        return sql;
    }
    // The basic pay at hire: the salary table's amount for the class of the hire order and the
    // step of its date, in the table's version in force at that date.
    const QString salary
        = QStringLiteral("(select %1 from QA140HS H\n"
                         "  where H.EMP_NO = B.EMP_NO and H.ANN_CODE = '01' order by H.ANN_SEQ_NO desc limit 1)")
              .arg(procs::payroll::basicPaySql(
                  engine, QStringLiteral("H.EMP_NO"), QStringLiteral("H.ANN_DATE"), QStringLiteral("H.ANN_CLS_CODE")));
    // YEARS and MONTHS are blanks, which keeps these columns present in both registers. The
    // departments are those of the order, not the employee's present ones, and their joins are
    // inner: an order whose department is missing in QA160MS does not appear. Without a PY row
    // PAY_A001 is NULL while the other pay columns are 0.
    sql += QStringLiteral("       %1 ANN_NAME, A.ANN_REM, ' ' YEARS, ' ' MONTHS,\n"
                          "       A.ANN_AFF_DEPT_CODE, D1.AFF_DEPT_NAME AFF_DEPT_NAME,\n"
                          "       A.ANN_ACC_DEPT_CODE, D2.AFF_DEPT_NAME ACC_DEPT_NAME,\n"
                          "       %2,\n"
                          "       CASE WHEN PY.EMP_NO IS NULL THEN NULL WHEN PY.A001 = 0 THEN COALESCE(%3, 0)"
                          " ELSE PY.A001 END PAY_A001,\n"
                          "       COALESCE(PY.B001, 0) PAY_B001, COALESCE(PY.B002, 0) PAY_B002,\n"
                          "       CASE WHEN PY.EMP_NO IS NULL THEN 0 ELSE COALESCE(HO.OTH, 0) END PAY_OTH,\n"
                          "       CASE WHEN PY.EMP_NO IS NULL THEN 0"
                          " ELSE PY.A001 + PY.B001 + PY.B002 + COALESCE(HO.OTH, 0) END PAY_TOT,\n"
                          "       %4\n"
                          "  from QA140MS A\n"
                          "  join QA010MS B on B.EMP_NO = A.EMP_NO\n"
                          "  join QA160MS D1 on D1.AFF_DEPT_CODE = A.ANN_AFF_DEPT_CODE\n"
                          "  join QA160MS D2 on D2.AFF_DEPT_CODE = A.ANN_ACC_DEPT_CODE\n")
               .arg(reasonName, QLatin1String(kAddress), salary, QLatin1String(kEducName));
    // The largest amount of each item, of any pay code, beginning on the entry date.
    sql += QStringLiteral("  left join ")
        + QString(threeItems(QStringLiteral("PALW_AMT"), QStringLiteral("EMP_NO, PALW_BGN_DATE"),
                      QStringLiteral("QD041DT where 1 = 1"),
                      QStringLiteral(" on PY.EMP_NO = B.EMP_NO and PY.PALW_BGN_DATE = B.EMP_ENT_DATE\n")))
              .replace(QStringLiteral("SUM(CASE"), QStringLiteral("MAX(CASE"));
    // HO sums the remaining allowances of pay code 01 that begin on the entry date. The end date
    // is not looked at, so an allowance that has ended since still counts as pay at hire. The pair
    // of employee and begin date matches the one in PY, giving one row for each joiner.
    sql += QStringLiteral(
        "  left join (select EMP_NO, PALW_BGN_DATE, SUM(PALW_AMT) OTH from QD041DT where PAY_CODE = '01'"
        " and ALLW_CODE not in ('A001', 'B001', 'B002') group by EMP_NO, PALW_BGN_DATE) HO\n"
        "    on HO.EMP_NO = B.EMP_NO and HO.PALW_BGN_DATE = B.EMP_ENT_DATE\n"
        " where A.ANN_DATE between :pSTART_DATE and :pEND_DATE\n"
        "   and A.ANN_CODE in ('01', '22', '26', '28')\n"
        " order by B.EMP_ENT_DATE, B.EMP_NO");
    return sql;
}

} // namespace insa::registers
