#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>

struct sqlite3;
struct evp_mac_ctx_st;

namespace insa::db {

class Connection;

// Protection of personal values (resident numbers, telephone numbers, e-mail addresses,
// addresses): deterministic authenticated encryption, so that equal values give equal stored
// texts and lookups can compare stored forms.
//
//   master   32 bytes from the key file named by the connection settings (KeyFile=)
//   encKey   HMAC-SHA256(master, "insa personal data encryption")
//   macKey   HMAC-SHA256(master, "insa personal data authentication")
//   iv       the first 16 bytes of HMAC-SHA256(macKey, UTF-8 value)
//   stored   "P1$" + base64(iv + AES-256-CBC(encKey, iv, UTF-8 value, PKCS#7 padding))
//
// Reading decrypts and recomputes the iv from the result; a stored text that does not carry
// the prefix, does not decode or whose iv does not match (another key, a damaged or clear
// value) reads back as empty and counts as a failure of the connection, never as garbage.
// The same algorithm runs in SQL on PostgreSQL (pgcrypto).
class PersonalDataKey
{
public:
    // Reads a key file: 64 hexadecimal digits (surrounding blanks and line ends ignored).
    // Throws DbError (ORA-20951) when the file cannot be read or holds anything else.
    static std::shared_ptr<PersonalDataKey> fromFile(const QString &path);
    // A key from the 32 master bytes.
    static std::shared_ptr<PersonalDataKey> fromMaster(const QByteArray &master);

    // The protected text of a value (an empty value is protected as it is: "" in, NULL out is
    // the caller's concern, see the SQL functions).
    QString protect(const QString &value) const;
    // The readable value, or nullopt when the stored text fails authentication.
    std::optional<QString> reveal(const QString &stored) const;

    // The blind index of a value: the first 16 bytes, in hex, of HMAC-SHA256 under
    // HMAC-SHA256(macKey, "insa personal data index") of the value without blanks and hyphens, so
    // that equal values pair whatever their stored texts; a null string for a value that is empty
    // without them. Kept beside a protected column X in a column X_PDX (keepIndexes).
    QString blindIndex(const QString &value) const;

    // encKey followed by macKey, as the PostgreSQL functions expect them in the session
    // setting insa.pdkey (hex).
    QByteArray derivedKeysHex() const;

    // Failed reads of this key's connection(s) on SQLite.
    qint64 failures() const { return m_failures.load(); }
    void countFailure() const { m_failures.fetch_add(1); }

private:
    QByteArray m_encKey;
    QByteArray m_macKey;
    std::shared_ptr<evp_mac_ctx_st> m_mac; // HMAC-SHA256 keyed with m_macKey
    std::shared_ptr<evp_mac_ctx_st> m_indexMac; // HMAC-SHA256 keyed with the blind indexes' key
    mutable std::atomic<qint64> m_failures { 0 };
};

namespace personal {

constexpr int NoKeyError = 20950;
constexpr int KeyFileError = 20951;

// Registers FN_ZA010MS_03, FN_ZA010MS_10, FN_ZA010MS_04 (also with the row's employee number, which
// only a shared server's masking reads), INSA_PD_MATCHES and INSA_PD_INDEX (the blind index of a value) on a SQLite
// connection with the connection's key (nullptr: no key configured; protecting and reading then raise ORA-20950), and
// INSA_PD_STORED_INDEX (that of a stored text, NULL without a key), by which the triggers of keepIndexes fill the
// indexes. The key must outlive the handle.
void registerSqliteFunctions(sqlite3 *db, const PersonalDataKey *key);

// After a migration: every column X_PDX beside a protected column X follows it (on PostgreSQL the
// server's trigger, insa_pd_keep_indexes; on SQLite triggers of its own), and the rows that lack
// their index (written before, or without a key) get it when the connection has the key.
void keepIndexes(Connection &connection);

// Reads of protected values on this connection that failed authentication since it opened.
qint64 failureCount(Connection &connection);

} // namespace personal

} // namespace insa::db
