#include "database/procs/settlement/RetirementStatement.h"

#include "database/procs/settlement/SettlementLock.h"

#include <QDate>

namespace insa::procs::settlement {

namespace {

DateParts partsOf(const QString &date)
{
    return { date.left(4), date.mid(5, 2), date.mid(8, 2) };
}

} // namespace

AttributionPeriod attributionPeriod(const QString &bgnDate, const QString &endDate)
{
    const QString year = retirementFilingYear(endDate);
    DateParts from = partsOf(bgnDate);
    if (from.year != year)
        from = { year, QStringLiteral("01"), QStringLiteral("01") };
    return { from, partsOf(endDate) };
}

SalaryPeriod salaryMonthPeriod(const QString &month)
{
    const QDate first = QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    if (month.size() != 6 || !first.isValid())
        return {};
    return { first.addMonths(-1).addDays(15).toString(Qt::ISODate), first.addDays(14).toString(Qt::ISODate) };
}

qint64 StatementPayments::total() const
{
    return basic + otherAllowances + overtime + bonus + annualLeave + monthlyLeave + accumulatedLeave + retirementPay
        + extraPay;
}

qint64 StatementDeductions::total() const
{
    return earnedIncomeTax + earnedResidentTax + retirementIncomeTax + retirementResidentTax + employmentInsurance
        + healthInsurance1 + healthInsurance2 + pension + other;
}

qint64 statementAverageWage(const AverageWageInputs &in)
{
    qint64 months = 0;
    for (int i = 0; i < 3; ++i)
        months += in.basic[i] + in.other[i];
    // Integer division cuts toward zero, negative corrections included.
    return months / 3 + (in.bonusTotal + in.monthlyLeave + in.annualLeave) / 12 + in.accumulatedLeave;
}

} // namespace insa::procs::settlement
