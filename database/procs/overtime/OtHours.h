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
    LabourByDept = 4, // labourers' overtime entry by department (QGI270)
    LabourApplication = 5, // labourers' overtime application by date (QGI271)
    LabourResults = 6, // labourers' overtime results (QGI272)
    LabourAccounting = 7, // labourers' overtime application by accounting department (QGI273)
};

// What tells the rule sets apart: three choices.
struct OtRules
{
    // The night window of a day ending after 22:00 or between 06:00 and 09:00 opens at the start
    // when the day starts after 22:00 (else always at 22:00).
    bool nightFromLateStart = false;
    // An early start counts the morning up to 06:00 as night: a start before 06:00, or at 06:00
    // too when `earlyAtSix`; with `earlySameDay` only for a day that ends the same day before
    // 22:00, any other day counting from 22:00 to its end.
    bool earlyAtSix = false;
    bool earlySameDay = false;
    enum class Break {
        // Half an hour off extended hours above 0 while the break box is ticked; no floor.
        Box,
        // Half an hour off above 3.5 hours up to 7.5, an hour off from 8, never below 0; the
        // box shows whether a break was deducted.
        Table,
        // The same table; the box is unticked when 3.5 hours or less leave nothing to deduct.
        TableUntickShort,
    } breakRule
        = Break::Box;
};
OtRules otRules(OtRuleSet rules);

// The inputs of one day, as the screen's current row holds them.
struct OtDay
{
    QString start; // actual start 'HHMM'
    QString end; // actual end 'HHMM'; before the start means the next day
    Decimal shiftHours; // B_WORK: shift end minus shift start as times of one day; 0 when no shift row
    Decimal fixedOtHours; // WORK_O_TIME, empty read as 0
    // The break box "휴게시간적용": read by the Box break rule (ticked deducts half an hour); set
    // by the table rules as OtRules says.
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

// The overtime tables a week is summed over: the results and the applications, both keyed by a
// day column and a person column. Names are the program's own, never a user's text.
struct OtWeekTables
{
    QString results;
    QString applications;
    QString dayColumn;
    QString keyColumn;
};
// Staff: actual overtime QB070MS and applications QB060MS by WORK_DATE and EMP_NO.
const OtWeekTables &staffOtTables();
// Labourers: results QG106MS and applications QG105MS by LAB_DATE and LAB_NO.
const OtWeekTables &labourOtTables();

// The extended hours of `empNo` in the week of `day`, `today` being the server date at which
// the screen was opened: the results of the week's days before today, plus the applications of
// the week's days from today (or from the week's start when that is later); the day itself never
// counts.
OtWeek WeekExtendedHours(db::Connection &connection, const QString &empNo, const QString &day, const QString &today,
    const OtWeekTables &tables = staffOtTables());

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

// The save check of a week: none for users of the personnel department; for the others the day's
// extended hours plus the week's (WeekExtendedHours over `tables`) against MAX_HOUR_CNT.
std::optional<OtCapRefusal> checkWeekOnSave(db::Connection &connection, const QString &empNo, const QString &day,
    const QString &today, Decimal dayExtendedHours, bool personnel, const OtWeekTables &tables = staffOtTables());

// Cap of the night-shift generation, for every user: the shift's fixed overtime plus the week's
// extended hours may not pass 12.
std::optional<OtCapRefusal> checkGenerationCap(Decimal fixedOtHours, Decimal weekExtendedHours);

} // namespace insa::overtime
