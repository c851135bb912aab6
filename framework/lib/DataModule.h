#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <memory>

// Process-wide globals of the signed-in session, set once during start-up.
extern QString ExeDir;          // folder of the program, ending in a separator
extern QString LocalIP;         // the workstation's IPv4 address (audit column U_IP)
extern QString SessionEmpNo;    // employee number of the signed-in user (audit column U_EMP_NO)
extern QString SessionUserName; // display name of the signed-in user

// The data module: owns the connection that every screen, query and stored procedure shares.
class TfrmZZD000
{
public:
    TfrmZZD000();
    ~TfrmZZD000();

    // The shared connection (dbsDB).
    insa::db::Connection &dbsDB() { return *m_db; }
    // Replaces the shared connection (start-up, tests).
    void setConnection(std::unique_ptr<insa::db::Connection> connection);

private:
    std::unique_ptr<insa::db::Connection> m_db;
};

// The one data module, from the first step of start-up until the program ends.
extern TfrmZZD000 *frmZZD000;
