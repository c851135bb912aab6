#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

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
                                                   const QString &text, QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton) = 0;
    // File dialogs; an empty result means the user cancelled.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) = 0;
    virtual QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) = 0;
    // The printer dialog; false when the user cancelled.
    virtual bool printerDialog(QWidget *parent, QPrinter *printer) = 0;
};

// The implementation on Qt's standard dialogs.
class QtDialogs : public Dialogs
{
public:
    QMessageBox::StandardButton messageBox(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
                                           const QString &text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) override;
    bool printerDialog(QWidget *parent, QPrinter *printer) override;
};

} // namespace insa::widgets
