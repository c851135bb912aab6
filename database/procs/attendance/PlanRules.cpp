/*
 * Holds the rules that decide whether a plan day may be entered, changed or deleted, and the
 * queries that supply their figures. Most rules are pure functions: they take kinds, dates and
 * balances already loaded and return a Verdict that passes, informs or refuses, with the text and
 * the follow-up for the screen. The loaders further down read the week, the rest days, the leave
 * balances and the holidays from the database. Dates are compared as 'YYYY-MM-DD' text, and day
 * kinds are two-character codes whose rest and work values drive the weekly rules.
 */
#include "database/procs/attendance/PlanRules.h"

#include "database/procs/common/Calendar.h"
#include "framework/lib/InfoValues.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QSet>

namespace insa::attendance::plan {

using db::Query;
using procs::Period;

namespace {

const QString kInputError = QStringLiteral("입력오류");

Decimal num(qint64 v)
{
    return Decimal::fromInt64(v);
}
const Decimal kHalf = *Decimal::parse(u"0.5");

// The rest value of a kind in the weekly rules.
Decimal restValue(const QString &kind)
{
    // '22' and '23' also carry half a work value in workValue, while '42' counts as half a rest
    // day with no work value. Kinds outside both lists are worth zero.
    static const QStringList whole { "21", "32", "33", "41" };
    static const QStringList half { "22", "23", "42" };
    if (whole.contains(kind))
        return num(1);
    if (half.contains(kind))
        return kHalf;
    return {};
}

// The work value of a kind in the weekly rules.
Decimal workValue(const QString &kind)
{
    if (kind == QLatin1String("01") || kind == QLatin1String("07"))
        return num(1);
    if (kind == QLatin1String("22") || kind == QLatin1String("23"))
        return kHalf;
    return {};
}

// Narrower than the half list of restValue: '42' is left out, so it adds nothing to the H figure.
bool isHalfDay(const QString &kind)
{
    return kind == QLatin1String("22") || kind == QLatin1String("23");
}

QString deadlineText(const QString &day)
{
    return QStringLiteral("계획일자 : ") + day + QStringLiteral("\r\r") + QStringLiteral("입력 마감 시간이 지났습니다.")
        + QStringLiteral("\r") + QStringLiteral("(인사팀에 문의 하세요)");
}

QString monthText(const QString &yearMonth)
{
    return yearMonth.left(4) + QLatin1Char('-') + yearMonth.mid(4, 2);
}

} // namespace

QString tableName(PlanTable table)
{
    switch (table) {
    case PlanTable::Monthly:
        return QStringLiteral("QB020MS");
    case PlanTable::PlanMonths:
        return QStringLiteral("QB021MS");
    case PlanTable::Labourers:
        break;
    }
    // Labourers leaves the switch by break, so the function returns a name on each path.
    return QStringLiteral("QG115MS");
}

QString personColumn(PlanTable table)
{
    return table == PlanTable::Labourers ? QStringLiteral("LAB_NO") : QStringLiteral("EMP_NO");
}

Verdict weeklyDeadline(const QString &day, const std::optional<WeeklyPeriod> &week, const QString &now, bool hr)
{
    if (hr || !week)
        return Verdict::pass();
    const QDate last = QDate::fromString(week->toDate, QStringLiteral("yyyy-MM-dd"));
    if (!last.isValid())
        return Verdict::pass();
    // A week ending on 2025-03-16 closes on 2025-03-07 at 18:00. Cutting `now` to 16 characters
    // drops the seconds, so 18:00:59 still passes and 18:01 is refused; `now` must therefore start
    // with 'yyyy-MM-dd HH:mm'.
    const QString deadline = last.addDays(-9).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 18:00");
    if (now.left(16) > deadline)
        return Verdict::refuse(deadlineText(day), QString::fromUtf8(kDeadlineCaption));
    return Verdict::pass();
}

Verdict kind51Deadline(const QString &day, const QString &currentKind, const QString &today, bool hr)
{
    if (hr || currentKind != QLatin1String("51"))
        return Verdict::pass();
    // The limit is the first of the planned day's own month: for 2025-03-20, 2025-02-28 still
    // passes and 2025-03-01 is refused. The rule looks at the kind already stored, not at the new
    // one.
    if (today >= day.left(7) + QStringLiteral("-01"))
        return Verdict::refuse(deadlineText(day), QString::fromUtf8(kDeadlineCaption));
    return Verdict::pass();
}

Verdict annualLeaveLimit(const QString &kind, const QString &today, const QString &limitDate, bool hr)
{
    // The limit date itself is still allowed; refusal starts the day after.
    if (hr || kind != QLatin1String("32") || !(today > limitDate))
        return Verdict::pass();
    return Verdict::refuse(QStringLiteral("년차 입력 및 수정 기한  : ") + limitDate + QStringLiteral("\r")
            + QStringLiteral("시간이 지났습니다.") + QStringLiteral("\r") + QStringLiteral("(인사팀에 문의 하세요)"),
        QString::fromUtf8(kDeadlineCaption), After::Refocus);
}

// `deleting` changes only the wording of the refusal, not the decision.
Verdict carriedOverLeave(const QString &kind, bool carriedOver, bool hr, bool deleting)
{
    if (hr || kind != QLatin1String("32") || !carriedOver)
        return Verdict::pass();
    return Verdict::refuse(deleting ? QStringLiteral("이월 년차는 삭제 불가합니다.\r(인사팀에 문의 하세요)")
                                    : QStringLiteral("이월 년차는 수정 불가합니다.\r(인사팀에 문의 하세요)"),
        QString::fromUtf8(kDeadlineCaption));
}

Verdict approvalLock(bool approved, bool hr)
{
    if (hr || !approved)
        return Verdict::pass();
    return Verdict::refuse(QStringLiteral("결재가 완료되어 수정할 수 없습니다."), QStringLiteral("불가"),
        After::Nothing, BoxKind::Information);
}

Verdict menstrualLeave(const QString &kind, const QString &sexType)
{
    if (kind == QLatin1String("34") && sexType == QLatin1String("M"))
        return Verdict::refuse(QStringLiteral("남자는 [생휴]를 선택 할수 없습니다."), kInputError, After::Refocus);
    return Verdict::pass();
}

Verdict monthlyRestBalance(const QString &kind, Decimal restDays, Decimal used, bool hr)
{
    Decimal need;
    if (kind == QLatin1String("21"))
        need = num(1);
    else if (isHalfDay(kind))
        need = kHalf;
    else
        return Verdict::pass();
    // The new day is taken on top of `used`. With 5 rest days and 4.5 used, '22' leaves 0 and
    // gives a notice, while '21' leaves -0.5 and is refused; HR gets the notice even with the
    // negative balance.
    const Decimal left = restDays - used - need;
    if (left >= Decimal() || hr)
        return Verdict::notice(QStringLiteral("당월 잔여 휴무: ") + left.toString(), QStringLiteral("당월 잔여휴무"));
    return Verdict::refuse(QStringLiteral("당월 발생  휴무를 모두 사용했습니다.\r인사팀에  문의하세요."),
        QStringLiteral("입력 제한"), After::ClearAndRefocus);
}

Verdict regularLeave(const QString &kind, int taken, Decimal limit, After after)
{
    // `taken` is compared before the new day is added: with a limit of 3, 2 days taken pass and 3
    // are refused.
    if (kind != QLatin1String("33") || num(taken) < limit)
        return Verdict::pass();
    return Verdict::refuse(
        QStringLiteral("정기휴가 사용일이 초과되었습니다."), QStringLiteral("정기휴가 사용일 확인"), after);
}

Verdict nationalHoliday(const QStringList &holidays, const QString &day, const QString &kind, After after)
{
    // The holidays are matched without a year: '2025-03-01' is looked up as '03-01', so the list
    // must hold 'MM-DD' texts.
    if (kind != QLatin1String("36") || !holidays.contains(day.mid(5, 5)))
        return Verdict::pass();
    return Verdict::refuse(
        QStringLiteral("국경일에는 경조휴가가 적용되지 않습니다."), QStringLiteral("휴무 지정"), after);
}

Verdict substituteLock(const QString &currentKind, const QString &replDate, bool hr)
{
    if (!hr && currentKind == QLatin1String("41"))
        return Verdict::refuse(QStringLiteral("대체휴일은 변경 할수 없습니다."), kInputError, After::Restore);
    // This one binds HR too: a '21' or '41' tied to a replacement date can't be overwritten. A
    // '41' without such a date gets past both checks for HR only.
    if ((currentKind == QLatin1String("21") || currentKind == QLatin1String("41")) && !replDate.trimmed().isEmpty())
        return Verdict::refuse(QStringLiteral("대체휴일은 변경 할수 없습니다.\r삭제를 사용하여 변경하시기 바랍니다."),
            kInputError, After::Restore);
    return Verdict::pass();
}

namespace {

struct WeekFigures
{
    // Limits of the weekly period: W is the most work days, E the most rest days and d the least
    // rest days. They stay 0 without a period, so the rules test for one before using them.
    int W = 0, E = 0, d = 0;
    int M = 0, O = 0; // '21' days and days, the day itself excluded
    Decimal R, P; // rest and work values, the day itself excluded
    Decimal H; // half days of the whole period, the day itself included as stored
};

// Sums up the week for both weekly rules. Other days of '01', '01', '22' and '21' give O 4, M 1, R
// 1.5, P 2.5 and H 0.5: a half day enters R, P and H alike.
WeekFigures figures(const PlanWeek &week)
{
    WeekFigures f;
    if (week.period) {
        f.W = week.period->maxWorkDays;
        f.E = week.period->maxRestDays;
        f.d = week.period->minRestDays;
    }
    for (const QString &kind : week.otherKinds) {
        ++f.O;
        if (kind == QLatin1String("21"))
            ++f.M;
        f.R = f.R + restValue(kind);
        f.P = f.P + workValue(kind);
        if (isHalfDay(kind))
            f.H = f.H + kHalf;
    }
    // The stored kind of the day itself goes into H alone; the other figures leave the day out,
    // because the new kind is about to replace it.
    if (isHalfDay(week.ownKind))
        f.H = f.H + kHalf;
    return f;
}

QString leastRestText(int d, bool fullStop)
{
    return QStringLiteral("주") + QString::number(d) + QStringLiteral("회는 필수 휴무입니다")
        + (fullStop ? QStringLiteral(".") : QString());
}

} // namespace

Verdict weeklyRestOnEdit(const PlanWeek &week, const QString &newKind, bool hr)
{
    // A text that is not two characters long is no complete kind code and is not judged.
    if (hr || newKind.size() != 2 || !week.period)
        return Verdict::pass();
    const WeekFigures f = figures(week);
    // With the six other days stored and no '21' among them, this day is the last chance for one.
    if (f.M == 0 && f.O >= 6 && newKind != QLatin1String("21"))
        return Verdict::refuse(QStringLiteral("주1회 휴무는 필수입니다."), kInputError, After::BlockSave);
    // The rest value is taken by its whole days: a half day does not count towards the least rest.
    const int whole = static_cast<int>(f.R.truncated(0).toInt64());
    static const QStringList working { "01", "07", "22", "23" };
    // A week can hold 7 - d days that are not rest. With d 2, O 6 and R 1.5, one whole rest day
    // counts, so 6 - 1 reaches 5 and another working kind is refused; with O 5 there is still room
    // and it passes.
    if (whole < f.d && f.O - whole >= 7 - f.d && working.contains(newKind))
        return Verdict::refuse(leastRestText(f.d, true), kInputError, After::BlockSave);
    return Verdict::pass();
}

// Judges a kind picked from the menu in stages: first whether it overfills the work side of the
// week, then whether the required rest could still be missed. Unlike weeklyRestOnEdit it also
// weighs the most work and rest days, and it exempts HR only at the points of refusal.
Verdict weeklyRestOnMenu(const PlanWeek &week, const QString &newKind, bool hr)
{
    static const QStringList checked { "01", "07", "21", "22", "23", "32", "33", "36" };
    if (!checked.contains(newKind) || !week.period)
        return Verdict::pass();
    const WeekFigures f = figures(week);
    const Decimal e = workValue(newKind);
    // Only '21' and '32' add to the rest side here; '33', '36' and the half days leave it
    // unchanged.
    const Decimal rest = (newKind == QLatin1String("21") || newKind == QLatin1String("32")) ? num(1) : Decimal();
    // With W 5 and five other '01' days, a new '01' makes 6 and is over. Six other days without a
    // '21' count as over whatever the sum.
    const bool overWork = num(f.W) < f.H + f.P + e || (f.O > 5 && f.M == 0);
    const bool overRest = num(f.E) < f.H + f.R + rest;
    // Only too much work with the rest side still within its limit goes on; when both are over,
    // the kind passes.
    if (!(overWork && !overRest))
        return Verdict::pass();
    if (f.M == 0 && f.O >= 6 && newKind != QLatin1String("21")) {
        if (hr)
            return Verdict::pass();
        return Verdict::refuse(QStringLiteral("주1회는 휴무입니다."), kInputError, After::Restore);
    }
    // Passes when the least rest is met or other days can still provide it. With d 2, O 6, H 0 and
    // R 1, 5 is not above 5 and the check goes on; with O 5, 5 is above 4 and it passes.
    if (f.R >= num(f.d) || num(7 - f.d) > num(f.O) + f.H - f.R)
        return Verdict::pass();
    // A half day is refused only while at least one whole rest day is lacking: with d 2, R 1
    // refuses '22' and R 1.5 lets it through. Full work days are refused for either shortage.
    const bool needsRest = newKind == QLatin1String("01") || newKind == QLatin1String("07")
        || (num(f.d) - f.R >= num(1) && isHalfDay(newKind));
    if (needsRest && !hr)
        return Verdict::refuse(leastRestText(f.d, false), kInputError, After::Restore);
    return Verdict::pass();
}

// The order of the checks sets who is bound by what: the monthly closing stops HR as well, whereas
// the past month and the existing attendance stop only other users. Months are compared as
// 'YYYYMM' text, and the current month itself passes.
Verdict canChangePlan(const ChangeGate &gate, const QString &action)
{
    const QString caption = action + QStringLiteral("불가");
    const QString month = QStringLiteral("[") + monthText(gate.planMonth) + QStringLiteral("] ");
    if (gate.workClosed)
        return Verdict::refuse(month + QStringLiteral("월근태 마감이 완료되었으므로, 근무계획 자료를 ") + action
                + QStringLiteral(" 할수 없습니다."),
            caption);
    if (gate.hr)
        return Verdict::pass();
    if (gate.planMonth < gate.curMonth)
        return Verdict::refuse(month + QStringLiteral("계획년월이 현재년월 이전이므로, 근무계획 자료를 ") + action
                + QStringLiteral(" 할수 없습니다."),
            caption);
    if (gate.hasAttendance)
        return Verdict::refuse(
            QStringLiteral("[") + gate.day + QStringLiteral("] 계획일의 일근태 자료가 존재합니다."), caption);
    return Verdict::pass();
}

Verdict overtimeLock(
    db::Connection &db, const QString &planMonth, const QString &empNo, const QString &day, const QString &action)
{
    Query q(db, QStringLiteral("SELECT AFF_APPR_YN FROM QB060MS WHERE EMP_NO = :pEMP_NO AND WORK_DATE = :pWORK_DATE"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pWORK_DATE"), day).exec();
    bool any = false, approved = false;
    while (q.next()) {
        any = true;
        approved = approved || q.str(0) == QLatin1String("Y");
    }
    if (!any)
        return Verdict::pass();
    // One approved row is enough to lock the day, and a closed overtime month locks even
    // unapproved rows. There is no exemption for HR, and without overtime rows the closing is not
    // looked up.
    if (approved || procs::attendance::isMonthClosed(db, planMonth, procs::attendance::ClosingKind::Overtime))
        return Verdict::refuse(QStringLiteral("[") + day
                + QStringLiteral("] 결재된 연장근로 자료가 존재하므로, 근무계획을 ") + action
                + QStringLiteral(" 할수 없습니다."),
            action + QStringLiteral("불가"));
    return Verdict::pass();
}

// Finds the neighbour that must change so that '91' is followed by '92'. For '01', '91', '01' with
// index 1 saved, the step sets index 2 to '92'. A pair already complete, or a partner that would
// lie outside the list, gives nothing.
std::optional<PairStep> pairPartner(const QStringList &kinds, int savedIndex)
{
    if (savedIndex < 0 || savedIndex >= kinds.size())
        return std::nullopt;
    const QString kind = kinds.at(savedIndex);
    if (kind == QLatin1String("91") && savedIndex + 1 < kinds.size() && kinds.at(savedIndex + 1) != QLatin1String("92"))
        return PairStep { savedIndex + 1, QStringLiteral("92") };
    if (kind == QLatin1String("92") && savedIndex > 0 && kinds.at(savedIndex - 1) != QLatin1String("91"))
        return PairStep { savedIndex - 1, QStringLiteral("91") };
    return std::nullopt;
}

PlanWeek loadWeek(db::Connection &db, PlanTable table, const QString &empNo, const QString &day)
{
    PlanWeek week;
    week.period = procs::attendance::weeklyPeriodOf(db, day);
    // Without a weekly period the week stays empty, and both weekly rules let the kind pass.
    if (!week.period)
        return week;
    Query q(db,
        QStringLiteral("SELECT PLAN_DATE, WORK_KIND FROM %1 WHERE %2 = :pEMP_NO AND PLAN_DATE >= :pFROM "
                       "AND PLAN_DATE <= :pTO ORDER BY PLAN_DATE")
            .arg(tableName(table), personColumn(table)));
    q.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pFROM"), week.period->fromDate)
        .bind(QStringLiteral("pTO"), week.period->toDate)
        .exec();
    while (q.next()) {
        // The day's own row is kept apart from the others, so the rules can put the new kind in
        // its place; ownKind stays empty when no row is stored.
        if (q.str(0) == day)
            week.ownKind = q.str(1);
        else
            week.otherKinds << q.str(1);
    }
    return week;
}

int monthRestDays(db::Connection &db, const QString &fromDate, const QString &toDate)
{
    // A set, so a day that is both a listed rest day and one of the fixed dates below counts once.
    QSet<QString> days;
    for (const procs::attendance::RestDay &r : procs::attendance::restDays(db, fromDate, toDate))
        days.insert(r.day);
    const QDate from = procs::parseDay(fromDate), to = procs::parseDay(toDate);
    // The loop over the years covers a period that crosses New Year. 6 July and 1 December count
    // only on weekdays: 2025-12-01, a Monday, is added, while 2024-12-01, a Sunday, is not.
    for (int year = from.year(); year <= to.year(); ++year) {
        for (const QDate founded : { QDate(year, 7, 6), QDate(year, 12, 1) }) {
            if (founded >= from && founded <= to && founded.dayOfWeek() <= 5)
                days.insert(procs::dayText(founded));
        }
    }
    return days.size();
}

Decimal restDaysUsed(
    db::Connection &db, PlanTable table, const QString &empNo, const QString &fromDate, const QString &toDate)
{
    Query q(db,
        QStringLiteral("SELECT WORK_KIND FROM %1 WHERE EMP_NO = :pEMP_NO AND PLAN_DATE >= :pFROM AND PLAN_DATE <= :pTO "
                       "AND WORK_KIND IN ('21', '41', '22', '23', '42')")
            .arg(tableName(table)));
    q.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pFROM"), fromDate)
        .bind(QStringLiteral("pTO"), toDate)
        .exec();
    Decimal used;
    while (q.next()) {
        const QString kind = q.str(0);
        // The query returns just five kinds, so what is not '21' or '41' here is a half day: '21',
        // '41' and '22' make 2.5.
        used = used + ((kind == QLatin1String("21") || kind == QLatin1String("41")) ? num(1) : kHalf);
    }
    return used;
}

Period leaveYear(const QString &planYear, int payDay)
{
    // The year follows the pay periods, from the start of January's to the end of December's, not
    // the calendar days 1 January to 31 December.
    return { procs::payPeriod(planYear + QStringLiteral("01"), payDay).fromDate,
        procs::payPeriod(planYear + QStringLiteral("12"), payDay).toDate };
}

int kindDaysInLeaveYear(
    db::Connection &db, PlanTable table, const QString &empNo, const QString &kind, const QString &planYear, int payDay)
{
    const Period year = leaveYear(planYear, payDay);
    const QString count = Query::scalar(db,
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EMP_NO = :pEMP_NO AND WORK_KIND = :pKIND AND PLAN_DATE >= :pFROM "
                       "AND PLAN_DATE <= :pTO")
            .arg(tableName(table)),
        { { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pKIND"), kind },
            { QStringLiteral("pFROM"), year.fromDate }, { QStringLiteral("pTO"), year.toDate } });
    return count.toInt();
}

Decimal regularLeaveLimit(db::Connection &db)
{
    // A setting that does not parse as a number falls back to 3 days.
    return Decimal::parse(lib::infoValue(db, QStringLiteral("03"), QStringLiteral("3"))).value_or(num(3));
}

std::optional<PaidLeaveOverride> paidLeaveOverride(db::Connection &db)
{
    const QStringList parts = lib::infoList(db, QStringLiteral("41"), QStringLiteral("2025,202502,C002"));
    // The setting must have three parts, the first of four and the second of six characters, as in
    // '2025,202502,C002'. Anything else counts as no override, and annualLeaveBalance keeps the
    // paid days summed from QB100MS.
    if (parts.size() != 3 || parts.at(0).size() != 4 || parts.at(1).size() != 6)
        return std::nullopt;
    return PaidLeaveOverride { parts.at(0), parts.at(1), parts.at(2) };
}

AnnualLeaveBalance annualLeaveBalance(
    db::Connection &db, PlanTable table, const QString &empNo, const QString &planMonth, int payDay)
{
    const QString planYear = planMonth.left(4);
    AnnualLeaveBalance b;
    Query q(db,
        QStringLiteral(
            "SELECT COALESCE(SUM(COALESCE(YEAR_HOLI, 0) + COALESCE(MONT_HOLI, 0) + COALESCE(T_YEAR_HOLI, 0)), 0), "
            "COALESCE(SUM(COALESCE(P_MONT_HOLI, 0)), 0) FROM QB100MS WHERE EMP_NO = :pEMP_NO "
            "AND SUBSTR(WORK_MONT, 1, 4) = :pYEAR"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pYEAR"), planYear).exec();
    // A SUM without grouping yields one row even when no month matches, and the outer COALESCE
    // turns its NULL into 0.
    q.next();
    Decimal paid = q.decimal(1);
    b.total = q.decimal(0);
    const std::optional<PaidLeaveOverride> o = paidLeaveOverride(db);
    if (o && o->year == planYear) {
        // On PostgreSQL the server gives the days (insa_paid_out_leave_days): a user's role reads no
        // one's pay lines but his own, and those only after his pay password.
        Query lines(db,
            QStringLiteral("SELECT ALLW_REM FROM %1 WHERE EMP_NO = :pEMP_NO AND ALLW_CODE = :pCODE "
                           "AND PAY_YM = :pPAY_YM")
                .arg(db.isPostgres() ? QStringLiteral("insa_paid_out_leave_days(:pEMP_NO, CAST(:pMONTH AS VARCHAR(6)))")
                                     : QStringLiteral("QD111DT")));
        lines.bind(QStringLiteral("pEMP_NO"), empNo)
            .bind(QStringLiteral("pCODE"), o->allowanceCode)
            .bind(QStringLiteral("pPAY_YM"), o->payMonth);
        // The parameter :pMONTH occurs only in the PostgreSQL form of the statement, so it is
        // bound only there.
        if (db.isPostgres())
            lines.bind(QStringLiteral("pMONTH"), planMonth);
        lines.exec();
        // In the override year the pay lines replace the paid days from QB100MS instead of adding
        // to them. No lines means 0 paid days, and a line whose text is not a number adds 0.
        paid = Decimal();
        while (lines.next())
            paid = paid + Decimal::parse(lines.str(0).trimmed()).value_or(Decimal());
    }
    b.total = b.total - paid;
    // Used days are counted from the plan rows of the leave year, so planned '32' days that still
    // lie ahead reduce the balance too.
    b.used = num(kindDaysInLeaveYear(db, table, empNo, QStringLiteral("32"), planYear, payDay));
    return b;
}

QString annualLeaveText(const AnnualLeaveBalance &b)
{
    return QStringLiteral("잔여 년차: ") + b.balance().toString();
}

QStringList nationalHolidays(db::Connection &db)
{
    QStringList days;
    Query q(db, QStringLiteral("SELECT MONTH_DAY FROM NATIONAL_HOLIDAYS"));
    q.exec();
    while (q.next())
        days << q.str(0);
    return days;
}

bool hasDailyAttendance(db::Connection &db, const QString &empNo, const QString &day)
{
    // The row's mere existence counts, whatever its contents; selecting the constant 1 keeps a
    // found row from looking like an empty result.
    return !Query::scalar(db,
        QStringLiteral("SELECT 1 FROM QB040MS WHERE EMP_NO = :pEMP_NO AND WORK_DATE = :pWORK_DATE"),
        { { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pWORK_DATE"), day } })
                .isEmpty();
}

} // namespace insa::attendance::plan
