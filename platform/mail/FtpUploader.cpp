/*
 * Uploads, lists and deletes files in one configured FTP folder. Each operation checks the
 * settings first, then builds an address from the folder, runs a CurlTransfer of its own and
 * returns the error text, empty on success. Nothing is kept between calls except the settings, so
 * every operation logs in anew. File names must pass isPlainFileName() before they are used in an
 * address or a command.
 */
#include "platform/mail/FtpUploader.h"

#include "platform/mail/CurlTransfer.h"
#include "platform/mail/TextChecks.h"

#include <QFile>
#include <QUrl>

namespace insa::mail {

FtpUploader::FtpUploader(FtpSettings settings)
    : m_settings(std::move(settings))
{
}

QByteArray FtpUploader::folderUrl() const
{
    // The folder "/in/my docs" gives "/in/my%20docs/", and an empty folder gives "/". Empty
    // segments are skipped, so doubled or outer slashes do not matter. The closing slash makes
    // curl treat the path as a folder.
    QByteArray path = "/";
    // A relative path: curl changes into each folder from the login folder.
    for (const QString &segment : m_settings.folder.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        path += QUrl::toPercentEncoding(segment) + '/';
    const char *scheme = m_settings.security == TlsMode::Implicit ? "ftps://" : "ftp://";
    return scheme + CurlTransfer::authority(m_settings.host, m_settings.effectivePort()) + path;
}

QByteArray FtpUploader::url(const QString &remoteName) const
{
    if (!isPlainFileName(remoteName))
        return {};
    // Encoding keeps characters such as # or % in the name from being read as URL syntax.
    return folderUrl() + QUrl::toPercentEncoding(remoteName);
}

namespace {

// Runs a prepared transfer to `address`; the error text, empty on success.
QString perform(CurlTransfer &transfer, const QByteArray &address)
{
    // The address can be quoted in the message because the login is passed separately and is not
    // part of it.
    const CURLcode code = transfer.perform();
    return code == CURLE_OK ? QString()
                            : QStringLiteral("FTP %1: %2").arg(QString::fromLatin1(address), transfer.errorText(code));
}

} // namespace

UploadResult FtpUploader::upload(const QByteArray &data, const QString &remoteName) const
{
    UploadResult result;
    result.error = m_settings.check();
    if (!result.error.isEmpty())
        return result;
    const QByteArray address = url(remoteName);
    // url() returns an empty address for a refused name, so the error is reported before any
    // connection is made.
    if (address.isEmpty()) {
        result.error = QStringLiteral("\"%1\" is not a plain file name").arg(remoteName);
        return result;
    }
    CurlTransfer transfer;
    transfer.setEndpoint(address, "ftp,ftps", m_settings.security, m_settings.timeoutMs);
    transfer.setLogin(m_settings.user, m_settings.password);
    transfer.setUpload(data);
    result.error = perform(transfer, address);
    return result;
}

UploadResult FtpUploader::uploadFile(const QString &localPath, const QString &remoteName) const
{
    // The file is read whole into memory, and an unreadable one is reported before the settings
    // are checked.
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return { QStringLiteral("cannot read %1: %2").arg(localPath, file.errorString()) };
    return upload(file.readAll(), remoteName);
}

ListResult FtpUploader::list() const
{
    ListResult result;
    result.error = m_settings.check();
    if (!result.error.isEmpty())
        return result;
    const QByteArray address = folderUrl();
    CurlTransfer transfer;
    transfer.setEndpoint(address, "ftp,ftps", m_settings.security, m_settings.timeoutMs);
    transfer.setLogin(m_settings.user, m_settings.password);
    // Asks for bare names instead of the detailed listing, whose layout differs between servers.
    curl_easy_setopt(transfer.handle(), CURLOPT_DIRLISTONLY, 1L);
    transfer.setDownload();
    result.error = perform(transfer, address);
    if (!result.ok())
        return result;
    for (const QByteArray &line : transfer.downloaded().split('\n')) {
        // Splitting at the line feed leaves a carriage return, which trimmed() removes, and an
        // empty last piece, which is skipped. A line "in/a.jpg" yields "a.jpg".
        const QString name = QString::fromUtf8(line).trimmed();
        // Some servers list the folder's path in front of each name.
        if (!name.isEmpty())
            result.names << name.section(QLatin1Char('/'), -1);
    }
    return result;
}

UploadResult FtpUploader::remove(const QString &remoteName) const
{
    UploadResult result;
    result.error = m_settings.check();
    if (!result.error.isEmpty())
        return result;
    // Checked directly because this name goes into a command line, where a line break would start
    // another command; url() is not used here.
    if (!isPlainFileName(remoteName)) {
        result.error = QStringLiteral("\"%1\" is not a plain file name").arg(remoteName);
        return result;
    }
    const QByteArray address = folderUrl();
    CurlTransfer transfer;
    transfer.setEndpoint(address, "ftp,ftps", m_settings.security, m_settings.timeoutMs);
    transfer.setLogin(m_settings.user, m_settings.password);
    // The command takes the name as plain UTF-8, since percent-encoding applies only to URLs. The
    // name is relative to the folder that the address leads to.
    transfer.setCommandsOnly({ "DELE " + remoteName.toUtf8() });
    result.error = perform(transfer, address);
    return result;
}

} // namespace insa::mail
