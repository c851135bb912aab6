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
    static inline const QString SignaturePassword = QStringLiteral("SIGNPW");

    // The outcome of a typed password: whether it matched, or, after five wrong ones in a row,
    // until when tries are refused (the typed text is then not checked).
    struct Outcome
    {
        bool right = false;
        QDateTime lockedUntil;
    };
    // Checks a typed pay or signature password (PayPassword, SignaturePassword) of an employee,
    // counting wrong tries. On PostgreSQL the server checks it and counts (insa_password_try: the
    // users cannot write the counts, and tries at the same moment are counted one after another);
    // the connection must have no transaction open, since the outcome is read once the try is
    // committed. On SQLite the stored hash (read by `storedSql`, which binds :pEMP_NO) is checked
    // here with the count of ZX960MS.
    static Outcome tryPassword(db::Connection &connection, const QString &kind, const QString &empNo,
        const QString &typed, const QString &storedSql);

    AttemptLimit(db::Connection &connection, const QString &kind, const QString &empNo);

    // When tries are refused: the server time from which the next is accepted; otherwise null.
    QDateTime lockedUntil();
    // Records a try: a right password clears the count, the fifth wrong one in a row locks.
    void record(bool right);

    // The message of a refused try.
    static QString refusedMessage(const QDateTime &until);
    // The message of a typed password that did not match: the refusal with the time from which
    // tries are accepted again while they are refused, otherwise `wrong`.
    static QString refusal(const Outcome &outcome, const QString &wrong);

private:
    db::Connection &m_connection;
    QString m_kind;
    QString m_empNo;
};

} // namespace insa::security
