#pragma once

#include "platform/db/Decimal.h"

#include <QList>
#include <QString>
#include <optional>

namespace insa::db {
class Connection;
}

namespace insa::procs::payroll {

// One row of the yearly statutory figures (QH027MS); an empty value of the table is nullopt.
struct FigureRow
{
    int seqNo = 0;
    std::optional<Decimal> amtFrom;
    std::optional<Decimal> amtTo;
    std::optional<Decimal> baseAmt;
    std::optional<Decimal> limitAmt;
    std::optional<Decimal> rate; // percent
    QString remark;
    bool unconfirmed = false;
};

// The rows of one code and date, in SEQ_NO order.
struct FigureSet
{
    QString fromDate;
    QList<FigureRow> rows;
    // Some row is a figure no source confirms yet (UNCONF_YN 'Y').
    bool unconfirmed = false;
    bool isEmpty() const { return rows.isEmpty(); }
};

// The yearly statutory figures of payroll and settlement, read only through here. The law's
// figures live in data: a code without rows is the caller's error, never a guess.
//   WTAX_TOP  the withholding tiers above the simplified table's top row, dated like the
//             QH020MS period they belong to: a pay with AMT_FROM < pay <= AMT_TO (empty = open)
//             adds BASE_AMT + (pay - AMT_FROM) x RATE / 100;
//   MIN_WAGE  the hourly minimum wage in BASE_AMT, one row per FROM_DATE.
class Figures
{
public:
    explicit Figures(db::Connection &connection);

    // The code's rows of its latest FROM_DATE on or before the date. No such rows: ORA-20501.
    FigureSet inForce(const QString &date, const QString &code) const;
    // The same, but an empty set when the code has no rows on or before the date (for figures a
    // caller may do without, or refuses with a message of its own).
    FigureSet inForceIfAny(const QString &date, const QString &code) const;
    // The code's rows of exactly that FROM_DATE; none is an empty set.
    FigureSet at(const QString &fromDate, const QString &code) const;

private:
    db::Connection &m_connection;
};

} // namespace insa::procs::payroll
