#pragma once

#include "platform/office/Sheet.h"

#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace insa::data {
class DataSet;
}
namespace insa::db {
class Connection;
class Query;
} // namespace insa::db
namespace insa::widgets {
class Grid;
class MemGrid;
} // namespace insa::widgets

// The quiet export of an in-memory grid: no questions but the save dialog when askFileName is set
// (its default name is fileName); an existing file is overwritten. message receives the written
// file's full path, or a text starting with "^" when nothing was written. The title cell is
// written only when title is not empty. Columns of the number types (not Byte) whose display
// format has no "-" are written as numbers, every other column as texts.
void ExportRealGridToXls(
    insa::widgets::MemGrid *grid, const QString &title, bool askFileName, QString &message, const QString &fileName);

namespace insa::excel {

// The sheets of the export sources: the title, the column titles and one row per record.
// - data-aware grid: every column (hidden ones too) with its title, and the captions of its shown
//   column groups over the first column of each group; the field of the column, a
//   numeric field as a number (its value, not its display text), any other by its display text;
// - dataset: every field by its name, values as for the grid;
// - in-memory grid: every column with its title; a cell that reads as a plain number is a number;
// - query: every field by its name, numbers as numbers; the query's remaining rows are read.
office::Sheet sheetOf(const widgets::Grid &grid, const QString &title);
office::Sheet sheetOf(const data::DataSet &dataSet, const QString &title);
office::Sheet sheetOf(const widgets::MemGrid &grid, const QString &title);
office::Sheet sheetOf(db::Query &query, const QString &title);

// What the Excel button's export needs from the screen that runs it.
struct ExportForm
{
    QWidget *owner = nullptr;
    QString caption; // the screen's caption: the title of the sheet
    QString programId; // the save dialog's default file name when there is no caption (status panel 0)
    std::function<void(const QString &)> showStatus; // the screen's status-bar notice
};

// The Excel button's export of a data-aware grid, an in-memory grid or a dataset (any other
// object gives the title alone). A grid without an open dataset, or a closed dataset, is refused
// with "조회 결과가 없습니다. 조회를 먼저 하십시오." in the status bar; an in-memory grid is
// exported even without rows. Then the save dialog, the overwrite question, the file and the
// offer to open it (office::exportToXls).
void exportToXls(const ExportForm &form, QObject *source, const QString &subtitle);
// The same for a query: a statement that has not run as a SELECT is refused like a closed
// dataset.
void exportToXls(const ExportForm &form, db::Query &query, const QString &subtitle);

// The query export: runs the SELECT on the connection and writes its rows into a new workbook
// that the desktop opens (title in A1, field names in row 2, records from row 3), with the
// hourglass cursor meanwhile.
void exportSqlToWorkbook(QWidget *owner, db::Connection &connection, const QString &sql, const QString &title);

} // namespace insa::excel
