/*
 * Fills the gaps in one employee's plan: it walks the days of a period, looks each one up and
 * inserts a row where none is stored. Whether the month is paired is read once before the loop and
 * decides the kind and shift of the inserted rows. The lookup and the insert are each created once
 * and bound again for each day, all inside one transaction that is committed after the last day.
 */
#include "database/procs/attendance/PlanGeneration.h"

#include "database/procs/common/Calendar.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDateTime>

namespace insa::attendance::plan {

using db::Query;
using procs::Period;

// Works on text, since 'YYYY-MM-DD' sorts by date. 2025-01-10 to 2025-01-31 within 2025-01-16 to
// 2025-02-15 gives 2025-01-16 to 2025-01-31.
Period clampedPeriod(const QString &fromDate, const QString &toDate, const QString &monthFrom, const QString &monthTo)
{
    return { std::max(fromDate, monthFrom), std::min(toDate, monthTo) };
}

int generatePlan(db::Connection &db, const GenerationRequest &r)
{
    const QString table = tableName(r.table);
    db::Transaction tx(db);
    // Looks at the whole plan month, not just the requested period, so a '91' outside a typed part
    // still counts.
    const bool paired = !Query::scalar(db,
        QStringLiteral(
            "SELECT 1 FROM %1 WHERE PLAN_MONT = :pPLAN_MONT AND EMP_NO = :pEMP_NO AND WORK_KIND IN ('91', '92')")
            .arg(table),
        { { QStringLiteral("pPLAN_MONT"), r.planMonth },
            { QStringLiteral("pEMP_NO"),
                r.empNo } }).isEmpty();
    // The plan on plan months keeps no division-level approval.
    const QString flags = r.table == PlanTable::Monthly
        ? QStringLiteral("TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN")
        : QStringLiteral("TEAM_APPR_YN, AFF_APPR_YN, FINA_APPR_YN");
    // Must hold as many values as `flags` has columns, four or three, or the INSERT fails.
    const QString noes
        = r.table == PlanTable::Monthly ? QStringLiteral("'N', 'N', 'N', 'N'") : QStringLiteral("'N', 'N', 'N'");
    Query exists(db,
        QStringLiteral(
            "SELECT 1 FROM %1 WHERE PLAN_MONT = :pPLAN_MONT AND EMP_NO = :pEMP_NO AND PLAN_DATE = :pPLAN_DATE")
            .arg(table));
    Query insert(db,
        QStringLiteral(
            "INSERT INTO %1 (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART, %2, U_EMP_NO, U_DATE, U_IP) "
            "VALUES (:pPLAN_MONT, :pEMP_NO, :pPLAN_DATE, :pWORK_KIND, :pWORK_PART, %3, :pU_EMP_NO, :pU_DATE, :pU_IP)")
            .arg(table, flags, noes));
    const QString now = db.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    int written = 0;
    for (const QString &day : procs::periodDays(r.fromDate, r.toDate)) {
        exists.bind(QStringLiteral("pPLAN_MONT"), r.planMonth)
            .bind(QStringLiteral("pEMP_NO"), r.empNo)
            .bind(QStringLiteral("pPLAN_DATE"), day);
        exists.exec();
        const bool stored = exists.next();
        // Closed before the next day binds and runs the same query again.
        exists.close();
        if (stored)
            continue;
        const int weekday = procs::parseDay(day).dayOfWeek();
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, so up to 5 is a weekday.
        const bool work = paired || weekday <= 5;
        const QString kind = work ? QStringLiteral("01") : QStringLiteral("21");
        insert.bind(QStringLiteral("pPLAN_MONT"), r.planMonth)
            .bind(QStringLiteral("pEMP_NO"), r.empNo)
            .bind(QStringLiteral("pPLAN_DATE"), day)
            .bind(QStringLiteral("pWORK_KIND"), kind)
            .bind(QStringLiteral("pWORK_PART"), work ? r.workPart : r.restPart)
            .bind(QStringLiteral("pU_EMP_NO"), r.userEmpNo)
            .bind(QStringLiteral("pU_DATE"), now)
            .bind(QStringLiteral("pU_IP"), r.userIp);
        insert.exec();
        ++written;
    }
    tx.commit();
    return written;
}

} // namespace insa::attendance::plan
