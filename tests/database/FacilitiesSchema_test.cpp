/*
 * Checks the staff facilities tables against what the program expects of them: the column names,
 * the reported widths and two of the constraints. The first two tests walk a list and make one
 * check per entry, so a further table or width needs only a new entry. The third test works the
 * other way round: it runs statements that must fail and reads the database's own error number
 * from the DbError. The tests share no data beyond the connection that the fixture's base class
 * hands out through db() and exec().
 */
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <QStringList>

using namespace insa::db;

namespace {

// Adds nothing to DbTest; GoogleTest uses the class name as the suite name, so the empty class
// gives these tests a suite of their own.
class FacilitiesSchemaTest : public insa::test::DbTest
{
};

// Every table of the staff facilities with every column its screens and procedures name.
const struct
{
    const char *table;
    // One string of names separated by spaces. The compiler joins adjacent literals without adding
    // anything, so a piece that is continued on the next line has to end in a space: without it
    // "CEXP_DOC" and "CEXP_REM" would become the single name "CEXP_DOCCEXP_REM".
    const char *columns;
} kFacilitiesTables[] = {
    { "QC030MS",
        "CEXP_CODE CEXP_1_OWNER_AMT CEXP_1_EMP_AMT CEXP_1_HOLI CEXP_2_OWNER_AMT CEXP_2_EMP_AMT CEXP_2_HOLI CEXP_DOC "
        "CEXP_REM U_EMP_NO U_DATE U_IP" },
    { "QC040MS",
        "EMP_NO CEXP_DATE CEXP_SEQ_NO CEXP_CODE CEXP_CONT CEXP_OWNER_AMT CEXP_EMP_AMT CEXP_AID_AMT CEXP_HOLI "
        "CEXP_SLIP_NO CEXP_REM U_EMP_NO U_DATE U_IP" },
    { "QC050MS",
        "CEXP_YM CEXP_PREV_AMT CEXP_TOT_AMT CEXP_DEDU_PERS_CNT CEXP_DEDU_ADD_PERS_CNT CEXP_DEDU_PERS_AMT CEXP_DEDU_AMT "
        "CEXP_DEDU_ADD_AMT CEXP_REMD_AMT U_EMP_NO U_DATE U_IP" },
    { "QF010MS",
        "EMP_NO CARDNO_RF FOOD10 FOOD30 FOOD50 FOOD60 FOODGBN MONTCNT DAYCNT LUNCHBOX FOOD_BGN_DATE FOOD_REM U_EMP_NO "
        "U_DATE U_IP" },
    { "QI010MS",
        "LODG_TOWN_CODE LODG_BLD_NO LODG_ROOM_NO LODG_POSS_CNT LODG_BGN_DATE LODG_END_DATE LODG_USE_YN LODG_REM "
        "U_EMP_NO U_DATE U_IP" },
    { "QI020MS",
        "LODG_TOWN_CODE LODG_BLD_NO LODG_ROOM_NO LODG_PERS LODG_PERS_TYPE LODG_IN_DATE LODG_OUT_DATE LODG_AMT "
        "LODG_BIGO LODG_ROOM_PHONE LODG_CAR_NUM U_EMP_NO U_DATE U_IP" },
    { "QI030MS", "FIXT_CODE FIXT_NAME U_EMP_NO U_DATE U_IP FIXT_CNT FIXT_PRICE FIXT_USE_YN FIXT_REM" },
    { "QI040MS", "LODG_TOWN_CODE LODG_BLD_NO LODG_ROOM_NO FIXT_CODE FIXT_PAYM_CNT FIXT_REM U_EMP_NO U_DATE U_IP" },
    { "QI050MS", "LODG_TOWN_CODE LEXP_DATE LEXP_ITEM_CODE LEXP_AMT LEXP_REM U_EMP_NO U_DATE U_IP" },
    { "QI080MS",
        "MPCM_CODE MPCM_NAME U_EMP_NO U_DATE U_IP MPCM_BGN_DATE MPCM_END_DATE MPCM_PERS_CNT MPCM_MANAGER MPCM_DEPT "
        "MPCM_REM SORT_ORD" },
    { "QI090MS", "MPCM_CODE MPCM_DATE MPCM_WORK_CNT MPCM_HOLI_CNT MPCM_REM U_EMP_NO U_DATE U_IP" },
    { "QI100MS", "EMP_NO ISSU_DATE ISSU_NO ISSU_CNT USE_ACCU_HOLI U_EMP_NO U_DATE U_IP" },
    { "QI110MS", "CLUB_CODE CLUB_NAME CLUB_AMT U_EMP_NO U_DATE U_IP" },
    { "QI120DT", "MPCM_NO MPCM_PIC U_EMP_NO U_DATE U_IP" },
    { "QI120MS",
        "MPCM_NO MPCM_CODE MPCM_AFF_DEPT_CODE MPCM_ACC_DEPT_CODE MPCM_BGN_DATE MPCM_END_DATE RESI_NO MPCM_K_NAME "
        "MPCM_C_NAME MPCM_FIRST_NAME MPCM_E_NAME MPCM_SEX MPCM_TEL MPCM_MOBI MPCM_EMAIL MPCM_ZIP MPCM_ADDR_1 "
        "MPCM_ADDR_2 MPCM_FOOD_CARD MPCM_FOOD_RETU MPCM_REM U_EMP_NO U_DATE U_IP" },
    { "QI130DT", "FOOD_NO_SEQ FOOD_NO FOOD_APPL_DATE FOOD_KIND PRN_CNT U_EMP_NO U_DATE U_IP" },
    { "QI130MS",
        "FOOD_NO FOOD_APPL_DATE FOOD_ACC_DEPT_CODE FOOD_BREAKFAST_CNT FOOD_LUNCH_CNT FOOD_DINNER_CNT U_EMP_NO U_DATE "
        "U_IP" },
    { "QI151MS", "UPJANG_CODE MENU_CODE MENU_ITEM1 USE_QTY DANGA_AMT USE_YN U_EMP_NO U_DATE U_IP" },
    { "QI160MS",
        "INSA_SEQ EMP_NO EMP_POS_NAME EMP_NAME BIRTH_TYPE R_BIRTH_DATE BIRTH_DATE APPLY_YN U_EMP_NO U_DATE U_IP" },
    { "QI170MS", "EMP_NO USE_DATE SEQ_NO USE_TIME HAIR_KIND HAIR_AMT HAIR_REM HAIR_PAY_YN U_EMP_NO U_DATE U_IP" },
    { "QI180MS", "NIGHT_DATE EMP_NO EMP_MOBIL_NO NIGHT_REM U_EMP_NO U_DATE U_IP" },
    { "QI210MS", "OPEN_CODE FROM_TIME TO_TIME U_EMP_NO U_DATE U_IP" },
    { "QI220MS", "MEMBER_NO DIRECTION PASSTIME" },
    { "QI300MS",
        "APP_GUBUN APP_GUBUN_NAME LIFT_CNT RENTAL_CNT SCHOOL_CNT SN_SLED_CNT GONDORA_CNT WA_SLED_CNT HORSE_CNT "
        "SAUNA_CNT U_EMP_NO U_DATE U_IP" },
    { "QI310MS", "EMP_NO FAM_SEQ_NO FAM_REL_CODE FAM_NAME U_EMP_NO U_DATE U_IP" },
    { "QI320MS",
        "EMP_NO FACI_APPL_DATE FACI_APPL_SEQ_NO FACI_FAM_NAME FACI_JOO_LIFT FACI_HOO_LIFT FACI_LIFT_NUM FACI_RENT_SKI "
        "FACI_RENT_BOARD FACI_SCHOOL FACI_SN_SLED FACI_GONDORA FACI_WA_SLED FACI_HORSE FACI_SAUNA FACI_PUBL_DATE "
        "FACI_PUBL_NO U_EMP_NO U_DATE U_IP" },
};

TEST_F(FacilitiesSchemaTest, EveryTableHasItsColumns)
{
    for (const auto &t : kFacilitiesTables)
        insa::test::expectTableColumns(db(), t.table, t.columns);
}

TEST_F(FacilitiesSchemaTest, CodesAndNumbersHaveTheirWidths)
{
    // A selection of columns, not every one in the list above.
    const struct
    {
        const char *table;
        const char *column;
        // Compared for equality with what columnSize() reports, so a column that has become wider
        // fails just like one that has become narrower.
        int size;
    } cases[] = {
        { "QI080MS", "MPCM_CODE", 4 },
        { "QI080MS", "MPCM_PERS_CNT", 3 },
        { "QI080MS", "SORT_ORD", 3 },
        { "QI090MS", "MPCM_CODE", 4 },
        { "QI090MS", "MPCM_DATE", 10 },
        { "QI110MS", "CLUB_CODE", 4 },
        { "QI120MS", "MPCM_NO", 8 },
        { "QI120MS", "RESI_NO", 256 },
        { "QI120MS", "MPCM_MOBI", 256 },
        { "QI120MS", "MPCM_ADDR_1", 1000 },
        { "QI010MS", "LODG_TOWN_CODE", 2 },
        { "QI300MS", "APP_GUBUN", 2 },
        { "QI050MS", "LEXP_ITEM_CODE", 2 },
        { "QC050MS", "CEXP_YM", 6 },
        { "QF010MS", "CARDNO_RF", 10 },
    };
    // All the checks fail from the same source line, so the message adds the table and column.
    // EXPECT_EQ lets the loop go on, and one run reports every width that differs.
    for (const auto &c : cases)
        EXPECT_EQ(db().columnSize(QLatin1String(c.table), QLatin1String(c.column)), c.size)
            << c.table << "." << c.column;
}

TEST_F(FacilitiesSchemaTest, KeysRefuseDuplicatesAndPhotosNeedTheirPerson)
{
    // This row has to go in without an error: it is the one the next insert collides with, and it
    // stands outside the try block so that a failure here is not taken for the expected one.
    exec("INSERT INTO QI090MS (MPCM_CODE, MPCM_DATE, MPCM_WORK_CNT) VALUES ('0101', '2025-02-01', 3)");
    try {
        // Same code and same day, with only the count changed from 3 to 4, so the refusal shows
        // that the count does not make a row distinct.
        exec("INSERT INTO QI090MS (MPCM_CODE, MPCM_DATE, MPCM_WORK_CNT) VALUES ('0101', '2025-02-01', 4)");
        // Reached only when the insert did not throw. Without it a table that had lost its key
        // would pass the test unnoticed.
        ADD_FAILURE() << "a second headcount of the day";
    } catch (const DbError &e) {
        // 1 is Oracle's number for a violated unique constraint (ORA-00001). Checking it keeps
        // another failure, such as a misspelt column, from counting as the refusal.
        EXPECT_EQ(e.nativeCode(), 1);
    }
    try {
        // The test adds no QI120MS row with this number, so the insert names a person that does
        // not exist.
        exec("INSERT INTO QI120DT (MPCM_NO) VALUES ('17250001')");
        ADD_FAILURE() << "a photo without its person";
    } catch (const DbError &e) {
        // 2291 is Oracle's number for a foreign key whose parent row is not found (ORA-02291).
        EXPECT_EQ(e.nativeCode(), 2291);
    }
}

} // namespace
