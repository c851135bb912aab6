#pragma once

// Small worksheets written both as .xlsx and as Excel 97-2003 .xls: a cell that reads as a
// number is written as one, anything else as text; an empty cell is left out.

#include "tests/platform/office/Biff8Workbook.h"

#include <QDir>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace insa::test {

using SheetRows = QList<QStringList>;

// Every non-empty cell with whether it reads as a number.
template <class F> void forEachCell(const SheetRows &rows, F &&write)
{
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows.at(r).size(); ++c) {
            const QString &cell = rows.at(r).at(c);
            bool number = false;
            const double value = cell.toDouble(&number);
            if (!cell.isEmpty())
                write(int(r), int(c), cell, number, value);
        }
}

inline QString writeXlsx(const QString &path, const SheetRows &rows)
{
    lxw_workbook *book = workbook_new(path.toUtf8().constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    forEachCell(rows, [&](int r, int c, const QString &cell, const bool number, double value) {
        if (number)
            worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), value, nullptr);
        else
            worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), cell.toUtf8().constData(), nullptr);
    });
    workbook_close(book);
    return path;
}

inline QString writeXls(const QString &path, const SheetRows &rows)
{
    Biff8Book book;
    Biff8Sheet sheet;
    forEachCell(rows, [&](int r, int c, const QString &cell, const bool number, double value) {
        if (number)
            sheet.number(r, c, value);
        else
            sheet.label(r, c, cell);
    });
    book.sheets = { sheet };
    writeBytes(path, compoundFile(book.stream()));
    return path;
}

// The same sheet in both forms, by the extension asked for.
inline QString writeWorkbook(
    const QTemporaryDir &dir, const QString &name, const QString &extension, const SheetRows &rows)
{
    const QString path = QDir(dir.path()).filePath(name + QStringLiteral(".") + extension);
    return extension == u"xls" ? writeXls(path, rows) : writeXlsx(path, rows);
}

} // namespace insa::test
