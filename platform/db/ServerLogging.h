#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace insa::db {

// A logging setting of the server under which bound values or rows' contents reach its log, and
// the value that keeps them out. `coversKey`: the statement that sets the session's key would be
// logged too.
struct ParameterLogging
{
    QString setting;
    QString safe;
    bool coversKey = false;
};

// The first of the server's logging settings (pg_settings: name, setting; a missing one reads as
// the server's default) under which a connection's bound values or rows' contents reach the
// server's log, none when they stay out. The connection checks it before its first statement.
std::optional<ParameterLogging> parameterLoggingOf(const QHash<QString, QString> &settings);

} // namespace insa::db
