#pragma once

#include <QString>

namespace insa::db {
class Connection;
}

namespace insa::procs::settlement {

// The one year rule of the retirement income filing: a settlement (retirement or interim) belongs
// to the calendar year of its date. The filing of a year lists, marks and unmarks the settlements
// dated 1 January to 31 December of it; a filed settlement of that year locks every settlement of
// the year; the receipt and the management number carry that year.
QString retirementFilingYear(const QString &date);

// The dates of the year's filing: year-01-01 and year-12-31.
struct FilingWindow
{
    QString from, to;
};
FilingWindow retirementFilingWindow(const QString &year);

// Whether a filed settlement (RCAL_CLOSE_YN 'Y') of any employee and type is dated in the filing
// year of `retDate`, which locks a settlement row of that date. Both types follow the same rule;
// `type` is kept for the callers.
bool filedSettlementInWindow(db::Connection &connection, const QString &retDate, const QString &type);

// Whether the employee's regular pay has been settled as a leaver's (a '01' result with
// PAY_RCAL_YN 'Y'): until then his retirement settlement can be neither changed nor calculated.
bool leaversPaySettled(db::Connection &connection, const QString &empNo);

} // namespace insa::procs::settlement
