/*
 * Works out which weekly periods count for a pay period and builds the row sources that sum the
 * days beyond five in them. sixDayWeekRange supplies the bounds, one of the two SQL builders the
 * subquery, and bindSixDayWeeks joins them once the subquery is part of a statement. Both builders
 * share weeksSql and differ in table, columns and day weights.
 */
#include "database/procs/attendance/SixDayWeeks.h"

#include "platform/db/Query.h"

#include <QDate>

namespace insa::procs::attendance {

SixDayWeekRange sixDayWeekRange(db::Connection &connection, const QString &fromDate, const QString &toDate)
{
    const QDate last = QDate::fromString(toDate, Qt::ISODate);
    // A period end of Saturday 2025-03-15 looks up 2025-03-08 instead, while Sunday 2025-03-16 is
    // used as it is. With weeks ending on Sunday, this leaves out a week that the pay period cuts
    // off.
    const QString endDay = (last.dayOfWeek() == Qt::Sunday ? last : last.addDays(-7)).toString(Qt::ISODate);
    // Both bounds are looked up independently, and MAX yields a row even when no period matches.
    db::Query weeks(connection,
        QStringLiteral("SELECT (SELECT MAX(W.PLAN_FROM_DATE) FROM QB023MS W WHERE W.PLAN_FROM_DATE <= :pFROM AND "
                       "W.PLAN_TO_DATE >= :pFROM) ADD_BGN_DATE, (SELECT MAX(W.PLAN_TO_DATE) FROM QB023MS W WHERE "
                       "W.PLAN_FROM_DATE <= :pEND_DAY AND W.PLAN_TO_DATE >= :pEND_DAY) ADD_END_DATE"));
    weeks.bind(QStringLiteral("pFROM"), fromDate).bind(QStringLiteral("pEND_DAY"), endDay);
    weeks.exec();
    SixDayWeekRange range;
    if (weeks.next())
        range = { weeks.str(0), weeks.str(1) };
    weeks.close();
    return range;
}

namespace {

// The weekly excesses over five days of the rows of `table` (key, date and kind columns) whose
// kind is listed in `kindFilter` (an SQL condition on A.<kind>), each row weighing `weight`.
QString weeksSql(const QString &key, const QString &table, const QString &dateColumn, const QString &weight,
    const QString &kindFilter)
{
    // The inner query totals each person's week, and the outer one adds up the excesses. Totals of
    // 6.5 and 4 give 1.5 + 0, so a short week never offsets a long one. Weeks are told apart by
    // WORK_CAHSU, which must differ between the periods in range.
    return QStringLiteral("(SELECT S.%1, SUM(CASE WHEN S.CNT > 5 THEN S.CNT - 5 ELSE 0 END) WEEK_6 FROM "
                          "(SELECT A.%1, W.WORK_CAHSU, SUM(%4) CNT FROM %2 A JOIN QB023MS W "
                          "ON A.%3 BETWEEN W.PLAN_FROM_DATE AND W.PLAN_TO_DATE WHERE W.PLAN_FROM_DATE >= :pADD_BGN "
                          "AND W.PLAN_TO_DATE <= :pADD_END%5 GROUP BY A.%1, W.WORK_CAHSU) S GROUP BY S.%1)")
        .arg(key, table, dateColumn, weight, kindFilter);
}

} // namespace

QString sixDayWeeksSql()
{
    // Without a kind filter, days of other kinds weigh 0 but still give the employee a row.
    return weeksSql(QStringLiteral("EMP_NO"), QStringLiteral("QB040MS"), QStringLiteral("WORK_DATE"),
        QStringLiteral("CASE WHEN A.WORK_KIND IN ('01', '07', '02', '03') THEN 1.0 "
                       "WHEN A.WORK_KIND IN ('22', '23', '42') THEN 0.5 ELSE 0 END"),
        QString());
}

QString labourSixDayWeeksSql()
{
    return weeksSql(QStringLiteral("LAB_NO"), QStringLiteral("QG100MS"), QStringLiteral("LAB_DATE"),
        QStringLiteral(
            "CASE WHEN A.WORK_KIND IN ('0', '2', '5', '6', '7') THEN 1.0 WHEN A.WORK_KIND = '4' THEN 0.5 ELSE 0 END"),
        QStringLiteral(" AND A.WORK_KIND IN ('0', '1', '2', '4', '5', '6', '7')"));
}

void bindSixDayWeeks(db::Query &query, const SixDayWeekRange &range)
{
    query.bind(QStringLiteral("pADD_BGN"), range.fromDate).bind(QStringLiteral("pADD_END"), range.toDate);
}

} // namespace insa::procs::attendance
