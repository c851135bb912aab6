#include "database/procs/personnel/OrgChart.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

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
    if (connection.isPostgres() && tables.flattened == OrgTables::primary().flattened)
        return Query::scalar(connection, QStringLiteral("SELECT insa_rebuild_org_chart()")).toInt();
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

} // namespace insa::procs
