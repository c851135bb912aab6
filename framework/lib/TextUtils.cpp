/*
 * Converts and checks dates, numbers and registration numbers held as text. DigitsOnly reduces a
 * text to its digits, DashDate builds a checked date from them, and IsDateDigits and WeekdayName
 * rest on DashDate. Failing input raises no error: it comes back unchanged, empty, false or 0,
 * depending on the function.
 */
#include "framework/lib/TextUtils.h"

#include "framework/lib/SqlArg.h"

#include <QDate>

namespace {

// A date of the form yyyy-mm-dd that exists.
bool isDashedDate(const QString &text)
{
    // The length is tested as well because PlainDate cuts the text at fixed positions.
    return text.size() == 10 && QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

} // namespace

QString WeekdayName(const QString &text)
{
    static const char16_t *const names[]
        = { u"일요일", u"월요일", u"화요일", u"수요일", u"목요일", u"금요일", u"토요일" };
    // A text of eight characters that DashDate cannot convert keeps its length and fails
    // IsDateDigits, so the date parsed below is valid and dayOfWeek is 1 to 7.
    if (text.size() != 8 || !IsDateDigits(text))
        return {};
    const QDate date = QDate::fromString(DashDate(text), QStringLiteral("yyyy-MM-dd"));
    // Qt counts Monday = 1 .. Sunday = 7; the table starts with Sunday.
    return QString::fromUtf16(names[date.dayOfWeek() % 7]);
}

qint64 StrToInt64Safe(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    // Leading blanks are accepted by the conversion; trailing ones make it fail.
    if (text.back().isSpace())
        return 0;
    // Overflow and stray characters also give 0, so a caller cannot tell "12a" from a real zero.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

QString DigitsOnly(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Only ASCII digits are kept. The sign counts at index 0 alone: "-12" stays "-12", but "
        // -12" gives "12" because a blank comes first.
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (i == 0 && c == QLatin1Char('-')))
            out += c;
    }
    return out;
}

QString DashDate(const QString &text)
{
    const QString d = DigitsOnly(text);
    // Eight digits are not enough, the day must exist: "2024.01.05" gives "2024-01-05", while
    // "20240230" comes back as it was.
    if (d.size() == 8) {
        const QString candidate = d.left(4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.mid(6, 2);
        if (isDashedDate(candidate))
            return candidate;
    }
    return text;
}

QString PlainDate(const QString &text)
{
    if (isDashedDate(text))
        return text.left(4) + text.mid(5, 2) + text.mid(8, 2);
    return text;
}

bool IsDateDigits(const QString &text)
{
    return DashDate(text).size() == 10;
}

bool CheckRegNo(const QString &text, bool required)
{
    const QString d = DigitsOnly(text);
    if (d.isEmpty())
        return !required;
    auto digit = [&d](int i) { return d.at(i).digitValue(); }; // 0-based
    // DigitsOnly may leave a sign in front, which has no digit value and must not enter the sums
    // below.
    if (d.at(0) == QLatin1Char('-'))
        return false;
    const int c = digit(int(d.size()) - 1);
    if (d.size() == 13) {
        static const int weights[12] = { 2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5 };
        int s = 0;
        for (int i = 0; i < 12; ++i)
            s += weights[i] * digit(i);
        // The outer remainder folds 10 and 11 into one digit: with s = 123, s % 11 is 2 and c must
        // be 9; a remainder of 0 gives 11 and so 1.
        return c == (11 - s % 11) % 10;
    }
    if (d.size() == 10) {
        // The ninth digit is weighted by 5 and the two digits of the product are added separately:
        // 7 gives 35, which adds 3 + 5 = 8.
        const int t = 5 * digit(8);
        const int s = digit(0) + digit(3) + digit(6) + 3 * (digit(1) + digit(4) + digit(7)) + 7 * (digit(2) + digit(5))
            + t / 10 + t % 10;
        return c == (10 - s % 10) % 10;
    }
    return false;
}

QString TodayStr()
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

QString DateOrDefault(const QString &text, int kind)
{
    // The check works on the normalized date, but the caller's own spelling is returned, so
    // "20240105" stays without dashes.
    if (!insa::sqltext::normalizedDate(text).isEmpty())
        return text;
    switch (kind) {
    case 1:
        return insa::sqltext::workstationToday();
    case 2:
        return QStringLiteral("1900-01-01");
    case 3:
        return QStringLiteral("2100-01-01");
    default:
        return QString();
    }
}
