/*
 * Derives the age dates and the annual pay of the wage-peak list by pure calculation, without
 * reading a table. The two functions are independent of each other, and each leaves a figure empty
 * when an input it needs is missing.
 */
#include "database/procs/settlement/WagePeak.h"

#include "database/procs/settlement/CalcSupport.h"
#include "platform/db/SqlFunctions.h"

namespace insa::procs::settlement {

WagePeakAge wagePeakAge(const QString &residentNo, const QString &date)
{
    WagePeakAge out;
    // With the hyphen removed, the first six digits are the birth date and the seventh selects the
    // century, hence the minimum of seven.
    const QString digits = QString(residentNo).remove(u'-').trimmed();
    if (digits.size() < 7)
        return out;
    const QChar digit = digits.at(6);
    const QString century = QStringLiteral("1256").contains(digit) ? QStringLiteral("19")
        : QStringLiteral("3478").contains(digit)                   ? QStringLiteral("20")
                                                                   : QString();
    if (century.isEmpty())
        return out;
    const QString birth = century + digits.left(2) + u'-' + digits.mid(2, 2) + u'-' + digits.mid(4, 2);
    if (!calc::day(birth).isValid())
        return out;
    out.birthDate = birth;
    // Whole months divided by 12 give the completed years: 695 months are 57 years, 696 are 58.
    if (const auto months = db::sqlfn::monthsBetween(date, birth))
        out.age = static_cast<int>(months->toInt64() / 12);
    out.peak55 = db::sqlfn::addMonths(birth, 55 * 12);
    out.peak57 = db::sqlfn::addMonths(birth, 57 * 12);
    out.peak58 = db::sqlfn::addMonths(birth, 58 * 12);
    out.peak59 = db::sqlfn::addMonths(birth, 59 * 12);
    out.endDate = db::sqlfn::addMonths(birth, 60 * 12);
    out.peak = out.age && *out.age >= 57;
    return out;
}

WagePeakPay wagePeakPay(const WagePeakPayInputs &in)
{
    WagePeakPay out;
    // An 'A001' of its own already lies in the allowances; the scale's basic pay stands in for one
    // that sums to nothing.
    out.scaleBasic = in.basicPay && *in.basicPay == 0 ? in.scaleBasic : std::optional<qint64>(0);
    if (out.scaleBasic && in.basicAllowances) {
        const qint64 bonus = (*out.scaleBasic + *in.basicAllowances) * 7;
        // Adds 5 away from zero and cuts the last digit, which rounds to the nearest ten: 12,345
        // becomes 12,350 and -12,345 becomes -12,350.
        out.bonus = (bonus + (bonus < 0 ? -5 : 5)) / 10 * 10;
    }
    if (out.scaleBasic && in.allowances && out.bonus)
        out.yearPay = (*out.scaleBasic + *in.allowances) * 12 + *out.bonus;
    return out;
}

} // namespace insa::procs::settlement
