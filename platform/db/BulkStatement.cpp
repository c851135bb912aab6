#include "platform/db/BulkStatement.h"

#include "platform/db/ErrorMap.h"
#include "platform/db/PgWire.h"

#include <libpq-fe.h>

namespace insa::db {

namespace {

constexpr qsizetype kPipelineRows = 1000;

} // namespace

BulkStatement::BulkStatement(Connection &connection, const QString &sql)
    : m_connection(connection)
    , m_query(connection, sql)
{
    m_tx = std::make_unique<Transaction>(connection);
    // The bulk write is undone as a whole: its statements need no savepoint of their own.
    m_wasBatch = connection.batchMode();
    connection.setBatchMode(true);
}

BulkStatement::~BulkStatement()
{
    m_connection.setBatchMode(m_wasBatch);
    m_pending.clear();
}

void BulkStatement::failRow(const DbError &error, qint64 row, const QString &label)
{
    m_pending.clear();
    m_labels.clear();
    m_finished = true;
    m_connection.setBatchMode(m_wasBatch);
    m_tx->rollback();
    QList<DbErrorEntry> entries = error.entries();
    entries.append(DbErrorEntry { 0,
        label.isEmpty() ? QStringLiteral("row %1").arg(row) : QStringLiteral("row %1: %2").arg(row).arg(label),
        QStringLiteral("EDatabaseError") });
    DbError named(entries);
    named.setSql(error.sql());
    throw named;
}

void BulkStatement::add(const QString &label)
{
    if (m_finished)
        throw DbError(native::Generic, DbError::oraMessage(native::Generic, QStringLiteral("the bulk write has ended")));
    m_query.checkBound();
    ++m_rows;
    if (!m_connection.isPostgres()) {
        try {
            m_query.exec();
        } catch (const DbError &e) {
            failRow(e, m_rows, label);
        }
        m_affected += m_query.rowsAffected();
        return;
    }
    m_pending.emplace_back();
    m_pending.back().set(m_query.m_values);
    m_labels << label;
    if (static_cast<qsizetype>(m_pending.size()) >= kPipelineRows)
        flush();
}

void BulkStatement::flush()
{
    if (m_pending.empty())
        return;
    Connection &c = m_connection;
    const QString &sql = m_query.sql();
    PGconn *h = c.pgHandle();
    c.pgFree();
    QByteArray name = c.pgPrepared(sql);
    const bool prepare = name.isEmpty();
    if (prepare)
        name = c.pgNewStatementName();
    const qint64 first = m_rows - static_cast<qint64>(m_pending.size()) + 1;

    bool sent = PQenterPipelineMode(h) == 1;
    if (sent && prepare)
        sent = PQsendPrepare(h, name.constData(), m_query.m_pgSql.toUtf8().constData(), m_pending.front().count(), nullptr) == 1;
    for (const pgwire::Params &p : m_pending) {
        if (!sent)
            break;
        sent = PQsendQueryPrepared(h, name.constData(), p.count(), p.values.data(), p.lengths.data(), p.formats.data(), 0) == 1;
    }
    if (sent)
        sent = PQpipelineSync(h) == 1;
    if (!sent) {
        const DbError e = pgwire::connectionError(c, sql);
        PQexitPipelineMode(h);
        c.setAborted();
        failRow(e, first, m_labels.value(0));
    }

    std::optional<DbError> error;
    if (prepare && pgwire::takeCommand(c, error, sql) == PGRES_COMMAND_OK)
        c.pgRemember(sql, name);
    qint64 failed = -1;
    for (qsizetype i = 0; i < static_cast<qsizetype>(m_pending.size()); ++i) {
        bool any = false;
        while (PGresult *r = PQgetResult(h)) {
            any = true;
            const ExecStatusType st = PQresultStatus(r);
            if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK)
                m_affected += QByteArray(PQcmdTuples(r)).toLongLong();
            else if (st == PGRES_FATAL_ERROR && !error) {
                error = mapPostgresResult(r, sql);
                failed = i;
            }
            PQclear(r);
        }
        if (!any)
            break;
    }
    pgwire::finishPipeline(c, error, sql);
    if (error) {
        c.setAborted();
        if (failed < 0)
            failed = 0;
        failRow(*error, first + failed, m_labels.value(failed));
    }
    m_pending.clear();
    m_labels.clear();
}

void BulkStatement::finish()
{
    if (m_finished)
        return;
    flush();
    m_finished = true;
    m_connection.setBatchMode(m_wasBatch);
    m_tx->commit();
}

} // namespace insa::db
