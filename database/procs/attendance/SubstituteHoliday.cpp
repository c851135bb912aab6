/*
 * Decides whether a rest day may be moved, judges the chosen date and writes the move to the plan
 * table. The two rules work on plain values: restDaysInWeek feeds substituteStart, and
 * storedKindsOn feeds judgeSubstituteDate. saveSubstituteHoliday repeats neither of them and
 * checks only that the date has a plan month, so a caller has to obtain both verdicts first.
 */
#include "database/procs/attendance/SubstituteHoliday.h"

#include "database/procs/common/Calendar.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDateTime>

namespace insa::attendance::plan {

using db::Query;

Verdict substituteStart(const SubstituteStart &s)
{
    const QString caption = QStringLiteral("입력오류");
    // Both flags are needed: with hrRules off, a user with HR rights falls through to the stricter
    // checks below.
    const bool hrPath = s.hr && s.hrRules;
    if (hrPath) {
        if (s.kind != QLatin1String("21") && s.kind != QLatin1String("41"))
            return Verdict::refuse(QStringLiteral("휴무 및 대체휴일 일때만 대체휴일를 선택 할수 있습니다."), caption);
        return Verdict::pass();
    }
    if (s.kind != QLatin1String("21"))
        return Verdict::refuse(QStringLiteral("휴무 일때만 대체휴일를 선택 할수 있습니다."), caption);
    // The save turns this '21' into '01', so a week with one '21' would be left with none. With
    // two, one remains.
    if (s.restDaysInWeek < 2)
        return Verdict::refuse(QStringLiteral("주1회 휴무는 필수입니다."), caption);
    return Verdict::pass();
}

SubstituteVerdict judgeSubstituteDate(
    const QString &restDay, const QString &date, const QStringList &storedKinds, const QString &substituteText)
{
    SubstituteVerdict v;
    const QDate rest = procs::parseDay(restDay);
    const QDate day = procs::parseDay(date);
    // The limit day itself still passes. For a rest day of 2025-11-30, addMonths gives 2026-02-28,
    // so 2026-03-01 is the first date to get '90'.
    if (rest.isValid() && day > rest.addMonths(3))
        v = { QStringLiteral("90"), QStringLiteral("3개월 초과") };
    const std::pair<const char *, QString> stored[]
        = { { "41", substituteText }, { "21", QStringLiteral("휴무") }, { "01", QStringLiteral("근무") } };
    // The loop does not stop at a match, so the order of the array sets the priority: with both
    // '41' and '01' stored, '01' is reported.
    for (const auto &[kind, text] : stored)
        if (storedKinds.contains(QLatin1String(kind)))
            v = { QLatin1String(kind), text };
    // The weekend is tested last and overwrites what was found before, so a Sunday beyond three
    // months shows '91' and not '90'.
    if (day.dayOfWeek() == 7)
        v = { QStringLiteral("91"), QStringLiteral("일요일") };
    else if (day.dayOfWeek() == 6)
        v = { QStringLiteral("97"), QStringLiteral("토요일") };
    if (v.code.isEmpty())
        v.text = QStringLiteral("대체가능");
    return v;
}

int restDaysInWeek(db::Connection &db, PlanTable table, const QString &empNo, const QString &day)
{
    const std::optional<procs::attendance::WeeklyPeriod> week = procs::attendance::weeklyPeriodOf(db, day);
    // Passed on to substituteStart, this 0 refuses the move for anyone held to the weekly count.
    if (!week)
        return 0;
    // PLAN_MONT is left out on purpose of the condition, since a week can span two plan months and
    // its '21' days count together.
    return Query::scalar(db,
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EMP_NO = :pEMP_NO AND WORK_KIND = '21' AND PLAN_DATE >= :pFROM "
                       "AND PLAN_DATE <= :pTO")
            .arg(tableName(table)),
        { { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pFROM"), week->fromDate },
            { QStringLiteral("pTO"), week->toDate } })
        .toInt();
}

QStringList storedKindsOn(db::Connection &db, PlanTable table, const QString &empNo, const QString &day)
{
    // A table name cannot be a bound parameter, so it is inserted from the PlanTable value, while
    // the person and day are bound.
    Query q(db,
        QStringLiteral("SELECT DISTINCT WORK_KIND FROM %1 WHERE EMP_NO = :pEMP_NO AND PLAN_DATE = :pPLAN_DATE")
            .arg(tableName(table)));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pPLAN_DATE"), day).exec();
    QStringList kinds;
    while (q.next())
        kinds << q.str(0);
    return kinds;
}

std::optional<QString> planMonthOf(db::Connection &db, const QString &day)
{
    const QDate d = procs::parseDay(day);
    if (!d.isValid())
        return std::nullopt;
    const QDate first(d.year(), d.month(), 1);
    auto at = [](const QDate &month, int dayOfMonth) {
        return procs::dayText(QDate(month.year(), month.month(), dayOfMonth));
    };
    // The 15th still counts as early: 2025-03-15 searches 2025-02-16 to 2025-03-15, and 2025-03-16
    // searches 2025-03-16 to 2025-04-15.
    const bool late = d.day() > 15;
    // The two searches differ: a late day accepts a plan period that overlaps the window, an early
    // day only one lying wholly inside it. When several match, the lowest PLAN_MONT is taken.
    const QString sql = late
        ? QStringLiteral(
            "SELECT PLAN_MONT FROM QB024MS WHERE PLAN_TO_DATE >= :pLOW AND PLAN_FROM_DATE <= :pHIGH ORDER BY PLAN_MONT")
        : QStringLiteral("SELECT PLAN_MONT FROM QB024MS WHERE PLAN_FROM_DATE >= :pLOW AND PLAN_TO_DATE <= :pHIGH ORDER "
                         "BY PLAN_MONT");
    Query q(db, sql);
    q.bind(QStringLiteral("pLOW"), late ? at(first, 16) : at(first.addMonths(-1), 16))
        .bind(QStringLiteral("pHIGH"), late ? at(first.addMonths(1), 15) : at(first, 15))
        .exec();
    // A row with a blank plan month counts as not registered.
    if (!q.next() || q.str(0).trimmed().isEmpty())
        return std::nullopt;
    return q.str(0);
}

Verdict saveSubstituteHoliday(db::Connection &db, const SubstituteSave &s)
{
    // Looked up before the transaction opens, so a refusal has nothing to undo.
    const std::optional<QString> month = planMonthOf(db, s.date);
    if (!month)
        return Verdict::refuse(
            QStringLiteral("[") + s.date + QStringLiteral("] 대체일자의 계획월이 등록되어 있지 않습니다."),
            QStringLiteral("저장불가"));
    const QString table = tableName(s.table);
    // The server's time is read once, which gives both rows the same U_DATE.
    const QString now = db.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    auto audit = [&](Query &q) {
        q.bind(QStringLiteral("pU_EMP_NO"), s.userEmpNo)
            .bind(QStringLiteral("pU_DATE"), now)
            .bind(QStringLiteral("pU_IP"), s.userIp);
    };
    db::Transaction tx(db);
    // The rest day is found under its own stored plan month, while the insert below uses the month
    // of the date. A move from 2025-03-14 to 2025-03-18 crosses the 15th, so the two can differ.
    Query rest(db,
        QStringLiteral("UPDATE %1 SET WORK_KIND = '01', WORK_PART = :pWORK_PART, WORK_REM = :pWORK_REM, "
                       "REPL_DATE = :pREPL_DATE, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                       "WHERE PLAN_MONT = :pPLAN_MONT AND EMP_NO = :pEMP_NO AND PLAN_DATE = :pPLAN_DATE")
            .arg(table));
    rest.bind(QStringLiteral("pWORK_PART"), s.workPart)
        .bind(QStringLiteral("pWORK_REM"), s.remarksCarryDates ? s.date : s.workRem)
        .bind(QStringLiteral("pREPL_DATE"), s.date)
        .bind(QStringLiteral("pPLAN_MONT"), s.planMonth)
        .bind(QStringLiteral("pEMP_NO"), s.empNo)
        .bind(QStringLiteral("pPLAN_DATE"), s.restDay);
    audit(rest);
    rest.exec();
    // The substitute day starts with its three approval flags at 'N', whatever approvals the rest
    // day had.
    Query sub(db,
        QStringLiteral(
            "INSERT INTO %1 (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART, AFF_APPR_YN, FINA_APPR_YN, "
            "TEAM_APPR_YN, WORK_REM, REPL_DATE, WORK_REPL_KIND, U_EMP_NO, U_DATE, U_IP) VALUES "
            "(:pPLAN_MONT, :pEMP_NO, :pPLAN_DATE, '41', :pWORK_PART, 'N', 'N', 'N', :pWORK_REM, :pREPL_DATE, "
            ":pWORK_REPL_KIND, :pU_EMP_NO, :pU_DATE, :pU_IP)")
            .arg(table));
    sub.bind(QStringLiteral("pPLAN_MONT"), *month)
        .bind(QStringLiteral("pEMP_NO"), s.empNo)
        .bind(QStringLiteral("pPLAN_DATE"), s.date)
        .bind(QStringLiteral("pWORK_PART"), s.workPart)
        .bind(QStringLiteral("pWORK_REM"), s.remarksCarryDates ? s.restDay : QString())
        .bind(QStringLiteral("pREPL_DATE"), s.restDay)
        .bind(QStringLiteral("pWORK_REPL_KIND"), s.replKind);
    audit(sub);
    sub.exec();
    tx.commit();
    return Verdict::pass();
}

} // namespace insa::attendance::plan
