/*
 * Marks one pay statement as confirmed with a single statement, a server function call on
 * PostgreSQL and a guarded UPDATE elsewhere.
 */
#include "database/procs/payroll/StatementConfirmation.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDateTime>

namespace insa::payroll {

void confirmStatement(db::Connection &connection, const QString &payYm, const QString &payCode, const QString &empNo,
    const QString &byEmpNo, const QString &byIp)
{
    // COALESCE lets a NULL CHECK_YN count as unconfirmed. A row already at 'Y' matches nothing, so
    // its first CHECK_DATE stays.
    db::Query q(connection,
        connection.isPostgres()
            ? QStringLiteral("SELECT insa_confirm_pay_statement(:pPAY_YM, :pPAY_CODE, :pEMP_NO, :pU_EMP_NO, :pU_IP)")
            : QStringLiteral("UPDATE QD110MS SET CHECK_YN = 'Y', CHECK_DATE = :pU_DATE, U_EMP_NO = :pU_EMP_NO,"
                             " U_DATE = :pU_DATE, U_IP = :pU_IP WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE"
                             " AND EMP_NO = :pEMP_NO AND COALESCE(CHECK_YN, 'N') <> 'Y'"));
    q.bind(QStringLiteral("pPAY_YM"), payYm)
        .bind(QStringLiteral("pPAY_CODE"), payCode)
        .bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pU_EMP_NO"), byEmpNo)
        .bind(QStringLiteral("pU_IP"), byIp);
    // The PostgreSQL text has no pU_DATE, so the time is fetched and bound just for the UPDATE.
    if (q.hasParam(QStringLiteral("pU_DATE")))
        q.bind(QStringLiteral("pU_DATE"), connection.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    q.exec();
}

} // namespace insa::payroll
