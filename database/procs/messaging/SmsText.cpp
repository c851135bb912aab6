/*
 * Prepares and checks the text, number and kind of a message. The size that decides between short
 * and long is taken after the line breaks have been widened, so smsByteCount goes through withCrLf
 * first. The functions keep no state and touch no database.
 */
#include "database/procs/messaging/SmsText.h"

#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"
#include "platform/text/Cp949.h"

namespace insa::messaging {

// The order matters: existing pairs are reduced to LF first, or their CR and LF would each become
// a break of their own.
QString withCrLf(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    out.replace(u'\n', QStringLiteral("\r\n"));
    return out;
}

int smsByteCount(const QString &text)
{
    return int(text::cp949Size(withCrLf(text)));
}

// 44 Hangul syllables take 88 bytes and give "S"; 45 take 90 and give "L".
QString shortOrLongKind(const QString &message)
{
    return smsByteCount(message) < kLongSmsBytes ? QStringLiteral("S") : QStringLiteral("L");
}

QString phoneDigits(const QString &number)
{
    QString out = number.trimmed();
    out.remove(u'-');
    return out;
}

bool isSmsNumber(const QString &digits)
{
    if (digits.size() != 10 && digits.size() != 11)
        return false;
    // Compared with '0' to '9' directly, because QChar::isDigit would accept the digits of other
    // scripts as well.
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The length is tested first, since contains alone would also accept an empty text or a run such
// as "SL".
bool isSmsKind(const QString &kind)
{
    return kind.size() == 1 && QStringLiteral("SLKEBAI").contains(kind);
}

QString replacePlaceholders(const QString &text, const QHash<QChar, QString> &values)
{
    QString out;
    out.reserve(text.size() + 32);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'@' && i + 1 < text.size()) {
            const auto found = values.constFind(text[i + 1]);
            if (found != values.constEnd()) {
                QString value = *found;
                const QStringView after = QStringView(text).mid(i + 2);
                // The suffix is cut from the value, not from the text, so the text's own wording
                // stays. The first suffix that fits ends the loop, and at most one is removed.
                for (const QString &suffix : kSmsSuffixes)
                    if (value.endsWith(suffix) && after.startsWith(suffix)) {
                        value.chop(suffix.size());
                        break;
                    }
                out += value;
                // Steps over the placeholder's letter; the loop's own increment has only the "@"
                // to pass.
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Only the year counts, not the day: any date in 2019 gives 5 for a current year of 2024. A later
// year gives a negative number.
int yearsSince(const QString &date, int currentYear)
{
    const QString trimmed = date.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    const int year = trimmed.left(4).toInt(&ok);
    if (!ok)
        throw db::DbError(db::native::InvalidNumber,
            db::DbError::oraMessage(
                db::native::InvalidNumber, QStringLiteral("'%1' is not a valid date").arg(trimmed)));
    return currentYear - year;
}

} // namespace insa::messaging
