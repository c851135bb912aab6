/*
 * Loads the first worksheet of a workbook into the database, all rows or none. importWorksheet
 * asks for the file and shows the outcome; importWorksheetFile does the work and reports by its
 * return text, where empty means success. The sheet is read before the transaction opens, then one
 * prepared insert runs again for each row kept. Leaving before the commit also undoes what the
 * `before` step did through the connection.
 */
#include "workforce/WorksheetImport.h"

#include "framework/forms/ZQI020.h"
#include "framework/lib/MsgBox.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/office/Workbook.h"
#include "platform/widgets/Dialogs.h"

namespace insa::payroll {

namespace {

const QString kCancelled = QStringLiteral("작업이 취소되었습니다. Data확인요망-");

bool allEmpty(const QStringList &cells)
{
    for (const QString &c : cells)
        if (!c.trimmed().isEmpty())
            return false;
    return true;
}

} // namespace

QString importWorksheetFile(
    db::Connection &connection, const QString &file, const WorksheetImport &import, int *rowsImported)
{
    if (rowsImported)
        *rowsImported = 0;
    QString why;
    const std::optional<QList<QStringList>> rows = office::readFirstWorksheet(file, -1, &why);
    if (!rows)
        return file + (why.isEmpty() ? QString() : QStringLiteral(" ") + why);
    try {
        db::Transaction transaction(connection);
        if (import.before)
            import.before(connection);
        db::Query insert(connection);
        insert.prepare(import.insertSql);
        // Bound once: these and the audit values hold for every row, while the loop rebinds only
        // the cell parameters.
        for (const auto &[name, value] : import.fixedParams)
            insert.bind(name, value);
        forms::bindAudit(insert);
        int count = 0;
        // With headingRows 1 the loop starts at index 1, the second row. A sheet without data rows
        // still commits, so the work of `before` stays.
        for (qsizetype r = import.headingRows; r < rows->size(); ++r) {
            const QStringList &cells = rows->at(r);
            if (import.keyColumn >= 0 ? cells.value(import.keyColumn).trimmed().isEmpty() : allEmpty(cells))
                continue;
            // Joined to the message without a separator: "A01" and "bad date" give "A01bad date".
            const QString where = import.failureColumn >= 0 ? cells.value(import.failureColumn).trimmed() : QString();
            if (import.checkRow) {
                const QString fault = import.checkRow(cells);
                if (!fault.isEmpty())
                    return where + fault;
            }
            // value(c) is empty past the end of a short row, so no cell of the row before stays
            // bound.
            for (qsizetype c = 0; c < import.cellParams.size(); ++c)
                if (!import.cellParams.at(c).isEmpty())
                    insert.bind(import.cellParams.at(c), cells.value(c).trimmed());
            try {
                insert.exec();
            } catch (const db::DbError &e) {
                return where + e.message();
            }
            ++count;
        }
        transaction.commit();
        if (rowsImported)
            *rowsImported = count;
        return {};
    } catch (const db::DbError &e) {
        return e.message();
    }
}

bool importWorksheet(QWidget *owner, db::Connection &connection, const WorksheetImport &import)
{
    const QString file = widgets::Dialogs::instance().openFileName(
        owner, QStringLiteral("Excel Import"), QString(), QStringLiteral("Excel (*.xls *.xlsx)"));
    if (file.isEmpty())
        return false;
    const QString failure = importWorksheetFile(connection, file, import);
    if (!failure.isEmpty()) {
        MsgBox(kCancelled + failure, QStringLiteral("작업 취소"), MsgError);
        return false;
    }
    MsgBox(QStringLiteral("작업을 완료 하였습니다."), QStringLiteral("작업 완료"), MsgInformation);
    return true;
}

} // namespace insa::payroll
