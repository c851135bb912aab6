#pragma once

#include <QString>
#include <QtGlobal>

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

// The monthly average wage of the detailed statement (TOT5): the three months' basic pay and
// other allowances over three, plus the year's bonus and both leave allowances over twelve, each
// cut toward zero, plus the accumulated leave.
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

} // namespace insa::procs::settlement
