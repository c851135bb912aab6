/*
 * Runs one SQL statement with named parameters, on SQLite through QSqlQuery or on PostgreSQL
 * directly through libpq, and reads its rows as typed values. prepare() only analyses the text,
 * bind() fills one slot per parameter, exec() sends the statement, and next() steps to a row that
 * the readers by column index convert. On PostgreSQL rows may still be arriving after exec(); the
 * query then registers itself with the connection, and its remaining rows have to be read, into
 * memory or to be dropped, before the pipeline can be closed. Plain writes may instead be queued,
 * and their answers are read later by the connection.
 */
#include "platform/db/Query.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/PgWire.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>

#include <deque>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace insa::db {

namespace {

// ASCII only, so an accented letter ends a parameter name.
bool isNameChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// Names are matched without case and with or without the colon: ":pId" and "pid" both become
// "PID".
QString normalizeParam(const QString &name)
{
    return (name.startsWith(QLatin1Char(':')) ? name.mid(1) : name).toUpper();
}

// Kind and size of a SQLite declared type ("VARCHAR(10)", "NUMERIC(9,4)", "BIGINT").
FieldInfo sqliteDeclared(const char *decl)
{
    FieldInfo f;
    // A null declaration yields the default FieldInfo; readFields() may then take the kind from
    // the value itself.
    if (!decl)
        return f;
    const QString t = QString::fromLatin1(decl).toUpper();
    static const QRegularExpression args(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    const QRegularExpressionMatch m = args.match(t);
    if (m.hasMatch()) {
        // "NUMERIC(9,4)" gives size 9 and scale 4; "NUMERIC(9)" gives scale 0 and so counts as an
        // integer below, while a bare "NUMERIC" has no match and stays a decimal.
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
    else if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("DOUB"))
        || t.contains(QLatin1String("FLOA")))
        f.kind = FieldKind::Decimal;
    return f;
}

// Type numbers of the PostgreSQL built-in types the schema uses.
namespace oid {
constexpr Oid Bool = 16;
constexpr Oid Bytea = 17;
constexpr Oid Int8 = 20;
constexpr Oid Int2 = 21;
constexpr Oid Int4 = 23;
constexpr Oid Text = 25;
// The trailing underscore keeps the constant from hiding the type name Oid, which the declarations
// after it still need.
constexpr Oid Oid_ = 26;
constexpr Oid Float4 = 700;
constexpr Oid Float8 = 701;
constexpr Oid Bpchar = 1042;
constexpr Oid Varchar = 1043;
constexpr Oid Date = 1082;
constexpr Oid Timestamp = 1114;
constexpr Oid TimestampTz = 1184;
constexpr Oid Numeric = 1700;
} // namespace oid

// Describes a result column from its type number and type modifier. The modifier is -1 when the
// column declares no length or precision, hence the tests for at least 4 before it is unpacked.
FieldInfo pgField(const PGresult *r, int i)
{
    FieldInfo f;
    const Oid type = PQftype(r, i);
    const int mod = PQfmod(r, i);
    switch (type) {
    case oid::Int2:
    case oid::Int4:
    case oid::Int8:
    case oid::Oid_:
        f.kind = FieldKind::Integer;
        break;
    case oid::Numeric:
        // The modifier holds precision in the upper 16 bits and scale in the lower ones, plus 4.
        // NUMERIC(9,4) arrives as 589832: less 4 that is 589828, whose upper half is 9 and lower
        // half 4.
        if (mod >= 4) {
            f.size = ((mod - 4) >> 16) & 0xffff;
            f.scale = (mod - 4) & 0xffff;
        }
        f.kind = (mod >= 4 && f.scale == 0) ? FieldKind::Integer : FieldKind::Decimal;
        break;
    case oid::Float4:
    case oid::Float8:
        f.kind = FieldKind::Decimal;
        break;
    case oid::Bytea:
        f.kind = FieldKind::Blob;
        break;
    default:
        f.kind = FieldKind::Text;
        // The length also carries an offset of 4: VARCHAR(10) arrives as 14. Dates and booleans
        // reach this branch too and are described as text without a size.
        if ((type == oid::Varchar || type == oid::Bpchar) && mod >= 4)
            f.size = mod - 4;
        break;
    }
    return f;
}

// A PostgreSQL value in text form as the kind of its type.
QVariant pgValue(Oid type, const char *text, int length)
{
    // The caller has already ruled out NULL, so text points at a real value. The numeric cases
    // wrap it with fromRawData, which copies nothing and is valid only while the row's result
    // lives.
    switch (type) {
    case oid::Int2:
    case oid::Int4:
        return QVariant(QByteArray::fromRawData(text, length).toInt());
    case oid::Int8:
    case oid::Oid_:
        return QVariant(QByteArray::fromRawData(text, length).toLongLong());
    case oid::Float4:
    case oid::Float8:
        return QVariant(QByteArray::fromRawData(text, length).toDouble());
    case oid::Bool:
        return QVariant(text[0] == 't');
    case oid::Bytea: {
        size_t n = 0;
        // libpq allocates the decoded bytes; they are copied into the QByteArray and must then be
        // released with PQfreemem.
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &n);
        QByteArray out(reinterpret_cast<const char *>(bytes), static_cast<qsizetype>(n));
        PQfreemem(bytes);
        return QVariant(out);
    }
    case oid::Date:
        return QVariant(QDate::fromString(QString::fromLatin1(text, length), Qt::ISODate));
    case oid::Timestamp:
    case oid::TimestampTz:
        // Only the first 19 characters are parsed: "2024-03-05 14:07:09.123+01" is read as
        // 2024-03-05 14:07:09, without the fraction and the zone offset.
        return QVariant(
            QDateTime::fromString(QString::fromLatin1(text, length).left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    default:
        // NUMERIC stays text: exact, read by Decimal.
        return QVariant(QString::fromUtf8(text, length));
    }
}

} // namespace

// The rows of a PostgreSQL statement: those received and not yet read, and whether more are
// still arriving on the connection.
struct Query::PgRows
{
    // Results received ahead of next(), one row in each and in arrival order. They are owned here
    // and freed by the destructor or once next() has moved past them.
    std::deque<PGresult *> rows;
    // The row next() stands on, owned; null before the first row and after the last.
    PGresult *current = nullptr;
    QVector<Oid> types;
    // True while results are still to be read from the connection; the pipeline then stays open
    // and the statement's savepoint is not yet known to be released.
    bool streaming = false;
    // Whether a savepoint was sent with the statement, kept so that a failure met while rows are
    // being read is undone in the same way as one met in pgExec().
    bool savepoint = false;
    // Set for a statement that returns columns, even when it returns no row.
    bool hasRows = false;
    // Stays -1 until the server's final result for the statement has been read.
    int affected = -1;
    std::optional<DbError> error; // a failure met while the rows were being kept

    ~PgRows()
    {
        for (PGresult *r : rows)
            PQclear(r);
        // PQclear accepts a null pointer, so no test for a current row is needed.
        PQclear(current);
    }
};

// Rewrites named parameters as PostgreSQL's $n, where n is the position in names plus one. With
// names PX and PY, "A = :pX AND B = :pY OR C = :px" becomes "A = $1 AND B = $2 OR C = $1". The
// names must be in normalised form, as the lookup is made in upper case.
QString Query::numberedPlaceholders(const QString &sql, const QStringList &names)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    QChar quote;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        // Inside quotes the text is copied untouched, so a colon in a literal such as 'HH:MI' is
        // no parameter. A doubled quote closes and at once reopens the literal, which keeps
        // 'it''s' covered to its end.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            out += c;
            continue;
        }
        // A cast such as x::int must survive: its first colon is not followed by a name character,
        // and its second is rejected because a colon stands before it.
        if (c == u':' && i + 1 < n && (i == 0 || sql[i - 1] != u':') && isNameChar(sql[i + 1]) && sql[i + 1] != u':') {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const qsizetype at = names.indexOf(sql.mid(i + 1, j - i - 1).toUpper());
            out += QLatin1Char('$') + QString::number(at + 1);
            // The loop's own increment then moves on to the character after the name.
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

// Finds the parameters with the same scanning rules as numberedPlaceholders(); the two must stay
// in step, or a name found there would be missing from the list built here. Each spelling is
// listed once, colon included, in order of first use, and that position indexes the parallel lists
// of names, values and flags.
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

// On PostgreSQL the QSqlQuery stays an empty one without a database, since all work goes through
// libpq; the calls made on it there have no effect on the statement.
Query::Query(Connection &connection)
    : m_connection(connection)
    , m_query(connection.isPostgres() ? QSqlQuery() : QSqlQuery(connection.database()))
{
    m_query.setForwardOnly(true);
    m_query.setNumericalPrecisionPolicy(QSql::HighPrecision);
}

Query::Query(Connection &connection, const QString &sql)
    : Query(connection)
{
    prepare(sql);
}

// With rows still arriving, the connection is used here to read them off and to drop its pointer
// to this query, so it must outlive the query.
Query::~Query()
{
    pgDiscard();
}

// Contacts no server and resets everything that belonged to the previous text, bindings included.
// A syntax error therefore shows up in exec(), where the statement is really prepared.
void Query::prepare(const QString &sql)
{
    pgDiscard();
    m_query.finish();
    m_sql = sql;
    m_prepared = false;
    m_plainWrite = -1;
    m_placeholders = placeholders(sql);
    m_paramNames.clear();
    m_nextParam = 0;
    for (const QString &p : m_placeholders)
        m_paramNames << normalizeParam(p);
    // The names and these flags must be in place before protectedOnWorkstation() runs, as it looks
    // up the former and sets the latter.
    m_protected = QVector<bool>(m_placeholders.size(), false);
    if (m_connection.isPostgres())
        m_pgSql = numberedPlaceholders(protectedOnWorkstation(sql), m_paramNames);
    m_values = QVector<QVariant>(m_placeholders.size());
    m_bound = QVector<bool>(m_placeholders.size(), false);
    m_fields.clear();
    m_fieldIndex.clear();
}

// With a personal-data key, a parameter that the statement only protects (FN_ZA010MS_03(:pX),
// FN_ZA010MS_10(:pX)) is protected here as it is bound and sent as the protected text, so that its
// clear value never leaves the workstation (nor reaches a server log). Returns the statement with
// those calls replaced by the parameter.
QString Query::protectedOnWorkstation(const QString &sql)
{
    if (!m_connection.personalDataKey())
        return sql;
    static const QRegularExpression call(QStringLiteral(R"(FN_ZA010MS_(?:03|10)\s*\(\s*:([A-Za-z0-9_]+)\s*\))"),
        QRegularExpression::CaseInsensitiveOption);
    // Number of protecting calls per parameter, to be compared below with the number of all its
    // uses.
    QHash<QString, int> calls;
    for (auto it = call.globalMatch(sql); it.hasNext();)
        ++calls[it.next().captured(1).toUpper()];
    if (calls.isEmpty())
        return sql;
    QString out;
    qsizetype from = 0;
    for (auto it = call.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1).toUpper();
        const qsizetype index = m_paramNames.indexOf(name);
        // A parameter also used in the clear elsewhere is sent in the clear anyway.
        const QRegularExpression use(
            QStringLiteral("(?<![A-Za-z0-9_:]):%1(?![A-Za-z0-9_])").arg(QRegularExpression::escape(m.captured(1))),
            QRegularExpression::CaseInsensitiveOption);
        // With one protecting call and one bare use the counts are 2 and 1, so the call is left
        // for the server. The pattern's guards keep :pX from being counted inside :pX1 or after a
        // double colon.
        if (index < 0 || sql.count(use) != calls.value(name))
            continue;
        // From now on bind() protects the value of this parameter before storing it.
        m_protected[index] = true;
        out += QStringView(sql).mid(from, m.capturedStart() - from);
        // The parameter keeps its name, so the numbering that follows still finds it; the cast
        // states a type now that no function argument supplies one.
        out += QStringLiteral("CAST(:%1 AS TEXT)").arg(m.captured(1));
        from = m.capturedEnd();
    }
    out += QStringView(sql).mid(from);
    return out;
}

bool Query::hasParam(const QString &name) const
{
    return paramIndex(name) >= 0;
}

// The parameter's index, compared as normalizeParam would without building the normalised
// name: binding runs once a value for every row of a bulk write. The search starts after the
// parameter found last, as rows bind their values in the same order each time.
qsizetype Query::paramIndex(const QString &name) const
{
    const QStringView bare = name.startsWith(QLatin1Char(':')) ? QStringView(name).mid(1) : QStringView(name);
    const qsizetype n = m_paramNames.size();
    for (qsizetype k = 0; k < n; ++k) {
        // With three parameters and the last hit at index 1, the order tried is 2, 0, 1. Without
        // parameters the loop body does not run, so there is no division by zero.
        const qsizetype i = (m_nextParam + k) % n;
        const QString &candidate = m_paramNames[i];
        if (candidate.size() == bare.size() && bare.compare(candidate, Qt::CaseInsensitive) == 0) {
            m_nextParam = i + 1 < n ? i + 1 : 0;
            return i;
        }
    }
    return -1;
}

Query &Query::bind(const QString &name, const QVariant &value)
{
    const qsizetype i = paramIndex(name);
    if (i < 0)
        throw DbError(native::NotAllBound,
            DbError::oraMessage(native::NotAllBound, QStringLiteral("the statement has no parameter %1").arg(name)));
    QVariant v = value;
    // An empty string is stored as NULL, as Oracle treats it, and NULL is given the string type.
    // This test comes before the protection, so a missing value stays NULL instead of becoming a
    // protected empty text.
    if (!v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
        v = QVariant(QMetaType::fromType<QString>());
    else if (m_protected[i])
        v = QVariant(m_connection.personalDataKey()->protect(v.toString()));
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

// Bound as text, which keeps the decimal digits exact where a double would round them.
Query &Query::bind(const QString &name, const Decimal &value)
{
    return bind(name, QVariant(value.toString()));
}

// Only a null array becomes NULL; an empty but non-null one is bound as a value of zero length.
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

// Bindings otherwise survive exec(), so a repeated statement needs to bind only what changes;
// after this call every parameter has to be bound again.
void Query::clearBindings()
{
    m_values.fill(QVariant());
    m_bound.fill(false);
}

// A parameter bound to NULL counts as bound; the separate flags exist to tell it from one that was
// forgotten.
void Query::checkBound() const
{
    for (qsizetype i = 0; i < m_bound.size(); ++i)
        if (!m_bound[i])
            throw DbError(native::NotAllBound,
                DbError::oraMessage(
                    native::NotAllBound, QStringLiteral("not all variables bound: %1").arg(m_placeholders[i])));
}

void Query::exec()
{
    checkBound();
    m_fields.clear();
    m_fieldIndex.clear();
    if (m_connection.isPostgres()) {
        pgExec();
        return;
    }
    m_connection.runAtomically([this] {
        // The statement is prepared on its first run only; later runs just replace the values,
        // until prepare() sets a new text.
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

// One round trip: [SAVEPOINT] [Parse] Bind/Execute [RELEASE] Sync in a pipeline. Inside an open
// transaction (batch mode aside) the savepoint makes a failure undo only this statement. The
// statement is prepared once per connection and text; the rows are then read one by one as the
// server sends them.
void Query::pgExec()
{
    Connection &c = m_connection;
    PGconn *h = c.pgHandle();
    if (!h)
        throw pgwire::connectionError(c, m_sql);
    // Only a write without returned rows can wait for its answer; any other statement runs at
    // once, even while the connection is deferring.
    if (c.pgDeferring() && plainWrite()) {
        pgSendDeferred();
        return;
    }
    pgDiscard();
    c.pgFree();
    m_pg = std::make_unique<PgRows>();
    PgRows &st = *m_pg;
    st.savepoint = c.inTransaction() && !c.batchMode();
    pgwire::Params params;
    params.set(m_values);
    // The connection files prepared statements under the original text, while the server is sent
    // the numbered form.
    QByteArray name = c.pgPrepared(m_sql);
    const bool prepare = name.isEmpty();
    if (prepare)
        name = c.pgNewStatementName();

    // The order of sending fixes the order of reading below: savepoint, preparation, execution,
    // release. A command added or left out here needs the matching change there, or results would
    // be taken for those of another command.
    bool sent = PQenterPipelineMode(h) == 1;
    if (sent && st.savepoint)
        sent = PQsendQueryPrepared(h, "insa_savepoint", 0, nullptr, nullptr, nullptr, 0) == 1;
    if (sent)
        sent = pgwire::sendExecution(h, name, prepare, m_pgSql, params);
    if (sent && st.savepoint)
        sent = PQsendQueryPrepared(h, "insa_release", 0, nullptr, nullptr, nullptr, 0) == 1;
    if (sent)
        sent = PQpipelineSync(h) == 1;
    if (!sent) {
        const DbError e = pgwire::connectionError(c, m_sql);
        PQexitPipelineMode(h);
        throw e;
    }

    std::optional<DbError> error;
    if (st.savepoint)
        pgwire::takeCommand(c, error, m_sql);
    // The preparation's result is read only if one was sent; otherwise this would swallow the
    // result of the execution. The name is remembered only after success, so that a later run does
    // not refer to a statement the server does not have.
    if (prepare && pgwire::takeCommand(c, error, m_sql) == PGRES_COMMAND_OK)
        c.pgRemember(m_sql, name);
    if (!error) {
        // Single-row mode has to be chosen after the previous command's results are used up and
        // before the first result of this one is fetched.
        PQsetSingleRowMode(h);
        PGresult *r = PQgetResult(h);
        const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK) {
            st.hasRows = true;
            st.types.resize(PQnfields(r));
            for (int i = 0; i < st.types.size(); ++i)
                st.types[i] = PQftype(r, i);
            m_fields.resize(st.types.size());
            for (int i = 0; i < st.types.size(); ++i) {
                FieldInfo f = pgField(r, i);
                f.name = QString::fromUtf8(PQfname(r, i)).toUpper();
                m_fields[i] = f;
                // When two columns share a name, lookup by name finds the first; the other stays
                // reachable by index.
                if (!m_fieldIndex.contains(f.name))
                    m_fieldIndex.insert(f.name, i);
            }
        }
        if (status == PGRES_SINGLE_TUPLE) {
            // The first row is queued, not made current, because the caller reaches it through
            // next(). The pipeline stays open: the release and the sync are read once the rows
            // have ended.
            st.rows.push_back(r);
            st.streaming = true;
            c.pgSetStreaming(this);
            return;
        }
        // PGRES_TUPLES_OK as the very first result means an empty result set. A command without a
        // row count gives an empty text here, hence 0.
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK)
            st.affected = QByteArray(PQcmdTuples(r)).toInt();
        else
            error = r ? mapPostgresResult(r, m_sql) : pgwire::connectionError(c, m_sql);
        PQclear(r);
    }
    pgwire::finishPipeline(c, error, m_sql);
    if (error) {
        // A table changed under the prepared statement: prepare it again next time.
        if (error->message().contains(QLatin1String("cached plan must not change result type")))
            c.pgForget(m_sql);
        pgwire::recover(c, st.savepoint);
        // After a failure isSelect() is false and rowsAffected() is -1.
        m_pg.reset();
        throw *error;
    }
}

// An INSERT, UPDATE or DELETE that returns no rows: what deferred writes may send unanswered.
bool Query::plainWrite() const
{
    // -1 means not yet examined. The test leans towards the immediate path: a write that starts
    // with WITH, or that has the word RETURNING even inside a literal, is not deferred.
    if (m_plainWrite < 0) {
        static const QRegularExpression write(
            QStringLiteral("^\\s*(INSERT|UPDATE|DELETE)\\b"), QRegularExpression::CaseInsensitiveOption);
        m_plainWrite
            = write.match(m_sql).hasMatch() && !m_sql.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive);
    }
    return m_plainWrite == 1;
}

// Deferred writes: [Parse] Bind/Execute queued in the connection's open pipeline, no sync; the
// connection reads the result later (Connection::pgDrain).
void Query::pgSendDeferred()
{
    Connection &c = m_connection;
    PGconn *h = c.pgHandle();
    pgDiscard();
    // A result still arriving holds the connection, so its rows are moved to memory before
    // anything is queued.
    c.pgBufferStreaming();
    QByteArray name = c.pgPrepared(m_sql);
    const bool prepare = name.isEmpty();
    if (prepare)
        name = c.pgNewStatementName(); // before the pipeline: it may start over the prepared statements
    m_pg = std::make_unique<PgRows>();
    pgwire::Params params; // libpq copies the values as it queues the statement
    params.set(m_values);
    // The first deferred write enters pipeline mode; those after it join the pipeline already
    // open.
    bool sent = PQpipelineStatus(h) != PQ_PIPELINE_OFF || PQenterPipelineMode(h) == 1;
    if (sent)
        sent = pgwire::sendExecution(h, name, prepare, m_pgSql, params);
    // No savepoint was sent with a deferred write, so it cannot be undone alone: the queue is
    // dropped and the transaction marked as aborted.
    if (!sent) {
        const DbError e = pgwire::connectionError(c, m_sql);
        c.pgDropDeferred();
        c.setAborted();
        throw e;
    }
    // Remembered before the server has confirmed it, so that the next row of a bulk write queues
    // only its execution. The connection is told whether a preparation went along, since that adds
    // a command whose result it must read.
    if (prepare)
        c.pgRemember(m_sql, name);
    c.pgDeferred(m_sql, prepare);
}

// The statement's last result has come (or failed): completes the pipeline.
static void endStream(Connection &c, bool savepoint, std::optional<DbError> &error, const QString &sql)
{
    pgwire::finishPipeline(c, error, sql);
    if (error)
        pgwire::recover(c, savepoint);
}

// Takes rows from memory first, then from the connection, and last reports a failure kept by
// pgBufferRest(), so the caller meets rows and error in the order the server produced them. Each
// call frees the previous row, which ends the life of pointers obtained from pgCell().
bool Query::pgNext()
{
    PgRows *st = m_pg.get();
    if (!st)
        return false;
    if (st->current) {
        PQclear(st->current);
        st->current = nullptr;
    }
    if (!st->rows.empty()) {
        st->current = st->rows.front();
        st->rows.pop_front();
        return true;
    }
    if (st->streaming) {
        PGresult *r = PQgetResult(m_connection.pgHandle());
        const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (status == PGRES_SINGLE_TUPLE) {
            st->current = r;
            return true;
        }
        // The state is settled before the pipeline is completed, so that after an exception a
        // further next() simply returns false.
        st->streaming = false;
        if (m_connection.pgStreaming() == this)
            m_connection.pgSetStreaming(nullptr);
        std::optional<DbError> error;
        // In single-row mode the rows are followed by one result without rows, which carries the
        // count. No result at all is treated as a failure of the connection.
        if (status == PGRES_TUPLES_OK)
            st->affected = QByteArray(PQcmdTuples(r)).toInt();
        else
            error = r ? mapPostgresResult(r, m_sql) : pgwire::connectionError(m_connection, m_sql);
        PQclear(r);
        endStream(m_connection, st->savepoint, error, m_sql);
        if (error)
            throw *error;
        return false;
    }
    // Thrown once, then cleared.
    if (st->error) {
        const DbError e = *st->error;
        st->error.reset();
        throw e;
    }
    return false;
}

// Moves the rows still arriving into memory so that the connection can serve another statement;
// next() goes on reading as before. A failure is kept for the reader of these rows instead of
// being thrown at whoever needed the connection. The connection's pointer to the streaming query
// is left for the caller to clear.
void Query::pgBufferRest()
{
    PgRows *st = m_pg.get();
    if (!st || !st->streaming)
        return;
    st->streaming = false;
    std::optional<DbError> error;
    for (;;) {
        PGresult *r = PQgetResult(m_connection.pgHandle());
        const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (status == PGRES_SINGLE_TUPLE) {
            st->rows.push_back(r);
            continue;
        }
        if (status == PGRES_TUPLES_OK)
            st->affected = QByteArray(PQcmdTuples(r)).toInt();
        else
            error = r ? mapPostgresResult(r, m_sql) : pgwire::connectionError(m_connection, m_sql);
        PQclear(r);
        break;
    }
    endStream(m_connection, st->savepoint, error, m_sql);
    st->error = error;
}

// Even unwanted rows must be read to the end, as the pipeline cannot be left while results are
// pending. The destructor calls this, so no DbError may escape; a failure met on the way is
// dropped together with the rows.
void Query::pgDiscard()
{
    if (!m_pg)
        return;
    if (m_pg->streaming) {
        if (m_connection.pgStreaming() == this)
            m_connection.pgSetStreaming(nullptr);
        try {
            pgBufferRest();
        } catch (const DbError &) {
        }
    }
    m_pg.reset();
}

bool Query::next()
{
    if (m_connection.isPostgres())
        return pgNext();
    if (m_query.next())
        return true;
    // QSqlQuery returns false both at the end of the rows and on an error; only lastError() tells
    // them apart.
    const QSqlError err = m_query.lastError();
    if (err.isValid() && err.type() != QSqlError::NoError)
        m_connection.fail(err, m_sql);
    return false;
}

// On PostgreSQL this is -1 when nothing has run, while rows are still arriving, and after a
// deferred write.
int Query::rowsAffected() const
{
    if (m_connection.isPostgres())
        return m_pg ? m_pg->affected : -1;
    return m_query.numRowsAffected();
}

bool Query::isSelect() const
{
    if (m_connection.isPostgres())
        return m_pg && m_pg->hasRows;
    return m_query.isSelect();
}

// Releases the result but keeps the text, the bindings and the prepared state, so exec() may be
// called again.
void Query::close()
{
    pgDiscard();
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
        // The handle is a variant holding the driver's own pointer, so its type name is checked
        // before the cast. If it differs, stmt stays null and the columns get their names but only
        // the default kind.
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
            stmt = *static_cast<sqlite3_stmt *const *>(h.constData());
    }
    // SQLite declares no type for an expression column (a sum, a COALESCE, a CASE); the kind then
    // comes from the first row's value, which the driver has already stepped to. Numbers of either
    // storage class are decimals: a later row of the same expression may hold a fraction.
    const bool onRow = stmt && sqlite3_data_count(stmt) > 0;
    for (int i = 0; i < n; ++i) {
        const char *declared = stmt ? sqlite3_column_decltype(stmt, i) : nullptr;
        FieldInfo f = sqliteDeclared(declared);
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
            // A NULL in the first row says nothing about the type, so the default kind remains.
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
    // The keys are in upper case; trying the name as given first spares callers who pass it so a
    // conversion.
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

// Returns null for NULL, for an index out of range and when there is no current row alike. The
// text belongs to the current row and must not be kept past the next step; the row number is 0
// because each result holds a single row.
const char *Query::pgCell(int index, unsigned *type, int *length) const
{
    const PgRows *st = m_pg.get();
    if (!st || !st->current || index < 0 || index >= st->types.size() || PQgetisnull(st->current, 0, index))
        return nullptr;
    if (type)
        *type = st->types[index];
    if (length)
        *length = PQgetlength(st->current, 0, index);
    return PQgetvalue(st->current, 0, index);
}

QVariant Query::raw(int index) const
{
    if (!m_connection.isPostgres())
        return m_query.value(index);
    Oid type = 0;
    int length = 0;
    const char *text = pgCell(index, &type, &length);
    return text ? pgValue(type, text, length) : QVariant();
}

// A typed null from the driver becomes an invalid variant, so callers see one form of NULL on both
// back ends.
QVariant Query::value(int index) const
{
    const QVariant v = raw(index);
    return v.isNull() ? QVariant() : v;
}

bool Query::isNull(int index) const
{
    if (m_connection.isPostgres())
        return !pgCell(index);
    return m_query.isNull(index);
}

FieldKind Query::valueKind(int index) const
{
    const FieldKind k = m_fields.value(index).kind;
    return k;
}

QString Query::str(int index) const
{
    if (m_connection.isPostgres()) {
        // A character column straight from the row's text, with no variant in between: the pay
        // run reads half a million lines a month so.
        Oid type = 0;
        int length = 0;
        const char *text = pgCell(index, &type, &length);
        if (!text)
            return QString();
        if (type == oid::Varchar || type == oid::Bpchar || type == oid::Text)
            return QString::fromUtf8(text, length);
    }
    const QVariant v = raw(index);
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QString: {
        const FieldKind k = valueKind(index);
        // Text that does not parse as a number is returned unchanged further down.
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
    if (m_connection.isPostgres()) {
        // A whole number of up to 18 digits read from the row's text as it stands; any other
        // value (a fraction, an exponent, a longer number) goes the general way below.
        Oid type = 0;
        int length = 0;
        const char *text = pgCell(index, &type, &length);
        if (!text)
            return 0;
        if (type == oid::Numeric || type == oid::Int2 || type == oid::Int4 || type == oid::Int8) {
            // Eighteen digits reach at most 999,999,999,999,999,999, which fits a qint64, so the
            // loop cannot overflow. "-120" builds 1, 12, 120 and returns -120; "12.50" stops at
            // the point with i at 2 of 5 and goes the general way.
            const bool negative = length > 0 && text[0] == '-';
            const int digits = length - (negative ? 1 : 0);
            if (digits > 0 && digits <= 18) {
                qint64 n = 0;
                int i = negative ? 1 : 0;
                for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
                    n = n * 10 + (text[i] - '0');
                if (i == length)
                    return negative ? -n : n;
            }
        }
    }
    const QVariant v = raw(index);
    // NULL reads as 0; a caller that must tell them apart asks isNull().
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
            throw DbError(native::InvalidNumber,
                DbError::oraMessage(native::InvalidNumber, QStringLiteral("invalid number: %1").arg(v.toString())));
        return d->toInt64();
    }
    }
}

Decimal Query::decimal(int index) const
{
    const QVariant v = raw(index);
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
            throw DbError(native::InvalidNumber,
                DbError::oraMessage(native::InvalidNumber, QStringLiteral("invalid number: %1").arg(v.toString())));
        return *d;
    }
    }
}

// A value that is not binary is returned as the UTF-8 bytes of its text; NULL gives a null array.
QByteArray Query::bytes(int index) const
{
    const QVariant v = raw(index);
    if (v.isNull())
        return QByteArray();
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return v.toString().toUtf8();
}

// Reads the first column of the first row; no row and a NULL value both give a null string.
// Further rows are discarded when the local query is destroyed.
QString Query::scalar(
    Connection &connection, const QString &sql, std::initializer_list<std::pair<QString, QVariant>> values)
{
    Query q(connection, sql);
    q.bindAll(values);
    q.exec();
    return q.next() ? q.str(0) : QString();
}

} // namespace insa::db
