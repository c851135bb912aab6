#pragma once

#include <QString>
#include <optional>

namespace insa::db {
class Connection;
}

// The labourers' daily attendance (QG100MS): the contract test, the generations of a day's
// missing rows, the night-shift carry-over, the single save and the row rules that decide whether
// a change may run. Every statement runs on the caller's connection inside its transaction; the
// generations are one INSERT ... SELECT each that skips rows another workstation wrote meanwhile,
// so a rerun or a second workstation never doubles a row. Days are 'YYYY-MM-DD' texts.
namespace insa::procs::labour {

// Who writes: the signed-in employee number and the workstation's address (audit columns).
struct Writer
{
    QString empNo;
    QString ip;
};

// Whether the labourer of QG010MS row `alias` is under contract on the day `dayExpr` (an SQL
// expression of the caller's code): a start on or before it and no end or an end on or after it
// (Inclusive); the lists of missing and unapproved rows end the day before the contract's end
// (Narrow: an end after the day). Without a start a labourer is never under contract.
enum class ContractTest { Inclusive, Narrow };
QString underContractSql(const QString &alias, const QString &dayExpr, ContractTest test = ContractTest::Inclusive);

// The department set of a department generation: only the department whose path code equals the
// chosen one (Exact, 'X'), or every department whose path begins with it (Subtree, 'T').
enum class GenerationMode { Exact, Subtree };

// The rows of the day's missing labourers who work (QG010MS.WORK_AREA) in the department set of
// `pathCode` in the affiliated department tree valid on the day: the planned kind (empty without a
// plan), shift '01' with the department's hours of shift '01' on the day whatever the kind.
// Returns the rows inserted.
int generateForDepartment(
    db::Connection &connection, const QString &day, const QString &pathCode, GenerationMode mode, const Writer &writer);

// The rows of every missing labourer but the daily labourers (contract type '2'): a day off
// ('1') with shift '01' and no times. The plan is not read.
int generateForCompany(db::Connection &connection, const QString &day, const Writer &writer);

// The rows of the missing labourers that have a plan for the day, written when a day is approved:
// the planned kind '9' or '3' as planned; otherwise a day off ('1') on shift '99' without a clock
// row of the day, else the planned kind and shift; the department's hours of that shift. The
// labourer's department must lie in the affiliated tree of the day and, when `teamPrefix` is not
// empty, its path must begin with it. No input date or input employee.
int generateAtApproval(db::Connection &connection, const QString &day, const QString &teamPrefix, const Writer &writer);

// Minutes from a clock-in to a clock-out, both 'YYYYMMDDHH24MI'; std::nullopt when either is not
// such a time.
std::optional<int> clockSpanMinutes(const QString &clockIn, const QString &clockOut);

// After a night shift ('NT1' worked, kind '0', on the day before) whose clock span (the latest
// clock-in and the latest clock-out of that day) is longer than 10 hours, the labourer's row of
// the day becomes kind '0', whatever it was; the audit columns record the change. When `deptPrefix`
// is not empty only the labourers whose department (in the affiliated tree of the day) has a path
// beginning with it. Returns the rows changed.
int carryOverNightShift(
    db::Connection &connection, const QString &day, const Writer &writer, const QString &deptPrefix = {});

// One labourer's day as the daily screen saves it.
struct DayEntry
{
    QString labNo;
    QString labName; // for the refusal text
    QString day;
    QString workKind;
    QString workPart;
    QString atteTime; // 'HHMM'
    QString leavTime;
    QString workRem;
};

// The refusal of a kind '1', '2' or '3' beside an overtime application of the day (QG105MS):
// the text of the "중복" box. Empty when the save may run.
QString overtimeConflict(db::Connection &connection, const DayEntry &entry);

// Saves the day: the shift and times only for kinds '0', '4', '5', '7' (else empty); a new row
// with every approval flag 'N' and the input columns, an existing one updated (kind, times,
// shift, remark, audit). Returns the refusal text of overtimeConflict, nothing written, or an
// empty text when saved.
QString saveDay(db::Connection &connection, const DayEntry &entry, const Writer &writer);

// What the row rules look at for a change of day `day`.
struct RowRuleFacts
{
    QString action; // "수정", "삭제", "근태생성", "결재", "결재취소"
    QString month; // the work month 'YYYYMM'
    QString day;
    QString today; // the server's date
    bool monthClosed = false; // the labourer closing of the month (QG110MS WORK_CLOS)
    bool hrUser = false; // the user's own post has the personnel right
    bool dateRestrict = true; // information value '02'
    bool dailyScreen = true; // the HR- and team-approval rules hold on the daily screen only
    bool dayHrApproved = false; // a row of the day carries AFF_APPR_YN 'Y'
    bool deptTeamApproved = false; // a row of the chosen department's labourers carries TEAM_APPR_YN 'Y'
};

// The first rule that refuses, as the text of its error box (caption: action + "불가"); empty
// when the change may run.
QString rowRuleRefusal(const RowRuleFacts &facts);

// The date-restriction switch: information value '02' (QJ050MS), 'Y' when the row is missing.
bool dateRestrictOn(db::Connection &connection);

// Whether a row of the day carries the personnel department's approval.
bool dayHrApproved(db::Connection &connection, const QString &day);

} // namespace insa::procs::labour
