#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class QWidget;
namespace insa::db {
class Connection;
}

namespace insa::payroll {

// One worksheet import of payroll: the rows of a file's first worksheet after its heading rows,
// each inserted by one statement.
struct WorksheetImport
{
    // The INSERT; `:pU_EMP_NO`, `:pU_DATE` and `:pU_IP` take the audit values.
    QString insertSql;
    // Rows 1..headingRows of the sheet are headings.
    int headingRows = 1;
    // The parameter of each column from A on (its cell as text, missing cells empty); an empty
    // name leaves the column out.
    QStringList cellParams;
    // Further parameters with one value for every row (the period, ...).
    QList<std::pair<QString, QString>> fixedParams;
    // Runs first inside the import's transaction (deleting the rows the file replaces, ...).
    std::function<void(db::Connection &)> before;
    // When set (0-based), a row whose cell in this column is empty is skipped, whatever else it
    // holds; otherwise only rows whose cells are all empty are.
    int keyColumn = -1;
    // When set (0-based), the details of a failing row start with its cell in this column, so
    // that the user finds the row in the file.
    int failureColumn = -1;
    // Checks a row's cells before its insert; a non-empty result fails the file with that text.
    std::function<QString(const QStringList &cells)> checkRow;
};

// The whole import: a file dialog for an .xlsx or .xls workbook (cancelled: nothing happens and
// nothing is shown), its first worksheet read without a row of dates, then every row in one
// transaction, rows whose cells are all empty skipped. After the commit "작업을 완료 하였습니다."
// (caption "작업 완료"); a file that cannot be read or a row that fails rolls the whole file
// back and shows only "작업이 취소되었습니다. Data확인요망-" with the details. True when the file
// was imported.
bool importWorksheet(QWidget *owner, db::Connection &connection, const WorksheetImport &import);

// The same on a file already chosen, without messages: empty when imported, else the details.
// `rowsImported`, when given, counts the inserted rows.
QString importWorksheetFile(
    db::Connection &connection, const QString &file, const WorksheetImport &import, int *rowsImported = nullptr);

} // namespace insa::payroll
