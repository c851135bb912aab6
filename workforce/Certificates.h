#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace insa::db {
class Connection;
}
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Grid;
}

// The certificate requests (QA130MS) and their issue, shared by the request, issue and re-issue
// screens.
namespace insa::personnel {

// A request's key.
struct CertRequest
{
    QString empNo;
    QString applDate;
    QString seqNo;

    static CertRequest of(const data::DataSet &row);
};

// The request's issue check for an action word ("수정", "저장", "삭제", "발행"): the row's issue date,
// then a fresh read of the stored row. Refuses with a message box (caption word + "불가").
bool CheckNotIssued(db::Connection &db, const data::DataSet &row, const QString &action);

// The delete of an unissued request by its key (:pEMP_NO, :pCERT_APPL_DATE, :pCERT_APPL_SEQ_NO);
// an issued request stays, also when it was issued after the check.
QString DeleteUnissuedSQL();

// The grid's issue-number cells of requests without a number are painted RGB(200, 220, 255).
void MarkUnissued(widgets::Grid *grid);

// The register an issue number is kept in: the staff requests (QA130MS) or the labourer
// certificates (QG070MS), both with the number in CERT_PUBL_NO under a unique key.
enum class IssueRegister { Staff, Labourer };

// The next issue number of the year: the year and one more than the year's highest serial, four
// digits ("20250001" for the first); after 9999 the serial has five digits.
QString NextIssueNumber(db::Connection &db, const QString &year, IssueRegister reg = IssueRegister::Staff);

// Writes the next number of the year with `write` (which returns whether it recorded anything),
// inside the caller's open transaction; a number taken meanwhile by another workstation (a unique
// key violation) is followed by the next one. Returns the number written, or an empty text when
// `write` recorded nothing.
QString ReserveNextNumber(db::Connection &db, const QString &year, IssueRegister reg,
    const std::function<bool(const QString &number)> &write);

// Marks the request issued with the next number of the year, inside the caller's open transaction,
// so that the number stays reserved until the caller commits (or is released by its rollback).
// Numbers are unique: a number taken meanwhile by another workstation is followed by the next one.
// Returns the number, or an empty text when the request was issued meanwhile.
QString ReserveIssueNumber(db::Connection &db, const CertRequest &request, const QString &year,
    const QString &issueDate, const QString &issuerEmpNo, const QString &ip);

// A pay date moved off the weekend: a Saturday to the Monday after (+2), a Sunday to the Monday
// (+1). Another day or a text that is no date stays as it is.
QString ShiftWeekendPayDate(const QString &date);

// The monthly withholding receipt's row of the request (the employee's closed regular pay runs of
// the application date's year): the employee, the request and the twelve months; no row when the
// employee has no closed regular run that year.
std::unique_ptr<data::DataSet> MonthlyReceiptRows(
    db::Connection &db, const CertRequest &request, const QString &issueNumber);

// A resident number for a mail: the first seven digits ("800101-1") and the rest masked.
QString MaskedResidentNumber(const QString &socId);

} // namespace insa::personnel
