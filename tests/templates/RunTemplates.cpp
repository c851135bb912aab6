/*
 * Finds a run's prepared databases through environment variables and copies SQLite ones with the
 * backup API. An unset variable yields an empty name, on which a test process migrates its own
 * database instead.
 */
#include "tests/templates/RunTemplates.h"

#include "platform/db/DbError.h"

#include <QFile>
#include <QRegularExpression>
#include <memory>
#include <sqlite3.h>

namespace insa::test {

QString templateSchema()
{
    return QStringLiteral("insa_test");
}

QString sqliteTemplateFile()
{
    return QString::fromLocal8Bit(qgetenv("INSA_TEST_SQLITE_TEMPLATE"));
}

QString postgresTemplate()
{
    const QString name = QString::fromLocal8Bit(qgetenv("INSA_TEST_PG_TEMPLATE"));
    // Lower case only, since the statements use the name unquoted and PostgreSQL folds it; 41
    // characters at most leave room under its 63-byte limit for the "_b" buildPostgresDatabase
    // appends.
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]{0,40}$"));
    if (!name.isEmpty() && !plain.match(name).hasMatch())
        throw db::DbError(600, QStringLiteral("ORA-00600: INSA_TEST_PG_TEMPLATE is no plain name: %1").arg(name));
    return name;
}

void copySqlite(sqlite3 *to, sqlite3 *from)
{
    sqlite3_backup *b = sqlite3_backup_init(to, "main", from, "main");
    // A failed init leaves its error on the destination connection, hence `to`.
    if (!b)
        throw db::DbError(600,
            QStringLiteral("ORA-00600: cannot copy the test database (%1)").arg(QString::fromUtf8(sqlite3_errmsg(to))));
    sqlite3_backup_step(b, -1);
    // Also frees the backup handle, so it must run before the throw.
    const int rc = sqlite3_backup_finish(b);
    if (rc != SQLITE_OK)
        throw db::DbError(600, QStringLiteral("ORA-00600: cannot copy the test database (%1)").arg(rc));
}

bool loadSqliteTemplate(db::Connection &c)
{
    const QString file = sqliteTemplateFile();
    if (file.isEmpty())
        return false;
    sqlite3 *source = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &source, SQLITE_OPEN_READONLY, nullptr);
    // Owns the handle before rc is tested, because a failed open usually still returns one to
    // close.
    const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> closer(source, sqlite3_close);
    if (rc != SQLITE_OK)
        throw db::DbError(600, QStringLiteral("ORA-00600: cannot open the test template %1").arg(file));
    copySqlite(c.sqliteHandle(), source);
    return true;
}

} // namespace insa::test
