/*
 * Checks how RefreshCardSums adds the spending columns of an employee's person rows in QE023DT
 * into sums of his QE020MS row of the same year. The columns hold distinct powers of two, so the
 * bits of a sum tell which columns went into it: person() writes them, refresh() runs the
 * procedure and expectSums() reads the result back. After a change to the persons, refresh() has
 * to run again before the sums are compared.
 */
#include "database/procs/settlement/YearSatellites.h"
#include "platform/db/Connection.h"
#include "tests/settlement/YearEndFixture.h"

#include <QStringList>

using namespace insa::procs::settlement;

namespace {

const QString kCardEmp = QStringLiteral("10200001");

// Every spending column of a person row, each given its own power of two below, so that a sum
// shows exactly which columns it took.
const char *const kSpendingColumns[] = { "YCAL_CARD_AMT", "YCAL_CARD_3M_AMT", "YCAL_CARD_7M_AMT", "YCAL_CARD2_AMT",
    "YCAL_CARD2_3M_AMT", "YCAL_CARD2_7M_AMT", "YCAL_DEBT_AMT", "YCAL_DEBT_3M_AMT", "YCAL_DEBT_7M_AMT", "YCAL_DEBT2_AMT",
    "YCAL_DEBT2_3M_AMT", "YCAL_DEBT2_7M_AMT", "YCAL_CASH_AMT", "YCAL_CASH_3M_AMT", "YCAL_CASH_7M_AMT",
    "YCAL_MART_3M_AMT", "YCAL_MART2_3M_AMT", "YCAL_MART_AMT", "YCAL_MART_7M_AMT", "YCAL_MART2_AMT", "YCAL_MART2_7M_AMT",
    "YCAL_TRAN_AMT", "YCAL_TRAN_3M_AMT", "YCAL_TRAN_7M_AMT", "YCAL_TRAN2_AMT", "YCAL_TRAN2_3M_AMT", "YCAL_TRAN2_7M_AMT",
    "YCAL_BOOK_AMT", "YCAL_BOOK2_AMT", "YCAL_BOOK_3M_AMT", "YCAL_CARD_2020_AMT", "YCAL_MART_PRE_YEAR_AMT" };

// The bit is the column's place in kSpendingColumns: YCAL_CARD_AMT at 0 gives 1, YCAL_CASH_AMT at
// 12 gives 4096. The 32 names reach 2 to the 31, past a signed 32-bit number, hence the qint64
// before the shift. A name outside the list gives 0.
qint64 bitOf(const char *column)
{
    for (size_t i = 0; i < std::size(kSpendingColumns); ++i)
        if (qstrcmp(kSpendingColumns[i], column) == 0)
            return qint64(1) << i;
    return 0;
}

// Adding equals setting bits as long as no column is named twice; a repeated one would carry into
// the next column's bit. The six card columns give 1 + 2 + 4 + 8 + 16 + 32 = 63.
qint64 bitsOf(std::initializer_list<const char *> columns)
{
    qint64 sum = 0;
    for (const char *column : columns)
        sum += bitOf(column);
    return sum;
}

class CardSumsTest : public insa::test::YearEndFixture
{
protected:
    void SetUp() override
    {
        insa::test::YearEndFixture::SetUp();
        employee(kCardEmp, "홍길동", "2010-01-01");
    }

    // A person whose spending columns hold their powers of two times `times`.
    void person(int seq, qint64 times)
    {
        QStringList columns, values;
        for (const char *column : kSpendingColumns) {
            columns << QLatin1String(column);
            values << QString::number(bitOf(column) * times);
        }
        exec(QStringLiteral("INSERT INTO QE023DT (YCAL_YEAR, EMP_NO, YCAL_SEQ_NO, YCAL_RERA, %1) VALUES ('2025', "
                            "'%2', %3, '0', %4)")
                 .arg(columns.join(QStringLiteral(", ")), kCardEmp)
                 .arg(seq)
                 .arg(values.join(QStringLiteral(", "))));
    }

    void refresh()
    {
        insa::procs::settlement::RefreshCardSums(
            db(), kCardEmp, QStringLiteral("2025"), { QStringLiteral("10000001"), QStringLiteral("10.0.0.9") });
    }

    void expectSums(qint64 times)
    {
        struct Sum
        {
            const char *column;
            qint64 bits;
        };
        // Five columns stand in none of these sums: the three book columns, YCAL_CARD_2020_AMT and
        // YCAL_MART_PRE_YEAR_AMT. They still hold their bits, so a sum that took one of them would
        // be off by at least 2 to the 27.
        const Sum sums[] = {
            { "YCAL_NTXD_4_1_AMT",
                bitsOf({ "YCAL_CARD_AMT", "YCAL_CARD_3M_AMT", "YCAL_CARD_7M_AMT", "YCAL_CARD2_AMT", "YCAL_CARD2_3M_AMT",
                    "YCAL_CARD2_7M_AMT" }) },
            { "YCAL_NTXD_4_3_AMT",
                bitsOf({ "YCAL_DEBT_AMT", "YCAL_DEBT_3M_AMT", "YCAL_DEBT_7M_AMT", "YCAL_DEBT2_AMT", "YCAL_DEBT2_3M_AMT",
                    "YCAL_DEBT2_7M_AMT" }) },
            { "YCAL_NTXD_4_4_AMT", bitsOf({ "YCAL_CASH_AMT", "YCAL_CASH_3M_AMT", "YCAL_CASH_7M_AMT" }) },
            { "YCAL_NTXD_4_6_AMT", bitsOf({ "YCAL_MART_3M_AMT", "YCAL_MART2_3M_AMT" }) },
            { "YCAL_NTXD_4_16_AMT",
                bitsOf({ "YCAL_MART_AMT", "YCAL_MART_7M_AMT", "YCAL_MART2_AMT", "YCAL_MART2_7M_AMT" }) },
            { "YCAL_NTXD_4_7_AMT",
                bitsOf({ "YCAL_TRAN_AMT", "YCAL_TRAN_3M_AMT", "YCAL_TRAN_7M_AMT", "YCAL_TRAN2_AMT", "YCAL_TRAN2_3M_AMT",
                    "YCAL_TRAN2_7M_AMT" }) },
        };
        for (const Sum &sum : sums)
            EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM QE020MS WHERE EMP_NO = '%2' AND YCAL_YEAR = '2025'")
                                 .arg(QLatin1String(sum.column), kCardEmp)),
                QString::number(sum.bits * times))
                << sum.column;
    }
};

TEST_F(CardSumsTest, AddEveryPeriodAndBothSourcesOfAllPersonsAndFollowADelete)
{
    baseRow(kCardEmp, "2025");
    // The UPDATE names no year, so it runs before the row of 2024 is added. 77 and 'Y' are marks:
    // the first has to survive the refresh, the second has to turn into 'N'.
    exec("UPDATE QE020MS SET YCAL_NTXD_4_8_AMT = 77, YCAL_CALC_YN = 'Y' WHERE EMP_NO = '10200001'");
    person(1, 1);
    person(2, 2);
    // Another year's person counts nowhere.
    baseRow(kCardEmp, "2024");
    exec("INSERT INTO QE023DT (YCAL_YEAR, EMP_NO, YCAL_SEQ_NO, YCAL_CARD_AMT) VALUES ('2024', '10200001', 1, 999)");

    refresh();
    // Persons of weight 1 and 2 give three times the bits, for example 63 * 3 = 189 in
    // YCAL_NTXD_4_1_AMT; the 999 of 2024 would make it 1188.
    expectSums(3);
    // Books and performances are the base data's own.
    EXPECT_EQ(scalar("SELECT YCAL_NTXD_4_8_AMT FROM QE020MS WHERE YCAL_YEAR = '2025'"), "77");
    EXPECT_EQ(scalar("SELECT U_EMP_NO FROM QE020MS WHERE YCAL_YEAR = '2025'"), "10000001");
    // The persons changed: the calculated year is to be calculated again.
    EXPECT_EQ(scalar("SELECT YCAL_CALC_YN FROM QE020MS WHERE YCAL_YEAR = '2025'"), "N");

    exec("DELETE FROM QE023DT WHERE YCAL_YEAR = '2025' AND YCAL_SEQ_NO = 2");
    refresh();
    expectSums(1);
    // With no person left, the sums have to go back to 0 rather than keep the values of the last
    // refresh.
    exec("DELETE FROM QE023DT WHERE YCAL_YEAR = '2025'");
    refresh();
    expectSums(0);
}

TEST_F(CardSumsTest, WithoutAMasterRowNothingIsWritten)
{
    const insa::database::CounterUser user { QStringLiteral("10000001"), QStringLiteral("10.0.0.9") };
    EXPECT_NO_THROW(RefreshCardSums(db(), kCardEmp, QStringLiteral("2025"), user));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QE020MS"), "0");
}

} // namespace
