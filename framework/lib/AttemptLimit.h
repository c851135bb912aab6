#pragma once

#include <QDateTime>
#include <QString>

namespace insa::db {
class Connection;
}

namespace insa::security {

// After this many wrong passwords in a row, tries are refused for LockMinutes.
constexpr int MaxWrongAttempts = 5;
constexpr int LockMinutes = 10;

// The tries of one kind of password by one employee, counted in the database (ZX960MS), so that
// another workstation neither resets nor escapes the limit. Times are the server's.
class AttemptLimit
{
public:
    static inline const QString SignIn = QStringLiteral("SIGNIN");
    static inline const QString PayPassword = QStringLiteral("PAYPW");

    AttemptLimit(db::Connection &connection, const QString &kind, const QString &empNo);

    // When tries are refused: the server time from which the next is accepted; otherwise null.
    QDateTime lockedUntil();
    // Records a try: a right password clears the count, the fifth wrong one in a row locks.
    void record(bool right);

    // The message of a refused try.
    static QString refusedMessage(const QDateTime &until);

private:
    db::Connection &m_connection;
    QString m_kind;
    QString m_empNo;
};

} // namespace insa::security
