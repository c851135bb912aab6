#pragma once

#include "database/procs/settlement/FilingFile.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace insa::db {
class Connection;
}

// The retirement income filing file of a year (screen QEI080): the year's list of retirement and
// interim settlements, the guards, records A, B, C and D, and the file-created mark
// (QE010MS.RCAL_CLOSE_YN). Rules in docs/settlement.md "Retirement income filing file".
namespace insa::procs::settlement {

// The company's fixed employee lists of the file (information values, docs/operations.md).
struct RetirementFilingLists
{
    QStringList guard; // left out of both counts of the guard
    QStringList excluded; // never listed nor written
    QStringList interimJoin; // their interim settlements are joined as a previous settlement
};

// One row of the year's list: the stored settlement, its employee, and the values derived for
// the list and the records.
struct RetirementFilingRow
{
    // Employee (names of kind, position, class and department as of the settlement's date).
    QString empNo, empName, socId, kindName, deptName, accDeptName, posName, clsName;
    QString residentYn, cntryCode, cntryIoType;
    // Settlement.
    QString retDate, type, calcYn, closeYn, retType, mngNo, bgnDate, storedEndDate, insuYn;
    QString bankName, bankNo, bankAcc, bankDate, bankCrDate;
    qint64 rptContYear = 0, rptContMon = 0, totYear = 0, totMon = 0;
    qint64 retAmt = 0, retTotAmt = 0, retRealAmt = 0, interAmt = 0, interTax = 0, taxAmt = 0;
    qint64 taxCalcIncmAmt = 0, taxCalcResdAmt = 0, taxCalcSpcAmt = 0, taxAmt2016 = 0, taxAmt3 = 0;
    qint64 taxYearAvgAmt3 = 0, asseStnd2016Amt = 0, yearDamt = 0, changeAmt = 0, changeDamt = 0;
    qint64 bankAmt = 0, bankTax = 0;
    bool bankTaxZero = false; // RCAL_BANK_TAX is 0 (not NULL)
    bool taxCalcComplete = false; // none of the three decided taxes is NULL
    // The interim settlement joined for an employee of the interim-join list.
    bool joined = false;
    QString joinedBgnDate, joinedEndDate; // yyyymmdd, "00000000" without a join
    qint64 joinedRptContYear = 0, joinedRptContMon = 0;
    QString workBgnDate;

    bool computed() const { return calcYn == u"Y"; }
    bool pension() const { return insuYn == u"Y"; }
    // The end date the list shows and the file writes: the stored one in the searched year, else
    // 1 January of that year.
    QString endDate(const QString &year) const;
    // The start of the service counted with a joined interim settlement (EMP_WORK_BGN_DATE).
    QString bgnDate3() const { return joined ? workBgnDate : bgnDate; }
    qint64 retTotalAmt() const { return interAmt + retTotAmt; }
    std::optional<qint64> taxCalcTotAmt() const;
    qint64 realTaxAmt() const { return taxAmt - interTax; }
    // The income tax on the pension transfer: the decided tax x transfer / retirement pay,
    // rounded half away from zero; 0 without the transfer.
    qint64 bankTax2() const;
};

// The year's list, in the list's order (management number descending, then date descending):
// both types, computed or not, of employees not excepted (EMP_EXEPT_YN <> 'Y') and not excluded.
// `employeeColumns` is the select list of the employee columns over QA010MS B as of
// A.RCAL_RET_DATE (EmpColumnsSQL of the framework, ending with a comma).
QVector<RetirementFilingRow> retirementFilingRows(db::Connection &connection, const QString &year,
    const RetirementFilingLists &lists, const QString &employeeColumns);

// The guards before a file of the year is written: "" when it may be written, else the refusal
// (caption "생성불가"). Rows of the guard list, and of leavers with less than 12 months from entry
// to leaving, count for neither guard.
QString retirementFilingGuard(db::Connection &connection, const QString &year, const QStringList &guardList);

// Whether a settlement of the year (1 January to 31 December) carries the file-created mark.
bool retirementFileMarked(db::Connection &connection, const QString &year);

// Record B's totals over the rows written: the search totals over every row, the decided taxes
// over the computed rows among them.
struct RetirementFilingTotals
{
    qint64 rows = 0;
    qint64 retTotalAmt = 0; // 12
    qint64 taxCalcIncmAmt = 0; // 14
    qint64 bankTax2 = 0; // 15
    qint64 computedIncmAmt = 0; // 17
    qint64 computedResdAmt = 0; // 19
    qint64 taxCalcSpcAmt = 0; // 21
    qint64 computedSpcAmt = 0; // part of 23

    static RetirementFilingTotals of(const QVector<RetirementFilingRow> &rows);
};

// The records (761 bytes each), invalid when a value does not fit (see requireValid).
text::FixedWidthRecord retirementRecordA(
    const FilingCompany &company, const FilingContact &contact, const QString &submissionDate);
text::FixedWidthRecord retirementRecordB(const FilingCompany &company, const RetirementFilingTotals &totals);
text::FixedWidthRecord retirementRecordC(
    const RetirementFilingRow &row, int serial, const QString &year, const FilingCompany &company);
text::FixedWidthRecord retirementRecordD(const RetirementFilingRow &row, int serial, const FilingCompany &company);

inline constexpr int kRetirementRecordLength = 761;

// Writes the file of the year's rows to `path` and marks the written computed rows, all or
// nothing: the records go to a temporary file beside `path`, the mark is set in a transaction
// that commits only once that file has replaced `path`. Throws FilingRefused (a value that does
// not fit, a company value missing), db::DbError, or std::runtime_error for a file error; then
// `path` is as it was and no mark is set. Returns the number of rows marked.
struct RetirementFilingRun
{
    QString path;
    QString year;
    QString submissionDate; // the workstation's date
    FilingCompany company;
    FilingContact contact;
    QString userEmpNo, userIp; // audit columns of the mark
};
int writeRetirementFile(db::Connection &connection, const RetirementFilingRun &run,
    const QVector<RetirementFilingRow> &rows, FilingWarnings *warnings = nullptr);

// "생성취소": takes the mark off every settlement of the year (1 January to 31 December) in a
// transaction of its own; returns the rows changed.
int cancelRetirementFiling(
    db::Connection &connection, const QString &year, const QString &userEmpNo, const QString &userIp);

} // namespace insa::procs::settlement
