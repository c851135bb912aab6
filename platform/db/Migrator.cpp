/*
 * Brings a database up to date from SQL scripts. applyDirectory reads the files of a folder in
 * name order and passes them to applyScript, which compares the script's checksum with the
 * recorded one and stops there when they are equal. Otherwise the script is cut up by
 * splitStatements, passed piece by piece through adapt and executed on the shared connection. The
 * version row is written in the same transaction as the statements, after the last of them, so a
 * version is recorded only once its whole script has run.
 */
#include "platform/db/Migrator.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Query.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace insa::db {

Migrator::Migrator(Connection &connection)
    : m_connection(connection)
{
}

void Migrator::ensureVersionTable()
{
    m_connection.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS ZZ_SCHEMA_VERSION ("
                                        " VERSION VARCHAR(200) NOT NULL PRIMARY KEY,"
                                        " CHECKSUM VARCHAR(64) NOT NULL,"
                                        " APPLIED_AT VARCHAR(19))"));
}

// One pass over the text. Comments, quoted text and dollar-quoted bodies are copied whole and i
// jumps past them, so the semicolon test sees only those that end statements. For example "SELECT
// ';'; -- a;b" followed by a line "SELECT 2" gives two pieces, and the comment stays at the head
// of the second.
QStringList Migrator::splitStatements(const QString &script)
{
    QStringList out;
    QString current;
    const qsizetype n = script.size();
    qsizetype i = 0;
    auto flush = [&] {
        const QString t = current.trimmed();
        // Drop pieces that hold nothing but comments.
        QString probe = t;
        static const QRegularExpression lineComments(QStringLiteral("--[^\\n]*"));
        // Comments are removed from the probe only. The piece keeps its own, because adapt reads
        // the engine marker from its first line.
        probe.remove(lineComments);
        if (!probe.trimmed().isEmpty())
            out << t;
        current.clear();
    };
    while (i < n) {
        const QChar c = script[i];
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            const qsizetype end = script.indexOf(QLatin1Char('\n'), i);
            // The line end is not consumed here but copied by the next round; a comment on the
            // last line runs to the end of the script.
            const qsizetype stop = end < 0 ? n : end;
            current += script.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            const qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            current += script.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (script[j] == c) {
                    // A doubled quote is a quote inside the text, not its end: in 'it''s' the scan
                    // steps over both middle quotes and stops at the last one.
                    if (j + 1 < n && script[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const qsizetype stop = j < n ? j + 1 : n;
            current += script.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c == u'$') {
            // \G ties the match to position i, so a tag further on is not taken for one here. A
            // parameter such as $1 does not match and is copied as an ordinary character. A body
            // opened by $body$ ends only at the next $body$, so a $$ inside it is plain text.
            static const QRegularExpression tagRe(QStringLiteral("\\G\\$[A-Za-z_]*\\$"));
            const QRegularExpressionMatch m = tagRe.match(script, i);
            if (m.hasMatch()) {
                const QString tag = m.captured(0);
                const qsizetype end = script.indexOf(tag, i + tag.size());
                const qsizetype stop = end < 0 ? n : end + tag.size();
                current += script.mid(i, stop - i);
                i = stop;
                continue;
            }
        }
        if (c == u';') {
            flush();
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    // The last statement needs no closing semicolon.
    flush();
    return out;
}

// The marker must stand alone on the first line; case and surrounding blanks do not matter. Text
// after it on that line, or another comment line above it, makes it an ordinary comment and the
// statement runs on both engines.
QString Migrator::adapt(Engine engine, const QString &statement)
{
    const QString firstLine = statement.section(QLatin1Char('\n'), 0, 0).trimmed().toLower();
    if (firstLine == QLatin1String("-- @postgres") && engine != Engine::Postgres)
        return QString();
    if (firstLine == QLatin1String("-- @sqlite") && engine != Engine::Sqlite)
        return QString();
    if (engine == Engine::Sqlite) {
        // The word boundaries leave longer names such as BYTEA_SIZE untouched, but the word is
        // also replaced inside quoted text and comments of the statement.
        static const QRegularExpression bytea(QStringLiteral("\\bBYTEA\\b"), QRegularExpression::CaseInsensitiveOption);
        QString s = statement;
        s.replace(bytea, QStringLiteral("BLOB"));
        return s;
    }
    return statement;
}

// Returns false when the script is already recorded with the same content, true after it has been
// applied and committed.
bool Migrator::applyScript(const QString &version, const QString &script, Kind kind)
{
    ensureVersionTable();
    // The hash covers the whole text, comments and blanks included, so even a cosmetic edit counts
    // as a change. Its 64 hex digits fill the CHECKSUM column exactly.
    const QString checksum
        = QString::fromLatin1(QCryptographicHash::hash(script.toUtf8(), QCryptographicHash::Sha256).toHex());
    const QString recorded = Query::scalar(m_connection,
        QStringLiteral("SELECT CHECKSUM FROM ZZ_SCHEMA_VERSION WHERE VERSION = :pVERSION"),
        { { QStringLiteral("pVERSION"), version } });
    if (recorded == checksum)
        return false;
    // An empty result means the version was never applied. With a different checksum, function
    // scripts go on and are run again, while schema scripts stop here.
    if (!recorded.isEmpty() && kind == Kind::Schema)
        throw DbError(native::Generic,
            DbError::oraMessage(native::Generic,
                QStringLiteral("schema file %1 changed after it was applied to this database; "
                               "put the change in a new file or recreate the database")
                    .arg(version)));

    // Must be open before the search path is set: the last argument of set_config makes the
    // setting local to the transaction, so it ends with the commit.
    Transaction tx(m_connection);
    // Functions of PostgreSQL keep the search path of their creation (SET search_path FROM
    // CURRENT): for the time of the file it names the schema, then public (pgcrypto), then the
    // session's temporary schema last, so that no temporary table or view of the caller stands in
    // for one of ours inside a function.
    if (kind == Kind::Functions && m_connection.isPostgres())
        m_connection.execute(
            QStringLiteral("SELECT set_config('search_path', CASE WHEN current_schema() = 'public' THEN 'public'"
                           " ELSE quote_ident(current_schema()) || ', public' END || ', pg_temp', true)"));
    for (const QString &statement : splitStatements(script)) {
        const QString sql = adapt(m_connection.engine(), statement);
        if (sql.isEmpty())
            continue;
        try {
            m_connection.execute(sql);
        } catch (DbError &e) {
            // The native code is kept for callers that tell errors apart by it, and the message
            // gains the version name. The attached SQL is the adapted statement, as the engine
            // received it.
            DbError wrapped(e.nativeCode(),
                DbError::oraMessage(e.nativeCode() ? e.nativeCode() : native::Generic,
                    QStringLiteral("%1: %2").arg(version, e.message())));
            wrapped.setSql(sql);
            throw wrapped;
        }
    }
    // A changed function script already has its row, so a plain INSERT would break the primary
    // key.
    Query upsert(m_connection,
        QStringLiteral(
            "INSERT INTO ZZ_SCHEMA_VERSION (VERSION, CHECKSUM, APPLIED_AT) VALUES (:pVERSION, :pCHECKSUM, "
            ":pAPPLIED_AT) "
            "ON CONFLICT (VERSION) DO UPDATE SET CHECKSUM = excluded.CHECKSUM, APPLIED_AT = excluded.APPLIED_AT"));
    upsert.bindAll({ { QStringLiteral("pVERSION"), version }, { QStringLiteral("pCHECKSUM"), checksum },
        { QStringLiteral("pAPPLIED_AT"),
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) } });
    upsert.exec();
    tx.commit();
    return true;
}

// Names are compared as text, so 10-b.sql comes before 2-a.sql and numbers need leading zeros.
// Scripts are committed one by one: when one throws, those before it stay applied and recorded,
// and the next run skips them. A folder that does not exist gives an empty list, not an error.
QStringList Migrator::applyDirectory(const QString &dir, Kind kind)
{
    QStringList applied;
    const QDir d(dir);
    QStringList files = d.entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile f(d.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(native::Generic,
                DbError::oraMessage(native::Generic, QStringLiteral("cannot read %1").arg(f.fileName())));
        const QString script = QString::fromUtf8(f.readAll());
        // The prefix keeps files of the same name in the two kinds of folder apart in the version
        // table.
        const QString version
            = (kind == Kind::Functions ? QStringLiteral("functions/") : QStringLiteral("schema/")) + name;
        if (applyScript(version, script, kind))
            applied << version;
    }
    return applied;
}

} // namespace insa::db
