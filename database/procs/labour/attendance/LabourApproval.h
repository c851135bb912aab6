#pragma once

#include "database/procs/attendance/ApprovalFlag.h"
#include "database/procs/labour/attendance/LabourDaily.h"

#include <QSet>
#include <QString>

namespace insa::db {
class Connection;
}

// The approval of a labourers' day (QG100MS) level by level: team leader (TEAM_APPR_YN),
// division head (BON_APPR_YN), personnel department (AFF_APPR_YN) and final (FINA_APPR_YN), each
// for a department subtree of the work areas in the tree valid on the day, or for the whole day.
namespace insa::procs::labour {

inline const QString kDayTeam = QStringLiteral("TEAM_APPR_YN");
inline const QString kDayDivision = QStringLiteral("BON_APPR_YN");
inline const QString kDayHr = QStringLiteral("AFF_APPR_YN");
inline const QString kDayFinal = QStringLiteral("FINA_APPR_YN");

// Who presses "결재" or "결재취소".
struct DayApprover
{
    bool hr = false; // the own post's personnel right
    bool hrTicked = false; // "인사"
    bool hrDivisionTicked = false; // "인사_본부"
    QSet<QString> duties; // duty codes of the user's manager posts
    bool teamLike = false; // one of the users who approve like a team leader (information value 94)
};

// The level of a press: its column, the department path prefix (empty: the whole day), whether
// the division's teams must all be team-approved first, and whether the question names the
// department (the final level names it empty). An empty column: the user has no level.
struct DayLevel
{
    QString column;
    QString prefix;
    bool teamCheck = false;
    bool namesDept = false;
};

// The level for the selected department's team key (its 20-character path; the division key is
// its first 16 characters).
DayLevel SelectDayLevel(const DayApprover &who, const QString &teamKey, bool approving);

// Where the labourers' overtime approvals, by date and by month, place a labourer: his work area
// (QG010MS.WORK_AREA) as it stands, whatever department his wage row names; so a labourer moved to
// another area is approved by the new area's approvers from the day he works there. The column of
// the QG010MS row `alias`, for the statements that list or check those departments.
QString LabourOtDeptSql(const QString &alias);

// Whether every row of the day of the labourers with a wage row on or before it whose department
// lies, in the affiliated tree valid at treeDate, among the teams (type '2' or '3') of the
// division carries the team approval; false also when there is no such row.
// The rows read: the day's attendance (QG100MS, TEAM_APPR_YN; the department for lists) or its
// overtime applications (QG105MS, SECT_APPR_YN; the department of LabourOtDeptSql).
enum class TeamRows { Attendance, Overtime };
bool divisionTeamsApproved(db::Connection &connection, const QString &day, const QString &divisionKey,
    const QString &treeDate, TeamRows rows = TeamRows::Attendance);

// Whether a row of the day carries 'Y' in the flag.
bool dayHasFlag(db::Connection &connection, const QString &day, const QString &column);

// One approval or withdrawal of a day.
struct DayApproval
{
    QString month; // the work month 'YYYYMM' whose closing locks the day
    QString day;
    QString column;
    QString prefix;
    bool approve = true;
    bool unified = false; // "인사_통합": team and division flags of the whole day at once
    Writer writer;
};

// The update of the request: the chain when approving (the division level needs the team level,
// the final level the personnel level), the higher levels as blockers when withdrawing (none
// above the personnel and final levels); the work areas in the tree valid on the day.
attendance::ApprovalChange dayApprovalChange(const DayApproval &request);

// The refusal of a withdrawal while a higher level stands on a row of the scope.
QString higherLevelRefusal(const QString &day);

// Approves or withdraws in the caller's transaction under the month's lock; approving first
// generates the missing planned rows and carries night shifts over, both within the prefix of the
// team and division levels and for everyone at the personnel and final levels. Raises DbError when the month is closed
// or a withdrawal meets a higher level. Returns the number of rows whose flags changed.
int runDayApproval(db::Connection &connection, const DayApproval &request);

} // namespace insa::procs::labour
