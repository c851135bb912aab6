#pragma once

#include "database/procs/settlement/RetirementCalc.h"

#include <QString>
#include <QtGlobal>
#include <functional>

// The figures the retirement print forms derive from a settlement row: the attribution period of
// the withholding receipt, the debit and credit sums of the detailed statement and its monthly
// average wage. The forms print the stored values of the settlement otherwise.
namespace insa::procs::settlement {

// A date split for a printed date line.
struct DateParts
{
    QString year, month, day;
    bool operator==(const DateParts &) const = default;
};

// The attribution period of a retirement income receipt for the reckoning start B and the end E
// ('YYYY-MM-DD'): the filing year of E (retirementFilingYear, its calendar year), from B when B
// lies in that year, else from 1 January of it, to E.
struct AttributionPeriod
{
    DateParts from, to;
    bool operator==(const AttributionPeriod &) const = default;
};
AttributionPeriod attributionPeriod(const QString &bgnDate, const QString &endDate);

// The period of a salary month ('YYYYMM') as the detailed statement prints it: from the 16th of
// the month before to the 15th of the month ("2025-05-16", "2025-06-15"); both empty when the
// month is not a month.
struct SalaryPeriod
{
    QString from, to;
};
SalaryPeriod salaryMonthPeriod(const QString &month);

// The payments and deductions of the detailed statement ("차변" and "대변").
struct StatementPayments
{
    qint64 basic = 0; // A001
    qint64 otherAllowances = 0; // OTH_AMT
    qint64 overtime = 0; // B022B033
    qint64 bonus = 0; // C004
    qint64 annualLeave = 0; // C001
    qint64 monthlyLeave = 0; // C002
    qint64 accumulatedLeave = 0; // C003
    qint64 retirementPay = 0; // RCAL_RET_AMT
    qint64 extraPay = 0; // RCAL_HONR_AMT2
    qint64 total() const; // TOT1
};
struct StatementDeductions
{
    qint64 earnedIncomeTax = 0; // YCAL_TAX_RSLT_INCM_AMT
    qint64 earnedResidentTax = 0; // YCAL_TAX_RSLT_RESD_AMT
    qint64 retirementIncomeTax = 0; // RCAL_TAX_CALC_INCM_AMT
    qint64 retirementResidentTax = 0; // RCAL_TAX_CALC_RESD_AMT
    qint64 employmentInsurance = 0; // A021
    qint64 healthInsurance1 = 0; // B011
    qint64 healthInsurance2 = 0; // B012
    qint64 pension = 0; // B021B022
    qint64 other = 0; // OTH_DEDUAMT
    qint64 total() const; // TOT2
};

// The monthly average wage of the detailed statement (TOT5) of a row calculated before the days
// were kept (RCAL_AVG_DAY empty): the three months' basic pay and other allowances over three,
// plus the year's bonus and both leave allowances over twelve, each cut toward zero, plus the
// accumulated leave.
struct AverageWageInputs
{
    qint64 basic[3] = {}; // A001_AMT1..3
    qint64 other[3] = {}; // OTH_AMT1..3
    qint64 bonusTotal = 0; // RCAL_BON_TOT_AMT
    qint64 monthlyLeave = 0; // RCAL_MVAC_ALOW
    qint64 annualLeave = 0; // RCAL_YVAC_ALOW
    qint64 accumulatedLeave = 0; // RCAL_HOLI_ALOW
};
qint64 statementAverageWage(const AverageWageInputs &in);

// The figures of the average wage a settlement row was calculated with, each read by its column
// through `field` (the amount the column holds, 0 when empty).
AverageWageFigures averageWageFigures(const std::function<qint64(const char *)> &field);

// The note under a statement's average wage: the d days converted to 30 ("※ 91일 임금을 30일분으로
// 환산"), or, when the ordinary wage set the average (`floored`), that the lines named by `lines`
// (with their particle, "1＋2+3 이") fell short of it; empty for a row without days (d 0).
QString averageWageNote(int days, bool floored, const QString &lines);

// The average-wage lines of the detailed statement of a row whose days the calculation kept: the
// 30-day shares of averageWageParts, its pay share split into the basic pay of the three ledger
// months, trunc(30 x basic / d), and the rest as other allowances, so that the four lines add up
// to the average wage used unless the ordinary wage set it (`floored`: they add up to less). The
// other line takes whatever the settlement's stored months hold beyond the ledger's basic pay:
// `otherFromSettlement` when the ledger's basic + other of the months is not their total.
struct StatementAverageLines
{
    qint64 basic = 0;
    qint64 other = 0;
    qint64 bonusLeave = 0;
    qint64 accumulated = 0;
    qint64 total = 0; // the average wage used (RCAL_PAY_AVG_AMT)
    bool floored = false;
    bool otherFromSettlement = false;
    bool operator==(const StatementAverageLines &) const = default;
};
StatementAverageLines statementAverageLines(const AverageWageFigures &settlement, const AverageWageInputs &ledger);

} // namespace insa::procs::settlement
