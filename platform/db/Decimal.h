#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

namespace insa {

// Exact decimal number with ten fixed fraction digits, for rates, hours and other non-money
// quantities read from NUMERIC columns. Money stays in qint64 won.
class Decimal
{
public:
    static constexpr int kScale = 10;

    constexpr Decimal() = default;
    static Decimal fromInt64(qint64 v);
    // Parses "-12.345", "+3", ".5", "1e3" is not accepted. Surrounding blanks are ignored.
    static std::optional<Decimal> parse(QStringView text);
    // The shortest decimal text that reads back as the same double.
    static Decimal fromDouble(double v);

    // Canonical text: no trailing fraction zeros, no exponent ("0.045", "5", "-1.5").
    QString toString() const;
    // Integer part, truncated toward zero.
    qint64 toInt64() const;
    double toDouble() const;

    // Round half away from zero / truncate toward zero to the given number of fraction digits
    // (negative digits round to tens, hundreds, ...).
    Decimal rounded(int digits) const;
    Decimal truncated(int digits) const;

    bool isZero() const { return m_units == 0; }

    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b);
    friend Decimal operator*(Decimal a, Decimal b);
    // Division keeps ten fraction digits, rounding half away from zero; division by zero throws.
    friend Decimal operator/(Decimal a, Decimal b);
    Decimal operator-() const;
    friend bool operator==(Decimal a, Decimal b) { return a.m_units == b.m_units; }
    friend std::strong_ordering operator<=>(Decimal a, Decimal b) { return a.m_units <=> b.m_units; }

private:
    explicit constexpr Decimal(__int128 units)
        : m_units(units)
    {
    }
    __int128 m_units = 0;
};

} // namespace insa
