#include "StaffFixture.h"

#include "database/procs/personnel/rules/HeadcountQuery.h"

#include <gtest/gtest.h>

using namespace insa;
using namespace insa::headcount;
using test::Row;

namespace {

const QString kDay = QStringLiteral("2025-06-15");

// People working on 2025-06-15, each with his class and position, department, sex, union flag
// and resident number.
class HeadcountTest : public test::StaffFixture
{
protected:
    void SetUp() override
    {
        StaffFixture::SetUp();
        struct Person
        {
            const char *no, *cls, *pos, *dept, *sex, *union_, *birth;
            char digit;
            const char *ret;
        };
        const Person people[] = {
            { "10000001", "11", "13", "1000", "M", "Y", "700101", '1', "" }, // 1갑-부장, 55
            { "10000002", "21", "16", "1100", "F", "N", "950616", '2', "" }, // 2갑-대리, 29 (birthday tomorrow)
            { "10000003", "81", "19", "1100", "M", "Y", "450615", '1', "" }, // no grade, exactly 80
            { "10000004", "01", "10", "2000", "M", "N", "160101", '3', "" }, // executive, 9
            { "10000005", "82", "19", "5000", "F", "N", "000101", '4', "" }, // special staff, no chart row, 25
            { "10000006", "32", "19", "2000", "M", "N", "900101", '1', "2025-06-14" }, // left yesterday
            { "10000007", "32", "19", "2000", "F", "N", "900101", '2', "2025-06-15" }, // leaves today
        };
        for (const Person &p : people)
            employee(QString::fromLatin1(p.no), QStringLiteral("직원"),
                { { "EMP_CLS_CODE", p.cls }, { "EMP_POS_CODE", p.pos }, { "EMP_AFF_DEPT_CODE", p.dept },
                    { "EMP_SEX_TYPE", p.sex }, { "EMP_LUNI_YN", p.union_ }, { "EMP_ENT_DATE", "2020-01-01" },
                    { "EMP_RET_DATE", QString::fromLatin1(p.ret) },
                    { "EMP_SOC_ID", test::residentNo(QString::fromLatin1(p.birth), p.digit) } });
        // Labourers: one in a personnel department, one in the finance department.
        exec(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_BGN_DATE, DEPT_CODE, LAB_SEX, RESI_NO)"
                            " VALUES ('16000001', '2025-01-01', '1100', 'M', FN_ZA010MS_03('%1'))")
                 .arg(test::residentNo("850101", '1')));
        exec(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_BGN_DATE, DEPT_CODE, LAB_SEX, RESI_NO)"
                            " VALUES ('16000002', '2025-01-01', '9000', 'F', FN_ZA010MS_03('%1'))")
                 .arg(test::residentNo("050101", '4')));
    }

    QList<Row> count(Grouping g) { return rows(HeadcountSQL(g), { { QStringLiteral("pDATE"), kDay } }); }
};

TEST_F(HeadcountTest, DepartmentsCountTheirSubtreesAndTheRootEveryoneInAPersonnelDepartment)
{
    const QList<Row> r = count(Grouping::Department);
    ASSERT_EQ(column(r, "SELECT_KIND_CODE"), (QStringList { "0000", "1000", "1100", "2000" }));
    EXPECT_EQ(column(r, "SELECT_KIND_NAME"), (QStringList { "회사", " 영업팀", "  영업1파트", " 관리팀" }));
    // Root: the graded employees of personnel departments (10000005's department has no chart row,
    // the leaver of yesterday is gone, class 81 has no grade) and both labourers: the finance
    // department lies inside the root's path, but in no personnel department's below it.
    EXPECT_EQ(column(r, "CNT_TOT"), (QStringList { "6", "3", "2", "2" }));
    EXPECT_EQ(column(r, "LAB_CNT"), (QStringList { "2", "1", "1", "0" }));
    EXPECT_EQ(r.at(0).value("EMP_CNT_01_1"), "1");
    EXPECT_EQ(r.at(0).value("EMP_CNT_00_1"), "1");
    EXPECT_EQ(r.at(0).value("EMP_CNT_03_2"), "1"); // leaves today: still counted
    EXPECT_EQ(r.at(0).value("EMP_CNT_TOT"), "4");
    EXPECT_EQ(r.at(0).value("EMP_CNT_81_1"), "4");
}

TEST_F(HeadcountTest, OtherGroupingsCountEveryoneWorkingToday)
{
    struct Case
    {
        Grouping grouping;
        QStringList names;
        QStringList totals;
    };
    const Case cases[] = {
        { Grouping::Sex, { "남성", "여성" }, { "3", "4" } },
        { Grouping::Union, { "노조", "비노조" }, { "1", "6" } },
        // 55, 29, 25, 35 and the labourers 40 and 20; 80 and 9 fall in no band.
        { Grouping::Age, { "10대", "20대", "30대", "40대", "50대", "60대", "70대" },
            { "0", "3", "1", "1", "1", "0", "0" } },
    };
    for (const Case &c : cases) {
        const QList<Row> r = count(c.grouping);
        EXPECT_EQ(column(r, "SELECT_KIND_NAME"), c.names);
        EXPECT_EQ(column(r, "CNT_TOT"), c.totals);
    }
    // The special staff member counts as permanent staff, not as regular staff.
    const Row women = count(Grouping::Sex).at(1);
    EXPECT_EQ(women.value("EMP_CNT_82_1"), "1");
    EXPECT_EQ(women.value("EMP_CNT_TOT"), "2");
    EXPECT_EQ(women.value("EMP_CNT_81_1"), "3");
    EXPECT_EQ(women.value("LAB_CNT"), "1");
}

TEST_F(HeadcountTest, SchoolingTakesTheLatestEntryAndOneRowWhenTwoShareIt)
{
    code("Q028", "30", "고졸");
    code("Q028", "40", "대졸");
    code("Q028", "52", "석사수료");
    code("Q028", "99", "기타");
    // Two rows of the same latest entry month: the later graduation decides.
    exec("INSERT INTO QA030MS (EMP_NO, SCHS_ENT_YM, SCHS_GRA_YM, SCHS_CODE) VALUES ('10000001', '198803', '199102', "
         "'30')");
    exec("INSERT INTO QA030MS (EMP_NO, SCHS_ENT_YM, SCHS_GRA_YM, SCHS_CODE) VALUES ('10000001', '198803', '199202', "
         "'40')");
    exec("INSERT INTO QA030MS (EMP_NO, SCHS_ENT_YM, SCHS_GRA_YM, SCHS_CODE) VALUES ('10000002', '201303', '201702', "
         "'30')");
    exec("INSERT INTO QG016DT (LAB_NO, ENT_YM, SCHS_CODE) VALUES ('16000001', '200003', '40')");
    const QList<Row> r = count(Grouping::School);
    EXPECT_EQ(column(r, "SELECT_KIND_CODE"), (QStringList { "30", "40", "99" }));
    EXPECT_EQ(column(r, "CNT_TOT"), (QStringList { "1", "2", "4" }));
}

} // namespace
