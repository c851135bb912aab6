/*
 * Checks the attendance tables of the test database against fixed expectations: the names and
 * order of the columns, the widths of selected columns, and the errors raised by broken keys. The
 * first two tests walk through tables of cases and ask the database for its own description, while
 * the last one inserts rows and reads the error numbers. A failing case is reported with its
 * table, column or statement, and the loop goes on to the next one.
 */
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <QStringList>

using namespace insa::db;

namespace {

class AttendanceSchemaTest : public insa::test::DbTest
{
};

// Every table of work plans, attendance, overtime, closing and leave balances, and the calendar,
// with every column in the order of the definition.
const struct
{
    const char *table;
    // Names separated by single spaces, in the order of the table and not by meaning: QB023MS has
    // MIN_HOLI_CNT and MAX_HOUR_CNT after U_IP. A new column belongs at the place where the table
    // has it.
    const char *columns;
} kAttendanceTables[] = {
    { "QB010MS",
        "WORK_DATE DEPT_CODE WORK_PART WORK_S_TIME WORK_E_TIME WORK_O_TIME WORK_N_TIME USE_YN U_EMP_NO U_DATE U_IP" },
    { "QB020MS",
        "PLAN_MONT EMP_NO PLAN_DATE WORK_KIND WORK_PART WORK_REM MEAL REPL_DATE WORK_REPL_KIND TEAM_APPR_YN "
        "BON_APPR_YN AFF_APPR_YN FINA_APPR_YN U_EMP_NO U_DATE U_IP" },
    { "QB021MS",
        "PLAN_MONT EMP_NO PLAN_DATE WORK_KIND WORK_PART WORK_REM REPL_DATE WORK_REPL_KIND TEAM_APPR_YN "
        "AFF_APPR_YN FINA_APPR_YN U_EMP_NO U_DATE U_IP" },
    { "QB023MS",
        "WORK_CAHSU PLAN_FROM_DATE PLAN_TO_DATE WEEK_DAY_CNT WEEK_END_CNT U_EMP_NO U_DATE U_IP MIN_HOLI_CNT "
        "MAX_HOUR_CNT" },
    { "QB024MS", "PLAN_MONT PLAN_FROM_DATE PLAN_TO_DATE U_EMP_NO U_DATE U_IP" },
    { "QB030MS",
        "EMP_NO WKEX_BGN_DATE WKEX_END_DATE WKEX_WORK_EXCP_YN WKEX_HOLI_EXCP_YN U_EMP_NO U_DATE U_IP "
        "WKEX_ACCU_EXCP_YN WKEX_REM" },
    { "QB040MS",
        "WORK_DATE EMP_NO WORK_KIND U_EMP_NO U_DATE U_IP WORK_PART ATTE_TIME LEAV_TIME WORK_REM TEAM_APPR_YN "
        "BON_APPR_YN AFF_APPR_YN FINA_APPR_YN INPUT_DATE INPUT_EMP_NO" },
    { "QB060MS",
        "WORK_DATE EMP_NO BGN_TIME END_TIME DAY_E_OT DAY_S_OT DAY_N_OT OT_REAS BIGO SECT_APPR_YN PART_APPR_YN "
        "BON_APPR_YN AFF_APPR_YN FINA_APPR_YN U_EMP_NO U_DATE U_IP" },
    { "QB070MS",
        "WORK_DATE EMP_NO BGN_TIME END_TIME DAY_E_OT DAY_S_OT DAY_N_OT OT_REAS SECT_APPR_YN PART_APPR_YN "
        "AFF_APPR_YN U_EMP_NO U_DATE U_IP" },
    { "QB080MS", "CLOS_MONT WORK_CLOS OT_CLOS PAYM_CLOS U_EMP_NO U_DATE U_IP" },
    { "QB090MS", "WORK_DATE EMP_NO GUBUN WORK_TIME WORK_PHOTO U_EMP_NO U_DATE U_IP" },
    { "QZ010MS", "WORK_DATE EMP_NO GUBUN WORK_TIME U_EMP_NO U_DATE U_IP" },
    { "QB100MS",
        "WORK_MONT EMP_NO WEEK_HOLI SAT_HOLI PAY_HOLI ACCU_HOLI MONT_HOLI YEAR_HOLI T_YEAR_HOLI FIXE_HOLI "
        "T_FIXE_HOLI MENS_HOLI N_REST_HOLI N_ACCU_HOLI N_MONT_HOLI N_YEAR_HOLI N_FIXE_HOLI N_MENS_HOLI "
        "N_SALE_HOLI N_BUSY_HOLI N_CLO_HOLI R_ACCU_HOLI R_MONT_HOLI R_YEAR_HOLI TR_YEAR_HOLI R_FIXE_HOLI "
        "TR_FIXE_HOLI P_MONT_HOLI P_ACCU_HOLI B_YEAR_HOLI PRE_R_YEAR_HOLI PRE_TR_YEAR_HOLI U_EMP_NO U_DATE U_IP" },
    { "QB130MS", "DELI_S_DATE EMP_NO DELI_E_DATE U_EMP_NO U_DATE U_IP" },
    { "ZX020MS", "CALN_DATE YOIL_CODE HOLIDAY_NAME U_EMP_NO U_DATE U_IP" },
};

TEST_F(AttendanceSchemaTest, EveryTableHasItsColumnsInOrder)
{
    for (const auto &t : kAttendanceTables) {
        // The try stands inside the loop so that a table that raises an error is reported and the
        // ones after it are still compared.
        try {
            // Comparing the whole joined list catches a missing, an added and a moved column in
            // one check.
            EXPECT_EQ(insa::test::tableColumns(db(), QString::fromLatin1(t.table)).join(u' '), QLatin1String(t.columns))
                << t.table;
        } catch (const DbError &e) {
            ADD_FAILURE() << t.table << ": " << e.message().toStdString();
        }
    }
}

TEST_F(AttendanceSchemaTest, ColumnWidthsFollowTheForms)
{
    const struct
    {
        const char *table;
        const char *column;
        // Width in characters, which follows the text form of the value: '2024-01-02' takes 10,
        // '20250101' takes 8, '202401' takes 6 and '0900' takes 4.
        int size;
    } cases[] = {
        { "QB010MS", "WORK_DATE", 10 },
        { "QB010MS", "DEPT_CODE", 4 },
        { "QB010MS", "WORK_PART", 3 },
        { "QB010MS", "WORK_S_TIME", 4 },
        { "QB020MS", "PLAN_MONT", 6 },
        { "QB020MS", "EMP_NO", 8 },
        { "QB020MS", "MEAL", 1 },
        { "QB023MS", "WORK_CAHSU", 10 },
        { "QB023MS", "PLAN_FROM_DATE", 10 },
        { "QB030MS", "WKEX_ACCU_EXCP_YN", 1 },
        { "QB040MS", "WORK_KIND", 2 },
        { "QB040MS", "WORK_PART", 3 },
        { "QB040MS", "ATTE_TIME", 4 },
        { "QB040MS", "INPUT_DATE", 19 },
        { "QB060MS", "END_TIME", 4 },
        { "QB080MS", "CLOS_MONT", 6 },
        { "QB100MS", "WORK_MONT", 6 },
        { "QB130MS", "DELI_E_DATE", 10 },
        { "ZX020MS", "CALN_DATE", 8 },
        { "ZX020MS", "YOIL_CODE", 1 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(db().columnSize(c.table, c.column), c.size) << c.table << "." << c.column;
}

TEST_F(AttendanceSchemaTest, KeysRefuseDuplicatesAndUnknownEmployees)
{
    // The department and the employee come first because other tables refer to them. The rows
    // after them are the originals that the duplicates below collide with.
    exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('2300', '식음팀')");
    exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('10240001', '홍길동')");
    exec("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, USE_YN) VALUES ('2024-01-01', '2300', '01', 'Y')");
    exec("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE) VALUES ('202401', '10240001', '2024-01-02')");
    exec("INSERT INTO QB100MS (WORK_MONT, EMP_NO, R_ACCU_HOLI) VALUES ('202401', '10240001', 1.5)");
    // Employee 16240001 has no row in QA010MS, and the insert must still succeed: QB090MS takes
    // entries for numbers that the employee table doesn't know.
    exec("INSERT INTO QB090MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) VALUES ('2024-01-02', '16240001', '1', "
         "'202401020855')");
    const struct
    {
        const char *sql;
        // The expected error in Oracle's numbering: 1 for a duplicate key, 2291 for a missing
        // parent row, such as department 9999, and 1400 for a null in a mandatory column. A
        // refusal for another reason therefore fails the test too.
        int native;
    } cases[] = {
        { "INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, USE_YN) VALUES ('2024-01-01', '2300', '01', 'Y')", 1 },
        { "INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, USE_YN) VALUES ('2024-01-01', '9999', '01', 'Y')",
            2291 },
        { "INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE) VALUES ('202401', '10240001', '2024-01-02')", 1 },
        { "INSERT INTO QB060MS (WORK_DATE, EMP_NO) VALUES ('2024-01-02', '10249999')", 2291 },
        { "INSERT INTO QB100MS (WORK_MONT, EMP_NO) VALUES ('202401', '10240001')", 1 },
        { "INSERT INTO QB024MS (PLAN_MONT) VALUES (NULL)", 1400 },
        { "INSERT INTO ZX020MS (CALN_DATE) VALUES (NULL)", 1400 },
    };
    for (const auto &c : cases) {
        try {
            exec(QString::fromUtf8(c.sql));
            // Reached only when the insert raised no error, which means that the constraint is
            // absent.
            ADD_FAILURE() << c.sql << " was accepted";
        } catch (const DbError &e) {
            EXPECT_EQ(e.nativeCode(), c.native) << c.sql;
        }
    }
    // The refused duplicate named no R_ACCU_HOLI, so the value 1.5 shows that the first row was
    // left untouched and that the column keeps fractions.
    EXPECT_EQ(scalar("SELECT R_ACCU_HOLI FROM QB100MS WHERE EMP_NO = '10240001'"), "1.5");
}

} // namespace
