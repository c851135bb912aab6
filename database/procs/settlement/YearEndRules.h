#pragma once

#include <QString>

namespace insa::db {
class Connection;
class Query;
} // namespace insa::db

// The rules every year-end input screen applies in the same way (no widgets): which year and
// employee a user may work on, the periods of QE050MS, the refusals once a year is filed or an
// employee's settlement is complete, and the leaver window of a settlement year.
namespace insa::procs::settlement {

// The date ranges of a year's QE050MS row. Opening is the self-service screen's whole span, from
// the first day of input to the last day of the result period.
enum class YearEndPeriod { Input, Query, Result, Opening };

// True when exactly one QE050MS row of `year` holds the server's date between the period's
// bounds, both inclusive ('YYYY-MM-DD' text). An empty bound never contains the date; the
// workstation's clock plays no part.
bool yearEndPeriodOpen(db::Connection &connection, const QString &year, YearEndPeriod period);

// A settlement year is four digits whose leaver window starts on a valid date.
bool isSettlementYear(const QString &year);
// The leaver window of settlement year Y: (Y-1)-12-16 to Y-12-15; empty for a wrong year.
QString leaverWindowFrom(const QString &year);
QString leaverWindowTo(const QString &year);
// The condition of the employee lists of year Y over the master row under `alias` ("A"):
// "<alias>.EMP_ENT_DATE <= COALESCE(<alias>.EMP_RET_DATE, Y-12-15) and
// COALESCE(<alias>.EMP_RET_DATE, '2100-01-01') >= (Y-1)-12-16", with the parameters
// :pYE_FROM_DATE and :pYE_TO_DATE that bindLeaverWindow binds. Starts with " and ".
QString leaverWindowSql(const QString &alias);
void bindLeaverWindow(db::Query &query, const QString &year);
// The date as of which names and posts of an employee of year Y are shown (the window's to-date
// for a serving employee, his leaving date otherwise), as an SQL expression over `alias` with the
// parameter :pYE_TO_DATE.
QString leaverAsOfSql(const QString &alias);
// The attribution period of a new row of year Y: from the start of service when it lies in Y,
// else Y-01-01; to the leaving date when it lies in Y, else Y-12-31.
QString attributionStart(const QString &year, const QString &workBgnDate);
QString attributionEnd(const QString &year, const QString &retDate);
// A mid-year settlement (YCAL_TYPE '2') is for a leaver of the window only; an empty leaving
// date fails.
bool midYearSettlementAllowed(const QString &year, const QString &retDate);
// The refusal text of a mid-year settlement outside the window: the two bounds in double quotes.
QString midYearRefusal(const QString &year);

// Rule of the filed year: some QE020MS row of the year carries YCAL_CLOSE_YN 'Y' (the earned-
// income filing file exists), so no base data of that year may change.
bool yearEndFileCreated(db::Connection &connection, const QString &year);
// "파일생성이 완료되었으므로, " + work + " 할수 없습니다." (caption work + "불가").
QString fileCreatedRefusal(const QString &work);
// Rule of the settled employee: his QE020MS row of the year is calculated and filed.
bool yearEndSettled(db::Connection &connection, const QString &year, const QString &empNo);
// "연말(중도)정산이 완료되었으므로, " + work + " 할수 없습니다." (caption work + "불가").
QString settledRefusal(const QString &work);
QString refusalCaption(const QString &work);

// The year and employee a user works on. Staff with the HR right work on what they typed; any
// other user is held to his own number and to the year of the server's date less 365 days,
// whatever the edits hold. Every read and write of a year-end screen goes through this.
struct YearEndScope
{
    QString year;
    QString empNo;
    bool selfService = false;
};
YearEndScope yearEndScope(db::Connection &connection, bool hrStaff, const QString &sessionEmpNo,
    const QString &typedYear, const QString &typedEmpNo);

} // namespace insa::procs::settlement
