/*
 * Tests the year-end self-service steps against a real database: registering a declaration,
 * comparing it with the listed dependants, confirming it, and deciding which age boxes are open.
 * The fixture plants last year's rows and this year's pay, and RegisterSelfService turns them into
 * the new year's base row, dependant row, monthly rows and donations. The registering and
 * confirming functions run inside a transaction that the test opens and ends itself. Results are
 * read back as "|"-joined text, so one comparison covers many columns.
 */
#include "database/procs/settlement/DependantRules.h"
#include "database/procs/settlement/SelfService.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "tests/settlement/YearEndFixture.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace insa::procs::settlement;

namespace {

// The acting user differs from the employee being settled, so the U_EMP_NO checks show that the
// actor is recorded and not the owner of the row.
const insa::database::CounterUser kSelfServiceUser { QStringLiteral("10200009"), QStringLiteral("10.0.0.9") };
const QString kSelfServiceEmp = QStringLiteral("10200001");

class SelfServiceTest : public insa::test::YearEndFixture
{
protected:
    // The base fixture must be set up before employee() can insert. The UPDATE has no WHERE and
    // touches just the employees present by then, so those a test adds later are not changed by
    // it.
    void SetUp() override
    {
        insa::test::YearEndFixture::SetUp();
        employee(kSelfServiceEmp, "홍길동", "2010-01-01");
        exec("UPDATE QA010MS SET EMP_WORK_BGN_DATE = EMP_ENT_DATE");
    }
    // The rows of a SELECT, each its columns joined by "|".
    QStringList rows(const QString &sql)
    {
        insa::db::Query q(db(), sql);
        q.exec();
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << q.str(i);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // The table name is put into the text because SQL cannot bind an identifier as a parameter.
    QString count(const char *table, const char *year = "2024")
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EMP_NO = '%2' AND YCAL_YEAR = '%3'")
                          .arg(QLatin1String(table), kSelfServiceEmp, QLatin1String(year)));
    }
    // Last year's donations with amounts still to carry, two months of pay and, when asked, union
    // dues.
    void lastYearAndPay(bool unionDues)
    {
        // Of the three donations, the two with a remaining PROV_TRAN2_AMT (300000 and 200000) are
        // carried; the one with 0 is not. Their old numbers 4 and 7 leave a gap, so the test can
        // see that the new year numbers them afresh.
        baseRow(kSelfServiceEmp, "2023");
        exec("INSERT INTO QE023MS (YCAL_YEAR, EMP_NO, SEQ_NO, PROV_NAME, PROV_RERA, PROV_YEAR, PROV_TOT_AMT, "
             "PROV_TRAN2_AMT) VALUES ('2023', '10200001', 4, '지정단체', '40', '2019', 900000, 300000), "
             "('2023', '10200001', 7, '법정단체', '10', '2023', 500000, 200000), "
             "('2023', '10200001', 9, '교회', '41', '2023', 300000, 0)");
        // Two months add up to 200000 of B011, expected later as YCAL_INSU_12_AMT, and to 40000 of
        // C001, expected as union dues.
        for (const char *ym : { "202401", "202402" }) {
            allowance(kSelfServiceEmp, ym, "01", "A001", 3000000);
            deduction(kSelfServiceEmp, ym, "01", "B011", 100000);
            if (unionDues)
                deduction(kSelfServiceEmp, ym, "01", "C001", 20000);
        }
    }
    // Declares a house, a spouse, two children and one elderly person. RegisterSelfService works
    // in the caller's transaction, so the rows last only through the commit here.
    YearSatellites registerDeclared(bool sameAsLastYear = false)
    {
        SelfServiceBase base;
        base.house = true;
        base.mate = true;
        base.children = 2;
        base.elderly = 1;
        db().startTransaction();
        const YearSatellites made
            = RegisterSelfService(db(), kSelfServiceEmp, "2024", base, sameAsLastYear, kSelfServiceUser);
        db().commit();
        return made;
    }
};

TEST_F(SelfServiceTest, ARegistrationWritesTheDeclaredRowAndItsSatellites)
{
    // Runs with and without union dues, because the dues take a donation row of their own and
    // shift the numbers of those after it. The tables are emptied first, since lastYearAndPay
    // plants the same keys on both passes.
    for (const bool dues : { true, false }) {
        exec("DELETE FROM QE023MS");
        exec("DELETE FROM QE023DT");
        exec("DELETE FROM QE021DT");
        exec("DELETE FROM QE020MS");
        exec("DELETE FROM QD112DT");
        exec("DELETE FROM QD111DT");
        lastYearAndPay(dues);
        const YearSatellites made = registerDeclared();
        EXPECT_TRUE(made.dependantRow);
        EXPECT_EQ(made.monthRows, 2);
        EXPECT_EQ(made.unionDues, dues ? 40000 : 0);
        EXPECT_EQ(made.carriedDonations, 2);
        // In "20001" the 2 is the declared children and the last 1 the elderly person, who goes to
        // YCAL_HM2D_OLD70_CNT and not to YCAL_HM1D_FAM_60_CNT. A NULL in any joined column would
        // make the whole text NULL, so the match also proves that the zeros and N flags are really
        // written.
        EXPECT_EQ(scalar("SELECT YCAL_TYPE || YCAL_CALC_YN || YCAL_CLOSE_YN || YCAL_FORG_SMPL_RATE_YN || '|' || "
                         "YCAL_BGN_DATE || '|' || YCAL_END_DATE || '|' || YCAL_HM1D_HOUSE_YN || YCAL_HM1D_MATE_YN || "
                         "YCAL_HM2D_WOMN_YN || YCAL_HM2D_ONE_YN || '|' || YCAL_HM1D_FAM_20_CNT || YCAL_HM1D_FAM_60_CNT "
                         "|| YCAL_HM1D_FAM_YO_CNT || YCAL_HM2D_OBS_CNT || YCAL_HM2D_OLD70_CNT || '|' || "
                         "YCAL_SPCD_TOT_AMT || YCAL_TAXR_3_AMT || YCAL_HM2D_OLD_CNT || '|' || U_EMP_NO FROM QE020MS "
                         "WHERE YCAL_YEAR = '2024'"),
            "1NNN|2024-01-01|2024-12-31|YYNN|20001|000|10200009");
        // Only the shape is fixed: the settlement year followed by four digits.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^2024\\d{4}$"))
                        .match(scalar("SELECT YCAL_MNG_NO FROM QE020MS WHERE YCAL_YEAR = '2024'"))
                        .hasMatch());
        // A new registration is still unconfirmed; ConfirmDeclaration is what fills this date.
        EXPECT_TRUE(scalar("SELECT YCAL_CHECK_DATE FROM QE020MS WHERE YCAL_YEAR = '2024'").isEmpty());
        EXPECT_EQ(rows("SELECT YCAL_SEQ_NO, YCAL_RERA, YCAL_INSU_12_AMT FROM QE023DT WHERE YCAL_YEAR = '2024'"),
            QStringList { "1|0|200000" });
        EXPECT_EQ(count("QE021DT"), "2");
        // The donations carried over follow the union dues' row, or start at 1 without it.
        QStringList expected;
        if (dues)
            expected << QStringLiteral("1|40|2024|40000");
        const int first = dues ? 2 : 1;
        expected << QString::number(first) + QStringLiteral("|40|2019|300000")
                 << QString::number(first + 1) + QStringLiteral("|10|2023|200000");
        EXPECT_EQ(rows("SELECT SEQ_NO, PROV_RERA, PROV_YEAR, PROV_TRAN_AMT FROM QE023MS WHERE YCAL_YEAR = '2024' "
                       "ORDER BY SEQ_NO"),
            expected)
            << dues;
        // Slot 6 takes 2019 and 2023 together.
        EXPECT_EQ(scalar("SELECT YCAL_SPCD_5_KNOW_2_OLD_6_AMT || '|' || YCAL_SPCD_5_ALL_OLD_6_AMT FROM QE020MS WHERE "
                         "YCAL_YEAR = '2024'"),
            "300000|200000");
    }
}

TEST_F(SelfServiceTest, ASecondRegistrationFailsAndWritesNothing)
{
    lastYearAndPay(true);
    registerDeclared();
    // Counts whole tables, both years together, so a stray row under another year would show too.
    const QStringList before = rows("SELECT 'DT', COUNT(*) FROM QE023DT UNION ALL SELECT 'MS', COUNT(*) FROM QE023MS "
                                    "UNION ALL SELECT 'PAY', COUNT(*) FROM QE021DT");
    db().startTransaction();
    // The second call passes an empty declaration. Had it replaced the first, the spouse flag
    // checked at the end would no longer be Y.
    EXPECT_THROW(RegisterSelfService(db(), kSelfServiceEmp, "2024", {}, false, kSelfServiceUser), insa::db::DbError);
    // The function reports refusal by throwing and leaves the open transaction to its caller, who
    // has to roll it back.
    db().rollback();
    EXPECT_EQ(rows("SELECT 'DT', COUNT(*) FROM QE023DT UNION ALL SELECT 'MS', COUNT(*) FROM QE023MS UNION ALL "
                   "SELECT 'PAY', COUNT(*) FROM QE021DT"),
        before);
    EXPECT_EQ(scalar("SELECT YCAL_HM1D_MATE_YN FROM QE020MS WHERE YCAL_YEAR = '2024'"), "Y");
}

TEST_F(SelfServiceTest, SameAsLastYearCopiesThePersonsWithTheirFlagsOnly)
{
    baseRow(kSelfServiceEmp, "2023");
    exec("INSERT INTO QE023DT (YCAL_YEAR, EMP_NO, YCAL_SEQ_NO, YCAL_RERA, YCAL_NAME, YCAL_BASI, YCAL_OLD_YN, "
         "YCAL_CARD_AMT) VALUES ('2023', '10200001', 1, '0', '홍길동', '1', NULL, 500000), "
         "('2023', '10200001', 2, '1', '홍부친', '1', '1', 700000), ('2023', '10200001', 3, '4', '홍아들', '1', NULL, "
         "100000)");
    registerDeclared(true);
    // Relation, name, basic and elderly flags come across, but last year's card amounts of 500000,
    // 700000 and 100000 do not: the employee's own row reads 0 and the others NULL.
    EXPECT_EQ(rows("SELECT YCAL_SEQ_NO, YCAL_RERA, YCAL_NAME, YCAL_BASI, YCAL_OLD_YN, YCAL_CARD_AMT FROM QE023DT "
                   "WHERE YCAL_YEAR = '2024' ORDER BY YCAL_SEQ_NO"),
        (QStringList { "1|0|홍길동|1||0", "2|1|홍부친|1|1|", "3|4|홍아들|1||" }));
}

TEST_F(SelfServiceTest, TheDeclarationMustAgreeWithTheBasicDeductionPersons)
{
    struct Case
    {
        const char *base; // the SET of the base row
        const char *persons; // rows (relation, basic, woman, single, elderly, disabled)
        // Empty when the declaration and the persons agree.
        const char *message;
    };
    // The cases show which relations count together: 1 and 2 against YCAL_HM1D_FAM_60_CNT, and 4,
    // 5 and 7 against YCAL_HM1D_FAM_20_CNT. For example, persons 4 and 5 make two, so a declared 1
    // is refused. Where a parent is listed to test the elderly count, YCAL_HM1D_FAM_60_CNT is set
    // to 1 as well, so that only the elderly count disagrees.
    const Case cases[] = {
        { "YCAL_HM1D_MATE_YN = 'Y'", "('0','1',NULL,NULL,NULL,NULL)", "배우자 공제 여부를 확인해주시기 바랍니다." },
        { "YCAL_HM1D_MATE_YN = 'Y'", "('0','1',NULL,NULL,NULL,NULL), ('3','1',NULL,NULL,NULL,NULL)", "" },
        { "YCAL_HM1D_MATE_YN = 'N'", "('3','1',NULL,NULL,NULL,NULL)", "배우자 공제 여부를 확인해주시기 바랍니다." },
        // A spouse without the basic deduction takes no part.
        { "YCAL_HM1D_MATE_YN = 'N'", "('0','1',NULL,NULL,NULL,NULL), ('3',NULL,NULL,NULL,NULL,NULL)", "" },
        { "YCAL_HM1D_FAM_60_CNT = 1", "('1','1',NULL,NULL,NULL,NULL), ('2','1',NULL,NULL,NULL,NULL)",
            "직계존속 공제 인원을 확인해주시기 바랍니다." },
        { "YCAL_HM1D_FAM_20_CNT = 2", "('4','1',NULL,NULL,NULL,NULL), ('7','1',NULL,NULL,NULL,NULL)", "" },
        { "YCAL_HM1D_FAM_20_CNT = 1", "('4','1',NULL,NULL,NULL,NULL), ('5','1',NULL,NULL,NULL,NULL)",
            "직계비속 공제 인원을 확인해주시기 바랍니다." },
        { "YCAL_HM2D_WOMN_YN = 'Y'", "('0','1',NULL,NULL,NULL,NULL)", "부녀자 공제 여부를 확인해주시기 바랍니다." },
        { "YCAL_HM2D_WOMN_YN = 'Y'", "('0','1','1',NULL,NULL,NULL)", "" },
        { "YCAL_HM2D_ONE_YN = 'N'", "('0','1',NULL,'1',NULL,NULL)", "한부모 공제 여부를 확인해주시기 바랍니다." },
        { "YCAL_HM1D_FAM_60_CNT = 1, YCAL_HM2D_OLD70_CNT = 0", "('1','1',NULL,NULL,'1',NULL)",
            "경로우대 공제 인원을 확인해주시기 바랍니다." },
        { "YCAL_HM2D_OBS_CNT = 2", "('0','1',NULL,NULL,NULL,'1'), ('6','1',NULL,NULL,NULL,'2')", "" },
        { "YCAL_HM2D_OBS_CNT = 0", "('6','1',NULL,NULL,NULL,'1')", "장애 공제 인원을 확인해주시기 바랍니다." },
        // Siblings are not counted against the declaration.
        { "YCAL_HM1D_FAM_YO_CNT = 3", "('6','1',NULL,NULL,NULL,NULL)", "" },
        // Spouse first: the first disagreement wins.
        { "YCAL_HM1D_MATE_YN = 'Y', YCAL_HM2D_OBS_CNT = 5", "('0','1',NULL,NULL,NULL,NULL)",
            "배우자 공제 여부를 확인해주시기 바랍니다." },
        // Without basic-deduction persons every check passes.
        { "YCAL_HM1D_MATE_YN = 'Y', YCAL_HM1D_FAM_20_CNT = 3, YCAL_HM2D_WOMN_YN = 'Y'",
            "('3',NULL,NULL,NULL,NULL,NULL)", "" },
    };
    for (const Case &c : cases) {
        exec("DELETE FROM QE023DT");
        exec("DELETE FROM QE020MS");
        // The three flags start as N, so a case needs to set just the columns it is about.
        exec("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE, YCAL_HM1D_MATE_YN, YCAL_HM2D_WOMN_YN, "
             "YCAL_HM2D_ONE_YN) VALUES ('2024', '10200001', '1', 'N', 'N', 'N')");
        // No WHERE is needed, because the row just inserted is the only one in the table.
        exec(QStringLiteral("UPDATE QE020MS SET %1").arg(QLatin1String(c.base)));
        // ROW_NUMBER gives the listed persons their sequence numbers, so a case can name one
        // person or several without numbering them.
        exec(QStringLiteral("INSERT INTO QE023DT (YCAL_YEAR, EMP_NO, YCAL_SEQ_NO, YCAL_RERA, YCAL_BASI, YCAL_WOMN_YN, "
                            "YCAL_ONE_YN, YCAL_OLD_YN, YCAL_OBST) SELECT '2024', '10200001', ROW_NUMBER() OVER (), "
                            "R.* FROM (VALUES %1) R")
                 .arg(QLatin1String(c.persons)));
        EXPECT_EQ(declarationMismatch(db(), kSelfServiceEmp, "2024"), QString::fromUtf8(c.message))
            << c.base << c.persons;
    }
}

TEST_F(SelfServiceTest, TheConfirmationTakesTheServersTimeOnTheYearEndSettlement)
{
    // Two settlements for the same year, made with types 1 and 2. Both are confirmed below, but
    // only the first may receive a date; the second call passes without an error and leaves its
    // row unstamped.
    baseRow(kSelfServiceEmp, "2024", "1");
    employee("10200002", "김중도", "2010-01-01", "2024-06-30");
    baseRow("10200002", "2024", "2");
    db().startTransaction();
    ConfirmDeclaration(db(), kSelfServiceEmp, "2024", kSelfServiceUser);
    ConfirmDeclaration(db(), "10200002", "2024", kSelfServiceUser);
    db().commit();
    const QString stamp = scalar("SELECT YCAL_CHECK_DATE FROM QE020MS WHERE EMP_NO = '10200001'");
    const QDateTime confirmed = QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // This must stop the test, because secsTo returns 0 for an invalid date and an unreadable
    // stamp would then pass the five-second check.
    ASSERT_TRUE(confirmed.isValid()) << stamp.toStdString();
    // Compared with the database server's clock, so a test machine with a different time does not
    // matter.
    EXPECT_LE(qAbs(confirmed.secsTo(db().serverNow())), 5);
    EXPECT_EQ(scalar("SELECT U_EMP_NO || '|' || U_IP FROM QE020MS WHERE EMP_NO = '10200001'"), "10200009|10.0.0.9");
    EXPECT_TRUE(scalar("SELECT YCAL_CHECK_DATE FROM QE020MS WHERE EMP_NO = '10200002'").isEmpty());
}

TEST_F(SelfServiceTest, TheBirthWindowsOfTheChildAndElderlyBoxes)
{
    struct Case
    {
        const char *resident;
        bool child, elderly;
    };
    // Settlement year 2024 with the child credit from the age of 8.
    const Case cases[] = {
        { "0401013", true, false },
        { "1612314", true, false },
        { "0312313", false, false },
        { "1701014", false, false },
        { "5412311", false, true },
        { "5501012", false, false },
        { "0812314", true, false },
    };
    for (const Case &c : cases) {
        // The seventh digit selects the century: 3 and 4 mean the 2000s, 1 and 2 the 1900s.
        // "0401013" is therefore 2004-01-01 and "5412311" is 1954-12-31.
        const QString birth = birthDateOfResidentNumber(QLatin1String(c.resident), "2024");
        EXPECT_EQ(childBoxEnabled("2024", 8, birth), c.child) << c.resident;
        EXPECT_EQ(elderlyBoxEnabled("2024", birth), c.elderly) << c.resident;
    }
    // The window moves with the settlement year: a birth in 1955 reaches 70 in 2025. Without a
    // birth date the box stays closed.
    EXPECT_TRUE(elderlyBoxEnabled("2025", "1955-12-31"));
    EXPECT_FALSE(elderlyBoxEnabled("2025", ""));
}

} // namespace
