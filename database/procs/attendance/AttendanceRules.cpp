/*
 * Answers attendance questions from the database, with no state kept between calls. Each lookup
 * first has its day or month text checked, then runs one query with bound values on the caller's
 * connection and copies the row into a plain struct by column position, so a select list and the
 * reads below it must change together. A lookup without a row gives an empty optional, or false
 * for the closing flag. The rest days are worked out in memory instead: holiday names are loaded
 * once for the range, the days are walked one by one, and the resulting list can be handed on to
 * be counted by class.
 */
#include "database/procs/attendance/AttendanceRules.h"

#include "database/procs/common/Calendar.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Query.h"

#include <QHash>

namespace insa::procs::attendance {

using db::Query;

namespace {

// A number held as text; empty reads as 0.
Decimal numberText(const QString &text, const char *column)
{
    // Text of blanks alone also counts as empty here.
    if (text.trimmed().isEmpty())
        return {};
    if (const auto d = Decimal::parse(text))
        return *d;
    // Unreadable text raises an error naming the column and the value, so that bad hours are not
    // taken for 0.
    throw db::DbError(db::native::InvalidNumber,
        db::DbError::oraMessage(
            db::native::InvalidNumber, QStringLiteral("invalid number in %1: %2").arg(QLatin1String(column), text)));
}

// The holiday queries compare days as eight digits, so their bounds and the lookup keys must both
// take this form: 1 March 2024 is 20240301.
QString compactDay(const QDate &day)
{
    return day.toString(u"yyyyMMdd");
}

} // namespace

std::optional<ShiftHours> shiftHoursOn(
    db::Connection &connection, const QString &deptCode, const QString &workPart, const QString &day)
{
    // Called only for its check; the query compares the text itself.
    parseDay(day);
    // With rows effective 2024-01-01 and 2024-03-01, the day 2024-02-15 gets the January row.
    Query q(connection,
        QStringLiteral("SELECT WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, WORK_O_TIME, "
                       "WORK_N_TIME, USE_YN FROM QB010MS "
                       "WHERE DEPT_CODE = :pDEPT_CODE AND WORK_PART = :pWORK_PART AND WORK_DATE <= :pDAY "
                       "ORDER BY WORK_DATE DESC LIMIT 1"));
    q.bind(QStringLiteral("pDEPT_CODE"), deptCode)
        .bind(QStringLiteral("pWORK_PART"), workPart)
        .bind(QStringLiteral("pDAY"), day);
    q.exec();
    if (!q.next())
        return std::nullopt;
    ShiftHours h;
    h.workDate = q.str(0);
    h.deptCode = q.str(1);
    h.workPart = q.str(2);
    h.startTime = q.str(3);
    h.endTime = q.str(4);
    h.fixedOvertime = numberText(q.str(5), "WORK_O_TIME");
    h.nightHours = numberText(q.str(6), "WORK_N_TIME");
    // A later row that is not in use still hides an earlier one that is, so callers have to look
    // at this flag.
    h.inUse = q.str(7) == u"Y";
    return h;
}

std::optional<WorkException> exceptionCovering(
    db::Connection &connection, const QString &empNo, const QString &day, ExceptionKind kind)
{
    parseDay(day);
    // Stays empty for Any, which leaves the query without a flag condition.
    QString flag;
    if (kind == ExceptionKind::Work)
        flag = QStringLiteral(" AND WKEX_WORK_EXCP_YN = 'Y'");
    else if (kind == ExceptionKind::RestDays)
        flag = QStringLiteral(" AND WKEX_HOLI_EXCP_YN = 'Y'");
    Query q(connection,
        QStringLiteral("SELECT EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_WORK_EXCP_YN, WKEX_HOLI_EXCP_YN, "
                       "WKEX_ACCU_EXCP_YN, WKEX_REM FROM QB030MS "
                       "WHERE EMP_NO = :pEMP_NO AND WKEX_BGN_DATE <= :pDAY "
                       "AND COALESCE(WKEX_END_DATE, '%1') >= :pDAY%2 "
                       "ORDER BY WKEX_BGN_DATE DESC LIMIT 1")
            .arg(kOpenEndDate, flag));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pDAY"), day);
    q.exec();
    if (!q.next())
        return std::nullopt;
    WorkException e;
    e.empNo = q.str(0);
    e.beginDate = q.str(1);
    // The stored end date, not the substitute the query compares with, so an open exception can
    // still be told from an ended one.
    e.endDate = q.str(2);
    e.workExcluded = q.str(3) == u"Y";
    e.restDaysExcluded = q.str(4) == u"Y";
    e.accumulated = q.str(5) == u"Y";
    e.remark = q.str(6);
    return e;
}

bool isMonthClosed(db::Connection &connection, const QString &yearMonth, ClosingKind kind)
{
    parseMonth(yearMonth);
    // Indexed by the value of ClosingKind, so both must keep the same order. A column name cannot
    // be bound, hence the fixed list.
    static const char *const columns[] = { "WORK_CLOS", "OT_CLOS", "PAYM_CLOS" };
    Query q(connection,
        QStringLiteral("SELECT %1 FROM QB080MS WHERE CLOS_MONT = :pCLOS_MONT")
            .arg(QLatin1String(columns[static_cast<int>(kind)])));
    q.bind(QStringLiteral("pCLOS_MONT"), yearMonth);
    q.exec();
    // Without a row the test stops at next(), and no column is read.
    return q.next() && q.str(0) == u"1";
}

std::optional<WeeklyPeriod> weeklyPeriodOf(db::Connection &connection, const QString &day)
{
    parseDay(day);
    // The number is text, so length is compared before content: '10' ranks above '9', which plain
    // text order would reverse.
    Query q(connection,
        QStringLiteral("SELECT WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT, WEEK_END_CNT, "
                       "MIN_HOLI_CNT, MAX_HOUR_CNT FROM QB023MS "
                       "WHERE PLAN_FROM_DATE <= :pDAY AND PLAN_TO_DATE >= :pDAY "
                       "ORDER BY PLAN_FROM_DATE DESC, LENGTH(WORK_CAHSU) DESC, WORK_CAHSU DESC LIMIT 1"));
    q.bind(QStringLiteral("pDAY"), day);
    q.exec();
    if (!q.next())
        return std::nullopt;
    WeeklyPeriod p;
    p.number = q.str(0);
    p.fromDate = q.str(1);
    p.toDate = q.str(2);
    p.maxWorkDays = static_cast<int>(q.int64(3));
    p.maxRestDays = static_cast<int>(q.int64(4));
    p.minRestDays = q.isNull(5) ? 2 : static_cast<int>(q.int64(5));
    // A null cap stays unset, which keeps "no cap stored" distinct from a cap of 0.
    if (!q.isNull(6))
        p.maxOvertimeHours = q.decimal(6);
    return p;
}

QList<RestDay> restDays(db::Connection &connection, const QString &fromDate, const QString &toDate)
{
    const QDate first = parseDay(fromDate);
    const QDate last = parseDay(toDate);
    QList<RestDay> out;
    // A reversed range gives an empty list without a query, but both dates have been checked by
    // then.
    if (first > last)
        return out;

    // Holiday names by 'YYYYMMDD': the calendar's first, then the public holidays of Z0013.
    QHash<QString, QString> holidays;
    Query q(connection,
        QStringLiteral("SELECT CALN_DATE, HOLIDAY_NAME FROM ZX020MS "
                       "WHERE CALN_DATE >= :pFROM AND CALN_DATE <= :pTO AND HOLIDAY_NAME IS NOT NULL "
                       "UNION ALL "
                       "SELECT DETAIL, DETAIL_NAME FROM ZX010MS "
                       "WHERE HEAD = 'Z0013' AND DETAIL >= :pFROM AND DETAIL <= :pTO"));
    q.bind(QStringLiteral("pFROM"), compactDay(first)).bind(QStringLiteral("pTO"), compactDay(last));
    q.exec();
    // The first row read for a day keeps its name; later ones for the same day are passed over.
    while (q.next())
        if (!holidays.contains(q.str(0)))
            holidays.insert(q.str(0), q.str(1));

    // From 2024-03-01, a Friday stored as a holiday, to 2024-03-03 the list gets a weekday
    // holiday, a Saturday and a Sunday.
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        // Whether the day was found decides, not its name, so a holiday with an empty name still
        // counts.
        const auto holiday = holidays.constFind(compactDay(d));
        const QString name = holiday == holidays.constEnd() ? QString() : *holiday;
        if (d.dayOfWeek() == Qt::Sunday)
            out.append({ dayText(d), RestDayClass::Sunday, name });
        else if (d.dayOfWeek() == Qt::Saturday)
            out.append({ dayText(d), RestDayClass::Saturday, name });
        else if (holiday != holidays.constEnd())
            out.append({ dayText(d), RestDayClass::WeekdayHoliday, name });
    }
    return out;
}

RestDayCount countRestDays(const QList<RestDay> &days)
{
    RestDayCount c;
    for (const RestDay &d : days) {
        // There is no default branch: a class added to RestDayClass needs its own case, or its
        // days would be missing from total().
        switch (d.restClass) {
        case RestDayClass::Sunday:
            ++c.sundays;
            break;
        case RestDayClass::Saturday:
            ++c.saturdays;
            break;
        case RestDayClass::WeekdayHoliday:
            ++c.weekdayHolidays;
            break;
        }
    }
    return c;
}

} // namespace insa::procs::attendance
