/*
 * Runs the SQL texts made by the builders against the seeded database and compares the rows,
 * column names or single values they return. Most tests walk a table of arguments and expected
 * texts, with values passed either as plain strings or as SqlExpr, which stands for an SQL
 * expression such as a column of the outer query. Expected values depend on the records entered by
 * the base fixture, and some tests add further records before they query. Text that is not a valid
 * code or date finds nothing, whereas a malformed group, code list or column alias throws while
 * the statement is being built.
 */
#include "framework/lib/CodeListSql.h"
#include "framework/lib/CodeSql.h"
#include "platform/db/DbError.h"
#include "tests/framework/lib/sql/BuilderFixture.h"

#include <stdexcept>

using insa::db::DbError;
using insa::db::Query;

namespace {

class CodeSqlTest : public insa::test::BuilderFixture
{
protected:
    void SetUp() override
    {
        BuilderFixture::SetUp();
        // Codes of two and of three characters in one group.
        code("T001", "15", "두자리", "2");
        // The sort numbers oppose the codes: ordered by DETAIL the group reads 15, 150, but in
        // display order 150, 15.
        code("T001", "150", "세자리", "1");
        // Plays the outer query in the sub-select tests. Keys 15 and 150 match the codes above and
        // carry dates from different chart versions; 99 matches no code and has a NULL date.
        exec("CREATE TABLE ZT_ROWS (K VARCHAR(3), D VARCHAR(10))");
        exec("INSERT INTO ZT_ROWS VALUES ('15', '2022-06-01')");
        exec("INSERT INTO ZT_ROWS VALUES ('150', '2024-06-01')");
        exec("INSERT INTO ZT_ROWS VALUES ('99', NULL)");
    }
};

TEST_F(CodeSqlTest, CodeNameLooksUpValuesOfAnyLengthAndColumnsOfTheOuterQuery)
{
    const struct
    {
        SqlArg detail;
        const char *expected;
    } cases[] = {
        { "15", "두자리" }, { "150", "세자리" }, { "16", "" }, // no such code
        { "1' or '1'='1", "" }, // not a code: matches nothing
    };
    // The condition K = '15' leaves exactly one outer row, so a code that is not found appears as
    // one empty string and not as an empty list.
    for (const auto &c : cases)
        EXPECT_EQ(rows("select " + CodeNameSQL("T001", c.detail) + " N from ZT_ROWS where K = '15'"),
            QStringList { QString::fromUtf8(c.expected) })
            << c.detail.text().toStdString();

    // With SqlExpr the code is read from each outer row, so one statement looks up a different
    // name per row; 99 gives NULL, shown as empty text.
    EXPECT_EQ(rows("select K, " + CodeNameSQL("T001", SqlExpr("Z.K")) + " N from ZT_ROWS Z order by K"),
        QStringList({ "15|두자리", "150|세자리", "99|" }));
    // The whole list, every column; the group's codes in order of their code.
    EXPECT_EQ(rows(CodeNameSQL("T001", {}, SqlExpr("   and ITEM15 is not null"), {}, false) + "\n order by DETAIL"),
        QStringList({ "2|15|두자리", "1|150|세자리" }));
    // The final false yields a bare select instead of a bracketed sub-select, which is also what
    // allows an "order by" to be appended above.
    EXPECT_EQ(columns(CodeNameSQL("T001", "15", {}, "DETAIL_NAME", false)), QStringList({ "DETAIL_NAME" }));
    // The group name is checked when the text is built, so this throws without running a query. A
    // detail value of the same shape is accepted and simply matches nothing.
    EXPECT_THROW(CodeNameSQL("T001' or 'x", "15"), std::invalid_argument);
}

TEST_F(CodeSqlTest, DepartmentPathAsOfADate)
{
    // The expected texts follow this order of columns. R_CODE strings together the four-character
    // codes from the root down, so 1100 in 2022 gives 0000, 2000, 1100. R_NAME leaves out the root
    // unless the root itself is asked for, and L_NAME is indented by one space per level. For
    // 1111, on level five, R_SECT_CODE stops after four codes while R_TEAM_CODE has all five.
    const QString fields = "R_CODE,R_NAME,R_SECT_CODE,R_TEAM_CODE,L_NAME,SORT_ORD,DEPT_CODE,DEPT_NAME";
    const struct
    {
        const char *dept;
        // Accepted with or without hyphens: 20240601 finds the same version as 2024-06-01.
        const char *date;
        bool all;
        const char *expected; // empty: no row
    } cases[] = {
        { "1100", "2022-06-01", false,
            "000020001100|영업본부－인사팀|000020001100|000020001100|   인사팀|1|1100|인사팀" },
        { "1100", "20240601", false,
            "000010001100|경영본부－인사팀|000010001100|000010001100|   인사팀|1|1100|인사팀" },
        { "1111", "2024-06-01", false,
            "00001000110011101111|경영본부－인사팀－인사파트－급여반|0000100011001110|00001000110011101111|     "
            "급여반|1|1111|급여반" },
        { "0000", "2024-06-01", false, "0000|회사|0000|0000| 회사|1|0000|회사" },
        { "1110", "2022-06-01", false, "" }, // not in the chart of that time
        { "2100", "2024-06-01", false, "" }, // not affiliated
        { "2100", "2024-06-01", true, "000020002100|영업본부－매장|000020002100|000020002100|   매장|1|2100|매장" },
        { "1100", "2024-02-30", false, "" }, // not a date: nothing
        { "1100' or '1'='1", "2024-06-01", true, "" },
    };
    for (const auto &c : cases) {
        const QStringList got = rows(DeptPathSQL(c.dept, c.date, fields, c.all, {}, false, false));
        // An empty expected text means no row at all, hence the comparison with an empty list and
        // not with one empty string.
        EXPECT_EQ(got, *c.expected ? QStringList { QString::fromUtf8(c.expected) } : QStringList())
            << c.dept << " " << c.date;
    }
    // The sub-select forms: a field list chooses the columns in the builder's order.
    EXPECT_EQ(columns("select * from " + DeptPathSQL("1100", "2024-06-01", "DEPT_NAME,R_CODE") + " T"),
        QStringList({ "R_CODE", "DEPT_NAME" }));
    EXPECT_EQ(columns("select * from " + DeptPathSQL("1100", "2024-06-01") + " T"), QStringList({ "DEPT_NAME" }));
    // GetQueryValues picks columns by name and returns them in the order asked for, so the name
    // comes first here although the statement delivers R_CODE first.
    EXPECT_EQ(GetQueryValues(db(), DeptPathSQL("1100", "2024-06-01", "DEPT_NAME,R_CODE"), "DEPT_NAME,R_CODE", "/"),
        "인사팀/000010001100");
    // Both the department and the date may be expressions. Row 15, dated 2022, gets the path
    // through 2000, and row 150, dated 2024, the path through 1000.
    EXPECT_EQ(
        rows("select K, " + DeptPathSQL(SqlExpr("'1100'"), SqlExpr("Z.D"), "R_CODE") + " P from ZT_ROWS Z order by K"),
        QStringList({ "15|000020001100", "150|000010001100", "99|000010001100" })); // NULL date: today
    // Without a department: every department valid at the date, in tree order.
    EXPECT_EQ(rows(DeptPathSQL({}, "2024-06-01", "DEPT_CODE", true, {}, false, false)),
        QStringList({ "0000", "1000", "1100", "1110", "1111", "2000", "2100" }));
}

TEST_F(CodeSqlTest, DepartmentRowsAsOfADate)
{
    const QString cols = "select DEPT_CODE, R_NAME, R_SECT_CODE from ";
    EXPECT_EQ(rows(cols + DeptAsOfSQL("2024-06-01", false, true)
                  + " T where DEPT_CODE in ('1100', '0000') order by DEPT_CODE"),
        QStringList({ "0000|회사|0000", "1100|경영본부―인사팀|000010001100" }));
    // The third argument decides whether the root's name is dropped from R_NAME: false keeps it in
    // front, true leaves it out except for the root's own row.
    EXPECT_EQ(rows(cols + DeptAsOfSQL("2024-06-01", false, false) + " T where DEPT_CODE = '1100'"),
        QStringList({ "1100|회사―경영본부―인사팀|000010001100" }));
    EXPECT_EQ(rows(cols + DeptAsOfSQL("2022-06-01") + " T where DEPT_CODE = '1111'"), QStringList());
    // "X": every version; all departments adds the one not affiliated.
    EXPECT_EQ(rows("select count(*) from " + DeptAsOfSQL("X") + " T"), QStringList({ "10" }));
    // The first chart has 5 lines and the second 7, which makes 12. Department 2100 stands once in
    // each and is not affiliated, so the count above is 10.
    EXPECT_EQ(rows("select count(*) from " + DeptAsOfSQL("X", true) + " T"), QStringList({ "12" }));
    EXPECT_EQ(rows("select count(*) from " + DeptAsOfSQL("2024-13-01", true) + " T"), QStringList({ "0" }));
}

TEST_F(CodeSqlTest, OrderAsOfADate)
{
    const QString fields = "ANN_SEQ_NO,ANN_NAME,ANN_POS_NAME,ANN_AFF_DEPT_CODE,ANN_AFF_DEPT_NAME";
    const struct
    {
        // An order dated on the very day already counts, as the case of 2020-03-02 shows.
        const char *date;
        // A comma-separated list of order codes to consider; an empty text sets no limit. With
        // "01" the answer for 2024-03-01 goes back to the order of 2020.
        const char *codes;
        // On 2024-03-01 the newest order is 2024020101 with code 18. When concurrent posts are
        // excluded, the answer falls back to 2024011501.
        bool excludeConcurrent;
        const char *expected;
    } cases[] = {
        { "2019-12-31", "", true, "" }, // no order yet
        { "2020-03-02", "", true, "2020030201|입사|사원|1100|인사팀" },
        { "2024-03-01", "", true, "2024011501|전보|과장|1111|급여반" },
        { "2024-03-01", "", false, "2024020101|겸직|과장|2000|영업본부" }, // the concurrent post counts
        { "2024-03-01", "01", true, "2020030201|입사|사원|1100|인사팀" },
        { "2024-03-01", "01,18", false, "2024020101|겸직|과장|2000|영업본부" },
    };
    for (const auto &c : cases) {
        const QStringList got = rows(AnnAsOfSQL("10240001", c.date, fields, c.codes, {}, c.excludeConcurrent, false));
        EXPECT_EQ(got, *c.expected ? QStringList { QString::fromUtf8(c.expected) } : QStringList())
            << c.date << " " << c.codes;
    }
    // As a scalar sub-select of an employee query: NULL for an employee without an order.
    EXPECT_EQ(rows("select A.EMP_NO, " + AnnAsOfSQL(SqlExpr("A.EMP_NO"), "2024-06-01", "ANN_POS_NAME")
                  + " P from QA010MS A order by A.EMP_NO"),
        QStringList({ "10240001|과장", "10240002|", "10240003|" }));
    // The code list is checked for its form while the text is built, so a malformed one throws
    // before any query runs.
    EXPECT_THROW(AnnAsOfSQL("10240001", "2024-06-01", {}, "01') or ('1"), std::invalid_argument);
}

TEST_F(CodeSqlTest, ReferenceTables)
{
    exec("INSERT INTO VA020MS VALUES ('1110', '현금', '시재')");
    // Two amounts for the same pair of classes, differing only in their start date, so the date
    // key alone decides: 2023-12-31 finds 3000000 and 2024-01-01 already finds the new row.
    exec("INSERT INTO QD010MS (SCLS_BGN_DATE, SCLS_EMP_CLS_CODE, SCLS_SAL_CLS_CODE, SCLS_BASIC_AMT) VALUES "
         "('2023-01-01', '01', '05', 3000000)");
    exec("INSERT INTO QD010MS (SCLS_BGN_DATE, SCLS_EMP_CLS_CODE, SCLS_SAL_CLS_CODE, SCLS_BASIC_AMT) VALUES "
         "('2024-01-01', '01', '05', 3100000)");
    // On 2023-06-01 this is the only step that has begun, yet the lookup is expected to return
    // nothing for it.
    exec("INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE) VALUES ('10240001', '2007-03-01', '04')");
    exec("INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE) VALUES ('10240001', '2024-03-01', '05')");
    exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME) VALUES ('A01', '기본급')");
    exec("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME) VALUES ('D01', '소득세')");
    exec("INSERT INTO QI030MS (FIXT_CODE, FIXT_NAME) VALUES ('F01', '침대')");
    exec("INSERT INTO QI110MS (CLUB_CODE, CLUB_NAME, CLUB_AMT) VALUES ('C01', '산악회', 10000)");
    // Supplies the name that kind 2 returns for step 05.
    code("Q007", "05", "5호봉", "");
    const struct
    {
        int kind;
        // What the keys mean depends on the kind: kind 1 takes a date and two class codes, kind 2
        // an employee and a date, and the others a single code.
        SqlArg k1, k2, k3;
        // Left empty, the kind's own default column or columns are returned, such as the amount
        // for kind 1 and the name for kind 3.
        const char *fields;
        const char *expected;
    } cases[] = {
        { 0, "1110", {}, {}, "", "현금－시재" },
        { 1, "2023-12-31", "01", "05", "", "3000000" },
        { 1, "2024-01-01", "01", "05", "SCLS_BGN_DATE", "2024-01-01" },
        { 2, "10240001", "2024-06-01", {}, "PSCL_SAL_CLS_NAME", "5호봉" },
        { 2, "10240001", "2023-06-01", {}, "", "" }, // the step of 2007-03 predates the reform
        { 3, "A01", {}, {}, "", "기본급" },
        { 4, "D01", {}, {}, "", "소득세" },
        { 5, "F01", {}, {}, "", "침대" },
        { 6, "C01", {}, {}, "CLUB_AMT", "10000" },
        { 6, "C01' or '1'='1", {}, {}, "CLUB_AMT", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            GetQueryValues(db(), RefTableSQL(c.kind, c.k1, c.k2, c.k3, {}, c.fields)), QString::fromUtf8(c.expected))
            << c.kind << " " << c.k1.text().toStdString();
    // Without a key the whole table is listed, code first.
    EXPECT_EQ(rows(RefTableSQL(3, {}, {}, {}, {}, {}, false)), QStringList({ "A01|기본급" }));
    // The kinds run from 0 to 6, so 7 is the first one refused.
    EXPECT_THROW(RefTableSQL(7), std::invalid_argument);
}

TEST_F(CodeSqlTest, QueryValuesOfTheFirstRow)
{
    const QString list = "select DETAIL, DETAIL_NAME from ZX010MS where HEAD = 'Q001' order by DETAIL";
    // Column names are matched without regard to case, and the values come from the first row
    // only.
    EXPECT_EQ(GetQueryValues(db(), list, "DETAIL,detail_name", "/"), "01/정규직");
    EXPECT_EQ(GetQueryValues(db(), list), "정규직"); // the last column
    // The last argument appends whether more rows follow: Q001 has several and gives Y, while Q008
    // has one and gives N. The mark is joined by the separator, a comma when that is empty. A
    // query without rows returns an empty text with no mark.
    EXPECT_EQ(GetQueryValues(db(), list, "DETAIL", "", true), "01,Y");
    EXPECT_EQ(GetQueryValues(db(), list, "DETAIL", "|", true), "01|Y");
    EXPECT_EQ(GetQueryValues(db(), "(\nselect DETAIL from ZX010MS where HEAD = 'Q008'\n)", "DETAIL", "", true), "03,N");
    EXPECT_EQ(GetQueryValues(db(), "select DETAIL from ZX010MS where HEAD = 'NONE'", "DETAIL", "", true), "");
    EXPECT_THROW(GetQueryValues(db(), "select NOPE from ZX010MS"), DbError);
}

TEST_F(CodeSqlTest, TodayFromTheServerOrTheWorkstation)
{
    EXPECT_EQ(GetToday(db()), db().serverDate());
    EXPECT_EQ(GetToday(db(), true).left(10), db().serverDate());
    // With the flag set the text carries the time as well: ten characters of date, a separator and
    // eight of time make 19.
    EXPECT_EQ(GetToday(db(), true).size(), 19);
    // Called without a connection, it returns the workstation's date in the ten-character form.
    EXPECT_EQ(GetToday(false, true), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(scalar("select SYS_DATE()"), db().serverDate());
}

TEST_F(CodeSqlTest, DepartmentAtALevel)
{
    const QString team = "00001000110011101111";
    const QByteArray teamLatin1 = team.toLatin1(); // outlives the table that points into it
    const struct
    {
        // Either a path of four-character codes or one department code, which is first looked up
        // in the chart.
        QString input;
        // Level 0 keeps three codes of the path (12 characters), level 1 four and level 2 five. A
        // path that is shorter is returned as far as it goes, so 000010001100 at level 1 stays
        // unchanged.
        int level;
        // True returns the path down to that level, false only its last four characters.
        bool full;
        const char *expected;
    } cases[] = {
        { team, 0, true, "000010001100" }, { team, 1, true, "0000100011001110" },
        { team, 2, true, teamLatin1.constData() }, { team, 0, false, "1100" }, { team, 1, false, "1110" },
        { team, 2, false, "1111" }, { "000010001100", 1, true, "000010001100" }, { "000010001100", 2, false, "1100" },
        { "0000", 0, true, "" }, // a department code: the root
        { "1111", 1, false, "1110" }, // a department code: its path as of today
        { "1111", 1, true, "0000100011001110" }, { "9999", 1, true, "" }, // unknown department
    };
    for (const auto &c : cases)
        EXPECT_EQ(DeptLevelCode(db(), c.input, c.level, c.full), QString::fromLatin1(c.expected))
            << c.input.toStdString() << " " << c.level << c.full;
    // The date selects the chart version for the lookup, so 1100 gets its path through 2000 here.
    EXPECT_EQ(DeptLevelCode(db(), "1100", 0, true, "2022-06-01"), "000020001100");
    EXPECT_THROW(DeptLevelCode(db(), team, 3), std::invalid_argument);
}

TEST_F(CodeSqlTest, CodeListsInDisplayOrder)
{
    // Has no sort number and is therefore expected after the numbered codes.
    code("Q001", "09", "미정", "");
    EXPECT_EQ(rows(GetCodeListSql("Q001")), QStringList({ "01|정규직|1", "02|계약직|2", "06|기타|3", "09|미정|" }));
    EXPECT_EQ(columns(GetCodeListSql("Q001", "KIND_CODE", "KIND_NAME")),
        QStringList({ "KIND_CODE", "KIND_NAME", "SORT_ORD" }));
    EXPECT_EQ(rows(GetCodeListSql("T001")), QStringList({ "150|세자리|1", "15|두자리|2" }));

    const auto like = [&](const QString &typed) {
        Query q(db(), GetCodeListLikeSql("Q001"));
        // The typed text is bound as a value and may match any part of a code: "6" finds 06, an
        // empty text finds every code, and a lone quote is an ordinary character that none
        // contains.
        q.bind("CODE_NO", typed).exec();
        QStringList out;
        while (q.next())
            out << q.str("CODE_NO");
        return out;
    };
    EXPECT_EQ(like("6"), QStringList({ "06" }));
    EXPECT_EQ(like(""), QStringList({ "01", "02", "06", "09" }));
    EXPECT_EQ(like("'"), QStringList());
    // Column aliases become part of the statement, so one with a space is refused.
    EXPECT_THROW(GetCodeListSql("Q001", "CODE NO"), std::invalid_argument);
}

TEST_F(CodeSqlTest, DepartmentTreeForTreeViews)
{
    // ROWCNT numbers the rows from 0 in tree order and LVL starts at 1 for the root. L_NAME is
    // indented by LVL - 1 spaces, one fewer than in the department path.
    EXPECT_EQ(rows("select ROWCNT, LVL, DEPT_CODE, L_NAME, R_TEAM_CODE from (" + GetDeptTreeSql("2024-06-01") + ") T"),
        QStringList({ "0|1|0000|회사|0000", "1|2|1000| 경영본부|00001000", "2|3|1100|  인사팀|000010001100",
            "3|4|1110|   인사파트|0000100011001110", "4|5|1111|    급여반|00001000110011101111",
            "5|2|2000| 영업본부|00002000", "6|3|2100|  매장|000020002100" }));
    // Kind "N" drops 2100, and siblings follow their sort number, so in 2022 the branch of 2000
    // comes before 1000.
    EXPECT_EQ(
        rows("select ROWCNT, AFF_CODE, AFFR_CODE, R_SECT_CODE from (" + GetDeptTreeSql("2022-06-01", "N") + ") T"),
        QStringList({ "0|0000|0000|0000", "1|2000|00002000|00002000", "2|1100|000020001100|000020001100",
            "3|1000|00001000|00001000" }));
    // Kind "N" without a date: the affiliated departments of every version.
    EXPECT_EQ(rows("select count(*) from (" + GetDeptTreeSql({}, "N") + ") T"), QStringList({ "10" }));
    EXPECT_EQ(rows("select count(*) from (" + GetDeptTreeSql() + ") T"), QStringList({ "12" }));
    // An impossible date gives an empty tree, unlike a date left out, which gives every version.
    EXPECT_EQ(rows("select count(*) from (" + GetDeptTreeSql("2024-02-30") + ") T"), QStringList({ "0" }));
}

} // namespace
