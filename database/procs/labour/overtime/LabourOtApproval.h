#pragma once

#include "database/procs/labour/attendance/LabourApproval.h"
#include "database/procs/overtime/OtApproval.h"

#include <QString>

// Who approves the labourers' overtime applications of one day, and over which departments.
namespace insa::labour {

// The level column (SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN of QG105MS) and the
// department path prefix (empty: every department) of an approval (`approving`) or withdrawal for
// the user, the selected department's path `path` being R_CODE. The division's teams must be
// approved first (teamCheck) when a division head outside personnel approves. An empty column:
// the user has no level.
insa::procs::labour::DayLevel SelectLabourOtDayLevel(
    const insa::procs::labour::DayApprover &who, const QString &path, bool approving);

// The labourers are placed by their work area (procs::labour::LabourOtDeptSql) on every overtime
// approval: the monthly ones take OtApprovalRequest's default, the approval by date these two.

// The approval (or, with approve false, the withdrawal) of the level's column over its prefix of
// the day's applications (QG105MS); the writer's audit columns are the caller's to set.
insa::overtime::OtApprovalRequest LabourOtDayRequest(
    const insa::procs::labour::DayLevel &level, const QString &day, bool approve = true);

// Whether a row of the day's applications carries 'Y' in the column.
bool LabourOtDayHas(insa::db::Connection &connection, const QString &day, const QString &column);

} // namespace insa::labour
