#include "labour/attendance/LabourLists.h"

#include "database/procs/labour/attendance/LabourDaily.h"
#include "labour/records/LabourSql.h"

namespace insa::labour {

widgets::GridColumn hiddenColumn(const char *field)
{
    widgets::GridColumn c(QLatin1String(field), QString(), 0);
    c.visible = false;
    return c;
}

QString missingLabourersSql(bool teamOpen)
{
    const QString names
        = QStringLiteral("%1 AS CONT_NAME, (SELECT Z.AFF_DEPT_NAME FROM QA160MS Z WHERE Z.AFF_DEPT_CODE = L.WORK_AREA) "
                         "AS WORK_AREA_NAME, "
                         "(SELECT Z.AFF_DEPT_NAME FROM QA160MS Z WHERE Z.AFF_DEPT_CODE = L.DEPT_CODE) AS DEPT_NAME")
              .arg(ContNameSql(QStringLiteral("L.CONT_TYPE")));
    QString sql = QStringLiteral("SELECT L.LAB_NO, L.LAB_K_NAME, %1 FROM QG010MS L WHERE %2 AND NOT EXISTS (SELECT 1 "
                                 "FROM QG100MS G WHERE G.LAB_NO = L.LAB_NO AND G.LAB_DATE = :pDAY)")
                      .arg(names,
                          procs::labour::underContractSql(
                              QStringLiteral("L"), QStringLiteral(":pDAY"), procs::labour::ContractTest::Narrow));
    if (teamOpen)
        sql += QStringLiteral(" UNION SELECT L.LAB_NO, L.LAB_K_NAME, %1 FROM QG010MS L, QG100MS G WHERE G.LAB_NO = L.LAB_NO "
                              "AND G.LAB_DATE = :pDAY AND (G.TEAM_APPR_YN IS NULL OR G.TEAM_APPR_YN <> 'Y')")
                   .arg(names);
    return sql + QStringLiteral(" ORDER BY 1");
}

} // namespace insa::labour
