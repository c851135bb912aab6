/*
 * Works out one employee's pay from the rules and inputs passed in, keeping no state between
 * calls. employee() leads: it finds the ordinary wage, builds the allowance lines, has bases()
 * sort them into totals, has statutory() levy taxes and dues on those, and then writes the
 * deductions and the net pay. The order matters, as computed allowances need the wage, the bases
 * need the finished allowance lines and the resident tax needs the income tax. Rates, hours and
 * day shares run as exact fractions, so that an amount is cut to whole or ten won at the end of
 * its formula and not at each factor.
 */
#include "database/procs/payroll/PayCalc.h"

#include <algorithm>

namespace insa::procs::payroll {

namespace {

using Int = __int128;

// An exact fraction num / den (den > 0).
struct Frac
{
    Int num = 0;
    // Must stay positive: operator< multiplies crosswise and incomeTax() reads the sign from num
    // alone.
    Int den = 1;
};

// Euclid's algorithm. For a positive b the result is positive, and gcd(0, 100) is 100, so a zero
// fraction reduces to 0/1; two zeros give 1, which keeps reduce() from dividing by 0.
Int gcd(Int a, Int b)
{
    if (a < 0)
        a = -a;
    while (b != 0) {
        const Int t = a % b;
        a = b;
        b = t < 0 ? -t : t;
    }
    return a == 0 ? 1 : a;
}

// Reducing after each operation keeps the products of a long formula small enough for 128 bits. It
// also makes the value 1 exactly 1/1.
Frac reduce(Frac f)
{
    const Int g = gcd(f.num, f.den);
    return { f.num / g, f.den / g };
}

Frac frac(qint64 v)
{
    return { v, 1 };
}

// Days, hours and rates hold at most four fraction digits.
Frac frac(const Decimal &d)
{
    // Scales by 10000 and cuts the rest: 1.25 becomes 12500/10000, reduced to 5/4. A fifth
    // fraction digit would be lost.
    return reduce({ static_cast<Int>((d * Decimal::fromInt64(10000)).truncated(0).toInt64()), 10000 });
}

Frac operator*(Frac a, Frac b)
{
    return reduce({ a.num * b.num, a.den * b.den });
}

// `b` must not be 0, which would leave a zero denominator; callers check or guarantee that first.
// A negative `b` is handled by moving the sign to the numerator.
Frac operator/(Frac a, Frac b)
{
    Frac r { a.num * b.den, a.den * b.num };
    if (r.den < 0)
        r = { -r.num, -r.den };
    return reduce(r);
}

Frac operator+(Frac a, Frac b)
{
    return reduce({ a.num * b.den + b.num * a.den, a.den * b.den });
}

Frac operator-(Frac a, Frac b)
{
    return reduce({ a.num * b.den - b.num * a.den, a.den * b.den });
}

bool operator<(Frac a, Frac b)
{
    return a.num * b.den < b.num * a.den;
}

// Cut toward zero to whole won / to ten won.
qint64 trunc(Frac f)
{
    // Integer division drops the fraction on either side of zero: 7/2 gives 3 and -7/2 gives -3.
    return static_cast<qint64>(f.num / f.den);
}

qint64 trunc10(Frac f)
{
    return trunc(f) / 10 * 10;
}

// A rate of 3.3 becomes 33/1000.
Frac percent(const Decimal &rate)
{
    return frac(rate) / frac(100);
}

} // namespace

qint64 PayCalc::fundShare(qint64 amount, qint64 members)
{
    // 100,000 among 3 members gives 33,333 and so 33,330 each; the remainder isn't handed out.
    // Without members the share is 0.
    return members <= 0 ? 0 : trunc10(Frac { amount, members });
}

namespace {

qint64 otPay(qint64 base, const Decimal &hours, qint64 num, qint64 den, qint64 divisor)
{
    if (divisor <= 0)
        return 0;
    // One cut at the very end: an hourly wage rounded first would lose its fraction once per hour.
    return trunc(frac(base) * frac(hours) * Frac { num, den } / frac(divisor));
}

// Lines by code in code order; lines of one code add up. Kept as one sorted list: the fixed
// items come in code order, so a line is mostly appended, with no allocation of its own (a month
// of 10,000 employees adds half a million lines).
class Lines
{
public:
    explicit Lines(qsizetype expected = 0) { m_lines.reserve(expected); }
    void add(const QString &code, qint64 amount, const QString &remark = {})
    {
        auto it = m_lines.end();
        // Only a code not above the last one needs the search; a greater code goes straight to the
        // end.
        if (!m_lines.isEmpty() && !(m_lines.last().code < code))
            it = std::lower_bound(m_lines.begin(), m_lines.end(), code,
                [](const PayLine &line, const QString &c) { return line.code < c; });
        // A repeated code adds its amount, but the remark of the first line stays and the new one
        // is dropped.
        if (it != m_lines.end() && it->code == code)
            it->amount += amount;
        else
            m_lines.insert(it, PayLine { code, amount, remark });
    }
    const QList<PayLine> &list() const { return m_lines; }

private:
    QList<PayLine> m_lines;
};

bool insuredInMonth(const QString &acquired, const QString &left, const QString &firstOfMonth)
{
    // The dates compare as text, so they must share one format that sorts by date. Acquired on the
    // 1st counts for the month, on the 2nd not until the next; leaving on the 1st still counts. An
    // empty date sets no bound.
    return (acquired.isEmpty() || acquired <= firstOfMonth) && (left.isEmpty() || left >= firstOfMonth);
}

} // namespace

qint64 payDivisor(const QString &infoValue)
{
    bool ok = false;
    const qint64 divisor = infoValue.trimmed().toLongLong(&ok);
    // Blank text, text that is no number, 0 and negative values all give the default, so a bad
    // setting can't bring a zero divisor into the formulas.
    return ok && divisor > 0 ? divisor : kDefaultPayDivisor.toLongLong();
}

qint64 ExtendedOtPay(qint64 base, const Decimal &hours, qint64 divisor)
{
    // Time and a half: base 2,090,000, 10 hours and divisor 209 give 10,000 × 10 × 3/2 = 150,000.
    return otPay(base, hours, 3, 2, divisor);
}

qint64 NightOtPay(qint64 base, const Decimal &hours, qint64 divisor)
{
    // Only the extra half: the same figures as above give 50,000. Hours that are extended as well
    // get both lines.
    return otPay(base, hours, 1, 2, divisor);
}

bool PayCalc::isComputedItem(const QString &code)
{
    // Asked of every fixed line twice: most codes are told apart by their first letter.
    if (code.size() != 4 || (code.front() != u'B' && code.front() != u'C'))
        return false;
    // employee() ignores fixed lines of these codes and writes them itself, so the list has to
    // match the codes given to its computed(). A new code that isn't four characters beginning
    // with B or C would also have to pass the early test above.
    static const QStringList computed = { QStringLiteral("B033"), QStringLiteral("B022"), QStringLiteral("B028"),
        QStringLiteral("B051"), QStringLiteral("B050"), QStringLiteral("C002"), QStringLiteral("C003") };
    return computed.contains(code);
}

std::optional<qint64> PayCalc::incomeTax(
    const PayRules &rules, qint64 taxable, int members, int children, const QString &taxRate)
{
    // The rows must be sorted by `from`: the first is taken for the lowest and the last for the
    // top. A result of 0 means no tax, while nullopt means that no rule covers the pay.
    if (rules.taxTable.isEmpty() || taxable < rules.taxTable.first().from)
        return 0;
    auto cellOf = [&](const TaxTableRow &row, int n) -> qint64 {
        // From two children and three members on, the cellDa amount applies where the row has one,
        // else the ordinary cell.
        const bool da = children >= 2 && n >= 3 && row.cellDa[n].has_value();
        return da ? *row.cellDa[n] : row.cell[n].value_or(0);
    };
    auto columnOf = [&](const TaxTableRow &row) -> qint64 {
        if (members <= 11)
            return cellOf(row, std::max(members, 1));
        // Beyond 11 members each further one takes off the step between columns 10 and 11: with
        // 50,000 and 45,000, 13 members pay 45,000 - 2 × 5,000 = 35,000, never below 0.
        const qint64 c11 = cellOf(row, 11), c10 = cellOf(row, 10);
        return std::max<qint64>(0, c11 - (c10 - c11) * (members - 11));
    };

    Frac tax;
    const TaxTableRow &top = rules.taxTable.last();
    const auto row = std::find_if(rules.taxTable.begin(), rules.taxTable.end(),
        [&](const TaxTableRow &r) { return r.from <= taxable && taxable < r.to; });
    if (row != rules.taxTable.end()) {
        tax = frac(columnOf(*row));
    } else if (taxable >= top.from) {
        tax = frac(columnOf(top));
        // Tiers exclude their lower end and include their upper one, the reverse of the table
        // rows, so an amount on a border belongs to the lower tier.
        const auto tier = std::find_if(rules.tiers.begin(), rules.tiers.end(),
            [&](const TaxTier &t) { return (!t.from || *t.from < taxable) && (!t.to || taxable <= *t.to); });
        // The tier adds its base and its rate on the excess to the top row's tax: 10,500,000 in a
        // tier from 10,000,000 at 35 adds the base and 175,000. Pay of exactly top.from may match
        // no tier and then owes the top row's tax alone.
        if (tier != rules.tiers.end())
            tax = tax + frac(tier->base) + frac(taxable - tier->from.value_or(0)) * percent(tier->rate);
        else if (taxable != top.from)
            return std::nullopt;
    } else {
        return 0; // a gap between the table's rows
    }

    // Four children take off childTwo + 2 × childMore. The deduction comes before the level below
    // and can't push the tax under 0.
    qint64 childAmount = 0;
    if (children == 1)
        childAmount = rules.childOne;
    else if (children >= 2)
        childAmount = rules.childTwo + (children - 2) * rules.childMore;
    tax = tax - frac(childAmount);
    if (tax.num < 0)
        tax = frac(0);
    const qint64 level = taxRate == u"0" ? 80 : taxRate == u"2" ? 120 : 100;
    // 12,340 at level 80 is 9,872, cut to 9,870. The 1,000 won limit is tested after the level:
    // 1,240 at 80 gives 990 and so 0.
    const qint64 result = trunc10(tax * Frac { level, 100 });
    return result < 1000 ? 0 : result;
}

std::optional<qint64> PayCalc::bonusTax(const PayRules &rules, qint64 taxable, int months, qint64 priorTaxable,
    qint64 priorTax, int members, int children, const QString &taxRate)
{
    // Taxes the average month and multiplies back. A bonus of 3,000,000 after 6,000,000 of prior
    // pay over 3 months averages 3,000,000; if that month's tax is 70,000 and 100,000 was already
    // taken, 210,000 - 100,000 = 110,000 is due. A negative difference gives 0, not a refund.
    const int p = std::max(months, 1);
    const std::optional<qint64> cell = incomeTax(rules, (taxable + priorTaxable) / p, members, children, taxRate);
    if (!cell)
        return std::nullopt;
    const qint64 tax = std::max<qint64>(0, p * *cell - priorTax) / 10 * 10;
    return tax < 1000 ? 0 : tax;
}

qint64 PayCalc::taxFreePart(const AllowanceItem &item, qint64 amount)
{
    if (!item.taxFree)
        return 0;
    // Without a limit the whole amount is tax-free. With a limit of 200,000, 250,000 has 200,000
    // free, and a negative amount has nothing free.
    return item.taxFreeLimit ? std::clamp<qint64>(amount, 0, *item.taxFreeLimit) : amount;
}

PayCalc::Bases PayCalc::bases(const PayRules &rules, const QList<PayLine> &allowances)
{
    Bases b;
    // Stands in for codes the rules don't know, which then take the defaults of AllowanceItem.
    const AllowanceItem none;
    for (const PayLine &line : allowances) {
        const auto found = rules.items.constFind(line.code);
        const AllowanceItem &item = found == rules.items.cend() ? none : *found;
        b.allowanceTotal += line.amount;
        // With leaveInBases off, leave pay still counts in the allowance total added above, but in
        // no tax, insurance or dues base.
        if (!rules.leaveInBases && (line.code == u"C002" || line.code == u"C003"))
            continue;
        // A line of 250,000 with a cap of 200,000 adds 50,000 to the taxable pay; the tax-free
        // 200,000 goes to one of the three tax-free sums.
        const qint64 taxFree = taxFreePart(item, line.amount);
        b.taxable += line.amount - taxFree;
        if (line.code == u"B011")
            b.taxFreeFood += taxFree;
        else if (line.code == u"B015")
            b.taxFreeDrive += taxFree;
        else
            b.taxFreeOther += taxFree;
        // The employment insurance is levied on the taxable pay: the lines of the items that count
        // for it, and the part of a capped tax-free line above its cap, which is taxable.
        if (item.employmentInsurance)
            b.employment += line.amount;
        else if (item.taxFree && item.taxFreeLimit)
            b.employment += line.amount - taxFree;
        if (item.unionDues)
            b.unionDues += line.amount;
    }
    return b;
}

PayCalc::Statutory PayCalc::statutory(const PayRules &rules, const PayInput &in, const Bases &b)
{
    Statutory s;
    // The employee counts as one. This head count picks the tax column, while childrenForTax
    // separately sets the child deduction.
    const int members = 1 + (in.spouse ? 1 : 0) + in.parents + in.children + in.births;
    s.incomeTax = rules.bonus() ? bonusTax(rules, b.taxable, in.bonusMonths, in.priorTaxable, in.priorTax, members,
                      in.childrenForTax, in.taxRate)
                                : incomeTax(rules, b.taxable, members, in.childrenForTax, in.taxRate);
    // Built on the income tax already cut to ten won: 84,620 at a rate of 10 gives 8,462, cut to
    // 8,460. An undetermined income tax counts as 0 here.
    s.residentTax = trunc10(frac(s.incomeTax.value_or(0)) * percent(rules.residentRate));
    if (in.employmentMember)
        s.employment = trunc10(frac(b.employment) * percent(rules.unemploymentRate));
    if (in.unionMember)
        s.unionDues = trunc10(frac(b.unionDues) * percent(rules.unionRate));
    return s;
}

PayResult PayCalc::employee(const PayRules &rules, const PayInput &in)
{
    PayResult out;
    // Room for the seven computed codes and C004 beside the fixed lines, so the list needn't grow.
    Lines allowances(in.fixed.size() + 8);

    // The ordinary wage: the fixed items that count for it, in full.
    for (const PayLine &line : in.fixed)
        if (!isComputedItem(line.code)) {
            const auto item = rules.items.constFind(line.code);
            if (item != rules.items.cend() && item->ordinaryWage)
                out.ordinaryWage += line.amount;
        }
    // The monthly base of all hourly rates: the ordinary wage and a twelfth of the regular bonus,
    // cut to whole won. out.ordinaryWage itself stays without the bonus part.
    const qint64 hourlyBase = out.ordinaryWage + in.regularBonus / 12;
    // rules.divisor must be above 0: otPay() checks it, but the holiday, six-day, suspension and
    // leave formulas below divide by it directly.
    const Frac divisor = frac(rules.divisor);

    // Fixed allowances for the days paid: f = (P - S) / N × r / 100.
    const Frac paidDays = frac(Decimal::fromInt64(in.serviceDays));
    // Capped at the days served, so that the days paid can't turn negative.
    Frac suspension = frac(in.suspensionDays);
    if (paidDays < suspension)
        suspension = paidDays;
    // 31 days served with 10 suspended in a period of 31 give 21/31 at rate 100, so an item of
    // 3,100,000 pays 2,100,000. A bonus run takes the rate alone, and a period of 0 days pays no
    // share.
    const Frac share = rules.bonus() ? percent(in.exceptionRate)
        : rules.periodDays > 0       ? (paidDays - suspension) / frac(rules.periodDays) * percent(in.exceptionRate)
                                     : frac(0);
    for (const PayLine &line : in.fixed) {
        if (isComputedItem(line.code))
            continue;
        // Z012 to Z014 are paid in full whatever the share, even at a share of 0.
        const bool extraIncome = line.code >= u"Z012" && line.code <= u"Z014";
        const bool whole = extraIncome || share.num == share.den; // the usual month: f = 1
        const qint64 amount = whole ? line.amount : trunc(frac(line.amount) * share);
        if (amount == 0)
            continue; // a fixed item paying nothing (an amount of 0, a rate of 0) writes no line
        QString remark = line.code == u"C005" ? QString::number(in.familyPayMembers) : line.remark;
        // The leave-balance screen adds up the remarks of a '04' run as numbers.
        if (rules.payCode == u"04" && !Decimal::parse(remark.trimmed()))
            remark.clear();
        allowances.add(line.code, amount, remark);
    }

    // A fixed C004 line suppresses the default bonus even when it paid nothing above. Otherwise
    // the three rates multiply: 2,000,000 at 50, 80 and 100 gives 800,000.
    if ((rules.payCode == u"02" || rules.payCode == u"09") && in.defaultBonusBase != 0
        && std::none_of(in.fixed.begin(), in.fixed.end(), [](const PayLine &l) { return l.code == u"C004"; })) {
        const qint64 bonus = trunc(frac(in.defaultBonusBase) * percent(in.defaultBonusRate) * percent(in.contractRate)
            * percent(in.exceptionRate));
        if (bonus != 0)
            allowances.add(QStringLiteral("C004"), bonus, {});
    }

    // Computed allowances: a line when its amount or its quantity is not 0.
    auto computed = [&](const char *code, const Decimal &quantity, qint64 amount) {
        // The quantity becomes the remark, so hours are kept on a line even when a wage of 0 makes
        // its amount 0.
        if (amount != 0 || !quantity.isZero())
            allowances.add(QLatin1String(code), amount, quantity.toString());
    };
    const bool regular = !rules.bonus();
    if (regular) {
        computed("B033", in.extendedHours, ExtendedOtPay(hourlyBase, in.extendedHours, rules.divisor));
        computed("B022", in.nightHours, NightOtPay(hourlyBase, in.nightHours, rules.divisor));
        {
            Frac weighted;
            // Each entry is split on its own: up to 8 hours at 3/2, the rest at 2. One entry of 10
            // hours weighs 12 + 4 = 16, two entries of 5 only 15, so entries mustn't be merged.
            // The remark holds the number of entries, not the hours.
            for (const Decimal &h : in.holidayWorkHours) {
                const Frac hours = frac(h);
                const Frac eight = frac(8);
                const Frac normal = hours < eight ? hours : eight;
                const Frac over = eight < hours ? hours - eight : frac(0);
                weighted = weighted + Frac { 3, 2 } * normal + frac(2) * over;
            }
            computed(
                "B028", Decimal::fromInt64(in.holidayWorkHours.size()), trunc(frac(hourlyBase) * weighted / divisor));
        }
        computed("B051", in.sixDayCount, trunc(frac(hourlyBase) * frac(in.sixDayCount) * frac(12) / divisor));
        {
            // The same cap as `suspension` above, so the days in the remark are the days paid.
            const Decimal days = std::min(in.suspensionDays, Decimal::fromInt64(in.serviceDays));
            const Frac ordinaryDay = frac(hourlyBase) * frac(8) / divisor; // O
            const Frac average = in.averageDays > 0 ? frac(in.averagePay) / frac(in.averageDays) : frac(0);
            // 70% of the larger of ordinary and average daily pay, but at most the ordinary day:
            // with an ordinary day of 100,000, an average of 120,000 gives 84,000 and one of
            // 150,000 gives 105,000, held to 100,000.
            Frac daily = (ordinaryDay < average ? average : ordinaryDay) * Frac { 7, 10 };
            if (ordinaryDay < daily)
                daily = ordinaryDay;
            computed("B050", days, trunc(suspension * daily));
        }
    }
    if (rules.payCode == u"04") {
        // The year's leave not taken.
        computed("C002", in.monthlyLeave, trunc(frac(hourlyBase) * frac(in.monthlyLeave) * frac(8) / divisor));
    } else if (regular || rules.payCode == u"05") {
        // Ignores the two leave switches, and a negative balance becomes a negative line; the
        // branch below pays positive balances only.
        if (rules.leaver) {
            // The leaver is paid the month's whole balances; nothing goes back to a next month.
            computed("C002", in.monthlyLeave, trunc(frac(hourlyBase) * frac(in.monthlyLeave) * frac(8) / divisor));
            computed(
                "C003", in.accumulatedLeave, trunc(frac(hourlyBase) * frac(in.accumulatedLeave) * frac(12) / divisor));
        } else {
            if (rules.payMonthlyLeave && Decimal() < in.monthlyLeave) {
                // Tells the caller how much of the balance this run used up; it stays unset where
                // nothing was paid.
                out.paidMonthlyLeave = in.monthlyLeave;
                computed("C002", in.monthlyLeave, trunc(frac(hourlyBase) * frac(in.monthlyLeave) * frac(8) / divisor));
            }
            if (rules.payAccumulatedLeave && Decimal() < in.accumulatedLeave) {
                out.paidAccumulatedLeave = in.accumulatedLeave;
                computed("C003", in.accumulatedLeave,
                    trunc(frac(hourlyBase) * frac(in.accumulatedLeave) * frac(12) / divisor));
            }
        }
    }
    out.allowances = allowances.list();
    // Nothing paid, nothing deducted: the run writes no row for him.
    if (out.allowances.isEmpty())
        return out;

    const Bases b = bases(rules, out.allowances);
    out.allowanceTotal = b.allowanceTotal;
    out.taxable = b.taxable;
    out.taxFreeFood = b.taxFreeFood;
    out.taxFreeDrive = b.taxFreeDrive;
    out.taxFreeOther = b.taxFreeOther;
    const Statutory s = statutory(rules, in, b);
    // The only sign that the income tax couldn't be determined: its line and the resident tax are
    // then just left out, and the net pay is too high by them.
    out.beyondTopTier = !s.incomeTax.has_value();

    Lines deductions;
    auto deduct = [&](const char *code, qint64 amount, const QString &remark = {}) {
        if (amount != 0)
            deductions.add(QLatin1String(code), amount, remark);
    };
    deduct("A011", s.incomeTax.value_or(0));
    deduct("A012", s.residentTax);
    deduct("A021", s.employment);
    // Health insurance needs the membership flag and the dates, the pension only the dates. A
    // bonus run takes neither.
    if (!rules.bonus() && in.healthMember && insuredInMonth(in.healthDate, in.retireDate, rules.firstOfMonth)) {
        deduct("B011", in.health, in.healthGrade);
        deduct("B013", in.care);
    }
    if (!rules.bonus() && insuredInMonth(in.pensionDate, in.retireDate, rules.firstOfMonth))
        deduct("B021", in.pension, in.pensionGrade);
    deduct("C001", s.unionDues);
    // A code already deducted above adds to that line and keeps its remark.
    for (const PayLine &line : in.deductions)
        if (line.amount != 0)
            deductions.add(line.code, line.amount, line.remark);
    out.deductions = deductions.list();
    // Summed from the finished lines, so the total always agrees with the lines returned.
    for (const PayLine &line : out.deductions)
        out.deductionTotal += line.amount;
    out.net = out.allowanceTotal - out.deductionTotal;
    return out;
}

} // namespace insa::procs::payroll
