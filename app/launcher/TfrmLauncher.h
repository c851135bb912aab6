#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QLocalServer;
class QPushButton;

namespace insa::db {
class Connection;
struct ConnectionConfig;
} // namespace insa::db

namespace insa::launcher {

struct LauncherSettings;

// The sign-in window of the launcher (window "Tfrm_0Main"). On an embedded database it checks the
// employee number and password against the users table, hands the database password to the
// program enciphered in "CVUpdate.ini" and leaves the one-time sign-in token for the signed-in
// user. On PostgreSQL the sign-in is the server's: it connects as the employee's own database
// role with the typed password and hands that password to the program through a pipe on its
// standard input, with which the program connects as the same role. Then it starts the program
// with its four parameters, hides itself and waits for the notice that the program's main window
// closed, which comes on a channel of the user's session (LocalChannels).
//
// Settings: LauncherSettings (insa-launcher.ini in the program folder).
class TfrmLauncher : public QWidget
{
    Q_OBJECT

public:
    // Starts the program with `input` as its standard input (empty: none) and gives its process
    // id; false when it could not be started.
    using Starter = std::function<bool(const QString &program, const QStringList &arguments, const QString &workingDir,
        const QByteArray &input, qint64 *pid)>;

    // `channel`: the local channel for the program's notice (default: the launcher channel of the
    // user's session).
    explicit TfrmLauncher(const QString &programDir, const QString &channel = QString(), QWidget *parent = nullptr);
    ~TfrmLauncher() override;

    // Replaces the connection opened from the settings (tests) and the way the program starts.
    void setConnection(db::Connection *connection) { m_testConnection = connection; }
    void setStarter(Starter starter) { m_starter = std::move(starter); }

    // Signs in with the texts of the two edits.
    bool signIn();
    // True while a program started by this launcher runs.
    bool programRunning() const { return m_running; }
    // The launcher closes (instead of offering the sign-in again) when the program's main window
    // closes: the served session, which has no other way to end, ends with the program.
    void setCloseWithProgram(bool close) { m_closeWithProgram = close; }

    QLineEdit *edtEmpNo = nullptr;
    QLineEdit *edtPassword = nullptr;
    QPushButton *btnSignIn = nullptr;
    QPushButton *btnExit = nullptr;
    QLabel *lblStatus = nullptr;

Q_SIGNALS:
    void programClosed();

private:
    void mainClosed();
    void afterProgramEnded();
    bool writePass(const QString &password);
    bool changePasswordAtFirstSignIn(db::Connection &connection, const QString &empNo, QString *newPassword = nullptr);
    bool signInAsRole(const LauncherSettings &settings, const db::ConnectionConfig &config, const QString &rolePrefix);
    bool startProgram(const LauncherSettings &settings, const QString &dbUser, const QString &empNo,
        const QString &name, const QByteArray &input);

    QString m_programDir;
    db::Connection *m_testConnection = nullptr;
    Starter m_starter;
    QLocalServer *m_server = nullptr;
    bool m_running = false;
    bool m_closeWithProgram = false;
    bool m_waitingForProgram = false;
    qint64 m_programPid = 0;
};

} // namespace insa::launcher
