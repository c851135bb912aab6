/*
 * Serialises work on an attendance month and builds the SQL that narrows a statement to the
 * persons of one department branch. scopeCondition writes the text and bindScope fills its
 * parameters; both ask hasScope first, so a statement left without the condition gets no binds
 * either. The two must therefore receive the same prefix and source. lockMonth stands apart and
 * has to run before the reads it is meant to protect.
 */
#include "database/procs/attendance/ProcSupport.h"

#include "database/OrderAsOf.h"
#include "database/procs/common/Calendar.h"
#include "database/procs/common/LabourSql.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Query.h"

namespace insa::procs::attendance {

void lockMonth(db::Connection &connection, const QString &yearMonth)
{
    if (!connection.isPostgres())
        return;
    // The month is checked before it becomes the numeric half of the lock key, so '202503' locks
    // as 202503.
    if (!connection.inTransaction() || !isRealMonth(yearMonth))
        throw db::DbError(db::native::Generic,
            db::DbError::oraMessage(
                db::native::Generic, QStringLiteral("month lock outside a transaction: %1").arg(yearMonth)));
    // The server's lock of the month's runs, which only a user whose screens run them takes
    // (insa_lock_run); the kind tells it from the pay dates' locks.
    constexpr qint64 kMonthLocks = 0x51423830; // "QB80"
    db::Query q(connection, QStringLiteral("SELECT insa_lock_run(:pKIND, :pMONTH)"));
    q.bind(QStringLiteral("pKIND"), kMonthLocks).bind(QStringLiteral("pMONTH"), yearMonth.toLongLong());
    q.exec();
    q.close();
}

bool hasScope(const QString &prefix, DeptSource source)
{
    // WageRow stays scoped with an empty prefix because its join must still drop labourers without
    // a department.
    return !prefix.isEmpty() || source == DeptSource::WageRow;
}

QString scopeCondition(const QString &empColumn, const QString &prefix, DeptSource source)
{
    if (!hasScope(prefix, source))
        return {};
    QString persons;
    // Each branch leaves its text inside an open ON clause, because the validity dates are
    // appended to it below with AND.
    switch (source) {
    case DeptSource::StaffOrder:
        persons = QStringLiteral("SELECT O_SCOPE.EMP_NO FROM %1 O_SCOPE JOIN QA160MS_DATE D_SCOPE ON "
                                 "D_SCOPE.DEPT_CODE = O_SCOPE.ANN_AFF_DEPT_CODE")
                      .arg(database::orderAsOfTable(QStringLiteral(":pDEPT_DATE")));
        break;
    case DeptSource::WorkArea:
        persons = QStringLiteral("SELECT L_SCOPE.LAB_NO FROM QG010MS L_SCOPE JOIN QA160MS_DATE D_SCOPE ON "
                                 "D_SCOPE.DEPT_CODE = L_SCOPE.WORK_AREA");
        break;
    case DeptSource::WageDept:
    case DeptSource::WageRow:
        persons = QStringLiteral("SELECT L_SCOPE.LAB_NO FROM QG010MS L_SCOPE JOIN QA160MS_DATE D_SCOPE ON "
                                 "D_SCOPE.DEPT_CODE = %1")
                      .arg(source == DeptSource::WageDept
                              ? insa::labour::LabDeptAtSql(QStringLiteral("L_SCOPE"), QStringLiteral(":pDEPT_DATE"))
                              : insa::labour::LabWageColumnAtSql(QStringLiteral("AFF_DEPT"),
                                  QStringLiteral("L_SCOPE.LAB_NO"), QStringLiteral(":pDEPT_DATE")));
        break;
    }
    // The dates extend the join and only the path test needs a WHERE. With the prefix "0102",
    // :pSCOPE_LEN is 4 and the first four characters of R_CODE are compared.
    return QStringLiteral(" AND %1 IN (%2 AND D_SCOPE.BGN_DATE <= :pTREE_DATE AND D_SCOPE.END_DATE >= :pTREE_DATE%3)")
        .arg(empColumn, persons,
            prefix.isEmpty() ? QString() : QStringLiteral(" WHERE SUBSTR(D_SCOPE.R_CODE, 1, :pSCOPE_LEN) = :pSCOPE"));
}

void bindScope(
    db::Query &query, const QString &deptDate, const QString &prefix, const QString &treeDate, DeptSource source)
{
    if (!hasScope(prefix, source))
        return;
    // The work area is read without a date, so that SQL has no :pDEPT_DATE to bind.
    if (source != DeptSource::WorkArea)
        query.bind(QStringLiteral("pDEPT_DATE"), deptDate);
    query.bind(QStringLiteral("pTREE_DATE"), treeDate.isEmpty() ? deptDate : treeDate);
    // This mirrors the optional WHERE: WageRow with an empty prefix has the tree date but no
    // :pSCOPE.
    if (!prefix.isEmpty())
        query.bind(QStringLiteral("pSCOPE"), prefix)
            .bind(QStringLiteral("pSCOPE_LEN"), static_cast<qint64>(prefix.size()));
}

} // namespace insa::procs::attendance
