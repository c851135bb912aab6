#pragma once

#include "database/procs/payroll/StandardIncome.h"
#include "platform/db/Decimal.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace insa::db {
class Connection;
}

// The rules every labour-pay screen and the settlement share (docs/labour-pay.md). The statutory
// figures are read from the rate tables and the yearly figures (QH027MS), never written here.
namespace insa::labour::pay {

using procs::payroll::InsuranceTable;

// The insurance grade of a monthly amount: the greatest CLAS_GRAD of the bands of `table`
// (QH011MS health, QH012MS pension) in the rate period (QH010MS) in force on `date` (FROM_DATE <=
// date <= TODA_DATE, an open period up to '2100-01-01') whose AMOU_FROM <= amount <= AMOU_TO;
// empty when no band holds it.
QString labGradeOf(db::Connection &connection, InsuranceTable table, const QString &date, qint64 monthlyAmount);
// The premium (PENS_AMOU) of a grade in the bands of the latest period that began on or before
// `date` (nullopt without such a band). gradeBandAt (payroll) takes the period in force by its end
// date instead; labour pay's back-pay screens read this one.
std::optional<qint64> labGradePremium(
    db::Connection &connection, InsuranceTable table, const QString &grade, const QString &date);

// The hour wage of the hour-wage class: the day wage over 8, rounded up to the won.
qint64 hourWageOfDayWage(qint64 dayWage);
// The labourer class that takes that hour wage and no defaults from its class code (information
// value 81, default "04").
inline const QString kHourWageClassCode = QStringLiteral("81");
QString hourWageClass(db::Connection &connection);

// What the withholding of a day labourer's or part-timer's pay reads at the reference date.
struct DailyTaxRules
{
    qint64 dailyExemption = 0; // QH020MS EXCE_DAIL, won a day
    Decimal taxRate; // TAX_RATE of the lowest QH022MS band, percent
    Decimal credit; // TAX_RATE of the lowest QH023MS band, percent of the computed tax
    Decimal residentRate; // QH020MS RESD_RATE, percent of the income tax
    Decimal unemploymentRate; // QH010MS UNEM_RATE, percent
    qint64 smallTax = 0; // QH027MS SMALL_TAX BASE_AMT: an income tax under it is not withheld

    // The income-tax period (QH020MS) and the insurance period (QH010MS) in force on `date`, the
    // lowest bands of the tax period and the small-amount limit. A missing period, band or figure
    // is ORA-20501.
    static DailyTaxRules read(db::Connection &connection, const QString &date);
};

struct DailyTax
{
    qint64 incomeTax = 0;
    qint64 residentTax = 0;
};

// The tax of `days` days paid together: trunc10(max(0, taxable - exemption x days) x rate x (100 -
// credit) / 10,000), 0 under the small-amount limit; the resident tax trunc10(tax x RESD_RATE /
// 100). Each amount is cut once from the exact value.
DailyTax dailyWorkerTax(const DailyTaxRules &rules, qint64 taxable, int days);
// The employment insurance of a base: trunc10(base x UNEM_RATE / 100).
qint64 dailyEmployment(const DailyTaxRules &rules, qint64 base);

// The working-time factors of labour pay (QH027MS LAB_PREM, per cent of the hour wage).
struct LabPremiums
{
    Decimal extended; // SEQ_NO 1
    Decimal night; // SEQ_NO 2
    Decimal sixthDay; // SEQ_NO 3

    // The factors in force on `date`; missing rows are ORA-20501.
    static LabPremiums read(db::Connection &connection, const QString &date);
};

// trunc(hourWage x hours x percent / 100).
qint64 premiumPay(qint64 hourWage, const Decimal &hours, const Decimal &percent);

} // namespace insa::labour::pay
