#pragma once

#include <QDate>
#include <QList>
#include <QString>

struct CompanyIdentity;

namespace insa::db {
class Connection;
}

// The labourers' monthly wage statement and the quarterly withholding receipt of daily income,
// mailed one page per person. Each page is a whole HTML document in memory ("text/html;
// charset=euc-kr"; the mail layer writes it as CP949); every value from the database is escaped.
namespace insa::messaging {

// One page and the person it goes to.
struct StatementPage
{
    QString no; // labourer number, or the earner's masked resident number
    QString name;
    QString email; // readable; empty when none is registered
    QString html;
};

// The wage statements of a labourer pay month 'YYYYMM': the labourers with a result of the month
// whose number starts with `labNoPrefix` (empty: all) and who have a wage row over the month before
// the 15th, in the order of their department at the 15th, then by number.
QList<StatementPage> buildLabourStatements(
    db::Connection &c, const QString &payYm, const QString &labNoPrefix, const CompanyIdentity &company);

// The first and last month 'MM' of a quarter "1/4" to "4/4"; false for any other text.
bool quarterMonths(const QString &quarter, QString *first, QString *last);

// The withholding receipts of a quarter ("1/4" to "4/4") of `year`: part-time settlements and
// labourer results united, summed per resident number and month, one page per earner in name
// order, dated `today`.
QList<StatementPage> buildQuarterReceipts(
    db::Connection &c, const QString &year, const QString &quarter, const CompanyIdentity &company, const QDate &today);

} // namespace insa::messaging
