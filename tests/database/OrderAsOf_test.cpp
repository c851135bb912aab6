/*
 * Checks the two SQL builders that find the order in force for an employee at a date:
 * orderAsOfTable() as a row source to join, and orderAsOfCondition() as a condition on a joined
 * QA140HS. SetUp() builds a small history through order(), and both tests ask for states of that
 * same history. Expected values elsewhere in the suite therefore depend on the dates, codes and
 * sequence numbers given there.
 */
#include "database/OrderAsOf.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

using namespace insa::db;
using insa::database::orderAsOfCondition;
using insa::database::orderAsOfTable;

namespace {

class OrderAsOfTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('0000', '회사')");
        exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('1000', '영업')");
        exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('2000', '관리')");
        exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('3000', '시설')");
        // Three employees, so that one query shows a full history, a late start and an empty
        // history side by side.
        for (const char *emp : { "10240001", "10240002", "10240003" })
            exec(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('%1', '직원')")
                     .arg(QLatin1String(emp)));
        // 10240001: hired into 1000, acting post in 3000, moved to 2000 twice on one day.
        order("10240001", "2024010101", "2024-01-01", "01", "1000", "05");
        order("10240001", "2024030101", "2024-03-01", "16", "3000", "03");
        // Shares its date with the next order, and only the sequence number tells them apart:
        // 2024050101 against 2024050102.
        order("10240001", "2024050101", "2024-05-01", "02", "3000", "04");
        order("10240001", "2024050102", "2024-05-01", "02", "2000", "03");
        order("10240001", "2024070101", "2024-07-01", "18", "1000", "02");
        // 10240002: hired later; 10240003 has no confirmed order at all.
        order("10240002", "2024060101", "2024-06-01", "01", "3000", "05");
    }

    // Stores one confirmed order in QA140MS and copies it to QA140HS.
    void order(const char *emp, const char *seq, const char *date, const char *code, const char *dept, const char *pos)
    {
        // :pANN_DATE stands twice in the statement and is bound once, so each order is confirmed
        // on the very day it takes effect.
        Query ms(db(),
            "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, ANN_POS_CODE, "
            "ANN_FIX_DATE) "
            "VALUES (:pEMP_NO, :pANN_SEQ_NO, :pANN_DATE, :pANN_CODE, :pDEPT, :pPOS, :pANN_DATE)");
        ms.bindAll({ { "pEMP_NO", emp }, { "pANN_SEQ_NO", seq }, { "pANN_DATE", date }, { "pANN_CODE", code },
            { "pDEPT", dept }, { "pPOS", pos } });
        // Has to run before the copy below, which selects this row: with no row to select, the
        // copy would insert nothing and raise no error.
        ms.exec();
        Query hs(db(),
            "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, ANN_POS_CODE) "
            "SELECT EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, ANN_POS_CODE FROM QA140MS "
            "WHERE EMP_NO = :pEMP_NO AND ANN_SEQ_NO = :pANN_SEQ_NO");
        hs.bindAll({ { "pEMP_NO", emp }, { "pANN_SEQ_NO", seq } });
        hs.exec();
    }

    // "EMP_NO:dept/pos" of every employee as of the date, through the row source.
    QString asOf(const QString &date)
    {
        // The LEFT JOIN keeps employees without an order at the date; they come out with both
        // parts empty, as in "10240003:/". The row source takes an SQL expression for the date,
        // not a value, which is why the parameter is handed over inside a CAST.
        Query q(db(),
            QStringLiteral("SELECT E.EMP_NO, O.ANN_AFF_DEPT_CODE, O.ANN_POS_CODE FROM QA010MS E LEFT JOIN %1 O "
                           "ON O.EMP_NO = E.EMP_NO ORDER BY E.EMP_NO")
                .arg(orderAsOfTable(QStringLiteral("CAST(:pBASE_DATE AS VARCHAR(10))"))));
        q.bind("pBASE_DATE", date).exec();
        QStringList out;
        while (q.next())
            out << q.str(0) + ":" + q.str(1) + "/" + q.str(2);
        return out.join(' ');
    }
};

TEST_F(OrderAsOfTest, LatestConfirmedOrderOnOrBeforeTheDateSkippingActingAndConcurrentPosts)
{
    const struct
    {
        const char *date;
        const char *expected;
    } cases[] = {
        { "2023-12-31", "10240001:/ 10240002:/ 10240003:/" }, // before any order
        { "2024-01-01", "10240001:1000/05 10240002:/ 10240003:/" }, // on the order's date
        { "2024-03-15", "10240001:1000/05 10240002:/ 10240003:/" }, // the acting post (16) does not count
        { "2024-05-01", "10240001:2000/03 10240002:/ 10240003:/" }, // same day: the higher running number
        { "2024-06-01", "10240001:2000/03 10240002:3000/05 10240003:/" },
        { "2024-12-31", "10240001:2000/03 10240002:3000/05 10240003:/" }, // the concurrent post (18) does not count
    };
    // The date is added to the message because all rows fail from the same line.
    for (const auto &c : cases)
        EXPECT_EQ(asOf(c.date), c.expected) << c.date;
}

TEST_F(OrderAsOfTest, ConditionWorksWithADateColumnOfTheOuterQuery)
{
    // Two days of one employee lie on either side of the move of 2024-05-01, so a single query has
    // to find a different order for each row.
    exec("CREATE TABLE ZT_DAYS (EMP_NO VARCHAR(8), WORK_DATE VARCHAR(10))");
    exec("INSERT INTO ZT_DAYS VALUES ('10240001', '2024-04-30')");
    exec("INSERT INTO ZT_DAYS VALUES ('10240001', '2024-05-02')");
    exec("INSERT INTO ZT_DAYS VALUES ('10240003', '2024-05-02')");
    // The condition belongs in the ON clause. In a WHERE clause it would drop the days without a
    // matching order, and 10240003 would vanish from the result.
    Query q(db(),
        QStringLiteral("SELECT D.EMP_NO, D.WORK_DATE, H.ANN_AFF_DEPT_CODE FROM ZT_DAYS D "
                       "LEFT JOIN QA140HS H ON H.EMP_NO = D.EMP_NO AND %1 ORDER BY D.EMP_NO, D.WORK_DATE")
            .arg(orderAsOfCondition("H", "D.WORK_DATE")));
    q.exec();
    QStringList rows;
    while (q.next())
        rows << q.str(0) + " " + q.str(1) + " " + q.str(2);
    // The last entry ends in a space: the separator is there, and the department after it is
    // empty.
    EXPECT_EQ(rows, QStringList({ "10240001 2024-04-30 1000", "10240001 2024-05-02 2000", "10240003 2024-05-02 " }));
    // The alias becomes part of the SQL text, so one that is more than a plain name is refused
    // with a DbError while the condition is being built, before any statement runs.
    EXPECT_THROW(orderAsOfCondition("H; DROP TABLE QA140HS", "D.WORK_DATE"), DbError);
}

} // namespace
