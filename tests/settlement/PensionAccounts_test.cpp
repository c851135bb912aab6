/*
 * Checks how an employee's pension and savings payments become year-end columns and deductible
 * amounts, on two levels. The first tests call settlePensionAccounts with caps fixed in the code,
 * so they need no database and pin the arithmetic alone. The fixture tests then store accounts in
 * QE024MS, run the procedure PR_QEI160_01 and read back the columns of QE020MS, the deductible
 * amount of each account row and the audit fields. In between stands pensionCaps, which takes the
 * limits from the dated rows of QH027MS. Both levels share one rule: columns carry the amounts
 * paid, while the deductible amounts carry the caps.
 */
#include "database/procs/settlement/PensionAccounts.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "tests/settlement/YearEndFixture.h"

using namespace insa::db;
using namespace insa::procs::settlement;

namespace {

// SetUp creates this employee, and several SQL texts below repeat the number as a literal, so a
// change here has to be made there too.
const QString kPensionEmp = QStringLiteral("10200001");

// The parameters are ordered by how often the tests need them, not as the struct orders its
// members, so that most calls can stop after the amount.
PensionAccount account(int seq, const char *kind, qint64 amount, const char *investYear = "",
    const char *investKind = "", const char *payYear = "")
{
    // The aggregate is filled by position: the year of payment comes before the investment year
    // and kind, although the parameters arrive the other way round. All three are strings, so a
    // swap would still compile.
    return { seq, QLatin1String(kind), amount, QLatin1String(payYear), QLatin1String(investYear),
        QLatin1String(investKind), {} };
}

// Filled by position: the pension pool, the savings part inside it, housing, personal, collective
// and young people's caps, then the two venture bounds. The bounds are cumulative: the second tier
// ends at 50,000,000 and so holds 20,000,000, not 50,000,000.
const PensionCaps k2025Caps { 9000000, 6000000, 3000000, 1800000, 6000000, 6000000, 30000000, 50000000 };

// The tiers are filled from the sum of a year's venture accounts, not per account. For 80,000,000
// in 2024 the first tier takes 30,000,000, the second the 20,000,000 up to its bound of
// 50,000,000, and the last the remaining 30,000,000. The years 2022 and 2023 have one tier in use,
// so 30,000,000 of 2023 stays whole in its column.
TEST(PensionAccountsTest, VentureInvestmentsFillTheirYearsTiersInOrder)
{
    struct Case
    {
        const char *year;
        qint64 amount;
        const char *full, *seventy, *thirty;
        qint64 expFull, expSeventy, expThirty;
    };
    // The column names differ by investment year while the caps stay the same, so a case fails if
    // an amount lands in another year's columns. The 45,000,000 case stops inside the second tier
    // and leaves the third at 0.
    const Case cases[] = {
        { "2022", 20000000, "YCAL_NTXD_3_8_AMT", "YCAL_NTXD_3_7_AMT", "YCAL_NTXD_3_6_AMT", 20000000, 0, 0 },
        { "2023", 30000000, "YCAL_NTXD_3_15_3_AMT", "YCAL_NTXD_3_15_2_AMT", "YCAL_NTXD_3_15_1_AMT", 30000000, 0, 0 },
        { "2024", 45000000, "YCAL_NTXD_3_16_3_AMT", "YCAL_NTXD_3_16_2_AMT", "YCAL_NTXD_3_16_1_AMT", 30000000, 15000000,
            0 },
        { "2024", 80000000, "YCAL_NTXD_3_16_3_AMT", "YCAL_NTXD_3_16_2_AMT", "YCAL_NTXD_3_16_1_AMT", 30000000, 20000000,
            30000000 },
    };
    for (const Case &c : cases) {
        // Two accounts of the same year share the tiers.
        const PensionSettlement s = settlePensionAccounts(
            { account(1, "61", c.amount / 2, c.year, "2"), account(2, "61", c.amount - c.amount / 2, c.year, "2") },
            k2025Caps);
        // The year and the amount together identify a case, because 2024 appears twice.
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.year)).arg(c.amount).toStdString());
        EXPECT_EQ(s.columns.at(c.full), c.expFull);
        EXPECT_EQ(s.columns.at(c.seventy), c.expSeventy);
        EXPECT_EQ(s.columns.at(c.thirty), c.expThirty);
        // at() throws for a missing key, so this also demands that a column without any payment is
        // present in the map with 0.
        EXPECT_EQ(s.columns.at("YCAL_NTXD_3_1_AMT"), 0);
        // The tiers only divide the columns. The deductible amount of each account stays its full
        // payment, here half of the total each, in the order of the accounts.
        EXPECT_EQ(s.deductible, (std::vector<qint64> { c.amount / 2, c.amount - c.amount / 2 }));
    }
    // A union's investment, or a venture of another year, is a general investment.
    const PensionSettlement other = settlePensionAccounts(
        { account(1, "61", 1000000, "2024", "1"), account(2, "61", 2000000, "2021", "2") }, k2025Caps);
    // Both accounts fall through to the general column: 1,000,000 + 2,000,000 = 3,000,000. The
    // first has the right year but the wrong investment kind, the second the right kind but a year
    // without tiers.
    EXPECT_EQ(other.columns.at("YCAL_NTXD_3_1_AMT"), 3000000);
    EXPECT_EQ(other.columns.at("YCAL_NTXD_3_16_3_AMT"), 0);
}

// Accounts draw on their pool in the order given, so an earlier line can use up what a later one
// would have received. The result has one entry per account, 0 included, which lets the caller
// match it by position.
TEST(PensionAccountsTest, EachPoolCapsItsAccountsInLineOrder)
{
    struct Case
    {
        const char *what;
        std::vector<PensionAccount> accounts;
        std::vector<qint64> deductible;
    };
    // In the first case kind 22 is cut from 7,000,000 to the savings part of 6,000,000, kind 11
    // takes 2,000,000, and kind 12 gets the 1,000,000 left of 9,000,000. In the second, kind 11
    // has taken 8,000,000, so kind 22 gets 1,000,000 although its own part would allow more.
    // Housing runs the same way: 1,000,000 and 1,500,000 leave 500,000 for the third account and
    // nothing for the fourth.
    const Case cases[] = {
        { "pension savings part, then the pool",
            { account(1, "22", 7000000), account(2, "11", 2000000), account(3, "12", 2000000) },
            { 6000000, 2000000, 1000000 } },
        { "retirement pension first leaves the savings part what the pool holds",
            { account(1, "11", 8000000), account(2, "22", 3000000) }, { 8000000, 1000000 } },
        { "personal pension", { account(1, "21", 1000000), account(2, "21", 1000000) }, { 1000000, 800000 } },
        { "housing savings share one cap",
            { account(1, "31", 1000000), account(2, "32", 1500000), account(3, "34", 1000000), account(4, "33", 100) },
            { 1000000, 1500000, 500000, 0 } },
        { "collective investments each on their own", { account(1, "51", 7000000), account(2, "81", 6500000) },
            { 6000000, 6000000 } },
        { "stock savings are never deductible here, ISA transfers always",
            { account(1, "41", 1000000, "", "", "2"), account(2, "71", 9000000), account(3, "72", 9000000) },
            { 0, 9000000, 9000000 } },
        { "an unknown or empty kind", { account(1, "", 1000000), account(2, "99", 1000000) }, { 0, 0 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(settlePensionAccounts(c.accounts, k2025Caps).deductible, c.deductible);
    }
}

// Each account has a different amount, so a sum in a column would show which accounts reached it.
// The codes 1 to 3 pick the column; the 400 with code 4 and the 500 without a code must not raise
// any of the three.
TEST(PensionAccountsTest, StockSavingsGoToTheColumnOfTheirYearOfPayment)
{
    const PensionSettlement s = settlePensionAccounts(
        { account(1, "41", 100, "", "", "1"), account(2, "41", 200, "", "", "2"), account(3, "41", 300, "", "", "3"),
            account(4, "41", 400, "", "", "4"), account(5, "41", 500) },
        k2025Caps);
    EXPECT_EQ(s.columns.at("YCAL_NTXD_8_1_AMT"), 100);
    EXPECT_EQ(s.columns.at("YCAL_NTXD_8_2_AMT"), 200);
    EXPECT_EQ(s.columns.at("YCAL_NTXD_8_3_AMT"), 300);
}

// Runs the procedure against real tables. Helpers write the accounts, call the procedure and read
// the results back as text, so that expected values are strings throughout.
class PensionSettlementTest : public insa::test::YearEndFixture
{
protected:
    // The base set-up comes first because the inserts need its database. Only the PENS_ACCT and
    // HOUS_SUB figures are added here; the ACCT_CAP and VENT_SHARE rows that later tests update
    // come with the schema.
    void SetUp() override
    {
        insa::test::YearEndFixture::SetUp();
        employee(kPensionEmp, "홍길동", "2010-01-01");
        // The pension figures of 2020 and 2023 and the housing savings figures of 2020 and 2024.
        exec("INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, AMT_FROM, AMT_TO, LIMIT_AMT, RATE) VALUES "
             "('2020-01-01', 'PENS_ACCT', 1, NULL, 55000000, NULL, 15), "
             "('2020-01-01', 'PENS_ACCT', 3, NULL, 120000000, 4000000, NULL), "
             "('2020-01-01', 'PENS_ACCT', 4, 120000000, NULL, 3000000, NULL), "
             "('2020-01-01', 'PENS_ACCT', 5, NULL, NULL, 7000000, NULL), "
             "('2023-01-01', 'PENS_ACCT', 1, NULL, 55000000, NULL, 15), "
             "('2023-01-01', 'PENS_ACCT', 3, NULL, NULL, 6000000, NULL), "
             "('2023-01-01', 'PENS_ACCT', 5, NULL, NULL, 9000000, NULL), "
             "('2020-01-01', 'HOUS_SUB', 1, NULL, 70000000, 2400000, 40), "
             "('2024-01-01', 'HOUS_SUB', 1, NULL, 70000000, 3000000, 40)");
    }

    // Leaves the deductible amount out of the insert, so a value found there later was written by
    // the settlement. A null investment year or kind becomes SQL NULL rather than an empty text.
    void accountRow(const char *year, int seq, const char *kind, qint64 amount, const QString &empNo = kPensionEmp,
        const char *investYear = nullptr, const char *investKind = nullptr)
    {
        // The quotes around the last two values are added only when there is a value, so their
        // place markers stand bare while the other texts are quoted here.
        exec(QStringLiteral("INSERT INTO QE024MS (YCAL_YEAR, EMP_NO, SEQ_NO, ANNU_RENO, ANNU_AMT, ANNU_INVE_YEAR,"
                            " ANNU_INVE_GUBUN) VALUES ('%1', '%2', %3, '%4', %5, %6, %7)")
                 .arg(QLatin1String(year), empNo)
                 .arg(seq)
                 .arg(QLatin1String(kind))
                 .arg(amount)
                 .arg(investYear ? QStringLiteral("'%1'").arg(QLatin1String(investYear)) : QStringLiteral("NULL"),
                     investKind ? QStringLiteral("'%1'").arg(QLatin1String(investKind)) : QStringLiteral("NULL")));
    }

    // The user number passed here, 10000001, is what the audit column must show after a write. A
    // refusal reaches the caller as a DbError.
    void settle(const QString &year, const QString &empNo = kPensionEmp)
    {
        StoredProc proc(db(), QStringLiteral("PR_QEI160_01"));
        proc.setParam(QStringLiteral("pYCAL_YEAR"), year);
        proc.setParam(QStringLiteral("pEMP_NO"), empNo);
        proc.setParam(QStringLiteral("pU_EMP_NO"), QStringLiteral("10000001"));
        proc.setParam(QStringLiteral("pU_IP"), QStringLiteral("10.0.0.9"));
        proc.execProc();
    }

    // Turns a refusal into its number so that a test can compare it; 0 means that the settlement
    // went through. The text is kept for a closer look, and a call without an error leaves the
    // previous text in place.
    int errorOf(const QString &year)
    {
        try {
            settle(year);
        } catch (const DbError &e) {
            // The message has to carry its own number, for example ORA-20652 for the native code
            // 20652.
            EXPECT_TRUE(e.message().contains(QStringLiteral("ORA-%1").arg(e.nativeCode())))
                << e.message().toStdString();
            m_lastMessage = e.message();
            return e.nativeCode();
        }
        return 0;
    }

    QString master(const char *column, const char *year = "2025")
    {
        return scalar(QStringLiteral("SELECT %1 FROM QE020MS WHERE EMP_NO = '%2' AND YCAL_YEAR = '%3'")
                          .arg(QLatin1String(column), kPensionEmp, QLatin1String(year)));
    }

    // Holds the text of the last refusal, so it is only meaningful right after errorOf returned a
    // number other than 0.
    QString m_lastMessage;
};

// Kinds 22 and 11 share the 9,000,000 pool: 4,000,000 leaves 5,000,000 of the 7,000,000 paid. The
// housing payment of 3,600,000 is cut to 3,000,000, and 5,000,000 of kind 81 stays below its cap
// of 6,000,000.
TEST_F(PensionSettlementTest, SettlesTheWorkedExampleOnceAndAgainChangesNothing)
{
    baseRow(kPensionEmp, "2025", "1", "Y");
    // Stale figures of kinds that have no account now. The settlement must bring them back to 0,
    // otherwise a deleted account would go on counting.
    exec("UPDATE QE020MS SET YCAL_NTXD_1_AMT = 500000, YCAL_TAXD_11_ISA_AMT = 700000, YCAL_NTXD_3_16_3_AMT = 1 "
         "WHERE EMP_NO = '10200001'");
    accountRow("2025", 1, "22", 4000000);
    accountRow("2025", 2, "11", 7000000);
    accountRow("2025", 3, "32", 3600000);
    accountRow("2025", 4, "81", 5000000);

    settle("2025");
    // The master columns show the full payments, even where the account is deductible only in
    // part: 7,000,000 here against 5,000,000 in its row.
    EXPECT_EQ(master("YCAL_NTXD_2_AMT"), "4000000");
    EXPECT_EQ(master("YCAL_TAXD_11_RETI_DAMT"), "7000000");
    EXPECT_EQ(master("YCAL_SPCD_4_1_1_AMT"), "3600000");
    EXPECT_EQ(master("YCAL_NTXD_11_AMT"), "5000000");
    for (const char *column : { "YCAL_NTXD_1_AMT", "YCAL_TAXD_11_ISA_AMT", "YCAL_NTXD_3_16_3_AMT", "YCAL_NTXD_8_1_AMT",
             "YCAL_NTXD_10_AMT", "YCAL_SPCD_4_1_4_AMT", "YCAL_NTXD_3_1_AMT", "YCAL_NTXD_3_8_AMT" })
        EXPECT_EQ(master(column), "0") << column;
    EXPECT_EQ(scalar("SELECT ANNU_DTRG_AMT FROM QE024MS WHERE SEQ_NO = 1"), "4000000");
    EXPECT_EQ(scalar("SELECT ANNU_DTRG_AMT FROM QE024MS WHERE SEQ_NO = 2"), "5000000");
    EXPECT_EQ(scalar("SELECT ANNU_DTRG_AMT FROM QE024MS WHERE SEQ_NO = 3"), "3000000");
    EXPECT_EQ(scalar("SELECT ANNU_DTRG_AMT FROM QE024MS WHERE SEQ_NO = 4"), "5000000");
    // New figures make the earlier calculation outdated, so the flag set to Y above falls back to
    // N.
    EXPECT_EQ(master("YCAL_CALC_YN"), "N");
    EXPECT_EQ(master("U_EMP_NO"), "10000001");

    // Settled again after the run: nothing changes, not even the calculated flag or the audit.
    exec("UPDATE QE020MS SET YCAL_CALC_YN = 'Y', U_EMP_NO = '10999999'");
    // A user number that the procedure is never called with serves as a marker: any row written
    // again would lose it.
    exec("UPDATE QE024MS SET U_EMP_NO = '10999999'");
    settle("2025");
    EXPECT_EQ(master("YCAL_CALC_YN"), "Y");
    EXPECT_EQ(master("U_EMP_NO"), "10999999");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QE024MS WHERE U_EMP_NO = '10999999'"), "4");

    // A changed amount is written and asks for the run again.
    exec("UPDATE QE024MS SET ANNU_AMT = 4500000 WHERE SEQ_NO = 1");
    settle("2025");
    EXPECT_EQ(master("YCAL_NTXD_2_AMT"), "4500000");
    EXPECT_EQ(master("YCAL_CALC_YN"), "N");
    // The second account was not edited, yet its share shrinks, because the first now takes
    // 4,500,000 of the 9,000,000 before it. A change to one row can therefore rewrite others of
    // the same pool.
    EXPECT_EQ(scalar("SELECT ANNU_DTRG_AMT FROM QE024MS WHERE SEQ_NO = 2"), "4500000");
}

TEST_F(PensionSettlementTest, WithoutAccountsOrMasterRowNothingChanges)
{
    baseRow(kPensionEmp, "2025", "1", "Y");
    // Without account rows the figure is left as it stands instead of being reset to 0, unlike the
    // stale columns of an employee who has accounts.
    exec("UPDATE QE020MS SET YCAL_NTXD_2_AMT = 1000000 WHERE EMP_NO = '10200001'");
    settle("2025");
    EXPECT_EQ(master("YCAL_NTXD_2_AMT"), "1000000");
    EXPECT_EQ(master("YCAL_CALC_YN"), "Y");

    // An employee without a master row of the year: nothing to settle, no error.
    const QString other = QStringLiteral("10200002");
    employee(other, "김철수", "2010-01-01");
    EXPECT_NO_THROW(settle(QStringLiteral("2025"), other));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QE020MS WHERE EMP_NO = '10200002'"), "0");
}

// Each refusal has its own number: 20652 for a malformed year, 20653 for a year without figures
// and 20651 for a filed year.
TEST_F(PensionSettlementTest, RefusesWrongAndFiledYearsAndYearsWithoutFigures)
{
    baseRow(kPensionEmp, "2025");
    accountRow("2025", 1, "22", 1000000);
    EXPECT_EQ(errorOf(QStringLiteral("20x5")), 20652);
    EXPECT_TRUE(m_lastMessage.contains(QStringLiteral("정산년도를 제대로 입력하세요.")));

    // The earliest pension figures start on 2020-01-01, so nothing is in force for 2019. The
    // master row is there to rule out the silent path taken when it is missing.
    baseRow(kPensionEmp, "2019");
    EXPECT_EQ(errorOf(QStringLiteral("2019")), 20653);
    EXPECT_TRUE(m_lastMessage.contains(QStringLiteral("[2019]년 연금저축 공제 기준값이 존재하지 않습니다.")));

    // The filed row belongs to a different employee, yet the settlement of 10200001 is refused:
    // one filed row locks the whole year.
    const QString other = QStringLiteral("10200002");
    employee(other, "김철수", "2010-01-01");
    baseRow(other, "2025", "1", "Y", "Y");
    EXPECT_EQ(errorOf(QStringLiteral("2025")), 20651);
    EXPECT_TRUE(m_lastMessage.contains(QStringLiteral("파일생성이 완료되었으므로, 정산 할수 없습니다.")));
    // Empty means that no settlement has written the column; after a successful one it would hold
    // 1000000.
    EXPECT_EQ(master("YCAL_NTXD_2_AMT"), "");
}

// Each group of figures is dated on its own. 2021 takes the 2020 rows of both, while 2025 combines
// the pension rows of 2023 with the housing row of 2024.
TEST_F(PensionSettlementTest, CapsComeFromTheFiguresInForceAtTheYearsEnd)
{
    const PensionCaps y2021 = pensionCaps(db(), QStringLiteral("2021"));
    EXPECT_EQ(y2021.pension, 7000000);
    EXPECT_EQ(y2021.pensionSavings, 4000000);
    EXPECT_EQ(y2021.housing, 2400000);
    const PensionCaps y2025 = pensionCaps(db(), QStringLiteral("2025"));
    EXPECT_EQ(y2025.pension, 9000000);
    EXPECT_EQ(y2025.pensionSavings, 6000000);
    EXPECT_EQ(y2025.housing, 3000000);
    // The personal pension, collective investment and young people's pools, as the schema gives
    // them and as a changed row sets them.
    for (const qint64 raised : { qint64(0), qint64(100000) }) {
        // Multiplying by SEQ_NO moves each row by a different amount. The collective and young
        // people's caps both start at 6,000,000, so only unequal steps, to 6,200,000 and
        // 6,300,000, show that each is read from its own row.
        exec(QStringLiteral("UPDATE QH027MS SET LIMIT_AMT = LIMIT_AMT + %1 * SEQ_NO WHERE PARM_CODE = 'ACCT_CAP'")
                 .arg(raised));
        const PensionCaps caps = pensionCaps(db(), QStringLiteral("2025"));
        EXPECT_EQ(caps.personal, 1800000 + raised);
        EXPECT_EQ(caps.collective, 6000000 + 2 * raised);
        EXPECT_EQ(caps.young, 6000000 + 3 * raised);
    }
    // A pool without its cap, or pension figures without housing figures, are no basis.
    exec("UPDATE QH027MS SET LIMIT_AMT = NULL WHERE PARM_CODE = 'ACCT_CAP' AND SEQ_NO = 3");
    EXPECT_THROW(pensionCaps(db(), QStringLiteral("2025")), DbError);
    // Giving the cap back and seeing the call succeed proves that the empty cap alone caused the
    // error, before the housing figures are removed in turn.
    exec("UPDATE QH027MS SET LIMIT_AMT = 6000000 WHERE PARM_CODE = 'ACCT_CAP' AND SEQ_NO = 3");
    EXPECT_NO_THROW(pensionCaps(db(), QStringLiteral("2025")));
    exec("DELETE FROM QH027MS WHERE PARM_CODE = 'HOUS_SUB'");
    EXPECT_THROW(pensionCaps(db(), QStringLiteral("2025")), DbError);
}

// The venture investments' tiers are the bounds of the rows of their shares (VENT_SHARE 4 at 100 %,
// 3 at 70 %): 80,000,000 invested in 2024 give 30,000,000 / 20,000,000 / 30,000,000 as the schema
// gives them, 40,000,000 / 10,000,000 / 30,000,000 with the first tier raised to 40,000,000; a tier
// without its bound is no basis.
TEST_F(PensionSettlementTest, TheVentureTiersAreTheBoundsOfTheirShares)
{
    baseRow(kPensionEmp, "2025");
    accountRow("2025", 1, "61", 50000000, kPensionEmp, "2024", "2");
    accountRow("2025", 2, "61", 30000000, kPensionEmp, "2024", "2");
    // Reads the columns from the highest share to the lowest, the order in which the tiers fill.
    const auto tiers = [&] {
        return QStringLiteral("%1 %2 %3")
            .arg(master("YCAL_NTXD_3_16_3_AMT"), master("YCAL_NTXD_3_16_2_AMT"), master("YCAL_NTXD_3_16_1_AMT"));
    };
    settle("2025");
    EXPECT_EQ(tiers(), QStringLiteral("30000000 20000000 30000000"));
    // Only the first bound moves. The second stays at 50,000,000, so its tier shrinks to
    // 10,000,000 and the rest above it is unchanged.
    exec("UPDATE QH027MS SET AMT_TO = 40000000 WHERE PARM_CODE = 'VENT_SHARE' AND SEQ_NO = 4");
    settle("2025");
    EXPECT_EQ(tiers(), QStringLiteral("40000000 10000000 30000000"));
    exec("UPDATE QH027MS SET AMT_TO = NULL WHERE PARM_CODE = 'VENT_SHARE' AND SEQ_NO = 3");
    EXPECT_EQ(errorOf(QStringLiteral("2025")), 20653);
    // The refused settlement leaves the figures of the previous one untouched.
    EXPECT_EQ(tiers(), QStringLiteral("40000000 10000000 30000000"));
}

// The settlement reads the pools' caps from the figures: the young people's kind capped by its row.
TEST_F(PensionSettlementTest, TheOtherPoolsAreCappedByTheirRows)
{
    baseRow(kPensionEmp, "2025");
    // The amount lies between the schema's cap of 6,000,000 and the lowered one of 4,000,000, so
    // the result tells which of the two was used.
    accountRow("2025", 1, "81", 5000000);
    exec("UPDATE QH027MS SET LIMIT_AMT = 4000000 WHERE PARM_CODE = 'ACCT_CAP' AND SEQ_NO = 3");
    settle("2025");
    // The cap does not reach the master column, which keeps the 5,000,000 paid; only the account's
    // deductible amount is cut.
    EXPECT_EQ(master("YCAL_NTXD_11_AMT"), "5000000");
    EXPECT_EQ(scalar("SELECT ANNU_DTRG_AMT FROM QE024MS WHERE SEQ_NO = 1"), "4000000");
}

} // namespace
