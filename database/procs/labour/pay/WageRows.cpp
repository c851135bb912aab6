/*
 * Writes a labourer's dated wage rows and copies the departments of his latest row onto his master
 * row. Saving and deleting both end in the same master update, which reads the wage table, so it
 * has to run after the row's own write. No transaction is opened here: the caller's must span both
 * statements, or a failure in the second leaves the master behind the wage rows.
 */
#include "database/procs/labour/pay/WageRows.h"

#include "database/procs/common/LabourSql.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace insa::labour::pay {

namespace {

// The time comes from the database server, not the workstation, so that audit stamps from
// different machines compare. The statement must carry the three pU_ parameters.
void bindWriter(db::Query &q, db::Connection &db, const Writer &writer)
{
    q.bind(QStringLiteral("pU_EMP_NO"), writer.empNo)
        .bind(QStringLiteral("pU_IP"), writer.ip)
        .bind(QStringLiteral("pU_DATE"), db.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// An amount without a value goes in as NULL through an invalid QVariant, which keeps "not entered"
// apart from an entered 0.
void bindAmount(db::Query &q, const QString &name, const std::optional<qint64> &value)
{
    if (value)
        q.bind(name, *value);
    else
        q.bind(name, QVariant());
}

} // namespace

void saveWageRow(db::Connection &db, const WageRow &row, const QString &oldStanDate, const Writer &writer)
{
    // The old start date alone picks the statement: empty inserts, anything else updates the row
    // found under it.
    const bool insert = oldStanDate.isEmpty();
    db::Query q(db,
        insert ? QStringLiteral(
            "INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, MEDI_TAYN, ANNU_GRAD, MEDI_GRAD, "
            "BANK_CODE, BANK_ACCT_NO, ACCT_DEPT, AFF_DEPT, ADD_AMOU_YN, ACCU_HOLI_YN, YEAR_HOLI_YN, U_EMP_NO, "
            "U_DATE, U_IP) VALUES (:pLAB_NO, :pSTAN_DATE, :pDAY_COST, :pTIME_COST, :pMEDI_TAYN, :pANNU_GRAD, "
            ":pMEDI_GRAD, :pBANK_CODE, FN_ZA010MS_03(:pBANK_ACCT_NO), :pACCT_DEPT, :pAFF_DEPT, "
            ":pADD_AMOU_YN, :pACCU_HOLI_YN, :pYEAR_HOLI_YN, :pU_EMP_NO, :pU_DATE, :pU_IP)")
               : QStringLiteral(
                   "UPDATE QG060MS SET STAN_DATE = :pSTAN_DATE, DAY_COST = :pDAY_COST, TIME_COST = :pTIME_COST, "
                   "MEDI_TAYN = :pMEDI_TAYN, ANNU_GRAD = :pANNU_GRAD, MEDI_GRAD = :pMEDI_GRAD, BANK_CODE = "
                   ":pBANK_CODE, BANK_ACCT_NO = FN_ZA010MS_03(:pBANK_ACCT_NO), ACCT_DEPT = :pACCT_DEPT, AFF_DEPT = "
                   ":pAFF_DEPT, ADD_AMOU_YN = :pADD_AMOU_YN, ACCU_HOLI_YN = :pACCU_HOLI_YN, YEAR_HOLI_YN = "
                   ":pYEAR_HOLI_YN, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE LAB_NO = :pLAB_NO "
                   "AND STAN_DATE = :pOLD_STAN_DATE"));
    // In the update the labourer number only finds the row; a wage row is not moved to another
    // labourer.
    q.bind(QStringLiteral("pLAB_NO"), row.labNo).bind(QStringLiteral("pSTAN_DATE"), row.stanDate);
    bindAmount(q, QStringLiteral("pDAY_COST"), row.dayCost);
    bindAmount(q, QStringLiteral("pTIME_COST"), row.timeCost);
    q.bind(QStringLiteral("pMEDI_TAYN"), row.mediTayn)
        .bind(QStringLiteral("pANNU_GRAD"), row.annuGrad)
        .bind(QStringLiteral("pMEDI_GRAD"), row.mediGrad)
        .bind(QStringLiteral("pBANK_CODE"), row.bankCode)
        // An empty account is stored as the protection of a blank, like the other accounts.
        .bind(QStringLiteral("pBANK_ACCT_NO"), row.bankAcctNo.isEmpty() ? QStringLiteral(" ") : row.bankAcctNo)
        .bind(QStringLiteral("pACCT_DEPT"), row.acctDept)
        .bind(QStringLiteral("pAFF_DEPT"), row.affDept)
        .bind(QStringLiteral("pADD_AMOU_YN"), row.addAmouYn)
        .bind(QStringLiteral("pACCU_HOLI_YN"), row.accuHoliYn)
        .bind(QStringLiteral("pYEAR_HOLI_YN"), row.yearHoliYn);
    // Only the UPDATE has this parameter. The new and the old start date need separate names
    // because one edit may change 2024-03-01 to 2024-04-01.
    if (!insert)
        q.bind(QStringLiteral("pOLD_STAN_DATE"), oldStanDate);
    bindWriter(q, db, writer);
    q.exec();
    // Needed after an update too: a changed start date can make another row the latest.
    syncLabourerDepartments(db, row.labNo, writer);
}

void deleteWageRow(db::Connection &db, const QString &labNo, const QString &stanDate, const Writer &writer)
{
    db::Query q(db, QStringLiteral("DELETE FROM QG060MS WHERE LAB_NO = :pLAB_NO AND STAN_DATE = :pSTAN_DATE"));
    q.bind(QStringLiteral("pLAB_NO"), labNo).bind(QStringLiteral("pSTAN_DATE"), stanDate);
    q.exec();
    syncLabourerDepartments(db, labNo, writer);
}

void syncLabourerDepartments(db::Connection &db, const QString &labNo, const Writer &writer)
{
    // This is the placeholder's text, not the number itself: it is spliced into the two column
    // subqueries, so the number still travels as one bound value.
    const QString no = QStringLiteral(":pLAB_NO");
    // The EXISTS keeps the master as it is once the last wage row is deleted; without it the
    // subqueries would find no row and blank both departments.
    db::Query q(db,
        QStringLiteral("UPDATE QG010MS SET WORK_AREA = %1, DEPT_CODE = %2, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, "
                       "U_IP = :pU_IP WHERE LAB_NO = :pLAB_NO AND EXISTS (SELECT 1 FROM QG060MS X WHERE X.LAB_NO = "
                       ":pLAB_NO)")
            .arg(LabWageColumnAtSql(QStringLiteral("AFF_DEPT"), no, {}),
                LabWageColumnAtSql(QStringLiteral("ACCT_DEPT"), no, {})));
    q.bind(QStringLiteral("pLAB_NO"), labNo);
    bindWriter(q, db, writer);
    q.exec();
}

} // namespace insa::labour::pay
