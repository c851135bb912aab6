#pragma once

#include "database/procs/settlement/FilingFile.h"

#include <QString>
#include <QVector>
#include <array>

namespace insa::db {
class Connection;
}

// The half-year simplified pay statement (screen QEI160): each employee's pay of a half through
// the payroll, month by month taxable and non-taxable; the company's pay of the half by month;
// and the statement file of records A, B and one C per employee. Rules in docs/settlement.md
// "Half-year simplified pay statement".
namespace insa::procs::settlement {

// A half of a year: its months, first and last day and its code in the file and the print.
struct HalfYear
{
    QString year;
    bool second = false;

    // "상반기" is the first half; any other text the second.
    static HalfYear of(const QString &year, const QString &halfText);
    QString firstMonth() const; // yyyymm
    QString lastMonth() const;
    QString firstDay() const; // yyyy-mm-dd
    QString lastDay() const;
    QString code() const; // "1" or "2"
};

// One employee with pay in the half. Month values are numbered 0 to 5 for the first to the sixth
// month of the half.
struct HalfYearRow
{
    QString empNo, empName, socId, cntryIoType, residentYn, cntryCode;
    QString deptName, kindName, posName, clsName; // as of the half's last day
    QString stBgnDate, stEndDate; // yyyymmdd
    std::array<qint64, 6> tax {}, ftax {}, tot {};

    qint64 taxTotal() const;
    qint64 ftaxTotal() const;
    qint64 totTotal() const;
};

// The employees with pay of the runs up to '10' in the half, by number descending. A month whose
// pay adds up to 0 counts as no month; an employee with pay in another month has a month below 0
// written as 0. `employeeColumns` is the select list of the employee columns over QA010MS B as of
// :pST_DATE (EmpColumnsSQL of the framework, ending with a comma).
QVector<HalfYearRow> halfYearRows(db::Connection &connection, const HalfYear &half, const QString &employeeColumns);

// One month of the company's pay in the half.
struct HalfYearMonth
{
    QString payYm;
    qint64 totAmt = 0; // regular pay, and leavers' settlements of run '01' but their accrued leave
    qint64 leaveAmt = 0; // leavers' accrued annual leave ('C002', 'C003'), "퇴사자적치년차"
    qint64 ftaxAmt = 0; // non-taxable pay
};
QVector<HalfYearMonth> halfYearSummary(db::Connection &connection, const HalfYear &half);

// The leavers' accrued annual leave of a month, per employee.
struct LeaverLeave
{
    QString empNo, empName, payYm;
    qint64 amount = 0;
};
QVector<LeaverLeave> leaversLeave(db::Connection &connection, const QString &payYm);

inline constexpr int kHalfYearRecordLength = 280;

text::FixedWidthRecord halfYearRecordA(
    const FilingCompany &company, const FilingContact &contact, const QString &submissionDate);
// Record B: the number of employees and their taxable pay, both over the C records.
text::FixedWidthRecord halfYearRecordB(
    const FilingCompany &company, const HalfYear &half, qint64 employees, qint64 taxTotal);
text::FixedWidthRecord halfYearRecordC(const HalfYearRow &row, int serial, const FilingCompany &company);

// Writes the file of the rows to `path`, all or nothing; throws FilingRefused or
// std::runtime_error.
void writeHalfYearFile(const QString &path, const HalfYear &half, const QString &submissionDate,
    const FilingCompany &company, const FilingContact &contact, const QVector<HalfYearRow> &rows,
    FilingWarnings *warnings = nullptr);

} // namespace insa::procs::settlement
