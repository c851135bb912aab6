#pragma once

#include "platform/mail/MailSettings.h"
#include "platform/mail/MimeMessage.h"

#include <QList>
#include <QString>
#include <functional>

namespace insa::mail {

struct RecipientResult
{
    QString address;
    bool delivered = false;
    QString answer; // the server's answer to this recipient, or why it was not sent to
};

struct SendResult
{
    enum class Failure {
        None, // the server took the message (refused recipients are listed in recipients)
        Settings, // the mail settings cannot be used
        Message, // the message cannot be written (address, subject, charset, no recipient)
        BodyFile, // the body file could not be written; nothing was sent
        Transfer, // connecting, logging in or sending failed; nobody got the message
    };

    Failure failure = Failure::None;
    QString error; // one line; empty when failure is None
    QList<RecipientResult> recipients;
    QString bodyFile; // the body file written, empty when the body stayed in memory

    // Recipients that did not get the message.
    qsizetype failures() const;
    bool ok() const { return failure == Failure::None && failures() == 0; }
    // One line for a status list: the error, or the refused recipients with the server's answers.
    QString failureText() const;
};

// Sends one message per call over its own SMTP connection (connect, log in when set, send, quit).
// Recipients are the To, Cc and Bcc addresses; one that is not a valid address or that the server
// refuses is a failure with its reason, and the message still goes to those the server accepts.
// The call blocks until the server has answered or a time-out has passed.
class SmtpClient
{
public:
    explicit SmtpClient(SmtpSettings settings);

    // Date, Message-ID and boundary of each message; tests fix them.
    void setStampSource(std::function<MimeStamps()> source) { m_stamps = std::move(source); }

    SendResult send(const MailMessage &message) const;

private:
    SmtpSettings m_settings;
    std::function<MimeStamps()> m_stamps = &MimeStamps::fresh;
};

// Writes a mail body as the file name in the folder (created owner-only when missing; the file is
// owner-only too, as bodies carry personal data). Returns the path, or an empty path and *error.
QString writeBodyFile(const QString &folder, const QString &fileName, const QByteArray &bytes, QString *error);

} // namespace insa::mail
