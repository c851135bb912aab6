/*
 * Takes one finished letter to one outgoing message and reports how it went. A letter passes a
 * refusal test, an address test and the send in that order, and the first to stop it decides the
 * outcome. Each Failed outcome puts a line on the status memo through recordFailure, and the send
 * result stays in m_last until the next letter.
 */
#include "database/procs/messaging/StatementMail.h"

#include <stdexcept>

namespace insa::messaging {

QString unusableMailSettings(const mail::SmtpSettings &settings, const QString &loadError)
{
    // A loading error goes first; the settings are then not checked at all.
    const QString reason = !loadError.isEmpty() ? loadError : settings.check();
    return reason.isEmpty() ? QString() : QStringLiteral("메일 서버 설정을 확인하세요.\r") + reason;
}

QString withFirstLine(const QString &memo, const QString &line)
{
    return memo.isEmpty() ? line : line + u'\n' + memo;
}

StatementMailer::StatementMailer(mail::SmtpSettings settings, RefusedStatement refused,
    std::function<void(const QString &)> statusLine, std::function<void(const QString &)> notice)
    : m_settings(std::move(settings))
    , m_refused(refused)
    , m_statusLine(std::move(statusLine))
    , m_notice(std::move(notice))
{
}

void StatementMailer::recordFailure(const QString &text)
{
    if (m_statusLine)
        m_statusLine(QStringLiteral("ERROR: ") + text);
}

LetterOutcome StatementMailer::mail(const StatementLetter &letter)
{
    // Cleared first, so that a letter stopped before the send does not leave the previous letter's
    // answer in lastResult().
    m_last = {};
    const QString who = letter.who.isEmpty() ? QString() : letter.who + QStringLiteral(": ");
    if (!letter.refusal.isEmpty()) {
        if (m_notice)
            m_notice(letter.refusal);
        if (m_refused == RefusedStatement::EndRun)
            return LetterOutcome::EndRun;
        recordFailure(who + letter.refusal);
        return LetterOutcome::Failed;
    }
    // Nobody to send to: not attempted.
    if (letter.recipient.address.trimmed().isEmpty()) {
        recordFailure(letter.who + QStringLiteral(" 메일주소 없음"));
        return LetterOutcome::Failed;
    }
    mail::MailMessage message;
    message.bcc = { letter.recipient };
    message.subject = letter.subject;
    message.html = letter.html;
    message.bodyFileName = letter.bodyFileName;
    mail::SmtpClient client(m_settings);
    if (m_stamps)
        client.setStampSource(m_stamps);
    m_last = client.send(message);
    // These two throw without a status line; m_last is already set, so lastResult() still holds
    // the answer.
    if (m_last.failure == mail::SendResult::Failure::BodyFile || m_last.failure == mail::SendResult::Failure::Settings)
        throw std::runtime_error(m_last.error.toStdString());
    if (!m_last.ok()) {
        recordFailure(who + m_last.failureText());
        return LetterOutcome::Failed;
    }
    return LetterOutcome::Sent;
}

} // namespace insa::messaging
