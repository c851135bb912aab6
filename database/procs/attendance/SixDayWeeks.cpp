#include "database/procs/attendance/SixDayWeeks.h"

#include "platform/db/Query.h"

#include <QDate>

namespace insa::procs::attendance {

SixDayWeekRange sixDayWeekRange(db::Connection &connection, const QString &fromDate, const QString &toDate)
{
    const QDate last = QDate::fromString(toDate, Qt::ISODate);
    const QString endDay = (last.dayOfWeek() == Qt::Sunday ? last : last.addDays(-7)).toString(Qt::ISODate);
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

QString sixDayWeeksSql()
{
    return QStringLiteral(
        "(SELECT S.EMP_NO, SUM(CASE WHEN S.CNT > 5 THEN S.CNT - 5 ELSE 0 END) WEEK_6 FROM "
        "(SELECT A.EMP_NO, W.WORK_CAHSU, SUM(CASE WHEN A.WORK_KIND IN ('01', '07', '02', '03') THEN 1.0 "
        "WHEN A.WORK_KIND IN ('22', '23', '42') THEN 0.5 ELSE 0 END) CNT FROM QB040MS A JOIN QB023MS W "
        "ON A.WORK_DATE BETWEEN W.PLAN_FROM_DATE AND W.PLAN_TO_DATE WHERE W.PLAN_FROM_DATE >= :pADD_BGN "
        "AND W.PLAN_TO_DATE <= :pADD_END GROUP BY A.EMP_NO, W.WORK_CAHSU) S GROUP BY S.EMP_NO)");
}

void bindSixDayWeeks(db::Query &query, const SixDayWeekRange &range)
{
    query.bind(QStringLiteral("pADD_BGN"), range.fromDate).bind(QStringLiteral("pADD_END"), range.toDate);
}

} // namespace insa::procs::attendance
