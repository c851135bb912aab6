#pragma once

#include <QString>

namespace insa::db {
class Query;
}

// The lists of the retirement settlement query (QES020) and the interim settlement query
// (QES050) over QE010MS: one row per settlement of the type whose date lies in a range, with the
// employee's columns as of that date and every column the retirement print forms read.
namespace insa::procs::settlement {

// Which settlements by their calculation flag: all, calculated ('Y'), not calculated ('N' or
// none).
enum class CalcFilter { All, Calculated, NotCalculated };

// The search of a list. Empty dates search from "1900-01-01" and to "2100-01-01"; the number is
// a prefix (empty: everybody).
struct SettlementSearch
{
    QString empNo;
    QString fromDate;
    QString toDate;
    CalcFilter calc = CalcFilter::All;
};

// The statement of a list; `interim` the interim settlements (QES050), else the retirements
// (QES020). A retirement row also carries the pay items of the leaver's settlement run (the
// regular pay '01' with PAY_RCAL_YN 'Y' of the pay month of the retirement date), the basic pay
// and other allowances of its own three salary months, and the mid-year settlement's tax of its
// attribution year (none when there is no such row).
QString settlementListSql(bool interim, CalcFilter calc);

// Prepares and binds the statement on the query; the pay base day places a retirement date in its
// pay month (0 when none is set: the calendar month).
void prepareSettlementList(db::Query &query, bool interim, const SettlementSearch &search, int payDay);

} // namespace insa::procs::settlement
