#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace insa::messaging {

// The rules of an SMS text shared by both SMS screens and the hand-over.

// Bytes of a message as the gateway stores it: CP949 (two bytes a Hangul syllable) with every line
// break as CR LF (two bytes).
int smsByteCount(const QString &text);

// A message below this many bytes goes as a short message ("S"), from it on as a long one ("L").
inline constexpr int kLongSmsBytes = 90;

// "S" or "L" for a finished message.
QString shortOrLongKind(const QString &message);

// The text with every line break as CR LF (the memo's lines end in LF).
QString withCrLf(const QString &text);

// The number without "-".
QString phoneDigits(const QString &number);

// True for a mobile number the gateway takes: 10 or 11 digits, nothing else.
bool isSmsNumber(const QString &digits);

// The hand-over kinds: "S" short, "L" long, "K" obituary, "E" other notice, "B" interview notice,
// "A" final-pass notice, "I" consent-to-receive notice.
bool isSmsKind(const QString &kind);

// The words a replacement ends with ("님" after a name or duty, "번째" after a count of years,
// "차수" after an intake round).
inline const QStringList kSmsSuffixes { QStringLiteral("님"), QStringLiteral("번째"), QStringLiteral("차수") };

// Replaces the placeholders ("@" and one letter, keys of `values` without the "@") in one pass
// over the text, so that a replacement holding a placeholder stays as it is. An "@" that starts
// no known placeholder stays. A replacement ending in one of kSmsSuffixes loses it where the text
// already writes it after the placeholder: "@a님" gives "홍지유님", not "홍지유님님".
QString replacePlaceholders(const QString &text, const QHash<QChar, QString> &values);

// Years since the year in the first four characters of a date ('YYYY-MM-DD'), counted from
// `currentYear`; 0 for an empty date. Throws DbError (a conversion error) when the four characters
// are not a number.
int yearsSince(const QString &date, int currentYear);

} // namespace insa::messaging
