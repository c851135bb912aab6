/*
 * Builds and runs the list queries that the labourers' daily screens share. Both openers prepare
 * the caller's query, bind and run it, then hand it to fillList(), which loads the rows into a
 * data set and closes the query, so that one query object can serve list after list. A result
 * without rows leaves the data set closed, which currentText() reports as empty text.
 */
#include "labour/attendance/LabourLists.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/attendance/LabourDaily.h"
#include "framework/forms/DailyLists.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"

#include <QWidget>

namespace insa::labour {

widgets::GridColumn hiddenColumn(const char *field)
{
    widgets::GridColumn c(QLatin1String(field), QString(), 0);
    c.visible = false;
    return c;
}

// Both halves use the same :pDAY. UNION drops duplicate rows, and ORDER BY 1 sorts by the first
// column, LAB_NO, because the aliases L and G are out of reach once the halves are joined. The
// second half puts no contract test on L: an unapproved row of the day is enough.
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
        sql += QStringLiteral(
            " UNION SELECT L.LAB_NO, L.LAB_K_NAME, %1 FROM QG010MS L, QG100MS G WHERE G.LAB_NO = L.LAB_NO "
            "AND G.LAB_DATE = :pDAY AND (G.TEAM_APPR_YN IS NULL OR G.TEAM_APPR_YN <> 'Y')")
                   .arg(names);
    return sql + QStringLiteral(" ORDER BY 1");
}

void fillList(data::DataSet *list, db::Query &query, const QString &field, const QString &value)
{
    // The controls stay detached until the wanted row is found, so a grid does not show the first
    // row and then jump.
    list->close();
    list->disableControls();
    list->open(query);
    query.close();
    if (!value.isEmpty())
        list->locate(field, { value });
    list->enableControls();
}

QString currentText(const data::DataSet *list, const char *field)
{
    return list->isActive() && !list->isEmpty() ? list->fieldByName(QLatin1String(field)).asString() : QString();
}

void openLabourDays(data::DataSet *days, db::Query &query, const QString &month, const TQLabWorkVar &var,
    const QString &windowEnd, const QString &day)
{
    query.prepare(
        attendance::dailyDaysSql(month, var.PayDay, {}, { QStringLiteral("QG100MS"), QStringLiteral("LAB_DATE") }));
    // A period without a start gets a begin date later than any real `windowEnd`, so the query
    // finds no days and the list ends up closed.
    query.bind(QStringLiteral("pBGN_DATE"), var.FromDate.isEmpty() ? QStringLiteral("9999-12-31") : var.FromDate);
    query.bind(QStringLiteral("pEND_DATE"), windowEnd);
    query.exec();
    fillList(days, query, QStringLiteral("FDATE"), day);
    if (days->isEmpty())
        days->close();
}

void showMissingLabourers(
    data::DataSet *list, QWidget *panel, db::Query &query, const QString &day, bool teamOpen, const QString &emptyText)
{
    // Without a day nothing is read, and the list and the panel keep their state.
    if (day.isEmpty())
        return;
    query.prepare(missingLabourersSql(teamOpen));
    query.bind(QStringLiteral("pDAY"), day);
    query.exec();
    fillList(list, query);
    if (list->isEmpty()) {
        MsgBox(emptyText, QStringLiteral("입력완료"), MsgInformation);
        list->close();
        return;
    }
    panel->show();
}

} // namespace insa::labour
