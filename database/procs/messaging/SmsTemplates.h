#pragma once

#include <QList>
#include <QString>

namespace insa::db {
class Connection;
}

namespace insa::messaging {

// A saved message of QM010MS.
struct SmsTemplate
{
    qint64 seqNo = 0;
    QString memo;
};

// The templates of a kind ("Q01".."Q08"; an empty kind finds none): every user's, newest first
// when `newestFirst`, else in the table's order; only `ownerEmpNo`'s when it is given.
QList<SmsTemplate> readTemplates(
    db::Connection &connection, const QString &kind, bool newestFirst, const QString &ownerEmpNo = {});

// Saves a template under the kind (empty for a kind without one) in the caller's transaction:
// SEQNO is the highest plus one (1 for the first). Returns its SEQNO.
qint64 saveTemplate(
    db::Connection &connection, const QString &kind, const QString &memo, const QString &empNo, const QString &ip);

// Deletes a template when `empNo` wrote it or is an HR user (EMP_AFF_YN 'Y'); false when the
// template is someone else's (a template that no longer exists counts as deleted).
bool deleteTemplate(db::Connection &connection, qint64 seqNo, const QString &empNo);

} // namespace insa::messaging
