/*
 * Loads the first worksheet of a chosen file into a recipient grid, reading the whole sheet before
 * it touches a widget, so a cancelled or unreadable file leaves the screen as it was.
 */
#include "messaging/ImportRecipientSheet.h"

#include "framework/lib/CommonUtils.h"
#include "platform/office/Workbook.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/MemGrid.h"

#include <QFileInfo>
#include <QProgressBar>

bool ImportRecipientSheet(QWidget *parent, insa::widgets::MemGrid *grid, insa::widgets::Label *countLabel,
    insa::widgets::CheckBox *selectAll, QProgressBar *progress)
{
    const QString file = insa::widgets::Dialogs::instance().openFileName(parent, QString(), QString(), QString());
    if (file.isEmpty())
        return false;
    QString error;
    const auto cells = insa::office::readFirstWorksheet(file, -1, &error);
    if (!cells) {
        ShowError(error);
        return false;
    }
    const int n = int(cells->size());
    grid->clear();
    // An empty sheet gets a maximum of 1, since Qt turns a bar with minimum and maximum both 0
    // into a busy indicator.
    progress->setMaximum(qMax(n, 1));
    progress->setValue(0);
    grid->setRowCount(n + 1);
    const QStringList titles { QStringLiteral("선택/해제"), QStringLiteral("성   명"), QStringLiteral("전화번호"),
        QStringLiteral("비고란") };
    for (int c = 0; c < titles.size(); ++c)
        grid->setText(0, c, titles[c]);
    for (int r = 1; r <= n; ++r) {
        const QStringList &row = cells->at(r - 1);
        grid->setText(r, 0, QStringLiteral("N"));
        // Short rows are padded with empty text: a row of 3 cells fills columns 1 to 3 and blanks
        // columns 4 to 7.
        for (int c = 0; c < 7; ++c)
            grid->setText(r, c + 1, c < row.size() ? row[c] : QString());
        progress->setValue(r);
    }
    selectAll->setChecked(false);
    countLabel->setText(QFileInfo(file).fileName() + QStringLiteral("을 읽어들였습니다 ") + QString::number(n)
        + QStringLiteral(" Line"));
    return true;
}
