/*
 * Checks and lays out texts for the screens. CheckResidentNo strips a number to its digits and
 * passes it to CheckForeignerNo or CheckRegNo by its seventh digit; the foreigner check in turn
 * uses IsNumber, FormatYMD and IsValidDate. NumberKeyFilter applies the rules of IsNumber to each
 * key press. The combo functions share one layout, a name of fixed width followed by the code.
 */
#include "framework/lib/Validation.h"

#include "framework/lib/TextUtils.h"

#include <QDate>

namespace {

// An empty text passes, so callers test the length as well.
bool allDigits(const QString &text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

int digitAt(const QString &text, int index)
{
    // The index must be in range and the character an ASCII digit; there is no check here.
    return text.at(index).unicode() - u'0';
}

bool isForeignerSexDigit(QChar c)
{
    return c >= u'5' && c <= u'8';
}

} // namespace

bool CheckResidentNo(const QString &number, bool emptyAllowed)
{
    // The digits of the number, whatever separates them, for residents and foreigners alike; a
    // "-" in front is kept and makes the number invalid. A text without any digit is empty only
    // when it is blank.
    const QString d = DigitsOnly(number);
    if (d.isEmpty())
        return emptyAllowed && number.trimmed().isEmpty();
    // The size test keeps at(6) in range. CheckForeignerNo gets the stripped digits because it
    // accepts no separators.
    if (d.size() >= 7 && isForeignerSexDigit(d.at(6)))
        return CheckForeignerNo(d);
    // The check digit of a resident (13 digits) or a business registration number (10 digits).
    return CheckRegNo(d, true);
}

bool CheckForeignerNo(const QString &number)
{
    const QString t = number.trimmed();
    // This must come first: all later steps index into the text and count on 13 digits.
    if (t.size() != 13 || !IsNumber(t, NumNotEmpty | NumZeroAllowed))
        return false;
    if (!isForeignerSexDigit(t.at(6)))
        return false;
    // The sex digit also tells the century: 5 and 6 mean 19xx, 7 and 8 mean 20xx. So 850230 with a
    // 5 becomes 1985-02-30 and fails as a date.
    const QString century = t.at(6) <= u'6' ? QStringLiteral("19") : QStringLiteral("20");
    if (!IsValidDate(FormatYMD(century + t.left(6), QStringLiteral("-"), QString(), false), false))
        return false;
    // The number formed by the eighth and ninth digits must be even: 12 passes, 13 fails.
    if ((digitAt(t, 7) * 10 + digitAt(t, 8)) % 2 != 0)
        return false;
    if (digitAt(t, 11) < 6)
        return false;
    static constexpr int weights[12] = { 2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5 };
    int s = 0;
    for (int i = 0; i < 12; ++i)
        s += weights[i] * digitAt(t, i);
    // The raw value runs from 1 to 11 and is folded to one digit before and after 2 is added. A
    // remainder of 2 gives 9, then 11, then 1; a remainder of 0 gives 11, then 1, then 3.
    int c = 11 - s % 11;
    if (c >= 10)
        c -= 10;
    c += 2;
    if (c >= 10)
        c -= 10;
    return c == digitAt(t, 12);
}

bool IsValidDate(const QString &text, bool emptyResult)
{
    QString s = text.trimmed();
    // Separators are removed wherever they stand. Month and day still need two digits each:
    // "2024-1-5" leaves six characters and fails.
    s.remove(u' ').remove(u'-').remove(u'_').remove(u'/');
    if (s.isEmpty())
        return emptyResult;
    if (s.size() != 8 || !allDigits(s))
        return false;
    const int year = s.left(4).toInt();
    return year >= 1 && QDate::isValid(year, s.mid(4, 2).toInt(), s.mid(6, 2).toInt());
}

bool IsValidTime(const QString &text, bool emptyResult)
{
    QString s = text.trimmed();
    s.remove(u' ').remove(u':');
    // A time without seconds is completed first, so "09:30" is checked as 093000.
    if (s.size() == 4)
        s += QStringLiteral("00");
    if (s.isEmpty())
        return emptyResult;
    // Exactly hours, minutes and seconds of two digits each.
    if (s.size() != 6 || !allDigits(s))
        return false;
    // Comparing as text is enough because both sides are two ASCII digits.
    return s.left(2) <= QLatin1String("23") && s.mid(2, 2) <= QLatin1String("59") && s.mid(4, 2) <= QLatin1String("59");
}

bool IsNumber(const QString &text, int flags)
{
    if (text.isEmpty())
        return !(flags & NumNotEmpty);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9')
            continue;
        // Looking ahead for another "-" lets one through at most, but its position is free.
        // NumberKeyFilter needs that: with "-" in the control and 5 pressed, it tests "5-".
        if (c == u'-' && (flags & NumMinus) && text.indexOf(u'-', i + 1) < 0)
            continue;
        if (c == u'.' && (flags & NumDot) && text.indexOf(u'.', i + 1) < 0)
            continue;
        if (c == u',' && (flags & NumComma))
            continue;
        return false;
    }
    // Without NumZeroAllowed something other than signs, separators and zeros must remain, so
    // "0.00" and a lone "-" fail.
    if (!(flags & NumZeroAllowed)) {
        QString rest = text;
        rest.remove(u'-').remove(u',').remove(u'.').remove(u'0');
        if (rest.isEmpty())
            return false;
    }
    return true;
}

bool NumberKeyFilter(const QString &controlText, QChar &key, int flags)
{
    // Editing keys pass before the number test, which would reject them as characters.
    if (key == QChar(u'\b') || key == QChar(u'\r'))
        return true;
    // The caret position is unknown here, so the key is simply put in front of the text.
    if (IsNumber(QString(key) + controlText, flags))
        return true;
    key = QChar(u'\0');
    return false;
}

QString SpaceOutChars(const QString &text, const QString &separator)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text.at(i);
        // A surrogate pair is one character.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
            out += text.at(++i);
        }
        // After a surrogate pair i stands on its second half, so this test looks past the whole
        // character and the last one gets no separator.
        if (i + 1 < text.size())
            out += separator;
    }
    return out;
}

QString FormatYMD(const QString &text, const QString &first, const QString &second, bool trailing)
{
    const QString s = first + second;
    QString out;
    // The length alone tells the layout: 6 and 8 are plain digits, 7 and 10 already hold
    // separators, which are skipped whatever they are. With first "/" and second empty, "202401"
    // gives "2024/01", and "2024/01/" with trailing.
    switch (text.size()) {
    case 6:
        out = text.mid(0, 4) + s + text.mid(4, 2);
        break;
    case 7:
        out = text.mid(0, 4) + s + text.mid(5, 2);
        break;
    case 8:
        out = text.mid(0, 4) + s + text.mid(4, 2) + s + text.mid(6, 2);
        break;
    case 10:
        out = text.mid(0, 4) + s + text.mid(5, 2) + s + text.mid(8, 2);
        break;
    default:
        break;
    }
    if (trailing)
        out += first;
    return out;
}

QString FormatRegNo(const QString &number, int kind)
{
    switch (kind) {
    case 0:
        return number.mid(0, 6) + u'-' + number.mid(6, 7);
    case 1:
        return number.mid(0, 4) + u'-' + number.mid(4, 4);
    default:
        return QString();
    }
}

QString ComboItem(const QString &name, const QString &code)
{
    // Longer names are cut as well as shorter ones padded, so the code starts at position 100 in
    // each item, where ComboCode and ComboName split it.
    return name.leftJustified(kComboNameWidth, u' ', true) + code;
}

QString ComboCode(const QString &item)
{
    return item.mid(kComboNameWidth).trimmed();
}

QString ComboName(const QString &item)
{
    return item.left(kComboNameWidth).trimmed();
}

int CountParts(const QString &text, const QString &separator)
{
    // An empty separator would be found at each position, so the text counts as one piece, as in
    // SplitText.
    if (separator.isEmpty())
        return 1;
    int count = 1;
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, at + 1))
        ++count;
    return count;
}

void SplitText(QStringList &parts, const QString &text, const QString &separator)
{
    // The caller sets the number of elements. Clearing them first leaves no old text behind: "a;
    // b" cut at ";" into three elements gives "a", "b" and "".
    for (QString &p : parts)
        p.clear();
    if (text.isEmpty())
        return;
    const QStringList pieces = separator.isEmpty() ? QStringList { text } : text.split(separator);
    for (qsizetype k = 0; k < pieces.size() && k < parts.size(); ++k)
        parts[k] = pieces.at(k).trimmed();
}
