#include "framework/lib/DataModule.h"

QString ExeDir;
QString LocalIP;
QString SessionEmpNo;
QString SessionUserName;

TfrmZZD000 *frmZZD000 = nullptr;

TfrmZZD000::TfrmZZD000() : m_db(std::make_unique<insa::db::Connection>()) {}

TfrmZZD000::~TfrmZZD000() = default;

void TfrmZZD000::setConnection(std::unique_ptr<insa::db::Connection> connection)
{
    m_db = connection ? std::move(connection) : std::make_unique<insa::db::Connection>();
}
