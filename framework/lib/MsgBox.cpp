/*
 * Puts message boxes, the wait window and the record count behind plain functions. Everything
 * shown as a window goes through the shared Dialogs instance.
 */
#include "framework/lib/MsgBox.h"

#include "platform/data/DataSet.h"
#include "platform/data/Format.h"
#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <QLabel>

using insa::widgets::Dialogs;

// An unknown kind shows a box without an icon and with an OK button. No is the default button of a
// question, so pressing Enter at once does not confirm it.
int MsgBox(const QString &text, const QString &caption, int kind)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
    switch (kind) {
    case MsgInformation:
        icon = QMessageBox::Information;
        break;
    case MsgError:
        icon = QMessageBox::Critical;
        break;
    case MsgQuestion:
        icon = QMessageBox::Question;
        buttons = QMessageBox::Yes | QMessageBox::No;
        defaultButton = QMessageBox::No;
        break;
    default:
        break;
    }
    const QMessageBox::StandardButton pressed
        = Dialogs::instance().messageBox(QApplication::activeWindow(), icon, caption, text, buttons, defaultButton);
    // With a single button there is nothing to tell apart, so closing the box also counts as OK.
    if (kind != MsgQuestion)
        return MsgOk;
    // A question closed without an answer (Escape, the window's close box) counts as No.
    return pressed == QMessageBox::Yes ? MsgYes : MsgNo;
}

void ShowWaitWindow(const QString &text)
{
    Dialogs::instance().showWaitWindow(text);
}

void SetWaitProgress(int done, int total)
{
    Dialogs::instance().setWaitProgress(done, total);
}

void HideWaitWindow()
{
    Dialogs::instance().hideWaitWindow();
}

// The count is set even without a form or label, and is 0 for a missing or closed dataset. A label
// passed in wins over the one searched for by name in the form. A count of 1234 shows as
// "RecordCount : 1,234".
void ShowRecordCount(int &count, insa::data::DataSet *dataSet, QWidget *form, QLabel *label, bool closeWhenEmpty)
{
    count = dataSet && dataSet->isActive() ? dataSet->recordCount() : 0;
    if (count == 0 && closeWhenEmpty && dataSet)
        dataSet->close();
    if (!label && form)
        label = form->findChild<QLabel *>(QStringLiteral("lblRecordCount"));
    if (label)
        label->setText(QStringLiteral("RecordCount : ") + insa::data::formatNumber(QStringLiteral("#,##0"), count));
}
