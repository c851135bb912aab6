#pragma once

#include <QString>

namespace insa::db {

class Connection;
class PersonalDataKey;

// The users' own database roles on a shared PostgreSQL server: each user of ZA010MS signs in as
// the login role <prefix><employee number> with his own password (SCRAM, checked by the server),
// group roles follow the program's rights, and grants and row rules decide what each reads. The
// SQL side (insa_apply_grants, insa_sync_user_role, ...) lives in database/functions.
//
// On SQLite none of this applies: the database file is one workstation's, guarded by its
// operating-system account, and the calls below change nothing there.
namespace roles {

// The prefix of the user roles of an alias of dbconnections.ini: its `RolePrefix`, default insa_.
QString rolePrefixOfAlias(const QString &iniPath, const QString &alias);

// A prefix is a lower-case identifier of at most 20 characters ending in '_'.
bool isValidPrefix(const QString &prefix);
// The login role of an employee, empty when the number cannot name one (only letters and digits).
QString userRoleName(const QString &prefix, const QString &empNo);

// The employee number of the connection's user role, empty for any other connection (SQLite, a
// role that is not a user's, a database without user roles).
QString sessionEmpNo(Connection &connection);

// True when the database has user roles switched on (PostgreSQL only).
bool enabled(Connection &connection);
// Switches user roles on with `prefix` (throws DbError for an invalid prefix, or when the
// connection may not create roles), applies the grants and row rules and makes the roles of
// every user already in ZA010MS. Run by the installation's administrator, once.
void enable(Connection &connection, const QString &prefix);
// Applies the grants and row rules to every table of the connection's schema (after every
// migration: tables added later are covered). Nothing happens on SQLite or without user roles.
void applyGrants(Connection &connection);

// The server's SCRAM-SHA-256 verifier of a password, made on the workstation.
QString scramVerifier(Connection &connection, const QString &password);
// The shortest password a user may choose.
constexpr int MinPasswordLength = 10;
// The signed-in user changes his own password (the server's function refuses any other role); a
// password shorter than MinPasswordLength or equal to his employee number is refused (DbError
// ORA-20958) before anything reaches the server.
void changeOwnPassword(Connection &connection, const QString &password);
// The administration gives a user a password (his first one, or a new one after he forgot it).
// With `mustChange` (all but the demo's published passwords) his role is in no group until he
// changes it himself (changeOwnPassword).
void setUserPassword(Connection &connection, const QString &empNo, const QString &password, bool mustChange = true);
// Whether the signed-in user must change the password an administrator set before anything else.
bool passwordChangeDue(Connection &connection);

// Whether the server keeps the personal-data key itself.
bool hasServerKey(Connection &connection);
// Loads a key into the server (the one-time step for a database whose workstations had a key
// file). Loading the key already stored changes nothing; another key is refused, since the
// values protected under the stored one would no longer read (DbError ORA-20963).
void storeServerKey(Connection &connection, const PersonalDataKey &key);

} // namespace roles

} // namespace insa::db
