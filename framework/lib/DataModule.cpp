/*
 * Holds the shared database connection, its two general-purpose queries and the session globals,
 * and signs the program in at start-up. DataModuleCreate fills the globals and the connection
 * parameters, takes the password from the launcher's pipe or from CVUpdate.ini, and then calls
 * ConnectDB. Both queries are tied to the current connection, so each step that replaces, opens or
 * closes it drops them first.
 */
#include "framework/lib/DataModule.h"

#include "framework/lib/SignInPipe.h"

#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"

#include <QDir>
#include <QSettings>

QString ExeDir;
QString LocalIP;
QString SessionEmpNo;
QString SessionUserName;

TfrmZZD000 *frmZZD000 = nullptr;

namespace {
const QString pDatabase = QStringLiteral("DATABASE");
const QString pUserName = QStringLiteral("USER_NAME");
const QString pPassword = QStringLiteral("PASSWORD");
} // namespace

// The connection starts out as an unopened object, so dbsDB() can be called before sign-in. m_db
// reads m_owned here, which relies on m_owned being declared first in the class.
TfrmZZD000::TfrmZZD000()
    : m_owned(std::make_unique<insa::db::Connection>())
    , m_db(m_owned.get())
{
}

TfrmZZD000::~TfrmZZD000()
{
    // This closes a borrowed connection as well, which is why its owner must keep it alive longer
    // than the data module.
    DisconnectDB();
}

void TfrmZZD000::setConnection(std::unique_ptr<insa::db::Connection> connection)
{
    // The queries hold a reference to the old connection and must go before it is destroyed.
    resetQueries();
    // A null argument is replaced by a new unopened connection, so m_db never becomes null.
    m_owned = connection ? std::move(connection) : std::make_unique<insa::db::Connection>();
    m_db = m_owned.get();
}

void TfrmZZD000::borrowConnection(insa::db::Connection &connection)
{
    resetQueries();
    m_owned.reset();
    m_db = &connection;
}

// Created on first use. The returned reference is valid only until the next resetQueries, so
// callers should not keep it across a connect or disconnect.
insa::db::Query &TfrmZZD000::qryQuery()
{
    if (!m_qryQuery)
        m_qryQuery = std::make_unique<insa::db::Query>(*m_db);
    return *m_qryQuery;
}

insa::db::Query &TfrmZZD000::qryQuery2()
{
    if (!m_qryQuery2)
        m_qryQuery2 = std::make_unique<insa::db::Query>(*m_db);
    return *m_qryQuery2;
}

void TfrmZZD000::resetQueries()
{
    m_qryQuery.reset();
    m_qryQuery2.reset();
}

// A null connection removes the name, and a name already present gets the new pointer. The map
// does not own the connections, so the owner must unregister one before destroying it.
void TfrmZZD000::registerConnection(const QString &name, insa::db::Connection *connection)
{
    if (connection)
        m_named.insert(name, connection);
    else
        m_named.remove(name);
}

void TfrmZZD000::DataModuleCreate(const QStringList &parameters, const QString &programDir)
{
    if (m_db->isOpen())
        ShowError(QStringLiteral(
            "프로그램 시작시 이미 DB에 접속되어 있습니다.\r문제가 발생할 수 있으므로 개발자에게 연락하십시오."));
    DisconnectDB();
    // Set before the password is read and the connection opened, since both build their file paths
    // from ExeDir.
    ExeDir = programDir;
    if (!ExeDir.endsWith(QLatin1Char('/')))
        ExeDir += QLatin1Char('/');
    LocalIP = GetLocalIP();
    // value() gives an empty text for a missing parameter, so these lines may run before the count
    // is checked. The order is database, user name, employee number, display name.
    SessionEmpNo = parameters.value(2);
    SessionUserName = parameters.value(3);
    if (parameters.size() != 4) {
        ShowError(
            QStringLiteral("이 프로그램은 단독으로 실행되지 않습니다.\r메인 프로그램(Tavo.exe)으로 실행하십시오."));
        m_terminate = true;
        return;
    }
    setParam(pDatabase, parameters.at(0));
    setParam(pUserName, parameters.at(1));
    // On a shared database the launcher handed the user's own password over a pipe: the
    // connection signs in as the user's role with it, and CVUpdate.ini is not read.
    if (const std::optional<QString> handedOver = insa::signin::handedOverPassword()) {
        setParam(pPassword, *handedOver);
        ConnectDB();
        return;
    }
    try {
        setParam(pPassword, GetDBPassword());
    } catch (const CipherError &e) {
        // A PASS that cannot be read ends the creation; no connection is attempted.
        ShowError(QString::fromStdString(e.what()));
        return;
    }
    ConnectDB();
}

QString ConnectErrorText(const insa::db::DbError &error)
{
    const QString message = error.message();
    const int code = error.nativeCode();
    // The error is recognised by its number or by the ORA code in its text, so it is still found
    // when only the message carries it.
    if (code == insa::db::native::TooManySessions || code == 19 || message.contains(QLatin1String("ORA-00018"))
        || message.contains(QLatin1String("ORA-00019")))
        return QStringLiteral("현재 너무 많은 사용자가 사용 중이므로 연결할 수 없습니다.\r잠시 후 다시 시도하십시오.");
    return QStringLiteral("데이터베이스와 연결할 수 없습니다.\r\r에러내용:\r") + message;
}

bool TfrmZZD000::ConnectDB()
{
    if (m_db->isOpen())
        return true;
    try {
        resetQueries();
        m_db->openAlias(QDir(ExeDir).filePath(QStringLiteral("dbconnections.ini")), param(pDatabase), param(pUserName),
            param(pPassword));
    } catch (const insa::db::DbError &e) {
        ShowError(ConnectErrorText(e));
        return false;
    }
    return true;
}

void TfrmZZD000::DisconnectDB()
{
    if (m_db && m_db->isOpen()) {
        resetQueries();
        m_db->close();
    }
}

QString TfrmZZD000::GetDBPassword() const
{
    const QString path = QDir(ExeDir).filePath(QStringLiteral("CVUpdate.ini"));
    RequireOwnerOnly(QStringLiteral("로그인 프로그램의 비밀번호 파일"), path);
    QSettings ini(path, QSettings::IniFormat);
    const QString pass = ini.value(QStringLiteral("PROGRAM/PASS")).toString();
    // Returns before the cipher keys are loaded, so an empty PASS needs no cipher settings.
    if (pass.isEmpty())
        return {};
    const CipherKeys keys = LoadCipherKeys(SecuritySettingsFile(ExeDir));
    return DecipherText(pass, keys.startKey, keys.offsets);
}
