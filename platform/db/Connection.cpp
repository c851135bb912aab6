#include "platform/db/Connection.h"

#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/OwnerOnlyFile.h"
#include "platform/db/PersonalData.h"
#include "platform/db/SqlFunctions.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

namespace insa::db {

namespace {

QAtomicInt g_connectionSerial;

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
    if (path.isEmpty() || path == QLatin1String(":memory:") || path.startsWith(QLatin1String("file:")))
        return;
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString file = path + QLatin1String(suffix);
        if (files::openToOthers(file))
            throw DbError(native::Generic, DbError::oraMessage(native::Generic, files::openToOthersMessage(QStringLiteral("the database file"), file)));
    }
    files::createOwnerOnly(path);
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

void Connection::open(const ConnectionConfig &config)
{
    close();
    m_config = config;
    if (config.engine == Engine::Sqlite)
        prepareSqliteFile(config.database);
    m_personalKey = config.keyFile.isEmpty() ? nullptr : PersonalDataKey::fromFile(config.keyFile);
    m_name = QStringLiteral("insa_%1").arg(g_connectionSerial.fetchAndAddOrdered(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(
        config.engine == Engine::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), m_name);
    db.setDatabaseName(config.database);
    if (config.engine == Engine::Postgres) {
        db.setHostName(config.host);
        db.setPort(config.port);
        db.setUserName(config.user);
        db.setPassword(config.password);
        QStringList options;
        options << QStringLiteral("connect_timeout=%1").arg(config.connectTimeoutSeconds);
        if (!config.sslMode.isEmpty())
            options << QStringLiteral("sslmode=%1").arg(config.sslMode);
        // The personal-data functions read their keys from a session setting. It travels in the
        // start-up packet, so that no statement text (and no statement log) ever holds it.
        if (m_personalKey)
            options << QStringLiteral("options='-c insa.pdkey=%1'").arg(QString::fromLatin1(m_personalKey->derivedKeysHex()));
        db.setConnectOptions(options.join(QLatin1Char(';')));
    }
    if (!db.open()) {
        const QSqlError err = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        m_name.clear();
        throw mapSqlError(config.engine, err, QString());
    }
    try {
        if (config.engine == Engine::Sqlite)
            configureSqlite();
        else
            configurePostgres();
    } catch (...) {
        close();
        throw;
    }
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
    if (m_config.database != QLatin1String(":memory:") && !m_config.database.isEmpty()) {
        execute(QStringLiteral("PRAGMA journal_mode = WAL"));
        execute(QStringLiteral("PRAGMA synchronous = NORMAL"));
    }
}

void Connection::configurePostgres()
{
    execute(QStringLiteral("SET client_min_messages TO warning"));
    if (!m_config.schema.isEmpty()) {
        if (!isIdentifier(m_config.schema))
            throw DbError(native::Generic, DbError::oraMessage(native::Generic, QStringLiteral("invalid schema name")));
        execute(QStringLiteral("SET search_path TO %1, public").arg(m_config.schema));
    }
}

void Connection::close()
{
    if (m_name.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen() && m_inTransaction)
            db.rollback();
        clearAborted();
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
    m_inTransaction = false;
    m_batchMode = false;
    m_columnSizes.clear();
    m_personalKey.reset();
}

bool Connection::isOpen() const
{
    return !m_name.isEmpty() && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

sqlite3 *Connection::sqliteHandle() const
{
    if (m_config.engine != Engine::Sqlite || m_name.isEmpty())
        return nullptr;
    const QVariant v = database().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

void Connection::fail(const QSqlError &error, const QString &sql) const
{
    throw mapSqlError(m_config.engine, error, sql);
}

void Connection::execute(const QString &sql)
{
    QSqlQuery q(database());
    if (!q.exec(sql))
        fail(q.lastError(), sql);
}

QDateTime Connection::serverNow()
{
    QSqlQuery q(database());
    const QString sql = isSqlite() ? QStringLiteral("SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')")
                                   : QStringLiteral("SELECT to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')");
    runAtomically([&] {
        if (!q.exec(sql))
            fail(q.lastError(), sql);
    });
    if (!q.next())
        fail(q.lastError(), sql);
    return QDateTime::fromString(q.value(0).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString Connection::serverDate()
{
    return serverNow().date().toString(QStringLiteral("yyyy-MM-dd"));
}

void Connection::startTransaction()
{
    if (m_inTransaction)
        throw DbError(native::Generic, DbError::oraMessage(native::Generic, QStringLiteral("a transaction is already active")));
    QSqlDatabase db = database();
    if (!db.transaction())
        fail(db.lastError(), QStringLiteral("BEGIN"));
    m_inTransaction = true;
}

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
    QSqlDatabase db = database();
    const bool ok = db.commit();
    if (!ok) {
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
    m_inTransaction = false;
    QSqlDatabase db = database();
    const bool ok = db.rollback();
    clearAborted();
    return ok;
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

void Connection::rollbackToSavepoint(const QString &name)
{
    execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
    clearAborted();
}

void Connection::deferRelease(QSqlQuery &&query)
{
    m_deferred.push_back(std::move(query));
}

void Connection::clearAborted()
{
    m_aborted = false;
    m_deferred.clear();
}

void Connection::runAtomically(const std::function<void()> &statement)
{
    // SQLite undoes a failed statement by itself; PostgreSQL would abort the whole transaction.
    if (!m_inTransaction || m_config.engine != Engine::Postgres) {
        statement();
        return;
    }
    if (m_batchMode) {
        try {
            statement();
        } catch (...) {
            m_aborted = true;
            throw;
        }
        return;
    }
    QSqlQuery control(database());
    if (!control.exec(QStringLiteral("SAVEPOINT insa_stmt")))
        fail(control.lastError(), QStringLiteral("SAVEPOINT"));
    try {
        statement();
    } catch (...) {
        control.exec(QStringLiteral("ROLLBACK TO SAVEPOINT insa_stmt; RELEASE SAVEPOINT insa_stmt"));
        throw;
    }
    if (!control.exec(QStringLiteral("RELEASE SAVEPOINT insa_stmt")))
        fail(control.lastError(), QStringLiteral("RELEASE SAVEPOINT"));
}

int Connection::columnSize(const QString &table, const QString &column)
{
    const QString key = table.toUpper() + QLatin1Char('.') + column.toUpper();
    const auto cached = m_columnSizes.constFind(key);
    if (cached != m_columnSizes.constEnd())
        return *cached;
    if (!isIdentifier(table) || !isIdentifier(column))
        return -1;
    int size = -1;
    QSqlQuery q(database());
    if (isSqlite()) {
        if (!q.exec(QStringLiteral("SELECT type FROM pragma_table_info('%1') WHERE upper(name) = '%2'")
                        .arg(table, column.toUpper())))
            fail(q.lastError(), QStringLiteral("pragma_table_info"));
        if (q.next()) {
            static const QRegularExpression re(QStringLiteral("\\(\\s*(\\d+)"));
            const QRegularExpressionMatch m = re.match(q.value(0).toString());
            if (m.hasMatch())
                size = m.captured(1).toInt();
        }
    } else {
        const QString sql = QStringLiteral(
            "SELECT COALESCE(character_maximum_length, numeric_precision) FROM information_schema.columns "
            "WHERE table_schema = current_schema() AND table_name = lower(?) AND column_name = lower(?)");
        q.prepare(sql);
        q.addBindValue(table);
        q.addBindValue(column);
        runAtomically([&] {
            if (!q.exec())
                fail(q.lastError(), sql);
        });
        if (q.next() && !q.value(0).isNull())
            size = q.value(0).toInt();
    }
    m_columnSizes.insert(key, size);
    return size;
}

Transaction::Transaction(Connection &connection) : m_connection(connection)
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
        m_connection.rollbackToSavepoint(m_savepoint);
        m_connection.releaseSavepoint(m_savepoint);
    } catch (const DbError &) {
        // The connection is gone or the outer transaction ended; nothing is left to undo here.
    }
}

} // namespace insa::db
