#include "app/launcher/TfrmLauncher.h"

#include "app/launcher/LauncherSettings.h"
#include "app/launcher/SignIn.h"
#include "framework/lib/Cipher.h"
#include "framework/lib/CommonUtils.h"
#include "framework/lib/LocalChannels.h"
#include "framework/lib/SignInToken.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/OwnerOnlyFile.h"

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

namespace insa::launcher {

TfrmLauncher::TfrmLauncher(const QString &programDir, const QString &channel, QWidget *parent)
    : QWidget(parent)
    , m_programDir(programDir)
{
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
    connect(edtPassword, &QLineEdit::returnPressed, this, &TfrmLauncher::signIn);
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);

    m_starter = [](const QString &program, const QStringList &arguments, const QString &workingDir, qint64 *pid) {
        return QProcess::startDetached(program, arguments, workingDir, pid);
    };

    // The program's notice that its main window closes.
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(serverName);
    m_server->listen(serverName);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().startsWith(channels::MainClosed.trimmed()))
                    mainClosed();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

TfrmLauncher::~TfrmLauncher() = default;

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

    SignInResult result;
    try {
        if (m_testConnection) {
            result = checkSignIn(*m_testConnection, edtEmpNo->text(), edtPassword->text());
        } else {
            db::Connection connection;
            connection.openAlias(QDir(m_programDir).filePath(QStringLiteral("dbconnections.ini")), settings.alias,
                settings.user, settings.password);
            result = checkSignIn(connection, edtEmpNo->text(), edtPassword->text());
        }
    } catch (const db::DbError &e) {
        ShowError(QStringLiteral("데이터베이스와 연결할 수 없습니다.\r\r에러내용:\r") + e.message());
        return false;
    }
    edtPassword->clear();
    if (result.status != SignInResult::Ok) {
        ShowError(signInMessage(result));
        edtPassword->setFocus();
        return false;
    }
    if (!writePass(settings.password))
        return false;
    QString error;
    if (!signin::issueToken(m_programDir, settings.alias, settings.user, result.empNo, &error)) {
        ShowError(error);
        return false;
    }
    m_programPid = 0;
    if (!m_starter(settings.program, { settings.alias, settings.user, result.empNo, result.name }, m_programDir,
            &m_programPid)) {
        QFile::remove(signin::tokenFile(m_programDir));
        ShowError(QStringLiteral("프로그램을 실행할 수 없습니다.\r") + settings.program);
        return false;
    }
    m_running = true;
    btnSignIn->setEnabled(false);
    lblStatus->setText(QStringLiteral("%1님, 프로그램이 실행 중입니다.").arg(result.name));
    return true;
}

// Hands the database password to the program enciphered in CVUpdate.ini, a file created readable
// by the user only (one that others could read is replaced); an empty password leaves PASS empty.
bool TfrmLauncher::writePass(const QString &password)
{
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
    if (files::openToOthers(path))
        QFile::remove(path);
    files::OwnerOnlyUmask ownerOnly;
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(QStringLiteral("PROGRAM/PASS"), pass);
    ini.sync();
    if (ini.status() != QSettings::NoError || files::openToOthers(path)) {
        ShowError(QStringLiteral("설정 파일을 쓸 수 없습니다.\r") + path);
        return false;
    }
    return true;
}

void TfrmLauncher::mainClosed()
{
    m_running = false;
    if (m_closeWithProgram) {
        // The notice also comes when a screen refused to close and the program goes on: the
        // launcher (and with it the session) ends only once the program's process has ended.
        Q_EMIT programClosed();
        closeOnceProgramEnded();
        return;
    }
    btnSignIn->setEnabled(true);
    lblStatus->setText(QStringLiteral("프로그램이 종료되었습니다."));
    show();
    raise();
    activateWindow();
    edtEmpNo->setFocus();
    Q_EMIT programClosed();
}

void TfrmLauncher::closeOnceProgramEnded()
{
    if (m_programPid <= 0 || (::kill(static_cast<pid_t>(m_programPid), 0) != 0 && errno == ESRCH)) {
        close();
        return;
    }
    QTimer::singleShot(300, this, &TfrmLauncher::closeOnceProgramEnded);
}

} // namespace insa::launcher
