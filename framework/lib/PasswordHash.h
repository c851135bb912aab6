#pragma once

#include <QString>

// Salted one-way password hashes (PBKDF2-SHA256) as the users table keeps them:
// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>".
namespace insa::security {

constexpr int DefaultPasswordIterations = 600000;

// A new hash of the password with a random 16-byte salt.
QString hashPassword(const QString &password, int iterations = DefaultPasswordIterations);
// True when the password matches the stored hash; false for a malformed or empty hash, which
// costs as much time as a hash of the standard iteration count. The comparison takes the same
// time whatever the position of the first differing byte.
bool verifyPassword(const QString &password, const QString &storedHash);
// The hash part of a stored hash for `password` under the scheme, iterations and salt of
// `saltPart` ("pbkdf2-sha256$<iterations>$<salt>"): what the server compares with the stored hash
// when it checks a password itself. Empty for a malformed or empty `saltPart`, after the time of a
// hash of the standard cost.
QString passwordProof(const QString &password, const QString &saltPart);

} // namespace insa::security
