#include "framework/shell/Startup.h"

#include "framework/lib/CommonUtils.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/SignInPipe.h"
#include "framework/lib/SignInToken.h"
#include "framework/shell/StartupForms.h"
#include "framework/shell/TfrmQ0Main.h"
#include "framework/shell/TfrmZZC010.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Roles.h"

#include <QApplication>
#include <QDir>

Startup::Startup(const QString &programDir)
    : m_programDir(programDir)
{
}

Startup::~Startup()
{
    insa::signin::forgetHandedOverPassword();
    delete frmQ0Main;
    frmQ0Main = nullptr;
    m_hiddenForms.reset();
    delete frmZZD000;
    frmZZD000 = nullptr;
}

TfrmQ0Main *Startup::mainWindow() const
{
    return frmQ0Main;
}

bool Startup::run(const QStringList &parameters)
{
    if (!frmZZD000)
        frmZZD000 = new TfrmZZD000;
    if (parameters.size() == 4 && !takeSignIn(parameters)) {
        ShowError(insa::signin::refusedMessage());
        return false;
    }
    frmZZD000->DataModuleCreate(parameters, m_programDir);
    if (frmZZD000->dbsDB().isOpen() && !checkSessionUser())
        frmZZD000->DisconnectDB();

    frmQ0Main = new TfrmQ0Main;
    try {
        frmQ0Main->FormCreate();
        if (frmQ0Main->showOnStart())
            frmQ0Main->OpenConnection(QStringLiteral("ORAHXConn"));
    } catch (const insa::db::DbError &e) {
        ShowError(e.message());
        return false;
    }

    m_hiddenForms = std::make_unique<StartupForms>();
    m_hiddenForms->create();

    {
        TfrmZZC010 splash(m_programDir);
        if (splash.hasShape()) {
            splash.show();
            splash.repaint();
            splash.hide();
        }
    }
    return frmQ0Main->showOnStart() && !frmZZD000->terminateRequested();
}

// Only the launcher starts the program. On PostgreSQL it hands over the user's password, with
// which the program connects as the user's own role: the server checks it, and a hand-over
// written by anyone else opens nothing. On an embedded database it leaves a one-time token for
// the signed-in user. Without either nothing is opened, not even the database.
bool Startup::takeSignIn(const QStringList &parameters)
{
    insa::db::Engine engine = insa::db::Engine::Sqlite;
    try {
        engine = insa::db::ConnectionConfig::fromIni(
            QDir(m_programDir).filePath(QStringLiteral("dbconnections.ini")), parameters.at(0))
                     .engine;
    } catch (const insa::db::DbError &) {
        // An unknown alias fails at the connection, after the token is checked.
    }
    if (engine == insa::db::Engine::Postgres) {
        const std::optional<QString> password
            = insa::signin::decodeSignIn(m_readHandOver ? m_readHandOver() : insa::signin::readHandOver());
        if (!password)
            return false;
        insa::signin::keepHandedOverPassword(*password);
        return true;
    }
    return insa::signin::takeToken(m_programDir, parameters.at(0), parameters.at(1), parameters.at(2))
        == insa::signin::TokenCheck::Valid;
}

// The employee number of the command line must be an active user; on PostgreSQL the connection
// must be that user's own role.
bool Startup::checkSessionUser()
{
    insa::db::Connection &db = frmZZD000->dbsDB();
    try {
        if (insa::signin::handedOverPassword()) {
            if (SessionEmpNo.isEmpty() || insa::db::roles::sessionEmpNo(db) != SessionEmpNo) {
                ShowError(insa::signin::refusedMessage());
                return false;
            }
        }
        const QString found = insa::db::Query::scalar(db,
            QStringLiteral("SELECT EMP_NO FROM ZA010MS WHERE EMP_NO = :pEMP_NO AND USE_YN = 'Y'"),
            { { QStringLiteral("pEMP_NO"), SessionEmpNo } });
        if (!SessionEmpNo.isEmpty() && found == SessionEmpNo)
            return true;
        ShowError(QStringLiteral(
            "사번 [%1]은(는) 등록되지 않았거나 사용이 중지된 사용자입니다.\r프로그램을 시작할 수 없습니다.")
                      .arg(SessionEmpNo));
    } catch (const insa::db::DbError &e) {
        ShowError(e.message());
    }
    return false;
}
