#pragma once

#include "database/procs/settlement/RetirementCalc.h"

#include <QString>
#include <QVector>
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

// The taxes of a retirement income receipt: the decided tax is the one the calculation arrived at
// (`RCAL_TAX_CALC_INCM_AMT`, its local tax a tenth of it to the won), the tax to withhold what was
// withheld (`RCAL_TAX_REAL_INCM_AMT`, cut to tens after the deferred tax, and
// `RCAL_TAX_CALC_RESD_AMT`). A row without the withheld income tax (typed before the calculation
// kept it) withholds its decided tax less the deferred tax, cut to tens, as the calculation does.
struct ReceiptTaxes
{
    qint64 decidedIncome = 0, decidedLocal = 0;
    qint64 withheldIncome = 0, withheldLocal = 0;
    qint64 rural = 0; // RCAL_TAX_CALC_SPC_AMT, decided and withheld alike
    qint64 decidedTotal() const { return decidedIncome + decidedLocal + rural; }
    qint64 withheldTotal() const { return withheldIncome + withheldLocal + rural; }
    bool operator==(const ReceiptTaxes &) const = default;
};
// `field` reads a column's amount (0 when empty), `has` whether the column holds a value.
ReceiptTaxes receiptTaxes(
    const std::function<qint64(const char *)> &field, const std::function<bool(const char *)> &has);

// The name of the local tax on income as the forms of the date print it: "지방소득세" from 2010,
// "주민세" before.
QString localTaxName(const QString &date);

// The steps of the retirement income tax as the statement and the receipt print them, by the
// method of the leaving date E: from 2016 the conversion method the calculation applies
// (퇴직소득금액, 근속연수공제, 환산급여, 환산급여공제, 과세표준, 환산산출세액, 산출세액), before
// 2016 the older one (퇴직급여액, 퇴직소득공제, 과세표준, 연평균과세표준, 연평균산출세액,
// 산출세액, 세액공제). Each line carries the stored figure and a note saying how it comes from
// the lines above it; the first `receiptLines` lines (up to the decided tax) are the receipt's
// settlement, the rest the withholding the statement prints: the deferred tax, the income and
// local tax withheld (ReceiptTaxes) and the pay after them.
struct TaxLine
{
    QString caption;
    qint64 amount = 0;
    QString note;
    bool operator==(const TaxLine &) const = default;
};
struct RetirementTaxLines
{
    bool converted = true; // the method from 2016
    QVector<TaxLine> lines;
    int receiptLines = 0;
};
// The method of the leaving date: the conversion method from 2016-01-01.
bool convertedTaxMethod(const QString &endDate);
// `field` reads a column's amount (0 when empty), `has` whether the column holds a value.
RetirementTaxLines retirementTaxLines(const QString &endDate, const std::function<qint64(const char *)> &field,
    const std::function<bool(const char *)> &has);

// The pay months of a settlement as its statements print them: the (up to four) months the
// calculation used, latest first, each with its window (`RCAL_SAL_n_FROM`/`_TO`; a month without
// one, typed before the windows were kept, the pay month's period), its days and the amount it
// counted (`RCAL_SAL_n_AMT`), split into basic pay and other allowances in the proportion of the
// month's `_A001` and `_OTH` (all basic pay when the month has neither). The amounts add up to
// `RCAL_SAL_TOT_AMT` as the calculation summed them.
struct StatementMonth
{
    int n = 0; // the column number 1 to 4
    QString month; // YYYYMM
    QString from, to; // YYYY-MM-DD, empty for a malformed month without a window
    int days = 0;
    qint64 amount = 0, basic = 0, other = 0;
};
QVector<StatementMonth> statementMonths(
    const std::function<QString(const char *)> &text, const std::function<qint64(const char *)> &field);

// The service days of the retirement pay (reckoning start to end, both counted): the days the
// printed rule "평균임금 × 재직일수 ÷ 365" takes; 0 when a date is missing.
int serviceDays(const QString &bgnDate, const QString &endDate);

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
    qint64 retirementIncomeTax = 0; // the withheld income tax (ReceiptTaxes)
    qint64 retirementResidentTax = 0; // the withheld local tax (RCAL_TAX_CALC_RESD_AMT)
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
    qint64 basic[4] = {}; // the months' basic pay (StatementMonth)
    qint64 other[4] = {}; // the months' other allowances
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
// 30-day shares of averageWageParts, its pay share split into the basic pay of the printed months
// (`ledger`, the months of statementMonths), trunc(30 x basic / d), and the rest as other
// allowances, so that the four lines add up to the average wage used unless the ordinary wage set
// it (`floored`: they add up to less). The other line takes whatever the settlement's stored total
// holds beyond the months' basic pay: `otherFromSettlement` when the months' basic + other is not
// that total (a total typed on the settlement screen).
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
