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

QByteArray FtpUploader::url(const QString &remoteName) const
{
    if (!isPlainFileName(remoteName))
        return {};
    QByteArray path = "/";
    // A relative path: curl changes into each folder from the login folder.
    for (const QString &segment : m_settings.folder.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        path += QUrl::toPercentEncoding(segment) + '/';
    path += QUrl::toPercentEncoding(remoteName);
    const char *scheme = m_settings.security == TlsMode::Implicit ? "ftps://" : "ftp://";
    return scheme + CurlTransfer::authority(m_settings.host, m_settings.effectivePort()) + path;
}

UploadResult FtpUploader::upload(const QByteArray &data, const QString &remoteName) const
{
    UploadResult result;
    result.error = m_settings.check();
    if (!result.error.isEmpty())
        return result;
    const QByteArray address = url(remoteName);
    if (address.isEmpty()) {
        result.error = QStringLiteral("\"%1\" is not a plain file name").arg(remoteName);
        return result;
    }
    CurlTransfer transfer;
    transfer.setEndpoint(address, "ftp,ftps", m_settings.security, m_settings.timeoutMs);
    transfer.setLogin(m_settings.user, m_settings.password);
    transfer.setUpload(data);
    const CURLcode code = transfer.perform();
    if (code != CURLE_OK)
        result.error = QStringLiteral("FTP %1: %2").arg(QString::fromLatin1(address), transfer.errorText(code));
    return result;
}

UploadResult FtpUploader::uploadFile(const QString &localPath, const QString &remoteName) const
{
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return { QStringLiteral("cannot read %1: %2").arg(localPath, file.errorString()) };
    return upload(file.readAll(), remoteName);
}

} // namespace insa::mail
