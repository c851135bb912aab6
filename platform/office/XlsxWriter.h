#pragma once

#include "platform/office/DesktopOpen.h"
#include "platform/office/Sheet.h"

#include <QString>

class QWidget;

namespace insa::office {

// A workbook (.xlsx, through libxlsxwriter) of one sheet laid out like the query export: the
// title in A1, the column titles in row 2 and the records from row 3, the columns from row 2 on
// fitted to their contents.
class XlsxWriter
{
public:
    // Empty on success, else why the workbook could not be written.
    static QString writeFile(const QString &path, const Sheet &sheet);
};

// The query export of the screens: writes the sheet into a new workbook file in the temporary
// folder and opens it with the desktop's application for workbooks. No application: the error box
// "Excel이 설치 되지 않았습니다." (caption "확인"). Returns the workbook's path, empty when nothing
// was opened.
QString exportToWorkbook(QWidget *owner, const Sheet &sheet, const FileOpener &open = openWithDesktop);

} // namespace insa::office
