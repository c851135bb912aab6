#pragma once

#include <QList>
#include <QString>

struct CompanyIdentity;

namespace insa::db {
class Connection;
}

// The pay statement mailed to each employee: one HTML document per employee of a run, built in
// memory. The caller encodes the document as CP949 (the mail layer and platform/text do).
namespace insa::payroll {

// One row of the period statement list a statement is made for.
struct PayStatementRequest
{
    QString payYm; // 'YYYYMM'
    QString payCode;
    QString payName; // shown in the title
    QString empNo;
    QString prevYm; // PAY_PREV_YM of the list row
    QString nextYm; // PAY_NEXT_YM of the list row
};

// The statement date and the first counted day, 'YYYY-MM-DD' (empty when a code other than '01'
// has no run header).
struct PayStatementDates
{
    QString statementDate;
    QString startDate;
};
PayStatementDates payStatementDates(const QString &payCode, const QString &payYm, const QString &runPayDate);

struct PayStatementDocument
{
    QString empNo;
    QString html; // the whole document
    QString refusal; // why no document was made (too many items); empty when made
    bool ok() const { return refusal.isEmpty(); }
};

// Reads the run header (pay date, remark) of the request's month and code, forms the dates, reads
// the statement rows (one per employee with the statement flag) and builds one document per row.
QList<PayStatementDocument> buildPayStatements(
    db::Connection &c, const PayStatementRequest &request, const CompanyIdentity &company);

} // namespace insa::payroll
