#pragma once

#include "platform/widgets/Grid.h"

#include <QStringList>

// The grid columns of the labourers' monthly results (QG120MS) under the captions the pay screens
// show them by, in the order asked; a field may be followed by ":caption" to be shown under
// another caption.
QVector<insa::widgets::GridColumn> payResultColumns(const QStringList &fields);
