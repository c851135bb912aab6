#include "platform/db/BulkStatement.h"

#include "platform/db/ErrorMap.h"
#include "platform/db/PgWire.h"

#include <QRegularExpression>
#include <algorithm>
#include <libpq-fe.h>

namespace insa::db {

namespace {

constexpr qsizetype kPipelineRows = 1000;
constexpr int kMultiRows = 500; // rows of a multi-row insert, fewer when they would pass 65,535 values
constexpr int kMaxValues = 65535;

// "INSERT INTO t (a, b) VALUES (:pA, :pB)", optionally followed by "ON CONFLICT (a) DO NOTHING",
// for `rows` rows: the tuple repeated, its k-th copy with the parameters numbered from k * n + 1.
// Empty when the statement is not of that form.
QString multiRowInsert(const QString &sql, const QStringList &names, int rows)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(INSERT\\s+INTO\\s+[A-Za-z0-9_.]+\\s*\\([^()]*\\)\\s*VALUES\\s*)(\\(.*\\))"
                                                        "(\\s+ON\\s+CONFLICT\\s*\\([^()]*\\)\\s*DO\\s+NOTHING)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = form.match(sql);
    if (!m.hasMatch() || names.isEmpty() || names.size() * rows > kMaxValues)
        return {};
    const QString tuple = Query::numberedPlaceholders(m.captured(2), names);
    static const QRegularExpression number(QStringLiteral("\\$(\\d+)"));
    QStringList tuples;
    for (int k = 0; k < rows; ++k) {
        QString t;
        qsizetype at = 0;
        for (auto it = number.globalMatch(tuple); it.hasNext();) {
            const QRegularExpressionMatch n = it.next();
            t += tuple.mid(at, n.capturedStart() - at) + QLatin1Char('$')
                + QString::number(n.captured(1).toInt() + k * static_cast<int>(names.size()));
            at = n.capturedEnd();
        }
        tuples << t + tuple.mid(at);
    }
    return m.captured(1) + tuples.join(QStringLiteral(", ")) + m.captured(3);
}

} // namespace

BulkStatement::BulkStatement(Connection &connection, const QString &sql)
    : m_connection(connection)
    , m_query(connection, sql)
{
    m_tx = std::make_unique<Transaction>(connection);
    // The bulk write is undone as a whole: its statements need no savepoint of their own.
    m_wasBatch = connection.batchMode();
    connection.setBatchMode(true);
    if (connection.isPostgres())
    {
        const qsizetype values = std::max<qsizetype>(1, m_query.paramNames().size());
        m_blockRows = static_cast<int>(std::min<qsizetype>(kMultiRows, kMaxValues / values));
        if (m_blockRows > 1)
            m_multiSql = multiRowInsert(sql, m_query.paramNames(), m_blockRows);
    }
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

namespace {

// Sends a statement, preparing it first when the connection has not; returns false when libpq
// refused to queue it.
bool sendPrepared(Connection &c, const QString &sql, const QString &numbered, const pgwire::Params &p,
    QList<QPair<QString, QByteArray>> &preparing)
{
    PGconn *h = c.pgHandle();
    QByteArray name = c.pgPrepared(sql);
    for (const auto &[queued, queuedName] : preparing)
        if (queued == sql)
            name = queuedName;
    if (name.isEmpty()) {
        name = c.pgNewStatementName();
        if (PQsendPrepare(h, name.constData(), numbered.toUtf8().constData(), p.count(), nullptr) != 1)
            return false;
        preparing.append({ sql, name });
    }
    return PQsendQueryPrepared(h, name.constData(), p.count(), p.values.data(), p.lengths.data(), p.formats.data(), 0) == 1;
}

constexpr const char *kGenericPlans = "SET plan_cache_mode = force_generic_plan";
constexpr const char *kDefaultPlans = "RESET plan_cache_mode";

bool sendSetting(PGconn *h, const char *statement)
{
    return PQsendQueryParams(h, statement, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
}

// Reads the prepare results queued first in the pipeline and remembers the statements.
void takePrepared(Connection &c, const QList<QPair<QString, QByteArray>> &preparing, std::optional<DbError> &error)
{
    for (const auto &[sql, name] : preparing)
        if (pgwire::takeCommand(c, error, sql) == PGRES_COMMAND_OK)
            c.pgRemember(sql, name);
}

// Reads the results of one command: its rows changed, or false with the failure in `error`.
bool takeWrite(Connection &c, const QString &sql, std::optional<DbError> &error, qint64 &affected)
{
    bool ok = false;
    bool any = false;
    while (PGresult *r = PQgetResult(c.pgHandle())) {
        any = true;
        const ExecStatusType st = PQresultStatus(r);
        if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) {
            affected += QByteArray(PQcmdTuples(r)).toLongLong();
            ok = true;
        } else if (st == PGRES_FATAL_ERROR && !error) {
            error = mapPostgresResult(r, sql);
        }
        PQclear(r);
    }
    if (!any && !error)
        error = pgwire::connectionError(c, sql);
    return ok;
}

} // namespace

void BulkStatement::sendSingle(const QList<qsizetype> &rows, std::optional<DbError> &error, qsizetype &failed)
{
    Connection &c = m_connection;
    const QString &sql = m_query.sql();
    PGconn *h = c.pgHandle();
    QList<QPair<QString, QByteArray>> preparing;
    bool sent = PQenterPipelineMode(h) == 1;
    for (const qsizetype i : rows)
        if (sent)
            sent = sendPrepared(c, sql, m_query.m_pgSql, m_pending[i], preparing);
    if (sent)
        sent = PQpipelineSync(h) == 1;
    if (!sent) {
        error = pgwire::connectionError(c, sql);
        failed = rows.value(0);
        PQexitPipelineMode(h);
        return;
    }
    takePrepared(c, preparing, error);
    for (const qsizetype i : rows)
        if (!takeWrite(c, sql, error, m_affected) && failed < 0 && error)
            failed = i;
    pgwire::finishPipeline(c, error, sql);
}

void BulkStatement::flush()
{
    if (m_pending.empty())
        return;
    Connection &c = m_connection;
    const QString &sql = m_query.sql();
    PGconn *h = c.pgHandle();
    c.pgFree();
    const qint64 first = m_rows - static_cast<qint64>(m_pending.size()) + 1;
    const qsizetype count = static_cast<qsizetype>(m_pending.size());
    std::optional<DbError> error;
    qsizetype failed = -1;

    // Multi-row inserts of m_blockRows rows, each under a savepoint so that a failed one can be
    // run again row by row to name the row; the rest one execution a row.
    const qsizetype blocks = m_multiSql.isEmpty() ? 0 : count / m_blockRows;
    if (blocks > 0) {
        std::vector<pgwire::Params> merged(blocks);
        for (qsizetype b = 0; b < blocks; ++b) {
            pgwire::Params &p = merged[b];
            for (qsizetype k = 0; k < m_blockRows; ++k) {
                const pgwire::Params &row = m_pending[b * m_blockRows + k];
                // The values stay in m_pending while the block is sent.
                p.values.insert(p.values.end(), row.values.begin(), row.values.end());
                p.lengths.insert(p.lengths.end(), row.lengths.begin(), row.lengths.end());
                p.formats.insert(p.formats.end(), row.formats.begin(), row.formats.end());
            }
        }
        QList<QPair<QString, QByteArray>> preparing;
        const QString numbered = Query::numberedPlaceholders(m_multiSql, m_query.paramNames());
        // The connection plans every execution for its values (see Connection); planning a
        // multi-row insert of thousands of values took most of its time and gains nothing, so
        // its executions use the generic plan. The setting returns to the connection's after the
        // blocks; when a block fails, undoing the bulk write undoes the setting as well.
        bool sent = PQenterPipelineMode(h) == 1 && sendSetting(h, kGenericPlans);
        for (qsizetype b = 0; b < blocks && sent; ++b) {
            sent = PQsendQueryPrepared(h, "insa_savepoint", 0, nullptr, nullptr, nullptr, 0) == 1
                && sendPrepared(c, m_multiSql, numbered, merged[b], preparing)
                && PQsendQueryPrepared(h, "insa_release", 0, nullptr, nullptr, nullptr, 0) == 1;
        }
        if (sent)
            sent = sendSetting(h, kDefaultPlans) && PQpipelineSync(h) == 1;
        if (!sent) {
            const DbError e = pgwire::connectionError(c, sql);
            PQexitPipelineMode(h);
            c.setAborted();
            failRow(e, first, m_labels.value(0));
        }
        // The results in the order sent: the setting, the first savepoint, the statement's
        // preparation, then each block's insert and release and the next block's savepoint.
        qsizetype failedBlock = -1;
        qint64 ignored = 0;
        takeWrite(c, m_multiSql, error, ignored); // the setting
        for (qsizetype b = 0; b < blocks && !error; ++b) {
            takeWrite(c, m_multiSql, error, ignored); // the savepoint
            if (b == 0 && !error)
                takePrepared(c, preparing, error);
            if (!error && !takeWrite(c, m_multiSql, error, m_affected))
                failedBlock = b;
            if (!error)
                takeWrite(c, m_multiSql, error, ignored); // its release
        }
        if (!error)
            takeWrite(c, m_multiSql, error, ignored); // the setting reset
        pgwire::finishPipeline(c, error, sql);
        if (error) {
            if (failedBlock < 0) {
                c.setAborted();
                failRow(*error, first, m_labels.value(0));
            }
            // Undo the failed block and run its rows one by one: the first that fails is named.
            const DbError blockError = *error;
            error.reset();
            pgwire::recover(c, true);
            QList<qsizetype> rows;
            for (qsizetype k = 0; k < m_blockRows; ++k)
                rows << failedBlock * m_blockRows + k;
            sendSingle(rows, error, failed);
            if (!error) {
                error = blockError;
                failed = failedBlock * m_blockRows;
            }
        }
    }
    if (!error && blocks * m_blockRows < count) {
        QList<qsizetype> rows;
        for (qsizetype i = blocks * m_blockRows; i < count; ++i)
            rows << i;
        sendSingle(rows, error, failed);
    }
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
