#pragma once

#include "database/procs/labour/attendance/LabourApproval.h"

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

} // namespace insa::labour
