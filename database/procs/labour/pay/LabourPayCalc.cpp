/*
 * Turns one labourer's days, hours and inputs into the money of his pay row, without touching the
 * database. Each kind of pay is cut to the won by itself and then summed into the gross; the
 * taxable pay comes from the gross, the taxes from the taxable pay, and the net last. That order
 * must stand, since each step reads fields the step before has set.
 */
#include "database/procs/labour/pay/LabourPayCalc.h"

namespace insa::labour::pay {

namespace {

// days x wage, cut to the won.
qint64 daysPay(const Decimal &days, qint64 wage)
{
    // Half days keep their fraction until the cut: 2.5 days at 100,001 are 250,002.5, paid as
    // 250,002.
    return (days * Decimal::fromInt64(wage)).toInt64();
}

} // namespace

qint64 LabourPayResult::deductions() const
{
    return backEmployment + backPension + backHealth + employment + pension + health + incomeTax + residentTax
        + otherDeduction + equipment + otherDeduction2 + salon;
}

LabourPayResult LabourPayCalc::labourer(const LabourPayRules &rules, const LabourPayInput &in)
{
    LabourPayResult r;
    const qint64 w = in.dayWage;
    r.workDays = in.workDays;
    r.workPay = daysPay(in.workDays, w);
    r.paidRestDays = in.paidRestDays;
    r.paidRestPay = daysPay(in.paidRestDays, w);
    r.extendedHours = in.extendedHours;
    r.extendedPay = premiumPay(in.hourWage, in.extendedHours, rules.premiums.extended);
    r.nightHours = in.nightHours;
    r.nightPay = premiumPay(in.hourWage, in.nightHours, rules.premiums.night);
    r.sixthDays = in.sixthDays;
    // The day wage takes the place of the hour wage here, and days that of hours: 2 days at
    // 100,000 and 150 per cent give 300,000.
    r.sixthDayPay = premiumPay(w, in.sixthDays, rules.premiums.sixthDay);
    r.trainingDays = in.trainingDays;
    r.trainingPay = daysPay(in.trainingDays, w);
    r.accumulatedRest = in.accumulatedRest;
    r.accumulatedRestPay = daysPay(in.accumulatedRest, w);
    r.weeklyHolidayDays = in.weeklyHolidayDays;
    r.weeklyHolidayPay = daysPay(in.weeklyHolidayDays, w);
    r.annualLeaveDays = in.annualLeaveDays;
    r.annualLeavePay = daysPay(in.annualLeaveDays, w);
    r.allowances = in.allowances;
    r.backPay = in.backPay;
    r.additionalIncome = in.additionalIncome;
    r.meal = in.meal;
    r.suspensionDays = in.suspensionDays;
    r.suspensionPay = in.suspensionPay;
    r.gross = r.workPay + r.paidRestPay + r.extendedPay + r.nightPay + r.sixthDayPay + r.trainingPay
        + r.accumulatedRestPay + r.weeklyHolidayPay + r.annualLeavePay + r.allowances + r.backPay + r.additionalIncome
        + r.meal + r.suspensionPay;

    // Employment insurance and income tax are both reckoned on this amount, so the tax-free part
    // of the meal lowers both.
    r.taxable = r.gross - procs::payroll::PayCalc::taxFreePart(rules.meal, r.meal);
    if (in.employmentInsured)
        r.employment = dailyEmployment(rules.tax, r.taxable);
    if (in.pensionInsured)
        r.pension = in.pensionPremium;
    if (in.healthInsured)
        r.health = in.healthPremium;
    // A month with taxable pay but no day of a counted kind is taxed as one day.
    r.taxDays = in.taxDays == 0 && r.taxable > 0 ? 1 : in.taxDays;
    // The day count multiplies the daily exemption, so a wrong count shifts the tax even when the
    // pay is right.
    const DailyTax tax = dailyWorkerTax(rules.tax, r.taxable, r.taxDays);
    r.incomeTax = tax.incomeTax;
    r.residentTax = tax.residentTax;

    r.backEmployment = in.backEmployment;
    r.backPension = in.backPension;
    r.backHealth = in.backHealth;
    r.otherDeduction = in.otherDeduction;
    r.otherDeduction2 = in.otherDeduction2;
    r.salon = in.salon;
    // A negative balance would raise the net through deductions(), hence the floor.
    r.equipment = std::max<qint64>(0, in.equipment);
    // deductions() sums the fields of r itself, so one that is set after this line would be left
    // out of the net. The net has no floor: deductions above the gross make it negative.
    r.net = r.gross - r.deductions();
    return r;
}

} // namespace insa::labour::pay
