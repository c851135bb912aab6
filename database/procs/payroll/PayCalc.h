#pragma once

#include "platform/db/Decimal.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

// The regular pay of one employee from what the pay run has read for him: no database here.
// Money is whole won (qint64); days, hours and rates are exact decimals. Every amount is one exact
// fraction cut once: toward zero to the won, or to ten won (trunc10) where the rules say so.
namespace insa::procs::payroll {

// The monthly hours the wage base is divided by: information value 50, 209 when it is empty or
// not a positive whole number.
inline const QString kPayDivisorCode = QStringLiteral("50");
inline const QString kDefaultPayDivisor = QStringLiteral("209");
qint64 payDivisor(const QString &infoValue);

// TRUNC(base × hours × 1.5 / divisor) and TRUNC(base × hours × 0.5 / divisor): the extended and
// the night overtime pay, with hours taken to the 1/10,000 hour that the hour columns hold.
qint64 ExtendedOtPay(qint64 base, const Decimal &hours, qint64 divisor);
qint64 NightOtPay(qint64 base, const Decimal &hours, qint64 divisor);

// The flags of an allowance item (QD020MS).
struct AllowanceItem
{
    bool ordinaryWage = false; // ALLW_NPAY_YN
    bool employmentInsurance = false; // ALLW_EINS_YN
    bool unionDues = false; // ALLW_LUNI_YN
    bool taxFree = false; // ALLW_FTAX_YN
    std::optional<qint64> taxFreeLimit; // ALLW_FTAX_LIMIT, empty: the whole line is tax-free
};

// One row of the simplified withholding table (QH026MS): TAX_FAM_FROM <= pay < TAX_FAM_TO, the
// tax for 1..11 family members (index 0 unused) and the "DA" variants for 3..11.
struct TaxTableRow
{
    qint64 from = 0;
    qint64 to = 0;
    std::array<std::optional<qint64>, 12> cell {};
    std::array<std::optional<qint64>, 12> cellDa {};
};

// A withholding tier above the table's top row (QH027MS WTAX_TOP): AMT_FROM < pay <= AMT_TO
// (empty = open) adds BASE_AMT + (pay - AMT_FROM) × RATE / 100.
struct TaxTier
{
    std::optional<qint64> from;
    std::optional<qint64> to;
    qint64 base = 0;
    Decimal rate;
};

// What is the same for every employee of a run.
struct PayRules
{
    int periodDays = 0; // N
    qint64 divisor = 209;
    QString firstOfMonth; // 'YYYY-MM-01' of the calendar month of the pay month
    bool payMonthlyLeave = false; // PAY_MONT_HOLI_YN
    bool payAccumulatedLeave = false; // PAY_ACCU_HOLI_YN
    // A leaver's settlement: C002 and C003 paid from the month's balances whatever the flags; they
    // count in the tax and insurance bases only when `leaveInBases` (PAY_YEAR_YN).
    bool leaver = false;
    bool leaveInBases = true;
    // A bonus run (every pay code but '01'): fixed items at the rate without a day factor, no
    // overtime or suspension pay, no health or pension deductions, the bonus tax method; '04' pays
    // the year's leave (C002 from `monthlyLeave`), '05' the leave of a regular run.
    QString payCode = QStringLiteral("01");
    bool bonus() const { return payCode != u"01"; }
    Decimal unemploymentRate; // QH010MS UNEM_RATE, percent
    Decimal unionRate; // QH020MS LABO_RATE, percent
    Decimal residentRate; // QH020MS RESD_RATE, percent of the income tax
    qint64 childOne = 0, childTwo = 0, childMore = 0; // CHLD_DEDU_1, _2, _ADD
    QList<TaxTableRow> taxTable; // by `from`
    QList<TaxTier> tiers;
    QHash<QString, AllowanceItem> items;
};

// A pay line: item code, amount and remark (the quantity of a computed allowance, "2.5").
struct PayLine
{
    QString code;
    qint64 amount = 0;
    QString remark;
};

// What the run has read for one employee.
struct PayInput
{
    QString empNo;
    QString retireDate; // EMP_RET_DATE
    bool unionMember = false; // EMP_LUNI_YN

    // Pay base (QD040MS).
    bool spouse = false;
    int parents = 0, children = 0, births = 0; // PAY_HMND_PRNT_CNT, _CHLD_CNT, _BRTH_CNT
    int childrenForTax = 0; // PAY_HMND_REAR_CNT
    QString taxRate; // PAY_TAX_RATE: '0' 80 %, '2' 120 %, other 100 %
    bool employmentMember = false; // PAY_EINS_YN
    bool healthMember = false; // PAY_HINS_YN
    qint64 health = 0, care = 0, pension = 0; // PAY_HINS_AMT, PAY_HINS_OLD_AMT, PAY_NPNS_AMT
    QString healthDate, pensionDate; // acquisition dates
    QString healthGrade, pensionGrade;

    // Fixed allowances of pay code '01' in force (defaults from the step table already in).
    QList<PayLine> fixed;
    int familyPayMembers = 0; // remark of C005

    qint64 regularBonus = 0; // R: C004 of the bonus runs of the 12 months before (0 when off)
    int serviceDays = 0; // P
    Decimal suspensionDays; // S before the cap at P
    Decimal exceptionRate = Decimal::fromInt64(100); // r, percent

    Decimal extendedHours; // B033
    Decimal nightHours; // B022
    QList<Decimal> holidayWorkHours; // B028: h of each holiday-work day
    Decimal sixDayCount; // B051
    qint64 averagePay = 0; // A3
    int averageDays = 0; // N3
    Decimal monthlyLeave; // R_MONT_HOLI of the next month (a leaver: R_MONT + R_YEAR + TR_YEAR of the month)
    Decimal accumulatedLeave; // R_ACCU_HOLI of the next month (a leaver: of the month)

    // The bonus tax method: p months from the month after the last bonus on, and the taxable pay
    // (S) and income tax (W) of the employee's other rows in them.
    int bonusMonths = 1;
    // '02', '09' without a fixed C004: the regular items counting for the bonus, the company's
    // rate (percent) and the contract rate (percent, 100 but for contract staff).
    qint64 defaultBonusBase = 0;
    Decimal defaultBonusRate = Decimal::fromInt64(100);
    Decimal contractRate = Decimal::fromInt64(100);
    qint64 priorTaxable = 0, priorTax = 0;

    // Deductions taken as they are: fixed deductions, dorm, clubs, credit union.
    QList<PayLine> deductions;
};

struct PayResult
{
    qint64 ordinaryWage = 0; // B → PAY_NORM_AMT
    QList<PayLine> allowances;
    QList<PayLine> deductions;
    qint64 allowanceTotal = 0, deductionTotal = 0, net = 0;
    qint64 taxFreeFood = 0, taxFreeDrive = 0, taxFreeOther = 0; // QD150MS
    Decimal paidMonthlyLeave, paidAccumulatedLeave; // C002, C003 days
    // The taxable pay lies beyond the table's top row and no tier covers it (no A011 then).
    bool beyondTopTier = false;
    qint64 taxable = 0; // T
};

class PayCalc
{
public:
    // The items the run computes; fixed rows of these codes are not paid as fixed.
    static bool isComputedItem(const QString &code);
    // The regular pay of one employee. Only lines with an amount (computed items: or a quantity)
    // are paid; an employee left without an allowance line gets no deductions either.
    static PayResult employee(const PayRules &rules, const PayInput &input);
    // The bases of a row's allowance lines: total, taxable pay T (C002 and C003 left out when
    // the rules keep the leave out of the bases), the tax-free parts by kind, E (the lines of the
    // items flagged for it plus the taxable excess of the capped tax-free items not so flagged) and U.
    struct Bases
    {
        qint64 allowanceTotal = 0, taxable = 0, employment = 0, unionDues = 0;
        qint64 taxFreeFood = 0, taxFreeDrive = 0, taxFreeOther = 0;
    };
    static Bases bases(const PayRules &rules, const QList<PayLine> &allowances);
    // The tax-free part of a line of the item: the whole line, or up to the item's monthly cap.
    static qint64 taxFreePart(const AllowanceItem &item, qint64 amount);
    // The deductions the rules compute on those bases: A011 (nullopt beyond the table without a
    // tier; the bonus method for every code but '01'), A012, A021 and C001 (0 for a non-member).
    struct Statutory
    {
        std::optional<qint64> incomeTax;
        qint64 residentTax = 0, employment = 0, unionDues = 0;
    };
    static Statutory statutory(const PayRules &rules, const PayInput &input, const Bases &bases);
    // Each deducted employee's share of the congratulatory fund: the amount divided among the
    // members, cut to ten won; 0 without members.
    static qint64 fundShare(qint64 amount, qint64 members);
    // The income tax of a bonus: trunc10(max(0, p × c(trunc((T + S) / p)) − W)), 0 under 1,000;
    // nullopt when the monthly figure lies beyond the table without a tier.
    static std::optional<qint64> bonusTax(const PayRules &rules, qint64 taxable, int months, qint64 priorTaxable,
        qint64 priorTax, int members, int children, const QString &taxRate);
    // The income tax A011 of a taxable pay for n family members and k children, before the
    // withholding level; nullopt when the pay lies beyond the top row and no tier covers it.
    static std::optional<qint64> incomeTax(
        const PayRules &rules, qint64 taxable, int members, int children, const QString &taxRate);
};

} // namespace insa::procs::payroll
