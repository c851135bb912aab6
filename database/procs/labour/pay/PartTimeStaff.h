#pragma once

#include "database/Counter.h"

#include <QString>
#include <optional>

namespace insa::db {
class Connection;
}

// The part-time numbers and the checks of a part-timer's save and delete (QK010MS), kept apart
// from the screen.
namespace insa::labour::pay {

// Part-time numbers: "18" + the two-digit year + a serial 0001..7999; numbers from 8000 upward are
// outside the count.
inline constexpr qint64 kLastPartTimeSerial = 7999;

// "18" followed by the two-digit year of `date` ('YYYY-MM-DD').
QString partTimePrefix(const QString &date);

// Draws the next number of the prefix from the counter (kind 'QK') inside the caller's
// transaction: two workstations never share one and a rollback gives it back. The counter starts
// after the greatest serial below 8000 already in QK010MS. Nothing when 7999 is used.
std::optional<QString> nextPartTimeNo(
    db::Connection &connection, const QString &prefix, const database::CounterUser &user);

// The refusal when a prefix has used every serial.
QString partTimeNumbersUsedUpText(const QString &prefix);

// The stored zip of a typed one: five or six digits, or 'NNN-NNN' without its dash; empty for an
// empty text; nullopt when it is no zip.
std::optional<QString> storedZip(const QString &typed);
// The zip as shown: six digits as 'NNN-NNN', anything else as stored.
QString shownZip(const QString &stored);

// Whether the part-timer has contract periods, work days or settlements (which keep him).
bool partTimerInUse(db::Connection &connection, const QString &partNo);

} // namespace insa::labour::pay

namespace insa::labour::pay {

// A contract period of a part-timer.
struct PartTimePeriod
{
    QString partNo;
    QString fromDate;
    QString toDate;
};

// Whether the period has been settled (a QK030MS row of exactly its part-timer and dates).
bool partTimePeriodSettled(db::Connection &connection, const PartTimePeriod &period);
// Another period of the part-timer that shares a day with `period` (the period stored under
// `oldKey`, the one being edited, aside); nullopt when none does.
std::optional<PartTimePeriod> overlappingPeriod(
    db::Connection &connection, const PartTimePeriod &period, const PartTimePeriod &oldKey);

// A period's other deduction as its screen takes it: empty, or whole won not below zero (a negative
// one would raise the net pay). The refusal, or an empty text.
QString partTimeDeductionRefusal(const QString &otherDeduction);

// A work day's hours as typed.
struct PartTimeDayHours
{
    QString work;
    QString overtime;
    QString night;
};

// The night window of a day (22:00 to 06:00) holds this many hours at most.
inline constexpr int kPartTimeNightHours = 8;

// A work day's hours as its screen takes them: each empty or a number not below zero with one
// decimal at most; the hours and the overtime together within the day's 24 hours; the night hours
// within the night window and within the hours worked (they are paid as a premium on those).
struct PartTimeDayHoursRefusal
{
    QString PartTimeDayHours::*field; // the hours the refusal is about
    QString text;
};
std::optional<PartTimeDayHoursRefusal> partTimeDayHoursRefusal(const PartTimeDayHours &hours);

} // namespace insa::labour::pay
