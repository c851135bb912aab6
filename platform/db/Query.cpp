#include "platform/db/Query.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

namespace insa::db {

namespace {

bool isNameChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

QString normalizeParam(const QString &name)
{
    return (name.startsWith(QLatin1Char(':')) ? name.mid(1) : name).toUpper();
}

// Kind and size of a SQLite declared type ("VARCHAR(10)", "NUMERIC(9,4)", "BIGINT").
FieldInfo sqliteDeclared(const char *decl)
{
    FieldInfo f;
    if (!decl)
        return f;
    const QString t = QString::fromLatin1(decl).toUpper();
    static const QRegularExpression args(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    const QRegularExpressionMatch m = args.match(t);
    if (m.hasMatch()) {
        f.size = m.captured(1).toInt();
        f.scale = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    }
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB")))
        f.kind = FieldKind::Text;
    else if (t.contains(QLatin1String("INT")))
        f.kind = FieldKind::Integer;
    else if (t.startsWith(QLatin1String("NUMERIC")) || t.startsWith(QLatin1String("DECIMAL")))
        f.kind = (m.hasMatch() && f.scale == 0) ? FieldKind::Integer : FieldKind::Decimal;
    else if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("BYTEA")))
        f.kind = FieldKind::Blob;
    else if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("FLOA")))
        f.kind = FieldKind::Decimal;
    return f;
}

FieldInfo postgresField(const QSqlField &field)
{
    FieldInfo f;
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        f.kind = FieldKind::Integer;
        break;
    case QMetaType::Double:
        f.size = field.length();
        f.scale = field.precision() < 0 ? 0 : field.precision();
        f.kind = (field.length() > 0 && field.precision() == 0) ? FieldKind::Integer : FieldKind::Decimal;
        break;
    case QMetaType::QByteArray:
        f.kind = FieldKind::Blob;
        break;
    default:
        f.kind = FieldKind::Text;
        f.size = field.length();
        break;
    }
    return f;
}

} // namespace

QStringList Query::placeholders(const QString &sql)
{
    QStringList out;
    const qsizetype n = sql.size();
    QChar quote;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        if (c == u':' && i + 1 < n && (i == 0 || sql[i - 1] != u':') && isNameChar(sql[i + 1]) && sql[i + 1] != u':') {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i, j - i);
            if (!out.contains(name))
                out << name;
            i = j - 1;
        }
    }
    return out;
}

Query::Query(Connection &connection) : m_connection(connection), m_query(connection.database())
{
    // Forward-only reading on SQLite. Not on PostgreSQL: there Qt streams a forward-only result
    // row by row, and any other statement on the connection (an inner query of a loop, a
    // savepoint) silently discards the rest of it. A buffered result survives them.
    m_query.setForwardOnly(!connection.isPostgres());
    m_query.setNumericalPrecisionPolicy(QSql::HighPrecision);
}

Query::Query(Connection &connection, const QString &sql) : Query(connection)
{
    prepare(sql);
}

Query::~Query()
{
    if (m_connection.isAborted() && m_prepared)
        m_connection.deferRelease(std::move(m_query));
}

void Query::prepare(const QString &sql)
{
    m_query.finish();
    m_sql = sql;
    m_prepared = false;
    m_placeholders = placeholders(sql);
    m_paramNames.clear();
    for (const QString &p : m_placeholders)
        m_paramNames << normalizeParam(p);
    m_values = QVector<QVariant>(m_placeholders.size());
    m_bound = QVector<bool>(m_placeholders.size(), false);
    m_fields.clear();
    m_fieldIndex.clear();
}

bool Query::hasParam(const QString &name) const
{
    return m_paramNames.contains(normalizeParam(name));
}

Query &Query::bind(const QString &name, const QVariant &value)
{
    const qsizetype i = m_paramNames.indexOf(normalizeParam(name));
    if (i < 0)
        throw DbError(native::NotAllBound,
                      DbError::oraMessage(native::NotAllBound, QStringLiteral("the statement has no parameter %1").arg(name)));
    QVariant v = value;
    if (!v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
        v = QVariant(QMetaType::fromType<QString>());
    m_values[i] = v;
    m_bound[i] = true;
    return *this;
}

Query &Query::bind(const QString &name, const QString &value)
{
    return bind(name, value.isEmpty() ? QVariant() : QVariant(value));
}

Query &Query::bind(const QString &name, qint64 value)
{
    return bind(name, QVariant(static_cast<qlonglong>(value)));
}

Query &Query::bind(const QString &name, const Decimal &value)
{
    return bind(name, QVariant(value.toString()));
}

Query &Query::bind(const QString &name, const QByteArray &value)
{
    return bind(name, value.isNull() ? QVariant() : QVariant(value));
}

Query &Query::bindAll(std::initializer_list<std::pair<QString, QVariant>> values)
{
    for (const auto &[name, value] : values)
        bind(name, value);
    return *this;
}

void Query::clearBindings()
{
    m_values.fill(QVariant());
    m_bound.fill(false);
}

void Query::exec()
{
    for (qsizetype i = 0; i < m_bound.size(); ++i)
        if (!m_bound[i])
            throw DbError(native::NotAllBound,
                          DbError::oraMessage(native::NotAllBound, QStringLiteral("not all variables bound: %1").arg(m_placeholders[i])));
    m_fields.clear();
    m_fieldIndex.clear();
    m_connection.runAtomically([this] {
        if (!m_prepared) {
            if (!m_query.prepare(m_sql))
                m_connection.fail(m_query.lastError(), m_sql);
            m_prepared = true;
        }
        for (qsizetype i = 0; i < m_placeholders.size(); ++i)
            m_query.bindValue(m_placeholders[i], m_values[i]);
        if (!m_query.exec())
            m_connection.fail(m_query.lastError(), m_sql);
    });
    if (m_query.isSelect())
        readFields();
}

void Query::exec(const QString &sql)
{
    prepare(sql);
    exec();
}

bool Query::next()
{
    if (m_query.next())
        return true;
    const QSqlError err = m_query.lastError();
    if (err.isValid() && err.type() != QSqlError::NoError)
        m_connection.fail(err, m_sql);
    return false;
}

int Query::rowsAffected() const
{
    return m_query.numRowsAffected();
}

bool Query::isSelect() const
{
    return m_query.isSelect();
}

void Query::close()
{
    m_query.finish();
}

void Query::readFields()
{
    const QSqlRecord rec = m_query.record();
    const int n = rec.count();
    m_fields.resize(n);
    sqlite3_stmt *stmt = nullptr;
    if (m_connection.isSqlite()) {
        const QVariant h = m_query.result()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
            stmt = *static_cast<sqlite3_stmt *const *>(h.constData());
    }
    // SQLite declares no type for an expression column (a sum, a COALESCE, a CASE); the kind then
    // comes from the first row's value, which the driver has already stepped to. Numbers of either
    // storage class are decimals: a later row of the same expression may hold a fraction.
    const bool onRow = stmt && sqlite3_data_count(stmt) > 0;
    for (int i = 0; i < n; ++i) {
        const char *declared = stmt ? sqlite3_column_decltype(stmt, i) : nullptr;
        FieldInfo f = stmt ? sqliteDeclared(declared) : postgresField(rec.field(i));
        if (onRow && !declared) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                f.kind = FieldKind::Decimal;
                break;
            case SQLITE_TEXT:
                f.kind = FieldKind::Text;
                break;
            case SQLITE_BLOB:
                f.kind = FieldKind::Blob;
                break;
            default:
                break;
            }
        }
        f.name = rec.fieldName(i).toUpper();
        m_fields[i] = f;
        if (!m_fieldIndex.contains(f.name))
            m_fieldIndex.insert(f.name, i);
    }
}

int Query::indexOf(const QString &name) const
{
    auto it = m_fieldIndex.constFind(name);
    if (it == m_fieldIndex.constEnd())
        it = m_fieldIndex.constFind(name.toUpper());
    return it == m_fieldIndex.constEnd() ? -1 : *it;
}

int Query::require(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw DbError(native::ColumnMissing,
                      DbError::oraMessage(native::ColumnMissing, QStringLiteral("field not found: %1").arg(name)));
    return i;
}

QVariant Query::value(int index) const
{
    const QVariant v = m_query.value(index);
    return v.isNull() ? QVariant() : v;
}

bool Query::isNull(int index) const
{
    return m_query.isNull(index);
}

FieldKind Query::valueKind(int index) const
{
    const FieldKind k = m_fields.value(index).kind;
    return k;
}

QString Query::str(int index) const
{
    const QVariant v = m_query.value(index);
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QString: {
        const FieldKind k = valueKind(index);
        if (k == FieldKind::Decimal || k == FieldKind::Integer) {
            // PostgreSQL hands NUMERIC over as text ("0.0450"); show it in canonical form.
            if (const auto d = Decimal::parse(v.toString()))
                return d->toString();
        }
        return v.toString();
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
        return Decimal::fromDouble(v.toDouble()).toString();
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Y") : QStringLiteral("N");
    default:
        return v.toString();
    }
}

qint64 Query::int64(int index) const
{
    const QVariant v = m_query.value(index);
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return v.toLongLong();
    case QMetaType::Double:
        return Decimal::fromDouble(v.toDouble()).toInt64();
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default: {
        const auto d = Decimal::parse(v.toString());
        if (!d)
            throw DbError(native::InvalidNumber, DbError::oraMessage(native::InvalidNumber, QStringLiteral("invalid number: %1").arg(v.toString())));
        return d->toInt64();
    }
    }
}

Decimal Query::decimal(int index) const
{
    const QVariant v = m_query.value(index);
    if (v.isNull())
        return Decimal();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return Decimal::fromInt64(v.toLongLong());
    case QMetaType::Double:
        return Decimal::fromDouble(v.toDouble());
    default: {
        const auto d = Decimal::parse(v.toString());
        if (!d)
            throw DbError(native::InvalidNumber, DbError::oraMessage(native::InvalidNumber, QStringLiteral("invalid number: %1").arg(v.toString())));
        return *d;
    }
    }
}

QByteArray Query::bytes(int index) const
{
    const QVariant v = m_query.value(index);
    if (v.isNull())
        return QByteArray();
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return v.toString().toUtf8();
}

QString Query::scalar(Connection &connection, const QString &sql, std::initializer_list<std::pair<QString, QVariant>> values)
{
    Query q(connection, sql);
    q.bindAll(values);
    q.exec();
    return q.next() ? q.str(0) : QString();
}

} // namespace insa::db
