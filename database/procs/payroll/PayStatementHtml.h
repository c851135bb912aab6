#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

struct CompanyIdentity;

namespace insa::db {
class Connection;
}

// The pay statement mailed to each employee: one HTML document per employee of a run, built in
// memory. The caller encodes the document as CP949 (the mail layer and platform/text do).
namespace insa::payroll {

// The two layouts of the statement. The period statements (one employee's months) show the month
// as stored and the run's remark; the monthly mail to everybody shows the month as 'YYYY-MM', the
// regular pay's confirmation paragraph and receipt line, no remark, and its own item lists
// (the deduction 'B013' "장기요양보험" listed, 'B003' named "가사1").
enum class PayStatementForm { Period, MonthlyMail };

// The statements to make: one employee's row of the period statement list, or (with
// `empNoPrefix`) every employee of a run whose number starts with `empNo` (empty: everybody).
struct PayStatementRequest
{
    QString payYm; // 'YYYYMM'
    QString payCode;
    QString payName; // shown in the title
    QString empNo;
    QString prevYm; // PAY_PREV_YM of the list row
    QString nextYm; // PAY_NEXT_YM of the list row
    bool empNoPrefix = false;
    PayStatementForm form = PayStatementForm::Period;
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
    QString empName;
    QString email; // the registered address, readable; empty when none
    QString html; // the whole document
    QString refusal; // why no document was made (too many items); empty when made
    bool ok() const { return refusal.isEmpty(); }
};

// The previous and next leave months of a run, as the period statement list reads them for its
// rows (statementMonthsSql over the run header's pay date); the calendar months around the pay
// month when the run has no header.
std::pair<QString, QString> runStatementMonths(db::Connection &c, const QString &payCode, const QString &payYm);

// The subject of a mailed statement: "하린서하산리조트 2006년 03월급여 메일".
QString payStatementSubject(const CompanyIdentity &company, const QString &payYm, const QString &payName);

// The head of every mailed statement page up to the opening body tag: the content type
// "text/html; charset=euc-kr" and the styles of the captions (.c), shaded values (.s), plain values
// (.v) and bordered boxes (table.b). Lines without line ends.
QStringList statementPageHead();
// The end of a statement page: the hidden link to the print page `printPage` under /img/pay/ of
// the company's image server with the query (values percent-encoded), the box with the pay
// contact, and the closing tags.
QStringList statementFooter(
    const CompanyIdentity &company, const QString &printPage, const QList<std::pair<const char *, QString>> &query);
// Whole won as "#,###,###": 0 prints nothing.
QString statementAmount(qint64 amount);

// Reads the run header (pay date, remark) of the request's month and code, forms the dates, reads
// the statement rows (one per employee with the statement flag) and builds one document per row.
QList<PayStatementDocument> buildPayStatements(
    db::Connection &c, const PayStatementRequest &request, const CompanyIdentity &company);

} // namespace insa::payroll
