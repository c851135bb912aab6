#pragma once

#include "database/procs/settlement/FilingFile.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

namespace insa::db {
class Connection;
class Query;
} // namespace insa::db

// The earned-income filing file of a settlement year (screen QEI150): the year's computed
// year-end settlements with the values the records read, the guards, records A, B and C, the
// detail records of each employee through one hook per kind, the file-created mark
// (QE020MS.YCAL_CLOSE_YN) and the copy of the dependant counts into the pay base. Rules in
// docs/settlement.md "Earned-income filing file".
namespace insa::procs::settlement {

// One row of the year's list: a computed QE020MS row with its employee. Every amount and count
// the records and the list read is in `amounts` under its column name (upper case), the derived
// ones included (see earnedIncomeRows).
struct EarnedIncomeRow
{
    QString empNo, empName, socId, residentYn, cntryCode, cntryName, cntryIoType;
    QString deptName, kindName, posName, clsName; // as of the settlement's end date
    QString type, calcYn, closeYn, mngNo, bgnDate, endDate;
    QString houseName; // "1" head of household, else "2"
    QString mateYn, womnYn; // YCAL_HM1D_MATE_YN, YCAL_HM2D_WOMN_YN
    QHash<QString, qint64> amounts;

    qint64 amount(const QString &column) const { return amounts.value(column); }
    bool national() const { return cntryIoType == u"I"; }
};

// The effective tax rate in tenths of a percent: 1000 x tax / total pay rounded half away from
// zero (3.45 % gives 35); 0 when the tax or the total pay is 0.
qint64 realRate(qint64 taxCalcAmt, qint64 incmTotAmt);

// The year's list in the list's order (management number descending, none first; name; number):
// every QE020MS row of the year with YCAL_CALC_YN 'Y' that has an employee master row.
// `employeeColumns` is the select list of the employee columns over QA010MS B as of
// A.YCAL_END_DATE (EmpColumnsSQL of the framework, ending with a comma).
QVector<EarnedIncomeRow> earnedIncomeRows(
    db::Connection &connection, const QString &year, const QString &employeeColumns);

// The guards before the file of the year is written: "" when it may be written, else the refusal
// (caption "생성불가"). A row whose YCAL_CALC_YN is NULL is not computed.
QString earnedIncomeFilingGuard(db::Connection &connection, const QString &year);

// Whether a settlement of the year carries the file-created mark.
bool earnedIncomeFileMarked(db::Connection &connection, const QString &year);

// Record B's totals, summed over the rows written.
struct EarnedIncomeTotals
{
    qint64 rows = 0;
    qint64 incmTotAmt = 0;
    qint64 taxCalcIncmAmt = 0;
    qint64 taxCalcResdAmt = 0;
    qint64 taxCalcSpcAmt = 0;
    qint64 taxCalcTotAmt() const { return taxCalcIncmAmt + taxCalcResdAmt + taxCalcSpcAmt; }

    static EarnedIncomeTotals of(const QVector<EarnedIncomeRow> &rows);
};

// The detail records of one kind (D previous employers, E dependants, F pension savings, G rent
// and housing loans, H donation groups, I donations of the year). A kind reads its rows once
// before the file is created, and then writes an employee's records after his C record when the
// employee's count of that kind says he has some.
class EarnedIncomeDetail
{
public:
    virtual ~EarnedIncomeDetail() = default;
    // Reads the year's rows of the kind.
    virtual void read(db::Connection &connection, const QString &year) = 0;
    // The rows read (record B counts those of kind D).
    virtual qint64 rowCount() const = 0;
    // The employee's records of the kind, in file order; `serial` is his place in the list.
    virtual QVector<text::FixedWidthRecord> records(
        const EarnedIncomeRow &row, int serial, const FilingCompany &company) const = 0;
};

// One hook per detail kind, in the order they follow an employee's C record; an empty hook writes
// nothing.
struct EarnedIncomeDetails
{
    enum Kind { D, E, F, G, H, I, KindCount };
    std::unique_ptr<EarnedIncomeDetail> kinds[KindCount];

    // Whether the employee has records of the kind (by the counts of his row).
    static bool applies(Kind kind, const EarnedIncomeRow &row);
};

// The detail kinds the file writes.
EarnedIncomeDetails earnedIncomeDetails();

// The records (2010 bytes each), invalid when a value does not fit (see requireValid).
text::FixedWidthRecord earnedIncomeRecordA(
    const FilingCompany &company, const FilingContact &contact, const QString &submissionDate, const QString &year);
text::FixedWidthRecord earnedIncomeRecordB(
    const FilingCompany &company, const QString &year, const EarnedIncomeTotals &totals, qint64 previousEmployers);
text::FixedWidthRecord earnedIncomeRecordC(const EarnedIncomeRow &row, int serial, const FilingCompany &company);

inline constexpr int kEarnedIncomeRecordLength = 2010;

// Writes the file of the listed rows to `path` and marks them, all or nothing (as the retirement
// income file): the detail kinds are read first, the records go to a temporary file beside
// `path`, and the mark (by key, on the written rows still computed and not yet marked) is set in
// the transaction that commits once that file has replaced `path`. Throws FilingRefused,
// db::DbError or std::runtime_error; then `path` is as it was and no mark is set. Returns the
// number of rows marked.
struct EarnedIncomeFilingRun
{
    QString path;
    QString year;
    QString submissionDate; // the workstation's date
    FilingCompany company;
    FilingContact contact;
    QString userEmpNo, userIp; // audit columns of the mark
};
int writeEarnedIncomeFile(db::Connection &connection, const EarnedIncomeFilingRun &run,
    const QVector<EarnedIncomeRow> &rows, EarnedIncomeDetails &details, FilingWarnings *warnings = nullptr);

// "생성취소": takes the mark off every settlement of the year, computed or not, in a transaction
// of its own; returns the rows changed.
int cancelEarnedIncomeFiling(
    db::Connection &connection, const QString &year, const QString &userEmpNo, const QString &userIp);

// "부양가족 update": the dependant counts of the year-end settlements (YCAL_TYPE '1') of the list
// written into the pay base (QD040MS) with the audit columns that `bindAudit` binds
// (:pU_EMP_NO, :pU_IP, :pU_DATE), all in one transaction; a failed row undoes every row. Returns
// the pay-base rows changed.
int updatePayDependants(db::Connection &connection, const QVector<EarnedIncomeRow> &rows,
    const std::function<void(db::Query &)> &bindAudit);

} // namespace insa::procs::settlement
