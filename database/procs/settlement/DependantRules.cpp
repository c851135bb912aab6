/*
 * Derives a dependant's birth date and decides from it whether the child box applies in a
 * settlement year. The ISO text from birthDateOfResidentNumber and the age from childCreditAge are
 * in the form childBoxEnabled takes.
 */
#include "database/procs/settlement/DependantRules.h"

#include "database/procs/payroll/Figures.h"

#include <QDate>

namespace insa::procs::settlement {

QString birthDateOfResidentNumber(const QString &residentNumber, const QString &year)
{
    const QString digits = QString(residentNumber).remove(QLatin1Char('-')).trimmed();
    if (digits.size() < 6)
        return {};
    bool ok = false;
    const int yy = digits.left(2).toInt(&ok);
    if (!ok)
        return {};
    int century = 0;
    const QChar kind = digits.size() > 6 ? digits.at(6) : QChar();
    // Without a known seventh digit the century is inferred from `year`: for 2023, 23 gives 2023
    // but 24 gives 1924.
    if (QStringLiteral("1256").contains(kind))
        century = 1900;
    else if (QStringLiteral("3478").contains(kind))
        century = 2000;
    else if (QStringLiteral("90").contains(kind))
        century = 1800;
    else
        century = 2000 + yy <= year.toInt() ? 2000 : 1900;
    // Non-digits in month or day convert to 0, which QDate rejects, so the result is empty.
    const QDate date(century + yy, digits.mid(2, 2).toInt(), digits.mid(4, 2).toInt());
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

int childCreditAge(db::Connection &connection, const QString &year)
{
    const payroll::FigureSet set
        = payroll::Figures(connection).inForce(year + QStringLiteral("-12-31"), QStringLiteral("CHILD"));
    // The first row with an amtFrom wins.
    for (const payroll::FigureRow &row : set.rows)
        if (row.amtFrom)
            return static_cast<int>(row.amtFrom->toInt64());
    return 0;
}

bool childBoxEnabled(const QString &year, int age, const QString &birthDate)
{
    const int y = year.toInt();
    if (y <= 0 || birthDate.isEmpty())
        return false;
    // Whole birth years count: 2023 with age 8 accepts 2003-01-01 to 2015-12-31.
    const QString from = QStringLiteral("%1-01-01").arg(y - 20, 4, 10, QLatin1Char('0'));
    const QString to = QStringLiteral("%1-12-31").arg(y - age, 4, 10, QLatin1Char('0'));
    return birthDate >= from && birthDate <= to;
}

} // namespace insa::procs::settlement
