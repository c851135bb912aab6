#pragma once

#include "platform/office/DesktopOpen.h"
#include "platform/office/Sheet.h"

#include <QDate>
#include <QString>

#include <functional>

class QWidget;

namespace insa::office {

// Texts of the Excel export, as the screens show them.
namespace xls {
inline const QString kNoData = QStringLiteral("조회 결과가 없습니다. 조회를 먼저 하십시오.");
inline const QString kNoFileName = QStringLiteral("저장할 파일 이름을 지정하지 않았습니다.");
inline const QString kFilter = QStringLiteral("Excel 파일(*.xls)");
inline const QString kOverwriteCaption = QStringLiteral("덮어쓰기");
inline const QString kOpenCaption = QStringLiteral("Excel");
inline const QString kWriteError = QStringLiteral("Excel 파일로 저장할 수 없습니다.");
inline const QString kWriteErrorCaption = QStringLiteral("저장오류");
inline const QString kNotInstalled = QStringLiteral("Excel이 설치 되지 않았습니다.");
inline const QString kNotInstalledCaption = QStringLiteral("확인");
// The quiet grid export reports failures as a message starting with "^".
inline const QString kQuietNoFileName = QStringLiteral("^") + kNoFileName;
inline const QString kQuietWriteError = QStringLiteral("^") + kWriteError;

// "Excel이 설치 되지 않았습니다." and where the file was saved, for the user to open it himself.
QString notOpenedText(const QString &path);

// The save dialog's default file name of an export: what it holds (the screen's caption) and the
// day, "급상여 대장_20261215"; characters that no file name may hold become "_". `fallback` (the
// program id) when there is no caption.
QString exportFileName(const QString &caption, const QDate &day, const QString &fallback);

// "이미 존재하는 파일(name) 입니다.\r\r새 내용으로 덮어쓰겠습니까?"; name without folder.
QString overwriteQuestion(const QString &fileName);
// "저장한 파일(name)을 Excel로 불러 오겠습니까?"
QString openQuestion(const QString &fileName);
// Status-bar note when texts were written with '?' for characters CP949 lacks.
QString substitutedNote(int cells);
} // namespace xls

// The path with its extension replaced by (or extended with) ".xls" unless it already ends in
// ".xls" in any case.
QString forceXlsExtension(const QString &path);

// What the interactive export needs from its form.
struct XlsExportContext
{
    QWidget *owner = nullptr; // owner of the dialogs
    QString defaultFileName; // the save dialog's default name (exportFileName)
    std::function<void(const QString &)> showStatus; // the form's status-bar notice
    FileOpener open = openWithDesktop;
};

enum class XlsExportOutcome {
    Written, // written; the user declined to open it
    Opened, // written and handed to the desktop
    TooLarge, // more rows or columns than the format carries: nothing written
    Cancelled, // no file name chosen
    OverwriteDeclined,
    WriteFailed, // error box shown; a partial file may remain
    OpenFailed, // written, but no application could open it
};

// The Excel button's export of a sheet (the caller has built it from an open source): asks for
// the file (default name, ".xls" forced), asks before overwriting, writes the records, offers to
// open the file; every message through the Dialogs service and the status bar.
XlsExportOutcome exportToXls(const Sheet &sheet, const XlsExportContext &context);

// The quiet grid export: no questions but the optional save dialog; an existing file is
// overwritten. Returns the file's full path, or a text starting with "^" when nothing was
// written (a sheet beyond the format's limits gives "^" and the limit's text). The sheet's title cell is written only
// when the title is not empty.
QString exportXlsQuiet(QWidget *owner, Sheet sheet, bool askFileName, const QString &fileName);

} // namespace insa::office
