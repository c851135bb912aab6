/*
 * Tests how the rows around a year-end base row are created from payroll and from last year's
 * donations, and how they are deleted again. A test first writes pay lines and the 2024 donations,
 * then the 2025 base row, and then calls CreateYearSatellites, whose returned counts are compared
 * with what the tables hold. RegisterYearEndRow is tested without a prepared base row because it
 * makes its own. Amounts are chosen so that a wrongly included run, month or donation changes a
 * sum.
 */
#include "database/procs/settlement/YearSatellites.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "tests/settlement/YearEndFixture.h"

using namespace insa::procs::settlement;

namespace {

// The user's number differs from kEmp, so the checks of U_EMP_NO show that the acting user is
// stored and not the employee.
const insa::database::CounterUser kUser { QStringLiteral("10200009"), QStringLiteral("10.0.0.9") };
// Some SQL texts below spell this number out, and the expected 8001011200001 is derived from it,
// so they have to change together.
const QString kEmp = QStringLiteral("10200001");

class YearSatellitesTest : public insa::test::YearEndFixture
{
protected:
    void SetUp() override
    {
        insa::test::YearEndFixture::SetUp();
        employee(kEmp, "홍길동", "2010-01-01");
    }
    // The count comes back as text, which is why the tests compare it with "3" and not with 3.
    QString count(const char *table, const char *year = "2025")
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EMP_NO = '%2' AND YCAL_YEAR = '%3'")
                          .arg(QLatin1String(table), kEmp, QLatin1String(year)));
    }
    // The donations of the carry-over example: last year's rows and twelve months of union dues.
    void carryOverExample()
    {
        // The 2025 base row is left to the test, since its type decides whether these donations
        // are carried over.
        baseRow(kEmp, "2024");
        // PROV_TRAN2_AMT is what is left to carry: 400000, 100000 and 0, so two of the three rows
        // are expected in 2025. The NULL and the 7 in PROV_APP_AMT check that a missing value
        // arrives as 0 and a present one is kept.
        exec("INSERT INTO QE023MS (YCAL_YEAR, EMP_NO, SEQ_NO, PROV_NAME, PROV_RERA, PROV_YEAR, PROV_TOT_AMT, "
             "PROV_TRAN2_AMT, PROV_APP_AMT) VALUES ('2024', '10200001', 1, '지정단체', '40', '2023', 1000000, 400000, "
             "NULL), ('2024', '10200001', 2, '법정단체', '10', '2021', 500000, 100000, 7), "
             "('2024', '10200001', 3, '교회', '41', '2024', 300000, 0, 0)");
        for (int month = 1; month <= 12; ++month) {
            // The month is padded to two digits, so month 1 gives 202501.
            const QString ym = QStringLiteral("2025%1").arg(month, 2, 10, QLatin1Char('0'));
            allowance(kEmp, ym, "01", "A001", 3000000);
            // Twelve months of 20000 make the 240000 expected as union dues.
            deduction(kEmp, ym, "01", "C001", 20000);
        }
        // Dues of a retroactive run are no donation.
        allowance(kEmp, "202504", "71", "A001", 100000);
        // Counting this line would turn 240000 into 245000.
        deduction(kEmp, "202504", "71", "C001", 5000);
    }
};

TEST_F(YearSatellitesTest, MonthlyPayTakesTheRunsBelowSeventyOfEachPaidMonth)
{
    // The two January runs are added up: 3000000 + 100 gives a sal of 3000100, while the 200000 of
    // B030 goes to ftaxOth.
    allowance(kEmp, "202501", "01", "A001", 3000000);
    allowance(kEmp, "202501", "02", "A001", 100);
    allowance(kEmp, "202501", "01", "B030", 200000);
    for (const auto &[code, amt] : { std::pair { "A011", 100000 }, { "A012", 10000 }, { "B021", 135000 },
             { "B011", 106000 }, { "B013", 13000 }, { "A021", 27000 }, { "C001", 20000 }, { "C009", 5000 } })
        deduction(kEmp, "202501", "01", code, amt);
    // A month of bonus items only.
    allowance(kEmp, "202502", "02", "C004", 1000000);
    // All three items count as bonus: 1000000 + 50000 + 30000 = 1080000 in bon1, with sal at 0.
    allowance(kEmp, "202502", "02", "B044", 50000);
    allowance(kEmp, "202502", "02", "B045", 30000);
    // A month of deductions only.
    deduction(kEmp, "202503", "01", "A011", 5000);
    // A retroactive run beside a regular one.
    allowance(kEmp, "202504", "01", "A001", 3000000);
    // Run 70 is the first one left out, so April keeps a sal of 3000000 and a tax of 0.
    allowance(kEmp, "202504", "70", "A001", 500000);
    deduction(kEmp, "202504", "70", "A011", 9999);
    // Another year.
    allowance(kEmp, "202601", "01", "A001", 3100000);

    const std::vector<MonthlyPay> months = MonthlyPayFromPayroll(db(), kEmp, "2025");
    // January, February and April remain: March has no allowance and 202601 belongs to another
    // year. The assertion stops the test here, because the lines below index up to months[2].
    ASSERT_EQ(months.size(), 3u);
    const MonthlyPay &jan = months[0];
    EXPECT_EQ(jan.payYm, "202501");
    EXPECT_EQ(jan.sal, 3000100);
    EXPECT_EQ(jan.bon1, 0);
    EXPECT_EQ(jan.ftaxOth, 200000);
    EXPECT_EQ(jan.tax, 100000);
    EXPECT_EQ(jan.resd, 10000);
    EXPECT_EQ(jan.npns, 135000);
    // B011 and B013 are added: 106000 + 13000 = 119000. The 5000 of C009 shows up in none of the
    // amounts checked here.
    EXPECT_EQ(jan.hins, 119000);
    EXPECT_EQ(jan.eins, 27000);
    EXPECT_EQ(jan.unin, 20000);
    EXPECT_EQ(months[1].payYm, "202502");
    EXPECT_EQ(months[1].sal, 0);
    EXPECT_EQ(months[1].bon1, 1080000);
    EXPECT_EQ(months[2].payYm, "202504");
    EXPECT_EQ(months[2].sal, 3000000);
    EXPECT_EQ(months[2].tax, 0);
}

TEST_F(YearSatellitesTest, CarryOverSlotsByDonationYear)
{
    // Slot 0 means that nothing is carried, as for 2013 or an empty year. From 2014 to 2019 each
    // year has its own slot; 2020 shares slot 6, 2021 and 2022 use slot 7, and from 2023 it is
    // slot 6 again, so the slot does not simply grow with the year.
    const struct
    {
        const char *year;
        int slot;
    } cases[] = { { "2013", 0 }, { "", 0 }, { "2014", 1 }, { "2015", 2 }, { "2016", 3 }, { "2017", 4 }, { "2018", 5 },
        { "2019", 6 }, { "2020", 6 }, { "2021", 7 }, { "2022", 7 }, { "2023", 6 }, { "2026", 6 } };
    for (const auto &c : cases)
        EXPECT_EQ(carryOverSlot(c.year), c.slot) << c.year;
}

TEST_F(YearSatellitesTest, TheFirstSaveOfAYearEndSettlementCarriesLastYearsDonationsOver)
{
    carryOverExample();
    // Premiums of the employee's own dependant row: pay runs up to '71'.
    deduction(kEmp, "202501", "01", "B011", 100000);
    // Run 71 still counts for the premiums although it does not for the union dues: 100000 + 1000
    // = 101000, without the 7 of run 72.
    deduction(kEmp, "202504", "71", "B012", 1000);
    deduction(kEmp, "202504", "72", "B011", 7);
    deduction(kEmp, "202501", "01", "A021", 30000);
    // The base row has to exist before the call, which writes the carried amounts into its
    // columns.
    baseRow(kEmp, "2025", "1");
    const YearSatellites made = CreateYearSatellites(db(), kEmp, "2025", "1", true, kUser);
    EXPECT_TRUE(made.dependantRow);
    EXPECT_EQ(made.monthRows, 12);
    EXPECT_EQ(made.unionDues, 240000);
    // The donation of 300000 has nothing left to carry and is not copied.
    EXPECT_EQ(made.carriedDonations, 2);

    // The dues become the first donation row of 2025, with the total of 240000 in all three
    // amounts and the employee's own number in PROV_RESI_NO.
    EXPECT_EQ(scalar("SELECT SEQ_NO || '|' || PROV_AMT || '|' || PROV_TRAN_AMT || '|' || PROV_TOT_AMT || '|' || "
                     "PROV_RERA || '|' || D_SEQ_NO || '|' || PROV_NAME || '|' || FN_ZA010MS_04(PROV_RESI_NO) || '|' || "
                     "PROV_YEAR "
                     "FROM QE023MS WHERE YCAL_YEAR = '2025' AND SEQ_NO = 1"),
        "1|240000|240000|240000|40|1|(주)하린서하산리조트 노동조합|8001011200001|2025");
    // The part already used is the total less the rest: 1000000 - 400000 = 600000. The old
    // PROV_TRAN2_AMT becomes the new PROV_TRAN_AMT, and the columns for the new year start at 0.
    EXPECT_EQ(scalar("SELECT PROV_DEDU_AMT || '|' || PROV_TRAN_AMT || '|' || PROV_DEDU2_AMT || '|' || PROV_TRAN2_AMT "
                     "|| '|' || PROV_YEAR || '|' || PROV_RERA || '|' || PROV_APP_AMT || '|' || U_EMP_NO FROM QE023MS "
                     "WHERE YCAL_YEAR = '2025' AND SEQ_NO = 2"),
        "600000|400000|0|0|2023|40|0|10200009");
    // The same calculation for the second donation: 500000 - 100000 = 400000.
    EXPECT_EQ(scalar("SELECT PROV_DEDU_AMT || '|' || PROV_TRAN_AMT || '|' || PROV_YEAR || '|' || PROV_APP_AMT FROM "
                     "QE023MS WHERE YCAL_YEAR = '2025' AND SEQ_NO = 3"),
        "400000|100000|2021|7");
    EXPECT_EQ(count("QE023MS"), "3");

    // All 21 carry-over columns are read, so an amount written to a wrong column fails as surely
    // as a missing one.
    for (const char *kind : { "ALL", "KNOW_2", "KNOW_2_1" }) {
        for (int slot = 1; slot <= 7; ++slot) {
            // Slot 1 of ALL has no number in its name: YCAL_SPCD_5_ALL_OLD_AMT, against
            // YCAL_SPCD_5_ALL_OLD_2_AMT for the next slot.
            const QString column
                = QStringLiteral("YCAL_SPCD_5_%1_OLD_%2AMT")
                      .arg(QLatin1String(kind),
                          QString::fromLatin1(kind) == "ALL" && slot == 1 ? QString()
                                                                          : QString::number(slot) + QLatin1Char('_'));
            // Stays empty for the columns that get nothing. The donation of 2023 with code 40
            // lands in slot 6 of KNOW_2, the one of 2021 with code 10 in slot 7 of ALL.
            QString expected;
            if (column == "YCAL_SPCD_5_KNOW_2_OLD_6_AMT")
                expected = "400000";
            else if (column == "YCAL_SPCD_5_ALL_OLD_7_AMT")
                expected = "100000";
            EXPECT_EQ(scalar("SELECT " + column + " FROM QE020MS WHERE YCAL_YEAR = '2025'"), expected)
                << column.toStdString();
        }
    }

    // The employee's own dependant row with the premiums of his pay.
    EXPECT_EQ(
        scalar(
            "SELECT YCAL_SEQ_NO || '|' || YCAL_RERA || '|' || YCAL_NAME || '|' || FN_ZA010MS_04(YCAL_RESI) || '|' || "
            "YCAL_CNTR || '|' || YCAL_BASI FROM QE023DT WHERE YCAL_YEAR = '2025'"),
        "1|0|홍길동|8001011200001|1|1");
    EXPECT_EQ(scalar("SELECT YCAL_INSU_12_AMT || '|' || YCAL_INSU_14_AMT || '|' || YCAL_INSU_13_AMT || '|' || "
                     "YCAL_MART2_PRE_YEAR_AMT FROM QE023DT WHERE YCAL_YEAR = '2025'"),
        "101000|30000|0|0");

    // A second save creates nothing more.
    const YearSatellites again = CreateYearSatellites(db(), kEmp, "2025", "1", false, kUser);
    // The result tells what this call created and not what exists: unionDues is 0 although the row
    // with the dues is still there.
    EXPECT_FALSE(again.dependantRow);
    EXPECT_EQ(again.monthRows, 0);
    EXPECT_EQ(again.unionDues, 0);
    EXPECT_EQ(count("QE023MS"), "3");
    EXPECT_EQ(count("QE021DT"), "12");
    EXPECT_EQ(count("QE023DT"), "1");
}

TEST_F(YearSatellitesTest, AMidYearSettlementCarriesNothingOver)
{
    carryOverExample();
    // Type '2' is passed both in the row and in the call. The dues of the year are still recorded,
    // but the 2024 donations are not copied and the carry-over column stays empty.
    baseRow(kEmp, "2025", "2");
    const YearSatellites made = CreateYearSatellites(db(), kEmp, "2025", "2", true, kUser);
    EXPECT_EQ(made.unionDues, 240000);
    EXPECT_EQ(made.carriedDonations, 0);
    EXPECT_EQ(count("QE023MS"), "1");
    EXPECT_EQ(scalar("SELECT YCAL_SPCD_5_KNOW_2_OLD_6_AMT FROM QE020MS WHERE YCAL_YEAR = '2025'"), "");
}

TEST_F(YearSatellitesTest, WithoutUnionDuesTheCopiesAreNumberedFromOne)
{
    carryOverExample();
    // With the deductions gone there is no dues row to take number 1, so the copies get 1 and 2
    // instead of 2 and 3, in last year's order.
    exec("DELETE FROM QD112DT");
    baseRow(kEmp, "2025", "1");
    const YearSatellites made = CreateYearSatellites(db(), kEmp, "2025", "1", true, kUser);
    EXPECT_EQ(made.unionDues, 0);
    EXPECT_EQ(scalar("SELECT MIN(SEQ_NO) || '-' || MAX(SEQ_NO) FROM QE023MS WHERE YCAL_YEAR = '2025'"), "1-2");
    EXPECT_EQ(scalar("SELECT PROV_YEAR FROM QE023MS WHERE YCAL_YEAR = '2025' AND SEQ_NO = 1"), "2023");
}

TEST_F(YearSatellitesTest, TheUnionIsNamedByTheCompanysInformationValues)
{
    // Code 71 supplies the name and 72 the registration number of the donation row. These are
    // information codes and have nothing to do with pay run 71.
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('71', '노동조합'), ('72', '1234567890')");
    deduction(kEmp, "202501", "01", "C001", 20000);
    baseRow(kEmp, "2025", "1");
    CreateYearSatellites(db(), kEmp, "2025", "1", true, kUser);
    // No year or sequence filter beyond 2025 is needed, as there are no 2024 donations and the
    // dues row is the only one.
    EXPECT_EQ(
        scalar("SELECT PROV_NAME || '|' || PROV_RENO FROM QE023MS WHERE YCAL_YEAR = '2025'"), "노동조합|1234567890");
}

TEST_F(YearSatellitesTest, AFailureInTheCarryOverUpdateLeavesNothingOfTheSave)
{
    carryOverExample();
    // PostgreSQL needs a separate function for the trigger, while SQLite takes the RAISE in the
    // trigger body. Both fire when the column for slot 7 of ALL is updated, which the 100000 from
    // 2021 brings about.
    if (onPostgres()) {
        exec("CREATE OR REPLACE FUNCTION YE_TEST_FAIL() RETURNS trigger LANGUAGE plpgsql AS "
             "$$ BEGIN RAISE EXCEPTION 'forced'; END $$");
        exec("CREATE TRIGGER YE_TEST_FAIL BEFORE UPDATE OF YCAL_SPCD_5_ALL_OLD_7_AMT ON QE020MS FOR EACH ROW "
             "EXECUTE FUNCTION YE_TEST_FAIL()");
    } else {
        exec("CREATE TRIGGER YE_TEST_FAIL BEFORE UPDATE OF YCAL_SPCD_5_ALL_OLD_7_AMT ON QE020MS BEGIN "
             "SELECT RAISE(ABORT, 'forced'); END");
    }
    // The transaction starts after the example and the trigger are in place, so the rollback
    // undoes just the base row and what the call wrote.
    db().startTransaction();
    baseRow(kEmp, "2025", "1");
    EXPECT_THROW(CreateYearSatellites(db(), kEmp, "2025", "1", true, kUser), insa::db::DbError);
    // This has to come before the next statements: after an error PostgreSQL refuses further
    // commands in the transaction, and in SQLite ABORT takes back the failing statement alone.
    db().rollback();
    // PostgreSQL wants the table named when a trigger is dropped; SQLite does not accept that
    // clause.
    exec("DROP TRIGGER YE_TEST_FAIL" + QString(onPostgres() ? " ON QE020MS" : ""));
    for (const char *table : { "QE020MS", "QE021DT", "QE023DT", "QE023MS" })
        EXPECT_EQ(count(table), "0") << table;
    // Last year's donations were inserted before the transaction and must survive it.
    EXPECT_EQ(count("QE023MS", "2024"), "3");
}

TEST_F(YearSatellitesTest, ARegistrationWithNothingDeclaredIsAFirstSave)
{
    // The attribution period follows the service in the year; head of household unless the master
    // row says '1'.
    struct Case
    {
        const char *empNo, *entDate, *retDate, *household, *expected;
    };
    // The period is the year cut to the time of service: entering on 2025-03-02 moves its start,
    // leaving on 2025-06-30 moves its end. For the household flag, NULL and '2' both give 'Y' and
    // '1' gives 'N'.
    const Case cases[] = {
        { "10200002", "2010-01-01", nullptr, nullptr, "2025-01-01|2025-12-31|Y" },
        { "10200003", "2025-03-02", nullptr, "1", "2025-03-02|2025-12-31|N" },
        { "10200004", "2010-01-01", "2025-06-30", "2", "2025-01-01|2025-06-30|Y" },
    };
    for (const Case &c : cases) {
        employee(c.empNo, "직원", c.entDate, c.retDate ? QString::fromLatin1(c.retDate) : QString());
        // The helper employee sets neither of these columns, so they are filled here; the
        // household value brings its own quotes so that it can also be NULL.
        exec(QStringLiteral("UPDATE QA010MS SET EMP_WORK_BGN_DATE = EMP_ENT_DATE, EMP_HOUSE_HOLD_TYPE = %1 WHERE "
                            "EMP_NO = '%2'")
                 .arg(c.household ? QStringLiteral("'%1'").arg(QLatin1String(c.household)) : QStringLiteral("NULL"),
                     QLatin1String(c.empNo)));
        // One paid month for each employee, which leads to the three QE021DT rows counted below.
        allowance(c.empNo, "202505", "01", "A001", 2000000);
        EXPECT_TRUE(RegisterYearEndRow(db(), c.empNo, "2025", "1", kUser)) << c.empNo;
        EXPECT_EQ(scalar(QStringLiteral("SELECT YCAL_BGN_DATE || '|' || YCAL_END_DATE || '|' || YCAL_HM1D_HOUSE_YN"
                                        " FROM QE020MS WHERE EMP_NO = '%1'")
                             .arg(QLatin1String(c.empNo))),
            QLatin1String(c.expected))
            << c.empNo;
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QE020MS WHERE YCAL_TYPE = '1' AND YCAL_CALC_YN = 'N' AND YCAL_CLOSE_YN = "
                     "'N' AND YCAL_HM2D_WOMN_YN = 'N' AND U_EMP_NO = '10200009'"),
        "3");
    // The number is the year followed by a four-digit counter, which goes on from one employee to
    // the next.
    EXPECT_EQ(scalar("SELECT MIN(YCAL_MNG_NO) || '-' || MAX(YCAL_MNG_NO) FROM QE020MS"), "20250001-20250003");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QE021DT WHERE YCAL_PAY_YM = '202505'"), "3");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QE023DT WHERE YCAL_SEQ_NO = 1"), "3");
    // A registered row stays as it is.
    EXPECT_FALSE(RegisterYearEndRow(db(), "10200002", "2025", "2", kUser));
    // The second registration asked for type '2'; the row still having '1' shows that it was not
    // overwritten.
    EXPECT_EQ(scalar("SELECT YCAL_TYPE FROM QE020MS WHERE EMP_NO = '10200002'"), "1");
}

TEST_F(YearSatellitesTest, DeletingARowRemovesEverySatelliteOfItsYear)
{
    carryOverExample();
    baseRow(kEmp, "2025", "1");
    CreateYearSatellites(db(), kEmp, "2025", "1", true, kUser);
    // These rows are inserted by hand, with a gap between numbers 1 and 3, so a delete that
    // stopped at the first missing number would leave one behind.
    exec("INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_COMP_NAME) VALUES ('10200001', '2025', 1, 'A'), "
         "('10200001', '2025', 3, 'C'), ('10200001', '2024', 1, 'B')");
    DeleteYearEndRow(db(), kEmp, "2025");
    for (const char *table : { "QE020MS", "QE021DT", "QE022DT", "QE023DT", "QE023MS" })
        EXPECT_EQ(count(table), "0") << table;
    // Rows of the same employee in another year must stay, so the delete has to go by employee and
    // year together.
    EXPECT_EQ(count("QE022DT", "2024"), "1");
    EXPECT_EQ(count("QE023MS", "2024"), "3");
}

} // namespace
