#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace insa::mail {

// The charset label of the system's HTML mail; the bytes are CP949.
inline constexpr char kKoreanCharset[] = "KS_C_5601-1987";

struct Mailbox
{
    QString address; // plain addr-spec (local@domain), ASCII
    QString name; // display name, optional; encoded as RFC 2047 words when not plain ASCII
};

struct Attachment
{
    QString fileName; // the name the recipient sees (RFC 2047 words when not plain ASCII)
    QByteArray data;
    QString contentType = QStringLiteral("application/octet-stream");

    // Reads a file; the name the recipient sees is the file's own name.
    static Attachment fromFile(const QString &path, QString *error);
};

struct MailMessage
{
    Mailbox from; // empty address: the sender of the settings
    QList<Mailbox> to;
    QList<Mailbox> cc;
    QList<Mailbox> bcc; // envelope recipients only, never written in the headers
    QString subject;
    QString html;
    QString charset = QString::fromLatin1(kKoreanCharset); // KS_C_5601-1987 (CP949) or UTF-8
    QList<Attachment> attachments;
    QString bodyFileName; // name of the body file in the body folder; empty keeps the body in memory
};

// The parts of a message that change from one message to the next. Tests fix them; sending takes
// fresh ones.
struct MimeStamps
{
    QDateTime date;
    QByteArray uniqueId; // left part of the Message-ID
    QByteArray boundary;

    static MimeStamps fresh();
};

struct ComposedMessage
{
    QByteArray bytes; // the whole message, CRLF line ends
    QByteArray htmlBytes; // the HTML part in its charset (the body file's contents)
    QString error; // why the message cannot be written; bytes are empty then
    bool ok() const { return error.isEmpty(); }
};

// Writes the MIME message: the headers (Date, From, To, Cc, Subject, Message-ID), the HTML part in
// base64 and, with attachments, a multipart/mixed body with each attachment in base64. Refuses
// CR, LF and other control characters in addresses, names and the subject, malformed addresses, an
// unknown charset, and characters the charset cannot encode (named in the error, never dropped).
ComposedMessage composeMessage(const MailMessage &message, const MimeStamps &stamps);

// Checks an addr-spec as accepted for sending: ASCII local@domain without blanks, control
// characters, angle brackets, quotes or list separators.
bool isValidAddress(const QString &address);
// A valid address and a display name without control characters.
bool isValidMailbox(const Mailbox &mailbox);

// RFC 5322 date ("Tue, 05 Mar 2024 14:03:09 +0900"), English names whatever the locale.
QByteArray rfc5322Date(const QDateTime &dateTime);

} // namespace insa::mail
