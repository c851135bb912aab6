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

// The FROM_DATE of the rows of a dated table (QH021MS ... QH026MS, keyed by FROM_DATE) that hold
// on the date: the latest FROM_DATE on or before it with rows in that table; empty when none. Each
// table is found by its own dates, so a new income-tax period opened for another table (a new
// simplified table) never hides the rows of this one.
QString tableFromDate(db::Connection &connection, const QString &table, const QString &date);

// A figure of the income-tax periods (a QH020MS column) that holds on the date: the value of the
// latest period on or before the date that sets it, so a period that leaves the column empty keeps
// the earlier figure; nullopt when no period sets it.
std::optional<Decimal> periodFigure(db::Connection &connection, const QString &column, const QString &date);

// The guidance that follows every refusal for a missing figure: which table to fill, from which
// date, and where. `table` names the table ("QH024MS 퇴직소득공제"), `place` the screen or way that
// loads it.
QString loadGuidance(const QString &table, const QString &date, const QString &place);
// The place of the figures kept on the income-tax rate screen, and of those loaded by SQL insert.
QString rateScreenPlace();
QString figureInsertPlace();
// The place of a QH027MS code: the rate screen for the codes it keeps, the SQL insert otherwise.
QString figurePlace(const QString &code);

} // namespace insa::procs::payroll
