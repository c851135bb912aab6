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

ReceiptTaxes receiptTaxes(
    const std::function<qint64(const char *)> &field, const std::function<bool(const char *)> &has)
{
    ReceiptTaxes t;
    t.decidedIncome = field("RCAL_TAX_CALC_INCM_AMT");
    t.decidedLocal = calc::trunc10(t.decidedIncome / 10);
    t.withheldIncome = has("RCAL_TAX_REAL_INCM_AMT") ? field("RCAL_TAX_REAL_INCM_AMT")
                                                     : calc::trunc10(t.decidedIncome - field("RCAL_BANK_TAX"));
    t.withheldLocal = field("RCAL_TAX_CALC_RESD_AMT");
    t.rural = field("RCAL_TAX_CALC_SPC_AMT");
    return t;
}

QVector<StatementMonth> statementMonths(
    const std::function<QString(const char *)> &text, const std::function<qint64(const char *)> &field)
{
    QVector<StatementMonth> months;
    for (int n = 1; n <= 4; ++n) {
        auto column = [n](const char *part) {
            return QStringLiteral("RCAL_SAL_%1_%2").arg(n).arg(QLatin1String(part)).toLatin1();
        };
        StatementMonth m;
        m.n = n;
        m.month = text(column("YM").constData());
        m.amount = field(column("AMT").constData());
        if (m.month.isEmpty() && m.amount == 0)
            continue;
        m.from = text(column("FROM").constData());
        m.to = text(column("TO").constData());
        if (m.from.isEmpty() || m.to.isEmpty()) {
            const SalaryPeriod period = salaryMonthPeriod(m.month);
            m.from = period.from;
            m.to = period.to;
        }
        m.days = static_cast<int>(field(column("DAY").constData()));
        const qint64 a001 = field(column("A001").constData()), oth = field(column("OTH").constData());
        m.basic = a001 + oth != 0 ? calc::mulDiv(m.amount, a001, a001 + oth) : m.amount;
        m.other = m.amount - m.basic;
        months << m;
    }
    return months;
}

int serviceDays(const QString &bgnDate, const QString &endDate)
{
    const QDate b = calc::day(bgnDate), e = calc::day(endDate);
    return b.isValid() && e.isValid() && b <= e ? static_cast<int>(b.daysTo(e)) + 1 : 0;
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
    for (int i = 0; i < 4; ++i)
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
    for (int i = 0; i < 4; ++i) {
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
