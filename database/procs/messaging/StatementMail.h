#pragma once

#include "platform/mail/MimeMessage.h"
#include "platform/mail/SmtpClient.h"

#include <QString>
#include <functional>

// Mailing pay statements one person at a time: one message per statement over its own
// connection, the person's address as the only (blind-copy) recipient, the HTML body kept under
// its file name. Shared by the screens that mail statements; holds no widgets: the screen hands
// over where its status lines and its messages go.
namespace insa::messaging {

// One statement to mail.
struct StatementLetter
{
    // Who the statement is for, as the status lines name it ("10190001 홍길동", "2024-03 급여").
    QString who;
    mail::Mailbox recipient; // an empty address: nothing is attempted
    QString subject;
    QString html;
    QString bodyFileName; // "Regular.htm", "Alba.htm", "part.htm"
    QString refusal; // why the statement could not be made (too many items); empty when made
};

// What a statement that could not be made does to the run: it counts as failed and the run goes
// on with the next person, or it ends the whole run.
enum class RefusedStatement { CountFailed, EndRun };

enum class LetterOutcome { Sent, Failed, EndRun };

// The message for mail settings that cannot be used ("메일 서버 설정을 확인하세요." and the reason:
// the error of loading them or what they lack); empty when they can be used.
QString unusableMailSettings(const mail::SmtpSettings &settings, const QString &loadError);

// A status memo with `line` put in front of `memo` (the newest line first).
QString withFirstLine(const QString &memo, const QString &line);

class StatementMailer
{
public:
    // `statusLine` receives each line for the status memo (newest first is the receiver's
    // business: withFirstLine); `notice` shows a refusal to the user.
    StatementMailer(mail::SmtpSettings settings, RefusedStatement refused,
        std::function<void(const QString &)> statusLine, std::function<void(const QString &)> notice);

    // Sends one statement. A body that cannot be written or settings that cannot be used throw
    // (std::runtime_error): every further message would fail alike.
    LetterOutcome mail(const StatementLetter &letter);
    // The answer of the last send (empty before the first or when nothing was sent).
    const mail::SendResult &lastResult() const { return m_last; }
    // "ERROR: " and the text as a status line.
    void recordFailure(const QString &text);
    // Date, Message-ID and boundary of the messages; tests fix them.
    void setStampSource(std::function<mail::MimeStamps()> source) { m_stamps = std::move(source); }

private:
    mail::SmtpSettings m_settings;
    RefusedStatement m_refused;
    std::function<void(const QString &)> m_statusLine;
    std::function<void(const QString &)> m_notice;
    std::function<mail::MimeStamps()> m_stamps;
    mail::SendResult m_last;
};

} // namespace insa::messaging
