#include "platform/db/BulkStatement.h"

#include "platform/db/ErrorMap.h"
#include "platform/db/PgWire.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace insa::db {

namespace {

constexpr qsizetype kPipelineRows = 1000;
constexpr qsizetype kCopyRows = 10000;
constexpr int kMultiRows = 500; // rows of a multi-row insert, fewer when they would pass 65,535 values
constexpr int kMaxValues = 65535;

// "INSERT INTO t (a, b) VALUES (:pA, :pB)", optionally followed by "ON CONFLICT (a) DO NOTHING",
// for `rows` rows: the tuple repeated, its k-th copy with the parameters numbered from k * n + 1.
// Empty when the statement is not of that form.
QString multiRowInsert(const QString &sql, const QStringList &names, int rows)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*(INSERT\\s+INTO\\s+[A-Za-z0-9_.]+\\s*\\([^()]*\\)\\s*VALUES\\s*)(\\(.*\\))"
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

// The type of each column of `table` without its length or precision, by the column's lower-case
// name; empty when the connection sees no such table.
QHash<QString, QString> columnTypes(Connection &connection, const QString &table)
{
    Query q(connection,
        QStringLiteral("SELECT lower(a.attname), format_type(a.atttypid, NULL) FROM pg_attribute a"
                       " WHERE a.attrelid = to_regclass(:pTABLE) AND a.attnum > 0 AND NOT a.attisdropped"));
    q.bind(QStringLiteral("pTABLE"), table);
    q.exec();
    QHash<QString, QString> types;
    while (q.next())
        types.insert(q.str(0), q.str(1));
    return types;
}

// "INSERT INTO t (a, b, c, d) VALUES (:pA, 'text', 42, NULL)" as "COPY t (a, b, c) FROM STDIN" with, for
// each column, the index of its parameter in `names` or, at -1, its literal in COPY's text form.
// Where row security applies to the connection's role on the table the server refuses COPY into
// it: the rows go instead as one INSERT ... SELECT over arrays of the parameters' values, a block
// at once ("INSERT INTO t (a, b, c, d) SELECT r.c1, CAST('text' AS ...), ... FROM unnest(CAST($1
// AS type[]), ...) AS r (c1, ...)"), which meets the table's row rules and triggers as the
// statement itself would; `arrayInsert` is that statement, its k-th array the k-th column with a
// parameter, and `copySql` is then empty. Each array is of the column's type without its length
// or precision, which the insert applies as it applies it to a bound value (a text too long for
// its column is refused, not cut). False when the statement is not of that form: other values
// (expressions, casts, functions) or a conflict clause need the statement itself; and when the
// server would refuse COPY into the table for the connection's role (a view).
bool copyForm(Connection &connection, const QString &sql, const QStringList &names, QByteArray &copySql,
    std::vector<std::pair<qsizetype, QByteArray>> &columns, QByteArray &arrayInsert)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+([A-Za-z0-9_.]+)\\s*\\(([^()]*)\\)\\s*VALUES\\s*\\((.*)\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    static const QRegularExpression parameter(QStringLiteral("^:([A-Za-z0-9_]+)$"));
    // Whole numbers only: a fraction written into a whole-number column is rounded by INSERT and
    // refused by COPY.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
    const QRegularExpressionMatch m = form.match(sql);
    if (!m.hasMatch())
        return false;
    QStringList targets = m.captured(2).split(QLatin1Char(','));
    for (QString &t : targets) {
        t = t.trimmed();
        if (!identifier.match(t).hasMatch())
            return false;
    }
    // The values, split at the commas outside quotes.
    QStringList values;
    const QString tuple = m.captured(3);
    QString current;
    bool quoted = false;
    for (const QChar ch : tuple) {
        if (ch == u'\'')
            quoted = !quoted;
        else if (!quoted && (ch == u'(' || ch == u')' || ch == u'"'))
            return false;
        if (!quoted && ch == u',') {
            values << current.trimmed();
            current.clear();
        } else {
            current += ch;
        }
    }
    values << current.trimmed();
    if (quoted || values.size() != targets.size())
        return false;
    columns.clear();
    for (const QString &v : values) {
        if (const QRegularExpressionMatch p = parameter.match(v); p.hasMatch()) {
            const qsizetype at = names.indexOf(p.captured(1).toUpper());
            if (at < 0)
                return false;
            columns.emplace_back(at, QByteArray());
            continue;
        }
        QByteArray literal;
        if (v.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
            pgwire::appendCopyValue(literal, QVariant());
        } else if (number.match(v).hasMatch()) {
            literal = v.toLatin1();
        } else if (v.size() >= 2 && v.startsWith(u'\'') && v.endsWith(u'\'')) {
            const QString inner = v.mid(1, v.size() - 2);
            // Only doubled quotes inside: 'a' || 'b' is an expression.
            if (QString(inner).remove(QStringLiteral("''")).contains(u'\''))
                return false;
            pgwire::appendCopyValue(
                literal, QVariant(QString(inner).replace(QStringLiteral("''"), QStringLiteral("'"))));
        } else {
            return false;
        }
        columns.emplace_back(-1, literal);
    }
    const QString into = m.captured(1);
    if (connection.copyWrites(into)) {
        copySql = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(into, targets.join(QStringLiteral(", "))).toUtf8();
        return true;
    }
    if (!connection.rowSecurityWrites(into))
        return false;
    const QHash<QString, QString> types = columnTypes(connection, into);
    QStringList selected, arrays, aliases;
    for (qsizetype k = 0; k < targets.size(); ++k) {
        const QString type = types.value(targets[k].toLower());
        if (type.isEmpty())
            return false;
        if (columns[k].first < 0) {
            selected << QStringLiteral("CAST(") + values[k] + QStringLiteral(" AS ") + type + u')';
            continue;
        }
        aliases << QStringLiteral("c") + QString::number(arrays.size() + 1);
        arrays << QStringLiteral("CAST($") + QString::number(arrays.size() + 1) + QStringLiteral(" AS ") + type
                + QStringLiteral("[])");
        selected << QStringLiteral("insa_rows.") + aliases.last();
    }
    if (arrays.isEmpty())
        return false;
    arrayInsert = (QStringLiteral("INSERT INTO ") + into + QStringLiteral(" (") + targets.join(QStringLiteral(", "))
        + QStringLiteral(") SELECT ") + selected.join(QStringLiteral(", ")) + QStringLiteral(" FROM unnest(")
        + arrays.join(QStringLiteral(", ")) + QStringLiteral(") AS insa_rows (") + aliases.join(QStringLiteral(", "))
        + u')')
                      .toUtf8();
    return true;
}

// The UTF-8 form of `s` into `out`, whose storage is kept from row to row: bound as UTF-16,
// each text value was converted by SQLite into a new allocation of its own (7 % of the
// instructions of a bulk insert). False, leaving the value to SQLite's own conversion, when `s`
// holds a surrogate: only there could the two conversions differ.
bool utf8Into(QByteArray &out, const QString &s)
{
    out.resize(s.size() * 3);
    char *at = out.data();
    for (const QChar ch : s) {
        const char16_t u = ch.unicode();
        if (u < 0x80) {
            *at++ = static_cast<char>(u);
        } else if (u < 0x800) {
            *at++ = static_cast<char>(0xC0 | (u >> 6));
            *at++ = static_cast<char>(0x80 | (u & 0x3F));
        } else if (ch.isSurrogate()) {
            return false;
        } else {
            *at++ = static_cast<char>(0xE0 | (u >> 12));
            *at++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *at++ = static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    out.resize(at - out.data());
    return true;
}

} // namespace

BulkStatement::BulkStatement(Connection &connection, const QString &sql)
    : m_connection(connection)
    , m_query(connection, sql)
{
    m_tx = std::make_unique<Transaction>(connection);
    if (connection.isPostgres()) {
        const qsizetype values = std::max<qsizetype>(1, m_query.paramNames().size());
        m_blockRows = static_cast<int>(std::min<qsizetype>(kMultiRows, kMaxValues / values));
        if (!copyForm(connection, sql, m_query.paramNames(), m_copySql, m_copyColumns, m_arrayInsert)
            && m_blockRows > 1)
            m_multiSql = multiRowInsert(sql, m_query.paramNames(), m_blockRows);
    }
    // The bulk write is undone as a whole: its statements need no savepoint of their own.
    m_wasBatch = connection.batchMode();
    connection.setBatchMode(true);
}

BulkStatement::~BulkStatement()
{
    sqlite3_finalize(m_sqlite);
    m_connection.setBatchMode(m_wasBatch);
    m_pending.clear();
}

void BulkStatement::failRow(const DbError &error, qint64 row, const QString &label)
{
    sqlite3_finalize(m_sqlite);
    m_sqlite = nullptr;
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
        throw DbError(
            native::Generic, DbError::oraMessage(native::Generic, QStringLiteral("the bulk write has ended")));
    m_query.checkBound();
    ++m_rows;
    if (!m_connection.isPostgres()) {
        runSqlite(label);
        return;
    }
    m_pending.push_back(m_query.m_values);
    m_labels << label;
    if (static_cast<qsizetype>(m_pending.size())
        >= (m_copySql.isEmpty() && m_arrayInsert.isEmpty() ? kPipelineRows : kCopyRows))
        flush();
}

namespace {

// Sends a statement, preparing it first when the connection has not; returns false when libpq
// refused to queue it.
bool sendPrepared(Connection &c, const QString &sql, const QString &numbered, const pgwire::Params &p,
    QList<QPair<QString, QByteArray>> &preparing)
{
    QByteArray name = c.pgPrepared(sql);
    for (const auto &[queued, queuedName] : preparing)
        if (queued == sql)
            name = queuedName;
    const bool prepare = name.isEmpty();
    if (prepare) {
        name = c.pgNewStatementName();
        preparing.append({ sql, name });
    }
    return pgwire::sendExecution(c.pgHandle(), name, prepare, numbered, p);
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
    // Each execution is one row's work by its key (and its foreign key checks): the generic plan
    // serves them all; planning each anew took much of the time of a run's removal. A failed row
    // undoes the bulk write and the setting with it.
    bool sent = PQenterPipelineMode(h) == 1 && sendSetting(h, kGenericPlans);
    pgwire::Params params; // libpq copies the values as it queues a statement
    for (const qsizetype i : rows) {
        if (!sent)
            break;
        params.set(m_pending[i]);
        sent = sendPrepared(c, sql, m_query.m_pgSql, params, preparing);
    }
    if (sent)
        sent = sendSetting(h, kDefaultPlans) && PQpipelineSync(h) == 1;
    if (!sent) {
        error = pgwire::connectionError(c, sql);
        failed = rows.value(0);
        PQexitPipelineMode(h);
        return;
    }
    qint64 ignored = 0;
    takeWrite(c, sql, error, ignored); // the setting
    takePrepared(c, preparing, error);
    for (const qsizetype i : rows)
        if (!takeWrite(c, sql, error, m_affected) && failed < 0 && error)
            failed = i;
    takeWrite(c, sql, error, ignored); // the setting reset
    pgwire::finishPipeline(c, error, sql);
}

void BulkStatement::flush()
{
    if (m_pending.empty())
        return;
    Connection &c = m_connection;
    const QString &sql = m_query.sql();
    c.pgFree();
    if (!m_copySql.isEmpty() || !m_arrayInsert.isEmpty()) {
        flushCopy();
        return;
    }
    PGconn *h = c.pgHandle();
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
            QVector<QVariant> values;
            values.reserve(m_blockRows * m_query.paramNames().size());
            for (qsizetype k = 0; k < m_blockRows; ++k)
                values += m_pending[b * m_blockRows + k];
            merged[b].set(values);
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

void BulkStatement::flushCopy()
{
    Connection &c = m_connection;
    const QString &sql = m_query.sql();
    PGconn *h = c.pgHandle();
    const qsizetype count = static_cast<qsizetype>(m_pending.size());
    const qint64 first = m_rows - count + 1;
    // The block's rows: COPY's lines, or for the insert over arrays each parameter's values.
    QByteArray data;
    std::vector<QByteArray> arrays;
    if (m_arrayInsert.isEmpty()) {
        data.reserve(count * 16 * static_cast<qsizetype>(m_copyColumns.size()));
        for (const QVector<QVariant> &values : m_pending) {
            for (std::size_t k = 0; k < m_copyColumns.size(); ++k) {
                if (k > 0)
                    data += '\t';
                const auto &[param, literal] = m_copyColumns[k];
                if (param < 0)
                    data += literal;
                else
                    pgwire::appendCopyValue(data, values[param]);
            }
            data += '\n';
        }
    } else {
        for (const auto &[param, literal] : m_copyColumns) {
            if (param < 0)
                continue;
            QByteArray &array = arrays.emplace_back();
            array.reserve(count * 16);
            array += '{';
            for (qsizetype i = 0; i < count; ++i) {
                if (i > 0)
                    array += ',';
                pgwire::appendArrayElement(array, m_pending[i][param]);
            }
            array += '}';
        }
    }

    // The block runs under a savepoint of its own: when it fails it is undone alone and its rows
    // run again one by one, which names the row. When the server refuses the block's statement
    // itself (COPY, row security switched on since the connection asked), those rows are written
    // so and the statement serves the rest of the bulk write.
    // The foreign key checks of the rows run on the generic plan, as the multi-row inserts do:
    // planned for each row anew they took more than half of the time. Undoing the block undoes
    // the setting as well.
    try {
        c.execute(QStringLiteral("SAVEPOINT insa_bulk; ") + QLatin1String(kGenericPlans));
    } catch (const DbError &e) {
        failRow(e, first, m_labels.value(0));
    }
    std::optional<DbError> error;
    bool refused = false; // the server will not take the block's statement at all
    auto keep = [&](PGresult *result) {
        if (error)
            return;
        error = result ? mapPostgresResult(result, sql) : pgwire::connectionError(c, sql);
        const QByteArray state = result ? QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QByteArray();
        refused = state.startsWith("42") || state.startsWith("0A");
    };
    if (!m_arrayInsert.isEmpty()) {
        std::vector<const char *> values;
        std::vector<int> lengths;
        for (const QByteArray &array : arrays) {
            values.push_back(array.constData());
            lengths.push_back(static_cast<int>(array.size()));
        }
        PGresult *r = PQexecParams(h, m_arrayInsert.constData(), static_cast<int>(arrays.size()), nullptr,
            values.data(), lengths.data(), nullptr, 0);
        if (r && PQresultStatus(r) == PGRES_COMMAND_OK)
            m_affected += QByteArray(PQcmdTuples(r)).toLongLong();
        else
            keep(r);
        PQclear(r);
        arrays.clear();
    } else if (PGresult *r = PQexec(h, m_copySql.constData()); !r || PQresultStatus(r) != PGRES_COPY_IN) {
        keep(r);
        PQclear(r);
    } else {
        PQclear(r);
        const bool sent = PQputCopyData(h, data.constData(), static_cast<int>(data.size())) == 1;
        if (PQputCopyEnd(h, sent ? nullptr : "the rows could not be sent") != 1 && !error)
            error = pgwire::connectionError(c, sql);
        qint64 copied = 0;
        while ((r = PQgetResult(h))) {
            if (PQresultStatus(r) == PGRES_COMMAND_OK)
                copied += QByteArray(PQcmdTuples(r)).toLongLong();
            else
                keep(r);
            PQclear(r);
        }
        if (!error)
            m_affected += copied;
    }
    data.clear();
    if (!error) {
        try {
            c.execute(QLatin1String(kDefaultPlans) + QStringLiteral("; RELEASE SAVEPOINT insa_bulk"));
        } catch (const DbError &e) {
            failRow(e, first, m_labels.value(0));
        }
        m_pending.clear();
        m_labels.clear();
        return;
    }
    const DbError copyError = *error;
    error.reset();
    bool undone = PQstatus(h) != CONNECTION_BAD;
    try {
        if (undone)
            c.execute(QStringLiteral("ROLLBACK TO SAVEPOINT insa_bulk; RELEASE SAVEPOINT insa_bulk"));
    } catch (const DbError &) {
        undone = false;
    }
    if (!undone) {
        c.setAborted();
        failRow(copyError, first, m_labels.value(0));
    }
    QList<qsizetype> rows;
    for (qsizetype i = 0; i < count; ++i)
        rows << i;
    qsizetype failed = -1;
    sendSingle(rows, error, failed);
    if (error || !refused) {
        // A block that failed as rows fails one by one as well; should it not, the COPY's own
        // error stands (named by the block's first row).
        c.setAborted();
        if (!error || failed < 0)
            failRow(error ? *error : copyError, first, m_labels.value(0));
        failRow(*error, first + failed, m_labels.value(failed));
    }
    m_copySql.clear();
    m_arrayInsert.clear();
    m_pending.clear();
    m_labels.clear();
}

void BulkStatement::runSqlite(const QString &label)
{
    sqlite3 *h = m_connection.sqliteHandle();
    const QString &sql = m_query.sql();
    if (!m_sqlite) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(h, text.constData(), static_cast<int>(text.size()), &m_sqlite, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_sqlite);
            m_sqlite = nullptr;
            failRow(mapSqliteHandle(h, sql), m_rows, label);
        }
        const int count = sqlite3_bind_parameter_count(m_sqlite);
        m_sqliteParams.assign(count, -1);
        m_sqliteText.assign(count, QByteArray());
        for (int k = 0; k < count; ++k) {
            const char *name = sqlite3_bind_parameter_name(m_sqlite, k + 1);
            if (name && name[0] == ':')
                m_sqliteParams[k] = m_query.paramNames().indexOf(QString::fromUtf8(name + 1).toUpper());
            if (m_sqliteParams[k] < 0) {
                sqlite3_finalize(m_sqlite);
                m_sqlite = nullptr;
                failRow(DbError(native::NotAllBound,
                            DbError::oraMessage(native::NotAllBound,
                                QStringLiteral("the statement has a parameter that is not named"))),
                    m_rows, label);
            }
        }
    }
    // Bound as Qt's driver binds them, so that a row stores what an ordinary statement stores.
    int rc = SQLITE_OK;
    for (std::size_t k = 0; k < m_sqliteParams.size() && rc == SQLITE_OK; ++k) {
        const int at = static_cast<int>(k) + 1;
        const QVariant &v = m_query.m_values[m_sqliteParams[k]];
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(m_sqlite, at);
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::QString: {
            const QString *s = static_cast<const QString *>(v.constData());
            QByteArray &text = m_sqliteText[k];
            if (utf8Into(text, *s)) {
                // The parameter's buffer holds the value until the row has run.
                rc = sqlite3_bind_text(m_sqlite, at, text.constData(), static_cast<int>(text.size()), SQLITE_STATIC);
            } else {
                // The value stays bound in the query until the row has run.
                rc = sqlite3_bind_text16(
                    m_sqlite, at, s->utf16(), static_cast<int>(s->size() * sizeof(QChar)), SQLITE_STATIC);
            }
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray *b = static_cast<const QByteArray *>(v.constData());
            rc = sqlite3_bind_blob(m_sqlite, at, b->constData(), static_cast<int>(b->size()), SQLITE_STATIC);
            break;
        }
        case QMetaType::Int:
        case QMetaType::Bool:
            rc = sqlite3_bind_int(m_sqlite, at, v.toInt());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(m_sqlite, at, v.toDouble());
            break;
        case QMetaType::UInt:
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(m_sqlite, at, v.toLongLong());
            break;
        default: {
            const QString s = v.toString();
            rc = sqlite3_bind_text16(
                m_sqlite, at, s.utf16(), static_cast<int>(s.size() * sizeof(QChar)), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc == SQLITE_OK) {
        do
            rc = sqlite3_step(m_sqlite);
        while (rc == SQLITE_ROW);
        if (rc == SQLITE_DONE)
            m_affected += sqlite3_changes(h);
        rc = sqlite3_reset(m_sqlite);
    }
    if (rc != SQLITE_OK)
        failRow(mapSqliteHandle(h, sql), m_rows, label);
}

GenericPlans::GenericPlans(Connection &connection)
    : m_connection(connection)
{
    if (!connection.isPostgres())
        return;
    connection.execute(QLatin1String(kGenericPlans));
    m_set = true;
}

GenericPlans::~GenericPlans()
{
    if (!m_set || m_connection.isAborted())
        return;
    try {
        m_connection.execute(QLatin1String(kDefaultPlans));
    } catch (const DbError &) {
        // The transaction has failed meanwhile: undoing it undoes the setting.
    }
}

void BulkStatement::finish()
{
    if (m_finished)
        return;
    sqlite3_finalize(m_sqlite);
    m_sqlite = nullptr;
    flush();
    m_finished = true;
    m_connection.setBatchMode(m_wasBatch);
    m_tx->commit();
}

} // namespace insa::db
