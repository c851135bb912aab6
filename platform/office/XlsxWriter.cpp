/*
 * Writes a sheet into an .xlsx file through libxlsxwriter and, for the screens, hands the finished
 * file to an opener. The writer goes over the titles and cells once, noting the widest text of
 * each column on the way, and sets the column widths last. Errors travel as texts, an empty one
 * meaning success; the export turns a failure into a message box and an empty path.
 */
#include "platform/office/XlsxWriter.h"

#include "platform/office/XlsExport.h"
#include "platform/text/Cp949.h"
#include "platform/widgets/Dialogs.h"

#include <QDir>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <memory>

namespace insa::office {

namespace {

constexpr int kTitleRow = 0;
constexpr int kColumnTitleRow = 1;
constexpr int kFirstRecordRow = 2;
// The widest column Excel allows, in characters.
constexpr double kMaxColumnWidth = 255;

// Display width of a text in character units: wide (Hangul) characters count double, as the
// CP949 byte count does.
double textWidth(const QString &text)
{
    return double(text::cp949Size(text));
}

QString numberText(double value)
{
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is measured as "0.3", not as
    // "0.30000000000000004".
    return QString::number(value, 'g', 15);
}

} // namespace

QString XlsxWriter::writeFile(const QString &path, const Sheet &sheet)
{
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *book = workbook_new(file.constData());
    if (!book)
        return QStringLiteral("cannot create %1").arg(path);
    lxw_worksheet *ws = workbook_add_worksheet(book, nullptr);
    QList<double> widths(sheet.columnTitles.size(), 0);
    // Grows the list when a record has more cells than there are column titles. The sheet title is
    // not passed here, so a long one does not stretch column A.
    auto fit = [&](qsizetype column, double width) {
        if (column >= widths.size())
            widths.resize(column + 1, 0);
        widths[column] = std::max(widths[column], width);
    };
    lxw_error err = LXW_NO_ERROR;
    // Keeps the first error; a later call that succeeds must not hide it. Writing goes on after an
    // error, so that the code still reaches workbook_close().
    auto keep = [&](lxw_error e) {
        if (err == LXW_NO_ERROR)
            err = e;
    };
    if (sheet.hasTitle)
        keep(worksheet_write_string(ws, kTitleRow, 0, sheet.title.toUtf8().constData(), nullptr));
    for (qsizetype c = 0; c < sheet.columnTitles.size(); ++c) {
        keep(worksheet_write_string(
            ws, kColumnTitleRow, lxw_col_t(c), sheet.columnTitles.at(c).toUtf8().constData(), nullptr));
        fit(c, textWidth(sheet.columnTitles.at(c)));
    }
    for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
        const auto row = lxw_row_t(kFirstRecordRow + r);
        const QList<Cell> &cells = sheet.rows.at(r);
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const Cell &cell = cells.at(c);
            if (cell.kind == Cell::Text) {
                keep(worksheet_write_string(ws, row, lxw_col_t(c), cell.text.toUtf8().constData(), nullptr));
                fit(c, textWidth(cell.text));
            } else if (cell.kind == Cell::Number) {
                keep(worksheet_write_number(ws, row, lxw_col_t(c), cell.number, nullptr));
                fit(c, textWidth(numberText(cell.number)));
            }
        }
    }
    // Two characters of air beside the longest text: "사번" measures 4 and gets a width of 6.
    for (qsizetype c = 0; c < widths.size(); ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::min(widths.at(c) + 2, kMaxColumnWidth), nullptr);
    // Closing writes the file and frees the book, so it has to run after a failed cell too.
    const lxw_error closed = workbook_close(book);
    if (err != LXW_NO_ERROR)
        return QString::fromUtf8(lxw_strerror(err));
    if (closed != LXW_NO_ERROR)
        return QString::fromUtf8(lxw_strerror(closed));
    return QString();
}

QString exportToWorkbook(QWidget *owner, const Sheet &sheet, const FileOpener &open)
{
    widgets::Dialogs &dialogs = widgets::Dialogs::instance();
    // The workbook stays for the application that opens it; the name only has to be unique.
    QTemporaryFile temp(QDir::temp().filePath(QStringLiteral("insa-XXXXXX.xlsx")));
    temp.setAutoRemove(false);
    QString error;
    if (!temp.open())
        error = temp.errorString();
    // The unique name exists only once the file is open, so it is read after open() and before the
    // handle is given up to the writer.
    const QString path = temp.fileName();
    temp.close();
    if (error.isEmpty())
        error = XlsxWriter::writeFile(path, sheet);
    if (!error.isEmpty()) {
        // Automatic removal is off, so a half-written workbook has to be deleted here.
        QFile::remove(path);
        dialogs.messageBox(
            owner, QMessageBox::Critical, xls::kWriteErrorCaption, xls::kWriteError, QMessageBox::Ok, QMessageBox::Ok);
        return QString();
    }
    if (!open || !open(path)) {
        // The workbook stays where it was written, for the user to open it himself.
        dialogs.messageBox(owner, QMessageBox::Critical, xls::kNotInstalledCaption, xls::notOpenedText(path),
            QMessageBox::Ok, QMessageBox::Ok);
        return QString();
    }
    return path;
}

} // namespace insa::office
