/*
 * Shows the sign-in window, authenticates the user, starts the program and waits for its end.
 * signIn reads the settings and picks one of two routes: signInAsRole for PostgreSQL, or the users
 * table followed by writePass and a token file. Both routes end in startProgram, which hides the
 * window and keeps the process id. A notice on the local socket leads to mainClosed, then to
 * afterProgramEnded, which polls that id until the process is gone and either shows the window
 * again or quits.
 */
#include "app/launcher/TfrmLauncher.h"

#include "app/launcher/LauncherSettings.h"
#include "app/launcher/SignIn.h"
#include "framework/lib/Cipher.h"
#include "framework/lib/CommonUtils.h"
#include "framework/lib/LocalChannels.h"
#include "framework/lib/SignInPipe.h"
#include "framework/lib/SignInToken.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/OwnerOnlyFile.h"
#include "platform/db/Query.h"
#include "platform/db/Roles.h"
#include "platform/widgets/Dialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>

#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>
#include <cerrno>
#include <csignal>
#include <memory>

namespace insa::launcher {

namespace {

void showConnectionError(const db::DbError &e)
{
    ShowError(QStringLiteral("데이터베이스와 연결할 수 없습니다.\r\r에러내용:\r") + e.message());
}

} // namespace

TfrmLauncher::TfrmLauncher(const QString &programDir, const QString &channel, QWidget *parent)
    : QWidget(parent)
    , m_programDir(programDir)
{
    // An explicit channel lets a caller listen somewhere other than the session's usual launcher
    // name.
    const QString serverName = channel.isEmpty() ? channels::launcherServerName() : channel;
    setObjectName(QStringLiteral("Tfrm_0Main"));
    setWindowTitle(ApplicationTitle() + QStringLiteral(" - 로그인"));
    setMinimumWidth(360);

    edtEmpNo = new QLineEdit(this);
    edtEmpNo->setObjectName(QStringLiteral("edtEmpNo"));
    edtEmpNo->setMaxLength(8);
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    btnSignIn = new QPushButton(QStringLiteral("로그인"), this);
    btnSignIn->setObjectName(QStringLiteral("btnSignIn"));
    btnSignIn->setDefault(true);
    btnExit = new QPushButton(QStringLiteral("종료"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));

    auto *title = new QLabel(ApplicationTitle(), this);
    QFont font = title->font();
    font.setPointSize(font.pointSize() + 6);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("사번"), edtEmpNo);
    form->addRow(QStringLiteral("비밀번호"), edtPassword);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSignIn);
    buttons->addWidget(btnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(lblStatus);

    connect(btnSignIn, &QPushButton::clicked, this, &TfrmLauncher::signIn);
    // A default button reacts to Enter only inside a QDialog, and this window is a plain QWidget,
    // so Enter in the password edit is connected separately.
    connect(edtPassword, &QLineEdit::returnPressed, this, &TfrmLauncher::signIn);
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);

    // The default way to start the program; setStarter replaces it. The users table route passes
    // empty input and gets a plain detached start, while the role route passes the encoded
    // password, which has to reach the program's standard input.
    m_starter = [](const QString &program, const QStringList &arguments, const QString &workingDir,
                    const QByteArray &input, qint64 *pid) {
        return input.isEmpty() ? QProcess::startDetached(program, arguments, workingDir, pid)
                               : signin::startWithInput(program, arguments, workingDir, input, pid);
    };

    // The program's notice that its main window closes.
    m_server = new QLocalServer(this);
    // Has to be set before listen, because the access option is applied when the socket is
    // created.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // On Unix a launcher that crashed leaves its socket file behind, and listen would then fail
    // because the name is taken.
    QLocalServer::removeServer(serverName);
    m_server->listen(serverName);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        // One newConnection signal may stand for several waiting connections, so the queue is
        // emptied.
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // The expected text is trimmed and compared as a prefix, so a line ending after
                // the notice makes no difference.
                if (socket->readAll().startsWith(channels::MainClosed.trimmed()))
                    mainClosed();
            });
            // The socket belongs to the server object; without this each notice would leave one
            // behind until the launcher ends.
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

TfrmLauncher::~TfrmLauncher() = default;

// Returns true only once the program has been started; every failure shows its message here or in
// the method called. The order matters: the password check and any forced change need the
// connection, and the files for the program are written only after both have succeeded.
bool TfrmLauncher::signIn()
{
    LauncherSettings settings;
    try {
        settings = LauncherSettings::read(m_programDir);
    } catch (const CipherError &e) {
        ShowError(QStringLiteral("insa-launcher.ini의 [Database] Password를 읽을 수 없습니다.\r")
            + QString::fromStdString(e.what()));
        return false;
    }

    // On PostgreSQL the server signs the user in (a connection given by a test keeps the check of
    // the users table).
    if (!m_testConnection) {
        try {
            // Reads the alias without connecting, just to learn the engine. A DbError from here or
            // one that leaves signInAsRole is shown as a connection error.
            const db::ConnectionConfig config = db::ConnectionConfig::fromIni(
                QDir(m_programDir).filePath(QStringLiteral("dbconnections.ini")), settings.alias);
            if (config.engine == db::Engine::Postgres)
                return signInAsRole(settings, config,
                    db::roles::rolePrefixOfAlias(
                        QDir(m_programDir).filePath(QStringLiteral("dbconnections.ini")), settings.alias));
        } catch (const db::DbError &e) {
            showConnectionError(e);
            return false;
        }
    }

    SignInResult result;
    std::unique_ptr<db::Connection> owned;
    db::Connection *connection = m_testConnection;
    try {
        // A connection set by setConnection is used as it is and stays with its owner; otherwise
        // one is opened with the launcher's stored database user and held by `owned`.
        if (!connection) {
            owned = std::make_unique<db::Connection>();
            owned->openAlias(QDir(m_programDir).filePath(QStringLiteral("dbconnections.ini")), settings.alias,
                settings.user, settings.password);
            connection = owned.get();
        }
        result = checkSignIn(*connection, edtEmpNo->text(), edtPassword->text());
    } catch (const db::DbError &e) {
        showConnectionError(e);
        return false;
    }
    // Cleared once the check has given an answer, right or wrong. After a database error the
    // return above leaves the typed text in place for another try.
    edtPassword->clear();
    if (result.status != SignInResult::Ok) {
        ShowError(signInMessage(result));
        edtPassword->setFocus();
        return false;
    }
    // Uses the connection of the check, so it must come before owned.reset().
    if (result.mustChangePassword && !changePasswordAtFirstSignIn(*connection, result.empNo))
        return false;
    // Closes the launcher's own connection before the program is started; a connection given from
    // outside is left open.
    owned.reset();
    // The password file and the token are both in place before the program starts, so it can find
    // them at once.
    if (!writePass(settings.password))
        return false;
    QString error;
    if (!signin::issueToken(m_programDir, settings.alias, settings.user, result.empNo, &error)) {
        ShowError(error);
        return false;
    }
    if (!startProgram(settings, settings.user, result.empNo, result.name, QByteArray())) {
        // The token was issued for a program that did not start, so it is not left lying in the
        // folder.
        QFile::remove(signin::tokenFile(m_programDir));
        return false;
    }
    return true;
}

// The server's sign-in: the employee's own role with the typed password. An unknown number and a
// wrong password get one answer; the server's authentication settings limit the tries.
bool TfrmLauncher::signInAsRole(
    const LauncherSettings &settings, const db::ConnectionConfig &base, const QString &rolePrefix)
{
    // Trimmed once here; the role name, the query and the program's argument all use this value.
    const QString empNo = edtEmpNo->text().trimmed();
    QString password = edtPassword->text();
    edtPassword->clear();
    db::ConnectionConfig config = base;
    config.user = db::roles::userRoleName(rolePrefix, empNo);
    config.password = password;
    // An empty role name means that no role could be formed from the typed number. It gets the
    // same answer as a wrong password, without contacting the server.
    if (config.user.isEmpty() || password.isEmpty()) {
        ShowError(signInMessage(SignInResult::Refused));
        edtPassword->setFocus();
        return false;
    }
    db::Connection connection;
    QString name;
    bool changeDue = false;
    try {
        connection.open(config);
        // A password an administrator set is changed before the role reads anything.
        changeDue = db::roles::passwordChangeDue(connection);
        // Passing &password replaces the typed password with the new one, so that the program
        // later receives the password that the role has now.
        if (changeDue && !changePasswordAtFirstSignIn(connection, empNo, &password)) {
            config.password.fill(u'\0');
            return false;
        }
        db::Query q(connection, QStringLiteral("SELECT EMP_NAME, USE_YN FROM ZA010MS WHERE EMP_NO = :pEMP_NO"));
        q.bind(QStringLiteral("pEMP_NO"), empNo);
        q.exec();
        // A role that can connect is not enough: the employee also needs a row in the users table
        // with USE_YN "Y". A missing row is reported as inactive.
        if (!q.next() || q.str(QStringLiteral("USE_YN")) != QLatin1String("Y")) {
            ShowError(signInMessage(SignInResult::Inactive));
            return false;
        }
        name = q.str(QStringLiteral("EMP_NAME"));
    } catch (const db::DbError &e) {
        config.password.fill(u'\0');
        // An unknown role is refused like a wrong password, so that the answer does not tell
        // employee numbers apart (whatever the server's authentication settings say).
        if (e.nativeCode() == db::native::LoginDenied
            || (e.message().contains(QLatin1String("role \""))
                && e.message().contains(QLatin1String("does not exist")))) {
            ShowError(signInMessage(SignInResult::Refused));
            edtPassword->setFocus();
        } else if (e.message().contains(QLatin1String("not permitted to log in"))) {
            // PostgreSQL's wording for a role that exists but has no LOGIN right, shown as a
            // suspended user rather than as a wrong password.
            ShowError(signInMessage(SignInResult::Inactive));
        } else {
            showConnectionError(e);
        }
        return false;
    }
    config.password.fill(u'\0');
    // Covers a password that still equals the employee number although the server asked for no
    // change. After a change made above the test is skipped, so the dialog does not appear twice
    // in one sign-in.
    if (!changeDue && password == empNo && !changePasswordAtFirstSignIn(connection, empNo, &password))
        return false;
    // Closed explicitly, since the local object would otherwise keep its session open while the
    // program starts.
    connection.close();
    // Encoded only now, after both places that may have replaced the password.
    QByteArray input = signin::encodeSignIn(password);
    password.fill(u'\0');
    const bool started = startProgram(settings, config.user, empNo, name, input);
    input.fill('\0');
    return started;
}

// The common end of both routes. The program gets four arguments in a fixed order: alias, database
// user, employee number and name. The password is not among them, because command lines can be
// seen in process listings; it travels in `input` or in the file from writePass.
bool TfrmLauncher::startProgram(const LauncherSettings &settings, const QString &dbUser, const QString &empNo,
    const QString &name, const QByteArray &input)
{
    // Drops the id of an earlier run. If a starter sets no id, it stays 0 and afterProgramEnded
    // treats the program as ended at the first check.
    m_programPid = 0;
    if (!m_starter(settings.program, { settings.alias, dbUser, empNo, name }, m_programDir, input, &m_programPid)) {
        ShowError(QStringLiteral("프로그램을 실행할 수 없습니다.\r") + settings.program);
        return false;
    }
    m_running = true;
    // Set only after a successful start, so a failed one leaves the window ready for another try;
    // afterProgramEnded enables the button again.
    btnSignIn->setEnabled(false);
    lblStatus->setText(QStringLiteral("%1님, 프로그램이 실행 중입니다.").arg(name));
    // The sign-in window stays out of the way while the program runs.
    hide();
    return true;
}

// A login whose password is still the employee number (as a labourer's login is created) sets a
// new one before the program starts; cancelling or a refused password ends the sign-in.
bool TfrmLauncher::changePasswordAtFirstSignIn(db::Connection &connection, const QString &empNo, QString *newPassword)
{
    // Lives on the stack and owns its widgets, so the edits stay readable after execDialog returns
    // and go away with the function.
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("dlgNewPassword"));
    dialog.setWindowTitle(QStringLiteral("비밀번호 변경"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("처음 로그인하셨습니다. 새 비밀번호를 정하십시오."), &dialog));
    auto *form = new QFormLayout;
    auto *edtNew = new QLineEdit(&dialog);
    edtNew->setObjectName(QStringLiteral("edtNewPassword"));
    auto *edtConfirm = new QLineEdit(&dialog);
    edtConfirm->setObjectName(QStringLiteral("edtConfirmPassword"));
    for (QLineEdit *edit : { edtNew, edtConfirm })
        edit->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("새 비밀번호"), edtNew);
    form->addRow(QStringLiteral("비밀번호 확인"), edtConfirm);
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (widgets::Dialogs::instance().execDialog(&dialog) != QDialog::Accepted) {
        ShowError(QStringLiteral("처음 로그인할 때는 비밀번호를 바꾸어야 합니다."));
        return false;
    }
    QString refusal;
    try {
        refusal = changeSignInPassword(connection, empNo, edtNew->text(), edtConfirm->text());
    } catch (const db::DbError &e) {
        // A database error becomes a refusal text, so that failed checks and failed storing share
        // one path below and no DbError from the change reaches the callers.
        refusal = QStringLiteral("비밀번호를 저장할 수 없습니다.\r\r에러내용:\r") + e.message();
    }
    // Written only when the password was stored; on a refusal the caller's copy stays as it was.
    // The users table route passes no pointer, since the program does not need the employee's
    // password there.
    if (refusal.isEmpty() && newPassword)
        *newPassword = edtNew->text();
    edtNew->clear();
    edtConfirm->clear();
    if (!refusal.isEmpty()) {
        ShowError(refusal);
        return false;
    }
    return true;
}

// Hands the database password to the program enciphered in CVUpdate.ini, a file created readable
// by the user only (one that others could read is replaced); an empty password leaves PASS empty.
bool TfrmLauncher::writePass(const QString &password)
{
    // Stays empty for an empty password, and is still written below, so that a PASS value from an
    // earlier sign-in does not remain.
    QString pass;
    if (!password.isEmpty()) {
        try {
            const CipherKeys keys = LoadCipherKeys(SecuritySettingsFile(m_programDir));
            pass = EncipherText(password, keys.startKey, keys.offsets);
        } catch (const CipherError &e) {
            ShowError(QString::fromStdString(e.what()));
            return false;
        }
    }
    const QString path = QDir(m_programDir).filePath(QStringLiteral("CVUpdate.ini"));
    // The umask below affects only newly created files, so an existing file with wider permissions
    // has to be removed first.
    if (files::openToOthers(path))
        QFile::remove(path);
    // Declared before `ini`, so it is destroyed after it and still holds if QSettings writes again
    // in its destructor.
    files::OwnerOnlyUmask ownerOnly;
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(QStringLiteral("PROGRAM/PASS"), pass);
    // Writes now instead of at destruction, so that status() below reports the result and the
    // program finds the file complete.
    ini.sync();
    // Checks the permissions of the written file as well: if others can still read it, the sign-in
    // stops before the program starts.
    if (ini.status() != QSettings::NoError || files::openToOthers(path)) {
        ShowError(QStringLiteral("설정 파일을 쓸 수 없습니다.\r") + path);
        return false;
    }
    return true;
}

// Runs for each notice, and there can be several, for example when a screen refuses to close and
// the user closes the program again later. The flag lets only the first one start the polling; a
// second chain of timers would bring the window back twice.
void TfrmLauncher::mainClosed()
{
    m_running = false;
    Q_EMIT programClosed();
    if (!m_waitingForProgram) {
        m_waitingForProgram = true;
        afterProgramEnded();
    }
}

// The notice also comes when a screen refused to close and the program goes on: the sign-in window
// comes back (or, in the served session, the launcher and with it the session end) only once the
// program's process has ended.
void TfrmLauncher::afterProgramEnded()
{
    // Signal 0 sends nothing and only asks whether the process exists. ESRCH alone counts as
    // ended; another error such as EPERM means that the process is there, so the wait goes on. A
    // program that ends one second after the first check is noticed at about 1.2 seconds, the
    // fourth repeat of 300 ms.
    if (m_programPid > 0 && !(::kill(static_cast<pid_t>(m_programPid), 0) != 0 && errno == ESRCH)) {
        QTimer::singleShot(300, this, &TfrmLauncher::afterProgramEnded);
        return;
    }
    // Cleared before either ending, so that the notice of the next program start can begin a new
    // wait.
    m_waitingForProgram = false;
    if (m_closeWithProgram) {
        // Closing the hidden window does not end the launcher by itself (only the last visible
        // window's closing does): the launcher ends here, and with it the served session.
        close();
        QCoreApplication::quit();
        return;
    }
    // Undoes what startProgram did: the button works again and the window is shown. The password
    // edit was emptied during sign-in, so the next user starts at the employee number.
    btnSignIn->setEnabled(true);
    lblStatus->setText(QStringLiteral("프로그램이 종료되었습니다."));
    show();
    raise();
    activateWindow();
    edtEmpNo->setFocus();
}

} // namespace insa::launcher
