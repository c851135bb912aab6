#pragma once

#include <QList>
#include <QString>

namespace insa::db {
class Connection;
class Query;
} // namespace insa::db

// The pay run (PR_QDI140_01): regular pay, whole or for one leaver, the bonus codes and the
// retroactive pay ('03'), and the removal of what a run produced. All run in the caller's
// transaction and never commit or roll back; the stored-procedure component makes a call atomic.
// docs/pay-run.md gives the rules and worked examples.
namespace insa::procs::payroll {

enum PayRunError {
    kPayRunBadParameter = 20140, // a malformed parameter, or a mode not run here
    kPayRunNotHr = 20141, // the user is not of the HR department
    kPayRunNoPayDay = 20142, // QJ010MS has no pay day
    kPayRunNoHeader = 20143, // no QD100MS row of the month and code
    kPayRunClosed = 20144, // the run is closed
    kPayRunChanged = 20145, // the pay date or the flags differ from the saved header
    kPayRunNotLeaver = 20146, // a leaver's settlement of someone who did not leave in the month
    kPayRunRetirementDone = 20147, // the leaver's retirement settlement is calculated
    kPayRunNoBalances = 20148, // no leave balances of the month
    kPayRunNoTable = 20149, // no insurance, tax or withholding-table period at D
    kPayRunNoItem = 20150, // an item to write is missing from its catalogue
    kPayRunNoPayBase = 20151, // fixed allowances without a pay base row
    kPayRunRetroDates = 20152, // the retro dates of a '03' run are missing, reversed or not before its pay date
    kPayRunRetroOpen = 20153, // a run of the retro dates is not closed
    kPayRunRetroTaken = 20154, // a run of the retro dates was recomputed by another month's '03'
    kPayRunNoTopTier = 20155, // taxable pay beyond the withholding table's top row without a tier
};

// The company values the run reads (QJ050MS): the date from which the regular bonus counts in the
// hourly wage base (empty: never), and the attendance kinds of holiday work, comma-separated.
inline const QString kRegularBonusFromCode = QStringLiteral("57");
inline const QString kRegularBonusFromDefault = QStringLiteral("2024-12-19");
inline const QString kHolidayWorkKindsCode = QStringLiteral("58");
inline const QString kHolidayWorkKindsDefault = QStringLiteral("21,41");
// The percent of the regular items counting for the bonus that a '02' or '09' run pays an
// employee without a C004 of his own.
inline const QString kDefaultBonusRateCode = QStringLiteral("59");
inline const QString kDefaultBonusRateDefault = QStringLiteral("100");

struct PayRunRequest
{
    QString payYm, payCode, empNo, payDate, rcalYn, monthlyLeaveYn, accumulatedLeaveYn, retroBegin, retroEnd,
        contractPayYn, userEmpNo, userIp;
};

// Runs the regular pay of the month (see PayRunError for the refusals). Returns the rows written.
int runPayRun(db::Connection &connection, const PayRunRequest &request);

// Reads the statutory figures a pay run of the pay date needs (insurance rates, the income-tax
// period, its simplified table and top tiers, the minimum wage) and refuses as the run does when
// one is missing; the refusal names the table, the date and where to load it.
void readPayRunFigures(db::Connection &connection, const QString &payDate);
// The guidance of the refusal for a simplified table not loaded: the table in force on the date
// goes into the period that starts at periodFrom, through the rate screen's worksheet import.
QString simplifiedTableGuidance(const QString &periodFrom, const QString &date);

// RemoveRunProducts: the 'N' result rows of the month and pay code (of one employee when empNo is
// given) give their paid days off back to the next month's balances, lose the credit-union
// repayments dated their stored pay date, their tax-free amounts, lines and rows; a '01' run also
// drops the month's congratulatory-fund figures, keeping HR's added count. Leavers' settlement rows
// ('Y') are touched only with `withSettlement` (a leaver's settlement replacing the employee's row).
void RemoveRunProducts(db::Connection &connection, const QString &payYm, const QString &payCode, const QString &empNo,
    const QString &userEmpNo, const QString &userIp, bool withSettlement = false);

// The pay month of a day: its own month when the day is before the pay day, else the next one
// (procs::payMonthOf, the rule of the pay periods).
QString payMonthOfDay(const QString &day, int payDay);

// The employees of pay code '01' in a month: in service over the period and not under an
// exception ("대상자"). `inServiceCondition` and `exceptionSql` take :pFROM_DATE, :pTO_DATE,
// :pNEXT_FROM_DATE, :pDELI_LIMIT and :pPAY_YM, bound by bindRegularPayScope.
QString regularPayInServiceCondition(const QString &alias);
QString regularPayExceptionSql();
void bindRegularPayScope(db::Query &query, const QString &payYm, int payDay);

// The employees of a bonus code (every code but '01' and '03') as a condition on QA010MS E, and
// its exceptions; they take :pBASE_DATE (the pay date), :pPAY_YM, :pPAY_CODE, :pNEXT_MONTH and the
// flags, bound by bindBonusPayScope.
QString bonusPayCondition(const QString &payCode);
QString bonusPayExceptionSql();

// The employees of the retroactive pay ('03') as a condition on QA010MS E: kinds '02' to '05',
// class from '11' on but '98', salary step other than '99', in service on the end of the retro
// dates and the day after (parameters :pBASE_DATE and :pBASE_NEXT unless named otherwise).
QString retroPayCondition(
    const QString &baseDate = QStringLiteral(":pBASE_DATE"), const QString &baseNext = QStringLiteral(":pBASE_NEXT"));
void bindBonusPayScope(db::Query &query, const QString &payYm, const QString &payCode, const QString &baseDate,
    const QString &monthlyLeaveYn, const QString &accumulatedLeaveYn, const QString &contractPayYn);

// The employees of a '01' run whose ordinary wage (PAY_NORM_AMT) is below the monthly minimum
// wage in force at the end of the period (divisor × the hourly MIN_WAGE), as "[EMP_NO] name" in
// employee order.
QList<QString> belowMinimumWage(db::Connection &connection, const QString &payYm);

} // namespace insa::procs::payroll
