/*
 * Runs the SQL text that the employee builders return against a test database and compares the
 * rows, so a case checks what a condition selects, not how it is worded. Whole statements go
 * through fieldsOf, which reads named columns of the first row, while bare conditions go through
 * empNos, which lists the employees they let through. The cases rest on the fixture's three
 * employees, 10240001 to 10240003. Several tests change or add rows with exec on the way, so the
 * order of the statements inside a test matters.
 */
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "tests/framework/lib/sql/BuilderFixture.h"

#include <QDate>
#include <stdexcept>

using insa::db::Query;

namespace {

class EmpSqlTest : public insa::test::BuilderFixture
{
protected:
    // The named fields of the first row, joined by "|"; "-" without a row.
    QString fieldsOf(const QString &sql, const QStringList &names)
    {
        // Only a missing row gives "-". A row with empty fields gives "" for one name and "|" for
        // two, so a test can tell an unknown employee from an unknown name.
        Query q(db(), sql);
        q.exec();
        if (!q.next())
            return "-";
        QStringList out;
        for (const QString &n : names)
            out << q.str(n);
        return out.join(u'|');
    }

    // The condition is put behind "where 1 = 1", so it has to continue a complete condition and
    // refer to the employee as A. An empty condition lists everyone. The fixed order lets the
    // results be compared as lists.
    QStringList empNos(const QString &condition)
    {
        return rows("select A.EMP_NO from QA010MS A where 1 = 1\n" + condition + "\n order by A.EMP_NO");
    }

    static int fullYears(const QDate &birth)
    {
        const QDate today = QDate::currentDate();
        int years = today.year() - birth.year();
        // The year in progress counts only once the birthday is reached: for 2005-02-03 the result
        // is 18 on 2024-02-02 and 19 a day later.
        if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day()))
            --years;
        return years;
    }
};

// The alias may come with or without its dot, and an empty one leaves the columns unqualified. The
// column text ends in a comma, so each statement has to add a last column of its own, here 1 X.
TEST_F(EmpSqlTest, KeyColumnsUnderEveryKindOfAlias)
{
    const struct
    {
        const char *alias;
        const char *table;
    } cases[] = { { "A", "QA010MS A" }, { "B.", "QA010MS B" }, { "", "QA010MS" } };
    for (const auto &c : cases) {
        const QString sql
            = "select\n" + EmpColumnsSQL(EmpColsKey, c.alias) + " 1 X from " + c.table + " where EMP_NO = '10240001'";
        EXPECT_EQ(columns(sql), QStringList({ "EMP_NO", "EMP_K_NAME", "X" })) << c.alias;
        EXPECT_EQ(rows(sql), QStringList({ "10240001|홍길동|1" })) << c.alias;
    }
    // An alias goes into the statement as a name and cannot be quoted like a value, so this text
    // has to be refused before any SQL is built.
    EXPECT_THROW(EmpColumnsSQL(EmpColsKey, "A; drop table QA010MS"), std::invalid_argument);
}

TEST_F(EmpSqlTest, BasicGroupWithCurrentNamesAndNamesFromOrders)
{
    // EMP_SOCID is the masked resident number; the personnel group further down returns all
    // thirteen digits as EMP_SOC_ID.
    const QStringList current = { "EMP_NO", "EMP_SOCID", "EMP_KIND_NAME", "EMP_POS_NAME", "EMP_CLS_NAME",
        "EMP_AFF_DEPT_NAME", "EMP_SEX_TYPE_NAME", "TMP_TODAY" };
    EXPECT_EQ(fieldsOf(EmpSQL("10240001", EmpColsBasic, {}, "2024-06-01"), current),
        "10240001|900101-123****|정규직|과장|1급|급여반|남|" + db().serverDate());

    // With the last argument true the ANN_ names follow the orders: 2023-06-01 gives the earlier
    // position and department, 2024-06-01 the later ones. EMP_POS_CODE stays 03 on both dates
    // because it comes from the master row.
    const QStringList fromOrders = { "ANN_KIND_NAME", "ANN_POS_NAME", "ANN_AFF_DEPT_NAME", "EMP_POS_CODE" };
    EXPECT_EQ(fieldsOf(EmpSQL("10240001", EmpColsBasic, {}, "2024-06-01", true), fromOrders), "|과장|급여반|03");
    EXPECT_EQ(fieldsOf(EmpSQL("10240001", EmpColsBasic, {}, "2023-06-01", true), fromOrders), "|사원|인사팀|03");
    // Positions as of the code date, the department as of the as-of date.
    Query q(db(),
        "select\n" + EmpColumnsSQL(EmpColsBasic, "A", "2024-06-01", true, "2023-06-01")
            + " 1 X from QA010MS A where A.EMP_NO = '10240001'");
    q.exec();
    // Stops the test when there is no row, since the next line reads fields from it.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str("ANN_POS_NAME") + "|" + q.str("ANN_AFF_DEPT_NAME"), "사원|급여반");

    // Without an as-of date the department is taken as of the retirement date (today while in
    // service): 1110 did not exist in the chart of 2023.
    EXPECT_EQ(fieldsOf(EmpSQL("10240002", EmpColsBasic), { "EMP_AFF_DEPT_NAME" }), "");
    // A given as-of date takes the place of that default, and on 2024-06-01 the department has a
    // name.
    EXPECT_EQ(fieldsOf(EmpSQL("10240002", EmpColsBasic, {}, "2024-06-01"), { "EMP_AFF_DEPT_NAME" }), "인사파트");
    EXPECT_EQ(
        fieldsOf(EmpSQL("10240003", EmpColsBasic), { "EMP_AFF_DEPT_NAME", "EMP_SOCID" }), "인사팀|050203-412****");
    EXPECT_EQ(fieldsOf(EmpSQL("10249999", EmpColsBasic), { "EMP_NO" }), "-");
    // The extra condition is added to the employee number, so an existing employee of another kind
    // gives no row.
    EXPECT_EQ(fieldsOf(EmpSQL("10240001", EmpColsKey, SqlExpr(" and A.EMP_KIND_CODE = '02'")), { "EMP_NO" }), "-");
}

TEST_F(EmpSqlTest, PersonnelAndEmploymentGroups)
{
    // These values feed checks in the whole test: 2100 becomes the accounting department's name, O
    // the foreigner's label and birth type 2 the calendar name read in the last line.
    exec("UPDATE QA010MS SET EMP_ACC_DEPT_CODE = '2100', EMP_BIRTH_TYPE = '2', EMP_CNTRY_IO_TYPE = 'O' WHERE EMP_NO = "
         "'10240001'");
    const QString date = "2024-06-01";
    EXPECT_EQ(fieldsOf(EmpSQL("10240001", EmpColsPersonnel, {}, date),
                  { "EMP_SOC_ID", "AGE", "EMP_KIND_NAME", "EMP_DUTY_NAME", "EMP_AFF_DEPT_NAME", "EMP_ACC_DEPT_NAME" }),
        "9001011234567|" + QString::number(fullYears(QDate(1990, 1, 1))) + "|정규직|팀장|급여반|매장");
    // The seventh digit of the resident number gives the century: 050203-4 is 2005-02-03, while
    // 900101-1 above is 1990-01-01.
    EXPECT_EQ(fieldsOf(EmpSQL("10240003", EmpColsPersonnel, {}, date), { "AGE", "EMP_ACC_DEPT_NAME" }),
        QString::number(fullYears(QDate(2005, 2, 3))) + "|");
    EXPECT_EQ(fieldsOf(EmpSQL("10240002", EmpColsPersonnel, {}, date), { "AGE" }), ""); // no resident number
    EXPECT_EQ(fieldsOf(EmpSQL("10240001", EmpColsEmployment),
                  { "EMP_ENT_DATE", "EMP_WORK_YN", "EMP_SEX_TYPE_NAME", "EMP_CNTRY_IO_TYPE_NAME" }),
        "2020-03-02|Y|남|외국인");
    // The employment group has no key columns, and no birth date: that is a particular, which
    // only the personnel group reads on a shared server.
    const QStringList employment = columns(EmpSQL("10240001", EmpColsEmployment));
    // The column names are compared because an empty value would not show whether a column was
    // selected. On the list, contains looks for a whole name; on the joined text below it finds
    // any column with BIRTH in its name.
    EXPECT_FALSE(employment.contains("EMP_K_NAME"));
    EXPECT_FALSE(employment.join(u' ').contains("BIRTH"));
    // Nor the union flags, which only the HR, personnel and pay groups read on a shared server.
    EXPECT_FALSE(employment.join(u' ').contains("LUNI"));
    // Nor do the personnel codes carry the master's schooling without the schooling group.
    EXPECT_FALSE(columns(EmpSQL("10240001", EmpColsPersonnel)).join(u' ').contains("SCH"));
    exec("UPDATE QA010MS SET EMP_LUNI_YN = 'Y' WHERE EMP_NO = '10240001'");
    // The two flags are read separately: setting one leaves the other empty.
    EXPECT_EQ(fieldsOf(EmpSQL("10240001", EmpColsUnion), { "EMP_LUNI_YN", "EMP_NEWLUNI_YN" }), "Y|");
    EXPECT_EQ(fieldsOf(EmpSQL("10240001", EmpColsPersonal), { "EMP_BIRTH_TYPE_NAME" }), "양력");
}

TEST_F(EmpSqlTest, FamilyPersonalAndSchoolingGroups)
{
    // The address and the mobile number are stored through two database functions, and the family
    // group has to return both as the plain text that went in.
    exec(
        "UPDATE QA010MS SET EMP_ADDR1 = FN_ZA010MS_10('강원도 평창군'), EMP_MOBIL_NO = FN_ZA010MS_03('010-1234-5678'), "
        "EMP_MARRY_TYPE = '2', EMP_RECOM_IO_TYPE = 'X' WHERE EMP_NO = '10240001'");
    EXPECT_EQ(fieldsOf(EmpSQL("10240001", EmpColsFamily), { "EMP_ADDR1", "EMP_MOBIL_NO", "EMP_EMAIL" }),
        "강원도 평창군|010-1234-5678|");
    // The marital status and the household head are particulars, which only the personnel group
    // reads on a shared server.
    EXPECT_FALSE(columns(EmpSQL("10240001", EmpColsFamily)).join(u' ').contains("MARRY"));
    EXPECT_FALSE(columns(EmpSQL("10240001", EmpColsFamily)).join(u' ').contains("HOUSE"));
    EXPECT_EQ(fieldsOf(EmpSQL("10240001", EmpColsPersonal), { "EMP_RECOM_IO_TYPE_NAME", "EMP_MARRY_TYPE_NAME" }),
        "없음|기혼");

    // Names for the codes used further down: 01, 10 and 100 together lead to the major, and 04, 02
    // and U1 to the school.
    exec("INSERT INTO QJ030MS (CLAS_CODE, COUR_CODE, COUR_NAME) VALUES ('01', '10', '공학')");
    exec("INSERT INTO QJ030DT (CLAS_CODE, COUR_CODE, SUBJ_CODE, SUBJ_NAME) VALUES ('01', '10', '100', '전산학')");
    exec("INSERT INTO QJ020MS (EDUC_CLAS, AREA_CODE, EDUC_CODE, EDUC_NAME) VALUES ('04', '02', 'U1', '한국대학교')");
    code("Q028", "03", "고등학교", "");
    exec("UPDATE QA010MS SET EMP_SCH_CODE = '03' WHERE EMP_NO = '10240001'");
    // There is no QA030MS row yet, so this name can only come from the master's own EMP_SCH_CODE.
    EXPECT_EQ(fieldsOf(EmpSQL("10240001", EmpColsPersonnel | EmpColsSchooling), { "EMP_SCH_NAME" }), "고등학교");
    exec("INSERT INTO QA030MS (EMP_NO, SCHS_ENT_YM, SCHS_GRA_YM, SCHS_CODE, SCHS_COMP_BA_TYPE) VALUES ('10240001', "
         "'200503', '200802', '03', '1')");
    exec("INSERT INTO QA030MS (EMP_NO, SCHS_ENT_YM, SCHS_GRA_YM, SCHS_CODE, SCHS_COMP_BA_TYPE, SCHS_MJR_CLAS_CODE, "
         "SCHS_MJR_COUR_CODE, SCHS_MJR_SUBJ_CODE, SCHS_SCHL_CLAS_CODE, SCHS_SCHL_AREA_CODE, SCHS_SCHL_EDUC_CODE) "
         "VALUES ('10240001', '200803', '201202', '04', '1', '01', '10', '100', '04', '02', 'U1')");
    // Two schools are on file, yet the second set of columns stays empty: the university fills the
    // first set and the high school, code 03, is left out.
    EXPECT_EQ(fieldsOf(EmpSQL("10240001", EmpColsSchooling),
                  { "SCHS_NAME_1", "SCHS_MJR_SUBJ_NAME_1", "SCHS_NAME_2", "SCHS_MJR_SUBJ_NAME_2" }),
        "대학교|전산학||");
    const QString extras = "select " + EmpExtraColumnSQL(5, "A") + " S5, " + EmpExtraColumnSQL(6, "A") + " S6, "
        + EmpExtraColumnSQL(7, "A") + " S7 from QA010MS A order by A.EMP_NO";
    // Employees without schooling still give a row, with three empty fields, so these columns
    // never drop anyone from the list.
    EXPECT_EQ(rows(extras), QStringList({ "대학교|전산학|한국대학교", "||", "||" }));
    // Number 8 takes no alias and reads R_TEAM_CODE from the surrounding query. Read in fours the
    // text is 0000, 1000, 1100, 1110, 1111, and the name returned is that of 1110, not of the last
    // code.
    EXPECT_EQ(rows("select " + EmpExtraColumnSQL(8) + " TEAM from (select '00001000110011101111' R_TEAM_CODE) T"),
        QStringList({ "인사파트" }));
    // An unknown number gives empty text and does not throw, unlike a bad alias or a bad set of
    // kinds.
    EXPECT_EQ(EmpExtraColumnSQL(9, "A"), "");

    // Every group at once runs on both engines and gives one row per employee.
    EXPECT_EQ(rows("select\n" + EmpColumnsSQL(0xFF, "A", "2024-06-01", true) + " 1 X from QA010MS A").size(), 3);
}

// Without a to-date only the from-date is tested: on 2023-07-01 the employee who left the day
// before is gone, and on 2024-02-01 a start of work in March does not count yet.
TEST_F(EmpSqlTest, InServiceDuringAPeriod)
{
    const struct
    {
        SqlArg from, to;
        // When true, service begins with the start of work and not with the entry date.
        bool workStart;
        QStringList expected;
    } cases[] = {
        { "2023-06-30", {}, false, { "10240001", "10240002" } }, // left on the day: still in service
        { "2023-07-01", {}, false, { "10240001" } },
        { "2024-02-01", {}, false, { "10240001", "10240003" } },
        { "2024-02-01", {}, true, { "10240001" } }, // 10240003 starts work on 03-01
        { "2024-02-01", "2024-03-01", true, { "10240001", "10240003" } },
        { "2019-01-01", "2019-12-31", false, {} },
        { SqlExpr("A.EMP_ENT_DATE"), {}, false, { "10240001", "10240002", "10240003" } },
        { "2024-13-01", {}, false, {} },
    };
    // With A.EMP_ENT_DATE each employee is tested on their own first day, so all three match.
    // 2024-13-01 is no date and has to select nobody without a database error.
    for (const auto &c : cases)
        EXPECT_EQ(empNos(InServiceSQL(c.from, c.to, {}, "A", c.workStart)), c.expected) << c.from.text().toStdString();
    EXPECT_EQ(empNos(InServiceSQL("2024-06-01", {}, "10240003", "A.")), QStringList({ "10240003" }));
    // The text of an SqlExpr is used as it stands, so this one brings its own quotes; the plain
    // number above does not need them.
    EXPECT_EQ(empNos(InServiceSQL("2024-06-01", {}, SqlExpr("'10240001'"), "A")), QStringList({ "10240001" }));
}

TEST_F(EmpSqlTest, EmployeeKinds)
{
    const struct
    {
        int kinds;
        bool include;
        QStringList expected;
    } cases[] = {
        { EmpKindAll, true, { "10240001", "10240002", "10240003" } },
        { EmpKindRegular | EmpKindOther, true, { "10240001", "10240002" } },
        { EmpKindRegular | EmpKindOther, false, { "10240003" } },
        { EmpKindContract, true, { "10240003" } },
        { EmpKindAll | EmpKindContract, false, { "10240001", "10240002" } },
    };
    // In the last case EmpKindAll stands beside EmpKindContract and only contract staff are
    // excluded, so the single kind decides.
    for (const auto &c : cases)
        EXPECT_EQ(empNos(EmpKindFilter(c.kinds, "A", c.include)), c.expected) << c.kinds << c.include;
    // Naming no kind, or excluding all of them, leaves nothing to select; both throw instead of
    // returning a condition.
    EXPECT_THROW(EmpKindFilter(0, "A"), std::invalid_argument);
    EXPECT_THROW(EmpKindFilter(EmpKindAll, "A", false), std::invalid_argument);
}

// An exception counts when it overlaps the period, with both ends included. The one from 03-10 to
// 03-20 is found from 03-20 on and up to 03-10, but not from 03-21 on or up to 03-09.
TEST_F(EmpSqlTest, WorkExceptionsAtTheBoundariesOfThePeriod)
{
    exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_WORK_EXCP_YN, WKEX_HOLI_EXCP_YN) "
         "VALUES ('10240001', '2024-03-10', '2024-03-20', 'Y', 'N')");
    exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_WORK_EXCP_YN, WKEX_HOLI_EXCP_YN) VALUES ('10240003', "
         "'2024-03-15', 'N', 'Y')");
    const struct
    {
        const char *from, *to;
        // The first employee is exempt from work only and the second from holidays only. From
        // 03-16 on both periods apply, so there the kind alone decides who is found.
        int kinds;
        QStringList expected;
    } cases[] = {
        { "2024-03-20", "2024-03-31", WorkExcpAny, { "10240001", "10240003" } }, // ends on the from-date
        { "2024-03-21", "2024-03-31", WorkExcpAny, { "10240003" } }, // open end
        { "2024-03-01", "2024-03-10", WorkExcpAny, { "10240001" } }, // starts on the to-date
        { "2024-03-01", "2024-03-09", WorkExcpAny, {} },
        { "2024-03-01", "", WorkExcpAny, {} }, // to-date = from-date
        { "2024-03-12", "", WorkExcpWork, { "10240001" } },
        { "2024-03-16", "2024-03-31", WorkExcpWork, { "10240001" } },
        { "2024-03-16", "2024-03-31", WorkExcpHoli, { "10240003" } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(empNos(WorkExceptionFilter(SqlExpr("A.EMP_NO"), c.from, c.to, c.kinds)), c.expected)
            << c.from << " " << c.to << " " << c.kinds;
    // The last argument turns the filter round and keeps the employees without an exception.
    EXPECT_EQ(empNos(WorkExceptionFilter(SqlExpr("A.EMP_NO"), "2024-03-16", "2024-03-31", WorkExcpAny, {}, true)),
        QStringList({ "10240002" }));
    // A fixed number does not depend on the row being tested: as 10240003 has an exception, the
    // condition holds for everyone.
    EXPECT_EQ(empNos(WorkExceptionFilter("10240003", "2024-03-16", "2024-03-31", WorkExcpAny)),
        QStringList({ "10240001", "10240002", "10240003" }));
    // The extra condition works inside the filter's own query, where WE2 carries the employee's
    // kind, and so drops 10240003.
    EXPECT_EQ(empNos(WorkExceptionFilter(SqlExpr("A.EMP_NO"), "2024-03-16", "2024-03-31", WorkExcpAny,
                  SqlExpr("    and WE2.EMP_KIND_CODE = '01'"))),
        QStringList({ "10240001" }));
    EXPECT_THROW(WorkExceptionFilter("10240001", "2024-03-01", "", 0x08), std::invalid_argument);
}

// An employee number made to widen a condition never reaches the SQL text.
TEST_F(EmpSqlTest, EmployeeNumbersCannotWidenAnyBuilder)
{
    // Put between quotes unchanged, this text would add a comparison that is true for every row.
    // Taken as a value it is a number nobody has.
    const QString evil = "1' or '1'='1";
    // These rows give a widened condition something to find; without them an empty result would
    // prove nothing.
    exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_WORK_EXCP_YN) VALUES ('10240001', '2024-01-01', 'Y')");
    exec("INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE) VALUES ('10240001', '2024-03-01', '05')");
    EXPECT_EQ(rows(EmpSQL(evil, EmpColsKey)), QStringList());
    EXPECT_EQ(rows(EmpSQL("10240001", EmpColsKey)).size(), 1);
    EXPECT_EQ(rows(AnnAsOfSQL(evil, "2024-06-01", "ANN_SEQ_NO", {}, {}, false, false)), QStringList());
    EXPECT_EQ(empNos(InServiceSQL("2024-06-01", {}, evil, "A")), QStringList());
    EXPECT_EQ(empNos(WorkExceptionFilter(evil, "2024-06-01", "", WorkExcpAny)), QStringList());
    // Turned round, the filter keeps all three because nobody with this number has an exception. A
    // widened condition would find the row of 10240001 and keep none.
    EXPECT_EQ(empNos(WorkExceptionFilter(evil, "2024-06-01", "", WorkExcpAny, {}, true)).size(), 3);
    EXPECT_EQ(rows(RefTableSQL(2, evil, "2024-06-01", {}, {}, {}, false)), QStringList());
    // The same call with a real number finds its row, so the empty list above is due to the number
    // and not to the date or the table.
    EXPECT_EQ(rows(RefTableSQL(2, "10240001", "2024-06-01", {}, {}, "EMP_NO", false)), QStringList({ "10240001" }));
}

} // namespace
