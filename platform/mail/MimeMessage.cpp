/*
 * Builds the complete bytes of a mail message from a MailMessage and the MimeStamps that vary per
 * message. composeMessage() runs a Composer, which checks the charset, sender and body first, then
 * writes the headers through HeaderWriter and appends either the HTML alone or a multipart body
 * with the attachments. Charset turns text into bytes and encoded words and names what it cannot
 * encode. Helpers that fail leave the reason in m_error and return false, and run() then gives
 * back a new result holding only that error.
 */
#include "platform/mail/MimeMessage.h"

#include "platform/mail/TextChecks.h"
#include "platform/text/Cp949.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace insa::mail {

namespace {

// Header lines are folded before this many characters (RFC 5322's recommended limit).
constexpr qsizetype kLineLimit = 78;
// Longest encoded word written, so that "Subject: " and one word stay within the line limit.
constexpr qsizetype kWordLimit = 69;
constexpr qsizetype kBase64Line = 76;

enum class Codec { Cp949, Utf8 };

// Pairs the label written into the mail with the codec that makes the bytes. The label keeps its
// spelling, while the codec is chosen without regard to case. An unknown label leaves m_codec at
// Cp949, so known() has to be asked before anything is encoded.
class Charset
{
public:
    explicit Charset(const QString &label)
        : m_label(label.toLatin1())
    {
        const QString upper = label.trimmed().toUpper();
        if (upper == QLatin1String(kKoreanCharset) || upper == QLatin1String("CP949"))
            m_codec = Codec::Cp949;
        else if (upper == QLatin1String("UTF-8"))
            m_codec = Codec::Utf8;
        else
            m_known = false;
    }

    bool known() const { return m_known; }
    const QByteArray &label() const { return m_label; }

    // Encodes the text; characters the charset lacks are listed in *unmappable and the result is
    // then not to be used.
    QByteArray encode(const QString &text, QString *unmappable) const
    {
        QList<qsizetype> bad;
        QByteArray bytes;
        if (m_codec == Codec::Cp949) {
            const text::Cp949Encoded enc = text::toCp949(text);
            bytes = enc.bytes;
            bad = enc.unmappable;
        } else {
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QChar c = text.at(i);
                // A valid surrogate pair is stepped over as a whole. A half without its partner
                // has no UTF-8 form and is reported.
                if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                    ++i;
                else if (c.isSurrogate())
                    bad << i;
            }
            bytes = text.toUtf8();
        }
        if (unmappable)
            *unmappable = describe(text, bad);
        return bytes;
    }

    // RFC 2047 "B" words of at most `limit` characters; a character is never split.
    QList<QByteArray> words(const QString &text, qsizetype limit) const
    {
        const QByteArray open = "=?" + m_label + "?B?";
        // Base64 makes 4 characters of 3 bytes, so the room left is rounded down to whole groups.
        // With limit 69 and KS_C_5601-1987 the frame takes 19 + 2 characters; the remaining 48
        // hold 36 bytes, or 18 two-byte characters. The floor of 4 leaves room for the longest
        // UTF-8 character.
        const qsizetype maxBytes = std::max<qsizetype>(4, (limit - open.size() - 2) / 4 * 3);
        QList<QByteArray> out;
        QByteArray chunk;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            // Expects text that encode() has already accepted as a whole: with no list passed, a
            // character that cannot be encoded goes unreported here.
            const QByteArray bytes = encode(text.mid(i, n), nullptr);
            i += n - 1;
            if (!chunk.isEmpty() && chunk.size() + bytes.size() > maxBytes) {
                out << open + chunk.toBase64() + "?=";
                chunk.clear();
            }
            chunk += bytes;
        }
        if (!chunk.isEmpty())
            out << open + chunk.toBase64() + "?=";
        return out;
    }

private:
    static QString describe(const QString &text, const QList<qsizetype> &indexes)
    {
        QStringList parts;
        for (qsizetype i : indexes) {
            char32_t code = text.at(i).unicode();
            qsizetype n = 1;
            if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
                n = 2;
            }
            // The code is padded to four digits: 0xE9 is shown as U+00E9, 0x1F600 as U+1F600.
            parts << QStringLiteral("'%1' (U+%2)")
                         .arg(text.mid(i, n))
                         .arg(QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0')));
        }
        return parts.join(QStringLiteral(", "));
    }

    QByteArray m_label;
    Codec m_codec = Codec::Cp949;
    bool m_known = true;
};

// ASCII text containing "=?" does not count as plain, because a mail reader could take it for an
// encoded word; callers then write it encoded. Tabs and other control characters do not count
// either, while empty text does.
bool isPlainAscii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return !text.contains(QLatin1String("=?"));
}

// Writes header fields, folding between tokens at the line limit.
class HeaderWriter
{
public:
    void field(const QByteArray &name, const QList<QByteArray> &tokens)
    {
        QByteArray line = name + ':';
        bool first = true;
        for (const QByteArray &token : tokens) {
            // The first token stays on the line of the field name however long it is. A later one
            // moves to a new line when it would pass the limit; the blank written in front of it
            // then also marks that line as a continuation.
            if (!first && line.size() + 1 + token.size() > kLineLimit) {
                m_out += line + "\r\n";
                line.clear();
            }
            line += ' ' + token;
            first = false;
        }
        m_out += line + "\r\n";
    }
    const QByteArray &bytes() const { return m_out; }

private:
    QByteArray m_out;
};

QByteArray quoted(const QString &text)
{
    // Backslashes go first: the other way round, the ones added before quotes would be doubled and
    // the quote would end the string early. Callers pass plain ASCII, so toLatin1() loses nothing.
    QByteArray q = text.toLatin1();
    q.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + q + '"';
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    // Leaves two bytes for each line end: 100 bytes of data give 136 characters in lines of 76 and
    // 60, and 136 + 2 + 2 = 140 bytes are reserved.
    out.reserve(b64.size() + b64.size() / kBase64Line * 2 + 2);
    for (qsizetype i = 0; i < b64.size(); i += kBase64Line)
        out += b64.mid(i, kBase64Line) + "\r\n";
    return out;
}

class Composer
{
public:
    Composer(const MailMessage &message, const MimeStamps &stamps)
        : m_message(message)
        , m_stamps(stamps)
        , m_charset(message.charset)
    {
    }

    ComposedMessage run()
    {
        ComposedMessage out;
        if (!m_charset.known())
            return fail(QStringLiteral("unknown mail charset \"%1\"").arg(m_message.charset));
        // An empty sender address fails here; the caller has to fill in the sender of the settings
        // before composing.
        if (!isValidAddress(m_message.from.address))
            return fail(
                QStringLiteral("the sender address \"%1\" is not valid").arg(printable(m_message.from.address)));
        QString bad;
        out.htmlBytes = m_charset.encode(m_message.html, &bad);
        if (!bad.isEmpty())
            return fail(
                QStringLiteral("the mail body has characters %1 cannot encode: %2").arg(m_charset.label(), bad));

        HeaderWriter headers;
        headers.field("Date", { rfc5322Date(m_stamps.date) });
        QList<QByteArray> tokens;
        if (!mailboxTokens(QStringLiteral("sender"), { m_message.from }, &tokens))
            return fail(m_error);
        headers.field("From", tokens);
        if (m_message.to.isEmpty()) {
            // Without To recipients an empty address group is written, so the field is present but
            // names nobody.
            headers.field("To", { "undisclosed-recipients:;" });
        } else {
            if (!mailboxTokens(QStringLiteral("To"), m_message.to, &tokens))
                return fail(m_error);
            headers.field("To", tokens);
        }
        if (!m_message.cc.isEmpty()) {
            if (!mailboxTokens(QStringLiteral("Cc"), m_message.cc, &tokens))
                return fail(m_error);
            headers.field("Cc", tokens);
        }
        // Bcc recipients are checked like the others but never written.
        if (!mailboxTokens(QStringLiteral("Bcc"), m_message.bcc, &tokens))
            return fail(m_error);
        if (!subjectTokens(&tokens))
            return fail(m_error);
        headers.field("Subject", tokens);
        const QString from = m_message.from.address;
        // The sender's domain becomes the right side of the id: local@domain gives
        // <uniqueId@domain>. The address check above ensures that there is an '@' to cut at.
        headers.field("Message-ID",
            { '<' + m_stamps.uniqueId + '@' + from.mid(from.indexOf(QLatin1Char('@')) + 1).toLatin1() + '>' });
        headers.field("MIME-Version", { "1.0" });

        const QList<QByteArray> htmlType { "text/html;", "charset=\"" + m_charset.label() + '"' };
        if (m_message.attachments.isEmpty()) {
            headers.field("Content-Type", htmlType);
            headers.field("Content-Transfer-Encoding", { "base64" });
            out.bytes = headers.bytes() + "\r\n" + base64Lines(out.htmlBytes);
            return out;
        }

        if (m_stamps.boundary.isEmpty())
            return fail(QStringLiteral("no MIME boundary"));
        headers.field("Content-Type", { "multipart/mixed;", "boundary=\"" + m_stamps.boundary + '"' });
        const QByteArray delimiter = "--" + m_stamps.boundary + "\r\n";
        QByteArray body = delimiter;
        HeaderWriter html;
        html.field("Content-Type", htmlType);
        html.field("Content-Transfer-Encoding", { "base64" });
        body += html.bytes() + "\r\n" + base64Lines(out.htmlBytes);
        for (const Attachment &a : m_message.attachments) {
            HeaderWriter part;
            QList<QByteArray> name;
            QList<QByteArray> fileName;
            // The name is written twice, as name on Content-Type and as filename on
            // Content-Disposition. Each has its own tokens, because the longer parameter leaves
            // less room for its first word.
            if (!parameterTokens(a.fileName, "name", &name) || !parameterTokens(a.fileName, "filename", &fileName))
                return fail(m_error);
            static const QRegularExpression mimeType(QStringLiteral("^[A-Za-z0-9!#$&^_.+-]+/[A-Za-z0-9!#$&^_.+-]+$"));
            if (!mimeType.match(a.contentType).hasMatch())
                return fail(
                    QStringLiteral("the attachment \"%1\" has an invalid content type").arg(printable(a.fileName)));
            part.field("Content-Type", QList<QByteArray> { a.contentType.toLatin1() + ';' } + name);
            part.field("Content-Transfer-Encoding", { "base64" });
            part.field("Content-Disposition", QList<QByteArray> { "attachment;" } + fileName);
            // A delimiter has to begin a line. base64Lines() ends in CRLF, and for an attachment
            // without data the blank line after the part's headers does the same job.
            body += delimiter + part.bytes() + "\r\n" + base64Lines(a.data);
        }
        body += "--" + m_stamps.boundary + "--\r\n";
        out.bytes = headers.bytes() + "\r\n" + body;
        return out;
    }

private:
    ComposedMessage fail(const QString &error) const
    {
        ComposedMessage out;
        out.error = error;
        return out;
    }

    // Control characters shown as escapes in error texts, so that an error never carries a line end.
    static QString printable(const QString &text)
    {
        QString out;
        for (QChar c : text)
            out += c.unicode() < 0x20 || c.unicode() == 0x7F
                ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                : QString(c);
        return out;
    }

    // Encoded words for text outside plain ASCII; false with m_error set when the charset lacks a
    // character.
    bool words(const QString &what, const QString &text, QList<QByteArray> *out, qsizetype limit = kWordLimit)
    {
        QString bad;
        m_charset.encode(text, &bad);
        if (!bad.isEmpty()) {
            m_error = QStringLiteral("the %1 has characters %2 cannot encode: %3").arg(what, m_charset.label(), bad);
            return false;
        }
        *out = m_charset.words(text, limit);
        return true;
    }

    // Turns a mailbox list into tokens between which a line may be folded: the name as a quoted
    // string or encoded words, then the address, in angle brackets if there is a name. The comma
    // belongs to the address token, so folding cannot separate them; the last address has none.
    bool mailboxTokens(const QString &what, const QList<Mailbox> &boxes, QList<QByteArray> *tokens)
    {
        tokens->clear();
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            const Mailbox &box = boxes.at(i);
            if (!isValidAddress(box.address)) {
                m_error = QStringLiteral("the %1 address \"%2\" is not valid").arg(what, printable(box.address));
                return false;
            }
            if (hasControlCharacter(box.name)) {
                m_error = QStringLiteral("the name of %1 has a control character").arg(box.address);
                return false;
            }
            if (!box.name.isEmpty()) {
                QList<QByteArray> name;
                if (isPlainAscii(box.name))
                    name << quoted(box.name);
                else if (!words(QStringLiteral("name of ") + box.address, box.name, &name))
                    return false;
                *tokens += name;
            }
            const QByteArray addr = box.name.isEmpty() ? box.address.toLatin1() : '<' + box.address.toLatin1() + '>';
            *tokens << (i + 1 < boxes.size() ? addr + ',' : addr);
        }
        return true;
    }

    bool subjectTokens(QList<QByteArray> *tokens)
    {
        const QString &s = m_message.subject;
        if (hasControlCharacter(s)) {
            m_error = QStringLiteral("the subject has a control character");
            return false;
        }
        tokens->clear();
        // Plain ASCII without leading, trailing or repeated blanks folds at its blanks and reads back
        // unchanged; anything else is written as encoded words, which keep every blank.
        if (isPlainAscii(s) && s.size() < 900 && !s.startsWith(QLatin1Char(' ')) && !s.endsWith(QLatin1Char(' '))
            && !s.contains(QLatin1String("  "))) {
            // Each word becomes a token, and HeaderWriter puts one blank between them again. A
            // word cannot be folded inside, so the length test above keeps even a one-word subject
            // within the 998 characters RFC 5322 allows on a line. An empty subject gives no
            // tokens and is written as the bare field name.
            for (const QString &w : s.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                *tokens << w.toLatin1();
            return true;
        }
        return words(QStringLiteral("subject"), s, tokens);
    }

    // name="..." for an attachment; encoded words fold inside the quotes (the blanks between
    // adjacent encoded words are not part of the name).
    bool parameterTokens(const QString &fileName, const QByteArray &parameter, QList<QByteArray> *tokens)
    {
        if (fileName.trimmed().isEmpty() || hasControlCharacter(fileName)) {
            m_error = QStringLiteral("the attachment name \"%1\" is empty or has a control character")
                          .arg(printable(fileName));
            return false;
        }
        tokens->clear();
        if (isPlainAscii(fileName)) {
            *tokens << parameter + '=' + quoted(fileName);
            return true;
        }
        // The first word follows ' filename="' on its line.
        QList<QByteArray> w;
        // For filename the limit is 78 - 2 - 8 - 1 = 67. With KS_C_5601-1987 the words then reach
        // 65 characters, and a line with the blank, filename=" and the closing quote comes to 77.
        if (!words(QStringLiteral("attachment name"), fileName, &w, kLineLimit - 2 - parameter.size() - 1))
            return false;
        // The name is not blank, so there is at least one word and first() and last() are valid.
        // With a single word both quotes land on it.
        w.first().prepend(parameter + "=\"");
        w.last().append('"');
        *tokens = w;
        return true;
    }

    const MailMessage &m_message;
    const MimeStamps &m_stamps;
    Charset m_charset;
    QString m_error;
};

} // namespace

// On failure the returned attachment has an empty file name, which composeMessage() refuses, so it
// cannot go out as an empty file by mistake. *error is left as it was on success.
Attachment Attachment::fromFile(const QString &path, QString *error)
{
    Attachment a;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read the attachment %1: %2").arg(path, file.errorString());
        return a;
    }
    a.fileName = QFileInfo(path).fileName();
    a.data = file.readAll();
    return a;
}

MimeStamps MimeStamps::fresh()
{
    // The random numbers keep the id and the boundary different even for messages made in the same
    // millisecond.
    QRandomGenerator *random = QRandomGenerator::system();
    MimeStamps s;
    s.date = QDateTime::currentDateTime();
    s.uniqueId = QByteArray::number(s.date.toMSecsSinceEpoch(), 36) + '.' + QByteArray::number(random->generate64(), 36)
        + QByteArray::number(random->generate64(), 36);
    // "=_" never occurs in base64, so the boundary cannot appear inside a part.
    s.boundary
        = "=_insa_" + QByteArray::number(random->generate64(), 16) + QByteArray::number(random->generate64(), 16);
    return s;
}

ComposedMessage composeMessage(const MailMessage &message, const MimeStamps &stamps)
{
    return Composer(message, stamps).run();
}

bool isValidAddress(const QString &address)
{
    // Each dot has to stand between two runs of characters, so a..b is refused before the '@'. A
    // domain without a dot is accepted.
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*"
                       "@[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    return address.size() <= 254 && re.match(address).hasMatch();
}

bool isValidMailbox(const Mailbox &mailbox)
{
    return isValidAddress(mailbox.address) && !hasControlCharacter(mailbox.name);
}

QByteArray rfc5322Date(const QDateTime &dateTime)
{
    // Indexed by dayOfWeek() - 1 and month() - 1, as Monday and January count as 1. The date must
    // be valid, since an invalid one gives 0 for both.
    static const char *const days[] = { "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun" };
    static const char *const months[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    const int offset = dateTime.offsetFromUtc() / 60;
    // The sign is written separately, so hours and minutes come from the absolute value: 540
    // minutes give +0900, and -210 give 3 and 30, written -0330.
    const int absOffset = offset < 0 ? -offset : offset;
    return QByteArray(days[d.dayOfWeek() - 1]) + ", " + QByteArray::number(d.day()).rightJustified(2, '0') + ' '
        + months[d.month() - 1] + ' ' + QByteArray::number(d.year()) + ' '
        + t.toString(QStringLiteral("HH:mm:ss")).toLatin1() + ' ' + (offset < 0 ? '-' : '+')
        + QByteArray::number(absOffset / 60).rightJustified(2, '0')
        + QByteArray::number(absOffset % 60).rightJustified(2, '0');
}

} // namespace insa::mail
