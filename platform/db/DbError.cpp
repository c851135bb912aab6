#include "platform/db/DbError.h"

#include <QStringList>

namespace insa::db {

DbError::DbError(int nativeCode, const QString &message, const QString &typeName)
    : m_entries { DbErrorEntry { nativeCode, message, typeName } }
{
    refreshWhat();
}

DbError::DbError(QList<DbErrorEntry> entries)
    : m_entries(std::move(entries))
{
    refreshWhat();
}

void DbError::raise(int code, const QString &text)
{
    throw DbError(code, oraMessage(code, text));
}

QString DbError::oraMessage(int nativeCode, const QString &text)
{
    return QStringLiteral("ORA-%1: %2").arg(nativeCode, 5, 10, QLatin1Char('0')).arg(text);
}

int DbError::nativeCode() const
{
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it)
        if (it->nativeCode != 0)
            return it->nativeCode;
    return 0;
}

QString DbError::message() const
{
    QStringList parts;
    for (const DbErrorEntry &e : m_entries)
        parts << e.message;
    return parts.join(QLatin1Char('\n'));
}

const char *DbError::what() const noexcept
{
    return m_what.constData();
}

void DbError::refreshWhat()
{
    m_what = message().toUtf8();
}

} // namespace insa::db
