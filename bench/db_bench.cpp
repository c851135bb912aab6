// Inserts and reads back 100,000 rows of a 10-column table through the database layer and
// through bare Qt SQL, on SQLite (in-memory, one transaction) and, when INSA_TEST_PG holds a
// connection string, on PostgreSQL. Prints the times and the ratio layer / bare.
// Exit status 1 when the layer is more than 1.5 times slower than bare Qt SQL on SQLite.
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

using namespace insa::db;

namespace {

constexpr int kRows = 100000;

const char *kCreate = "CREATE TABLE ZB_ROWS (ID INTEGER NOT NULL PRIMARY KEY, EMP_NO VARCHAR(8), NAME VARCHAR(20), "
                      "DEPT VARCHAR(4), WORK_DATE VARCHAR(10), AMT NUMERIC(15), RATE NUMERIC(9,4), CODE VARCHAR(2), "
                      "REMARK VARCHAR(100), U_EMP_NO VARCHAR(8))";
const char *kInsert = "INSERT INTO ZB_ROWS (ID, EMP_NO, NAME, DEPT, WORK_DATE, AMT, RATE, CODE, REMARK, U_EMP_NO) "
                      "VALUES (:pID, :pEMP_NO, :pNAME, :pDEPT, :pWORK_DATE, :pAMT, :pRATE, :pCODE, :pREMARK, :pU_EMP_NO)";
const char *kSelect = "SELECT ID, EMP_NO, NAME, DEPT, WORK_DATE, AMT, RATE, CODE, REMARK, U_EMP_NO FROM ZB_ROWS ORDER BY ID";

QString text(int i, int col)
{
    return QStringLiteral("v%1_%2").arg(i).arg(col);
}

double layerRun(Connection &c)
{
    c.execute("DROP TABLE IF EXISTS ZB_ROWS");
    c.execute(kCreate);
    QElapsedTimer t;
    t.start();
    c.startTransaction();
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
    c.commit();
    Query sel(c, kSelect);
    sel.exec();
    qint64 sum = 0;
    int n = 0;
    while (sel.next()) {
        sum += sel.int64(0) + sel.int64(5);
        for (int col : {1, 2, 3, 4, 6, 7, 8, 9})
            sum += sel.str(col).size();
        ++n;
    }
    if (n != kRows)
        qFatal("layer read %d rows", n);
    return t.elapsed();
}

double bareRun(Connection &c)
{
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
        for (int col : {1, 2, 3, 4, 6, 7, 8, 9})
            sum += sel.value(col).toString().size();
        ++n;
    }
    if (n != kRows)
        qFatal("bare read %d rows", n);
    return t.elapsed();
}

// Best of three runs each, interleaved.
double ratioFor(const char *label, const std::function<Connection *()> &open)
{
    double layer = 1e18, bare = 1e18;
    for (int round = 0; round < 3; ++round) {
        Connection *c = open();
        bare = std::min(bare, bareRun(*c));
        layer = std::min(layer, layerRun(*c));
        c->execute("DROP TABLE IF EXISTS ZB_ROWS");
        delete c;
    }
    const double ratio = layer / bare;
    std::printf("%-10s rows=%d  layer=%.0f ms  bare Qt=%.0f ms  ratio=%.2f\n", label, kRows, layer, bare, ratio);
    return ratio;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const double sqliteRatio = ratioFor("sqlite", [] { return new Connection(ConnectionConfig::sqliteMemory()); });
    const QString pg = QString::fromLocal8Bit(qgetenv("INSA_TEST_PG"));
    if (!pg.isEmpty())
        ratioFor("postgres", [&] { return new Connection(ConnectionConfig::fromPostgresConnString(pg)); });
    else
        std::printf("postgres   skipped (set INSA_TEST_PG to a connection string)\n");
    if (sqliteRatio > 1.5) {
        std::printf("FAIL: the layer is more than 1.5 times slower than bare Qt SQL on SQLite\n");
        return 1;
    }
    return 0;
}
