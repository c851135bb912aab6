/*
 * Turns passwords into PBKDF2-HMAC-SHA256 hashes and checks them, with the hash, its salt and its
 * cost kept in one text joined by "$". Checking splits that text and derives again with the
 * iterations and salt found in it, so texts of different cost can stand side by side. The readers
 * share one parser, and when the text is refused they still run a derivation with a fixed salt
 * before giving up.
 */
#include "framework/lib/PasswordHash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace insa::security {

namespace {

const QString Scheme = QStringLiteral("pbkdf2-sha256");

// An empty result means that OpenSSL reported failure; hashPassword and verifyPassword both rely
// on that to refuse.
QByteArray derive(const QString &password, const QByteArray &salt, int iterations, int length)
{
    const QByteArray pw = password.toUtf8();
    QByteArray out(length, '\0');
    if (PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
            int(salt.size()), iterations, EVP_sha256(), length, reinterpret_cast<unsigned char *>(out.data()))
        != 1)
        return {};
    return out;
}

// The iterations and salt of "pbkdf2-sha256$<iterations>$<salt>[$...]"; false when malformed.
bool parseSalt(const QStringList &parts, int *iterations, QByteArray *salt)
{
    // `ok` runs through all three steps: the parts are indexed only when there are at least three,
    // and toInt overwrites it, so a count such as "12x" leaves 0 iterations and an empty salt.
    bool ok = parts.size() >= 3 && parts.at(0) == Scheme;
    *iterations = ok ? parts.at(1).toInt(&ok) : 0;
    *salt = ok ? QByteArray::fromBase64(parts.at(2).toLatin1()) : QByteArray();
    return ok && *iterations >= 1 && !salt->isEmpty();
}

const QByteArray &dummySalt()
{
    static const QByteArray salt = QByteArrayLiteral("insa-dummy-salt!");
    return salt;
}

} // namespace

QString hashPassword(const QString &password, int iterations)
{
    QByteArray salt(16, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), int(salt.size())) != 1)
        return {};
    const QByteArray hash = derive(password, salt, iterations, 32);
    if (hash.isEmpty())
        return {};
    // Base64 has no "$" in its alphabet, so splitting the text again gives exactly these four
    // parts.
    return QStringList { Scheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
        QString::fromLatin1(hash.toBase64()) }
        .join(QLatin1Char('$'));
}

bool verifyPassword(const QString &password, const QString &storedHash)
{
    // A hash that cannot be used is checked against a dummy hash of the standard cost, so that the
    // answer takes as long as for a real one and does not tell such entries (or unknown users) apart.
    const QStringList parts = storedHash.split(QLatin1Char('$'));
    int iterations = 0;
    QByteArray salt;
    const QByteArray expected = parts.size() == 4 ? QByteArray::fromBase64(parts.at(3).toLatin1()) : QByteArray();
    if (!parseSalt(parts, &iterations, &salt) || parts.size() != 4 || expected.isEmpty()) {
        derive(password, dummySalt(), DefaultPasswordIterations, 32);
        return false;
    }
    // The stored hash sets the length derived, so the two arrays differ in size only when the
    // derivation failed.
    const QByteArray actual = derive(password, salt, iterations, int(expected.size()));
    // The sizes are compared first because CRYPTO_memcmp reads the given length from both arrays.
    return actual.size() == expected.size()
        && CRYPTO_memcmp(actual.constData(), expected.constData(), actual.size()) == 0;
}

QString passwordProof(const QString &password, const QString &saltPart)
{
    const QStringList parts = saltPart.split(QLatin1Char('$'));
    int iterations = 0;
    QByteArray salt;
    // parseSalt accepts further parts, so the count is checked here: a full four-part hash is
    // refused.
    if (parts.size() != 3 || !parseSalt(parts, &iterations, &salt)) {
        derive(password, dummySalt(), DefaultPasswordIterations, 32);
        return {};
    }
    return QString::fromLatin1(derive(password, salt, iterations, 32).toBase64());
}

} // namespace insa::security
