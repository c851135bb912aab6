#pragma once

#include <QString>
#include <QVector>

namespace insa::db {
class Query;
}

namespace insa::attendance {

// One day of a month grid.
struct GridDay
{
    QString date; // 'YYYY-MM-DD'
    QString key; // 'MMDD', the suffix of the day's fields
    QString weekday; // "월" ... "일"
    bool saturday = false;
    bool sunday = false;
};

// The grid column of one day (field, title, width and weekend colours) belongs to the screens:
// workforce/MonthGrid.h defines it together with MonthGrid::columns().
struct DayColumn;

// Titles of the day columns: "05  (토)" (the usual form) or "05(토)" (the compact form of the
// wide shift grids).
enum class DayTitle { Spaced, Compact };

// How the per-day value of a group of rows is formed:
//   Max  - MAX(CASE WHEN date = day THEN value END): empty when no row of the day
//   Sum  - SUM(CASE WHEN date = day THEN value ELSE 0 END): 0 when no row of the day
//   Case - CASE WHEN date = day THEN value END, for selects without grouping
enum class DayAggregate { Max, Sum, Case };

// The day columns of a month grid (the daily lists of work plans, attendance, overtime and rest
// days): one column per day of a period, usually a month's pay period, and the select-list
// fragment that yields one value per day, named prefix + 'MMDD'. The days are bound as
// parameters :pDAY_MMDD (bindDays), never pasted into the statement.
//
//   MonthGrid grid(period.fromDate, period.toDate);
//   Query q(db, "SELECT A.EMP_NO, " + grid.select("WORK_KIND_NAME_", "A.WORK_DATE", "SUBSTR(K.DETAIL_NAME, 1, 2)")
//               + " FROM QB040MS A LEFT JOIN ZX010MS K ON K.HEAD = 'Q045' AND K.DETAIL = A.WORK_KIND"
//               + " WHERE A.WORK_DATE BETWEEN :pBGN_DATE AND :pEND_DATE GROUP BY A.EMP_NO");
//   grid.bindDays(q);
class MonthGrid
{
public:
    MonthGrid() = default;
    // The days from `fromDate` to `toDate` ('YYYY-MM-DD'); raises ORA-20300 for a date that is
    // not a real day and std::invalid_argument for a period longer than 366 days (the 'MMDD'
    // keys must not repeat).
    MonthGrid(const QString &fromDate, const QString &toDate);
    // The pay period of `yearMonth` ('YYYYMM') for the pay day.
    static MonthGrid forPayMonth(const QString &yearMonth, int payDay);

    const QString &fromDate() const { return m_from; }
    const QString &toDate() const { return m_to; }
    const QVector<GridDay> &days() const { return m_days; }
    int dayCount() const { return m_days.size(); }

    // The field of a day for a prefix: "WORK_KIND_NAME_" + "1216".
    static QString field(const QString &prefix, const GridDay &day);
    // The columns of the days for a field prefix; width 27 unless a screen says otherwise.
    // Defined with DayColumn by the screens' library (workforce/MonthGrid.h).
    QVector<DayColumn> columns(const QString &prefix, int width = 27, DayTitle title = DayTitle::Spaced) const;

    // The select-list fragment with one item per day, joined by ", ":
    //   <aggregate>(CASE WHEN <dateExpr> = :pDAY_MMDD THEN <valueExpr> ...) AS <PREFIX>MMDD
    // `dateExpr` and `valueExpr` are SQL written by the screen (columns and functions of its own
    // statement), never a user's text. The prefix must be a plain name (letters, digits, '_');
    // anything else throws std::invalid_argument. Empty for a grid without days.
    QString select(const QString &prefix, const QString &dateExpr, const QString &valueExpr,
        DayAggregate aggregate = DayAggregate::Max) const;

    // The parameter of a day ("pDAY_1216").
    static QString dayParam(const GridDay &day);
    // Binds the day parameters that the statement holds.
    void bindDays(db::Query &query) const;

private:
    QString m_from;
    QString m_to;
    QVector<GridDay> m_days;
};

} // namespace insa::attendance
