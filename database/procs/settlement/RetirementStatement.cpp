#include "database/procs/settlement/RetirementStatement.h"

#include "database/procs/settlement/CalcSupport.h"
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

AverageWageFigures averageWageFigures(const std::function<qint64(const char *)> &field)
{
    AverageWageFigures f;
    f.payTotal = field("RCAL_SAL_TOT_AMT");
    f.bonusTotal = field("RCAL_BON_TOT_AMT");
    f.annualLeave = field("RCAL_YVAC_ALOW");
    f.accumulatedLeave = field("RCAL_HOLI_ALOW");
    f.days = static_cast<int>(field("RCAL_AVG_DAY"));
    f.averageWage = field("RCAL_PAY_AVG_AMT");
    return f;
}

QString averageWageNote(int days, bool floored, const QString &lines)
{
    if (days <= 0)
        return {};
    if (floored)
        return QStringLiteral("※ %1 통상임금보다 적어 통상임금(1일 8시간분 × 30일)을 평균임금으로 함").arg(lines);
    return QStringLiteral("※ %1일 임금을 30일분으로 환산").arg(days);
}

StatementAverageLines statementAverageLines(const AverageWageFigures &settlement, const AverageWageInputs &ledger)
{
    StatementAverageLines l;
    if (settlement.days <= 0)
        return l;
    const AverageWageParts parts = averageWageParts(settlement);
    qint64 basic = 0, other = 0;
    for (int i = 0; i < 3; ++i) {
        basic += ledger.basic[i];
        other += ledger.other[i];
    }
    l.basic = calc::mulDiv(30, basic, settlement.days);
    l.other = parts.pay - l.basic;
    l.bonusLeave = parts.bonusLeave;
    l.accumulated = parts.accumulated;
    l.total = settlement.averageWage;
    l.floored = parts.floored;
    l.otherFromSettlement = basic + other != settlement.payTotal;
    return l;
}

} // namespace insa::procs::settlement
