#pragma once

#include "platform/db/Engine.h"

#include <QString>
#include <QStringList>

namespace insa::db {

class Connection;

// Applies SQL script files in name order on either engine and records what it applied in
// ZZ_SCHEMA_VERSION, so that running it again changes nothing.
//
// - Schema files are applied once; changing a file after it was applied is an error (add a new
//   file instead).
// - Function files (CREATE OR REPLACE ...) are applied again whenever their content changes.
// - A statement whose first line is "-- @postgres" or "-- @sqlite" runs on that engine only.
// - On SQLite the column type BYTEA is read as BLOB.
class Migrator
{
public:
    enum class Kind { Schema, Functions };

    explicit Migrator(Connection &connection);

    // Applies the *.sql files of `dir` (a folder or a resource folder such as ":/insa/schema").
    // Returns the names of the files it applied. Throws DbError naming the file and statement.
    QStringList applyDirectory(const QString &dir, Kind kind);
    // Applies one script under the given version name.
    bool applyScript(const QString &version, const QString &script, Kind kind);

    // Splits a script at the semicolons that end statements (outside quotes, comments and
    // dollar-quoted bodies).
    static QStringList splitStatements(const QString &script);
    // The statement as the engine runs it, or an empty string when it is for the other engine.
    static QString adapt(Engine engine, const QString &statement);

private:
    void ensureVersionTable();

    Connection &m_connection;
};

} // namespace insa::db
