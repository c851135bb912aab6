/*
 * Derives the figures, captions and notes of the printed retirement statement and receipt from one
 * settlement row. The row is reached through the callbacks the caller passes, so nothing here
 * queries or writes the database, and no state outlives a call. The tax steps take their
 * withholding figures from the receipt's taxes, so both forms print the same withheld amounts. The
 * average wage has two paths: a row that kept its day count is split by 30-day shares, a row
 * without one is averaged over three months.
 */
#include "database/procs/settlement/RetirementStatement.h"

#include "database/procs/settlement/CalcSupport.h"
#include "database/procs/settlement/SettlementLock.h"

#include <QDate>
#include <QLocale>

namespace insa::procs::settlement {

namespace {

// Cuts by position, so the date has to be 'YYYY-MM-DD'. Nothing is validated, and an empty date
// gives three empty parts.
DateParts partsOf(const QString &date)
{
    return { date.left(4), date.mid(5, 2), date.mid(8, 2) };
}

} // namespace

AttributionPeriod attributionPeriod(const QString &bgnDate, const QString &endDate)
{
    const QString year = retirementFilingYear(endDate);
    // Only the years are compared. A start of 2023-03-02 with an end of 2025-06-30 gives
    // 2025-01-01 to 2025-06-30, while a start of 2025-03-02 stays as it is.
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
    // Counting from the first of the month keeps month lengths out of the result: for "202506",
    // 2025-05-01 plus 15 days is 2025-05-16, and 2025-06-01 plus 14 days is 2025-06-15.
    return { first.addMonths(-1).addDays(15).toString(Qt::ISODate), first.addDays(14).toString(Qt::ISODate) };
}

ReceiptTaxes receiptTaxes(
    const std::function<qint64(const char *)> &field, const std::function<bool(const char *)> &has)
{
    ReceiptTaxes t;
    t.decidedIncome = field("RCAL_TAX_CALC_INCM_AMT");
    // Cut to the won, not to tens: a decided tax of 123,456 gives 12,345.
    t.decidedLocal = t.decidedIncome / 10;
    // Tests for a held value instead of a nonzero one, because a stored 0 is a valid withheld tax
    // and must not start the fallback. In the fallback, 123,456 decided less 23,000 deferred is
    // 100,456, cut to 100,450.
    t.withheldIncome = has("RCAL_TAX_REAL_INCM_AMT") ? field("RCAL_TAX_REAL_INCM_AMT")
                                                     : calc::trunc10(t.decidedIncome - field("RCAL_BANK_TAX"));
    t.withheldLocal = field("RCAL_TAX_CALC_RESD_AMT");
    t.rural = field("RCAL_TAX_CALC_SPC_AMT");
    return t;
}

QString localTaxName(const QString &date)
{
    // Dates in ISO form compare as text in calendar order. An empty date sorts first and so gets
    // the older name.
    return date < u"2010-01-01" ? QStringLiteral("주민세") : QStringLiteral("지방소득세");
}

bool convertedTaxMethod(const QString &endDate)
{
    return endDate >= u"2016-01-01";
}

RetirementTaxLines retirementTaxLines(const QString &endDate, const std::function<qint64(const char *)> &field,
    const std::function<bool(const char *)> &has)
{
    RetirementTaxLines out;
    out.converted = convertedTaxMethod(endDate);
    // The fixed locale groups thousands with commas whatever the machine's own settings are.
    const auto money = [](qint64 v) { return QLocale(QLocale::English).toString(v); };
    // The years of service the tax counts: from the start of work when interim pay is added.
    const qint64 years = field("RCAL_TOT_YEAR") > 0 ? field("RCAL_TOT_YEAR") : field("RCAL_RPT_CONT_YEAR");
    const qint64 interim = field("RCAL_INTER_AMT");
    const qint64 income = field("RCAL_RET_TOT_AMT") + interim;
    QString incomeNote = QStringLiteral("퇴직금 + 퇴직위로금");
    if (interim != 0)
        incomeNote += QStringLiteral(" + 중간정산 퇴직금 %1").arg(money(interim));
    QVector<TaxLine> &l = out.lines;
    if (out.converted) {
        // The two methods use these columns differently: here the first holds the converted pay
        // and the tax base follows from it, in the older method it holds the base divided by the
        // years. A row without a conversion deduction prints converted less base, so the printed
        // subtraction still works out: 40,000,000 less 15,000,000 gives 25,000,000.
        const qint64 converted = field("RCAL_ASSE_YEAR_AVG_AMT"), base = field("RCAL_ASSE_STND_AMT");
        const qint64 serviceDeduction = field("RCAL_RET_DAMT");
        l << TaxLine { QStringLiteral("퇴직소득금액"), income, incomeNote }
          << TaxLine { QStringLiteral("근속연수공제"), serviceDeduction,
                 QStringLiteral("근속연수 %1년에 따른 공제%2")
                     .arg(years)
                     .arg(serviceDeduction == income ? QStringLiteral("(퇴직소득금액 한도)") : QString()) }
          << TaxLine { QStringLiteral("환산급여"), converted,
                 QStringLiteral("(퇴직소득금액 − 근속연수공제) × 12 ÷ %1년").arg(years) }
          << TaxLine { QStringLiteral("환산급여공제"),
                 has("RCAL_CHANGE_DAMT") ? field("RCAL_CHANGE_DAMT") : converted - base,
                 QStringLiteral("환산급여에 따른 공제") }
          << TaxLine { QStringLiteral("퇴직소득과세표준"), base, QStringLiteral("환산급여 − 환산급여공제") }
          << TaxLine { QStringLiteral("환산산출세액"), field("RCAL_TAX_YEAR_AVG_AMT"),
                 QStringLiteral("퇴직소득과세표준 × 기본세율") }
          << TaxLine { QStringLiteral("산출세액"), field("RCAL_TAX_AMT"),
                 QStringLiteral("환산산출세액 ÷ 12 × %1년").arg(years) }
          << TaxLine { QStringLiteral("기납부세액"), field("RCAL_INTER_TAX"),
                 field("RCAL_INTER_TAX") != 0 ? QStringLiteral("중간정산 결정세액") : QString() }
          << TaxLine { QStringLiteral("결정세액"), field("RCAL_TAX_CALC_INCM_AMT"),
                 QStringLiteral("산출세액 − 기납부세액") };
    } else {
        l << TaxLine { QStringLiteral("퇴직급여액"), income, incomeNote }
          << TaxLine { QStringLiteral("퇴직소득공제"), field("RCAL_RET_DAMT"),
                 QStringLiteral("근속연수 %1년의 퇴직소득공제").arg(years) }
          << TaxLine { QStringLiteral("퇴직소득과세표준"), field("RCAL_ASSE_STND_AMT"),
                 QStringLiteral("퇴직급여액 − 퇴직소득공제") }
          << TaxLine { QStringLiteral("연평균과세표준"), field("RCAL_ASSE_YEAR_AVG_AMT"),
                 QStringLiteral("퇴직소득과세표준 ÷ %1년").arg(years) }
          << TaxLine { QStringLiteral("연평균산출세액"), field("RCAL_TAX_YEAR_AVG_AMT"),
                 QStringLiteral("연평균과세표준에 대한 세액") }
          << TaxLine { QStringLiteral("산출세액"), field("RCAL_TAX_AMT"),
                 QStringLiteral("연평균산출세액 × %1년").arg(years) }
          << TaxLine { QStringLiteral("세액공제"), field("RCAL_TAX_DAMT"), QString() }
          << TaxLine { QStringLiteral("결정세액"), field("RCAL_TAX_CALC_AMT"), QStringLiteral("산출세액 − 세액공제") };
    }
    // Has to be taken before the withholding lines are appended: 9 for the conversion method, 8
    // for the older one.
    out.receiptLines = static_cast<int>(l.size());
    const ReceiptTaxes taxes = receiptTaxes(field, has);
    const qint64 deferred = field("RCAL_BANK_TAX");
    const QString local = localTaxName(endDate);
    l << TaxLine { QStringLiteral("이연퇴직소득세"), deferred,
        deferred != 0 ? QStringLiteral("결정세액 × 연금계좌입금액 %1 ÷ %2")
                            .arg(money(field("RCAL_BANK_AMT")),
                                out.converted ? QStringLiteral("퇴직소득금액") : QStringLiteral("퇴직급여액"))
                      : QString() }
      << TaxLine { QStringLiteral("소득세"), taxes.withheldIncome,
             QStringLiteral("결정세액 − 이연퇴직소득세 (10원 미만 절사)") }
      << TaxLine { local, taxes.withheldLocal, QStringLiteral("(결정세액 − 이연퇴직소득세) × 10% (10원 미만 절사)") }
      << TaxLine { QStringLiteral("퇴직금(공제차감)"), field("RCAL_RET_REAL_AMT"),
             QStringLiteral("퇴직금 + 퇴직위로금 − 소득세 − %1").arg(local) };
    return out;
}

QVector<StatementMonth> statementMonths(
    const std::function<QString(const char *)> &text, const std::function<qint64(const char *)> &field)
{
    QVector<StatementMonth> months;
    for (int n = 1; n <= 4; ++n) {
        // Returns a byte array by value, so the pointer handed to a callback lasts only until that
        // call's statement ends.
        auto column = [n](const char *part) {
            return QStringLiteral("RCAL_SAL_%1_%2").arg(n).arg(QLatin1String(part)).toLatin1();
        };
        StatementMonth m;
        m.n = n;
        m.month = text(column("YM").constData());
        m.amount = field(column("AMT").constData());
        // A skipped column leaves no gap in the list, so the column number is `n`, not the
        // position.
        if (m.month.isEmpty() && m.amount == 0)
            continue;
        m.from = text(column("FROM").constData());
        m.to = text(column("TO").constData());
        // One missing bound replaces both, so a stored bound is never paired with a derived one.
        if (m.from.isEmpty() || m.to.isEmpty()) {
            const SalaryPeriod period = salaryMonthPeriod(m.month);
            m.from = period.from;
            m.to = period.to;
        }
        m.days = static_cast<int>(field(column("DAY").constData()));
        const qint64 a001 = field(column("A001").constData()), oth = field(column("OTH").constData());
        // The test also keeps the divisor from being zero. An amount of 1,500,000 with 3,000,000
        // basic and 1,000,000 other splits into 1,125,000 and 375,000; taking the other part as
        // the remainder keeps the sum exact.
        m.basic = a001 + oth != 0 ? calc::mulDiv(m.amount, a001, a001 + oth) : m.amount;
        m.other = m.amount - m.basic;
        months << m;
    }
    return months;
}

int serviceDays(const QString &bgnDate, const QString &endDate)
{
    const QDate b = calc::day(bgnDate), e = calc::day(endDate);
    // The added day counts the start itself: 1 to 31 January is 31 days, and equal dates give 1. A
    // start after the end gives 0.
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
    // Up to four pay months are summed, yet the divisor stays three. Months of 9,000,000, bonus
    // and leave of 2,500,000 and accumulated leave of 100,000 give 3,000,000 + 208,333 + 100,000 =
    // 3,308,333.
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
    // Comes before the `floored` test, so a row without days gets no note even when that flag is
    // set.
    if (days <= 0)
        return {};
    if (floored)
        return QStringLiteral("※ %1 통상임금보다 적어 통상임금(1일 8시간분 × 30일)을 평균임금으로 함").arg(lines);
    return QStringLiteral("※ %1일 임금을 30일분으로 환산").arg(days);
}

StatementAverageLines statementAverageLines(const AverageWageFigures &settlement, const AverageWageInputs &ledger)
{
    StatementAverageLines l;
    // Leaves every line at zero and keeps the division below from a zero divisor.
    if (settlement.days <= 0)
        return l;
    const AverageWageParts parts = averageWageParts(settlement);
    qint64 basic = 0, other = 0;
    for (int i = 0; i < 4; ++i) {
        basic += ledger.basic[i];
        other += ledger.other[i];
    }
    // With 91 days, basic pay of 7,280,000 gives 2,400,000; from a pay share of 3,000,000 the
    // other line then takes 600,000, including the won lost to rounding.
    l.basic = calc::mulDiv(30, basic, settlement.days);
    l.other = parts.pay - l.basic;
    l.bonusLeave = parts.bonusLeave;
    l.accumulated = parts.accumulated;
    l.total = settlement.averageWage;
    l.floored = parts.floored;
    // Compares the unscaled totals, so rounding in the 30-day shares cannot set the flag.
    l.otherFromSettlement = basic + other != settlement.payTotal;
    return l;
}

} // namespace insa::procs::settlement
