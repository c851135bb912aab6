/*
 * Enciphers and deciphers short texts and loads the keys for it from the security settings file.
 * Enciphering XORs each UTF-8 byte with a running key, writes the bytes as hexadecimal, shifts the
 * first 32 digits by the offsets and writes the result as hexadecimal again; deciphering undoes
 * these steps in reverse order. Both sides need the same start key and offsets.
 */
#include "framework/lib/Cipher.h"

#include "platform/db/OwnerOnlyFile.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cctype>

namespace {

QByteArray hexPairs(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size() / 2);
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        bool ok = false;
        const int v = text.mid(i, 2).toInt(&ok, 16);
        // toInt alone would accept a sign, so that "+5" would pass as 5; both characters must
        // therefore be hexadecimal digits themselves.
        if (!ok || !std::isxdigit(static_cast<unsigned char>(text.at(i)))
            || !std::isxdigit(static_cast<unsigned char>(text.at(i + 1))))
            throw CipherError("'" + text.mid(i, 2).toStdString() + "' is not a valid hexadecimal value");
        out.append(static_cast<char>(v));
    }
    return out;
}

// Leading and trailing blanks and control characters.
QByteArray trimmed(const QByteArray &a)
{
    qsizetype b = 0, e = a.size();
    while (b < e && static_cast<unsigned char>(a.at(b)) <= 0x20)
        ++b;
    while (e > b && static_cast<unsigned char>(a.at(e - 1)) <= 0x20)
        --e;
    return a.mid(b, e - b);
}

// The next key depends on the enciphered byte, which both directions know, so their keys stay in
// step. Only the low 16 bits are kept: byte 0 with key 1 gives 35117 + 60493 = 95610, cut to
// 30074.
quint16 nextKey(quint8 enciphered, quint16 key)
{
    return static_cast<quint16>((static_cast<quint32>(enciphered + key) * 35117u + 60493u) & 0xFFFFu);
}

} // namespace

QString SecuritySettingsFile(const QString &programDir)
{
    return QDir(programDir).filePath(QStringLiteral("insa-security.ini"));
}

void RequireOwnerOnly(const QString &what, const QString &path)
{
    if (insa::files::openToOthers(path))
        throw CipherError(insa::files::openToOthersMessage(what, path).toStdString());
}

CipherKeys LoadCipherKeys(const QString &securityIni)
{
    if (!QFileInfo::exists(securityIni))
        throw CipherError("security settings file not found: " + securityIni.toStdString());
    // Access is checked before the file is opened, so keys from a file open to others are not
    // used.
    RequireOwnerOnly(QStringLiteral("보안 설정 파일"), securityIni);
    QSettings ini(securityIni, QSettings::IniFormat);
    CipherKeys keys;
    bool ok = false;
    // A missing entry reads as an empty text, which fails the conversion just as a malformed
    // number does.
    const uint start = ini.value(QStringLiteral("Cipher/StartKey")).toString().toUInt(&ok);
    if (!ok || start > 0xFFFF)
        throw CipherError("[Cipher] StartKey is missing or not a 16-bit number");
    keys.startKey = static_cast<quint16>(start);
    // QSettings reads an unquoted comma list as a string list.
    QStringList parts = ini.value(QStringLiteral("Cipher/Offsets")).toStringList();
    // A quoted list arrives as one string and is split here.
    if (parts.size() == 1)
        parts = parts.first().split(QLatin1Char(','));
    if (parts.size() != 32)
        throw CipherError("[Cipher] Offsets must hold 32 numbers");
    for (int i = 0; i < 32; ++i) {
        const uint v = parts.at(i).trimmed().toUInt(&ok);
        if (!ok || v > 255)
            throw CipherError("[Cipher] Offsets holds a value that is not a byte");
        keys.offsets[i] = static_cast<quint8>(v);
    }
    return keys;
}

QString DecipherText(const QString &text, quint16 startKey, const CipherOffsets &offsets)
{
    QByteArray a = hexPairs(text.toLatin1());
    // The offsets cover the first 32 inner digits, that is the first 16 bytes of the plain text;
    // later digits were never shifted.
    for (qsizetype i = 0; i < a.size() && i < 32; ++i)
        a[i] = static_cast<char>((static_cast<quint8>(a.at(i)) + offsets[i]) & 0xFF);
    const QByteArray c = hexPairs(trimmed(a));
    QByteArray plain;
    plain.reserve(c.size());
    quint16 key = startKey;
    for (const char ch : c) {
        const quint8 enciphered = static_cast<quint8>(ch);
        plain.append(static_cast<char>(enciphered ^ (key >> 8)));
        key = nextKey(enciphered, key);
    }
    return QString::fromUtf8(plain);
}

QString EncipherText(const QString &plain, quint16 startKey, const CipherOffsets &offsets)
{
    QByteArray c;
    quint16 key = startKey;
    for (const char ch : plain.toUtf8()) {
        const quint8 enciphered = static_cast<quint8>(static_cast<quint8>(ch) ^ (key >> 8));
        c.append(static_cast<char>(enciphered));
        key = nextKey(enciphered, key);
    }
    QByteArray a = c.toHex().toUpper();
    // The subtraction wraps within a byte: '0' (48) less 50 becomes 254, and adding 50 when
    // deciphering gives 48 again. The shifted bytes may be unprintable, hence the second
    // hexadecimal pass, which makes the result four characters per plain byte.
    for (qsizetype i = 0; i < a.size() && i < 32; ++i)
        a[i] = static_cast<char>((static_cast<quint8>(a.at(i)) - offsets[i]) & 0xFF);
    return QString::fromLatin1(a.toHex().toUpper());
}
