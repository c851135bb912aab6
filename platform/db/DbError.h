#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <exception>

namespace insa::db {

// One entry of a database error: the native number in the numbering the error texts use
// (1 unique key, 1400 not null, 2291 missing parent, 2292 child rows, 54 busy, 3113 lost
// connection, 20000-20999 raised by stored code) and the message "ORA-nnnnn: text".
struct DbErrorEntry
{
    int nativeCode = 0;
    QString message;
    QString typeName;
};

class DbError : public std::exception
{
public:
    DbError() = default;
    DbError(int nativeCode, const QString &message, const QString &typeName = QStringLiteral("EDatabaseError"));
    explicit DbError(QList<DbErrorEntry> entries);

    // A business error raised by stored code: native number 20000..20999, message "ORA-20nnn: text".
    [[noreturn]] static void raise(int code, const QString &text);
    // "ORA-00054: text" for a native number and a text.
    static QString oraMessage(int nativeCode, const QString &text);

    const QList<DbErrorEntry> &entries() const { return m_entries; }
    // The native number of the last entry whose number is not 0 (0 when there is none).
    int nativeCode() const;
    // All entries' messages, one per line.
    QString message() const;
    // The statement that failed, when known.
    const QString &sql() const { return m_sql; }
    void setSql(const QString &sql) { m_sql = sql; }

    const char *what() const noexcept override;

private:
    void refreshWhat();

    QList<DbErrorEntry> m_entries;
    QString m_sql;
    QByteArray m_what;
};

} // namespace insa::db
