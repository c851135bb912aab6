#pragma once

#include <QString>
#include <optional>

// The wage-peak list's figures of one employee as of a date: the birth date from the resident
// number, the age and the dates of the ages 55, 57, 58, 59 and 60, and the annual pay with its
// parts. docs/settlement.md gives the rules.
namespace insa::procs::settlement {

struct WagePeakAge
{
    QString birthDate; // empty when the resident number gives no century or no valid date
    std::optional<int> age;
    QString peak55, peak57, peak58, peak59, endDate;
    bool peak = false; // 57 or older
};

// From the readable resident number (digits, a "-" allowed) and the date 'YYYY-MM-DD'. The 7th
// digit gives the century: 1, 2, 5, 6 the 1900s, 3, 4, 7, 8 the 2000s; any other leaves the row
// without birth date, age and age dates, and not under the scheme.
WagePeakAge wagePeakAge(const QString &residentNo, const QString &date);

// The pay parts of one employee (NULL where he has no such item or no scale row).
struct WagePeakPayInputs
{
    std::optional<qint64> scaleBasic; // the salary scale's basic pay of his class and step
    std::optional<qint64> allowances; // the listed fixed allowances, 'A001' among them
    std::optional<qint64> basicAllowances; // 'A001', 'B001', 'B002'
    std::optional<qint64> basicPay; // 'A001'
};

struct WagePeakPay
{
    std::optional<qint64> scaleBasic; // the scale's basic pay when his 'A001' sums to exactly 0, else 0
    std::optional<qint64> bonus; // (basic + 'A001', 'B001', 'B002') x 7, rounded to tens
    std::optional<qint64> yearPay; // (basic + allowances) x 12 + bonus
};

WagePeakPay wagePeakPay(const WagePeakPayInputs &in);

} // namespace insa::procs::settlement
