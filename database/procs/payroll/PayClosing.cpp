/*
 * Marks a pay run closed or open, and rebuilds the confirmed copy of a run's ledger, with SQL
 * statements that work on whole sets of rows. Both functions take the audit time once, so all rows
 * they write carry the same U_DATE, then let bindRun fill in the parameters each statement uses
 * and commit after the last one. Neither function calls the other.
 */
#include "database/procs/payroll/PayClosing.h"

#include "database/procs/common/Calendar.h"
#include "database/procs/payroll/PayRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace insa::procs::payroll {

using db::Query;

namespace {

// Binds those of the five run and audit values that the statement names, so one helper serves
// statements with different parameters: the DELETEs of confirmLedger have no audit columns and the
// QB080MS update has no pay code. A value outside the five, such as pFLAG, is bound by the caller
// on the returned query.
Query &bindRun(Query &q, const QString &payYm, const QString &payCode, const QString &userEmpNo, const QString &userIp,
    const QString &now)
{
    for (const auto &[name, value] : { std::pair { "pPAY_YM", payYm }, std::pair { "pPAY_CODE", payCode },
             std::pair { "pU_EMP_NO", userEmpNo }, std::pair { "pU_IP", userIp }, std::pair { "pU_DATE", now } })
        if (q.hasParam(QLatin1String(name)))
            q.bind(QLatin1String(name), value);
    return q;
}

} // namespace

// The row count of the header update decides whether anything else is touched; after it the pay
// code picks at most one further update. A header that already has the flag still counts as
// updated, so repeating a closing returns true.
bool setRunClosed(db::Connection &connection, const QString &payYm, const QString &payCode, const QString &flag,
    const QString &userEmpNo, const QString &userIp)
{
    const QString now = procs::auditNow(connection);
    db::Transaction tx(connection);
    const QString audit = QStringLiteral("U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP");
    Query header(connection,
        QStringLiteral("UPDATE QD100MS SET PAY_CLOSE_YN = :pFLAG, %1 WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE")
            .arg(audit));
    bindRun(header, payYm, payCode, userEmpNo, userIp, now).bind(QStringLiteral("pFLAG"), flag).exec();
    if (header.rowsAffected() == 0)
        return false; // the guard undoes nothing written
    if (payCode == kRegularPay) {
        Query closing(connection,
            QStringLiteral("UPDATE QB080MS SET PAYM_CLOS = :pPAYM_CLOS, %1 WHERE CLOS_MONT = :pPAY_YM").arg(audit));
        // Here a flag other than 'Y' becomes '0', while the header takes the flag text as given.
        bindRun(closing, payYm, payCode, userEmpNo, userIp, now)
            .bind(QStringLiteral("pPAYM_CLOS"), flag == u"Y" ? QStringLiteral("1") : QStringLiteral("0"))
            .exec();
    } else if (payCode == kRetroPay) {
        // The second character of a header's code is compared with the type: a QD120MS row of this
        // month with type '2' reaches code '72' of the month in its RETR_PAY_YM, not '71'. The
        // bound month is that of the '03' run, so the headers updated may belong to other months.
        Query retro(connection,
            QStringLiteral("UPDATE QD100MS SET PAY_CLOSE_YN = :pFLAG, %1 WHERE PAY_CODE >= '71' AND EXISTS (SELECT 1 "
                           "FROM QD120MS R WHERE R.PAY_YM = :pPAY_YM AND R.RETR_PAY_YM = QD100MS.PAY_YM AND "
                           "R.RETR_PAY_TYPE = SUBSTR(QD100MS.PAY_CODE, 2, 1))")
                .arg(audit));
        bindRun(retro, payYm, payCode, userEmpNo, userIp, now).bind(QStringLiteral("pFLAG"), flag).exec();
    }
    tx.commit();
    return true;
}

int confirmLedger(db::Connection &connection, const QString &payYm, const QString &payCode, const QString &userEmpNo,
    const QString &userIp)
{
    const QString now = procs::auditNow(connection);
    // The condition is written for the alias A, so a statement that uses it must name QD110MS A.
    // If it comes out NULL, both CASE expressions below take their ELSE branch, which keeps the
    // total and the lines in step.
    const QString rule = annualLeaveRuleSql(QStringLiteral("A"));
    const QString run = QStringLiteral("PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE");
    // Holds the join and the WHERE, so it must directly follow the line table with the alias L.
    // Its test of the total repeats that of the QD310MS insert; if the two differed, lines could
    // be copied without their header row.
    const QString copied
        = QStringLiteral("JOIN QD110MS A ON A.PAY_YM = L.PAY_YM AND A.PAY_CODE = L.PAY_CODE AND A.EMP_NO = L.EMP_NO "
                         "WHERE L.PAY_YM = :pPAY_YM AND L.PAY_CODE = :pPAY_CODE AND A.PAY_ALLW_TOT_AMT <> 0");
    // With a total of 3,000,000, C002 of 100,000 and C003 of 50,000, a failed rule copies a total
    // of 2,850,000 and two lines of 0. COALESCE is needed because SUM over no lines is NULL, which
    // would wipe out the total. The filter reads the total before this cut, so a row made of leave
    // pay alone is still copied, with a total of 0.
    const QString statements[] = {
        QStringLiteral("DELETE FROM QD312DT WHERE ") + run,
        QStringLiteral("DELETE FROM QD311DT WHERE ") + run,
        QStringLiteral("DELETE FROM QD310MS WHERE ") + run,
        QStringLiteral(
            "INSERT INTO QD310MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN, PAY_DATE, PAY_ACC_DEPT_CODE, PAY_NORM_AMT, "
            "PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT, U_EMP_NO, U_DATE, U_IP, PAY_YEAR_YN) "
            "SELECT A.PAY_YM, A.PAY_CODE, A.EMP_NO, A.PAY_RCAL_YN, A.PAY_DATE, A.PAY_ACC_DEPT_CODE, A.PAY_NORM_AMT, "
            "CASE WHEN %1 THEN A.PAY_ALLW_TOT_AMT ELSE A.PAY_ALLW_TOT_AMT - COALESCE((SELECT SUM(L.ALLW_AMT) FROM "
            "QD111DT L WHERE L.PAY_YM = A.PAY_YM AND L.PAY_CODE = A.PAY_CODE AND L.EMP_NO = A.EMP_NO AND "
            "L.ALLW_CODE IN ('C002', 'C003')), 0) END, A.PAY_DEDU_TOT_AMT, A.PAY_REAL_AMT, :pU_EMP_NO, :pU_DATE, "
            ":pU_IP, A.PAY_YEAR_YN FROM QD110MS A WHERE A.PAY_YM = :pPAY_YM AND A.PAY_CODE = :pPAY_CODE AND "
            "A.PAY_ALLW_TOT_AMT <> 0")
            .arg(rule),
        QStringLiteral(
            "INSERT INTO QD311DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT, ALLW_REM, U_EMP_NO, U_DATE, "
            "U_IP) SELECT L.PAY_YM, L.PAY_CODE, L.EMP_NO, L.ALLW_CODE, CASE WHEN L.ALLW_CODE NOT IN "
            "('C002', 'C003') OR %1 THEN L.ALLW_AMT ELSE 0 END, L.ALLW_REM, :pU_EMP_NO, :pU_DATE, :pU_IP "
            "FROM QD111DT L %2")
            .arg(rule, copied),
        QStringLiteral(
            "INSERT INTO QD312DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT, DEDU_REM, U_EMP_NO, U_DATE, "
            "U_IP) SELECT L.PAY_YM, L.PAY_CODE, L.EMP_NO, L.DEDU_CODE, L.DEDU_AMT, L.DEDU_REM, :pU_EMP_NO, "
            ":pU_DATE, :pU_IP FROM QD112DT L %1")
            .arg(copied),
    };
    db::Transaction tx(connection);
    int rows = 0;
    for (const QString &sql : statements) {
        Query q(connection, sql);
        bindRun(q, payYm, payCode, userEmpNo, userIp, now).exec();
        // The result counts employees, not lines. The test relies on the opening words of the
        // header statement; rewording them would make the function return 0.
        if (sql.startsWith(QLatin1String("INSERT INTO QD310MS")))
            rows = q.rowsAffected();
    }
    tx.commit();
    return rows;
}

} // namespace insa::procs::payroll
