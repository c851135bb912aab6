#pragma once

#include "database/procs/common/WorkMonth.h"

#include <QString>
#include <optional>

namespace insa::db {
class Connection;
}
namespace insa::data {
class DataSet;
}

// The monthly closing of staff attendance and overtime (QB080MS): the checks that decide whether
// a month may be closed or reopened, the write of a flag, and the two lists the closing screen
// shows. Everything runs on the caller's connection; nothing here shows a widget.
namespace insa::attendance {

// The closing's two flags: WORK_CLOS (attendance) and OT_CLOS (overtime).
enum class ClosingFlag { Work, Overtime };

// A refusal: the message and the caption of its error box.
struct ClosingRefusal
{
    QString text;
    QString caption;
};
using ClosingVerdict = std::optional<ClosingRefusal>;

// 'YYYYMM' as the messages name it: 'YYYY-MM'.
QString closingMonthText(const QString &yearMonth);

// The pay of the month is closed, or its pay period has not ended by `var.Today`: the action
// (such as "월근태 마감") is refused. `var` is the month's working record (InitWorkVar); a pay flag
// that is not set is read from the database and kept in `var`.
ClosingVerdict payRefusal(db::Connection &db, TQWorkVar &var, const QString &action);

// Whether closing the flag of `var`'s month is refused: the previous month is open while
// attendance (applied overtime) exists up to its end; for attendance also a month without rows or
// with a row not approved by HR; the flag already closed (the state is reloaded into `var`).
ClosingVerdict closeRefusal(db::Connection &db, TQWorkVar &var, ClosingFlag flag);

// Whether reopening the flag of `var`'s month is refused: the next month's same flag is closed, or
// the flag is already open (the state is reloaded into `var`).
ClosingVerdict reopenRefusal(db::Connection &db, TQWorkVar &var, ClosingFlag flag);

// Who closes or reopens: the signed-in employee number and the workstation's address (the audit
// columns U_EMP_NO and U_IP; U_DATE is the server's time).
struct ClosingWriter
{
    QString empNo;
    QString ip;
};

// Sets the month's flag ('1' closed, '0' open) in the caller's transaction. Closing a month without
// a row creates it with the other flags '0', as one upsert on CLOS_MONT, so that two users closing
// the same new month leave one row; reopening a month without a row changes nothing.
void writeClosingFlag(
    db::Connection &db, const QString &yearMonth, ClosingFlag flag, bool closed, const ClosingWriter &writer);

// Closes or reopens the flag of `var`'s month in the caller's transaction: under the month lock
// that generation and approvals take (lockMonth), the refusals are checked again against what
// other workstations committed since the screen checked them; nothing is written when refused.
ClosingVerdict applyClosing(
    db::Connection &db, TQWorkVar &var, ClosingFlag flag, bool closed, const ClosingWriter &writer);

// The labourers' closing (QG110MS over QG100MS and QG106MS by LAB_DATE): the same checks, write
// and lock as the staff closing above, except that the overtime closing also refuses a month
// without overtime rows ("[YYYY-MM] OT 자료가 존재하지 않습니다.") or with a row the division
// approved and HR did not ("[YYYY-MM] 미결재 OT 자료가 존재합니다."); rows the division has not
// approved do not block.
ClosingVerdict payRefusal(db::Connection &db, TQLabWorkVar &var, const QString &action);
ClosingVerdict closeRefusal(db::Connection &db, TQLabWorkVar &var, ClosingFlag flag);
ClosingVerdict reopenRefusal(db::Connection &db, TQLabWorkVar &var, ClosingFlag flag);

// The row a labourer closing creates: both flags written, or (the screen closing attendance only)
// WORK_CLOS written and OT_CLOS left empty.
enum class LabourClosingRow { Both, WorkOnly };
void writeLabourClosingFlag(db::Connection &db, const QString &yearMonth, ClosingFlag flag, bool closed,
    const ClosingWriter &writer, LabourClosingRow row = LabourClosingRow::Both);
ClosingVerdict applyClosing(db::Connection &db, TQLabWorkVar &var, ClosingFlag flag, bool closed,
    const ClosingWriter &writer, LabourClosingRow row = LabourClosingRow::Both);

// The employee kinds of the closing lists: every kind, '02' or '06'.
enum class ClosingKinds { All, Regular, Contract };

// The attendance list of the period FromDate..ToDate into `list`: per department in use at ToDate
// (types other than '0' and '1', also without employees) SORT_ORD, DEPT_CODE, R_NAME, EMP_CNT (its
// non-executive employees of the kinds in service in the period, without a work exception over the
// whole period) and WORK_KIND_xx, the count of their day rows of each kind outside their work
// exceptions; ordered by SORT_ORD, DEPT_CODE. A list with rows ends with "합계" (the sums) and
// "대상인원" (per kind the company's employees with a day row of it), both SORT_ORD 999 and DEPT_CODE
// "ZZZZ", and stands on its first row.
void openWorkList(db::Connection &db, const TQWorkVar &var, ClosingKinds kinds, data::DataSet &list);
// The overtime list: as the attendance list for the employees eligible for overtime (kind '03' or
// an eligible position at either end of the period, executives included) with DAY_E_OT_TOT
// (extended plus Saturday hours) and DAY_N_OT_TOT (night hours) of their actual overtime, ending
// with "합계".
void openOvertimeList(db::Connection &db, const TQWorkVar &var, ClosingKinds kinds, data::DataSet &list);

// The work kinds of the attendance list, in column order.
extern const char *const kClosingWorkKinds[20];

} // namespace insa::attendance
