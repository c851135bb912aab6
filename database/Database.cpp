#include "database/Database.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Migrator.h"
#include "platform/db/PersonalData.h"
#include "platform/db/Query.h"
#include "platform/db/Roles.h"

#include <QFile>
#include <QRegularExpression>

namespace insa::database {

namespace {

// The day and month columns that hold one format each. Their list is the one of the tables'
// checks on PostgreSQL (the files below); SQLite cannot add a check to a table, so triggers of
// the same list refuse there what the checks refuse.
const QStringList kDayFormatsFiles { QStringLiteral(":/insa/schema/C1-day-formats.sql"),
    QStringLiteral(":/insa/schema/C2-plan-day-formats.sql"), QStringLiteral(":/insa/schema/C4-entry-day-formats.sql") };
const QString kDayPattern = QStringLiteral("^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$");
const QString kMonthPattern = QStringLiteral("^[0-9]{4}(0[1-9]|1[0-2])$");

struct FormattedColumn
{
    QString table;
    QString column;
    bool month;
};

QList<FormattedColumn> formattedColumns()
{
    static const QRegularExpression check(
        QStringLiteral("ALTER TABLE (\\w+) ADD CONSTRAINT \\w+ CHECK \\((\\w+) ~ '([^']*)'\\) NOT VALID$"));
    QList<FormattedColumn> columns;
    for (const QString &name : kDayFormatsFiles) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            db::DbError::raise(db::native::Generic, QStringLiteral("%1: cannot be read").arg(name));
        for (const QString &statement : db::Migrator::splitStatements(QString::fromUtf8(file.readAll()))) {
            const QRegularExpressionMatch m = check.match(statement.trimmed());
            // A check of another form would be refused on PostgreSQL alone: none is left unmirrored.
            if (!m.hasMatch() || (m.captured(3) != kDayPattern && m.captured(3) != kMonthPattern))
                db::DbError::raise(db::native::Generic,
                    QStringLiteral("%1: no SQLite trigger mirrors %2").arg(name, statement.trimmed()));
            columns.append({ m.captured(1), m.captured(2), m.captured(3) == kMonthPattern });
        }
    }
    return columns;
}

// The SQLite trigger `name` as `body` says, made again when an older program made it otherwise.
void keepTrigger(db::Connection &connection, const QString &name, const QString &body)
{
    const QString sql = QStringLiteral("CREATE TRIGGER %1 %2").arg(name, body);
    const QString kept = db::Query::scalar(connection,
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = :name"),
        { { QStringLiteral("name"), name } });
    if (kept == sql)
        return;
    connection.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name));
    connection.execute(sql);
}

// On SQLite, a row whose day or month column is written in another format is refused, on insert
// and on a change of the column, with the refusal of the PostgreSQL guard (ORA-20985). A day is a
// day of the calendar ('2026-02-30' is refused, as the guard refuses it to every user).
void keepDayFormats(db::Connection &connection)
{
    if (connection.isPostgres())
        return;
    for (const FormattedColumn &f : formattedColumns()) {
        const QString value = QStringLiteral("NEW.%1").arg(f.column);
        const QString ok = f.month
            ? QStringLiteral("%1 GLOB '[0-9][0-9][0-9][0-9][0-9][0-9]' AND substr(%1, 5, 2) BETWEEN '01' AND '12'")
                  .arg(value)
            : QStringLiteral("%1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date(%1, '+0 days') IS %1")
                  .arg(value);
        const QString refuse
            = QStringLiteral("WHEN %1 IS NOT NULL AND NOT (%2) BEGIN SELECT RAISE_APPLICATION_ERROR(-20985,"
                             " '날짜 형식이 올바르지 않습니다(%3.%4: ''' || %1 || ''', %5만 저장됩니다)'); END")
                  .arg(value, ok, f.table, f.column, f.month ? QStringLiteral("YYYYMM") : QStringLiteral("YYYY-MM-DD"));
        keepTrigger(connection, QStringLiteral("%1_%2_FORMAT_ADD").arg(f.table, f.column),
            QStringLiteral("BEFORE INSERT ON %1 %2").arg(f.table, refuse));
        keepTrigger(connection, QStringLiteral("%1_%2_FORMAT_CHANGE").arg(f.table, f.column),
            QStringLiteral("BEFORE UPDATE OF %1 ON %2 %3").arg(f.column, f.table, refuse));
    }
}

} // namespace

void migrate(db::Connection &connection)
{
    db::Migrator migrator(connection);
    // Functions first: schema files may use them in views and defaults.
    if (connection.isPostgres())
        migrator.applyDirectory(QStringLiteral(":/insa/functions"), db::Migrator::Kind::Functions);
    migrator.applyDirectory(QStringLiteral(":/insa/schema"), db::Migrator::Kind::Schema);
    // Every function keeps the search path of the function files, those the schema files made too.
    if (connection.isPostgres())
        db::Query::scalar(connection, QStringLiteral("SELECT insa_pin_search_paths()"));
    // The grants and row rules cover every table, those the files above just added included.
    db::roles::applyGrants(connection);
    // The blind indexes follow their protected columns, those of older rows included.
    db::personal::keepIndexes(connection);
    // The day and month columns keep their format on both engines.
    keepDayFormats(connection);
}

} // namespace insa::database
