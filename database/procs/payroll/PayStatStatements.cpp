/*
 * Builds the SQL of the payroll statistics tabs for one pay run, together with its bound values,
 * label column and columns to be totalled; the finished statements are returned, not run here.
 * PayStatRun::make comes first: it fixes the as-of rule, the run date and the excluded employees,
 * so that the builders share one view of the run. payStatStatement then passes that run and a tab
 * number to a dispatcher, which picks the builder. The as-of rule decides both the SQL text and
 * which parameters are bound, so the two must be changed together. The database is touched during
 * building only for settings such as the standard-income rule and fixed post dates.
 */
#include "database/procs/payroll/PayStatStatements.h"

#include "database/procs/payroll/CostStatements.h"
#include "database/procs/payroll/LineStatSql.h"
#include "database/procs/payroll/Months.h"
#include "database/procs/payroll/StandardIncome.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/InfoValues.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

#include <QDate>

namespace insa::payroll {

namespace {

// True when the two flags agree, both 'N' or both 'Y'. A null in either flag makes it not true, so
// a CASE built on it falls to its ELSE branch.
QString payRule(const QString &a)
{
    return QStringLiteral("((%1.PAY_RCAL_YN = 'N' AND %1.PAY_YEAR_YN = 'N') OR (%1.PAY_RCAL_YN = 'Y' AND "
                          "%1.PAY_YEAR_YN = 'Y'))")
        .arg(a);
}

// The SQL expression for the date at which departments and employee data are looked up: one bound
// date for the whole run, or the pay date of the row itself. A sub-select behind `alias` must
// therefore carry PAY_DATE, and the caller must bind pAS_OF_DATE exactly when asOfIsDate is set.
QString asOf(const PayStatRun &r, const QString &alias)
{
    return r.asOfIsDate ? QStringLiteral(":pAS_OF_DATE") : alias + QStringLiteral(".PAY_DATE");
}

// Returns a condition that starts with AND, to be appended to an existing WHERE, and adds its
// values to `params`. Two excluded employees give " AND X.EMP_NO NOT IN (:pEXCL0, :pEXCL1)". Call
// it once per statement, since a second call would add the same parameter names again.
QString excludedSql(const PayStatRun &r, const QString &column, QList<QPair<QString, QVariant>> &params)
{
    const QStringList &excluded = r.excluded;
    // NOT IN with an empty list is not valid SQL, so without exclusions the condition is dropped
    // altogether.
    if (excluded.isEmpty())
        return QString();
    QStringList holders;
    for (int i = 0; i < excluded.size(); ++i) {
        // The SQL text takes the name with its colon, the parameter list without it; the index
        // keeps both in step.
        holders << QStringLiteral(":pEXCL%1").arg(i);
        params << qMakePair(QStringLiteral("pEXCL%1").arg(i), QVariant(excluded.at(i)));
    }
    return QStringLiteral(" AND %1 NOT IN (%2)").arg(column, holders.join(QStringLiteral(", ")));
}

// The tabs of pay rows A (with the HR department as of the as-of date) joined to one set of lines
// B, the employee C and the departments D. The pay totals (2) and the income tax (3) list every
// employee paid; the other tabs leave the excluded employees out.
PayStatStatement employeeStatement(const PayStatRun &r, int tabNo)
{
    PayStatStatement s;
    s.params << qMakePair(QStringLiteral("pPAY_YM"), QVariant(r.month))
             << qMakePair(QStringLiteral("pPAY_CODE"), QVariant(r.code));
    // Bound only when asOf writes the placeholder into the text; otherwise the rows' own PAY_DATE
    // is used and the statement has no such parameter.
    if (r.asOfIsDate)
        s.params << qMakePair(QStringLiteral("pAS_OF_DATE"), QVariant(r.toDate));
    // Has to cover the tabs that leave employees out; a tab number without a case of its own is
    // treated like the pay totals and keeps everyone.
    const bool excluding = tabNo == 6 || tabNo == 7 || tabNo == 8;
    const QString excl = excluding ? excludedSql(r, QStringLiteral("X.EMP_NO"), s.params) : QString();
    // The department is looked up here, inside the sub-select, so that the joins outside can use
    // A.DEPT_CODE like a plain column. PAY_DATE is selected because asOf refers to A.PAY_DATE
    // further out.
    const QString rows = QStringLiteral("(SELECT X.EMP_NO, X.PAY_DATE, X.PAY_ALLW_TOT_AMT, X.PAY_YEAR_YN, "
                                        "X.PAY_RCAL_YN, %1 DEPT_CODE FROM QD110MS X WHERE X.PAY_YM = :pPAY_YM AND "
                                        "X.PAY_CODE = :pPAY_CODE%2) A")
                             .arg(AnnAsOfSQL(SqlExpr("X.EMP_NO"), SqlExpr(asOf(r, QStringLiteral("X"))),
                                      QStringLiteral("ANN_AFF_DEPT_CODE")),
                                 excl);
    // The cases append their amount columns directly to this text, so the employee columns have to
    // end with their own separating comma.
    const QString head = QStringLiteral("SELECT D.SORT_ORD, D.DEPT_CODE, D.R_NAME, ")
        + EmpColumnsSQL(EmpColsBasic, QStringLiteral("C"), SqlExpr(asOf(r, QStringLiteral("A"))), true);
    // The inner join on the validity dates picks the department row in force at the as-of date; an
    // employee whose department has no such row drops out of the tab. WHERE 1 = 1 lets the kind
    // filter be appended whether or not it yields a condition.
    const QString tail = QStringLiteral(" JOIN QA010MS C ON C.EMP_NO = A.EMP_NO JOIN ")
        + DeptAsOfSQL(QStringLiteral("X"), false, true)
        + QStringLiteral(" D ON D.DEPT_CODE = A.DEPT_CODE AND D.BGN_DATE <= %1 AND D.END_DATE >= %1 WHERE 1 = 1")
              .arg(asOf(r, QStringLiteral("A")))
        + EmpKindFilter(EmpKindFlags[r.kind], QStringLiteral("C"))
        + QStringLiteral(" ORDER BY D.SORT_ORD, D.DEPT_CODE, C.EMP_POS_CODE, C.EMP_K_NAME, C.EMP_NO");
    const QString run = QStringLiteral("PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE");
    // One amount per employee, summed over the lines that meet `condition`, so joining it cannot
    // multiply the pay rows. The amount column follows from the table: ALLW_AMT for QD111DT,
    // DEDU_AMT for any other.
    auto lineSum = [&run](const char *table, const char *condition) {
        const bool allw = QLatin1String(table) == u"QD111DT";
        return QStringLiteral("(SELECT EMP_NO, SUM(%1) AMT FROM %2 WHERE %3 AND %4 GROUP BY EMP_NO)")
            .arg(allw ? QStringLiteral("ALLW_AMT") : QStringLiteral("DEDU_AMT"), QLatin1String(table), run,
                QLatin1String(condition));
    };
    s.label = QStringLiteral("ANN_AFF_DEPT_NAME");
    switch (tabNo) {
    // Turns the A011 and A012 lines into two columns of one row. A missing code counts as 0, so
    // the sum is never null: 50,000 of A011 without an A012 line gives 50,000, 0 and 50,000. An
    // employee with neither line is not listed.
    case 3:
        s.sql = head
            + QStringLiteral("A.PAY_ALLW_TOT_AMT, B.A011 DEDU_A011_AMT, B.A012 DEDU_A012_AMT, B.A011 + B.A012 "
                             "DEDU_INCM_TOT_AMT FROM %1 JOIN (SELECT EMP_NO, COALESCE(MAX(CASE WHEN DEDU_CODE = "
                             "'A011' THEN DEDU_AMT END), 0) A011, COALESCE(MAX(CASE WHEN DEDU_CODE = 'A012' THEN "
                             "DEDU_AMT END), 0) A012 FROM QD112DT WHERE %2 AND DEDU_CODE IN ('A011', 'A012') GROUP BY "
                             "EMP_NO) B ON B.EMP_NO = A.EMP_NO")
                  .arg(rows, run)
            + tail;
        s.summed = QStringList { QStringLiteral("PAY_ALLW_TOT_AMT"), QStringLiteral("DEDU_A011_AMT"),
            QStringLiteral("DEDU_A012_AMT"), QStringLiteral("DEDU_INCM_TOT_AMT") };
        break;
    // The A021 deductions of the year up to the run's month, one column per month. All twelve
    // columns exist in every run, and months after the run's stay 0: a run of 202403 fills 01 to
    // 03. The employees come from the run's own pay rows, so someone with earlier deductions but
    // no row in this run is absent.
    case 6: {
        QStringList months;
        // The month is padded to two digits because it is compared with characters 5 and 6 of
        // PAY_YM and also forms the column name: 3 becomes '03' and DEDU_A021_03_AMT.
        for (int m = 1; m <= 12; ++m)
            months << QStringLiteral("SUM(CASE WHEN SUBSTR(PAY_YM, 5, 2) = '%1' THEN DEDU_AMT ELSE 0 END) "
                                     "DEDU_A021_%1_AMT")
                          .arg(m, 2, 10, QLatin1Char('0'));
        // The outer select names the same twelve columns through B; the names must match those
        // built in `months`.
        QStringList shown;
        for (int m = 1; m <= 12; ++m)
            shown << QStringLiteral("B.DEDU_A021_%1_AMT").arg(m, 2, 10, QLatin1Char('0'));
        // The lower bound is January of the run's year, 202403 giving 202401. Months are compared
        // as text, which follows the calendar because they are year and month in fixed width.
        s.params << qMakePair(QStringLiteral("pYEAR_FROM"), QVariant(r.month.left(4) + QStringLiteral("01")));
        s.sql = head
            + QStringLiteral("B.DEDU_A021_TOT_AMT, %1 FROM %2 JOIN (SELECT EMP_NO, SUM(DEDU_AMT) DEDU_A021_TOT_AMT, "
                             "%3 FROM QD112DT WHERE PAY_CODE = :pPAY_CODE AND DEDU_CODE = 'A021' AND PAY_YM >= "
                             ":pYEAR_FROM AND PAY_YM <= :pPAY_YM GROUP BY EMP_NO) B ON B.EMP_NO = A.EMP_NO")
                  .arg(shown.join(QStringLiteral(", ")), rows, months.join(QStringLiteral(", ")))
            + tail;
        break;
    }
    case 7:
    case 8: {
        // Union dues, or the HR section's deductions (every code beginning with D).
        const bool dues = tabNo == 7;
        // The inner join lists just the employees who have a matching line. The LIKE pattern's own
        // percent sign survives because the arguments are put in with a single arg call, which
        // does not scan inserted text for placeholders.
        s.sql = head
            + QStringLiteral("B.AMT %1 FROM %2 JOIN %3 B ON B.EMP_NO = A.EMP_NO")
                  .arg(dues ? QStringLiteral("DEDU_C001_AMT") : QStringLiteral("DEDU_D_AMT"), rows,
                      lineSum("QD112DT", dues ? "DEDU_CODE = 'C001'" : "DEDU_CODE LIKE 'D%'"))
            + tail;
        break;
    }
    // Also reached by a tab number without a case. The left joins keep employees who have no such
    // lines, with 0. With a stored total of 3,000,000 and 200,000 on C002, agreeing flags show
    // 3,000,000 and differing ones 2,800,000. ALLW_Y_AMT is summed separately from the lines whose
    // item has ALLW_YN 'Y', less the listed codes, and is not affected by that rule.
    default:
        // The pay totals; a row outside the leave rule leaves its leave lines out of the total.
        s.sql = head
            + QStringLiteral(
                "%1 PSCL_SAL_CLS_NAME, COALESCE(B.AMT, 0) ALLW_A001_AMT, COALESCE(Y.AMT, 0) ALLW_Y_AMT, "
                "CASE WHEN %2 THEN A.PAY_ALLW_TOT_AMT ELSE A.PAY_ALLW_TOT_AMT - COALESCE(F.AMT, 0) END "
                "PAY_ALLW_TOT_AMT FROM %3 LEFT JOIN %4 B ON B.EMP_NO = A.EMP_NO LEFT JOIN (SELECT L.EMP_NO, "
                "SUM(L.ALLW_AMT) AMT FROM QD111DT L JOIN QD020MS I ON I.ALLW_CODE = L.ALLW_CODE AND "
                "I.ALLW_YN = 'Y' WHERE L.PAY_YM = :pPAY_YM AND L.PAY_CODE = :pPAY_CODE AND L.ALLW_CODE NOT "
                "IN ('B022', 'B026', 'B028', 'B032', 'B033', 'C001', 'C003') GROUP BY L.EMP_NO) Y ON "
                "Y.EMP_NO = A.EMP_NO LEFT JOIN %5 F ON F.EMP_NO = A.EMP_NO")
                  .arg(RefTableSQL(2, SqlExpr("A.EMP_NO"), SqlExpr(asOf(r, QStringLiteral("A")))),
                      payRule(QStringLiteral("A")), rows, lineSum("QD111DT", "ALLW_CODE = 'A001'"),
                      lineSum("QD111DT", "ALLW_CODE IN ('C002', 'C003')"))
            + tail;
        // These are aliases from the select list above; rename them in both places.
        s.summed = QStringList { QStringLiteral("ALLW_A001_AMT"), QStringLiteral("ALLW_Y_AMT"),
            QStringLiteral("PAY_ALLW_TOT_AMT") };
        break;
    }
    return s;
}

// National pension ('B02' lines, grade from B021, QH012MS) or health insurance ('B01', B011,
// QH011MS): this month's and the whole history's amounts of the pay code, the grade and its
// standard monthly income.
PayStatStatement insuranceStatement(db::Connection &c, const PayStatRun &r, bool pension)
{
    using procs::payroll::InsuranceTable;
    // One choice drives both the income expression and the grade table joined below, so the two
    // cannot come from different insurances.
    const InsuranceTable table = pension ? InsuranceTable::Pension : InsuranceTable::Health;
    const procs::payroll::StandardIncomeRule rule = procs::payroll::StandardIncomeRule::read(c);
    PayStatStatement s;
    // pTO_DATE is needed for every pay code, as it selects the period of the grade table;
    // pAS_OF_DATE may carry the same date but serves the employee lookups.
    s.params << qMakePair(QStringLiteral("pPAY_YM"), QVariant(r.month))
             << qMakePair(QStringLiteral("pPAY_CODE"), QVariant(r.code))
             << qMakePair(QStringLiteral("pTO_DATE"), QVariant(r.toDate));
    if (r.asOfIsDate)
        s.params << qMakePair(QStringLiteral("pAS_OF_DATE"), QVariant(r.toDate));
    const QString excl = excludedSql(r, QStringLiteral("X.EMP_NO"), s.params);
    // The stem selects the deduction lines by prefix and also names the amount columns: B02 gives
    // LIKE 'B02%' and DEDU_B02_YM_AMT.
    const QString stem = pension ? QStringLiteral("B02") : QStringLiteral("B01");
    const QString gradeCode = pension ? QStringLiteral("B021") : QStringLiteral("B011");
    const QString gradeName = pension ? QStringLiteral("DEDU_NPNS_GRADE") : QStringLiteral("DEDU_HINS_GRADE");
    // SORT_NAME repeats the name under an alias that ORDER BY can use without ambiguity. No grade
    // line in this month gives grade '0', and no matching grade row gives a standard income of 0.
    QString sql = QStringLiteral("SELECT ")
        + EmpColumnsSQL(EmpColsBasic, QStringLiteral("C"), SqlExpr(asOf(r, QStringLiteral("A"))), true)
        + QStringLiteral("C.EMP_K_NAME SORT_NAME, COALESCE(B.GRADE, '0') %1, COALESCE(G.STND_AMT, 0) STND_AMT, "
                         "B.YM_AMT DEDU_%2_YM_AMT, B.TOT_AMT DEDU_%2_TOT_AMT")
              .arg(gradeName, stem);
    // This column needs the QD040MS join added further down under the same condition; change both
    // together.
    if (!pension)
        sql += QStringLiteral(", P.PAY_HINS_NO");
    // B adds up the pay code's lines to the end of the run's month, so an employee paid in this
    // run with past lines alone still appears, with 0 for the month. The grade is read from the
    // remark of this month's grade line. The table's grade is cast to a number and back, so '05'
    // there matches a remark ' 5 ', which is only trimmed. A grade period without an end date
    // counts as open until 2100-01-01.
    sql += QStringLiteral(
        " FROM (SELECT X.EMP_NO, X.PAY_DATE FROM QD110MS X WHERE X.PAY_YM = :pPAY_YM AND X.PAY_CODE = "
        ":pPAY_CODE%1) A JOIN (SELECT EMP_NO, SUM(CASE WHEN PAY_YM = :pPAY_YM THEN DEDU_AMT ELSE 0 "
        "END) YM_AMT, SUM(DEDU_AMT) TOT_AMT, MAX(CASE WHEN PAY_YM = :pPAY_YM AND DEDU_CODE = '%2' "
        "THEN TRIM(DEDU_REM) END) GRADE FROM QD112DT WHERE PAY_CODE = :pPAY_CODE AND PAY_YM <= "
        ":pPAY_YM AND DEDU_CODE LIKE '%3%' GROUP BY EMP_NO) B ON B.EMP_NO = A.EMP_NO JOIN QA010MS C "
        "ON C.EMP_NO = A.EMP_NO LEFT JOIN (SELECT CAST(CAST(T.CLAS_GRAD AS INTEGER) AS VARCHAR(10)) "
        "CLAS_GRAD, %4 STND_AMT FROM %5 T JOIN QH010MS V ON V.FROM_DATE = T.FROM_DATE WHERE "
        "V.FROM_DATE <= :pTO_DATE AND COALESCE(V.TODA_DATE, '2100-01-01') >= :pTO_DATE) G ON "
        "G.CLAS_GRAD = B.GRADE")
               .arg(excl, gradeCode, stem, rule.incomeSql(table, QStringLiteral("T")),
                   procs::payroll::gradeTable(table));
    // A left join, so employees without a QD040MS row stay in the list with an empty number.
    if (!pension)
        sql += QStringLiteral(" LEFT JOIN QD040MS P ON P.EMP_NO = A.EMP_NO");
    sql += QStringLiteral(" WHERE 1 = 1") + EmpKindFilter(EmpKindFlags[r.kind], QStringLiteral("C"))
        + QStringLiteral(" ORDER BY SORT_NAME, C.EMP_SOC_ID, C.EMP_NO");
    s.sql = sql;
    s.label = QStringLiteral("ANN_AFF_DEPT_NAME");
    // Built from the same stem as the select list, so the names stay equal for both insurances.
    s.summed = QStringList { QStringLiteral("DEDU_%1_YM_AMT").arg(stem), QStringLiteral("DEDU_%1_TOT_AMT").arg(stem) };
    return s;
}

// The employees of kind '02' whose 3rd, 5th, 7th or 10th anniversary of the work start falls in
// the period; regular pay only.
PayStatStatement contStatement(const PayStatRun &r)
{
    PayStatStatement s;
    s.params << qMakePair(QStringLiteral("pPAY_YM"), QVariant(r.month))
             << qMakePair(QStringLiteral("pPAY_CODE"), QVariant(r.code))
             << qMakePair(QStringLiteral("pFROM_DATE"), QVariant(r.fromDate))
             << qMakePair(QStringLiteral("pTO_DATE"), QVariant(r.toDate));
    QStringList candidates;
    // Instead of adding years to each start date, the period is moved back. For 3 years and a
    // period of 2024-03-01 to 2024-03-31 the start must lie from 2021-03-01 to 2021-03-31, and the
    // anniversary is the start plus 36 months. The order of the arg calls matters: each fills the
    // lowest placeholder left, so %1 takes the years and %2 the months.
    for (int n : { 3, 5, 7, 10 })
        candidates << QStringLiteral(
            "SELECT EMP_NO, %1 CONT_YEAR, ADD_MONTHS(EMP_WORK_BGN_DATE, %2) APPL_BGN_DATE FROM "
            "QA010MS WHERE EMP_WORK_BGN_DATE >= ADD_MONTHS(CAST(:pFROM_DATE AS VARCHAR(10)), "
            "-%2) AND EMP_WORK_BGN_DATE <= ADD_MONTHS(CAST(:pTO_DATE AS VARCHAR(10)), -%2) AND "
            "EMP_KIND_CODE = '02'%3%4")
                          .arg(n)
                          .arg(12 * n)
                          .arg(EmpKindFilter(EmpKindFlags[r.kind]),
                              InServiceSQL(SqlExpr(":pFROM_DATE"), SqlExpr(":pTO_DATE")));
    // The B005 amount is the last one paid before this run, not the run's own: with lines in
    // 202401 and 202402, a run of 202403 shows the sum of 202402, and 0 if there is none.
    // Comparing '01' with the pay code makes other codes return no rows rather than fail. The
    // excluded employees are not left out here.
    s.sql = QStringLiteral("SELECT ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr(":pTO_DATE"), true)
        + QStringLiteral("K.CONT_YEAR, K.CONT_YEAR SORT_CONT_YEAR, K.APPL_BGN_DATE, COALESCE((SELECT SUM(L.ALLW_AMT) "
                         "FROM QD111DT L WHERE L.EMP_NO = K.EMP_NO AND L.PAY_CODE = :pPAY_CODE AND L.ALLW_CODE = "
                         "'B005' AND L.PAY_YM = (SELECT MAX(M.PAY_YM) FROM QD111DT M WHERE M.EMP_NO = K.EMP_NO AND "
                         "M.PAY_CODE = :pPAY_CODE AND M.ALLW_CODE = 'B005' AND M.PAY_YM < :pPAY_YM)), 0) "
                         "ALLW_B005_AMT FROM (%1) K JOIN QA010MS B ON B.EMP_NO = K.EMP_NO WHERE '01' = :pPAY_CODE%2 "
                         "ORDER BY SORT_CONT_YEAR, K.APPL_BGN_DATE, B.EMP_POS_CODE, B.EMP_K_NAME, B.EMP_NO")
              .arg(
                  candidates.join(QStringLiteral(" UNION ")), EmpKindFilter(EmpKindFlags[r.kind], QStringLiteral("B")));
    s.label = QStringLiteral("ANN_AFF_DEPT_NAME");
    s.summed = QStringList { QStringLiteral("ALLW_B005_AMT") };
    return s;
}

// Family members of employees with an open family allowance who no longer qualify, ages at the
// run's date.
PayStatStatement famPayStatement(const PayStatRun &r)
{
    PayStatStatement s;
    // The run date decides both the ages and the department and employee data; for a code that is
    // not dated it is the header's pay date when there is one.
    s.params << qMakePair(QStringLiteral("pPAY_CODE"), QVariant(r.code))
             << qMakePair(QStringLiteral("pST_DATE"), QVariant(r.runDate));
    // Without the hyphen the positions are fixed: 1 to 6 are the birth date as yymmdd and 7 is the
    // digit that tells century and sex. The expressions below cut the number by these positions.
    const QString number = QStringLiteral("REPLACE(FN_ZA010MS_04(F.FAM_SOC_ID), '-', '')");
    // Age in full years at the date from the birth date of the resident number.
    const QString century
        = QStringLiteral("(CASE WHEN SUBSTR(B.SOC, 7, 1) IN ('3', '4', '7', '8') THEN 2000 ELSE 1900 END)");
    // The year difference, less one when the birthday is still to come. At 2024-03-31 a number
    // starting 650401-1 gives 2024 - 1965 - 1 = 58, as 0331 sorts before 0401; 050331-3 gives 19,
    // the birthday itself counting as reached. The date must be in the form yyyy-mm-dd.
    const QString age = QStringLiteral(
        "(CAST(SUBSTR(:pST_DATE, 1, 4) AS INTEGER) - (%1 + CAST(SUBSTR(B.SOC, 1, 2) AS INTEGER)) - CASE WHEN "
        "SUBSTR(:pST_DATE, 6, 2) || SUBSTR(:pST_DATE, 9, 2) < SUBSTR(B.SOC, 3, 4) THEN 1 ELSE 0 END)")
                            .arg(century);
    // Relations 03 and 04 depend on sex as well as age: at 56 a woman (digit 2 or 6) qualifies and
    // a man (1 or 5) does not, his limit being 60. Relations 11 and 12 end on the 20th birthday,
    // while 06 and 07 have no age limit. Whatever matches no branch is 'N'.
    const QString qualifies = QStringLiteral(
        "CASE WHEN B.FAM_REL_CODE IN ('03', '04') AND SUBSTR(B.SOC, 7, 1) IN ('1', '5') AND %1 >= 60 THEN 'Y' "
        "WHEN B.FAM_REL_CODE IN ('03', '04') AND SUBSTR(B.SOC, 7, 1) IN ('2', '6') AND %1 >= 55 THEN 'Y' "
        "WHEN B.FAM_REL_CODE IN ('11', '12') AND %1 < 20 THEN 'Y' WHEN B.FAM_REL_CODE IN ('06', '07') THEN 'Y' "
        "ELSE 'N' END")
                                  .arg(age);
    // The outer select exists so that the computed PAY_YN can be tested in WHERE, which cannot see
    // aliases of its own level. A row is kept when the stored flag says 'Y' but the rule says 'N'.
    // An allowance is open while PALW_END_DATE is null. Numbers shorter than seven characters are
    // dropped because neither age nor sex can be read from them, and the output shows just the
    // first seven digits.
    s.sql = QStringLiteral("SELECT * FROM (SELECT D.SORT_ORD, D.DEPT_CODE, ")
        + EmpColumnsSQL(EmpColsBasic, QStringLiteral("C"), SqlExpr(":pST_DATE"), true)
        + QStringLiteral("%1 FAM_REL_NAME, B.FAM_NAME, SUBSTR(B.SOC, 1, 6) || '-' || SUBSTR(B.SOC, 7, 1) FAM_SOC_ID, "
                         "%2 FAM_AGE, B.FAM_PAY_YN, %3 PAY_YN, C.EMP_POS_CODE SORT_POS FROM (SELECT F.EMP_NO, "
                         "F.PALW_AMT, %4 DEPT_CODE FROM QD041DT F WHERE F.PAY_CODE = :pPAY_CODE AND F.ALLW_CODE = "
                         "'C005' AND F.PALW_END_DATE IS NULL) A JOIN (SELECT F.EMP_NO, F.FAM_REL_CODE, F.FAM_NAME, "
                         "F.FAM_PAY_YN, %5 SOC FROM QA020MS F WHERE F.FAM_REL_CODE IN ('03', '04', '06', '07', '11', "
                         "'12')) B ON B.EMP_NO = A.EMP_NO AND LENGTH(B.SOC) >= 7 JOIN QA010MS C ON C.EMP_NO = "
                         "A.EMP_NO JOIN ")
              .arg(CodeNameSQL(QStringLiteral("Q018"), SqlExpr("B.FAM_REL_CODE")), age, qualifies,
                  AnnAsOfSQL(SqlExpr("F.EMP_NO"), SqlExpr(":pST_DATE"), QStringLiteral("ANN_AFF_DEPT_CODE")), number)
        + DeptAsOfSQL(SqlExpr(":pST_DATE"), false, true)
        + QStringLiteral(" D ON D.DEPT_CODE = A.DEPT_CODE WHERE 1 = 1%1) R WHERE R.FAM_PAY_YN = 'Y' AND R.PAY_YN = 'N' "
                         "ORDER BY R.SORT_ORD, R.DEPT_CODE, R.SORT_POS, R.EMP_K_NAME, R.EMP_NO, R.FAM_SOC_ID, "
                         "R.FAM_NAME")
              .arg(EmpKindFilter(EmpKindFlags[r.kind], QStringLiteral("C")));
    return s;
}

// Accounting departments valid at `date` (an SQL expression): "원가" for 'N', "판관" for 'P'.
QString accountingDepts()
{
    // Takes no date itself: the caller must limit the rows by BGN_DATE and END_DATE, as
    // ftaxStatement does, or a department may appear once per period. Rows with a null DEPT_AFF_YN
    // are dropped too, since a comparison with null is not true.
    return QStringLiteral("(SELECT Q.*, CASE Q.DEPT_AFF_YN WHEN 'N' THEN '원가' WHEN 'P' THEN '판관' END "
                          "ACC_DEPT_TYPE_NAME FROM %1 Q WHERE Q.DEPT_AFF_YN <> 'Y')")
        .arg(DeptAsOfSQL(QStringLiteral("X"), true, true));
}

// Tax-free amounts of the run by accounting department. QD150MS is first reduced to one row per
// employee, then summed by department, so COUNT(*) counts employees; those without a QD150MS row
// are not counted.
PayStatStatement ftaxStatement(const PayStatRun &r)
{
    PayStatStatement s;
    s.params << qMakePair(QStringLiteral("pPAY_YM"), QVariant(r.month))
             << qMakePair(QStringLiteral("pPAY_CODE"), QVariant(r.code));
    if (r.asOfIsDate)
        s.params << qMakePair(QStringLiteral("pAS_OF_DATE"), QVariant(r.toDate));
    const QString excl = excludedSql(r, QStringLiteral("X.EMP_NO"), s.params);
    static const char *const kAmounts[]
        = { "NIGHT", "FOOD", "FOREIN", "RETIRE", "HEALTH", "UNEM", "DRIVE", "MEAL", "ETC" };
    // Three forms of each amount: reduced per employee, summed per department, and the bare column
    // for the totals. The null-to-zero step is in the innermost form, so adding different amounts
    // in one row cannot yield null.
    QStringList inner, outer, all;
    for (const char *a : kAmounts) {
        const QString f = QStringLiteral("FREETAX_") + QLatin1String(a);
        inner << QStringLiteral("COALESCE(MAX(%1), 0) %1").arg(f);
        outer << QStringLiteral("SUM(B.%1) %1").arg(f);
        all << QStringLiteral("B.") + f;
    }
    // The split goes by position in kAmounts: the first three go to TOT_PAY, the rest to TOT_NO.
    // NIGHT 100,000, FOOD 200,000 and MEAL 50,000 give 300,000, 50,000 and a TOT of 350,000. A
    // name inserted among the first three would shift the split.
    const QString pay = all.mid(0, 3).join(QStringLiteral(" + "));
    const QString other = all.mid(3).join(QStringLiteral(" + "));
    const QString at = asOf(r, QStringLiteral("A"));
    // The department code is the one stored on the pay row, not one looked up by date; the as-of
    // date only chooses which period of that department supplies the name and order.
    s.sql
        = QStringLiteral("SELECT D.SORT_ORD, D.DEPT_CODE, D.DEPT_NAME, D.R_NAME, COUNT(*) EMP_CNT, %1, SUM(%2) "
                         "TOT_PAY, SUM(%3) TOT_NO, SUM(%2 + %3) TOT FROM (SELECT X.EMP_NO, X.PAY_DATE, "
                         "X.PAY_ACC_DEPT_CODE FROM QD110MS X WHERE X.PAY_YM = :pPAY_YM AND X.PAY_CODE = :pPAY_CODE%4) "
                         "A JOIN (SELECT EMP_NO, %5 FROM QD150MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE "
                         "GROUP BY EMP_NO) B ON B.EMP_NO = A.EMP_NO JOIN QA010MS C ON C.EMP_NO = A.EMP_NO JOIN %6 D "
                         "ON D.DEPT_CODE = A.PAY_ACC_DEPT_CODE AND D.BGN_DATE <= %7 AND D.END_DATE >= %7 WHERE 1 = 1%8 "
                         "GROUP BY D.SORT_ORD, D.DEPT_CODE, D.DEPT_NAME, D.R_NAME ORDER BY D.SORT_ORD, D.DEPT_CODE")
              .arg(outer.join(QStringLiteral(", ")), pay, other, excl, inner.join(QStringLiteral(", ")),
                  accountingDepts(), at, EmpKindFilter(EmpKindFlags[r.kind], QStringLiteral("C")));
    s.label = QStringLiteral("R_NAME");
    return s;
}

// The run's totals by accounting department, with the labourers' cost of the month beside them.
PayStatStatement accStatement(const PayStatRun &r)
{
    AccDeptShape shape;
    // Each pair gives a column name and the item codes gathered in it. The expressions below refer
    // to these names through E, so a renamed pair must be renamed there as well.
    shape.classes = { { "Y_A001", "'A001'" }, { "Y_B009", "'B009'" }, { "Y_B022033", "'B022', 'B033'" },
        { "Y_C002", "'C002'" }, { "Y_C003", "'C003'" }, { "Y_C004", "'C004'" }, { "N_B023", "'B023'" },
        { "N_B024", "'B024'" }, { "N_Z012", "'Z012'" }, { "N_Z013", "'Z013'" }, { "N_Z014", "'Z014'" } };
    // The kind as it stands: the contract columns take kind '06' alone. Excepted records and other
    // kinds than the chosen one are left out before grouping; the labourers' overtime comes from
    // the daily overtime of QG100MS.
    shape.kind = QStringLiteral("C.EMP_KIND_CODE");
    shape.recordFilter = QStringLiteral(" AND COALESCE(A.PAY_EXCEPT_YN, 'N') = 'N'")
        + EmpKindFilter(EmpKindFlags[r.kind], QStringLiteral("C"));
    shape.overtime = { "QG100MS", "OT_TIME", "NI_TIME" };
    // Sums a value over the rows of one employee kind and counts other kinds as 0, which lets one
    // grouped row per department hold several kinds side by side.
    auto k = [](const char *kind, const QString &value) {
        return QStringLiteral("SUM(CASE WHEN E.KIND = '%1' THEN %2 ELSE 0 END)").arg(QLatin1String(kind), value);
    };
    // Columns are appended in call order, so moving a call moves the column in the list.
    auto add = [&shape](const QString &expr, const QString &name) { shape.columns << qMakePair(expr, name); };
    const QString cnt = QStringLiteral("E.HAS_Y");
    // For kind '01' everything except A001 is gathered in one figure; adding A001 to it gives
    // Y_01_TOT_AMT, so the two amount columns add up to the total.
    const QString oth01 = QStringLiteral("E.Y_B009 + E.Y_B022033 + E.N_B024 + E.Y_OTH");
    // The part of the total shared by kinds '02' and '06'; C003 is added separately because the
    // two kinds count it differently.
    const QString list = QStringLiteral("E.Y_A001 + E.Y_B009 + E.Y_B022033 + E.Y_C004 + E.Y_OTH");
    const QString c003 = QStringLiteral("E.Y_C003 * E.ACC_RULE");
    // The labourers' columns count for regular pay only.
    const bool regular = r.code == u"01";
    // MAX takes the figure once per department instead of adding it up over the grouped rows. For
    // other pay codes a literal 0 is written, so the columns exist whatever the code.
    auto lab = [regular](const QString &value) {
        return regular ? QStringLiteral("MAX(COALESCE(%1, 0))").arg(value) : QStringLiteral("0");
    };
    add(k("01", cnt), QStringLiteral("Y_01_CNT"));
    add(k("01", QStringLiteral("E.Y_A001")), QStringLiteral("Y_01_A001_AMT"));
    add(k("01", oth01), QStringLiteral("Y_01_OTH_AMT"));
    add(k("01", QStringLiteral("E.Y_A001 + ") + oth01), QStringLiteral("Y_01_TOT_AMT"));
    for (const char *kind : { "02", "06" }) {
        // Kind '06' is published under the number 03, so its columns are named Y_03_..., while the
        // rows are still selected by the real kind code.
        const QString n = QLatin1String(kind) == u"02" ? QStringLiteral("02") : QStringLiteral("03");
        auto col = [&](const QString &value, const QString &name) {
            add(k(kind, value), QStringLiteral("Y_%1_%2").arg(n, name));
        };
        col(cnt, QStringLiteral("CNT"));
        col(QStringLiteral("E.Y_A001"), QStringLiteral("A001_AMT"));
        col(QStringLiteral("E.Y_B009"), QStringLiteral("B009_AMT"));
        col(QStringLiteral("E.Y_B022033"), QStringLiteral("B022033AMT"));
        col(QStringLiteral("E.R_B022033"), QStringLiteral("B022033REM"));
        col(QStringLiteral("E.Y_C004"), QStringLiteral("C004_AMT"));
        col(c003, QStringLiteral("C003_AMT"));
        col(QStringLiteral("E.R_C003 * E.ACC_RULE"), QStringLiteral("C003_REM"));
        col(QStringLiteral("E.Y_OTH + E.Y_C002 * E.ANN_RULE"), QStringLiteral("OTH_AMT"));
        // Kind '02' counts C003 multiplied by ACC_RULE, kind '06' counts it in full: 100,000 with
        // a factor of 0 adds nothing to the first total and 100,000 to the second.
        col(n == u"02" ? list + QStringLiteral(" + ") + c003 : list + QStringLiteral(" + E.Y_C003"),
            QStringLiteral("TOT_AMT"));
        if (n == u"02") {
            add(k("02", QStringLiteral("E.HAS_N_B023")), QStringLiteral("N_02_B023_CNT"));
            add(k("02", QStringLiteral("E.N_B023")), QStringLiteral("N_02_B023_AMT"));
            add(k("02", QStringLiteral("E.HAS_N_B024")), QStringLiteral("N_02_B024_CNT"));
            add(k("02", QStringLiteral("E.N_B024")), QStringLiteral("N_02_B024_AMT"));
        }
    }
    // Kept in a variable because the same expression serves as a column and as one of the tests
    // for listing a department.
    const QString health = QStringLiteral("COALESCE(SUM(E.BY_B011 + E.BY_B013), 0)");
    add(QStringLiteral("COALESCE(SUM(E.BY_A021), 0)"), QStringLiteral("Y_TOT_A021AMT"));
    add(QStringLiteral("COALESCE(SUM(E.BY_B021), 0)"), QStringLiteral("Y_TOT_B021AMT"));
    add(health, QStringLiteral("Y_TOT_B011AMT"));
    add(lab(QStringLiteral("LC.LAB_CNT")), QStringLiteral("L_LAB_CNT"));
    // Basic pay is what remains after overtime and night pay, so this column and the next add up
    // to the total paid: 5,000,000 with 600,000 and 400,000 gives 4,000,000 and 1,000,000.
    add(lab(QStringLiteral("LC.TOT_PAYM_AMOU - (LC.TOT_OT_AMOU + LC.TOT_NI_AMOU)")), QStringLiteral("L_PAY_BASI"));
    add(lab(QStringLiteral("LC.TOT_OT_AMOU + LC.TOT_NI_AMOU")), QStringLiteral("L_PAY_OVER"));
    add(lab(QStringLiteral("LC.OT_TIME + LC.NI_TIME")), QStringLiteral("L_OT_TIME"));
    add(lab(QStringLiteral("L.PENS_ANNU")), QStringLiteral("L_PENS_ANNU"));
    add(lab(QStringLiteral("L.PENS_MEDI")), QStringLiteral("L_PENS_MEDI"));
    add(lab(QStringLiteral("L.PENS_UNEM")), QStringLiteral("L_PENS_UNEM"));
    // Each day count is made 0 on its own, since a null in one would otherwise wipe out the other.
    add(lab(QStringLiteral("COALESCE(L.WORK_DAY, 0) + COALESCE(L.HOLI_DAY, 0)")), QStringLiteral("L_WORK_DAY"));
    add(QStringLiteral("COALESCE(SUM(E.N_Z012), 0)"), QStringLiteral("Y_Z012AMT"));
    add(QStringLiteral("COALESCE(SUM(E.N_Z013), 0)"), QStringLiteral("Y_Z013AMT"));
    add(QStringLiteral("COALESCE(SUM(E.N_Z014), 0)"), QStringLiteral("Y_Z014AMT"));
    // A department is listed when any of these is not zero; the third kind is tested as '03'.
    shape.keep = { k("01", cnt), k("01", QStringLiteral("E.Y_A001")), k("01", oth01),
        k("01", QStringLiteral("E.Y_A001 + ") + oth01), k("02", cnt), k("02", QStringLiteral("E.Y_A001")),
        k("02", QStringLiteral("E.Y_B009")), k("02", QStringLiteral("E.Y_B022033")),
        k("02", QStringLiteral("E.Y_C004")), k("02", QStringLiteral("E.Y_OTH")), k("02", list),
        k("02", QStringLiteral("E.HAS_N_B023")), k("02", QStringLiteral("E.N_B023")),
        k("02", QStringLiteral("E.HAS_N_B024")), k("02", QStringLiteral("E.N_B024")), k("03", cnt),
        k("03", QStringLiteral("E.Y_A001")), k("03", QStringLiteral("E.Y_B009")),
        k("03", QStringLiteral("E.Y_B022033")), k("03", QStringLiteral("E.Y_OTH")), k("03", QStringLiteral("E.Y_C004")),
        k("03", list), QStringLiteral("SUM(E.BY_A021)"), QStringLiteral("SUM(E.BY_B021)"), health,
        QStringLiteral("MAX(COALESCE(L.WORK_DAY, 0) + COALESCE(L.HOLI_DAY, 0))") };
    // The parameters are not bound here; the month, code, run date and exclusions are handed over
    // for the shared department statement to use.
    return accDeptStatement(shape, r.month, r.code, r.runDate, r.excluded);
}

// Item totals by class or department, the SQL coming from lineStatSql and differing by `group`
// alone. The run's excluded employees and as-of rule are not used here; the end date below takes
// the place of the latter.
PayStatStatement lineStatement(db::Connection &c, const PayStatRun &r, LineStatGroup group)
{
    PayStatStatement s;
    // A deployment may fix the post date of a month (201904 took the posts of the 25th).
    QString endDate = r.toDate;
    // Entries have the form month=date. One without an equals sign, with nothing before it or with
    // an invalid date is skipped, and the period's end date stays. The loop does not stop at a
    // match, so the last valid entry for the month wins.
    for (const QString &entry : lib::infoList(c, QStringLiteral("5A"), QStringLiteral("201904=2019-04-25"))) {
        const int eq = entry.indexOf(u'=');
        if (eq > 0 && entry.left(eq).trimmed() == r.month && sqltext::isValidDate(entry.mid(eq + 1).trimmed()))
            endDate = sqltext::normalizedDate(entry.mid(eq + 1).trimmed());
    }
    s.sql = lineStatSql(group);
    // The names must match the placeholders in the text from lineStatSql. The kind is passed as a
    // LIKE prefix, unlike the other tabs, which write a kind filter into the SQL.
    s.params << qMakePair(QStringLiteral("pPAY_YM"), QVariant(r.month))
             << qMakePair(QStringLiteral("pPAY_CODE"), QVariant(r.code))
             << qMakePair(QStringLiteral("pEND_DATE"), QVariant(endDate))
             << qMakePair(QStringLiteral("pSKIND_CODE"), QVariant(db::likePrefix(kindPrefix(r.kind))));
    switch (group) {
    case LineStatGroup::HrAndAccDept:
        s.label = QStringLiteral("AFF_DEPT_NAME");
        // Only this grouping sets a fixed text for ACC_DEPT_NAME, four blanks.
        s.fixed.insert(QStringLiteral("ACC_DEPT_NAME"), QStringLiteral("    "));
        break;
    case LineStatGroup::HrDept:
        s.label = QStringLiteral("AFF_DEPT_NAME");
        break;
    default:
        s.label = QStringLiteral("ANN_CLS_NAME");
        break;
    }
    return s;
}

// Maps tab numbers to builders. Numbers without a case go to employeeStatement, which tells 3, 6,
// 7 and 8 apart and gives the pay totals for the rest, so an unknown number yields that tab and
// not an error.
PayStatStatement statementOf(db::Connection &c, const PayStatRun &r, int tabNo)
{
    switch (tabNo) {
    case 4:
        return insuranceStatement(c, r, true);
    case 5:
        return insuranceStatement(c, r, false);
    case 9:
        return contStatement(r);
    case 10:
        return ftaxStatement(r);
    case 11:
        return accStatement(r);
    case 12:
        return lineStatement(c, r, LineStatGroup::HrDept);
    case 13:
        return lineStatement(c, r, LineStatGroup::HrAndAccDept);
    case 14:
        return famPayStatement(r);
    case 15:
        return lineStatement(c, r, LineStatGroup::Class);
    default:
        return employeeStatement(r, tabNo);
    }
}

} // namespace

// Collects what the builders need, so they can work from the run alone. `month` must be year and
// month without a separator, because parts of it are cut by position, and `kind` must be a valid
// index of EmpKindFlags, as it is used unchecked later.
PayStatRun PayStatRun::make(db::Connection &c, const QString &month, const QString &code, int kind,
    const QString &fromDate, const QString &toDate)
{
    PayStatRun r;
    r.month = month;
    r.code = code;
    r.kind = kind;
    r.fromDate = fromDate;
    r.toDate = toDate;
    // For these codes people are viewed as of the period's end; for any other code, as of the pay
    // date of the row.
    static const QStringList dated { QStringLiteral("01"), QStringLiteral("71"), QStringLiteral("81"),
        QStringLiteral("91") };
    r.asOfIsDate = dated.contains(code);
    // The end of the period is the fallback and stays when the header is missing or has no pay
    // date. With a period ending 2024-03-31 and a header pay date of 2024-03-25, code '02' runs at
    // the 25th and code '01' at the 31st.
    r.runDate = toDate;
    if (!r.asOfIsDate) {
        const QString payDate = db::Query::scalar(c,
            QStringLiteral("SELECT PAY_DATE FROM QD100MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE"),
            { { QStringLiteral("pPAY_YM"), month }, { QStringLiteral("pPAY_CODE"), code } });
        if (!payDate.isEmpty())
            r.runDate = payDate;
    }
    // Read once here, so that the statements built from this run leave out the same employees.
    r.excluded = lib::PayrollExclusions::read(c).pay;
    return r;
}

// The run should come from PayStatRun::make, since its as-of flag, run date and exclusions must
// fit together. Execute the SQL with exactly the parameters returned beside it.
PayStatStatement payStatStatement(db::Connection &c, const PayStatRun &run, int tabNo)
{
    return statementOf(c, run, tabNo);
}

// Gives code outside this unit the same department sub-select as the tax-free tab; the user
// supplies the alias and the date limits.
QString accountingDeptsSql()
{
    return accountingDepts();
}

} // namespace insa::payroll
