/*
 * Issues and redeems a short-lived sign-in token kept as "Key=value" lines in a file per user id.
 * issueToken replaces the file; takeToken renames it to a name of its own, examines and reads it,
 * deletes it and only then judges the content. The checks run from form to owner to age, so a
 * foreign token that is also too old is reported as OtherUser.
 */
#include "framework/lib/SignInToken.h"

#include "platform/db/OwnerOnlyFile.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

namespace insa::signin {

namespace {

// Together with the process id this gives each take in the program its own file name.
QAtomicInt g_takeSerial;

// A line break inside a value would start a new line of the token, and parse would read it as a
// further key.
bool plainValue(const QString &value)
{
    return !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r'));
}

QHash<QString, QString> parse(const QByteArray &text)
{
    QHash<QString, QString> values;
    for (const QByteArray &line : text.split('\n')) {
        // Splits at the first "=", so "User=a=b" gives the value "a=b". Lines without a key are
        // skipped, and a repeated key keeps its last value.
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            values.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    return values;
}

bool isTokenValue(const QString &value)
{
    // 32 characters are the 16 random bytes of issueToken in hex.
    if (value.size() != 32)
        return false;
    for (const QChar c : value)
        if (!c.isDigit() && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')))
            return false;
    return true;
}

} // namespace

QString tokenFile(const QString &programDir)
{
    return QDir(programDir).filePath(QStringLiteral("insa-signin-%1.token").arg(::getuid()));
}

bool issueToken(const QString &programDir, const QString &alias, const QString &dbUser, const QString &empNo,
    QString *error, const QDateTime &now)
{
    const QString path = tokenFile(programDir);
    if (!plainValue(alias) || !plainValue(dbUser) || !plainValue(empNo)) {
        *error = QStringLiteral("the sign-in parameters cannot be written into %1").arg(path);
        return false;
    }
    QByteArray value(16, Qt::Uninitialized);
    // fillRange counts in 32-bit words: 16 bytes are 4 of them.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(value.data()), value.size() / 4);
    const QByteArray text = "Token=" + value.toHex() + "\nAlias=" + alias.toUtf8() + "\nUser=" + dbUser.toUtf8()
        + "\nEmpNo=" + empNo.toUtf8() + "\nExpires=" + QByteArray::number(now.toSecsSinceEpoch() + TokenLifetimeSeconds)
        + "\n";
    // An earlier token is replaced by a new file: a file of its own is written owner-only from
    // the start and moved into place in one step.
    QFile::remove(path);
    files::OwnerOnlyUmask ownerOnly;
    QSaveFile file(path);
    // The file appears under its name only with commit. As the earlier token is already gone, a
    // failure here leaves the user without one.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        *error = QStringLiteral("cannot write the sign-in token %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

TokenCheck takeToken(
    const QString &programDir, const QString &alias, const QString &dbUser, const QString &empNo, const QDateTime &now)
{
    // Moving the token away first makes it ours alone: a second program started with it finds none.
    const QString path = tokenFile(programDir);
    const QString taken = path
        + QStringLiteral(".taken-%1-%2")
              .arg(QCoreApplication::applicationPid())
              .arg(g_takeSerial.fetchAndAddOrdered(1));
    // Of two programs racing for the file only one rename succeeds; any failure of the rename is
    // reported as Missing.
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(taken).constData()) != 0)
        return TokenCheck::Missing;
    struct stat st
    {
    };
    QByteArray text;
    // lstat does not follow a symbolic link, so a link fails the regular-file test. Any group or
    // other permission bit refuses the file: 0600 passes, while 0640 leaves 040.
    bool trusted = ::lstat(QFile::encodeName(taken).constData(), &st) == 0 && S_ISREG(st.st_mode)
        && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
    if (trusted) {
        QFile file(taken);
        trusted = file.open(QIODevice::ReadOnly);
        text = file.read(4096);
    }
    // Removed before any verdict, so a refused token cannot be presented a second time either.
    QFile::remove(taken);
    const QHash<QString, QString> values = parse(text);
    bool expiresOk = false;
    const qint64 expires = values.value(QStringLiteral("Expires")).toLongLong(&expiresOk);
    const qint64 seconds = now.toSecsSinceEpoch();
    // An expiry further ahead than the lifetime cannot come from a token issued by now: at second
    // 1000 an expiry of 1060 passes and 1061 is Invalid.
    if (!trusted || !isTokenValue(values.value(QStringLiteral("Token"))) || !expiresOk
        || expires > seconds + TokenLifetimeSeconds)
        return TokenCheck::Invalid;
    // A missing key reads as an empty string and would equal an empty parameter, hence the
    // separate test of empNo.
    if (values.value(QStringLiteral("Alias")) != alias || values.value(QStringLiteral("User")) != dbUser
        || values.value(QStringLiteral("EmpNo")) != empNo || empNo.isEmpty())
        return TokenCheck::OtherUser;
    // The expiry second itself is too late: a token issued at 1000 is valid at 1059 and Expired at
    // 1060.
    if (seconds >= expires)
        return TokenCheck::Expired;
    return TokenCheck::Valid;
}

QString refusedMessage()
{
    return QStringLiteral("로그인 정보가 올바르지 않습니다.\r프로그램을 시작할 수 없습니다.");
}

} // namespace insa::signin
