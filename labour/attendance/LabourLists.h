#pragma once

#include "framework/lib/WorkPeriod.h"
#include "platform/widgets/Grid.h"

#include <QColor>
#include <QString>

class QWidget;
namespace insa::data {
class DataSet;
}
namespace insa::db {
class Query;
}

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

// Reads the rows of the query (prepared, bound and run) into the list and closes the query; the
// list is positioned on the row whose `field` holds `value` when one is given.
void fillList(data::DataSet *list, db::Query &query, const QString &field = {}, const QString &value = {});

// The text of a field at the list's current row; empty for a closed or empty list.
QString currentText(const data::DataSet *list, const char *field);

// The days of the work month from its period's start to `windowEnd` with the personnel and final
// marks of the labourers' rows, positioned on `day`; closed when the period has not begun.
void openLabourDays(data::DataSet *days, db::Query &query, const QString &month, const TQLabWorkVar &var,
    const QString &windowEnd, const QString &day);

// The list panel with the day's labourers of missingLabourersSql, or `emptyText` in a box (caption
// "입력완료") when there are none.
void showMissingLabourers(
    data::DataSet *list, QWidget *panel, db::Query &query, const QString &day, bool teamOpen, const QString &emptyText);

} // namespace insa::labour
