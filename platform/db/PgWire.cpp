#include "platform/db/PgWire.h"

#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/ErrorMap.h"

#include <QDate>
#include <QDateTime>

#include <libpq-fe.h>

namespace insa::db::pgwire {

void Params::set(const QVector<QVariant> &bound)
{
    const qsizetype n = bound.size();
    data.assign(n, QByteArray());
    values.assign(n, nullptr);
    lengths.assign(n, 0);
    formats.assign(n, 0);
    for (qsizetype i = 0; i < n; ++i) {
        const QVariant &v = bound[i];
        if (!v.isValid() || v.isNull())
            continue;
        QByteArray &d = data[i];
        switch (v.typeId()) {
        case QMetaType::QString:
            d = v.toString().toUtf8();
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
            d = QByteArray::number(v.toLongLong());
            break;
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            d = QByteArray::number(v.toULongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            d = Decimal::fromDouble(v.toDouble()).toString().toLatin1();
            break;
        case QMetaType::Bool:
            d = v.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
            break;
        case QMetaType::QDate:
            d = v.toDate().toString(Qt::ISODate).toLatin1();
            break;
        case QMetaType::QDateTime:
            d = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
            break;
        case QMetaType::QByteArray:
            d = v.toByteArray();
            formats[i] = 1;
            break;
        default:
            d = v.toString().toUtf8();
            break;
        }
        values[i] = d.constData();
        lengths[i] = static_cast<int>(d.size());
    }
}

namespace {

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
        if (st == PGRES_PIPELINE_SYNC)
            break;
    }
    if (first)
        keep(error, connectionError(connection, sql));
    return status;
}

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
    PQexitPipelineMode(h);
}

void recover(Connection &connection, bool savepoint)
{
    if (savepoint) {
        try {
            connection.execute(QStringLiteral("ROLLBACK TO SAVEPOINT insa_stmt; RELEASE SAVEPOINT insa_stmt"));
        } catch (const DbError &) {
        }
    } else if (connection.inTransaction()) {
        connection.setAborted();
    }
}

} // namespace insa::db::pgwire
