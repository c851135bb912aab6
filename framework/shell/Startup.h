#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class StartupForms;
class TfrmQ0Main;

// The program's start-up: the launcher's sign-in token, data module, connection and the user
// check, the main window, the hidden forms and the splash. Tears everything down again when
// destroyed.
class Startup
{
public:
    explicit Startup(const QString &programDir);
    ~Startup();
    Startup(const Startup &) = delete;
    Startup &operator=(const Startup &) = delete;

    // Runs start-up with the command-line parameters (without the program name). True when the
    // main window is to be shown; false when start-up ends (its message has been shown). Four
    // parameters without the launcher's valid token for them end start-up before anything opens.
    bool run(const QStringList &parameters);
    // The main window (nullptr before run).
    TfrmQ0Main *mainWindow() const;

private:
    bool checkSessionUser();

    QString m_programDir;
    std::unique_ptr<StartupForms> m_hiddenForms;
};
