/*
 * Limits wrong password tries for one employee and one kind of password, and decides whether a
 * typed password is right. tryPassword has two paths: on PostgreSQL, server functions check and
 * count the try; otherwise an AttemptLimit object reads the lock, the stored hash is verified and
 * record() counts the result. The count and the end of the lock share one row of ZX960MS, so
 * deleting that row clears both.
 */
#include "framework/lib/AttemptLimit.h"

#include "framework/lib/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace insa::security {

namespace {

// LOCKED_UNTIL is written and parsed with this one format. A text that does not fit it parses as
// an invalid time, which reads as no lock.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

} // namespace

// The number is cut to 20 characters once, here, so that every statement of the object binds the
// same key. The connection is held by reference and must outlive the object.
AttemptLimit::AttemptLimit(db::Connection &connection, const QString &kind, const QString &empNo)
    : m_connection(connection)
    , m_kind(kind)
    , m_empNo(empNo.left(20))
{
}

QDateTime AttemptLimit::lockedUntil()
{
    db::Query q(m_connection,
        QStringLiteral("SELECT LOCKED_UNTIL FROM ZX960MS WHERE ATTEMPT_KIND = :pKIND AND EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pKIND"), m_kind).bind(QStringLiteral("pEMP_NO"), m_empNo);
    q.exec();
    if (!q.next())
        return {};
    const QDateTime until = QDateTime::fromString(q.str(0), kTimeFormat);
    // A lock that has run out counts as none, though its row stays in the table until a right
    // password deletes it.
    return until.isValid() && until > m_connection.serverNow() ? until : QDateTime();
}

void AttemptLimit::record(bool right)
{
    if (right) {
        db::Query q(
            m_connection, QStringLiteral("DELETE FROM ZX960MS WHERE ATTEMPT_KIND = :pKIND AND EMP_NO = :pEMP_NO"));
        q.bind(QStringLiteral("pKIND"), m_kind).bind(QStringLiteral("pEMP_NO"), m_empNo);
        q.exec();
        return;
    }
    // One statement counts, so that tries from two workstations at once are both counted.
    db::Query count(m_connection,
        QStringLiteral("INSERT INTO ZX960MS (ATTEMPT_KIND, EMP_NO, FAIL_CNT) VALUES (:pKIND, :pEMP_NO, 1)"
                       " ON CONFLICT (ATTEMPT_KIND, EMP_NO) DO UPDATE SET FAIL_CNT = ZX960MS.FAIL_CNT + 1"));
    count.bind(QStringLiteral("pKIND"), m_kind).bind(QStringLiteral("pEMP_NO"), m_empNo);
    count.exec();
    db::Query wrong(
        m_connection, QStringLiteral("SELECT FAIL_CNT FROM ZX960MS WHERE ATTEMPT_KIND = :pKIND AND EMP_NO = :pEMP_NO"));
    wrong.bind(QStringLiteral("pKIND"), m_kind).bind(QStringLiteral("pEMP_NO"), m_empNo);
    wrong.exec();
    // With a limit of 5 the fourth wrong try returns here, and the fifth goes on to set the lock.
    if (!wrong.next() || wrong.str(0).toInt() < MaxWrongAttempts)
        return;
    // The count restarts at 0 together with the lock, so that five new tries are open once it
    // ends. A fifth wrong try at 10:00:00 locks until 10:10:00.
    db::Query lock(m_connection,
        QStringLiteral("UPDATE ZX960MS SET FAIL_CNT = 0, LOCKED_UNTIL = :pLOCKED_UNTIL"
                       " WHERE ATTEMPT_KIND = :pKIND AND EMP_NO = :pEMP_NO"));
    lock.bind(
        QStringLiteral("pLOCKED_UNTIL"), m_connection.serverNow().addSecs(LockMinutes * 60).toString(kTimeFormat));
    lock.bind(QStringLiteral("pKIND"), m_kind).bind(QStringLiteral("pEMP_NO"), m_empNo);
    lock.exec();
}

AttemptLimit::Outcome AttemptLimit::tryPassword(db::Connection &connection, const QString &kind, const QString &empNo,
    const QString &typed, const QString &storedSql)
{
    Outcome outcome;
    if (connection.isPostgres()) {
        const QString salt
            = db::Query::scalar(connection, QStringLiteral("SELECT insa_password_salt(:pKIND, :pEMP_NO)"),
                { { QStringLiteral("pKIND"), kind }, { QStringLiteral("pEMP_NO"), empNo } });
        const QString ticket
            = db::Query::scalar(connection, QStringLiteral("SELECT insa_password_try(:pKIND, :pEMP_NO, :pPROOF)"),
                { { QStringLiteral("pKIND"), kind }, { QStringLiteral("pEMP_NO"), empNo },
                    { QStringLiteral("pPROOF"), security::passwordProof(typed, salt) } });
        // The prefix has seven characters, so "LOCKED 2024-05-01 10:10:00" leaves the time from
        // position 7 on. Any other answer is a ticket to be exchanged for the result.
        if (ticket.startsWith(QLatin1String("LOCKED "))) {
            outcome.lockedUntil = QDateTime::fromString(ticket.mid(7), kTimeFormat);
            return outcome;
        }
        outcome.right = db::Query::scalar(connection, QStringLiteral("SELECT insa_password_result(:pTICKET)"),
                            { { QStringLiteral("pTICKET"), ticket } })
            == QLatin1String("RIGHT");
        return outcome;
    }
    // The lock is read before the hash. A refused try returns without record(), so it neither
    // counts nor lengthens the lock.
    AttemptLimit attempts(connection, kind, empNo);
    outcome.lockedUntil = attempts.lockedUntil();
    if (outcome.lockedUntil.isValid())
        return outcome;
    db::Query q(connection, storedSql);
    q.bind(QStringLiteral("pEMP_NO"), empNo);
    q.exec();
    // An employee without a row or with an empty hash fails like a wrong password, and the try is
    // counted.
    const QString stored = q.next() ? q.str(0) : QString();
    outcome.right = !stored.isEmpty() && security::verifyPassword(typed, stored);
    attempts.record(outcome.right);
    return outcome;
}

QString AttemptLimit::refusedMessage(const QDateTime &until)
{
    return QStringLiteral(
        "비밀번호를 %1회 연속 잘못 입력하여 %2분 동안 입력할 수 없습니다.\r%3 이후에 다시 시도하십시오.")
        .arg(MaxWrongAttempts)
        .arg(LockMinutes)
        .arg(until.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

QString AttemptLimit::refusal(const Outcome &outcome, const QString &wrong)
{
    return outcome.lockedUntil.isValid() ? refusedMessage(outcome.lockedUntil) : wrong;
}

} // namespace insa::security
