#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <optional>

namespace insa::db {
class Connection;
}

namespace insa::overtime {

// The extended and night hours of an overtime day and the weekly caps, without widgets: the
// three overtime entry screens pass the row's values and write back the results.

// One rule set per entry screen.
enum class OtRuleSet {
    Application = 1, // overtime application (QBI065)
    Actual = 2, // actual overtime (QBI250)
    ByEmployee = 3, // overtime entry by employee (QBI060)
};

// The inputs of one day, as the screen's current row holds them.
struct OtDay
{
    QString start; // actual start 'HHMM'
    QString end; // actual end 'HHMM'; before the start means the next day
    Decimal shiftHours; // B_WORK: shift end minus shift start as times of one day; 0 when no shift row
    Decimal fixedOtHours; // WORK_O_TIME, empty read as 0
    // The break box "휴게시간적용": read by ByEmployee (ticked deducts half an hour); set by
    // Application and Actual to whether a break was deducted.
    bool restTime = true;
};

// DAY_E_OT and DAY_N_OT in their shortest decimal text ("3", "2.5", "-0.25").
struct OtHours
{
    QString extended;
    QString night;

    bool operator==(const OtHours &) const = default;
};

// The hours of `day` under `rules`; updates day.restTime as described there. Nothing when the
// start or the end is not a time of day 'HHMM' (the screen keeps the row's hours then).
std::optional<OtHours> CalcOtHours(OtRuleSet rules, OtDay &day);

// True when the number in `text` is whole, or is 1 and allowOne, or has the fraction .5 and
// allowHalf. The fraction keeps the number's sign, so "-0.5" fails. Not a number: false.
bool IsHalfHourStep(const QString &text, bool allowOne, bool allowHalf);

// The planning week (QB023MS) of a day and the extended hours the employee already has in it.
struct OtWeek
{
    QString planFromDate; // 'YYYY-MM-DD'; empty when no week covers the day
    QString planToDate;
    Decimal maxHourCnt; // the week's cap; 0 when no week covers the day
    Decimal extendedHours;
};

// The extended hours of `empNo` in the week of `day`, `today` being the server date at which
// the screen was opened: actual overtime (QB070MS) of the week's days before today, plus
// applied overtime (QB060MS) of the week's days from today (or from the week's start when
// that is later); the day itself never counts.
OtWeek WeekExtendedHours(db::Connection &connection, const QString &empNo, const QString &day, const QString &today);

// A save or generation refused by a weekly cap.
struct OtCapRefusal
{
    QString caption;
    QString message;

    bool operator==(const OtCapRefusal &) const = default;
};

// Save cap of the overtime application for users outside HR: the day's extended hours plus the
// week's may not pass the week's MAX_HOUR_CNT.
std::optional<OtCapRefusal> checkWeeklyCap(Decimal dayExtendedHours, Decimal weekExtendedHours, Decimal maxHourCnt);

// Cap of the night-shift generation, for every user: the shift's fixed overtime plus the week's
// extended hours may not pass 12.
std::optional<OtCapRefusal> checkGenerationCap(Decimal fixedOtHours, Decimal weekExtendedHours);

} // namespace insa::overtime
