/*
 * Composes SQL fragments as text, in which the caller's alias, column and parameter names are
 * inserted.
 */
#include "database/procs/facilities/DormRules.h"

namespace insa::facilities {

QString StayPresentSQL(const QString &alias, const QString &dateParam)
{
    // Both ends count: a stay from '2024-01-03' to '2024-01-05' is present on the 5th.
    return QStringLiteral("(%1.LODG_IN_DATE <= :%2 and (%1.LODG_OUT_DATE is null or :%2 <= %1.LODG_OUT_DATE))")
        .arg(alias, dateParam);
}

QString RoomInServiceSQL(const QString &alias, const QString &dateParam, const QString &todayParam)
{
    return QStringLiteral("(%1.LODG_BGN_DATE <= :%2 and COALESCE(%1.LODG_END_DATE, :%3) >= :%2)")
        .arg(alias, dateParam, todayParam);
}

QString VillagesSQL()
{
    return QStringLiteral(
        "select DETAIL, DETAIL_NAME from ZX010MS where HEAD = 'Q054' and DETAIL > ' ' order by DETAIL");
}

QString StayKindNameSQL(const QString &column)
{
    // A code outside '1' to '4' gives NULL, as the CASE has no ELSE.
    return QStringLiteral("case %1 when '1' then '사원' when '2' then '노무' when '3' then '외부' "
                          "when '4' then '용역' end")
        .arg(column);
}

} // namespace insa::facilities
