#pragma once

#include <QString>
#include <QStringList>

namespace insa::db {
class Query;
}

namespace insa::procs::settlement {

// The conditions of the year-end query over QE020MS A: the settlement year, an employee number
// (trimmed; empty lists everybody), the settlement type ("1" 연말, "2" 중도, empty both) and the
// calculated flag ("Y" 정산, "N" 미정산, empty both; a row without flag is listed only then).
struct YearEndConditions
{
    QString year;
    QString empNo;
    QString type;
    QString calc;
};

// The condition lines ("   and ...\n") of the conditions, every value a bound parameter
// (:pYCAL_YEAR, :pEMP_NO, :pYCAL_TYPE, :pYCAL_CALC_YN); bindYearEndWhere binds the ones present.
QString yearEndWhere(const YearEndConditions &conditions);
void bindYearEndWhere(db::Query &query, const YearEndConditions &conditions);

// The withholding ledger: one row per QE020MS row (A) with the employee (QA010MS N) and the twelve
// months of QE021DT pivoted into columns ending "_" + the month (1 to 12). Each month is the row of
// YCAL_PAY_YM year + the month in two digits, outer-joined, so a missing month shows its
// "YYYY-MM" and zero amounts. `employeeColumns` is the select-list text of the employee columns
// over N (each "expr NAME,\n"). The statement ends in "where 1 = 1\n": the caller appends its
// condition lines (yearEndWhere) and its order.
QString BuildLedgerSql(const QString &employeeColumns);
// The names of the twelve months' columns in select order (YCAL_PAY_YM_1_1, YCAL_SAL_AMT_1, ...).
QStringList ledgerMonthColumns();
// The amount stems of a ledger month ("YCAL_SAL_AMT", ...), without the text YCAL_FTAX_OTH_NAME.
QStringList ledgerAmountStems();

// The combined ledger-and-settlement sheet: the rows of `settlement` (a statement of year-end rows
// with EMP_NO) as A, each with the ledger columns of its employee from `ledger` (BuildLedgerSql
// with its conditions, giving EMP_NO) as B; B adds only its own columns (the months,
// YCAL_HM1D_CNT), so no name occurs twice. Ordered by type, name and number of A.
QString combinedSheetSql(const QString &settlement, const QString &ledger);

// The collect/refund split of a year-end row over QE020MS `alias`: P_INCM_AMT, P_RESD_AMT,
// P_SPC_AMT the result tax when above 0, else 0; M_... when below 0 (kept negative), else 0;
// P_TOT_AMT and M_TOT_AMT follow the sign of the sum of the three results, not the split columns.
// Each line "expr NAME" joined by ",\n" without a trailing comma.
QString collectRefundColumnsSql(const QString &alias);

} // namespace insa::procs::settlement
