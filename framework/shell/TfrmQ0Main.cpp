/*
 * Implements the main window's part in opening screens and further database connections. The
 * window owns three connections, created closed, and registers them by name with the data module,
 * so that module must exist before the window does. CreateProgram builds a screen through the
 * registry and embeds it, while OpenConnection opens one of the three on request with credentials
 * from the settings file or from the user's sign-in.
 */
#include "framework/shell/TfrmQ0Main.h"

#include "framework/lib/Cipher.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/SignInPipe.h"
#include "framework/shell/ProgramRegistry.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/OwnerOnlyFile.h"

#include <QDir>
#include <QSettings>
#include <string_view>

// Startup assigns this after the constructor returns, so it is still null while the constructor
// runs.
TfrmQ0Main *frmQ0Main = nullptr;

// The HR gate reads the program a screen was created as by the registry's name for it.
static_assert(std::string_view(ScreenProgramProperty) == std::string_view(ProgramRegistry::ProgramIdProperty));

namespace {

struct ExtraConnection
{
    const char *name; // the name screens use
    const char *alias; // its alias in dbconnections.ini
};

// For "SMSConn" the alias is "SMS", while the settings keys keep the full name: "SMSConn/User" and
// "SMSConn/Password".
const ExtraConnection Extras[] = { { "ORAHXConn", "ORAHX" }, { "ZADOZARConn", "ZADOZAR" }, { "SMSConn", "SMS" } };

} // namespace

TfrmQ0Main::TfrmQ0Main(QWidget *parent)
    : TfrmZZMain(parent)
    , m_orahx(std::make_unique<insa::db::Connection>())
    , m_zadozar(std::make_unique<insa::db::Connection>())
    , m_sms(std::make_unique<insa::db::Connection>())
{
    setObjectName(QStringLiteral("frmQ0Main"));
    setWindowTitle(QStringLiteral("인사/급여"));
    if (frmZZD000) {
        frmZZD000->registerConnection(QStringLiteral("ORAHXConn"), m_orahx.get());
        frmZZD000->registerConnection(QStringLiteral("ZADOZARConn"), m_zadozar.get());
        frmZZD000->registerConnection(QStringLiteral("SMSConn"), m_sms.get());
    }
    ProgramHost::setInstance(this);
}

TfrmQ0Main::~TfrmQ0Main()
{
    // The connections are members and are destroyed after this body, so the data module must drop
    // its pointers first. Startup deletes this window before the data module for the same reason.
    if (frmZZD000)
        for (const ExtraConnection &e : Extras)
            frmZZD000->registerConnection(QString::fromLatin1(e.name), nullptr);
    if (frmQ0Main == this)
        frmQ0Main = nullptr;
}

QWidget *TfrmQ0Main::CreateProgram(const QString &programId)
{
    QWidget *screen = ProgramRegistry::create(programId);
    // An unknown id or a class without a factory yields nullptr, and nothing is embedded.
    return screen ? EmbedForm(screen) : nullptr;
}

void TfrmQ0Main::OpenConnection(const QString &name)
{
    // A name that is not in Extras falls through the loop and opens nothing, without an error.
    for (const ExtraConnection &e : Extras) {
        if (name != QLatin1String(e.name))
            continue;
        // The last branch takes any remaining name, so a new entry in Extras needs its own
        // connection and its own branch here.
        insa::db::Connection &c = name == QLatin1String("ORAHXConn") ? *m_orahx
            : name == QLatin1String("ZADOZARConn")                   ? *m_zadozar
                                                                     : *m_sms;
        // Repeated calls end here, before the settings file is checked or read again.
        if (c.isOpen())
            return;
        // User and password of the further connections are settings, never built in; a settings
        // file that others can read is refused before its password is used.
        const QString securityFile = SecuritySettingsFile(ExeDir);
        if (insa::files::openToOthers(securityFile))
            throw insa::db::DbError(insa::db::native::Generic,
                insa::db::DbError::oraMessage(insa::db::native::Generic,
                    insa::files::openToOthersMessage(QStringLiteral("보안 설정 파일"), securityFile)));
        const QSettings security(securityFile, QSettings::IniFormat);
        const QString ini = QDir(ExeDir).filePath(QStringLiteral("dbconnections.ini"));
        const QString alias = QString::fromLatin1(e.alias);
        QString user = security.value(name + QStringLiteral("/User")).toString();
        QString password = security.value(name + QStringLiteral("/Password")).toString();
        // A PostgreSQL alias signs in as the user's own role, as the main connection does: the
        // workstation keeps no database password for it.
        if (frmZZD000 && insa::signin::handedOverPassword()
            && insa::db::ConnectionConfig::fromIni(ini, alias).engine == insa::db::Engine::Postgres) {
            if (!password.isEmpty())
                throw insa::db::DbError(insa::db::native::Generic,
                    insa::db::DbError::oraMessage(insa::db::native::Generic,
                        QStringLiteral("%1에 PostgreSQL 연결 %2의 비밀번호가 있습니다. 비밀번호를 지우세요.\r(이 "
                                       "연결은 사용자 본인의 데이터베이스 계정으로 로그인합니다)")
                            .arg(securityFile, name)));
            // These replace the user read from the settings file; a stored password has already
            // been rejected above.
            user = frmZZD000->param(QStringLiteral("USER_NAME"));
            password = frmZZD000->param(QStringLiteral("PASSWORD"));
        }
        // Startup::run catches a DbError thrown from this function, shows its message and ends
        // start-up.
        c.openAlias(ini, alias, user, password);
        return;
    }
}
