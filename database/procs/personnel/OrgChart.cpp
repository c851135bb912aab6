/*
 * Replaces the rows of a flattened department chart and judges whether edits to the underlying
 * trees and versions may be saved. The rebuild writes and relies on the caller's transaction,
 * while the two checks just read. The refusal functions return the text to show, and for a
 * version's dates an empty string means accepted.
 */
#include "database/procs/personnel/OrgChart.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QSet>

namespace insa::procs {

using db::Query;

OrgTables OrgTables::primary()
{
    return { QStringLiteral("QA160MS_DATE") };
}

OrgTables OrgTables::secondary()
{
    return { QStringLiteral("QA260MS_DATE") };
}

int rebuildOrgChart(db::Connection &connection, const OrgTables &tables)
{
    if (connection.isPostgres())
        return Query::scalar(connection, QStringLiteral("SELECT insa_rebuild_org_chart(:pCHART)"),
            { { QStringLiteral("pCHART"), tables.flattened } })
            .toInt();
    // Without the caller's transaction the chart would be empty between this and the insert. The
    // table name also serves as the CHART key that picks the set's rows from the view.
    Query(connection, QStringLiteral("DELETE FROM %1").arg(tables.flattened)).exec();
    Query insert(connection,
        QStringLiteral("INSERT INTO %1 (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, MAN_DEPT_CODE, MAN_DEPT_NAME,"
                       " DEPT_TYPE, DEPT_AFF_YN, LVL, SORT_ORD, L_NAME, R_CODE, R_NAME, R_NAME2)"
                       " SELECT BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, MAN_DEPT_CODE, MAN_DEPT_NAME, DEPT_TYPE,"
                       " DEPT_AFF_YN, LVL, SORT_ORD, L_NAME, R_CODE, R_NAME, R_NAME2 FROM ORG_CHART_ROWS"
                       " WHERE CHART = :pCHART")
            .arg(tables.flattened));
    insert.bind(QStringLiteral("pCHART"), tables.flattened).exec();
    return insert.rowsAffected();
}

bool chartParentReachesRoot(db::Connection &connection, const QString &treeTable, const QString &bgnDate,
    const QString &code, const QString &oldCode, const QString &up)
{
    const QString root = QStringLiteral("0000");
    QHash<QString, QString> parents;
    Query q(connection,
        QStringLiteral("SELECT AFF_DEPT_CODE, UP_AFF_DEPT_CODE FROM %1 WHERE BGN_DATE = :pBGN_DATE").arg(treeTable));
    q.bind(QStringLiteral("pBGN_DATE"), bgnDate).exec();
    while (q.next())
        parents.insert(q.str(0).trimmed(), q.str(1).trimmed());
    // Starting with the department's own codes makes any path through itself fail, and adding each
    // step stops loops among the others. With 1100 under 1000 under 0000, placing 1000 below 1100
    // visits 1100, then meets 1000 again and returns false.
    QSet<QString> seen { code.trimmed(), oldCode.trimmed() };
    QString at = up.trimmed();
    while (at != root) {
        if (at.isEmpty() || seen.contains(at) || !parents.contains(at))
            return false;
        seen.insert(at);
        at = parents.value(at);
    }
    return true;
}

QString chartParentRefusal()
{
    return QStringLiteral(
        "상위부서는 같은 조직에서 최상위 부서까지 이어진 부서 가운데 자신과 그 하위 부서가 아닌 부서로 입력하세요");
}

QString chartVersionRefusal(db::Connection &connection, const QString &versionsTable, const QString &bgnDate,
    const QString &endDate, const QString &oldBgnDate)
{
    if (!endDate.isEmpty() && endDate < bgnDate)
        return QStringLiteral("사용만료일은 사용시작일 이후로 입력하세요");
    // Without an end a version holds every day after its start (the flattened chart's open end).
    const QString open = QStringLiteral("9999-12-31");
    // Two periods overlap when each starts no later than the other ends: an open version from
    // 2024-01-01 collides with one from 2024-06-01. The row being saved is left out by its new and
    // its old start.
    Query q(connection,
        QStringLiteral("SELECT BGN_DATE, END_DATE FROM %1 WHERE BGN_DATE <> :pBGN_DATE AND BGN_DATE <> :pOLD_BGN_DATE"
                       " AND BGN_DATE <= :pEND_DATE AND COALESCE(NULLIF(END_DATE, ''), :pOPEN) >= :pBGN_DATE"
                       " ORDER BY BGN_DATE")
            .arg(versionsTable));
    q.bind(QStringLiteral("pBGN_DATE"), bgnDate)
        .bind(QStringLiteral("pOLD_BGN_DATE"), oldBgnDate.isEmpty() ? bgnDate : oldBgnDate)
        .bind(QStringLiteral("pEND_DATE"), endDate.isEmpty() ? open : endDate)
        .bind(QStringLiteral("pOPEN"), open)
        .exec();
    if (!q.next())
        return QString();
    return QStringLiteral("사용기간이 다른 조직 일자(%1 ~ %2)와 겹칩니다").arg(q.str(0), q.str(1));
}

QString deptCodeLengthRefusal()
{
    return QStringLiteral("부서코드는 4자리로 입력하세요");
}

} // namespace insa::procs
