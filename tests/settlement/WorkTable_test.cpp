#include "database/procs/settlement/WorkTable.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <QTemporaryDir>

using namespace insa::db;
using insa::procs::settlement::ensureWorkTable;

namespace {

class WorkTableTest : public insa::test::DbTest
{
protected:
    // Writes the preview row of an employee as the preview procedure does: replacing the row of
    // the employee and type.
    static void writePreview(Connection &c, const QString &retDate, const QString &retAmt)
    {
        ensureWorkTable(c);
        Query del(c);
        del.prepare(QStringLiteral("DELETE FROM QE010TM WHERE EMP_NO = :pEMP_NO AND RCAL_TYPE = '1'"));
        del.bind(QStringLiteral("pEMP_NO"), QStringLiteral("10200001"));
        del.exec();
        Query ins(c);
        ins.prepare(QStringLiteral("INSERT INTO QE010TM (EMP_NO, RCAL_TYPE, RCAL_RET_DATE, RCAL_RET_AMT) "
                                   "VALUES (:pEMP_NO, '1', :pRCAL_RET_DATE, :pRCAL_RET_AMT)"));
        ins.bind(QStringLiteral("pEMP_NO"), QStringLiteral("10200001"));
        ins.bind(QStringLiteral("pRCAL_RET_DATE"), retDate);
        ins.bind(QStringLiteral("pRCAL_RET_AMT"), retAmt);
        ins.exec();
    }

    // What a settlement screen reads back: the employee's row by EMP_NO and RCAL_TYPE alone.
    static QString readPreview(Connection &c)
    {
        ensureWorkTable(c);
        Query q(c);
        q.exec(QStringLiteral("SELECT RCAL_RET_DATE, RCAL_RET_AMT FROM QE010TM "
                              "WHERE EMP_NO = '10200001' AND RCAL_TYPE = '1'"));
        return q.next() ? q.str(0) + u'/' + q.str(1) : QString();
    }

    // Two connections to one database: the test database's second session on PostgreSQL, two
    // sessions of one SQLite file otherwise (an in-memory SQLite database has only one).
    std::pair<std::unique_ptr<Connection>, std::unique_ptr<Connection>> twoConnections()
    {
        if (onPostgres())
            return { insa::test::openSecondConnection(db()), insa::test::openSecondConnection(db()) };
        const QString file = m_dir.filePath(QStringLiteral("settlement.db"));
        return { std::make_unique<Connection>(ConnectionConfig::sqliteFile(file)),
            std::make_unique<Connection>(ConnectionConfig::sqliteFile(file)) };
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(WorkTableTest, EachConnectionReadsBackItsOwnPreview)
{
    auto [first, second] = twoConnections();
    writePreview(*first, QStringLiteral("2025-06-30"), QStringLiteral("1000000"));
    writePreview(*second, QStringLiteral("2025-12-31"), QStringLiteral("2000000"));
    EXPECT_EQ(readPreview(*first), "2025-06-30/1000000");
    EXPECT_EQ(readPreview(*second), "2025-12-31/2000000");

    // A second preview on one workstation replaces only its own row.
    writePreview(*first, QStringLiteral("2025-07-31"), QStringLiteral("1100000"));
    EXPECT_EQ(readPreview(*first), "2025-07-31/1100000");
    EXPECT_EQ(readPreview(*second), "2025-12-31/2000000");
}

TEST_F(WorkTableTest, TheWorkTableIsNoPermanentTable)
{
    ensureWorkTable(db());
    ensureWorkTable(db()); // a second call leaves the table as it is
    writePreview(db(), QStringLiteral("2025-06-30"), QStringLiteral("5"));
    EXPECT_EQ(readPreview(db()), "2025-06-30/5");
    // A connection that has not used it sees no such table.
    if (onPostgres()) {
        auto other = insa::test::openSecondConnection(db());
        EXPECT_EQ(Query::scalar(*other,
                      QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                     "WHERE upper(table_name) = 'QE010TM' AND table_type = 'BASE TABLE'")),
            "0");
    } else {
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM sqlite_master WHERE upper(name) = 'QE010TM'"), "0");
    }
}

TEST_F(WorkTableTest, ATransactionRolledBackAfterCreatingItLeavesItUsable)
{
    db().startTransaction();
    ensureWorkTable(db());
    db().rollback();
    writePreview(db(), QStringLiteral("2025-06-30"), QStringLiteral("7"));
    EXPECT_EQ(readPreview(db()), "2025-06-30/7");
}

} // namespace
