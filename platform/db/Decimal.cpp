#include "platform/db/Decimal.h"

#include <QLocale>
#include <stdexcept>

namespace insa {

namespace {

constexpr __int128 pow10i(int n)
{
    __int128 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

constexpr __int128 kOne = pow10i(Decimal::kScale);

__int128 checkedMul(__int128 a, __int128 b)
{
    __int128 r;
    if (__builtin_mul_overflow(a, b, &r))
        throw std::overflow_error("decimal overflow");
    return r;
}

// Divides rounding half away from zero.
__int128 divRound(__int128 n, __int128 d)
{
    __int128 q = n / d;
    __int128 r = n % d;
    __int128 absR = r < 0 ? -r : r;
    __int128 absD = d < 0 ? -d : d;
    if (absR * 2 >= absD)
        q += ((n < 0) != (d < 0)) ? -1 : 1;
    return q;
}

} // namespace

Decimal Decimal::fromInt64(qint64 v)
{
    return Decimal(static_cast<__int128>(v) * kOne);
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    __int128 units = 0;
    int fracDigits = 0;
    bool seenDigit = false;
    bool seenPoint = false;
    bool roundUp = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.') {
            if (seenPoint)
                return std::nullopt;
            seenPoint = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        seenDigit = true;
        const int d = c.unicode() - u'0';
        if (seenPoint) {
            if (fracDigits == kScale) {
                // Digits beyond the scale round the last kept digit (first dropped digit decides).
                if (!roundUp && fracDigits == kScale && d >= 5)
                    roundUp = true;
                fracDigits = kScale + 1;
                continue;
            }
            if (fracDigits > kScale)
                continue;
            ++fracDigits;
        }
        units = checkedMul(units, 10) + d;
    }
    if (!seenDigit)
        return std::nullopt;
    const int kept = fracDigits > kScale ? kScale : fracDigits;
    units = checkedMul(units, pow10i(kScale - kept));
    if (roundUp)
        units += 1;
    return Decimal(negative ? -units : units);
}

Decimal Decimal::fromDouble(double v)
{
    const QString s = QString::number(v, 'f', QLocale::FloatingPointShortest);
    return parse(s).value_or(Decimal());
}

QString Decimal::toString() const
{
    __int128 u = m_units < 0 ? -m_units : m_units;
    __int128 ip = u / kOne;
    __int128 fp = u % kOne;
    QString intText;
    if (ip == 0)
        intText = QStringLiteral("0");
    while (ip > 0) {
        intText.prepend(QChar(u'0' + static_cast<int>(ip % 10)));
        ip /= 10;
    }
    QString frac;
    if (fp != 0) {
        frac.resize(kScale);
        for (int k = kScale - 1; k >= 0; --k) {
            frac[k] = QChar(u'0' + static_cast<int>(fp % 10));
            fp /= 10;
        }
        while (frac.endsWith(u'0'))
            frac.chop(1);
    }
    QString out = m_units < 0 ? QStringLiteral("-") + intText : intText;
    if (!frac.isEmpty())
        out += u'.' + frac;
    return out;
}

qint64 Decimal::toInt64() const
{
    return static_cast<qint64>(m_units / kOne);
}

double Decimal::toDouble() const
{
    return toString().toDouble();
}

Decimal Decimal::rounded(int digits) const
{
    if (digits >= kScale)
        return *this;
    const __int128 step = pow10i(kScale - digits);
    return Decimal(checkedMul(divRound(m_units, step), step));
}

Decimal Decimal::truncated(int digits) const
{
    if (digits >= kScale)
        return *this;
    const __int128 step = pow10i(kScale - digits);
    return Decimal((m_units / step) * step);
}

Decimal operator+(Decimal a, Decimal b)
{
    __int128 r;
    if (__builtin_add_overflow(a.m_units, b.m_units, &r))
        throw std::overflow_error("decimal overflow");
    return Decimal(r);
}

Decimal operator-(Decimal a, Decimal b)
{
    __int128 r;
    if (__builtin_sub_overflow(a.m_units, b.m_units, &r))
        throw std::overflow_error("decimal overflow");
    return Decimal(r);
}

Decimal operator*(Decimal a, Decimal b)
{
    return Decimal(divRound(checkedMul(a.m_units, b.m_units), kOne));
}

Decimal operator/(Decimal a, Decimal b)
{
    if (b.m_units == 0)
        throw std::domain_error("division by zero");
    return Decimal(divRound(checkedMul(a.m_units, kOne), b.m_units));
}

Decimal Decimal::operator-() const
{
    return Decimal(-m_units);
}

} // namespace insa
