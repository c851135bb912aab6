#pragma once

#include "framework/lib/EmpInfo.h"

#include <QBoxLayout>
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

// Lets the last control of a row take the width left: removes the row's closing stretch.
inline void dropTrailingStretch(QBoxLayout *row)
{
    for (int i = row->count() - 1; i >= 0; --i)
        if (QLayoutItem *item = row->itemAt(i); item && item->spacerItem()) {
            delete row->takeAt(i);
            return;
        }
}

} // namespace insa::labour::monthly
