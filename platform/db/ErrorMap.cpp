#include "platform/db/ErrorMap.h"

#include <QRegularExpression>
#include <QSqlError>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace insa::db {

int oraNumberIn(const QString &message, QString *oraText)
{
    static const QRegularExpression re(QStringLiteral("ORA-(\\d{5}):[^\\n]*"));
    const QRegularExpressionMatch m = re.match(message);
    if (!m.hasMatch())
        return 0;
    if (oraText)
        *oraText = m.captured(0).trimmed();
    return m.captured(1).toInt();
}

static QString firstWord(const QString &sql)
{
    const QString t = sql.trimmed();
    qsizetype i = 0;
    while (i < t.size() && t[i].isLetter())
        ++i;
    return t.left(i).toUpper();
}

int mapSqliteError(int primaryCode, const QString &message, const QString &sql)
{
    const int primary = primaryCode & 0xff;
    if (message.contains(QLatin1String("UNIQUE constraint failed")))
        return native::UniqueKey;
    if (message.contains(QLatin1String("NOT NULL constraint failed")))
        return native::NotNull;
    if (message.contains(QLatin1String("FOREIGN KEY constraint failed"))) {
        // SQLite does not say which side failed: a delete can only orphan children, an insert
        // can only miss its parent; an update is taken as a change of the referencing row.
        return firstWord(sql) == QLatin1String("DELETE") ? native::ChildRowsExist : native::MissingParent;
    }
    if (message.startsWith(QLatin1String("no such table")))
        return native::TableMissing;
    if (message.startsWith(QLatin1String("no such column")))
        return native::ColumnMissing;
    if (message.contains(QLatin1String("integer overflow")))
        return native::NumericOverflow;
    switch (primary) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return native::Busy;
    case 19: // SQLITE_CONSTRAINT of another kind (CHECK)
        return 2290;
    default:
        break;
    }
    return native::Generic;
}

int mapPostgresError(const QString &sqlState, const QString &message)
{
    if (sqlState == QLatin1String("23505"))
        return native::UniqueKey;
    if (sqlState == QLatin1String("23502"))
        return native::NotNull;
    if (sqlState == QLatin1String("23503")) {
        // "insert or update on table ... violates" (missing parent) versus
        // "update or delete on table ... violates" (rows still refer to it).
        return message.contains(QLatin1String("update or delete on table")) ? native::ChildRowsExist
                                                                            : native::MissingParent;
    }
    if (sqlState == QLatin1String("23514"))
        return 2290;
    if (sqlState == QLatin1String("55P03"))
        return native::Busy;
    if (sqlState == QLatin1String("40P01"))
        return native::Deadlock;
    if (sqlState == QLatin1String("40001"))
        return 8177;
    if (sqlState == QLatin1String("42P01"))
        return native::TableMissing;
    if (sqlState == QLatin1String("42703"))
        return native::ColumnMissing;
    if (sqlState == QLatin1String("22012"))
        return native::DivisionByZero;
    if (sqlState == QLatin1String("22P02"))
        return native::InvalidNumber;
    if (sqlState == QLatin1String("22001"))
        return native::ValueTooLarge;
    if (sqlState == QLatin1String("22003"))
        return native::NumericOverflow;
    if (sqlState == QLatin1String("53300"))
        return native::TooManySessions;
    if (sqlState == QLatin1String("28P01") || sqlState == QLatin1String("28000"))
        return native::LoginDenied;
    if (sqlState.startsWith(QLatin1String("08")) || sqlState == QLatin1String("57P01"))
        return native::ConnectionLost;
    // Errors without a state (failed connects) are told by their text.
    if (message.contains(QLatin1String("too many clients")) || message.contains(QLatin1String("too many connections")))
        return native::TooManySessions;
    if (message.contains(QLatin1String("password authentication failed"))
        || message.contains(QLatin1String("no password supplied")))
        return native::LoginDenied;
    if (message.contains(QLatin1String("server closed the connection"))
        || message.contains(QLatin1String("no connection to the server"))
        || message.contains(QLatin1String("terminating connection")))
        return native::ConnectionLost;
    if (message.contains(QLatin1String("timeout expired")))
        return native::Timeout;
    if (message.contains(QLatin1String("Connection refused")) || message.contains(QLatin1String("could not connect")))
        return native::NoListener;
    return native::Generic;
}

namespace {

// The common part: an "ORA-nnnnn:" text raised by stored code keeps its number; anything else
// is mapped by engine.
DbError mapText(Engine engine, QString text, const QString &nativeCode, const QString &extra, const QString &sql)
{
    if (engine == Engine::Postgres && text.startsWith(QLatin1String("ERROR:")))
        text = text.mid(6).trimmed();

    QString oraText;
    int code = oraNumberIn(text, &oraText);
    QString message;
    if (code != 0) {
        message = oraText;
    } else {
        if (engine == Engine::Sqlite)
            code = mapSqliteError(nativeCode.toInt(), text, sql);
        else
            code = mapPostgresError(nativeCode, text + QLatin1Char(' ') + extra);
        message = DbError::oraMessage(code, text);
    }
    DbError e(code, message);
    e.setSql(sql);
    return e;
}

} // namespace

DbError mapSqlError(Engine engine, const QSqlError &error, const QString &sql)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return mapText(engine, text, error.nativeErrorCode(), error.driverText(), sql);
}

DbError mapSqliteHandle(sqlite3 *handle, const QString &sql)
{
    return mapText(Engine::Sqlite, QString::fromUtf8(sqlite3_errmsg(handle)).trimmed(),
        QString::number(sqlite3_extended_errcode(handle)), QString(), sql);
}

DbError mapPostgresResult(const pg_result *result, const QString &sql)
{
    const QString state = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
    QString text = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    if (text.isEmpty())
        text = QString::fromLatin1(PQresStatus(PQresultStatus(result)));
    return mapText(Engine::Postgres, text, state, QString(), sql);
}

DbError mapPostgresText(const QString &text, const QString &sql)
{
    return mapText(Engine::Postgres, text.trimmed(), QString(), QString(), sql);
}

} // namespace insa::db
