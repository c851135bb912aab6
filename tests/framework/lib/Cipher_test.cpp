/*
 * Pins the behaviour of the text cipher, of the settings file that holds its keys, and of the
 * salted password hash. The cipher tests pass a start key and 32 offsets directly, so they need no
 * file; the key tests write one into a temporary directory and read it back through
 * LoadCipherKeys. Both paths report bad input by throwing CipherError. The password hash shares
 * nothing with the cipher: it is checked by verifying, not by decoding.
 */
#include "framework/lib/Cipher.h"
#include "framework/lib/PasswordHash.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Gives the offsets 1 to 32 in order, so a vector can be worked out by hand: each text character
// is shifted by its position counted from one.
CipherOffsets identityOffsets()
{
    CipherOffsets o {};
    for (int i = 0; i < 32; ++i)
        o[i] = static_cast<quint8>(i + 1);
    return o;
}

// "44302F2C" + offsets 1..4 gives the text "E220", the enciphered bytes E2 20. The first plain
// character is E2 XOR A3 (the start key's high byte) = 'A'; the second depends on E2.
TEST(Cipher, FixedVectorDecodes)
{
    EXPECT_EQ(DecipherText(QStringLiteral("44302F2C"), 41957, identityOffsets()), QStringLiteral("AB"));
}

// Four text characters carry one plain character, so the ninth belongs to no complete group and is
// dropped without an error.
TEST(Cipher, OddLengthIgnoresLastCharacter)
{
    EXPECT_EQ(DecipherText(QStringLiteral("44302F2C7"), 41957, identityOffsets()), QStringLiteral("AB"));
}

TEST(Cipher, LaterCharactersDependOnEarlierBytes)
{
    const CipherOffsets o = identityOffsets();
    // The two texts differ only in the first plain character. Each plain character takes four text
    // characters here, so mid(4, 4) cuts out exactly the group of the shared "B".
    const QString ab = EncipherText(QStringLiteral("AB"), 41957, o);
    const QString cb = EncipherText(QStringLiteral("CB"), 41957, o);
    // The second enciphered byte differs although the second plain character is the same.
    EXPECT_NE(ab.mid(4, 4), cb.mid(4, 4));
}

TEST(Cipher, RoundTrip)
{
    CipherOffsets shuffled {};
    // Holds each value from 1 to 32 once, out of order, so an offset applied at the wrong position
    // would show up.
    const int perm[32] = { 17, 3, 29, 8, 24, 12, 1, 31, 20, 6, 27, 14, 9, 32, 4, 22, 11, 26, 2, 19, 30, 7, 16, 28, 5,
        23, 13, 25, 10, 21, 18, 15 };
    for (int i = 0; i < 32; ++i)
        shuffled[i] = static_cast<quint8>(perm[i]);
    // The long password has 43 characters and so 86 shifted hex digits, well past the end of the
    // 32 offsets. The Korean text covers characters that do not fit in one byte, and the empty
    // string must come back empty.
    for (const QString &plain : { QString(), QStringLiteral("x"), QStringLiteral("Demo-Pass 123"),
             QStringLiteral("a-rather-long-database-password-of-40-chars"), QStringLiteral("비밀번호") }) {
        // 0 and 65535 are the limits of the 16-bit start key.
        for (const quint16 key : { quint16(41957), quint16(0), quint16(65535) }) {
            const QString text = EncipherText(plain, key, shuffled);
            EXPECT_EQ(DecipherText(text, key, shuffled), plain) << plain.toStdString() << " key " << key;
        }
    }
}

TEST(Cipher, NotHexadecimalIsAnError)
{
    EXPECT_THROW(DecipherText(QStringLiteral("ZZ12"), 41957, identityOffsets()), CipherError);
    EXPECT_THROW(DecipherText(QStringLiteral("4G"), 41957, identityOffsets()), CipherError);
}

// Writes the offsets in descending order, 32 down to 1. A failed ASSERT leaves only this helper,
// not the calling test. Each temporary QTextStream flushes when its statement ends, which keeps
// the pieces in order.
void writeKeys(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QTextStream(&f) << "[Cipher]\nStartKey=41957\nOffsets=";
    for (int i = 1; i <= 32; ++i)
        QTextStream(&f) << (33 - i) << (i < 32 ? "," : "\n");
}

TEST(Cipher, KeysFromSettings)
{
    QTemporaryDir dir;
    const QString path = SecuritySettingsFile(dir.path());
    // No file exists yet, and that has to be an error rather than a set of default keys.
    EXPECT_THROW(LoadCipherKeys(path), CipherError);
    writeKeys(path);
    // A new file gets its mode from the umask, which often lets others read it; LoadCipherKeys
    // would then refuse it.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    const CipherKeys keys = LoadCipherKeys(path);
    EXPECT_EQ(keys.startKey, 41957);
    EXPECT_EQ(keys.offsets[0], 32);
    EXPECT_EQ(keys.offsets[31], 1);
}

// The keys protect the database password: a file that others can read is refused, naming the
// file and the remedy.
TEST(Cipher, KeysFileMustBeOwnerOnly)
{
    QTemporaryDir dir;
    const QString path = SecuritySettingsFile(dir.path());
    writeKeys(path);
    // Any read bit for the group or for others is enough for a refusal: 0640 and 0604 each set
    // just one of them. The owner needs no write permission, so 0400 passes.
    const struct
    {
        mode_t mode;
        bool refused;
    } cases[] = { { 0600, false }, { 0400, false }, { 0640, true }, { 0604, true }, { 0644, true } };
    for (const auto &c : cases) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
        // Both outcomes are checked: returning normally fails the test if a refusal was expected,
        // and throwing fails it if none was.
        try {
            LoadCipherKeys(path);
            EXPECT_FALSE(c.refused) << std::oct << c.mode;
        } catch (const CipherError &e) {
            EXPECT_TRUE(c.refused) << std::oct << c.mode;
            EXPECT_NE(std::string(e.what()).find("chmod 600 " + path.toStdString()), std::string::npos) << e.what();
        }
    }
}

TEST(PasswordHash, VerifiesOnlyTheRightPassword)
{
    // The iteration count becomes part of the stored text. verifyPassword receives no count of its
    // own, so the text must carry it.
    const QString hash = insa::security::hashPassword(QStringLiteral("secret"), 1000);
    EXPECT_TRUE(hash.startsWith(QLatin1String("pbkdf2-sha256$1000$")));
    EXPECT_FALSE(hash.contains(QLatin1String("secret")));
    EXPECT_TRUE(insa::security::verifyPassword(QStringLiteral("secret"), hash));
    EXPECT_FALSE(insa::security::verifyPassword(QStringLiteral("Secret"), hash));
    // An empty or unparsable stored value matches no password and gives false.
    EXPECT_FALSE(insa::security::verifyPassword(QStringLiteral("secret"), QString()));
    EXPECT_FALSE(insa::security::verifyPassword(QStringLiteral("secret"), QStringLiteral("plain-text")));
    // Salted: the same password hashes differently each time.
    EXPECT_NE(insa::security::hashPassword(QStringLiteral("secret"), 1000), hash);
}

} // namespace
