#include "platform/widgets/Dialogs.h"

#include "platform/widgets/StandardTexts.h"
#include "platform/widgets/WaitWindow.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace insa::widgets {

namespace {
Dialogs *g_override = nullptr;
QPointer<WaitWindow> g_wait;
// The folder of the last file chosen in a file dialog of this session.
QString g_lastFolder;

QString startPath(const QString &dir)
{
    return dialogStartPath(dir, g_lastFolder, documentsFolder());
}

QString remembered(const QString &chosen, bool isFolder)
{
    if (!chosen.isEmpty())
        g_lastFolder = isFolder ? chosen : QFileInfo(chosen).absolutePath();
    return chosen;
}
} // namespace

Dialogs::~Dialogs() = default;

Dialogs &Dialogs::instance()
{
    static QtDialogs qtDialogs;
    return g_override ? *g_override : qtDialogs;
}

void Dialogs::setInstance(Dialogs *dialogs)
{
    g_override = dialogs;
}

bool Dialogs::defaultPrinter(QPrinter *printer)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    printer->setPrinterName(info.printerName());
    return true;
}

int Dialogs::execDialog(QDialog *dialog)
{
    return dialog->exec();
}

void Dialogs::showWaitWindow(const QString &text)
{
    // One window at a time; a second show replaces the text of the first.
    if (!g_wait)
        g_wait = new WaitWindow();
    g_wait->setText(text);
    g_wait->show();
    g_wait->raise();
    QApplication::processEvents();
}

void Dialogs::setWaitProgress(int done, int total)
{
    if (!g_wait)
        return;
    g_wait->setProgress(done, total);
    QApplication::processEvents();
}

void Dialogs::hideWaitWindow()
{
    delete g_wait;
}

QMessageBox::StandardButton QtDialogs::messageBox(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
    const QString &text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    // The program's texts break lines with "\r" (the message boxes they were written for did);
    // Qt breaks them at "\n".
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QMessageBox box(icon, caption, shown, buttons, parent);
    box.setDefaultButton(defaultButton);
    // System-modal in the original: modal to the whole application here.
    box.setWindowModality(Qt::ApplicationModal);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString QtDialogs::openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return remembered(QFileDialog::getOpenFileName(parent, caption, startPath(dir), filter), false);
}

QString QtDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return remembered(QFileDialog::getSaveFileName(parent, caption, startPath(dir), filter), false);
}

QString QtDialogs::existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    return remembered(QFileDialog::getExistingDirectory(parent, caption, startPath(dir)), true);
}

bool QtDialogs::printerDialog(QWidget *parent, QPrinter *printer)
{
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace insa::widgets
