/*
 * Turns grids, datasets and query results into a Sheet of titles and row texts, which the office
 * functions then write. The sheet builders keep a list of column kinds parallel to the column
 * titles and pass it with each row, so texts and kinds must stay in column order. The exportToXls
 * functions check for data where the source calls for it, build the sheet and hand it over with
 * the screen's context. The SQL export and the quiet grid export go straight to their own office
 * functions without that check.
 */
#include "framework/lib/ExcelExport.h"

#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/office/XlsExport.h"
#include "platform/office/XlsxWriter.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MemGrid.h"

#include <QApplication>
#include <QDate>

namespace insa::excel {

using office::ColumnKind;
using office::Sheet;

namespace {

ColumnKind fieldKind(const data::Field &field)
{
    return field.isNumeric() ? ColumnKind::Number : ColumnKind::Text;
}

// A numeric field passes its value, any other its display text.
QString fieldValue(const data::DataSet &dataSet, int row, const data::Field &field)
{
    return field.isNumeric() ? dataSet.textAt(row, field.index()) : dataSet.displayTextAt(row, field.index());
}

office::GridDataType gridType(widgets::MemDataType type)
{
    using office::GridDataType;
    using widgets::MemDataType;
    // There is no default label, so a compiler with switch warnings can point out a type added
    // later. String leaves the switch and ends as Other.
    switch (type) {
    case MemDataType::Byte:
        return GridDataType::Byte;
    case MemDataType::Short:
        return GridDataType::Short;
    case MemDataType::Small:
        return GridDataType::Small;
    case MemDataType::Word:
        return GridDataType::Word;
    case MemDataType::Long:
        return GridDataType::Long;
    case MemDataType::Float:
        return GridDataType::Float;
    case MemDataType::String:
        break;
    }
    return GridDataType::Other;
}

// Shared by the interactive and the quiet export, which differ only in how they choose the kinds.
// The caller gives one kind per grid column, in grid order.
Sheet memGridSheet(const widgets::MemGrid &grid, const QString &title, const QList<ColumnKind> &kinds)
{
    Sheet sheet;
    sheet.title = title;
    for (const widgets::MemColumn &column : grid.columns())
        sheet.columnTitles << column.title;
    for (int row = 0; row < grid.rowCount(); ++row)
        sheet.appendRow(grid.rowTexts(row), kinds);
    return sheet;
}

// The default file name takes the current date, so the context is built anew for each export.
office::XlsExportContext contextOf(const ExportForm &form)
{
    office::XlsExportContext context;
    context.owner = form.owner;
    context.defaultFileName = office::xls::exportFileName(form.caption, QDate::currentDate(), form.programId);
    context.showStatus = form.showStatus;
    return context;
}

// Returns true when the caller must stop. The notice is skipped when the form has no status
// function, because calling an empty std::function throws.
bool refuseWithoutData(const ExportForm &form, bool hasData)
{
    if (!hasData && form.showStatus)
        form.showStatus(office::xls::kNoData);
    return !hasData;
}

} // namespace

// Without a dataset the sheet still gets its column titles and captions, but no rows.
Sheet sheetOf(const widgets::Grid &grid, const QString &title)
{
    Sheet sheet;
    sheet.title = title;
    const data::DataSet *dataSet = grid.dataSet();
    // Fields are looked up once per column instead of once per cell. A missing field keeps its
    // place as a null pointer, so later texts do not shift to the left.
    QList<const data::Field *> fields;
    QList<ColumnKind> kinds;
    for (const widgets::GridColumn &column : grid.columns()) {
        sheet.columnTitles << column.title;
        // A column whose field the dataset lacks stays empty.
        const data::Field *field = dataSet ? dataSet->findField(column.field) : nullptr;
        fields << field;
        kinds << (field ? fieldKind(*field) : ColumnKind::Text);
    }
    // The shown column groups: each caption over the first column of its group.
    if (grid.bandsVisible())
        for (int c = 0; c < grid.columnCount(); ++c) {
            const int band = grid.bandOf(c);
            // A group starts where the band differs from the column before. Bands 0, 0, 1, -1, 1
            // put captions over columns 0, 2 and 4, so a group interrupted by a column without a
            // band gets its caption again.
            const bool starts = band >= 0 && (c == 0 || grid.bandOf(c - 1) != band);
            const QString caption = starts ? grid.bands().at(band).caption : QString();
            // The caption list is sized to all columns at the first caption found, which makes the
            // index below valid. Without captions it stays empty.
            if (!caption.isEmpty() && sheet.bandTitles.isEmpty())
                sheet.bandTitles = QStringList(grid.columnCount(), QString());
            if (!caption.isEmpty())
                sheet.bandTitles[c] = caption;
        }
    const int rows = dataSet ? dataSet->recordCount() : 0;
    for (int row = 0; row < rows; ++row) {
        QStringList texts;
        for (const data::Field *field : fields)
            texts << (field ? fieldValue(*dataSet, row, *field) : QString());
        sheet.appendRow(texts, kinds);
    }
    return sheet;
}

Sheet sheetOf(const data::DataSet &dataSet, const QString &title)
{
    Sheet sheet;
    sheet.title = title;
    QList<ColumnKind> kinds;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        sheet.columnTitles << dataSet.field(i).name();
        kinds << fieldKind(dataSet.field(i));
    }
    for (int row = 0; row < dataSet.recordCount(); ++row) {
        QStringList texts;
        for (int i = 0; i < dataSet.fieldCount(); ++i)
            texts << fieldValue(dataSet, row, dataSet.field(i));
        sheet.appendRow(texts, kinds);
    }
    return sheet;
}

// The kind is left to each cell's text, so one column can hold both numbers and texts.
Sheet sheetOf(const widgets::MemGrid &grid, const QString &title)
{
    return memGridSheet(grid, title, QList<ColumnKind>(grid.columnCount(), ColumnKind::Detect));
}

Sheet sheetOf(db::Query &query, const QString &title)
{
    Sheet sheet;
    sheet.title = title;
    QList<ColumnKind> kinds;
    for (const db::FieldInfo &field : query.fields()) {
        sheet.columnTitles << field.name;
        const bool number = field.kind == db::FieldKind::Integer || field.kind == db::FieldKind::Decimal;
        kinds << (number ? ColumnKind::Number : ColumnKind::Text);
    }
    // Reading moves the query forward to its end, so the caller can't read the same rows again
    // without running it anew.
    while (query.next()) {
        QStringList texts;
        for (int i = 0; i < query.fieldCount(); ++i)
            texts << query.str(i);
        sheet.appendRow(texts, kinds);
    }
    return sheet;
}

void exportToXls(const ExportForm &form, QObject *source, const QString &subtitle)
{
    const QString title = office::exportTitle(form.caption, subtitle);
    Sheet sheet;
    // A null source fails each of these casts and ends in the last branch, with a sheet that has
    // only its title.
    if (auto *grid = qobject_cast<widgets::Grid *>(source)) {
        if (refuseWithoutData(form, grid->dataSet() && grid->dataSet()->isActive()))
            return;
        sheet = sheetOf(*grid, title);
    } else if (auto *dataSet = qobject_cast<data::DataSet *>(source)) {
        if (refuseWithoutData(form, dataSet->isActive()))
            return;
        sheet = sheetOf(*dataSet, title);
    } else if (auto *memGrid = qobject_cast<widgets::MemGrid *>(source)) {
        sheet = sheetOf(*memGrid, title);
    } else {
        sheet.title = title;
    }
    office::exportToXls(sheet, contextOf(form));
}

void exportToXls(const ExportForm &form, db::Query &query, const QString &subtitle)
{
    // This comes before sheetOf, which would otherwise ask a statement without a result set for
    // fields and rows.
    if (refuseWithoutData(form, query.isSelect()))
        return;
    office::exportToXls(sheetOf(query, office::exportTitle(form.caption, subtitle)), contextOf(form));
}

void exportSqlToWorkbook(QWidget *owner, db::Connection &connection, const QString &sql, const QString &title)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on every way out, also when the query throws. Override
    // cursors form a stack, so each one set needs exactly one restore.
    struct Restore
    {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    db::Query query(connection, sql);
    query.exec();
    const Sheet sheet = sheetOf(query, title);
    // The rows are already in the sheet, so the query is closed before the workbook is written.
    query.close();
    office::exportToWorkbook(owner, sheet);
}

} // namespace insa::excel

// The grid must not be null. Kinds come from each column's type and format, not from its cells:
// the text 12 in a String column stays text here, while sheetOf would detect a number.
void ExportRealGridToXls(
    insa::widgets::MemGrid *grid, const QString &title, bool askFileName, QString &message, const QString &fileName)
{
    QList<insa::office::ColumnKind> kinds;
    for (const insa::widgets::MemColumn &column : grid->columns())
        kinds << insa::office::gridColumnKind(insa::excel::gridType(column.type), column.format);
    message = insa::office::exportXlsQuiet(grid, insa::excel::memGridSheet(*grid, title, kinds), askFileName, fileName);
}
