#pragma once

#include "framework/shell/TfrmZZMain.h"

#include <memory>

namespace insa::db {
class Connection;
}

// The application's main window: the framework's main window with the program registry and the
// further connections that screens use by name.
class TfrmQ0Main : public TfrmZZMain
{
    Q_OBJECT

public:
    explicit TfrmQ0Main(QWidget *parent = nullptr);
    ~TfrmQ0Main() override;

    QWidget *CreateProgram(const QString &programId) override;

    // Second connection to the main database (alias ORAHX), the SMS gateway's database (alias
    // ZADOZAR) and the connection named SMS (alias SMS), all aliases of dbconnections.ini.
    insa::db::Connection &ORAHXConn() { return *m_orahx; }
    insa::db::Connection &ZADOZARConn() { return *m_zadozar; }
    insa::db::Connection &SMSConn() { return *m_sms; }
    // Opens a further connection by its name ("ORAHXConn", "ZADOZARConn", "SMSConn") with the
    // user and password of its section in the security settings; throws DbError.
    void OpenConnection(const QString &name) override;

private:
    std::unique_ptr<insa::db::Connection> m_orahx;
    std::unique_ptr<insa::db::Connection> m_zadozar;
    std::unique_ptr<insa::db::Connection> m_sms;
};

extern TfrmQ0Main *frmQ0Main;
