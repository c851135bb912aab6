/*
 * Sends a composed mail through curl and reports the outcome for each recipient. send() first
 * builds the recipient list, the envelope and an index from lower-case address to list position,
 * then checks the settings, composes the message and writes the body file, so a failure there ends
 * the call before any connection is opened. During the transfer Dialogue::trace() uses the same
 * index to write the server's answers straight into SendResult::recipients. The curl return code
 * speaks for the transfer as a whole; failures() and failureText() read the per-recipient results.
 */
#include "platform/mail/SmtpClient.h"

#include "platform/mail/CurlTransfer.h"
#include "platform/mail/TextChecks.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>

namespace insa::mail {

namespace {

// The installed curl keeps sending to the accepted recipients when some are refused; the option
// was spelt ALLLOWFAILS before curl 8.2.
#if LIBCURL_VERSION_NUM >= 0x080200
constexpr CURLoption kRcptAllowFails = CURLOPT_MAIL_RCPT_ALLOWFAILS;
#else
constexpr CURLoption kRcptAllowFails = CURLOPT_MAIL_RCPT_ALLLOWFAILS;
#endif

// Follows the SMTP dialogue to pair each RCPT command with the server's answer. Only RCPT
// commands and server answers are looked at; nothing is kept of the login.
struct Dialogue
{
    QHash<QString, qsizetype> index; // lower-case address -> recipient
    QList<RecipientResult> *recipients = nullptr;
    // Position in recipients of the RCPT command still waiting for its answer; -1 when there is
    // none.
    qsizetype pending = -1;
    QString lastAnswer;

    static int trace(CURL *, curl_infotype type, char *data, size_t size, void *self)
    {
        auto *d = static_cast<Dialogue *>(self);
        // The data curl passes is not zero-terminated, so its size has to set the end.
        const QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
        if (type == CURLINFO_HEADER_OUT) {
            // Each new command clears the wait, so that the answer to DATA, for instance, is not
            // credited to the last recipient.
            d->pending = -1;
            if (line.startsWith("RCPT TO:<")) {
                const qsizetype end = line.indexOf('>');
                const QString address = QString::fromLatin1(line.mid(9, end - 9)).toLower();
                d->pending = d->index.value(address, -1);
            }
        } else if (type == CURLINFO_HEADER_IN && line.size() >= 3) {
            d->lastAnswer = QString::fromUtf8(line);
            // An answer can span several lines: "250-..." announces more, while "250 ..." or a
            // bare "250" ends it. Only the last line settles the recipient.
            const bool final = line.size() == 3 || line.at(3) == ' ';
            if (final && d->pending >= 0) {
                RecipientResult &r = (*d->recipients)[d->pending];
                r.answer = d->lastAnswer;
                r.delivered = line.startsWith('2');
                d->pending = -1;
            }
        }
        return 0;
    }
};

} // namespace

// Addresses rejected before sending count too, as their entries keep delivered at false.
qsizetype SendResult::failures() const
{
    return std::count_if(recipients.begin(), recipients.end(), [](const RecipientResult &r) { return !r.delivered; });
}

QString SendResult::failureText() const
{
    if (failure != Failure::None)
        return error;
    QStringList refused;
    for (const RecipientResult &r : recipients)
        if (!r.delivered)
            refused << r.address + QStringLiteral(": ") + r.answer;
    return refused.join(QStringLiteral("; "));
}

QString writeBodyFile(const QString &folder, const QString &fileName, const QByteArray &bytes, QString *error)
{
    // A name with a separator or ".." could place the file outside the folder.
    if (!isPlainFileName(fileName)) {
        *error = QStringLiteral("the body file name \"%1\" is not a plain file name").arg(fileName);
        return {};
    }
    QDir dir(folder);
    if (!dir.exists()) {
        if (!QDir().mkpath(folder)) {
            *error = QStringLiteral("cannot create the mail body folder %1").arg(folder);
            return {};
        }
        // Only a folder created here is narrowed; one that already exists keeps its permissions.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString path = dir.filePath(fileName);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed write
    // leaves an earlier file of that name as it was. The permissions are narrowed before the
    // content goes in.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("cannot write the mail body %1: %2").arg(path, file.errorString());
        return {};
    }
    return path;
}

SmtpClient::SmtpClient(SmtpSettings settings)
    : m_settings(std::move(settings))
{
}

SendResult SmtpClient::send(const MailMessage &input) const
{
    SendResult result;
    auto fail = [&result](SendResult::Failure failure, const QString &error) {
        result.failure = failure;
        result.error = error;
        // Recipients already refused keep their own reason. The others, including those whose RCPT
        // the server had accepted, get the overall error, because the message as a whole did not
        // go through.
        for (RecipientResult &r : result.recipients)
            if (r.answer.isEmpty() || r.delivered) {
                r.delivered = false;
                r.answer = error;
            }
        return result;
    };

    // Each address once; invalid ones are failures and are left out of the headers.
    MailMessage message = input;
    if (message.from.address.isEmpty())
        message.from.address = m_settings.from;
    QHash<QString, qsizetype> index;
    QList<QByteArray> envelope;
    for (QList<Mailbox> *list : { &message.to, &message.cc, &message.bcc }) {
        QList<Mailbox> kept;
        for (const Mailbox &box : *list) {
            if (!isValidMailbox(box)) {
                result.recipients << RecipientResult { box.address, false, QStringLiteral("not a valid address") };
                continue;
            }
            kept << box;
            const QString key = box.address.toLower();
            if (index.contains(key))
                continue;
            index.insert(key, result.recipients.size());
            result.recipients << RecipientResult { box.address, false, {} };
            envelope << '<' + box.address.toLatin1() + '>';
        }
        *list = kept;
    }

    // Checked after the loop so that fail() can give the reason to each recipient in the list.
    const QString settingsError = m_settings.check();
    if (!settingsError.isEmpty())
        return fail(SendResult::Failure::Settings, settingsError);
    if (envelope.isEmpty())
        return fail(SendResult::Failure::Message, QStringLiteral("no valid recipient"));
    const ComposedMessage composed = composeMessage(message, m_stamps());
    if (!composed.ok())
        return fail(SendResult::Failure::Message, composed.error);
    if (!m_settings.bodyFolder.isEmpty() && !message.bodyFileName.isEmpty()) {
        QString error;
        // The path stays in the result even when the transfer fails later.
        result.bodyFile = writeBodyFile(m_settings.bodyFolder, message.bodyFileName, composed.htmlBytes, &error);
        if (result.bodyFile.isEmpty())
            return fail(SendResult::Failure::BodyFile, error);
    }

    const QByteArray server = CurlTransfer::authority(m_settings.host, m_settings.effectivePort());
    CurlTransfer transfer;
    CURL *curl = transfer.handle();
    const bool implicitTls = m_settings.security == TlsMode::Implicit;
    transfer.setEndpoint(
        (implicitTls ? "smtps://" : "smtp://") + server + '/', "smtp,smtps", m_settings.security, m_settings.timeoutMs);
    // Without TLS the user and password are not handed to the transfer, as they could cross the
    // network in the clear.
    if (m_settings.security != TlsMode::None)
        transfer.setLogin(m_settings.user, m_settings.password);
    const QByteArray from = '<' + message.from.address.toLatin1() + '>';
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_slist *rcpt = nullptr;
    for (const QByteArray &r : envelope)
        rcpt = curl_slist_append(rcpt, r.constData());
    // curl keeps a pointer to this list rather than a copy, so it may be freed only after
    // perform().
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    // With this option CURLE_OK no longer means that every recipient was accepted; that has to
    // come from the dialogue.
    curl_easy_setopt(curl, kRcptAllowFails, 1L);
    transfer.setUpload(composed.bytes);

    Dialogue dialogue;
    dialogue.index = index;
    dialogue.recipients = &result.recipients;
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Dialogue::trace);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &dialogue);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L); // feeds the dialogue to trace(); nothing is printed

    const CURLcode code = transfer.perform();
    curl_slist_free_all(rcpt);
    if (code != CURLE_OK) {
        QString error = QStringLiteral("SMTP %1: %2").arg(QString::fromLatin1(server), transfer.errorText(code));
        // The text for the curl code may lack what the server said, so a last answer starting with
        // 4 or 5 is added unless it is already there.
        const bool refusal
            = dialogue.lastAnswer.startsWith(QLatin1Char('4')) || dialogue.lastAnswer.startsWith(QLatin1Char('5'));
        if (refusal && !error.contains(dialogue.lastAnswer))
            error += QStringLiteral(" (server: %1)").arg(dialogue.lastAnswer);
        return fail(SendResult::Failure::Transfer, error);
    }
    // These recipients still count as failures; the text gives failureText() a reason to show.
    for (RecipientResult &r : result.recipients)
        if (r.answer.isEmpty())
            r.answer = QStringLiteral("no answer from the server");
    return result;
}

} // namespace insa::mail
