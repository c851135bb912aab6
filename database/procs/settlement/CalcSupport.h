#pragma once

#include <QDate>
#include <QString>

// Date and money arithmetic shared by the settlement calculations.
namespace insa::procs::settlement::calc {

// A 'YYYY-MM-DD' text as a date (invalid for anything else).
inline QDate day(const QString &text)
{
    return text.size() == 10 ? QDate::fromString(text, QStringLiteral("yyyy-MM-dd")) : QDate();
}

inline QString dayText(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The days from `from` to `to`, both counted; 0 when `from` lies after `to`.
inline int daysOf(const QString &from, const QString &to)
{
    return from > to ? 0 : static_cast<int>(day(from).daysTo(day(to))) + 1;
}

// a x b / c, cut toward zero, without overflow of the product; 0 when c is 0.
inline qint64 mulDiv(qint64 a, qint64 b, qint64 c)
{
    return c == 0 ? 0 : static_cast<qint64>(static_cast<__int128>(a) * b / c);
}

// Cut toward zero to tens (the taxes withheld).
inline qint64 trunc10(qint64 v)
{
    return v / 10 * 10;
}

} // namespace insa::procs::settlement::calc
