/*
 * Builds the SQL that lists what one pay run deposits to each employee's bank account, and finds
 * the date the list is read as of. The date comes first: names, departments and the department
 * join all depend on :pAS_OF, which the statement takes from the query. The statement is only
 * assembled here, as text with named values, while the date lookup runs a query of its own.
 */
#include "database/procs/payroll/BankTransferSql.h"

#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "platform/db/Query.h"

namespace insa::payroll {

namespace {

// The amount to deposit of a pay row A: its net pay, except on a leaver's settlement row
// (PAY_RCAL_YN 'Y') without leave in the bases (PAY_YEAR_YN 'N'), which deposits its allowances
// less the first-year and accumulated leave allowances (C002, C003) and less its deductions;
// once the ledger has taken the accumulated leave over (PAY_C003_YN 'Y') the C003 line stays in
// and the lines marked "대장제외" come off instead. Deduction lines marked "대장제외" are never
// subtracted.
const char kDepositSql[]
    = "CASE WHEN A.PAY_RCAL_YN = A.PAY_YEAR_YN THEN A.PAY_REAL_AMT"
      " WHEN A.PAY_RCAL_YN = 'Y' AND A.PAY_YEAR_YN = 'N' AND A.PAY_C003_YN = 'Y' THEN A.PAY_ALLW_TOT_AMT"
      " - (SELECT COALESCE(SUM(L.ALLW_AMT), 0) FROM QD111DT L WHERE L.PAY_YM = A.PAY_YM AND L.PAY_CODE = A.PAY_CODE"
      " AND L.EMP_NO = A.EMP_NO AND (L.ALLW_CODE = 'C002' OR COALESCE(L.ALLW_REM, ' ') = '대장제외'))"
      " - (SELECT COALESCE(SUM(M.DEDU_AMT), 0) FROM QD112DT M WHERE M.PAY_YM = A.PAY_YM AND M.PAY_CODE = A.PAY_CODE"
      " AND M.EMP_NO = A.EMP_NO AND COALESCE(M.DEDU_REM, ' ') <> '대장제외')"
      " ELSE A.PAY_ALLW_TOT_AMT"
      " - (SELECT COALESCE(SUM(L.ALLW_AMT), 0) FROM QD111DT L WHERE L.PAY_YM = A.PAY_YM AND L.PAY_CODE = A.PAY_CODE"
      " AND L.EMP_NO = A.EMP_NO AND L.ALLW_CODE IN ('C002', 'C003'))"
      " - (SELECT COALESCE(SUM(M.DEDU_AMT), 0) FROM QD112DT M WHERE M.PAY_YM = A.PAY_YM AND M.PAY_CODE = A.PAY_CODE"
      " AND M.EMP_NO = A.EMP_NO AND COALESCE(M.DEDU_REM, ' ') <> '대장제외') END";

} // namespace

procs::ReportStatement bankTransferStatement(const BankTransferQuery &query)
{
    procs::ReportStatement s;
    // The inner select turns NULL flags into 'N' because kDepositSql compares them: NULL = NULL is
    // not true, so such a row would fall to the ELSE branch instead of depositing its net pay. The
    // joins are inner, so an employee without a QD040MS row or without a department in force on
    // :pAS_OF is not listed. WHERE 1 = 1 lets the conditions below start with AND.
    s.sql = QStringLiteral("SELECT ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("C"), SqlExpr(":pAS_OF"), true)
        + QStringLiteral(" D.SORT_ORD, D.DEPT_CODE, D.R_NAME, ") + QString::fromUtf8(kDepositSql)
        + QStringLiteral(" PAY_REAL_AMT, B.PAY_BANK_CODE, ")
        + CodeNameSQL(QStringLiteral("Q058"), SqlExpr("B.PAY_BANK_CODE"))
        + QStringLiteral(" PAY_BANK_NAME, FN_ZA010MS_04(B.PAY_BANK_ACCT_NO) PAY_BANK_ACCT_NO"
                         " FROM (SELECT X.EMP_NO, X.PAY_CODE, X.PAY_YM, X.PAY_DATE, X.PAY_NORM_AMT, X.PAY_ALLW_TOT_AMT,"
                         " X.PAY_DEDU_TOT_AMT, X.PAY_REAL_AMT, COALESCE(X.PAY_RCAL_YN, 'N') PAY_RCAL_YN,"
                         " COALESCE(X.PAY_C003_YN, 'N') PAY_C003_YN, COALESCE(X.PAY_YEAR_YN, 'N') PAY_YEAR_YN, ")
        + AnnAsOfSQL(SqlExpr("X.EMP_NO"), SqlExpr(":pAS_OF"), QStringLiteral("ANN_AFF_DEPT_CODE"))
        + QStringLiteral(" DEPT_CODE FROM QD110MS X WHERE X.PAY_YM = :pPAY_YM AND X.PAY_CODE = :pPAY_CODE"
                         " AND COALESCE(X.PAY_EXCEPT_YN, 'N') = 'N') A"
                         " JOIN QD040MS B ON B.EMP_NO = A.EMP_NO JOIN QA010MS C ON C.EMP_NO = A.EMP_NO JOIN ")
        + DeptAsOfSQL(QStringLiteral("X"), false, true, true)
        + QStringLiteral(" D ON D.DEPT_CODE = A.DEPT_CODE AND D.BGN_DATE <= :pAS_OF AND D.END_DATE >= :pAS_OF"
                         " WHERE 1 = 1");
    // The placeholder and its value are added together, so the parameter list never names
    // something the text lacks.
    if (!query.bankExcluded.isEmpty()) {
        s.sql += QStringLiteral(" AND A.EMP_NO <> :pBANK_EXCL");
        s.params << qMakePair(QStringLiteral("pBANK_EXCL"), QVariant(query.bankExcluded));
    }
    s.sql += EmpKindFilter(query.empKindBits, QStringLiteral("C"))
        + QStringLiteral(" ORDER BY B.PAY_BANK_CODE, D.SORT_ORD, D.DEPT_CODE, C.EMP_K_NAME, C.EMP_NO");
    s.params << qMakePair(QStringLiteral("pPAY_YM"), QVariant(query.payYm))
             << qMakePair(QStringLiteral("pPAY_CODE"), QVariant(query.payCode))
             << qMakePair(QStringLiteral("pAS_OF"), QVariant(query.asOfDate));
    return s;
}

QString bankTransferAsOfDate(db::Connection &connection, const QString &payYm, const QString &payCode,
    const QString &periodEnd, const QStringList &excludedPay)
{
    if (payCode == u"01")
        return periodEnd;
    // DISTINCT with the ascending order puts the earliest pay date in the first row, the only one
    // read.
    QString sql
        = QStringLiteral("SELECT DISTINCT PAY_DATE FROM QD110MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE");
    // One numbered placeholder per employee: two entries give :pEXCL0 and :pEXCL1. The loop that
    // binds the values must count the same way.
    for (int i = 0; i < excludedPay.size(); ++i)
        sql += QStringLiteral(" AND EMP_NO <> :pEXCL%1").arg(i);
    db::Query q(connection, sql + QStringLiteral(" ORDER BY PAY_DATE"));
    q.bind(QStringLiteral("pPAY_YM"), payYm).bind(QStringLiteral("pPAY_CODE"), payCode);
    for (int i = 0; i < excludedPay.size(); ++i)
        q.bind(QStringLiteral("pEXCL%1").arg(i), excludedPay.at(i));
    q.exec();
    // A run with no remaining rows gives an empty string, which the caller has to handle before
    // using it as a date.
    return q.next() ? q.str(0) : QString();
}

} // namespace insa::payroll
