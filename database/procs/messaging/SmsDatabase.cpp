/*
 * Keeps the users' SMS address groups in the database behind the given connection. A group is a
 * MOKCHA row, its members are MLIST rows carrying the same M_NAME and M_ID, and LIST_NUM
 * identifies the single member for display and deletion. The functions that change groups or
 * members open their own transaction and commit as the last step, so an exception on the way
 * leaves the work uncommitted.
 */
#include "database/procs/messaging/SmsDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/Migrator.h"
#include "platform/db/Query.h"

namespace insa::messaging {

namespace {

qint64 nextListNum(db::Connection &sms)
{
    // A sequence gives every session its own number without waiting. Numbers drawn in a
    // transaction that is rolled back are not reused, so gaps are normal.
    if (sms.isPostgres())
        return db::Query::scalar(sms, QStringLiteral("SELECT nextval('S_MLIST_NUM')")).toLongLong();
    // The one-row stand-in: the update holds its lock until the caller's transaction ends.
    db::Query step(sms, QStringLiteral("UPDATE S_MLIST_NUM SET LAST_VALUE = LAST_VALUE + 1"));
    // The update has to come before the read: with LAST_VALUE 41 it stores 42 and the read returns
    // 42. Read first, two callers could both get 41. This needs a transaction opened by the
    // caller.
    step.exec();
    return db::Query::scalar(sms, QStringLiteral("SELECT LAST_VALUE FROM S_MLIST_NUM")).toLongLong();
}

} // namespace

void migrateSmsDatabase(db::Connection &sms)
{
    // The path is a Qt resource, so the schema scripts are read from the program itself and not
    // from a folder on disk.
    db::Migrator(sms).applyDirectory(QStringLiteral(":/insa/sms-schema"), db::Migrator::Kind::Schema);
}

QStringList groupNames(db::Connection &sms)
{
    db::Query q(sms, QStringLiteral("SELECT M_NAME FROM MOKCHA"));
    q.exec();
    QStringList out;
    while (q.next())
        out << q.str(0);
    return out;
}

bool addGroup(db::Connection &sms, const QString &name, const QString &empNo)
{
    // Looks for the name alone, without M_ID, so another user's group blocks it too.
    db::Query exists(sms, QStringLiteral("SELECT 1 FROM MOKCHA WHERE M_NAME = :pM_NAME"));
    exists.bind(QStringLiteral("pM_NAME"), name).exec();
    if (exists.next())
        return false;
    // Ends the read before a transaction begins on the same connection.
    exists.close();
    db::Transaction transaction(sms);
    db::Query insert(sms, QStringLiteral("INSERT INTO MOKCHA (M_NAME, M_ID) VALUES (:pM_NAME, :pM_ID)"));
    insert.bind(QStringLiteral("pM_NAME"), name).bind(QStringLiteral("pM_ID"), empNo).exec();
    transaction.commit();
    return true;
}

bool deleteGroup(db::Connection &sms, const QString &name, const QString &empNo)
{
    db::Transaction transaction(sms);
    db::Query group(sms, QStringLiteral("DELETE FROM MOKCHA WHERE M_NAME = :pM_NAME AND M_ID = :pM_ID"));
    group.bind(QStringLiteral("pM_NAME"), name).bind(QStringLiteral("pM_ID"), empNo).exec();
    // The delete doubles as the ownership test: no row goes when the name is unknown or M_ID is
    // another user's. Returning here keeps the members untouched, which is why the group is
    // deleted first.
    if (group.rowsAffected() <= 0)
        return false;
    db::Query members(sms, QStringLiteral("DELETE FROM MLIST WHERE M_NAME = :pM_NAME AND M_ID = :pM_ID"));
    members.bind(QStringLiteral("pM_NAME"), name).bind(QStringLiteral("pM_ID"), empNo).exec();
    transaction.commit();
    return true;
}

void addGroupMembers(
    db::Connection &sms, const QString &group, const QString &empNo, const QList<QPair<QString, QString>> &members)
{
    db::Transaction transaction(sms);
    // One statement is prepared and bound anew for each member.
    db::Query insert(sms,
        QStringLiteral("INSERT INTO MLIST (LIST_NUM, M_NAME, M_ID, LIST_NAME, LIST_PCS) "
                       "VALUES (:pLIST_NUM, :pM_NAME, :pM_ID, :pLIST_NAME, :pLIST_PCS)"));
    for (const auto &[name, phone] : members) {
        insert.bind(QStringLiteral("pLIST_NUM"), nextListNum(sms))
            .bind(QStringLiteral("pM_NAME"), group)
            .bind(QStringLiteral("pM_ID"), empNo)
            .bind(QStringLiteral("pLIST_NAME"), name)
            .bind(QStringLiteral("pLIST_PCS"), phone);
        insert.exec();
    }
    transaction.commit();
}

QList<GroupMember> groupMembers(db::Connection &sms, const QString &group, const QString &empNo)
{
    // The columns stand in the order of GroupMember's fields, which are filled by position below;
    // a new column or field must be placed alike in both. addGroupMembers writes only name and
    // phone of the nine texts, the other seven are left to the table.
    db::Query q(sms,
        QStringLiteral("SELECT LIST_NAME, LIST_PCS, LIST_RESI, LIST_ACCEPT, LIST_CHASU, LIST_WORKFORM, LIST_NO, "
                       "LIST_HOMEPHONE, LIST_WORKDAY, LIST_NUM FROM MLIST WHERE M_NAME = :pM_NAME AND M_ID = :pM_ID "
                       "ORDER BY LIST_NUM"));
    q.bind(QStringLiteral("pM_NAME"), group).bind(QStringLiteral("pM_ID"), empNo).exec();
    QList<GroupMember> out;
    while (q.next())
        out << GroupMember { q.str(0), q.str(1), q.str(2), q.str(3), q.str(4), q.str(5), q.str(6), q.str(7), q.str(8),
            q.int64(9) };
    return out;
}

void deleteGroupMembers(db::Connection &sms, const QString &empNo, const QList<qint64> &nums)
{
    db::Transaction transaction(sms);
    // M_ID in the condition keeps a user to his own members. A number that is unknown or another
    // user's deletes nothing and is not reported.
    db::Query remove(sms, QStringLiteral("DELETE FROM MLIST WHERE M_ID = :pM_ID AND LIST_NUM = :pLIST_NUM"));
    for (qint64 num : nums) {
        remove.bind(QStringLiteral("pM_ID"), empNo).bind(QStringLiteral("pLIST_NUM"), num);
        remove.exec();
    }
    transaction.commit();
}

} // namespace insa::messaging
