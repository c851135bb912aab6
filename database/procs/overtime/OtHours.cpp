/*
 * Computes the extended and night hours of one day from text times, and tests weekly sums against
 * a cap. CalcOtHours takes the switches of a rule set from otRules, finds the night window, works
 * in whole minutes and turns them into decimal hours at the end. WeekExtendedHours adds up the
 * other days of the week from the database, and checkWeekOnSave hands that sum to checkWeeklyCap.
 * checkGenerationCap stands apart with a fixed limit.
 */
#include "database/procs/overtime/OtHours.h"

#include "database/procs/attendance/AttendanceRules.h"
#include "database/procs/common/Calendar.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace insa::overtime {

namespace {

constexpr int kDay = 24 * 60;

// Minutes since midnight of a time 'HHMM' (00:00 to 23:59); -1 for anything else.
int minutesOfDay(const QString &hhmm)
{
    if (hhmm.size() != 4)
        return -1;
    int digits[4];
    for (int i = 0; i < 4; ++i) {
        const char16_t c = hhmm[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        digits[i] = c - u'0';
    }
    const int hours = digits[0] * 10 + digits[1];
    const int minutes = digits[2] * 10 + digits[3];
    if (hours > 23 || minutes > 59)
        return -1;
    return hours * 60 + minutes;
}

// Minutes from `from` to `to` as times of the same day: negative when `to` lies before `from`.
int minutesBetween(const QString &from, const QString &to)
{
    return minutesOfDay(to) - minutesOfDay(from);
}

int wholeMinutes(Decimal hours)
{
    // Rounded, because decimal hours need not make whole minutes: 8.33 hours are 499.8 minutes and
    // count as 500.
    return static_cast<int>((hours * Decimal::fromInt64(60)).rounded(0).toInt64());
}

Decimal hoursOf(int minutes)
{
    return Decimal::fromInt64(minutes) / Decimal::fromInt64(60);
}

// The night window: night start and night end as text times.
struct NightWindow
{
    QString start;
    QString end;
};

NightWindow nightWindow(const OtRules &rules, const QString &s, const QString &e)
{
    const QString t0600 = QStringLiteral("0600");
    const QString t0900 = QStringLiteral("0900");
    const QString t2200 = QStringLiteral("2200");
    NightWindow w;
    // Times are compared as text, which works because CalcOtHours has checked them as four digits.
    // An end from 0600 to 0900 stops the night at 0600; an end between 0900 and 2200 leaves an
    // empty window.
    if (e >= t0600 && e <= t0900)
        w = { rules.nightFromLateStart && s > t2200 ? s : t2200, t0600 };
    else if (e > t0900 && e < t2200)
        w = { t2200, t2200 };
    else
        w = { rules.nightFromLateStart && e > t2200 && s > t2200 ? s : t2200, e };
    // An early start replaces the window chosen above: 0400 to 1300 gives 0400 to 0600. With
    // earlySameDay, work that passes midnight or ends at 2200 or later counts from 2200 to its end
    // instead.
    if (s < t0600 || (rules.earlyAtSix && s == t0600)) {
        if (!rules.earlySameDay || (s <= e && e < t2200))
            w = { s, t0600 };
        else
            w = { t2200, e };
    }
    return w;
}

// Extended minutes after the break table: half an hour off above 3.5 hours up to 7.5, an hour
// off from 8 hours, never below 0.
int afterBreakTable(int ext, bool &deducted)
{
    deducted = false;
    if (ext > 210 && ext <= 450) {
        ext -= 30;
        deducted = true;
    } else if (ext >= 480) {
        ext -= 60;
        deducted = true;
    }
    // Only a negative input needs the floor; the deductions leave at least 181 minutes.
    return std::max(ext, 0);
}

} // namespace

OtRules otRules(OtRuleSet rules)
{
    using B = OtRules::Break;
    // The values follow the field order of OtRules. Three are plain bools, so a changed order
    // would still compile and swap the rules.
    switch (rules) {
    case OtRuleSet::Application:
        return { true, false, false, B::Table };
    case OtRuleSet::LabourApplication:
        return { true, false, false, B::TableUntickShort };
    case OtRuleSet::Actual:
        return { true, false, true, B::Table };
    case OtRuleSet::ByEmployee:
        return { false, false, false, B::Box };
    case OtRuleSet::LabourByDept:
        return { false, true, false, B::Box };
    case OtRuleSet::LabourResults:
        return { true, true, true, B::TableUntickShort };
    case OtRuleSet::LabourAccounting:
        return { false, false, false, B::TableUntickShort };
    }
    return {};
}

std::optional<OtHours> CalcOtHours(OtRuleSet ruleSet, OtDay &day)
{
    const OtRules rules = otRules(ruleSet);
    const QString &s = day.start;
    const QString &e = day.end;
    if (minutesOfDay(s) < 0 || minutesOfDay(e) < 0)
        return std::nullopt;

    const NightWindow w = nightWindow(rules, s, e);
    int span = minutesBetween(s, e);
    int night = minutesBetween(w.start, w.end);
    if (s == u"0530" || e == u"2230")
        night = 30;
    // Zero stays zero here, since an empty window means no night; a span of zero means equal times
    // and becomes a full day. 1800 to 0300 gives a span of 540 minutes and a night of 300.
    if (night < 0)
        night += kDay;
    if (span <= 0)
        span += kDay;

    const int shift = wholeMinutes(day.shiftHours);
    // A negative length is a shift past midnight: -15 hours become 9. A zero length counts as a
    // full day, so no time is left over as extension.
    const int shiftLength = shift > 0 ? shift : shift < 0 ? shift + kDay : kDay;
    int ext = span - shiftLength;

    if (rules.breakRule == OtRules::Break::Box) {
        if (day.restTime && ext > 0)
            ext -= 30;
    } else {
        // Taken before the table changes ext: 240 minutes become 210, which would then pass for a
        // short day and clear the tick.
        const bool shortDay = ext <= 210;
        bool deducted = false;
        ext = afterBreakTable(ext, deducted);
        if (rules.breakRule == OtRules::Break::Table)
            day.restTime = deducted;
        else if (shortDay)
            day.restTime = false;
    }

    OtHours hours;
    hours.extended = (day.fixedOtHours + hoursOf(ext)).toString();
    if (e > u"1800" && e < u"2200" && s >= u"0600") {
        hours.night = QStringLiteral("0");
    } else {
        // Shifts of 0 or of 20 and more hours (the whole hours of B_WORK, cut toward zero) take
        // two hours of rest out of the night; night hours never go below 0.
        const qint64 wholeShift = day.shiftHours.toInt64();
        if (wholeShift == 0 || wholeShift >= 20)
            night = std::max(night - 120, 0);
        hours.night = hoursOf(night).toString();
    }
    return hours;
}

bool IsHalfHourStep(const QString &text, bool allowOne, bool allowHalf)
{
    const std::optional<Decimal> number = Decimal::parse(text);
    if (!number)
        return false;
    // 2.5 leaves 0.5 and passes only with allowHalf; 2.25 passes with neither switch.
    const Decimal fraction = *number - number->truncated(0);
    const Decimal half = Decimal::fromInt64(1) / Decimal::fromInt64(2);
    return fraction.isZero() || (allowOne && *number == Decimal::fromInt64(1)) || (allowHalf && fraction == half);
}

const OtWeekTables &staffOtTables()
{
    static const OtWeekTables tables { QStringLiteral("QB070MS"), QStringLiteral("QB060MS"),
        QStringLiteral("WORK_DATE"), QStringLiteral("EMP_NO") };
    return tables;
}

const OtWeekTables &labourOtTables()
{
    static const OtWeekTables tables { QStringLiteral("QG106MS"), QStringLiteral("QG105MS"), QStringLiteral("LAB_DATE"),
        QStringLiteral("LAB_NO") };
    return tables;
}

OtWeek WeekExtendedHours(db::Connection &connection, const QString &empNo, const QString &day, const QString &today,
    const OtWeekTables &tables)
{
    namespace att = insa::procs::attendance;
    procs::parseDay(today);
    const auto week = att::weeklyPeriodOf(connection, day);
    if (!week)
        return {};
    // Past days of the week count what was actually worked, the days from today on what was
    // applied for; the saved day is left out, so that re-saving it does not count its old value.
    db::Query q(connection,
        QStringLiteral("SELECT (SELECT COALESCE(SUM(COALESCE(DAY_E_OT, 0)), 0) FROM %1 "
                       "WHERE %3 = :pEMP_NO AND %4 >= :pFROM_DATE AND %4 <= :pTO_DATE "
                       "AND %4 < :pTODAY AND %4 <> :pDAY), "
                       "(SELECT COALESCE(SUM(COALESCE(DAY_E_OT, 0)), 0) FROM %2 "
                       "WHERE %3 = :pEMP_NO AND %4 >= :pCOMING_FROM AND %4 <= :pTO_DATE "
                       "AND %4 <> :pDAY)")
            .arg(tables.results, tables.applications, tables.keyColumn, tables.dayColumn));
    // With today the third day of the week, results cover the first two days and applications the
    // rest. Once the week is over the applications range is empty; before it begins, std::max
    // keeps that range from starting ahead of the week.
    q.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pFROM_DATE"), week->fromDate)
        .bind(QStringLiteral("pTO_DATE"), week->toDate)
        .bind(QStringLiteral("pTODAY"), today)
        .bind(QStringLiteral("pDAY"), day)
        .bind(QStringLiteral("pCOMING_FROM"), std::max(today, week->fromDate));
    q.exec();
    // Both sums are scalar subqueries under COALESCE, so there is exactly one row, with 0 where no
    // day matches.
    q.next();
    return { week->fromDate, week->toDate, week->maxOvertimeHours.value_or(Decimal()), q.decimal(0) + q.decimal(1) };
}

std::optional<OtCapRefusal> checkWeeklyCap(Decimal dayExtendedHours, Decimal weekExtendedHours, Decimal maxHourCnt)
{
    // Reaching the cap is allowed: 2 and 10 hours pass a cap of 12, 2.5 and 10 do not. The week's
    // hours must leave out the day itself, or it counts twice.
    if (dayExtendedHours + weekExtendedHours <= maxHourCnt)
        return std::nullopt;
    return OtCapRefusal { QStringLiteral("입력불가"),
        QStringLiteral("1주일 연장시간:") + maxHourCnt.toString() + QStringLiteral("시간을 초과할수 없습니다.") };
}

std::optional<OtCapRefusal> checkWeekOnSave(db::Connection &connection, const QString &empNo, const QString &day,
    const QString &today, Decimal dayExtendedHours, bool personnel, const OtWeekTables &tables)
{
    // Personnel skip the cap, and the week is not queried for them.
    if (personnel)
        return std::nullopt;
    const OtWeek week = WeekExtendedHours(connection, empNo, day, today, tables);
    return checkWeeklyCap(dayExtendedHours, week.extendedHours, week.maxHourCnt);
}

std::optional<OtCapRefusal> checkGenerationCap(Decimal fixedOtHours, Decimal weekExtendedHours)
{
    // This limit does not follow the week's maxHourCnt; a sum of exactly 12 passes.
    if (fixedOtHours + weekExtendedHours <= Decimal::fromInt64(12))
        return std::nullopt;
    return OtCapRefusal { QStringLiteral("입력불가"),
        QStringLiteral(" 1주일에 연장시간은 12시간을 초과할수 없습니다.") };
}

} // namespace insa::overtime
