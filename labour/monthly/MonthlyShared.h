#pragma once

#include "framework/lib/EmpInfo.h"

#include <QString>

// What the labourers' monthly screens share.
namespace insa::labour::monthly {

// The prefix of the day fields of their month grids.
inline const QString kDayPrefix = QStringLiteral("WORK_KIND_NAME_");

// A user whose own post belongs to the personnel department.
inline bool hrUser()
{
    return HasDeptRight(RightAffiliation, {});
}

} // namespace insa::labour::monthly
