/*
 * Builds both monthly closing lists from one shared statement. Each public function supplies two
 * pieces of SQL, a subquery with one row per labourer and the outer sums over it, and openList
 * joins them to the department tree, binds the period and adds the total row. The column names in
 * the two pieces must agree, because the sums read them through the alias W.
 */
#include "database/procs/labour/attendance/LabourClosingLists.h"

#include "database/procs/common/LabourSql.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/TotalRow.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"

namespace insa::labour {

namespace {

// The departments with the per-labourer figures `perLabourer` (LAB_NO and the columns summed by
// `sums`) of the labourers counted under them.
void openList(db::Connection &db, const TQLabWorkVar &var, const ClosingListOptions &options, const QString &sums,
    const QString &perLabourer, data::DataSet &list)
{
    // perLabourer must yield one row per LAB_NO, or a labourer would be counted more than once.
    // The left joins keep departments without labourers, and a labourer without rows in the period
    // adds nothing: of three labourers, two with rows, the count is 2.
    const QString sql
        = QStringLiteral("SELECT D.SORT_ORD, D.DEPT_CODE, D.R_NAME, SUM(CASE WHEN W.LAB_NO IS NOT NULL "
                         "THEN 1 END) %1%2 FROM (%3) D "
                         "LEFT JOIN (SELECT L.LAB_NO, %4 DEPT_CODE FROM QG010MS L WHERE EXISTS (SELECT 1 "
                         "FROM QG060MS G WHERE G.LAB_NO = L.LAB_NO AND G.STAN_DATE <= :pTO)%5) L "
                         "ON L.DEPT_CODE = D.DEPT_CODE "
                         "LEFT JOIN (%6) W ON W.LAB_NO = L.LAB_NO "
                         "WHERE COALESCE(D.DEPT_TYPE, ' ') <> '0' "
                         "GROUP BY D.SORT_ORD, D.DEPT_CODE, D.R_NAME ORDER BY D.SORT_ORD, D.DEPT_CODE")
              .arg(options.countField, sums, GetDeptTreeSql(var.ToDate, QStringLiteral("Y")),
                  LabAcctDeptAtSql(QStringLiteral("L"), QStringLiteral(":pTO")),
                  options.contType.isEmpty() ? QString() : QStringLiteral(" AND L.CONT_TYPE = :pCONT"), perLabourer);
    db::Query q(db, sql);
    q.bind(QStringLiteral("pFROM"), var.FromDate).bind(QStringLiteral("pTO"), var.ToDate);
    // Bound under the same condition that put :pCONT into the statement; the two must change
    // together.
    if (!options.contType.isEmpty())
        q.bind(QStringLiteral("pCONT"), options.contType);
    q.exec();
    list.open(q);
    lib::TotalRow total;
    total.labelField = QStringLiteral("R_NAME");
    // Skips SORT_ORD, DEPT_CODE and R_NAME and sums every later column, so a new column that is
    // not a figure must not be placed after them.
    total.summed = list.fieldNames().mid(3);
    if (lib::appendTotalRow(list, total))
        list.first();
}

} // namespace

void openLabourWorkList(
    db::Connection &db, const TQLabWorkVar &var, const ClosingListOptions &options, data::DataSet &list)
{
    QString sums;
    QString perLabourer = QStringLiteral("SELECT LAB_NO");
    // The bound is inclusive: lastKind 8 gives nine columns, KIND_0 to KIND_8. Each pass extends
    // both texts, keeping the inner and outer names in step.
    for (int kind = 0; kind <= options.lastKind; ++kind) {
        sums += QStringLiteral(", SUM(W.KIND_%1) KIND_%1").arg(kind);
        perLabourer += QStringLiteral(", SUM(CASE WHEN WORK_KIND = '%1' THEN 1 ELSE 0 END) KIND_%1").arg(kind);
    }
    sums += QStringLiteral(", SUM(W.OT_TIME) OT_TIME, SUM(W.NI_TIME) NI_TIME");
    perLabourer += QStringLiteral(", SUM(COALESCE(OT_TIME, 0)) OT_TIME, SUM(COALESCE(NI_TIME, 0)) NI_TIME FROM QG100MS "
                                  "WHERE LAB_DATE BETWEEN :pFROM AND :pTO GROUP BY LAB_NO");
    openList(db, var, options, sums, perLabourer, list);
}

void openLabourOvertimeList(
    db::Connection &db, const TQLabWorkVar &var, const ClosingListOptions &options, data::DataSet &list)
{
    // The outer sums rename the columns with _TOT, while the inner query keeps the names of
    // QG106MS. options.lastKind has no effect on this list.
    openList(db, var, options, QStringLiteral(", SUM(W.DAY_E_OT) DAY_E_OT_TOT, SUM(W.DAY_N_OT) DAY_N_OT_TOT"),
        QStringLiteral("SELECT LAB_NO, SUM(COALESCE(DAY_E_OT, 0)) DAY_E_OT, SUM(COALESCE(DAY_N_OT, 0)) DAY_N_OT "
                       "FROM QG106MS WHERE LAB_DATE BETWEEN :pFROM AND :pTO GROUP BY LAB_NO"),
        list);
}

} // namespace insa::labour
