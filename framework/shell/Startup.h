#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class StartupForms;
class TfrmQ0Main;

// The program's start-up: the launcher's sign-in (a one-time token file for an embedded database;
// on a shared PostgreSQL database the user's password on standard input, with which the program
// connects as the user's own role), data module, connection and the user check, the main window,
// the hidden forms and the splash. Tears everything down again when destroyed.
class Startup
{
public:
    explicit Startup(const QString &programDir);
    ~Startup();
    Startup(const Startup &) = delete;
    Startup &operator=(const Startup &) = delete;

    // Runs start-up with the command-line parameters (without the program name). True when the
    // main window is to be shown; false when start-up ends (its message has been shown). Four
    // parameters without the launcher's valid token (or, on PostgreSQL, hand-over) for them end
    // start-up before anything opens.
    bool run(const QStringList &parameters);
    // Where the launcher's hand-over is read from (default: standard input; tests).
    void setHandOverReader(std::function<QByteArray()> reader) { m_readHandOver = std::move(reader); }
    // The main window (nullptr before run).
    TfrmQ0Main *mainWindow() const;

private:
    bool checkSessionUser();
    bool takeSignIn(const QStringList &parameters);

    QString m_programDir;
    std::function<QByteArray()> m_readHandOver;
    std::unique_ptr<StartupForms> m_hiddenForms;
};
