/*
 * Turns a user's duties into one approval column with a department prefix, and that pair into a
 * request on the labourers' overtime rows of a single day. The probe at the end asks the same rows
 * whether a column is already set.
 */
#include "database/procs/labour/overtime/LabourOtApproval.h"

#include "database/procs/attendance/ApprovalFlag.h"
#include "database/procs/overtime/OtApproval.h"

namespace insa::labour {

using procs::labour::DayApprover;
using procs::labour::DayLevel;

namespace {

bool hasDuty(const DayApprover &who, std::initializer_list<const char *> duties)
{
    for (const char *d : duties)
        if (who.duties.contains(QLatin1String(d)))
            return true;
    return false;
}

// The last field is true for every column but kOtHrColumn.
DayLevel level(const QString &column, const QString &prefix, bool teamCheck = false)
{
    return { column, prefix, teamCheck, column != overtime::kOtHrColumn };
}

} // namespace

DayLevel SelectLabourOtDayLevel(const DayApprover &who, const QString &path, bool approving)
{
    // A path shorter than 16 characters is taken whole.
    const QString section = path.left(16);
    const bool teamDuty = hasDuty(who, { "04", "90" }) || who.teamLike;
    // The first match wins: the division tick beats the personnel tick, and both beat the duties.
    // This branch always returns a column, down to the team column for a user without any duty.
    if (who.hr) {
        if (who.hrDivisionTicked)
            return level(overtime::kOtDivisionColumn, {});
        if (who.hrTicked)
            return level(hasDuty(who, { "14" }) ? overtime::kOtFinalColumn : overtime::kOtHrColumn, {});
        if (hasDuty(who, { "08" }))
            return level(overtime::kOtDivisionColumn, section);
        return level(overtime::kOtTeamColumn, teamDuty ? path : section);
    }
    // Tested before the team duty, so a user holding both "08" and "04" acts on the division
    // column. Passing `approving` as teamCheck leaves the check out of a withdrawal.
    if (hasDuty(who, { "14", "17", "08" }))
        return level(overtime::kOtDivisionColumn, section, approving);
    // A team leader approves his whole path but withdraws over the team (20 characters). Anybody
    // else approves nothing and so withdraws nothing either: a withdrawal is the approver's own.
    if (teamDuty)
        return level(overtime::kOtTeamColumn, approving ? path : path.left(20));
    return {};
}

overtime::OtApprovalRequest LabourOtDayRequest(const DayLevel &level, const QString &day, bool approve)
{
    overtime::OtApprovalRequest request;
    request.table = procs::attendance::ApprovalTable::LabourOvertime;
    request.labourerDept = procs::attendance::DeptSource::WorkArea;
    request.column = level.column;
    request.scope = level.prefix;
    request.approve = approve;
    // One day fills all four dates, which keeps the range to that day.
    request.fromDate = request.toDate = request.orderDate = request.treeDate = day;
    return request;
}

bool LabourOtDayHas(db::Connection &connection, const QString &day, const QString &column)
{
    procs::attendance::ApprovalChange probe;
    probe.table = procs::attendance::ApprovalTable::LabourOvertime;
    probe.deptSource = procs::attendance::DeptSource::WorkArea;
    probe.column = column;
    probe.fromDate = probe.toDate = day;
    // The column is its own only blocker, so the answer tells whether that very column is set.
    probe.blockers = { column };
    return procs::attendance::HigherLevelStands(connection, probe);
}

} // namespace insa::labour
