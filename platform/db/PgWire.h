#pragma once

#include "platform/db/DbError.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>
#include <vector>

struct pg_conn;
struct pg_result;

// Helpers of the PostgreSQL back end shared by Query and BulkStatement (not for other code).
namespace insa::db {
class Connection;
}

namespace insa::db::pgwire {

// A bound value (not NULL) in PostgreSQL's text form; a byte array as bytea's hex form.
QByteArray text(const QVariant &value);

// Appends a bound value as a field of COPY's text format: escaped, NULL as \N.
void appendCopyValue(QByteArray &out, const QVariant &value);

// Appends a bound value as an element of an array's text form: quoted and escaped, NULL as NULL.
void appendArrayElement(QByteArray &out, const QVariant &value);

// Bound values in libpq's form: text, except byte arrays (binary); NULL as a null pointer. The
// parameter types are left to the server, which infers them from the statement.
struct Params
{
    std::vector<QByteArray> data;
    std::vector<const char *> values;
    std::vector<int> lengths;
    std::vector<int> formats;

    void set(const QVector<QVariant> &bound);
    int count() const { return static_cast<int>(values.size()); }
};

// Queues the execution of a prepared statement with its values, preceded by its preparation under
// `name` when `prepare` (the statement text with $n placeholders); false when libpq refused to
// queue.
bool sendExecution(pg_conn *h, const QByteArray &name, bool prepare, const QString &pgSql, const Params &params);

// Reads what is left of a pipeline up to its sync point and leaves pipeline mode; the first
// failure met is kept in `error` (when it holds none yet).
void finishPipeline(Connection &connection, std::optional<DbError> &error, const QString &sql);

// Reads the results of the next command of a pipeline; returns its status and keeps a failure
// in `error` (when it holds none yet).
int takeCommand(Connection &connection, std::optional<DbError> &error, const QString &sql);

// After a failed statement: undoes it alone (rollback to the statement's savepoint) or, without
// a savepoint inside a transaction, marks the transaction as aborted.
void recover(Connection &connection, bool savepoint);

// A failure of the connection itself (lost, refused to send).
DbError connectionError(Connection &connection, const QString &sql);

} // namespace insa::db::pgwire
