/*
 * Holds the small rules the overtime screens share: two SQL fragments to be set into larger
 * statements, a test on the day kind, and one query on the approval state of a period.
 */
#include "database/procs/labour/overtime/LabourOvertime.h"

#include "platform/db/Query.h"

namespace insa::procs::labour {

QString otWorkKindNameSql(const QString &kindExpr)
{
    return QStringLiteral(
        "(CASE %1 WHEN '0' THEN '근무' WHEN '1' THEN '휴무' WHEN '2' THEN '유급' WHEN '3' THEN '무급' "
        "WHEN '4' THEN '반일근무' END)")
        .arg(kindExpr);
}

bool otKindEditable(const QString &kind)
{
    return kind == u"0" || kind == u"4";
}

// Both ends count: for 2025-05-01 to 2025-05-31 a contract ended on 2025-05-01 is in, one ended on
// 2025-04-30 is out.
QString countedForPeriodSql(const QString &alias, const QString &fromExpr, const QString &toExpr)
{
    return QStringLiteral("(%1.LAB_BGN_DATE IS NOT NULL AND %1.LAB_BGN_DATE <= %3 AND (%1.LAB_END_DATE IS NULL OR "
                          "%1.LAB_END_DATE >= %2))")
        .arg(alias, fromExpr, toExpr);
}

QString periodHrApproval(db::Connection &connection, const QString &fromDate, const QString &toDate)
{
    // Without GROUP BY the query gives one row even for no applications, where SUM is NULL and
    // needs the COALESCE.
    db::Query q(connection,
        QStringLiteral("SELECT COUNT(*), COALESCE(SUM(CASE WHEN AFF_APPR_YN = 'Y' THEN 1 ELSE 0 END), 0) FROM QG105MS "
                       "WHERE LAB_DATE >= :pFROM AND LAB_DATE <= :pTO"));
    q.bind(QStringLiteral("pFROM"), fromDate).bind(QStringLiteral("pTO"), toDate).exec();
    if (!q.next() || q.int64(0) == 0)
        return {};
    return q.int64(1) > 0 ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace insa::procs::labour
