// Inserts and reads back 100,000 rows of a 10-column table in one transaction through the
// database layer and through the bare engine interface: Qt SQL on SQLite (in-memory), libpq on
// PostgreSQL when INSA_TEST_PG holds a connection string (the same inserts, one prepared
// execution a row, and the same read). On PostgreSQL the bulk path (BulkStatement) and the same
// statements under DeferredWrites are timed too.
// Prints the times and the ratio layer / bare.
// Exit status 1 when the layer is more than 1.5 times slower than the bare interface, the bulk
// path takes 1 s or more, or the deferred statements 3 s or more.
#include "BenchSize.h"
#include "bench/BenchMain.h"
#include "platform/db/BulkStatement.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <optional>
#include <vector>

namespace db_bench {

using namespace insa::db;

namespace {

const int kRows = insa::bench::sized(100000, 2000);

const char *kCreate = "CREATE TABLE ZB_ROWS (ID INTEGER NOT NULL PRIMARY KEY, EMP_NO VARCHAR(8), NAME VARCHAR(20), "
                      "DEPT VARCHAR(4), WORK_DATE VARCHAR(10), AMT NUMERIC(15), RATE NUMERIC(9,4), CODE VARCHAR(2), "
                      "REMARK VARCHAR(100), U_EMP_NO VARCHAR(8))";
const char *kInsert
    = "INSERT INTO ZB_ROWS (ID, EMP_NO, NAME, DEPT, WORK_DATE, AMT, RATE, CODE, REMARK, U_EMP_NO) "
      "VALUES (:pID, :pEMP_NO, :pNAME, :pDEPT, :pWORK_DATE, :pAMT, :pRATE, :pCODE, :pREMARK, :pU_EMP_NO)";
const char *kSelect
    = "SELECT ID, EMP_NO, NAME, DEPT, WORK_DATE, AMT, RATE, CODE, REMARK, U_EMP_NO FROM ZB_ROWS ORDER BY ID";

QString text(int i, int col)
{
    return QStringLiteral("v%1_%2").arg(i).arg(col);
}

// `deferred`: the statements run under DeferredWrites (their results read in batches).
double layerRun(Connection &c, bool deferred = false)
{
    c.execute("DROP TABLE IF EXISTS ZB_ROWS");
    c.execute(kCreate);
    QElapsedTimer t;
    t.start();
    c.startTransaction();
    std::optional<DeferredWrites> batch;
    if (deferred)
        batch.emplace(c);
    Query ins(c, kInsert);
    for (int i = 0; i < kRows; ++i) {
        ins.bind("pID", i)
            .bind("pEMP_NO", text(i, 1))
            .bind("pNAME", text(i, 2))
            .bind("pDEPT", QStringLiteral("D001"))
            .bind("pWORK_DATE", QStringLiteral("2024-01-01"))
            .bind("pAMT", qint64(i) * 1000)
            .bind("pRATE", QStringLiteral("0.045"))
            .bind("pCODE", QStringLiteral("01"))
            .bind("pREMARK", (i % 3) ? text(i, 3) : QString())
            .bind("pU_EMP_NO", QStringLiteral("10240001"));
        ins.exec();
    }
    if (batch)
        batch->finish();
    batch.reset();
    c.commit();
    const qint64 written = t.elapsed();
    Query sel(c, kSelect);
    sel.exec();
    qint64 sum = 0;
    int n = 0;
    while (sel.next()) {
        sum += sel.int64(0) + sel.int64(5);
        for (int col : { 1, 2, 3, 4, 6, 7, 8, 9 })
            sum += sel.str(col).size();
        ++n;
    }
    // Every row's texts were read (the sum also keeps the reads from being optimised away).
    if (n != kRows || sum <= 0)
        qFatal("layer read %d rows (sum %lld)", n, sum);
    if (qEnvironmentVariableIsSet("INSA_BENCH_SPLIT"))
        std::fprintf(stderr, "layer: written %lld ms, read %lld ms\n", written, t.elapsed() - written);
    return t.elapsed();
}

// The layer's bulk path: the same rows written through BulkStatement.
double bulkRun(Connection &c)
{
    c.execute("DROP TABLE IF EXISTS ZB_ROWS");
    c.execute(kCreate);
    QElapsedTimer t;
    t.start();
    c.startTransaction();
    BulkStatement ins(c, kInsert);
    for (int i = 0; i < kRows; ++i) {
        ins.row()
            .bind("pID", i)
            .bind("pEMP_NO", text(i, 1))
            .bind("pNAME", text(i, 2))
            .bind("pDEPT", QStringLiteral("D001"))
            .bind("pWORK_DATE", QStringLiteral("2024-01-01"))
            .bind("pAMT", qint64(i) * 1000)
            .bind("pRATE", QStringLiteral("0.045"))
            .bind("pCODE", QStringLiteral("01"))
            .bind("pREMARK", (i % 3) ? text(i, 3) : QString())
            .bind("pU_EMP_NO", QStringLiteral("10240001"));
        ins.add();
    }
    ins.finish();
    c.commit();
    if (Query::scalar(c, "SELECT COUNT(*) FROM ZB_ROWS") != QString::number(kRows))
        qFatal("bulk wrote a wrong count");
    return t.elapsed();
}

PGresult *pgCheck(PGconn *h, PGresult *r)
{
    const ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        qFatal("bare libpq: %s", PQerrorMessage(h));
    return r;
}

// Bare libpq: one prepared execution a row in one transaction, then the rows read back.
double barePgRun(Connection &c)
{
    c.execute("DROP TABLE IF EXISTS ZB_ROWS");
    c.execute(kCreate);
    PGconn *h = c.pgHandle();
    QElapsedTimer t;
    t.start();
    PQclear(pgCheck(h, PQexec(h, "BEGIN")));
    PQclear(pgCheck(h,
        PQprepare(h, "bare_ins",
            "INSERT INTO ZB_ROWS (ID, EMP_NO, NAME, DEPT, WORK_DATE, AMT, RATE, CODE, "
            "REMARK, U_EMP_NO) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
            10, nullptr)));
    for (int i = 0; i < kRows; ++i) {
        const QByteArray v[10] = { QByteArray::number(i), text(i, 1).toUtf8(), text(i, 2).toUtf8(), "D001",
            "2024-01-01", QByteArray::number(qint64(i) * 1000), "0.045", "01",
            (i % 3) ? text(i, 3).toUtf8() : QByteArray(), "10240001" };
        const char *values[10];
        for (int k = 0; k < 10; ++k)
            values[k] = v[k].isNull() ? nullptr : v[k].constData();
        PQclear(pgCheck(h, PQexecPrepared(h, "bare_ins", 10, values, nullptr, nullptr, 0)));
    }
    PQclear(pgCheck(h, PQexec(h, "COMMIT")));
    PGresult *r = pgCheck(h, PQexec(h, kSelect));
    qint64 sum = 0;
    const int n = PQntuples(r);
    for (int row = 0; row < n; ++row) {
        sum += QByteArray(PQgetvalue(r, row, 0)).toLongLong() + QByteArray(PQgetvalue(r, row, 5)).toLongLong();
        for (int col : { 1, 2, 3, 4, 6, 7, 8, 9 })
            sum += QString::fromUtf8(PQgetvalue(r, row, col), PQgetlength(r, row, col)).size();
    }
    PQclear(r);
    PQclear(pgCheck(h, PQexec(h, "DEALLOCATE bare_ins")));
    if (n != kRows || sum <= 0)
        qFatal("bare read %d rows (sum %lld)", n, sum);
    return t.elapsed();
}

double bareRun(Connection &c)
{
    if (c.isPostgres())
        return barePgRun(c);
    c.execute("DROP TABLE IF EXISTS ZB_ROWS");
    c.execute(kCreate);
    QSqlDatabase db = c.database();
    QElapsedTimer t;
    t.start();
    db.transaction();
    QSqlQuery ins(db);
    ins.prepare(QString::fromLatin1(kInsert));
    for (int i = 0; i < kRows; ++i) {
        ins.bindValue(0, i);
        ins.bindValue(1, text(i, 1));
        ins.bindValue(2, text(i, 2));
        ins.bindValue(3, QStringLiteral("D001"));
        ins.bindValue(4, QStringLiteral("2024-01-01"));
        ins.bindValue(5, qint64(i) * 1000);
        ins.bindValue(6, QStringLiteral("0.045"));
        ins.bindValue(7, QStringLiteral("01"));
        ins.bindValue(8, (i % 3) ? QVariant(text(i, 3)) : QVariant(QMetaType::fromType<QString>()));
        ins.bindValue(9, QStringLiteral("10240001"));
        if (!ins.exec())
            qFatal("bare insert: %s", qPrintable(ins.lastError().text()));
    }
    db.commit();
    QSqlQuery sel(db);
    sel.setForwardOnly(true);
    sel.exec(QString::fromLatin1(kSelect));
    qint64 sum = 0;
    int n = 0;
    while (sel.next()) {
        sum += sel.value(0).toLongLong() + sel.value(5).toLongLong();
        for (int col : { 1, 2, 3, 4, 6, 7, 8, 9 })
            sum += sel.value(col).toString().size();
        ++n;
    }
    if (n != kRows || sum <= 0)
        qFatal("bare read %d rows (sum %lld)", n, sum);
    return t.elapsed();
}

// Best of three runs each, interleaved.
double g_bulk = 0; // the bulk path's best time, ms (PostgreSQL)
double g_deferred = 0; // the layer's time under DeferredWrites, ms (PostgreSQL)

double ratioFor(const char *label, const std::function<Connection *()> &open)
{
    double layer = 1e18, bare = 1e18, bulk = 1e18, deferred = 1e18;
    // The best of several rounds: at the small size a round of the PostgreSQL path takes a fifth
    // of a second, and one unlucky round of either side moved the ratio past its limit.
    const int rounds = insa::bench::sized(3, 7);
    for (int round = 0; round < rounds; ++round) {
        Connection *c = open();
        bare = std::min(bare, bareRun(*c));
        layer = std::min(layer, layerRun(*c));
        if (c->isPostgres()) {
            bulk = std::min(bulk, bulkRun(*c));
            deferred = std::min(deferred, layerRun(*c, true));
        }
        c->execute("DROP TABLE IF EXISTS ZB_ROWS");
        delete c;
    }
    const double ratio = layer / bare;
    std::printf("%-10s rows=%d  layer=%.0f ms  bare %s=%.0f ms  ratio=%.2f", label, kRows, layer,
        bulk < 1e18 ? "libpq" : "Qt", bare, ratio);
    if (bulk < 1e18) {
        std::printf("  bulk=%.0f ms  deferred=%.0f ms", bulk, deferred);
        g_bulk = bulk;
        g_deferred = deferred;
    }
    std::printf("\n");
    return ratio;
}

} // namespace

int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const double sqliteRatio = ratioFor("sqlite", [] { return new Connection(ConnectionConfig::sqliteMemory()); });
    const QString pg = QString::fromLocal8Bit(qgetenv("INSA_TEST_PG"));
    double pgRatio = 0;
    if (!pg.isEmpty())
        pgRatio = ratioFor("postgres", [&] { return new Connection(ConnectionConfig::fromPostgresConnString(pg)); });
    else
        std::printf("postgres   skipped (set INSA_TEST_PG to a connection string)\n");
    if (sqliteRatio > 1.5 || pgRatio > 1.5) {
        std::printf("FAIL: the layer is more than 1.5 times slower than the bare interface\n");
        return 1;
    }
    if (g_deferred >= insa::bench::limit(3000)) {
        std::printf("FAIL: the layer under DeferredWrites took %.0f ms, %.0f ms or more\n", g_deferred,
            insa::bench::limit(3000));
        return 1;
    }
    if (g_bulk >= insa::bench::limit(1000)) {
        std::printf("FAIL: the bulk path took %.0f ms, %.0f ms or more\n", g_bulk, insa::bench::limit(1000));
        return 1;
    }
    return 0;
}

const insa::bench::Registration registration("db", benchMain);

} // namespace db_bench
