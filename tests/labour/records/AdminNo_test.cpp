/*
 * Tests the drawing of labourer numbers, partly through the procedure PR_GETADMINNO called by name
 * and partly through procs::nextAdminNo directly. For kind QL a drawn number is 16, the two-digit
 * year and a four-digit count, and the last count of such a prefix is kept in ZX950MS. The tests
 * therefore look at both the returned text and that table. The counter belongs to the caller's
 * transaction, which the rollback test and the two-connection test depend on.
 */
#include "database/procs/labour/LabourerNo.h"
#include "platform/db/StoredProc.h"
#include "tests/support/LabourFixture.h"

#include <QSet>
#include <thread>

using namespace insa;

namespace {

class AdminNoTest : public test::LabourFixture
{
protected:
    QString draw(const QString &kind, const QString &year)
    {
        // A refused draw comes back as a text in O_NO that begins with ERR, so callers have to
        // look at the result.
        db::StoredProc proc(db(), QStringLiteral("PR_GETADMINNO"));
        proc.setParam(QStringLiteral("I_GUBUN"), kind);
        proc.setParam(QStringLiteral("I_DATE"), year);
        proc.execProc();
        return proc.paramStr(QStringLiteral("O_NO"));
    }
};

TEST_F(AdminNoTest, NumbersCountOnPerYearFromTheGreatestUsed)
{
    // 2025 holds 16250001..16250005; 2026 has none; 2023 counts on from 16230001.
    EXPECT_EQ(draw("QL", "26"), "16260001");
    EXPECT_EQ(draw("QL", "25"), "16250006");
    // No labourer was inserted with 16250006, so the counter row alone moves this draw on to 0007.
    EXPECT_EQ(draw("QL", "25"), "16250007");
    EXPECT_EQ(draw("QL", "23"), "16230002");
    run("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME) VALUES ('16270041', '가')");
    EXPECT_EQ(draw("QL", "27"), "16270042");
    // A number kept only in the 2019 copy is not handed out again.
    run("INSERT INTO QG010MS_2019 (LAB_NO, LAB_K_NAME) VALUES ('16190077', '나')");
    EXPECT_EQ(draw("QL", "19"), "16190078");
}

TEST_F(AdminNoTest, ErrorsWriteNothing)
{
    // Compared with the earlier count, not with zero, so rows already in the table do not matter.
    const QString before = scalar("SELECT COUNT(*) FROM ZX950MS");
    for (const auto &[kind, year] :
        QList<std::pair<QString, QString>> { { "QX", "25" }, { "QL", "5" }, { "QL", "2a" }, { "QL", "" } })
        EXPECT_TRUE(draw(kind, year).startsWith("ERR")) << kind.toStdString() << year.toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZX950MS"), before);

    run("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME) VALUES ('16289999', '가')");
    // 9999 is the last count that fits four digits, so this draw fails without leaving a counter
    // row for 1628.
    const QString full = draw("QL", "28");
    EXPECT_TRUE(full.startsWith("ERR")) << full.toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZX950MS WHERE SEQ_PREFIX = '1628'"), "0");
    run("DELETE FROM QG010MS WHERE LAB_NO = '16289999'");
    run("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME) VALUES ('16299998', '가')");
    // With 9998 used one number is left; the draw after it is refused and LAST_NO stays at 9999.
    EXPECT_EQ(draw("QL", "29"), "16299999");
    EXPECT_TRUE(draw("QL", "29").startsWith("ERR"));
    EXPECT_EQ(scalar("SELECT LAST_NO FROM ZX950MS WHERE SEQ_PREFIX = '1629'"), "9999");
}

TEST_F(AdminNoTest, ARolledBackDrawGivesItsNumberBack)
{
    db().startTransaction();
    EXPECT_EQ(draw("QL", "26"), "16260001");
    db().rollback();
    EXPECT_EQ(draw("QL", "26"), "16260001");
}

TEST_F(AdminNoTest, TwoWorkstationsDrawingAtOnceGetDistinctNumbers)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite test databases are private to their connection";
    QSet<QString> numbers;
    QString failure;
    std::mutex guard;
    auto drawFifty = [&](db::Connection &c) {
        for (int i = 0; i < 50; ++i) {
            c.startTransaction();
            const QString no = procs::nextAdminNo(c, QStringLiteral("QL"), QStringLiteral("26"));
            c.commit();
            // Both threads write the set, so the insert is locked, after the commit.
            std::lock_guard lock(guard);
            numbers.insert(no);
        }
    };
    std::thread other([&] {
        // An exception leaving a thread function would end the process, so its text is handed to
        // the main thread.
        try {
            auto second = test::openSecondConnection(db());
            drawFifty(*second);
        } catch (const std::exception &e) {
            std::lock_guard lock(guard);
            failure = QString::fromUtf8(e.what());
        }
    });
    drawFifty(db());
    other.join();
    EXPECT_EQ(failure, "");
    // Twice fifty draws without a duplicate give 100 entries, and without a gap the last is 0100.
    EXPECT_EQ(numbers.size(), 100);
    EXPECT_TRUE(numbers.contains("16260100"));
}

} // namespace
