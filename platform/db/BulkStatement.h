#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/PgWire.h"
#include "platform/db/Query.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace insa::db {

// One statement run for many rows: the bulk path of stored code that writes many rows (the
// pay run, the daily generation, the balances).
//
//   BulkStatement insert(db, "INSERT INTO T (A, B) VALUES (:pA, :pB)");
//   for (...) {
//       insert.row().bind("pA", a).bind("pB", b);
//       insert.add(empNo);          // the label names the row in an error
//   }
//   insert.finish();
//
// The rows are written inside the caller's transaction (or one of their own) and are atomic as a
// whole: a failure undoes every row of the bulk write and nothing else. On PostgreSQL a plain
// "INSERT INTO t (...) VALUES (...)" whose values are parameters, text or number literals or NULL
// is written through COPY in blocks of up to 10,000 rows where the server takes COPY into the
// table for the connection's role (a table without row security in force for it, asked once per
// table: Connection::copyWrites); into a table under row security for the role each block is
// one INSERT ... SELECT over arrays of its rows' values (the arrays bound as text), which meets
// the row rules, guards and triggers as the statement would; otherwise, with "ON CONFLICT (...) DO NOTHING" or other
// expressions among the values, it is sent as multi-row inserts of up to 500 rows; any
// other statement goes in pipelines of up to 1,000 rows, one round trip each. On SQLite each row
// runs at once, the statement prepared once on the connection's handle and the values bound by
// their kind as Qt's driver binds them.
// A failed row names itself: the error carries "row n: label" after the server's message.
class BulkStatement
{
public:
    BulkStatement(Connection &connection, const QString &sql);
    ~BulkStatement();
    BulkStatement(const BulkStatement &) = delete;
    BulkStatement &operator=(const BulkStatement &) = delete;

    // The statement whose bindings make the next row.
    Query &row() { return m_query; }
    // Queues a row with the current bindings; throws DbError (ORA-01008) when a parameter is
    // unbound, or the error of a failed row written meanwhile.
    void add(const QString &label = QString());
    // Writes what is queued and ends the bulk write.
    void finish();
    // Rows the statement changed so far.
    qint64 rowsAffected() const { return m_affected; }

private:
    void flush();
    // Runs the row on SQLite.
    void runSqlite(const QString &label);
    // Writes the queued rows through COPY or the insert over arrays; a failed block is run again
    // row by row to name the row.
    void flushCopy();
    // Sends `rows` (indexes into m_pending) one execution each and reads the results; the first
    // failure and its row go to `error` and `failed`.
    void sendSingle(const QList<qsizetype> &rows, std::optional<DbError> &error, qsizetype &failed);
    [[noreturn]] void failRow(const DbError &error, qint64 row, const QString &label);

    Connection &m_connection;
    Query m_query;
    sqlite3_stmt *m_sqlite = nullptr;
    std::vector<qsizetype> m_sqliteParams; // for each parameter of m_sqlite, its index in the query
    std::vector<QByteArray> m_sqliteText; // for each parameter of m_sqlite, the UTF-8 of a text value
    std::unique_ptr<Transaction> m_tx;
    bool m_wasBatch = false;
    std::vector<QVector<QVariant>> m_pending; // the bound values of the queued rows (PostgreSQL)
    // COPY (PostgreSQL): the statement, and for each of its columns the parameter that fills it
    // or, at -1, the literal in COPY's text form.
    QByteArray m_copySql;
    std::vector<std::pair<qsizetype, QByteArray>> m_copyColumns;
    // The insert over arrays of the rows' values (where row security refuses COPY), empty: none;
    // its k-th array is the k-th column of m_copyColumns with a parameter.
    QByteArray m_arrayInsert;
    QString m_multiSql; // the statement for m_blockRows rows at once (PostgreSQL), empty: none
    int m_blockRows = 0;
    QStringList m_labels;
    qint64 m_rows = 0; // rows added
    qint64 m_affected = 0;
    bool m_finished = false;
};

// While it lives, the connection's statements on PostgreSQL run on their generic plans. A
// set-based write (INSERT ... SELECT, a DELETE of many rows) checks its foreign keys once for each
// row it writes or removes; the connection plans every execution for its values, and planned for
// each row anew those checks took most of such a statement's time (an INSERT ... SELECT of
// 440,000 pay lines: 34 s, against 8 s through COPY on the generic plans). For statements whose
// own plan does not depend on the values they are bound with. Nothing on SQLite. When the scope
// ends in a failed transaction, undoing the transaction undoes the setting.
class GenericPlans
{
public:
    explicit GenericPlans(Connection &connection);
    ~GenericPlans();
    GenericPlans(const GenericPlans &) = delete;
    GenericPlans &operator=(const GenericPlans &) = delete;

private:
    Connection &m_connection;
    bool m_set = false;
};

} // namespace insa::db
