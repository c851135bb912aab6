#pragma once

#include "platform/widgets/Grid.h"

#include <QColor>
#include <QString>

// What the labourers' daily screens list alike.
namespace insa::labour {

// The background of an open approval ("Ｘ") in their grids.
inline const QColor kOpenMark(200, 220, 240);

// A grid column that carries a field without showing it.
widgets::GridColumn hiddenColumn(const char *field);

// The labourers of the whole company for the day :pDAY, under contract by the narrower test:
// those without a row of the day and, with `teamOpen`, also those whose row lacks the team
// approval. Columns LAB_NO, LAB_K_NAME, CONT_NAME, WORK_AREA_NAME, DEPT_NAME, by LAB_NO.
QString missingLabourersSql(bool teamOpen);

} // namespace insa::labour
