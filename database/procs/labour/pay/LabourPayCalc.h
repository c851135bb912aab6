#pragma once

#include "database/procs/labour/pay/LabourPayRules.h"
#include "database/procs/payroll/PayCalc.h"
#include "platform/db/Decimal.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// One labourer's monthly pay from what the settlement read for him (docs/labour-pay.md, "The
// monthly settlement"). Pure: no database, so every rule is tested with worked examples.
namespace insa::labour::pay {

// The month's figures every labourer shares.
struct LabourPayRules
{
    DailyTaxRules tax; // at the tax reference date
    LabPremiums premiums; // extended, night and sixth-day factors
    // The meal allowance item (information value 84, 'B011'): tax-free up to its ALLW_FTAX_LIMIT
    // (no limit: the whole meal).
    procs::payroll::AllowanceItem meal { false, false, false, true, std::nullopt };
};

// What the settlement read for one labourer of the month.
struct LabourPayInput
{
    QString labNo;
    // The wage row at the period's end.
    qint64 dayWage = 0; // DAY_COST, W
    qint64 hourWage = 0; // TIME_COST, H
    // Deducted insurances: EINS_YN '0', NPNS_YN '0', MEDI_YN and MEDI_TAYN '0'.
    bool employmentInsured = false, pensionInsured = false, healthInsured = false;
    qint64 pensionPremium = 0, healthPremium = 0; // the grades' premiums (used when insured)
    // Attendance in the contract's part of the period.
    Decimal workDays; // '0', '5', '7' and half of '4'
    Decimal paidRestDays; // '2', '6'
    int taxDays = 0; // rows of the kinds '0', '2', '4' to '7'
    Decimal suspensionDays; // '9'
    Decimal extendedHours, nightHours; // approved overtime
    Decimal sixthDays; // days beyond five of the weeks (only with ADD_AMOU_YN 'Y')
    Decimal trainingDays; // EDUC_TERM when the training falls in the period
    Decimal accumulatedRest; // the leaver's remaining rest days (0 when not settled)
    Decimal weeklyHolidayDays; // QG122DT
    Decimal annualLeaveDays; // QG125DT (0 when YEAR_HOLI_YN 'Y')
    // Monthly inputs and allowances in force.
    // The items are those of information values 82 to 85 (LabPayItems).
    qint64 allowances = 0; // ALLW_AMOU: QG121DT and the items but Z011, Z012, B011, B050
    qint64 backPay = 0; // RETR_PAYM: QG121DT and Z011
    qint64 additionalIncome = 0; // ALLW_ADD_AMOU: QG121DT and Z012
    qint64 meal = 0; // B011
    qint64 suspensionPay = 0; // B050
    qint64 otherDeduction = 0, otherDeduction2 = 0; // DEDU_AMOU, DEDU_ADD_AMOU
    qint64 backEmployment = 0, backPension = 0, backHealth = 0; // QG120DT
    qint64 salon = 0; // QG124DT
    qint64 equipment = 0; // the leaver's unreturned equipment (floor 0)
};

// One row of QG120MS (the money columns in won).
struct LabourPayResult
{
    Decimal workDays, paidRestDays, extendedHours, nightHours;
    qint64 workPay = 0, paidRestPay = 0, extendedPay = 0, nightPay = 0; // TOT_WORK/HOLI/OT/NI_AMOU
    Decimal sixthDays; // ADD_BONUS_DAY
    qint64 sixthDayPay = 0; // ADD_BONUS_AMOU
    Decimal trainingDays;
    qint64 trainingPay = 0;
    Decimal accumulatedRest; // ACCU_HOLI
    qint64 accumulatedRestPay = 0; // PAYM_HOLI
    Decimal weeklyHolidayDays; // DAY_HOLI_CNT
    qint64 weeklyHolidayPay = 0; // DAY_HOLI_AMOU
    Decimal annualLeaveDays; // YEAR_HOLI
    qint64 annualLeavePay = 0; // YEAR_AMOU
    qint64 allowances = 0, backPay = 0, additionalIncome = 0, meal = 0;
    Decimal suspensionDays; // B050_CNT
    qint64 suspensionPay = 0; // B050_AMT
    qint64 gross = 0; // TOT_PAYM_AMOU
    qint64 taxable = 0; // gross less the tax-free meal
    qint64 employment = 0, pension = 0, health = 0; // TAX_UNEM, TAX_ANNU, TAX_MEDI
    int taxDays = 0;
    qint64 incomeTax = 0, residentTax = 0; // TAX_INCM, TAX_RESD
    qint64 backEmployment = 0, backPension = 0, backHealth = 0;
    qint64 otherDeduction = 0, otherDeduction2 = 0, salon = 0, equipment = 0;
    qint64 net = 0; // PAYM_AMOU

    qint64 deductions() const;
};

class LabourPayCalc
{
public:
    static LabourPayResult labourer(const LabourPayRules &rules, const LabourPayInput &in);
};

} // namespace insa::labour::pay
