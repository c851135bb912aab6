/*
 * Stores, changes and checks two kinds of employee password through one set of helpers, where a
 * Kind value supplies the table, the column and the counter of tries. Setting hashes the text and
 * updates the employee's row. Changing first has the current password checked: on PostgreSQL one
 * server function does both the check and the storing, otherwise the program tries the password
 * and then stores the new hash. Plain checks go straight to security::AttemptLimit with the query
 * that reads the stored hash.
 */
#include "database/procs/payroll/PayPassword.h"

#include "database/procs/common/Calendar.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <stdexcept>

namespace insa::payroll {

namespace {

// A kind of password: its kind of tries, the column that keeps its hash, and what an empty one is
// called in the refusal.
struct Kind
{
    QString attempts; // security::AttemptLimit's kind
    // Table and column are inserted into the SQL text, not bound, so they must stay constants of
    // the program.
    QString table;
    QString column;
    const char *emptyRefusal;
};

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const Kind &payKind()
{
    static const Kind kind { security::AttemptLimit::PayPassword, QStringLiteral("QD040MS"), QStringLiteral("PAY_PW"),
        "an empty pay password is not stored" };
    return kind;
}

const Kind &signatureKind()
{
    static const Kind kind { security::AttemptLimit::SignaturePassword, QStringLiteral("QD180MS"),
        QStringLiteral("EMP_PW"), "an empty signature password is not stored" };
    return kind;
}

// The column comes first and the table second, the reverse of the UPDATE in store(). The one
// parameter left for binding is pEMP_NO.
QString storedSql(const Kind &kind)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE EMP_NO = :pEMP_NO").arg(kind.column, kind.table);
}

// Replaces the hash without asking for the current password; a caller that needs that check makes
// it beforehand, as changeOf does. It is a plain UPDATE, so it adds no row for an employee who has
// none in the table.
void store(db::Connection &connection, const Kind &kind, const QString &empNo, const QString &password,
    const QString &byEmpNo, const QString &byIp, int iterations)
{
    if (password.isEmpty())
        throw std::invalid_argument(kind.emptyRefusal);
    db::Query q(connection,
        QStringLiteral("UPDATE %1 SET %2 = :pHASH, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP"
                       " WHERE EMP_NO = :pEMP_NO")
            .arg(kind.table, kind.column));
    q.bind(QStringLiteral("pHASH"), security::hashPassword(password, iterations));
    q.bind(QStringLiteral("pEMP_NO"), empNo);
    q.bind(QStringLiteral("pU_EMP_NO"), byEmpNo);
    q.bind(QStringLiteral("pU_IP"), byIp);
    q.bind(QStringLiteral("pU_DATE"), procs::auditNow(connection));
    q.exec();
}

// Common path of both changes. It opens no transaction, so on SQLite the check and the store
// belong together only within the caller's.
PayPassword::Check changeOf(db::Connection &connection, const Kind &kind, const QString &empNo, const QString &current,
    const QString &password, const QString &byEmpNo, const QString &byIp, int iterations)
{
    // Refused before the current password is tried, so an empty new password never costs the
    // employee a counted try.
    if (password.isEmpty())
        throw std::invalid_argument(kind.emptyRefusal);
    PayPassword::Check outcome;
    // A missing current password or employee number is answered as not right without reaching the
    // counter.
    if (current.isEmpty() || empNo.isEmpty())
        return outcome;
    if (!connection.isPostgres()) {
        outcome = security::AttemptLimit::tryPassword(connection, kind.attempts, empNo, current, storedSql(kind));
        if (outcome.right)
            store(connection, kind, empNo, password, byEmpNo, byIp, iterations);
        return outcome;
    }
    // The proof is computed here from the typed password and the employee's salt, so the salt must
    // be fetched first. The server function receives that proof and the finished hash of the new
    // password, not the two typed texts. Both calls must name the same kind, or the salt would
    // belong to another password.
    const QString salt = db::Query::scalar(connection, QStringLiteral("SELECT insa_password_salt(:pKIND, :pEMP_NO)"),
        { { QStringLiteral("pKIND"), kind.attempts }, { QStringLiteral("pEMP_NO"), empNo } });
    const QString answer = db::Query::scalar(connection,
        QStringLiteral("SELECT insa_change_checked_password(:pKIND, :pEMP_NO, :pPROOF, :pHASH, :pU_EMP_NO, :pU_IP)"),
        { { QStringLiteral("pKIND"), kind.attempts }, { QStringLiteral("pEMP_NO"), empNo },
            { QStringLiteral("pPROOF"), security::passwordProof(current, salt) },
            { QStringLiteral("pHASH"), security::hashPassword(password, iterations) },
            { QStringLiteral("pU_EMP_NO"), byEmpNo }, { QStringLiteral("pU_IP"), byIp } });
    // The prefix with its blank is seven characters, so mid(7) leaves just the time. It must have
    // exactly this format, otherwise fromString gives an invalid QDateTime. An answer that is
    // neither this nor RIGHT leaves the outcome as not right and without a time.
    if (answer.startsWith(QLatin1String("LOCKED ")))
        outcome.lockedUntil = QDateTime::fromString(answer.mid(7), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    outcome.right = answer == QLatin1String("RIGHT");
    return outcome;
}

} // namespace

void PayPassword::set(db::Connection &connection, const QString &empNo, const QString &password, const QString &byEmpNo,
    const QString &byIp, int iterations)
{
    store(connection, payKind(), empNo, password, byEmpNo, byIp, iterations);
}

PayPassword::Check PayPassword::change(db::Connection &connection, const QString &empNo, const QString &current,
    const QString &password, const QString &byEmpNo, const QString &byIp, int iterations)
{
    return changeOf(connection, payKind(), empNo, current, password, byEmpNo, byIp, iterations);
}

PayPassword::Check PayPassword::changeSignature(db::Connection &connection, const QString &empNo,
    const QString &current, const QString &password, const QString &byEmpNo, const QString &byIp, int iterations)
{
    return changeOf(connection, signatureKind(), empNo, current, password, byEmpNo, byIp, iterations);
}

PayPassword::Check PayPassword::check(db::Connection &connection, const QString &empNo, const QString &typed)
{
    if (typed.isEmpty() || empNo.isEmpty())
        return {};
    return security::AttemptLimit::tryPassword(
        connection, security::AttemptLimit::PayPassword, empNo, typed, storedSql(payKind()));
}

// Returns just whether the text matched, so a caller cannot tell a wrong password from refused
// tries; check() passes on the whole outcome.
bool PayPassword::verifySignature(db::Connection &connection, const QString &empNo, const QString &typed)
{
    if (typed.isEmpty() || empNo.isEmpty())
        return false;
    return security::AttemptLimit::tryPassword(
        connection, security::AttemptLimit::SignaturePassword, empNo, typed, storedSql(signatureKind()))
        .right;
}

} // namespace insa::payroll
