#pragma once

// What the tests of the overtime month screens read back: an employee's matrix lines and the
// cells of an exported sheet.

#include "platform/widgets/Controls.h"
#include "platform/widgets/MemGrid.h"
#include "tests/platform/office/BiffReader.h"
#include "tests/support/ScriptedDialogs.h"
#include "workforce/OtMonthForm.h"

#include <QCheckBox>
#include <QFile>
#include <QMessageBox>
#include <QRadioButton>

// The three matrix lines of an employee (found by his number in the employee column), or none.
inline QList<QStringList> OtMatrixLinesOf(const insa::widgets::MemGrid &grid, const QString &empNo)
{
    for (int r = 0; r + 2 < grid.rowCount(); ++r)
        if (grid.text(r, 1) == empNo)
            return { grid.rowTexts(r), grid.rowTexts(r + 1), grid.rowTexts(r + 2) };
    return {};
}

// Exports the matrix ("집계") or the row list ("내역") of the department or, with `all`, of every
// department to `path` + ".xls", declines to open it, and returns the sheet's cells joined by "|"
// ("L<row>,<column>:<text>" for a label, "N...:" for a number); empty when nothing was written.
inline QString ExportOtMonth(
    TfrmOtMonth &form, insa::test::ScriptedDialogs &dialogs, const QString &path, bool all, bool list)
{
    form.chkExcelAllData->setChecked(all);
    (list ? form.rbtExcelKindList : form.rbtExcelKindSum)->setChecked(true);
    dialogs.clear();
    dialogs.answerFile(path);
    dialogs.answer(QMessageBox::No);
    if (!form.bbtExcel->isEnabled())
        return {};
    form.bbtExcel->click();
    QFile file(path + QStringLiteral(".xls"));
    return file.open(QIODevice::ReadOnly) ? insa::test::readBiff(file.readAll()).join(u'|') : QString();
}
