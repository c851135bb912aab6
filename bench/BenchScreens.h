#pragma once

// The screens' session of a bench: the data module on the bench's connection, the signed-in
// employee and the dialogs that answer message boxes, undone when the session ends (after the
// bench has deleted its screens).
//
//   insa::bench::PrintingDialogs dialogs;
//   insa::bench::ScreenSession session(c, QStringLiteral("10000001"), dialogs);
#include "framework/lib/DataModule.h"
#include "platform/db/Connection.h"
#include "platform/widgets/Dialogs.h"

#include <QString>

namespace insa::bench {

class ScreenSession
{
public:
    ScreenSession(db::Connection &connection, const QString &empNo, widgets::Dialogs &dialogs)
    {
        m_module.borrowConnection(connection);
        frmZZD000 = &m_module;
        SessionEmpNo = empNo;
        widgets::Dialogs::setInstance(&dialogs);
    }
    ~ScreenSession()
    {
        widgets::Dialogs::setInstance(nullptr);
        frmZZD000 = nullptr;
    }
    ScreenSession(const ScreenSession &) = delete;
    ScreenSession &operator=(const ScreenSession &) = delete;

private:
    TfrmZZD000 m_module;
};

} // namespace insa::bench
