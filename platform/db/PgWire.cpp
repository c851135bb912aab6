/*
 * Turns Qt values into the forms PostgreSQL accepts and handles the results of libpq's
 * asynchronous calls. text gives the common spelling that parameters, COPY rows and array elements
 * build on, the latter two adding their own escapes. sendExecution only queues work; takeCommand
 * and finishPipeline then read the results, and must read them to the end before the connection
 * can be used again. Of several errors the first is kept, and recover repairs the transaction
 * state afterwards.
 */
#include "platform/db/PgWire.h"

#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/ErrorMap.h"

#include <QDate>
#include <QDateTime>

#include <libpq-fe.h>

namespace insa::db::pgwire {

QByteArray text(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().toUtf8();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return QByteArray::number(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QByteArray::number(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Decimal::fromDouble(v.toDouble()).toString().toLatin1();
    case QMetaType::Bool:
        return v.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QDateTime:
        // Fractions of a second and the time zone are not sent.
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    case QMetaType::QByteArray:
        // The bytes 01 FF become \x01ff. The COPY and array writers then double the backslash, as
        // their formats require.
        return QByteArrayLiteral("\\x") + v.toByteArray().toHex();
    default:
        return v.toString().toUtf8();
    }
}

void Params::set(const QVector<QVariant> &bound)
{
    const qsizetype n = bound.size();
    // The vectors get their full size before the loop because values holds pointers into data.
    // Resizing or changing data before the parameters are sent would leave them dangling.
    data.assign(n, QByteArray());
    values.assign(n, nullptr);
    lengths.assign(n, 0);
    formats.assign(n, 0);
    for (qsizetype i = 0; i < n; ++i) {
        const QVariant &v = bound[i];
        // The pointer stays nullptr, which libpq sends as NULL. An empty string has a valid
        // pointer and length 0, so the two remain distinct.
        if (!v.isValid() || v.isNull())
            continue;
        QByteArray &d = data[i];
        if (v.typeId() == QMetaType::QByteArray) {
            d = v.toByteArray();
            // Format 1 is binary: the raw bytes are sent with their length, so zero bytes survive
            // and no hex text is needed.
            formats[i] = 1;
        } else {
            d = text(v);
        }
        values[i] = d.constData();
        lengths[i] = static_cast<int>(d.size());
    }
}

void appendCopyValue(QByteArray &out, const QVariant &v)
{
    if (!v.isValid() || v.isNull()) {
        // This backslash is not escaped, while a value that reads \N is written as \\N, so the two
        // cannot be confused.
        out += "\\N";
        return;
    }
    const QByteArray t = text(v);
    // The separators and the escape character are written as escapes; every other byte as is.
    qsizetype from = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char *escape = nullptr;
        switch (t[i]) {
        case '\\':
            escape = "\\\\";
            break;
        case '\t':
            escape = "\\t";
            break;
        case '\n':
            escape = "\\n";
            break;
        case '\r':
            escape = "\\r";
            break;
        default:
            continue;
        }
        // Copies the run of plain bytes before the special one in one go; from then moves past the
        // byte that the escape replaces.
        out.append(t.constData() + from, i - from);
        out += escape;
        from = i + 1;
    }
    out.append(t.constData() + from, t.size() - from);
}

void appendArrayElement(QByteArray &out, const QVariant &v)
{
    if (!v.isValid() || v.isNull()) {
        // Unquoted, it is the null element; the text NULL is written in quotes below and stays a
        // text.
        out += "NULL";
        return;
    }
    const QByteArray t = text(v);
    out += '"';
    qsizetype from = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] != '"' && t[i] != '\\')
            continue;
        out.append(t.constData() + from, i - from);
        out += '\\';
        // Stays on the special byte, which goes out with the next run after its backslash: a"b
        // becomes "a\"b".
        from = i;
    }
    out.append(t.constData() + from, t.size() - from);
    out += '"';
}

namespace {

// Later errors are often only consequences of the first, such as commands refused in an aborted
// transaction.
void keep(std::optional<DbError> &error, DbError e)
{
    if (!error)
        error = std::move(e);
}

} // namespace

DbError connectionError(Connection &connection, const QString &sql)
{
    PGconn *h = connection.pgHandle();
    QString text = h ? QString::fromUtf8(PQerrorMessage(h)) : QString();
    if (text.trimmed().isEmpty())
        text = QStringLiteral("no connection to the server");
    return mapPostgresText(text, sql);
}

// Reads one command's results to their end and returns the status of the first, or
// PGRES_FATAL_ERROR when none came.
int takeCommand(Connection &connection, std::optional<DbError> &error, const QString &sql)
{
    PGconn *h = connection.pgHandle();
    int status = PGRES_FATAL_ERROR;
    bool first = true;
    while (PGresult *r = PQgetResult(h)) {
        const ExecStatusType st = PQresultStatus(r);
        if (first)
            status = st;
        first = false;
        if (st == PGRES_FATAL_ERROR)
            keep(error, mapPostgresResult(r, sql));
        PQclear(r);
        // A sync result is not followed by a NULL of its own, so reading on would run into the
        // next command's results.
        if (st == PGRES_PIPELINE_SYNC)
            break;
    }
    if (first)
        keep(error, connectionError(connection, sql));
    return status;
}

// With prepare set, two commands are queued without waiting between them, which libpq allows only
// in pipeline mode; otherwise the name must already be prepared. True means queued, not executed:
// errors of the server arrive with the results. The final 0 asks for results as text.
bool sendExecution(PGconn *h, const QByteArray &name, bool prepare, const QString &pgSql, const Params &params)
{
    if (prepare && PQsendPrepare(h, name.constData(), pgSql.toUtf8().constData(), params.count(), nullptr) != 1)
        return false;
    return PQsendQueryPrepared(h, name.constData(), params.count(), params.values.data(), params.lengths.data(),
               params.formats.data(), 0)
        == 1;
}

// Expects a sync to have been queued, since it reads up to that point.
void finishPipeline(Connection &connection, std::optional<DbError> &error, const QString &sql)
{
    PGconn *h = connection.pgHandle();
    int nulls = 0;
    for (;;) {
        PGresult *r = PQgetResult(h);
        if (!r) {
            // One NULL ends each command; two in a row mean the connection is gone.
            if (PQstatus(h) == CONNECTION_BAD || ++nulls > 1) {
                keep(error, connectionError(connection, sql));
                break;
            }
            continue;
        }
        nulls = 0;
        const ExecStatusType st = PQresultStatus(r);
        if (st == PGRES_FATAL_ERROR)
            keep(error, mapPostgresResult(r, sql));
        PQclear(r);
        if (st == PGRES_PIPELINE_SYNC)
            break;
    }
    // libpq refuses to leave pipeline mode while results are pending, so this comes after the
    // loop.
    PQexitPipelineMode(h);
}

void recover(Connection &connection, bool savepoint)
{
    if (savepoint) {
        try {
            // ROLLBACK TO keeps the savepoint in place, so it is also released; otherwise
            // savepoints would pile up within the transaction.
            connection.execute(QStringLiteral("ROLLBACK TO SAVEPOINT insa_stmt; RELEASE SAVEPOINT insa_stmt"));
        } catch (const DbError &) {
        }
    } else if (connection.inTransaction()) {
        // Without a savepoint PostgreSQL refuses further commands until the transaction is rolled
        // back, so the connection is marked accordingly.
        connection.setAborted();
    }
}

} // namespace insa::db::pgwire
