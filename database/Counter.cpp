/*
 * Draws serial numbers from ZX950MS with an update that raises LAST_NO and returns it in the same
 * statement. nextCounterValue tries that update first; when no row comes back it checks whether
 * the counter exists, creates a missing one from the seed query and tries the update once more.
 * The program keeps no copy of the counter: the table row is the shared state, and each step runs
 * on the caller's connection.
 */
#include "database/Counter.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace insa::database {

namespace {

QString auditNow(db::Connection &connection)
{
    return connection.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The limit stands in the WHERE clause, so a full counter is left as it is. With maxSerial 9999, a
// LAST_NO of 41 becomes 42 and 42 is returned; a LAST_NO of 9999 matches no row and gives nullopt,
// just as a missing row does.
std::optional<qint64> increment(
    db::Connection &connection, const CounterKey &key, qint64 maxSerial, const CounterUser &user)
{
    db::Query update(connection,
        QStringLiteral("UPDATE ZX950MS SET LAST_NO = LAST_NO + 1, U_EMP_NO = :pU_EMP_NO, "
                       "U_DATE = :pU_DATE, U_IP = :pU_IP "
                       "WHERE SEQ_KIND = :pKIND AND SEQ_PREFIX = :pPREFIX AND LAST_NO < :pMAX "
                       "RETURNING LAST_NO"));
    update.bind(QStringLiteral("pU_EMP_NO"), user.empNo)
        .bind(QStringLiteral("pU_DATE"), auditNow(connection))
        .bind(QStringLiteral("pU_IP"), user.ip)
        .bind(QStringLiteral("pKIND"), key.kind)
        .bind(QStringLiteral("pPREFIX"), key.prefix)
        .bind(QStringLiteral("pMAX"), maxSerial);
    update.exec();
    if (update.next())
        return update.int64(0);
    return std::nullopt;
}

bool counterExists(db::Connection &connection, const CounterKey &key)
{
    db::Query q(connection, QStringLiteral("SELECT 1 FROM ZX950MS WHERE SEQ_KIND = :pKIND AND SEQ_PREFIX = :pPREFIX"));
    q.bind(QStringLiteral("pKIND"), key.kind).bind(QStringLiteral("pPREFIX"), key.prefix);
    q.exec();
    return q.next();
}

} // namespace

std::optional<qint64> nextCounterValue(db::Connection &connection, const CounterKey &key, const CounterSeed &seed,
    qint64 maxSerial, const CounterUser &user)
{
    if (auto value = increment(connection, key, maxSerial, user))
        return value;
    // Either the row is missing, or the counter is full, or another workstation created the row
    // after our update looked for it; the second update tells the last two apart.
    if (!counterExists(connection, key)) {
        qint64 start = 0;
        db::Query used(connection, seed.sql);
        if (used.hasParam(QStringLiteral("pPREFIX")))
            used.bind(QStringLiteral("pPREFIX"), key.prefix);
        used.exec();
        // A seed that finds no serial (no row, or NULL as from MAX over nothing) leaves start at
        // 0, so the first number drawn is 1.
        if (used.next() && !used.isNull(0))
            start = used.int64(0);
        if (start >= maxSerial)
            return std::nullopt;

        // ON CONFLICT: a workstation that created the row meanwhile wins; ours counts on from it.
        db::Query insert(connection,
            QStringLiteral("INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO, U_EMP_NO, U_DATE, U_IP) "
                           "VALUES (:pKIND, :pPREFIX, :pLAST_NO, :pU_EMP_NO, :pU_DATE, :pU_IP) "
                           "ON CONFLICT (SEQ_KIND, SEQ_PREFIX) DO NOTHING"));
        // LAST_NO gets the last used serial, not the next one: the update below adds the 1. A
        // start of 57 is drawn as 58.
        insert.bind(QStringLiteral("pKIND"), key.kind)
            .bind(QStringLiteral("pPREFIX"), key.prefix)
            .bind(QStringLiteral("pLAST_NO"), start)
            .bind(QStringLiteral("pU_EMP_NO"), user.empNo)
            .bind(QStringLiteral("pU_DATE"), auditNow(connection))
            .bind(QStringLiteral("pU_IP"), user.ip);
        insert.exec();
    }
    return increment(connection, key, maxSerial, user);
}

} // namespace insa::database
