/*
 * Encrypts personal values, reads them back and offers both to SQL. A PersonalDataKey derives its
 * working keys from the master once and holds ready HMAC contexts; protect, reveal and blindIndex
 * copy these for each value. On SQLite the callbacks receive the key as user data and turn DbError
 * into SQL errors or NULL, while on PostgreSQL the server's own functions do this work.
 * keepIndexes depends on the registered functions, because the triggers it creates call
 * INSA_PD_STORED_INDEX whenever a protected column is written.
 */
#include "platform/db/PersonalData.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/OwnerOnlyFile.h"
#include "platform/db/Query.h"
#include "platform/db/SqlFunctions.h"

#include <QFile>
#include <QtDebug>

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <sqlite3.h>

namespace insa::db {

namespace {

// Marks a protected text. It is part of the stored form, so changing it would make existing values
// unreadable to reveal.
const QLatin1String kPrefix("P1$");
// The AES block size, which is also the length of the iv and of the shortened HMAC in the blind
// index.
constexpr int kBlock = 16;

// The algorithms are fetched once: an implicit fetch on every call (HMAC(), EVP_aes_256_cbc())
// costs more than the encryption of a short value itself.
EVP_MAC *hmacAlgorithm()
{
    // Initialised on the first call, safely across threads, and kept for the life of the process.
    // A failed fetch is kept too, so users of the result must test for nullptr.
    static EVP_MAC *mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    return mac;
}

const EVP_CIPHER *aes256Cbc()
{
    static EVP_CIPHER *cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    return cipher;
}

[[noreturn]] void cryptoFailure(const char *what)
{
    throw DbError(native::Generic, DbError::oraMessage(native::Generic, QString::fromLatin1(what)));
}

using MacCtx = std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)>;

// An HMAC-SHA256 context holding its key, ready to be copied for each value.
std::shared_ptr<EVP_MAC_CTX> keyedHmac(const QByteArray &key)
{
    EVP_MAC_CTX *ctx = hmacAlgorithm() ? EVP_MAC_CTX_new(hmacAlgorithm()) : nullptr;
    // A writable array because the OpenSSL constructor takes a non-const pointer; the size 0 lets
    // it measure the string itself.
    char digest[] = "SHA256";
    const OSSL_PARAM params[] = { OSSL_PARAM_construct_utf8_string("digest", digest, 0), OSSL_PARAM_construct_end() };
    if (!ctx
        || EVP_MAC_init(
               ctx, reinterpret_cast<const unsigned char *>(key.constData()), static_cast<size_t>(key.size()), params)
            != 1) {
        // The context has no owner yet, so it must be freed before the throw. Freeing nullptr is
        // allowed, which covers a failed allocation.
        EVP_MAC_CTX_free(ctx);
        cryptoFailure("HMAC failed");
    }
    return std::shared_ptr<EVP_MAC_CTX>(ctx, EVP_MAC_CTX_free);
}

// Works on a duplicate, because update and final would use up the keyed context. The original
// stays at its state just after the key was set and serves any number of values without setting
// the key again.
QByteArray hmacWith(EVP_MAC_CTX *keyed, const QByteArray &data)
{
    MacCtx ctx(EVP_MAC_CTX_dup(keyed), EVP_MAC_CTX_free);
    unsigned char out[EVP_MAX_MD_SIZE];
    size_t len = 0;
    if (!ctx
        || EVP_MAC_update(
               ctx.get(), reinterpret_cast<const unsigned char *>(data.constData()), static_cast<size_t>(data.size()))
            != 1
        || EVP_MAC_final(ctx.get(), out, &len, sizeof out) != 1)
        cryptoFailure("HMAC failed");
    return QByteArray(reinterpret_cast<const char *>(out), static_cast<qsizetype>(len));
}

QByteArray hmacSha256(const QByteArray &key, const QByteArray &data)
{
    return hmacWith(keyedHmac(key).get(), data);
}

// AES-256-CBC without padding of whole blocks; padding is applied and checked by the callers
// (the PostgreSQL twin does the same, so that a bad padding never raises there).
QByteArray aesCbc(bool encrypt, const QByteArray &key, const QByteArray &iv, const QByteArray &data)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // One block of room beyond the input, as OpenSSL asks for in an output buffer; the real length
    // is set at the end.
    QByteArray out(data.size() + kBlock, Qt::Uninitialized);
    int len = 0;
    int tail = 0;
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *v = reinterpret_cast<const unsigned char *>(iv.constData());
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    // With padding switched off, the final step fails when the input is not a multiple of 16
    // bytes, so protect pads first and reveal checks the size first.
    const bool ok = ctx && aes256Cbc() && EVP_CipherInit_ex(ctx.get(), aes256Cbc(), nullptr, k, v, encrypt ? 1 : 0) == 1
        && EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1
        && EVP_CipherUpdate(ctx.get(), o, &len, reinterpret_cast<const unsigned char *>(data.constData()),
               static_cast<int>(data.size()))
            == 1
        && EVP_CipherFinal_ex(ctx.get(), o + len, &tail) == 1;
    if (!ok)
        throw DbError(native::Generic, DbError::oraMessage(native::Generic, QStringLiteral("AES failed")));
    out.truncate(len + tail);
    return out;
}

} // namespace

// The labels separate the keys, so one master gives unrelated keys for encryption and
// authentication. They are part of the stored format: another label would make existing values
// fail to read. m_macKey must be set before the two contexts that are built from it.
std::shared_ptr<PersonalDataKey> PersonalDataKey::fromMaster(const QByteArray &master)
{
    if (master.size() != 32)
        throw DbError(personal::KeyFileError,
            DbError::oraMessage(personal::KeyFileError, QStringLiteral("the personal-data key must be 32 bytes")));
    auto key = std::make_shared<PersonalDataKey>();
    key->m_encKey = hmacSha256(master, QByteArrayLiteral("insa personal data encryption"));
    key->m_macKey = hmacSha256(master, QByteArrayLiteral("insa personal data authentication"));
    key->m_mac = keyedHmac(key->m_macKey);
    // A key of its own keeps the index different from the iv. Under m_macKey itself, a value
    // without blanks or hyphens would have an index equal to the iv at the start of its stored
    // text.
    key->m_indexMac = keyedHmac(hmacSha256(key->m_macKey, QByteArrayLiteral("insa personal data index")));
    return key;
}

std::shared_ptr<PersonalDataKey> PersonalDataKey::fromFile(const QString &path)
{
    // A missing file passes this test and is reported by the failed open below.
    if (files::openToOthers(path))
        throw DbError(personal::KeyFileError,
            DbError::oraMessage(
                personal::KeyFileError, files::openToOthersMessage(QStringLiteral("개인정보 암호화 키 파일"), path)));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(personal::KeyFileError,
            DbError::oraMessage(
                personal::KeyFileError, QStringLiteral("cannot read the personal-data key file %1").arg(path)));
    const QByteArray text = f.read(4096).trimmed();
    static const QByteArray hexDigits("0123456789abcdefABCDEF");
    // The digits are checked before decoding because fromHex silently skips characters that are
    // not hexadecimal, and a mistyped key would then turn into a different or shorter one.
    bool hex = text.size() == 64;
    for (char c : text)
        hex = hex && hexDigits.contains(c);
    if (!hex)
        throw DbError(personal::KeyFileError,
            DbError::oraMessage(personal::KeyFileError,
                QStringLiteral("the personal-data key file %1 must hold 64 hexadecimal digits").arg(path)));
    QByteArray master = QByteArray::fromHex(text);
    auto key = fromMaster(master);
    OPENSSL_cleanse(master.data(), static_cast<size_t>(master.size()));
    return key;
}

QString PersonalDataKey::protect(const QString &value) const
{
    const QByteArray plain = value.toUtf8();
    const QByteArray iv = hmacWith(m_mac.get(), plain).left(kBlock);
    // Between 1 and 16 padding bytes are added, never 0, so the last byte always tells how many to
    // remove. A value of 13 bytes gets 3 and becomes one block; with the iv that is 32 bytes, or
    // 44 base64 characters and 47 with the prefix. A value of 16 bytes gets 16 more and becomes
    // two blocks.
    const int pad = kBlock - static_cast<int>(plain.size() % kBlock);
    const QByteArray cipher = aesCbc(true, m_encKey, iv, plain + QByteArray(pad, static_cast<char>(pad)));
    return kPrefix + QString::fromLatin1(QByteArray(iv + cipher).toBase64());
}

// The checks build on one another: prefix, base64, length, padding range, then the comparison of
// the iv. A text that fails one of them gives nullopt, while an error of OpenSSL itself throws.
// Failures are not counted here; that is left to fnReveal.
std::optional<QString> PersonalDataKey::reveal(const QString &stored) const
{
    if (!stored.startsWith(kPrefix))
        return std::nullopt;
    // Without the abort option the decoder would skip foreign characters and go on with what is
    // left.
    const auto decoded = QByteArray::fromBase64Encoding(
        stored.mid(kPrefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QByteArray &raw = *decoded;
    // The shortest valid text is the iv and one block, since even an empty value is padded. This
    // also ensures that aesCbc gets whole blocks and that plain has a last byte to read.
    if (raw.size() < 2 * kBlock || raw.size() % kBlock != 0)
        return std::nullopt;
    const QByteArray iv = raw.left(kBlock);
    QByteArray plain = aesCbc(false, m_encKey, iv, raw.mid(kBlock));
    // Read as unsigned, so that a byte above 127 becomes a large number and is refused by the
    // range test, not a negative one.
    const int pad = static_cast<unsigned char>(plain.back());
    if (pad < 1 || pad > kBlock)
        return std::nullopt;
    plain.chop(pad);
    const QByteArray expected = hmacWith(m_mac.get(), plain).left(kBlock);
    // The comparison takes the same time wherever the bytes differ.
    if (CRYPTO_memcmp(expected.constData(), iv.constData(), kBlock) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

// For example "010-1234 5678" and "01012345678" give the same 32 hex digits. Changing which
// characters are dropped would part new look-ups from the indexes already stored.
QString PersonalDataKey::blindIndex(const QString &value) const
{
    QString normal = value;
    normal.removeIf([](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'-'; });
    if (normal.isEmpty())
        return {};
    return QString::fromLatin1(hmacWith(m_indexMac.get(), normal.toUtf8()).left(kBlock).toHex());
}

QByteArray PersonalDataKey::derivedKeysHex() const
{
    // 64 bytes, hence 128 hex digits, the encryption key in the first half.
    return QByteArray(m_encKey + m_macKey).toHex();
}

namespace personal {

namespace {

const PersonalDataKey *keyOf(sqlite3_context *ctx)
{
    // The pointer given at registration; nullptr when the connection has no key, which callers
    // must test before use.
    return static_cast<const PersonalDataKey *>(sqlite3_user_data(ctx));
}

void noKey(sqlite3_context *ctx)
{
    sqliteResultError(ctx, NoKeyError,
        QStringLiteral("personal data cannot be protected or read: no key file is configured for this connection"));
}

void fnProtect(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // NULL is answered before the key is looked at, so rows without a value can be written on a
    // connection without a key.
    if (sqliteIsNull(argv[0]))
        return sqlite3_result_null(ctx);
    const PersonalDataKey *key = keyOf(ctx);
    if (!key)
        return noKey(ctx);
    // The callback is called from SQLite's C code, which a C++ exception must not cross.
    try {
        sqliteResultText(ctx, key->protect(sqliteText(argv[0])));
    } catch (const DbError &e) {
        sqliteResultError(ctx, native::Generic, e.message());
    }
}

// INSA_PD_MATCHES(stored, value): whether the stored text protects the value (the look-up by a
// protected value; the texts here are deterministic).
void fnMatches(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const PersonalDataKey *key = keyOf(ctx);
    if (!key)
        return noKey(ctx);
    // A NULL on either side gives 0, not NULL, so the result can also be negated. The key is
    // tested first, so without one even NULL arguments raise the error.
    if (sqliteIsNull(argv[0]) || sqliteIsNull(argv[1]))
        return sqlite3_result_int(ctx, 0);
    try {
        // The typed value is encrypted and the texts compared. The stored text is never decrypted,
        // so a damaged one simply does not match and is not counted as a failure.
        sqlite3_result_int(ctx, key->protect(sqliteText(argv[1])) == sqliteText(argv[0]) ? 1 : 0);
    } catch (const DbError &e) {
        sqliteResultError(ctx, native::Generic, e.message());
    }
}

// INSA_PD_INDEX(value): the blind index of a typed value, for a look-up.
void fnIndex(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const PersonalDataKey *key = keyOf(ctx);
    if (!key)
        return noKey(ctx);
    const QString index = sqliteIsNull(argv[0]) ? QString() : key->blindIndex(sqliteText(argv[0]));
    // A value of nothing but blanks and hyphens also ends here. In SQL a comparison with NULL is
    // not true, so such a look-up finds no rows instead of pairing empty values.
    if (index.isNull())
        return sqlite3_result_null(ctx);
    sqliteResultText(ctx, index);
}

// INSA_PD_STORED_INDEX(stored): the blind index of a stored text; NULL without a key or for a text
// that fails authentication (which the reads count, not the index).
void fnStoredIndex(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const PersonalDataKey *key = keyOf(ctx);
    std::optional<QString> value;
    // No error is raised without a key, because the index triggers call this on ordinary writes,
    // which would then fail as a whole.
    if (key && !sqliteIsNull(argv[0])) {
        try {
            value = key->reveal(sqliteText(argv[0]));
        } catch (const DbError &) {
        }
    }
    const QString index = value ? key->blindIndex(*value) : QString();
    if (index.isNull())
        return sqlite3_result_null(ctx);
    sqliteResultText(ctx, index);
}

void fnReveal(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqliteIsNull(argv[0]))
        return sqlite3_result_null(ctx);
    const PersonalDataKey *key = keyOf(ctx);
    if (!key)
        return noKey(ctx);
    std::optional<QString> value;
    // A decryption error leaves value unset, so it is handled like a failed authentication: one
    // damaged row reads as NULL and the query goes on.
    try {
        value = key->reveal(sqliteText(argv[0]));
    } catch (const DbError &) {
    }
    if (!value) {
        key->countFailure();
        // The stored text is not logged: it may be a clear personal value.
        qWarning("ORA-20952: a protected personal value failed authentication and reads as empty");
        return sqlite3_result_null(ctx);
    }
    sqliteResultText(ctx, *value);
}

} // namespace

void registerSqliteFunctions(sqlite3 *db, const PersonalDataKey *key)
{
    struct Def
    {
        const char *name;
        int arguments;
        void (*impl)(sqlite3_context *, int, sqlite3_value **);
        bool deterministic;
    };
    // SQLite chooses by name and number of arguments, hence the two entries for FN_ZA010MS_04;
    // fnReveal reads only the first argument. It is not marked deterministic because its calls
    // count failures, and SQLite may evaluate a deterministic function once for repeated constant
    // arguments.
    static const Def defs[] = {
        { "FN_ZA010MS_03", 1, fnProtect, true },
        { "FN_ZA010MS_10", 1, fnProtect, true },
        { "FN_ZA010MS_04", 1, fnReveal, false },
        { "FN_ZA010MS_04", 2, fnReveal, false },
        { "INSA_PD_MATCHES", 2, fnMatches, true },
        { "INSA_PD_INDEX", 1, fnIndex, true },
        { "INSA_PD_STORED_INDEX", 1, fnStoredIndex, true },
    };
    for (const Def &d : defs) {
        const int flags = SQLITE_UTF8 | (d.deterministic ? SQLITE_DETERMINISTIC : 0);
        // No destructor is passed, so the key stays owned by the caller. The const_cast only suits
        // the void pointer of the interface; keyOf makes it const again.
        if (sqlite3_create_function_v2(
                db, d.name, d.arguments, flags, const_cast<PersonalDataKey *>(key), d.impl, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            throw DbError(native::Generic,
                DbError::oraMessage(
                    native::Generic, QStringLiteral("cannot register SQL function %1").arg(QLatin1String(d.name))));
    }
}

// Can be run after each migration: existing triggers are left alone and only missing indexes are
// filled.
void keepIndexes(Connection &connection)
{
    if (connection.isPostgres()) {
        Query::scalar(connection, QStringLiteral("SELECT insa_pd_keep_indexes()"));
        return;
    }
    QList<QPair<QString, QString>> indexed; // table, protected column
    {
        // Columns are found by name alone: TEL_PDX qualifies when its table also has TEL, in any
        // case. An index column without such a partner is ignored.
        Query q(connection,
            QStringLiteral("SELECT m.name, p.name FROM sqlite_master m JOIN pragma_table_info(m.name) p"
                           " WHERE m.type = 'table' AND substr(upper(p.name), -4) = '_PDX'"
                           " AND EXISTS (SELECT 1 FROM pragma_table_info(m.name) b"
                           "              WHERE upper(b.name) = upper(substr(p.name, 1, length(p.name) - 4)))"
                           " ORDER BY 1, 2"));
        // The pairs are collected and the query closed before the loop below changes the schema
        // that it reads.
        q.exec();
        while (q.next())
            indexed << qMakePair(q.str(0), q.str(1).chopped(4));
    }
    for (const auto &[table, column] : std::as_const(indexed)) {
        // After the row is written, so that what the writer put into the index never stays.
        const QString fill
            = QStringLiteral("UPDATE %1 SET %2_PDX = INSA_PD_STORED_INDEX(NEW.%2) WHERE rowid = NEW.rowid;")
                  .arg(table, column);
        // For table T and column TEL the trigger is T_TEL_PDX_ADD. It finds the new row by rowid,
        // so the table must have one.
        connection.execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_%2_PDX_ADD AFTER INSERT ON %1 BEGIN %3 END")
                               .arg(table, column, fill));
        // Listing the index column as well means that a direct write to it is replaced by the
        // computed value. The update inside also touches that column, but SQLite does not let a
        // trigger fire itself unless recursive triggers are switched on.
        connection.execute(QStringLiteral(
            "CREATE TRIGGER IF NOT EXISTS %1_%2_PDX_CHANGE AFTER UPDATE OF %2, %2_PDX ON %1 BEGIN %3 END")
                               .arg(table, column, fill));
        // Without a key the function would return NULL and the update would change nothing. Rows
        // whose text fails authentication keep a NULL index and are tried again next time.
        if (connection.personalDataKey())
            connection.execute(QStringLiteral("UPDATE %1 SET %2_PDX = INSA_PD_STORED_INDEX(%2)"
                                              " WHERE %2 IS NOT NULL AND %2_PDX IS NULL")
                                   .arg(table, column));
    }
}

qint64 failureCount(Connection &connection)
{
    // On SQLite the count lives in the key object, so connections that share a key share the
    // count.
    if (connection.isSqlite()) {
        const PersonalDataKey *key = connection.personalDataKey();
        return key ? key->failures() : 0;
    }
    // The second argument makes an unset setting give NULL instead of an error, which then reads
    // as 0.
    return Query::scalar(connection, QStringLiteral("SELECT current_setting('insa.pdfail', true)")).toLongLong();
}

} // namespace personal

} // namespace insa::db
