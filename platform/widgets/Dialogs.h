#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;
class QPrinter;

namespace insa::widgets {

// Every dialog that waits for the user goes through this service, so that tests can replace it
// with scripted answers (tests/support/ScriptedDialogs.h).
class Dialogs
{
public:
    virtual ~Dialogs();

    // The service in use: the Qt implementation unless a test installed another one.
    static Dialogs &instance();
    // Installs a replacement (not owned); nullptr restores the Qt implementation.
    static void setInstance(Dialogs *dialogs);

    // A modal message box; returns the button pressed (QMessageBox::Ok, Yes, No, ...).
    virtual QMessageBox::StandardButton messageBox(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
        const QString &text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
        = 0;
    // File dialogs; an empty result means the user cancelled.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
        = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
        = 0;
    virtual QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) = 0;
    // The printer dialog; false when the user cancelled.
    virtual bool printerDialog(QWidget *parent, QPrinter *printer) = 0;

    // Prepares the workstation's default printer for printing without asking; false when there
    // is none.
    virtual bool defaultPrinter(QPrinter *printer);
    // Shows a modal dialog of the program (the error dialog and the like) and returns its result.
    virtual int execDialog(QDialog *dialog);

    // The wait window of long operations: a text and, where the count is known, progress
    // (done of total). Every show is paired with a hide.
    virtual void showWaitWindow(const QString &text);
    virtual void setWaitProgress(int done, int total);
    virtual void hideWaitWindow();
};

// Shows the wait window for its lifetime.
class WaitWindowGuard
{
public:
    explicit WaitWindowGuard(const QString &text) { Dialogs::instance().showWaitWindow(text); }
    ~WaitWindowGuard() { Dialogs::instance().hideWaitWindow(); }
    WaitWindowGuard(const WaitWindowGuard &) = delete;
    WaitWindowGuard &operator=(const WaitWindowGuard &) = delete;
    void progress(int done, int total) { Dialogs::instance().setWaitProgress(done, total); }
};

// The implementation on Qt's standard dialogs.
class QtDialogs : public Dialogs
{
public:
    QMessageBox::StandardButton messageBox(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
        const QString &text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) override;
    bool printerDialog(QWidget *parent, QPrinter *printer) override;
};

} // namespace insa::widgets
