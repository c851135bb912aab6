/*
 * Reads, adds and deletes the message templates of QM010MS. A template is identified by its SEQNO:
 * readTemplates and saveTemplate hand it out, and deleteTemplate takes it back together with the
 * number of the user who asks. Nothing is committed here, so that is left to the caller.
 */
#include "database/procs/messaging/SmsTemplates.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace insa::messaging {

QList<SmsTemplate> readTemplates(
    db::Connection &connection, const QString &kind, bool newestFirst, const QString &ownerEmpNo)
{
    QList<SmsTemplate> out;
    if (kind.isEmpty())
        return out;
    QString sql = QStringLiteral("SELECT SEQNO, MSG_MEMO FROM QM010MS WHERE MSG_TITLE = :pMSG_TITLE");
    // The condition and its binding further down depend on the same test and have to change
    // together.
    if (!ownerEmpNo.isEmpty())
        sql += QStringLiteral(" AND U_EMP_NO = :pU_EMP_NO");
    sql += newestFirst ? QStringLiteral(" ORDER BY SEQNO DESC") : QStringLiteral(" ORDER BY SEQNO");
    db::Query q(connection, sql);
    q.bind(QStringLiteral("pMSG_TITLE"), kind);
    if (!ownerEmpNo.isEmpty())
        q.bind(QStringLiteral("pU_EMP_NO"), ownerEmpNo);
    q.exec();
    while (q.next())
        out << SmsTemplate { q.int64(0), q.str(1) };
    return out;
}

qint64 saveTemplate(
    db::Connection &connection, const QString &kind, const QString &memo, const QString &empNo, const QString &ip)
{
    // The aggregate without GROUP BY returns one row even from an empty table, so the first
    // template is inserted too. A highest number of 41 gives 42.
    db::Query insert(connection,
        QStringLiteral("INSERT INTO QM010MS (SEQNO, MSG_TITLE, MSG_MEMO, U_EMP_NO, U_DATE, U_IP) "
                       "SELECT COALESCE(MAX(SEQNO), 0) + 1, :pMSG_TITLE, :pMSG_MEMO, :pU_EMP_NO, :pU_DATE, :pU_IP "
                       "FROM QM010MS"));
    insert.bind(QStringLiteral("pMSG_TITLE"), kind)
        .bind(QStringLiteral("pMSG_MEMO"), memo)
        .bind(QStringLiteral("pU_EMP_NO"), empNo)
        .bind(QStringLiteral("pU_DATE"), connection.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .bind(QStringLiteral("pU_IP"), ip);
    insert.exec();
    // The row just inserted holds the highest number, so reading the maximum on the same
    // connection gives its SEQNO.
    db::Query last(connection, QStringLiteral("SELECT MAX(SEQNO) FROM QM010MS"));
    last.exec();
    return last.next() ? last.int64(0) : 0;
}

bool deleteTemplate(db::Connection &connection, qint64 seqNo, const QString &empNo)
{
    // The HR mark comes from a subselect, so a user who is no employee gets NULL there and the
    // template's row is still returned.
    db::Query owner(connection,
        QStringLiteral("SELECT T.U_EMP_NO, (SELECT E.EMP_AFF_YN FROM QA010MS E WHERE E.EMP_NO = :pEMP_NO) AS HR "
                       "FROM QM010MS T WHERE T.SEQNO = :pSEQNO"));
    owner.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pSEQNO"), seqNo).exec();
    if (!owner.next())
        return true;
    // The test for an empty number keeps a caller without one from passing as the writer of a
    // template whose U_EMP_NO is empty.
    const bool allowed = (!empNo.isEmpty() && owner.str(0) == empNo) || owner.str(1) == u"Y";
    owner.close();
    if (!allowed)
        return false;
    db::Query remove(connection, QStringLiteral("DELETE FROM QM010MS WHERE SEQNO = :pSEQNO"));
    remove.bind(QStringLiteral("pSEQNO"), seqNo).exec();
    return true;
}

} // namespace insa::messaging
