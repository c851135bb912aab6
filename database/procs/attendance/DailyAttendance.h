#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace insa::db {
class Connection;
}

// The daily attendance (QB040MS) that PR_QBI050_01 writes: the generation of a day's missing rows
// and the approvals of a level, without widgets. Both run on the caller's connection inside its
// transaction, and each call is all or nothing.
namespace insa::procs::attendance {

// Refusals, raised as "ORA-20nnn: text".
enum DailyRefusal {
    kBadApprovalKind = 20501, // a kind/value pair other than X/X, T/X, or T, B, A, F with Y or N
    kBadDay = 20502, // the month or the day is not a real one
    kClosedMonth = 20503, // the month's attendance is closed
    kHrApprovedDay = 20504, // generation on a day that carries an HR approval
    kTeamApprovedDay = 20505, // generation by a user outside HR on a team-approved day of the scope
    kFutureDay = 20506, // a day after the server's date
    kNoScope = 20507, // the whole company (empty department path) by a user outside HR
    kNoPayDay = 20508, // QJ010MS has no pay day
    kOutsidePeriod = 20509, // the day lies outside the month's pay period
    kHigherApproval = 20510, // a withdrawal while a higher level is approved in the scope
};

// The state of an employee on a day that decides the recorded kind by itself. The smallest code
// found wins: "00" a work exception (no attendance at all), "01" an accumulated rest-day
// exception, "11" or "20" a personnel order (leave of absence, injury on duty) in force, "99" a
// maternity leave period. None: std::nullopt.
std::optional<QString> DailyState(db::Connection &connection, const QString &empNo, const QString &day);

// The work kind a state gives on a day: "00" none (empty), "01" "21" on Saturday and Sunday and
// "01" on other days, "11" "11", "20" "12", "99" "35".
QString stateKind(const QString &state, const QString &day);

// The kind and shift a generated row gets.
struct GeneratedDay
{
    QString workKind;
    QString workPart;
};

// What the generation knows of an employee's day.
struct DayFacts
{
    QString day; // 'YYYY-MM-DD'
    QString state; // DailyState, empty when none ("00" never: such employees get no row)
    QString planKind; // QB020MS WORK_KIND of the day, empty without a plan row
    QString planPart; // QB020MS WORK_PART
    bool overtimeApplied = false; // a QB060MS row of the day exists
};

// The generation rule: the state's kind; else the plan's kind ('91' and '92' as '01') with the
// plan's shift (unless empty or '99'); without a plan '21' on Saturday and Sunday and '01'
// otherwise; beside an overtime application a planned or default kind other than '01', '22' and
// '23' becomes '01'. A shift not taken from the plan is '01'.
GeneratedDay generatedDay(const DayFacts &facts);

// One call of PR_QBI050_01, as the daily screens pass it.
struct DailyRequest
{
    QString workMonth; // pWORK_MONT 'YYYYMM'
    QString workDate; // pWORK_DATE 'YYYY-MM-DD'
    QString deptDate; // pDEPT_DATE: the date of the departments; empty = the day
    QString deptPath; // pDEPT_CODE: a department path prefix; empty = every department
    QString apprKind; // pAPPR_KIND: 'X' or 'T' (generation); 'T', 'B', 'A', 'F' (approval level)
    QString apprYn; // pAPPR_YN: 'X' generation, 'Y' approve, 'N' withdraw
    QString userEmpNo;
    QString userIp;
};

// The approval levels of QB040MS above a flag, in their order TEAM_APPR_YN < BON_APPR_YN <
// AFF_APPR_YN < FINA_APPR_YN (empty for the final level or another name).
QStringList levelsAbove(const QString &column);

// Whether a QB040MS row from `fromDate` to `toDate` of an employee in the scope (the department
// rule of SetApprovalFlag: the path prefix, the order date and the tree date) carries 'Y' in one
// of the approval columns. Days under the employee's work exception are left out, as the
// approvals leave them alone. Withdrawing a level is refused while a level above it is set.
bool anyApproved(db::Connection &connection, const QStringList &columns, const QString &fromDate, const QString &toDate,
    const QString &deptPath, const QString &orderDate, const QString &treeDate = {});

// Runs the request: the missing rows of the day (apprYn 'X') or the approval or withdrawal of a
// level. Returns the number of rows inserted or changed. Raises the refusals above.
int runDailyAttendance(db::Connection &connection, const DailyRequest &request);

} // namespace insa::procs::attendance
