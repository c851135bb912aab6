#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace insa::db {
class Connection;
}

namespace insa::messaging {

// Brings an SMS database of ours (alias ZADOZAR of the demo and the tests) to its tables: SC_TRAN,
// the address groups MOKCHA and MLIST, and the member numbers S_MLIST_NUM.
void migrateSmsDatabase(db::Connection &sms);

// A member of an address group as the applicant screen shows it.
struct GroupMember
{
    QString name, phone, resi, accept, chasu, workForm, no, homePhone, workDay;
    qint64 num = 0;
};

// The address groups of MOKCHA, every user's, in the table's order.
QStringList groupNames(db::Connection &sms);
// Adds the user's group; false when a group of that name exists (whoever owns it).
bool addGroup(db::Connection &sms, const QString &name, const QString &empNo);
// Deletes the user's own group with its members in one transaction; false (nothing deleted) when
// the group is another user's.
bool deleteGroup(db::Connection &sms, const QString &name, const QString &empNo);
// Adds members (name and mobile number) to the user's group, each with the next member number, in
// one transaction.
void addGroupMembers(
    db::Connection &sms, const QString &group, const QString &empNo, const QList<QPair<QString, QString>> &members);
// The members of the user's group.
QList<GroupMember> groupMembers(db::Connection &sms, const QString &group, const QString &empNo);
// Deletes the user's members by number in one transaction.
void deleteGroupMembers(db::Connection &sms, const QString &empNo, const QList<qint64> &nums);

} // namespace insa::messaging
