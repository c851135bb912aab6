/*
 * Switches on and maintains PostgreSQL login roles for the users of ZA010MS, sets their passwords
 * and loads the personal-data key into the server. The work itself is done by SQL functions named
 * insa_..., which the code here calls through Query once the arguments are checked. Passwords take
 * one path: changeOwnPassword() and setUserPassword() both turn the clear text into a verifier
 * with scramVerifier() and bind only that. enable() and storeServerKey() change several things in
 * one transaction. On SQLite the questions answer empty or false without running a query, while
 * making a verifier or storing a key throws.
 */
#include "platform/db/Roles.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/PersonalData.h"
#include "platform/db/Query.h"

#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

#include <libpq-fe.h>

namespace insa::db::roles {

namespace {

[[noreturn]] void refuse(int code, const QString &text)
{
    throw DbError(code, DbError::oraMessage(code, text));
}

// Letters and digits are limited to ASCII here, and case is left alone: "a01" and "A01" both pass
// and stay different.
bool isEmpNo(const QString &empNo)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]{1,20}$"));
    return re.match(empNo).hasMatch();
}

} // namespace

// "insa_" matches as one letter, the middle "nsa" and the closing underscore. "Insa_" fails on its
// capital and "insa" on its ending.
bool isValidPrefix(const QString &prefix)
{
    static const QRegularExpression re(QStringLiteral("^[a-z][a-z0-9_]{0,18}_$"));
    return re.match(prefix).hasMatch();
}

// A prefix of 20 characters and a number of 20 make a role name of 40, which stays below
// PostgreSQL's limit of 63 bytes for identifiers.
QString userRoleName(const QString &prefix, const QString &empNo)
{
    if (!isValidPrefix(prefix) || !isEmpNo(empNo))
        return {};
    return prefix + empNo;
}

// The alias is compared without regard to case, and the value is then read under the group's own
// spelling. The result is trimmed but not checked: a malformed RolePrefix comes back as it stands,
// and userRoleName() then gives an empty name.
QString rolePrefixOfAlias(const QString &iniPath, const QString &alias)
{
    QSettings ini(iniPath, QSettings::IniFormat);
    for (const QString &group : ini.childGroups())
        if (group.compare(alias, Qt::CaseInsensitive) == 0)
            return ini.value(group + QStringLiteral("/RolePrefix"), QStringLiteral("insa_")).toString().trimmed();
    return QStringLiteral("insa_");
}

QString sessionEmpNo(Connection &connection)
{
    if (!connection.isPostgres())
        return {};
    return Query::scalar(connection, QStringLiteral("SELECT insa_session_emp_no()"));
}

bool enabled(Connection &connection)
{
    return connection.isPostgres() && !Query::scalar(connection, QStringLiteral("SELECT insa_role_prefix()")).isEmpty();
}

void enable(Connection &connection, const QString &prefix)
{
    if (!connection.isPostgres())
        return;
    if (!isValidPrefix(prefix))
        refuse(native::Generic,
            QStringLiteral("invalid role prefix '%1': lower-case letters, digits and '_', ending in '_'").arg(prefix));
    // The grants take the catalogue's strongest locks table by table; the server's own vacuum may
    // hold one of those tables while it waits for this transaction, and the server then undoes one
    // side as a deadlock. The work is whole or nothing, so it is simply done again.
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction tx(connection);
            // The prefix is stored first because the SQL functions called below are not given it.
            // Row 1 is the only one written, so enabling again with another prefix overwrites the
            // old one.
            Query upsert(connection,
                QStringLiteral("INSERT INTO ZZ_DB_ROLES (ID, ROLE_PREFIX) VALUES (1, :pPREFIX)"
                               " ON CONFLICT (ID) DO UPDATE SET ROLE_PREFIX = excluded.ROLE_PREFIX"));
            upsert.bind(QStringLiteral("pPREFIX"), prefix);
            upsert.exec();
            applyGrants(connection);
            QStringList users;
            Query list(connection, QStringLiteral("SELECT EMP_NO FROM ZA010MS ORDER BY EMP_NO"));
            // The numbers are read to the end before the first role is made, so no other statement
            // runs while rows of this list are still arriving.
            list.exec();
            while (list.next())
                users << list.str(0);
            Query sync(connection, QStringLiteral("SELECT insa_sync_user_role(:pEMP_NO)"));
            for (const QString &empNo : std::as_const(users)) {
                sync.bind(QStringLiteral("pEMP_NO"), empNo);
                sync.exec();
            }
            tx.commit();
            return;
        } catch (const DbError &e) {
            // Deadlocks on attempts 1 and 2 start the whole transaction again; the third one, and
            // any other error at once, goes to the caller.
            if (e.nativeCode() != native::Deadlock || attempt == 3)
                throw;
        }
    }
}

void applyGrants(Connection &connection)
{
    if (!connection.isPostgres())
        return;
    Query q(connection, QStringLiteral("SELECT insa_apply_grants()"));
    q.exec();
}

QString scramVerifier(Connection &connection, const QString &password)
{
    if (!connection.pgHandle())
        refuse(native::Generic, QStringLiteral("a SCRAM verifier needs a PostgreSQL connection"));
    QByteArray clear = password.toUtf8();
    const QByteArray user = connection.config().user.toUtf8();
    // A SCRAM verifier does not depend on the user name, so the connection's own user will do even
    // when setUserPassword() makes one for another employee. libpq allocates the result, which
    // PQfreemem() must release.
    char *made = PQencryptPasswordConn(connection.pgHandle(), clear.constData(), user.constData(), "scram-sha-256");
    // Overwritten before the result is tested, since refuse() throws and would skip it.
    clear.fill('\0');
    if (!made)
        refuse(native::Generic,
            QStringLiteral("the password could not be prepared: %1")
                .arg(QString::fromUtf8(PQerrorMessage(connection.pgHandle())).trimmed()));
    const QString verifier = QString::fromLatin1(made);
    PQfreemem(made);
    return verifier;
}

void changeOwnPassword(Connection &connection, const QString &password)
{
    // The length is tested first, so a password of 9 characters is refused without asking the
    // server for the employee number. The second test matters for numbers of 10 characters or
    // more, which pass the first.
    if (password.size() < MinPasswordLength || password == sessionEmpNo(connection))
        refuse(20958,
            QStringLiteral("a new password has at least %1 characters and is not the employee number")
                .arg(MinPasswordLength));
    Query q(connection, QStringLiteral("SELECT insa_change_password(:pVERIFIER)"));
    q.bind(QStringLiteral("pVERIFIER"), scramVerifier(connection, password));
    q.exec();
}

void setUserPassword(Connection &connection, const QString &empNo, const QString &password, bool mustChange)
{
    // With mustChange the third argument is left out and the SQL function's own default decides;
    // only the opposite case is spelled out.
    Query q(connection,
        mustChange ? QStringLiteral("SELECT insa_set_user_password(:pEMP_NO, :pVERIFIER)")
                   : QStringLiteral("SELECT insa_set_user_password(:pEMP_NO, :pVERIFIER, false)"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pVERIFIER"), scramVerifier(connection, password));
    q.exec();
}

bool passwordChangeDue(Connection &connection)
{
    return connection.isPostgres()
        && Query::scalar(connection, QStringLiteral("SELECT insa_password_change_due()")) == QLatin1String("1");
}

bool hasServerKey(Connection &connection)
{
    return connection.isPostgres()
        && Query::scalar(connection, QStringLiteral("SELECT COUNT(*) FROM ZZ_PD_KEY")) != QLatin1String("0");
}

void storeServerKey(Connection &connection, const PersonalDataKey &key)
{
    if (!connection.isPostgres())
        refuse(native::Generic, QStringLiteral("only a PostgreSQL database keeps the personal-data key itself"));
    QByteArray hex = key.derivedKeysHex();
    const QString keyHex = QString::fromLatin1(hex);
    hex.fill('\0');
    Transaction tx(connection);
    const QString stored = Query::scalar(connection, QStringLiteral("SELECT KEY_HEX FROM ZZ_PD_KEY WHERE ID = 1"));
    // Three cases: no key stored goes on to the insert, the same key falls through to a commit
    // that changes nothing, and a different one throws before anything is written.
    if (!stored.isEmpty() && stored != keyHex)
        refuse(20963,
            QStringLiteral("the database already keeps another personal-data key: the values protected under it "
                           "would no longer read"));
    if (stored.isEmpty()) {
        // The key and the blind indexes made with it share the transaction, so a failure in
        // keepIndexes() does not leave the key committed alone.
        Query insert(connection, QStringLiteral("INSERT INTO ZZ_PD_KEY (ID, KEY_HEX) VALUES (1, :pKEY)"));
        insert.bind(QStringLiteral("pKEY"), keyHex);
        insert.exec();
        // The rows that a migration without a key at hand left without their blind index.
        personal::keepIndexes(connection);
    }
    tx.commit();
}

} // namespace insa::db::roles
