/*
 * Runs one database connection on either of two engines: SQLite through Qt's driver, PostgreSQL
 * directly through libpq. Opening checks the settings, connects, checks the connection that came
 * out, then sends the personal-data keys and prepares the savepoint statements. A libpq connection
 * serves one command at a time, so a plain PostgreSQL statement first collects the results of
 * deferred writes and buffers the rows of a query still streaming. The transaction methods share
 * two flags, one for an open transaction and one for a failed one, and a commit of a failed
 * transaction ends in an error. Transaction and DeferredWrites are scope guards over this state:
 * what they have not finished by their end is undone or dropped.
 */
#include "platform/db/Connection.h"

#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/OwnerOnlyFile.h"
#include "platform/db/PersonalData.h"
#include "platform/db/PgWire.h"
#include "platform/db/Query.h"
#include "platform/db/ServerLogging.h"
#include "platform/db/SqlFunctions.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <libpq-fe.h>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

extern char **environ;

namespace insa::db {

namespace {

// Qt keeps its connections in a registry by name, and adding a name again replaces the connection
// under it. The counter gives the SQLite connections of the process names of their own: insa_0,
// insa_1 and so on.
QAtomicInt g_connectionSerial;

// Guards names that are pasted into the start-up options or into SQL text instead of being bound.
// An empty name, or one with a dot, a space or a quote, does not match.
bool isIdentifier(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

// A database file holds password hashes, pay and personal data: it and its journal files must be
// readable by their owner only, and a new one is created so (SQLite gives its -wal and -shm files
// the database file's mode).
void prepareSqliteFile(const QString &path)
{
    // These names have no plain file path to check: an empty name is a temporary database of
    // SQLite's, and "file:" begins a URI.
    if (path.isEmpty() || path == QLatin1String(":memory:") || path.startsWith(QLatin1String("file:")))
        return;
    // The empty suffix stands for the database file itself. A file open to others ends the opening
    // with an error; its mode is not changed here. The check comes before createOwnerOnly, so a
    // refused database is left as it was.
    for (const char *suffix : { "", "-wal", "-shm", "-journal" }) {
        const QString file = path + QLatin1String(suffix);
        if (files::openToOthers(file))
            throw DbError(native::Generic,
                DbError::oraMessage(
                    native::Generic, files::openToOthersMessage(QStringLiteral("데이터베이스 파일"), file)));
    }
    files::createOwnerOnly(path);
}

[[noreturn]] void refuse(const QString &text)
{
    throw DbError(native::Generic, DbError::oraMessage(native::Generic, text));
}

// While it lives, the PG* environment variables are out of the process's environment, so that
// libpq takes every setting from the connection parameters. Connections that hide them take
// turns.
class HiddenPgEnvironment
{
public:
    // With hide false nothing is locked or changed, and the destructor then has an empty list to
    // restore. With hide true the lock is held for the object's whole life, so a second hiding
    // connection waits until the first has put the variables back.
    explicit HiddenPgEnvironment(bool hide)
    {
        if (!hide)
            return;
        static std::mutex mutex;
        m_lock = std::unique_lock(mutex);
        // The names are collected first and removed afterwards, because unsetenv shifts the
        // entries of environ and a walk that removed as it went would skip some. The split is at
        // the first '=': PGOPTIONS=-c a=b is saved as PGOPTIONS and "-c a=b".
        for (char **e = environ; e && *e; ++e) {
            const QByteArray entry(*e);
            const qsizetype eq = entry.indexOf('=');
            if (entry.startsWith("PG") && eq > 0)
                m_saved.append({ entry.left(eq), entry.mid(eq + 1) });
        }
        for (const auto &[name, value] : std::as_const(m_saved))
            ::unsetenv(name.constData());
    }
    // The body runs before the members are destroyed, so the variables are back in place when
    // m_lock lets the next connection in.
    ~HiddenPgEnvironment()
    {
        for (const auto &[name, value] : std::as_const(m_saved))
            ::setenv(name.constData(), value.constData(), 1);
    }
    HiddenPgEnvironment(const HiddenPgEnvironment &) = delete;
    HiddenPgEnvironment &operator=(const HiddenPgEnvironment &) = delete;

private:
    std::unique_lock<std::mutex> m_lock;
    QList<QPair<QByteArray, QByteArray>> m_saved;
};

// Asks the connected socket itself, not the host setting, so the answer holds however libpq
// arrived at the address. A failed getsockname counts as not a Unix-domain socket.
bool overUnixSocket(PGconn *pg)
{
    sockaddr_storage address {};
    socklen_t size = sizeof address;
    return getsockname(PQsocket(pg), reinterpret_cast<sockaddr *>(&address), &size) == 0
        && address.ss_family == AF_UNIX;
}

} // namespace

// Returns the first setting found that would put values into the server's log, with the value to
// set instead, or nullopt when none does. The order matters: findings marked true, which expose
// the key too, come before the others. checkPrivate lets an alias accept the others, so one of
// those returned first would hide a worse one behind it.
std::optional<ParameterLogging> parameterLoggingOf(const QHash<QString, QString> &settings)
{
    // Missing settings read as the server's defaults.
    auto number = [&](const char *name, double byDefault) {
        // A value that is not a number also reads as the default. The type is double because
        // sample rates are fractions such as 0.5.
        bool ok = false;
        const double value = settings.value(QLatin1String(name)).toDouble(&ok);
        return ok ? value : byDefault;
    };
    auto shown = [&](const char *name) {
        return QStringLiteral("%1=%2").arg(QLatin1String(name), settings.value(QLatin1String(name)));
    };
    // The parse, rewritten and plan trees of every statement: a plan holds the values that a
    // custom plan folded in, the key's set_config among them.
    for (const char *tree : { "debug_print_parse", "debug_print_rewritten", "debug_print_plan" })
        if (settings.value(QLatin1String(tree)) == QLatin1String("on"))
            return ParameterLogging { shown(tree), QStringLiteral("%1=off").arg(QLatin1String(tree)), true };
    // auto_explain (loaded by session_preload_libraries, shared_preload_libraries or
    // local_preload_libraries, so that its settings show) logs each plan with the values that a
    // custom plan holds, whatever log_parameter_max_length says.
    if (number("auto_explain.log_min_duration", -1) >= 0)
        return ParameterLogging { shown("auto_explain.log_min_duration"),
            QStringLiteral("auto_explain.log_min_duration=-1"), true };
    const QString orNoValues = QStringLiteral(" (or log_parameter_max_length=0)");
    // At 0 the server leaves bound values out of its statement log, so none of the checks in this
    // block matter. The default of -1 logs them in full.
    if (number("log_parameter_max_length", -1) != 0) {
        const QString statement = settings.value(QStringLiteral("log_statement"), QStringLiteral("none"));
        if (statement == QLatin1String("all"))
            return ParameterLogging { shown("log_statement"), QStringLiteral("log_statement=ddl") + orNoValues, true };
        if (number("log_min_duration_statement", -1) >= 0)
            return ParameterLogging { shown("log_min_duration_statement"),
                QStringLiteral("log_min_duration_statement=-1") + orNoValues, true };
        // Sampling needs both a threshold and a rate: log_min_duration_sample=100 with
        // log_statement_sample_rate=0 logs nothing and passes.
        if (number("log_min_duration_sample", -1) >= 0 && number("log_statement_sample_rate", 1) > 0)
            return ParameterLogging { shown("log_min_duration_sample"),
                QStringLiteral("log_min_duration_sample=-1") + orNoValues, true };
        if (number("log_transaction_sample_rate", 0) > 0)
            return ParameterLogging { shown("log_transaction_sample_rate"),
                QStringLiteral("log_transaction_sample_rate=0") + orNoValues, true };
        // The key travels in a SELECT, which "mod" does not log, so this finding is not marked as
        // covering the key. It stands last in the block because the findings above are.
        if (statement == QLatin1String("mod"))
            return ParameterLogging { shown("log_statement"), QStringLiteral("log_statement=ddl") + orNoValues };
    }
    // The values bound to a failed statement are logged along with its text. With
    // log_min_error_statement=panic an ordinary error does not log its statement, so there is
    // nothing to attach them to.
    if (number("log_parameter_max_length_on_error", 0) != 0
        && settings.value(QStringLiteral("log_min_error_statement")) != QLatin1String("panic"))
        return ParameterLogging { shown("log_parameter_max_length_on_error"),
            QStringLiteral("log_parameter_max_length_on_error=0") };
    // The detail and context of a logged error carry the values of rows: a failing row's columns,
    // a duplicate key, a line of COPY. Only the terse form leaves them out, and only in the text
    // log (stderr, syslog): csvlog and jsonlog write them whatever the verbosity. A user cannot
    // change either for his session.
    static const QStringList errorsUnlogged
        = { QStringLiteral("log"), QStringLiteral("fatal"), QStringLiteral("panic") };
    // In the server's ranking for log_min_messages, "log" stands above "error". At log, fatal or
    // panic an ordinary error is not written at all, and neither verbosity nor destination
    // matters.
    if (!errorsUnlogged.contains(settings.value(QStringLiteral("log_min_messages"), QStringLiteral("warning")))) {
        if (settings.value(QStringLiteral("log_error_verbosity"), QStringLiteral("default")) != QLatin1String("terse"))
            return ParameterLogging { shown("log_error_verbosity"), QStringLiteral("log_error_verbosity=terse") };
        // The setting is a list, for example "stderr,csvlog", hence the search within it rather
        // than a comparison.
        const QString destination = settings.value(QStringLiteral("log_destination"));
        if (destination.contains(QLatin1String("csvlog")) || destination.contains(QLatin1String("jsonlog")))
            return ParameterLogging { shown("log_destination"), QStringLiteral("log_destination=stderr or syslog") };
    }
    return std::nullopt;
}

namespace {

// Reads the settings as they hold for this session. A name the server does not know simply brings
// no row, and parameterLoggingOf then takes its default. The query binds nothing, so it gives
// nothing away before the check has passed.
std::optional<ParameterLogging> parameterLogging(PGconn *pg)
{
    PGresult *r = PQexec(pg,
        "SELECT name, setting FROM pg_settings WHERE name IN ('log_statement', 'log_min_duration_statement', "
        "'log_min_duration_sample', 'log_statement_sample_rate', 'log_transaction_sample_rate', "
        "'log_min_error_statement', 'log_parameter_max_length', 'log_parameter_max_length_on_error', "
        "'auto_explain.log_min_duration', 'debug_print_parse', 'debug_print_rewritten', 'debug_print_plan', "
        "'log_error_verbosity', 'log_destination', 'log_min_messages')");
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const DbError e = mapPostgresResult(r, QStringLiteral("pg_settings"));
        PQclear(r);
        throw e;
    }
    QHash<QString, QString> settings;
    for (int i = 0; i < PQntuples(r); ++i)
        settings.insert(QString::fromUtf8(PQgetvalue(r, i, 0)), QString::fromUtf8(PQgetvalue(r, i, 1)));
    PQclear(r);
    return parameterLoggingOf(settings);
}

// Every statement of a PostgreSQL connection may carry a password's proof or a personal value:
// it runs only over verified TLS or a Unix-domain socket, to a server that does not write bound
// values into its log (DbError otherwise).
void checkPrivate(PGconn *pg, const ConnectionConfig &config, bool keyed)
{
    // sslMode is what was asked for and PQsslInUse is what came about; over TCP both must hold.
    // This stands before the first query, so no statement runs over a refused link.
    if (!overUnixSocket(pg) && !(PQsslInUse(pg) && config.sslMode == QLatin1String("verify-full")))
        refuse(QStringLiteral("the connection to %1 runs over TCP without verified TLS: a PostgreSQL connection "
                              "needs SslMode=verify-full or a Unix-domain socket (the PG* environment variables do "
                              "not apply to aliases)")
                   .arg(QString::fromUtf8(PQhost(pg))));
    if (const std::optional<ParameterLogging> logging = parameterLogging(pg)) {
        // AllowParameterLogging excuses only the findings that do not cover the key. With it set,
        // log_statement=mod passes, while log_statement=all is still refused, even for an alias
        // without a key file.
        if (logging->coversKey || !config.allowParameterLogging)
            refuse(QStringLiteral("the server writes bound values or rows' contents into its log (%1): set %2 on the "
                                  "server%3")
                       .arg(logging->setting, logging->safe,
                           logging->coversKey
                               ? (keyed ? QStringLiteral(" (the personal-data key itself would be logged)")
                                        : QStringLiteral(" (every statement would be logged with its values)"))
                               : QStringLiteral(", or AllowParameterLogging=1 in the alias (unsafe: personal values "
                                                "then reach the server's log)")));
    }
}

} // namespace

Connection::Connection() = default;

Connection::Connection(const ConnectionConfig &config)
{
    open(config);
}

Connection::~Connection()
{
    close();
}

// Closes what was open first, so one object can be opened again for another database. When an
// exception leaves this method, the connection is closed.
void Connection::open(const ConnectionConfig &config)
{
    close();
    m_config = config;
    if (config.engine == Engine::Postgres) {
        openPostgres();
        return;
    }
    prepareSqliteFile(config.database);
    m_personalKey = config.keyFile.isEmpty() ? nullptr : PersonalDataKey::fromFile(config.keyFile);
    m_name = QStringLiteral("insa_%1").arg(g_connectionSerial.fetchAndAddOrdered(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(config.database);
    if (!db.open()) {
        // The error is copied while the handle still exists. The handle is then let go before
        // removeDatabase, since Qt warns about a connection that is still referenced. With m_name
        // empty, close() and isOpen() see no connection.
        const QSqlError err = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        m_name.clear();
        throw mapSqlError(config.engine, err, QString());
    }
    try {
        configureSqlite();
    } catch (...) {
        // When open() was called from the constructor, an exception means the destructor does not
        // run, so the handle has to be released here.
        close();
        throw;
    }
}

void Connection::openPostgres()
{
    const ConnectionConfig &config = m_config;
    // The personal-data keys go to the server only over verified TLS or a Unix-domain socket.
    // The settings decide what is asked for; the connection made is checked again below.
    if (config.host.contains(QLatin1Char(',')))
        refuse(QStringLiteral("Host=%1 names several servers: one server per alias").arg(config.host));
    // libpq reads a host that begins with a slash as the directory of a Unix-domain socket, and
    // normally uses the local socket when no host is given. PGHOST can still turn an empty host
    // into TCP when the environment is not hidden; checkPrivate catches that after connecting.
    const bool tcp = !config.host.isEmpty() && !config.host.startsWith(QLatin1Char('/'));
    if (tcp && config.sslMode != QLatin1String("verify-full"))
        refuse(QStringLiteral("SslMode=%1 is not allowed for a PostgreSQL connection over TCP: "
                              "set SslMode=verify-full (and SslRootCert) for this alias")
                   .arg(config.sslMode.isEmpty() ? QStringLiteral("(empty)") : config.sslMode));
    m_personalKey = config.keyFile.isEmpty() ? nullptr : PersonalDataKey::fromFile(config.keyFile);

    QList<QByteArray> keys;
    QList<QByteArray> values;
    // An empty setting is left out, so libpq applies its own default for it. Key and value are
    // appended together, which keeps the two lists matched by index.
    auto add = [&](const char *key, const QString &value) {
        if (value.isEmpty())
            return;
        keys << QByteArray(key);
        values << value.toUtf8();
    };
    add("host", config.host);
    add("port", QString::number(config.port));
    add("dbname", config.database);
    add("user", config.user);
    add("password", config.password);
    add("connect_timeout", QString::number(config.connectTimeoutSeconds));
    add("sslmode", config.sslMode);
    add("sslrootcert", config.sslRootCert);
    add("client_encoding", QStringLiteral("UTF8"));
    add("application_name", QStringLiteral("insa"));
    // Session settings go in the start-up packet: no round trip of their own.
    // Statements stay prepared for the connection's life; each execution is still planned for its
    // values (a generic plan chosen after a few runs can be far worse for a date range or a scope).
    QString options
        = QStringLiteral("-c DateStyle=ISO -c client_min_messages=warning -c plan_cache_mode=force_custom_plan");
    if (!config.schema.isEmpty()) {
        // The name goes into the options string as it is, where a space would begin another
        // option. Schema "pay" yields "-c search_path=pay,public".
        if (!isIdentifier(config.schema))
            refuse(QStringLiteral("invalid schema name"));
        options += QStringLiteral(" -c search_path=%1,public").arg(config.schema);
    }
    add("options", options);
    // libpq takes two parallel arrays that end at a null key. The pointers refer into keys and
    // values, which must stay unchanged until the call returns.
    std::vector<const char *> k;
    std::vector<const char *> v;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    {
        // The block ends the hiding as soon as the connection attempt is over; the call waits for
        // its outcome. The final 0 keeps libpq from reading a database name such as "host=x" as a
        // connection string that would override the other parameters.
        const HiddenPgEnvironment hidden(config.ignoreEnvironment);
        m_pg = PQconnectdbParams(k.data(), v.data(), 0);
    }
    for (QByteArray &value : values)
        value.fill('\0');
    // A failed attempt still returns an object that carries the message and has to be freed, so
    // the text is copied before PQfinish. A null pointer means there was no memory for one.
    if (!m_pg || PQstatus(m_pg) != CONNECTION_OK) {
        const QString text = m_pg ? QString::fromUtf8(PQerrorMessage(m_pg)) : QStringLiteral("out of memory");
        if (m_pg)
            PQfinish(m_pg);
        m_pg = nullptr;
        m_personalKey.reset();
        throw mapPostgresText(text, QString());
    }
    try {
        // The check must come before the key is sent: when it throws, the connection is closed and
        // the key has not left the process.
        checkPrivate(m_pg, m_config, m_personalKey != nullptr);
        if (m_personalKey)
            sendPersonalDataKey();
    } catch (...) {
        close();
        throw;
    }
    try {
        pgPrepareSavepoints();
    } catch (...) {
        close();
        throw;
    }
}

// The statement savepoint of Query, prepared with the connection and again after its prepared
// statements were all let go: two of them go with every statement of an open transaction.
void Connection::pgPrepareSavepoints()
{
    for (const auto &[name, sql] : { std::pair { "insa_savepoint", "SAVEPOINT insa_stmt" },
             std::pair { "insa_release", "RELEASE SAVEPOINT insa_stmt" } }) {
        PGresult *r = PQprepare(m_pg, name, sql, 0, nullptr);
        // Status and error are read from the result before PQclear frees it, and the exception is
        // thrown only afterwards, so a failure does not leak the result.
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        const DbError e = ok ? DbError() : mapPostgresResult(r, QString::fromLatin1(sql));
        PQclear(r);
        if (!ok)
            throw e;
    }
}

// The personal-data functions read their keys from a session setting, set once checkPrivate()
// passed: a bound parameter keeps them out of statement texts.
void Connection::sendPersonalDataKey()
{
    // The buffer is overwritten right after the call, before the outcome is looked at, so this
    // also happens on the path that throws. The false in set_config makes the setting last for the
    // session instead of ending with the transaction.
    QByteArray key = m_personalKey->derivedKeysHex();
    const char *values[] = { key.constData() };
    PGresult *r
        = PQexecParams(m_pg, "SELECT set_config('insa.pdkey', $1, false)", 1, nullptr, values, nullptr, nullptr, 0);
    key.fill('\0');
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    const DbError e = ok ? DbError() : mapPostgresResult(r, QStringLiteral("set_config"));
    PQclear(r);
    if (!ok)
        throw e;
}

void Connection::openAlias(const QString &iniPath, const QString &alias, const QString &user, const QString &password)
{
    ConnectionConfig c = ConnectionConfig::fromIni(iniPath, alias);
    c.user = user;
    c.password = password;
    open(c);
}

void Connection::configureSqlite()
{
    sqlite3 *h = sqliteHandle();
    if (!h)
        throw DbError(native::Generic, DbError::oraMessage(native::Generic, QStringLiteral("no SQLite handle")));
    registerSqliteFunctions(h);
    personal::registerSqliteFunctions(h, m_personalKey.get());
    execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    execute(QStringLiteral("PRAGMA busy_timeout = 5000"));
    // WAL needs a database file. With it, synchronous = NORMAL can lose the latest commits in a
    // power failure but does not corrupt the database.
    if (m_config.database != QLatin1String(":memory:") && !m_config.database.isEmpty()) {
        execute(QStringLiteral("PRAGMA journal_mode = WAL"));
        execute(QStringLiteral("PRAGMA synchronous = NORMAL"));
    }
}

// Works on a half-opened connection and can be called again. Deferred results are read and their
// errors dropped, and a streaming query takes in its remaining rows, both before PQfinish ends the
// session. The prepared statements go with the session, so the map of them is emptied too.
void Connection::close()
{
    if (m_pg) {
        pgDropDeferred();
        pgBufferStreaming();
        PQfinish(m_pg);
        m_pg = nullptr;
        m_pgStatements.clear();
    }
    if (!m_name.isEmpty()) {
        {
            // The inner block destroys this copy of the handle before removeDatabase, which
            // expects that none is left in use. The false keeps Qt from opening the connection
            // just to close it.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen() && m_inTransaction)
                db.rollback();
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
        m_name.clear();
    }
    clearAborted();
    m_inTransaction = false;
    m_batchMode = false;
    // The cached answers hold for one database and one role, and the next open() may name others.
    m_columnSizes.clear();
    m_copyTables.clear();
    m_personalKey.reset();
}

// On PostgreSQL this is the last state libpq knows, without a round trip: a server that has gone
// away shows here only after a statement has failed on it.
bool Connection::isOpen() const
{
    if (m_pg)
        return PQstatus(m_pg) == CONNECTION_OK;
    return !m_name.isEmpty() && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

// Null on PostgreSQL, on a closed connection or when the driver hands out another type. The
// variant stores the pointer, so its data is a pointer to that pointer. The handle belongs to Qt's
// driver and must not be closed or kept beyond close().
sqlite3 *Connection::sqliteHandle() const
{
    if (m_config.engine != Engine::Sqlite || m_name.isEmpty())
        return nullptr;
    const QVariant v = database().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

void Connection::pgFree()
{
    pgDrain();
    pgBufferStreaming();
}

void Connection::pgBufferStreaming()
{
    if (Query *q = m_pgStreaming) {
        // Cleared first, so a nested call or an exception from pgBufferRest does not start on the
        // same query again.
        m_pgStreaming = nullptr;
        q->pgBufferRest();
    }
}

// Records a statement whose results are still to be read. With parsed set, the answer to its
// preparation comes before the answer to its execution, and pgDrain reads two. The 1000th entry
// drains at once, so this call can throw the error of an earlier statement.
void Connection::pgDeferred(const QString &sql, bool parsed)
{
    m_pgPending.push_back({ sql, parsed });
    // A bounded pipeline: the server's answers to what is sent wait in the socket unread.
    if (m_pgPending.size() >= 1000)
        pgDrain();
}

void Connection::pgDrain()
{
    if (m_pgPending.empty())
        return;
    // The queue is emptied before any result is read, so after an exception the same results are
    // not waited for again.
    const std::vector<PgDeferred> pending = std::move(m_pgPending);
    m_pgPending.clear();
    std::optional<DbError> error;
    if (PQpipelineSync(m_pg) != 1) {
        error = pgwire::connectionError(*this, pending.front().sql);
        PQexitPipelineMode(m_pg);
    } else {
        // Each statement's results in the order sent; after a failure the server skips the rest
        // up to the sync point, and the first failure names its statement.
        for (const PgDeferred &p : pending) {
            // A preparation that failed, or was skipped after an earlier failure, left no
            // statement on the server, so its text must leave the cache. If the second of three
            // statements fails, a third one sent with its preparation is forgotten here, and the
            // error thrown names the second.
            if (p.parsed && pgwire::takeCommand(*this, error, p.sql) != PGRES_COMMAND_OK)
                pgForget(p.sql);
            pgwire::takeCommand(*this, error, p.sql);
        }
        pgwire::finishPipeline(*this, error, pending.back().sql);
    }
    if (error) {
        if (m_inTransaction)
            m_aborted = true;
        throw *error;
    }
}

// For paths that must not throw. The error is dropped, but inside a transaction pgDrain has
// already marked it as failed, so a later commit() still reports a failure.
void Connection::pgDropDeferred()
{
    try {
        pgDrain();
    } catch (const DbError &) {
    }
}

QByteArray Connection::pgNewStatementName()
{
    // Prepared statements stay for the connection's life; a connection that has prepared very
    // many different statements starts over.
    if (m_pgStatements.size() >= 2000 && !m_aborted) {
        PQclear(pgSimple(QStringLiteral("DEALLOCATE ALL")));
        m_pgStatements.clear();
        pgPrepareSavepoints();
    }
    return QByteArrayLiteral("insa_s") + QByteArray::number(++m_pgStatementSerial);
}

// Runs SQL text without parameters; the caller owns the result and must PQclear it. The text may
// hold several statements. pgFree can throw the error of an earlier deferred write, in which case
// this statement is not sent.
pg_result *Connection::pgSimple(const QString &sql)
{
    if (!m_pg)
        throw DbError(
            native::ConnectionLost, DbError::oraMessage(native::ConnectionLost, QStringLiteral("not connected")));
    pgFree();
    PGresult *r = PQexec(m_pg, sql.toUtf8().constData());
    const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY)
        return r;
    const DbError e = r ? mapPostgresResult(r, sql) : mapPostgresText(QString::fromUtf8(PQerrorMessage(m_pg)), sql);
    PQclear(r);
    if (m_inTransaction)
        m_aborted = true;
    throw e;
}

void Connection::fail(const QSqlError &error, const QString &sql) const
{
    throw mapSqlError(m_config.engine, error, sql);
}

void Connection::execute(const QString &sql)
{
    if (m_pg) {
        PQclear(pgSimple(sql));
        return;
    }
    QSqlQuery q(database());
    if (!q.exec(sql))
        fail(q.lastError(), sql);
}

// Both engines return the time as text in one format, to the second. PostgreSQL's LOCALTIMESTAMP
// is the start of the transaction and stands still within it, while SQLite's "now" moves on from
// statement to statement.
QDateTime Connection::serverNow()
{
    const QString sql = isSqlite() ? QStringLiteral("SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')")
                                   : QStringLiteral("SELECT to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')");
    return QDateTime::fromString(Query::scalar(*this, sql), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString Connection::serverDate()
{
    return serverNow().date().toString(QStringLiteral("yyyy-MM-dd"));
}

// The flag and the serial change only after BEGIN succeeded. A nested start is an error here;
// Transaction uses a savepoint for that case.
void Connection::startTransaction()
{
    if (m_inTransaction)
        throw DbError(
            native::Generic, DbError::oraMessage(native::Generic, QStringLiteral("a transaction is already active")));
    if (m_pg) {
        PQclear(pgSimple(QStringLiteral("BEGIN")));
    } else {
        QSqlDatabase db = database();
        if (!db.transaction())
            fail(db.lastError(), QStringLiteral("BEGIN"));
    }
    m_inTransaction = true;
    ++m_transactionSerial;
}

// True tells the caller that this call opened the transaction, false that it joined one already
// open.
bool Connection::beginIfNone()
{
    if (m_inTransaction)
        return false;
    startTransaction();
    return true;
}

void Connection::commit()
{
    if (!m_inTransaction)
        return;
    if (m_pg) {
        // Deferred writes first: a failure among them leaves the transaction open and aborted,
        // for the caller to roll back.
        pgDrain();
        // The flags are cleared before COMMIT is sent, since the transaction is over whichever way
        // the server answers. The copy in aborted keeps the earlier failure for the check below.
        m_inTransaction = false;
        const bool aborted = m_aborted;
        clearAborted();
        PGresult *r = pgSimple(QStringLiteral("COMMIT"));
        // The server answers COMMIT of a failed transaction with a rollback.
        const bool rolledBack = qstrcmp(PQcmdStatus(r), "ROLLBACK") == 0;
        PQclear(r);
        if (rolledBack || aborted)
            throw DbError(native::Generic,
                DbError::oraMessage(native::Generic, QStringLiteral("the transaction failed and was rolled back")));
        return;
    }
    QSqlDatabase db = database();
    const bool ok = db.commit();
    if (!ok) {
        // Read before the rollback, which may replace the driver's last error.
        const QSqlError err = db.lastError();
        // A refused commit leaves nothing open on either engine after the rollback.
        db.rollback();
        m_inTransaction = false;
        clearAborted();
        fail(err, QStringLiteral("COMMIT"));
    }
    m_inTransaction = false;
}

bool Connection::rollback()
{
    if (!m_inTransaction)
        return true;
    // Cleared before the deferred results are read, so a failure among them does not mark a
    // transaction that is being given up. True is also the answer when there was nothing to roll
    // back, and a failed ROLLBACK returns false instead of throwing.
    m_inTransaction = false;
    clearAborted();
    if (m_pg) {
        pgDropDeferred();
        try {
            PQclear(pgSimple(QStringLiteral("ROLLBACK")));
            return true;
        } catch (const DbError &) {
            return false;
        }
    }
    QSqlDatabase db = database();
    return db.rollback();
}

QString Connection::newSavepointName()
{
    return QStringLiteral("insa_sp%1").arg(++m_savepointSerial);
}

void Connection::savepoint(const QString &name)
{
    execute(QStringLiteral("SAVEPOINT ") + name);
}

void Connection::releaseSavepoint(const QString &name)
{
    execute(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

// The savepoint itself remains after this and can be rolled back to again until it is released.
// The server accepts statements again from here on, so the failed mark goes.
void Connection::rollbackToSavepoint(const QString &name)
{
    execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
    clearAborted();
}

void Connection::clearAborted()
{
    m_aborted = false;
}

void Connection::runAtomically(const std::function<void()> &statement)
{
    // SQLite undoes a failed statement by itself; PostgreSQL would abort the whole transaction.
    if (!m_inTransaction || m_config.engine != Engine::Postgres) {
        statement();
        return;
    }
    // Batch mode does without the savepoint and its extra commands. The price is that one failed
    // statement costs the whole transaction, which is marked so that commit() reports it.
    if (m_batchMode) {
        try {
            statement();
        } catch (...) {
            m_aborted = true;
            throw;
        }
        return;
    }
    // With the savepoint, a statement that fails, say on a duplicate key, is undone alone: the
    // earlier writes of the transaction stay and the caller can go on. Both undo commands travel
    // in one text, and an error among them is dropped so that the original one reaches the caller.
    savepoint(QStringLiteral("insa_stmt"));
    try {
        statement();
    } catch (...) {
        try {
            execute(QStringLiteral("ROLLBACK TO SAVEPOINT insa_stmt; RELEASE SAVEPOINT insa_stmt"));
        } catch (const DbError &) {
        }
        m_aborted = false;
        throw;
    }
    releaseSavepoint(QStringLiteral("insa_stmt"));
}

// The declared length or precision of a column, or -1 when there is none or the column is not
// found. Both outcomes are cached under the upper-case name until close(); an invalid name returns
// -1 uncached, before it could be pasted into the SQLite query.
int Connection::columnSize(const QString &table, const QString &column)
{
    const QString key = table.toUpper() + QLatin1Char('.') + column.toUpper();
    const auto cached = m_columnSizes.constFind(key);
    if (cached != m_columnSizes.constEnd())
        return *cached;
    if (!isIdentifier(table) || !isIdentifier(column))
        return -1;
    int size = -1;
    if (isSqlite()) {
        QSqlQuery q(database());
        if (!q.exec(QStringLiteral("SELECT type FROM pragma_table_info('%1') WHERE upper(name) = '%2'")
                        .arg(table, column.toUpper())))
            fail(q.lastError(), QStringLiteral("pragma_table_info"));
        if (q.next()) {
            // Takes the first number after the opening bracket of the declared type: VARCHAR(20)
            // gives 20, DECIMAL(10,2) gives 10, and TEXT has none and stays at -1.
            static const QRegularExpression re(QStringLiteral("\\(\\s*(\\d+)"));
            const QRegularExpressionMatch m = re.match(q.value(0).toString());
            if (m.hasMatch())
                size = m.captured(1).toInt();
        }
    } else {
        Query q(*this,
            QStringLiteral(
                "SELECT COALESCE(character_maximum_length, numeric_precision) FROM information_schema.columns "
                "WHERE table_schema = current_schema() AND table_name = lower(:pTABLE) AND column_name = "
                "lower(:pCOLUMN)"));
        q.bind(QStringLiteral("pTABLE"), table).bind(QStringLiteral("pCOLUMN"), column);
        q.exec();
        if (q.next() && !q.isNull(0))
            size = static_cast<int>(q.int64(0));
    }
    m_columnSizes.insert(key, size);
    return size;
}

bool Connection::copyWrites(const QString &table)
{
    return copyTable(table).first;
}

bool Connection::rowSecurityWrites(const QString &table)
{
    return copyTable(table).second;
}

// The first value says that COPY can write the table, the second that row security is in force for
// the current role; at most one is true. Both are false on SQLite, for an unknown name and for a
// view, since relkind admits ordinary and partitioned tables only. to_regclass gives null for an
// unknown name instead of an error, which would fail an open transaction.
std::pair<bool, bool> Connection::copyTable(const QString &table)
{
    if (!isPostgres())
        return { false, false };
    const QString key = table.toUpper();
    const auto cached = m_copyTables.constFind(key);
    if (cached != m_copyTables.constEnd())
        return *cached;
    Query q(*this,
        QStringLiteral("SELECT CASE WHEN row_security_active(oid::regclass) THEN 'Y' ELSE 'N' END FROM pg_class"
                       " WHERE oid = to_regclass(:pTABLE) AND relkind IN ('r', 'p')"));
    q.bind(QStringLiteral("pTABLE"), table);
    q.exec();
    std::pair<bool, bool> kind { false, false };
    if (q.next())
        kind = q.str(0) == u"Y" ? std::pair { false, true } : std::pair { true, false };
    m_copyTables.insert(key, kind);
    return kind;
}

// The outermost object opens the real transaction; one created inside it sets a savepoint with a
// name of its own, so nested objects undo just their own part.
Transaction::Transaction(Connection &connection)
    : m_connection(connection)
{
    if (connection.inTransaction()) {
        m_savepoint = connection.newSavepointName();
        connection.savepoint(m_savepoint);
    } else {
        connection.startTransaction();
    }
}

Transaction::~Transaction()
{
    if (!m_done)
        rollback();
}

void Transaction::commit()
{
    if (m_done)
        return;
    m_done = true;
    // An inner commit only releases its savepoint. Its writes become final with the outer
    // transaction and are lost if that one rolls back.
    if (m_savepoint.isEmpty())
        m_connection.commit();
    else
        m_connection.releaseSavepoint(m_savepoint);
}

void Transaction::rollback()
{
    if (m_done)
        return;
    m_done = true;
    if (m_savepoint.isEmpty()) {
        m_connection.rollback();
        return;
    }
    try {
        // Rolling back to a savepoint leaves it in place, so it is released as well.
        m_connection.rollbackToSavepoint(m_savepoint);
        m_connection.releaseSavepoint(m_savepoint);
    } catch (const DbError &) {
        // The connection is gone or the outer transaction ended; nothing is left to undo here.
    }
}

// The former batch mode is read before it is switched on, so an inner scope that ends puts back
// the mode of the outer one. The depth counts the scopes that are open.
DeferredWrites::DeferredWrites(Connection &connection)
    : m_connection(connection)
    , m_wasBatch(connection.batchMode())
{
    ++m_connection.m_pgDeferDepth;
    m_connection.setBatchMode(true);
}

// Errors of writes still waiting are dropped here, as a destructor must not throw; finish() is the
// place where they surface. The results are read before the depth and the mode go back.
DeferredWrites::~DeferredWrites()
{
    m_connection.pgDropDeferred();
    --m_connection.m_pgDeferDepth;
    m_connection.setBatchMode(m_wasBatch);
}

// Reads the results of the waiting writes and throws the first failure. The scope stays in force
// afterwards, so more writes can follow and finish() can be called again.
void DeferredWrites::finish()
{
    m_connection.pgDrain();
}

} // namespace insa::db
