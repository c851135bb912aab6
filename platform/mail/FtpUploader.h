#pragma once

#include "platform/mail/MailSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace insa::mail {

struct UploadResult
{
    QString error; // curl's message (or why the upload was not tried); empty on success
    bool ok() const { return error.isEmpty(); }
};

struct ListResult
{
    QStringList names; // the file names of the folder, as the server lists them
    QString error; // empty on success
    bool ok() const { return error.isEmpty(); }
};

// Uploads files into the settings' folder below the FTP login folder, replacing a file of the
// same name; lists that folder and deletes files in it. Passive mode, binary. One connection per
// call.
class FtpUploader
{
public:
    explicit FtpUploader(FtpSettings settings);

    // The address of a file in the folder ("ftp://host:21/event/0912241530_Top.jpg"); empty when
    // the name is not a plain file name. Holds no login.
    QByteArray url(const QString &remoteName) const;

    UploadResult upload(const QByteArray &data, const QString &remoteName) const;
    UploadResult uploadFile(const QString &localPath, const QString &remoteName) const;
    // The names in the folder (NLST).
    ListResult list() const;
    // Deletes one file of the folder; a name that is not a plain file name is refused unsent.
    UploadResult remove(const QString &remoteName) const;

private:
    FtpSettings m_settings;
    // The folder's address, ending in '/'.
    QByteArray folderUrl() const;
};

} // namespace insa::mail
