#pragma once

#include "framework/lib/Cipher.h"
#include "framework/lib/CommonUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

// Process-wide globals of the signed-in session, set once during start-up.
extern QString ExeDir; // folder of the program, ending in a separator
extern QString LocalIP; // the workstation's IPv4 address (audit column U_IP)
extern QString SessionEmpNo; // employee number of the signed-in user (audit column U_EMP_NO)
extern QString SessionUserName; // display name of the signed-in user

// The data module: owns the connection that every screen, query and stored procedure shares.
class TfrmZZD000
{
public:
    TfrmZZD000();
    ~TfrmZZD000();
    TfrmZZD000(const TfrmZZD000 &) = delete;
    TfrmZZD000 &operator=(const TfrmZZD000 &) = delete;

    // The shared connection (dbsDB).
    insa::db::Connection &dbsDB() { return *m_db; }
    // Replaces the shared connection (start-up, tests).
    void setConnection(std::unique_ptr<insa::db::Connection> connection);
    // Uses a connection that someone else owns and outlives the data module (tests).
    void borrowConnection(insa::db::Connection &connection);

    // General-purpose queries on dbsDB.
    insa::db::Query &qryQuery();
    insa::db::Query &qryQuery2();

    // Connection parameters "DATABASE" (alias of dbconnections.ini), "USER_NAME", "PASSWORD".
    QString param(const QString &name) const { return m_params.value(name); }
    void setParam(const QString &name, const QString &value) { m_params.insert(name, value); }

    // The creation handler: sets the session globals from the command-line parameters (without
    // the program name) and connects with exactly four of them. `programDir` is the program's
    // folder (ExeDir).
    void DataModuleCreate(const QStringList &parameters, const QString &programDir);
    // True when start-up must end (wrong parameter count).
    bool terminateRequested() const { return m_terminate; }

    // Opens dbsDB when it is closed; shows the connection error and returns false on failure.
    bool ConnectDB();
    // Closes dbsDB when it is open.
    void DisconnectDB();
    // The database password: "PASS" of CVUpdate.ini deciphered; empty when PASS is empty (the
    // user name is not taken for a password). Throws CipherError when PASS is not hexadecimal or
    // the cipher settings are missing.
    QString GetDBPassword() const;

    // Further connections that screens use by name ("ORAHXConn", "ZADOZARConn", "SMSConn"),
    // registered by their owner (the main window); nullptr when there is none.
    insa::db::Connection *namedConnection(const QString &name) const { return m_named.value(name); }
    void registerConnection(const QString &name, insa::db::Connection *connection);

private:
    void resetQueries();

    std::unique_ptr<insa::db::Connection> m_owned;
    insa::db::Connection *m_db = nullptr;
    std::unique_ptr<insa::db::Query> m_qryQuery;
    std::unique_ptr<insa::db::Query> m_qryQuery2;
    QHash<QString, QString> m_params;
    QHash<QString, insa::db::Connection *> m_named;
    bool m_terminate = false;
};

// The one data module, from the first step of start-up until the program ends.
extern TfrmZZD000 *frmZZD000;

// The texts of a refused connection.
QString ConnectErrorText(const insa::db::DbError &error);
