/*
 * Turns a number into screen text in two steps: the picture format is split into literal text and
 * digit rules, then the value is rounded and laid out by them. Both formatting functions share
 * that path and differ only in how they obtain the exact decimal. Nothing is kept between calls,
 * so a format is parsed anew each time.
 */
#include "platform/data/Format.h"

#include "platform/db/Decimal.h"

namespace insa::data {

namespace {

struct Picture
{
    QString prefix;
    QString suffix;
    bool thousands = false;
    int minInt = 0; // "0" digits before the point
    int minFraction = 0; // up to the last "0" after the point
    int maxFraction = 0; // up to the last "0" or "#" after the point
};

Picture parse(const QString &format)
{
    Picture p;
    int first = -1, last = -1;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'0' || c == u'#' || c == u',' || c == u'.') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        // With no picture characters the whole format is the prefix and the value follows as a
        // whole number: "No " with 12 gives "No 12".
        p.prefix = format;
        return p;
    }
    p.prefix = format.left(first);
    p.suffix = format.mid(last + 1);
    const QString body = format.mid(first, last - first + 1);
    const int point = body.indexOf(u'.');
    const QString intPart = point < 0 ? body : body.left(point);
    const QString fracPart = point < 0 ? QString() : body.mid(point + 1);
    p.thousands = intPart.contains(u',');
    p.minInt = int(intPart.count(u'0'));
    // Positions count here, not the number of zeros: ".#0" requires two digits.
    for (int i = 0; i < fracPart.size(); ++i) {
        if (fracPart.at(i) == u'0')
            p.minFraction = i + 1;
        if (fracPart.at(i) == u'0' || fracPart.at(i) == u'#')
            p.maxFraction = i + 1;
    }
    return p;
}

QString apply(const Picture &p, const Decimal &value)
{
    const Decimal rounded = value.rounded(p.maxFraction);
    QString text = rounded.toString(); // canonical: "-1234.5"
    bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    QString intDigits = text.section(u'.', 0, 0);
    QString frac = text.contains(u'.') ? text.section(u'.', 1) : QString();
    // A lone zero is dropped so that minInt alone decides: 0.5 gives ".50" under "#.00" but "0.50"
    // under "0.00".
    if (intDigits == u"0")
        intDigits.clear();
    while (intDigits.size() < p.minInt)
        intDigits.prepend(u'0');
    while (frac.size() < p.minFraction)
        frac.append(u'0');
    if (p.thousands) {
        // Working from the right keeps the remaining positions valid: 1234567 gets commas at 4,
        // then 1.
        for (int i = int(intDigits.size()) - 3; i > 0; i -= 3)
            intDigits.insert(i, u',');
    }
    QString out = intDigits;
    if (!frac.isEmpty())
        out += u'.' + frac;
    if (out.isEmpty())
        negative = false;
    // -0.4 under "0" shows as "0", without a minus.
    if (negative && rounded.isZero())
        negative = false;
    return p.prefix + (negative ? QStringLiteral("-") : QString()) + out + p.suffix;
}

} // namespace

QString formatNumber(const QString &format, double value)
{
    return apply(parse(format), Decimal::fromDouble(value));
}

QString formatNumberText(const QString &format, const QString &number)
{
    const auto d = Decimal::parse(number);
    // Text that is not a number comes back unchanged, without prefix or suffix.
    if (!d)
        return number;
    return apply(parse(format), *d);
}

QString stripNumberText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c != u',' && c != u' ')
            out += c;
    return out;
}

} // namespace insa::data
