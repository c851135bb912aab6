/*
 * Runs the SQL that BuildListQuery produces against five employees and compares the rows as text.
 * A test fills a Search and hands it to search(), which builds the query for a fixed day, executes
 * it and keeps the built query in m_last, where fields() reads the columns afterwards. Rows a
 * single test needs, such as pay, careers or lateness, are inserted by that test before it
 * searches. The catalogue test needs no fixture, and the test of all columns calls the builder
 * itself because it selects more than the defaults.
 */
#include "StaffFixture.h"

#include "database/procs/personnel/rules/StaffListQuery.h"

#include <gtest/gtest.h>

using namespace insa;
using namespace insa::stafflist;
using test::Row;

namespace {

// The date rows further down are laid out around this day: a salary table of 2026 is still in the
// future, an allowance for 2025 is running, and "last year" is 2024. Moving it changes the
// expected results.
const QString kToday = QStringLiteral("2025-06-15");

// Serving S1 (영업팀) and S2 (영업1파트), N1 in a department of no chart version, retired R1 (left
// 2015 from 구영업팀) and R2 (left 2024 from 관리팀).
class StaffListTest : public test::StaffFixture
{
protected:
    // The later tests count on these five: three serving employees and two retired ones. An
    // employee added here changes the expected lists and the size check in the resident number
    // test.
    void SetUp() override
    {
        StaffFixture::SetUp();
        // These two codes supply the names that 10000001 must show as EMP_KIND_NAME and
        // EMP_CLS_NAME.
        code("Q001", "01", "정규직");
        code("Q006", "21", "2갑");
        employee("10000001", "김영업",
            { { "EMP_STAY_CODE", "01" }, { "EMP_AFF_DEPT_CODE", "1000" }, { "EMP_WORK_BGN_DATE", "2015-03-02" },
                { "EMP_KIND_CODE", "01" }, { "EMP_CLS_CODE", "21" }, { "EMP_SEX_TYPE", "M" },
                { "EMP_SOC_ID", test::residentNo("850314", '1') },
                { "EMP_DOM_ADDR1", "강원도 정선군 사북읍 하이원길 265" } });
        employee("10000002", "박파트",
            { { "EMP_STAY_CODE", "01" }, { "EMP_AFF_DEPT_CODE", "1100" }, { "EMP_WORK_BGN_DATE", "2019-01-02" },
                { "EMP_CLS_CODE", "21" }, { "EMP_SOC_ID", test::residentNo("920101", '2') } });
        employee("10000003", "이무소",
            { { "EMP_STAY_CODE", "01" }, { "EMP_AFF_DEPT_CODE", "5000" }, { "EMP_WORK_BGN_DATE", "2021-07-01" } });
        // The retirement date 2015-06-30 is also used as both ends of a search range, to show that
        // the limits are inclusive.
        employee("10000004", "최퇴직",
            { { "EMP_STAY_CODE", "02" }, { "EMP_AFF_DEPT_CODE", "1000" }, { "EMP_WORK_BGN_DATE", "2011-01-03" },
                { "EMP_RET_DATE", "2015-06-30" } });
        employee("10000005", "정퇴직",
            { { "EMP_STAY_CODE", "02" }, { "EMP_AFF_DEPT_CODE", "2000" }, { "EMP_WORK_BGN_DATE", "2020-01-02" },
                { "EMP_RET_DATE", "2024-03-31" } });
        m_catalogue = catalogue(kToday);
    }

    // Without blocks only the catalogue columns are asked for. Each call replaces m_last, so
    // fields() has to be read before the next search.
    QList<Row> search(const Search &s, int blocks = 0)
    {
        m_last = BuildListQuery(m_catalogue, blocks, s, kToday, db().engine());
        return rows(m_last.sql, m_last.params);
    }
    QStringList fields() const
    {
        QStringList out;
        for (const ListColumn &c : m_last.columns)
            out << c.field;
        return out;
    }

    // Holds the default selection. A test that wants other columns changes a copy and leaves this
    // one as it is.
    QVector<CatalogueEntry> m_catalogue;
    ListQuery m_last;
};

// Pins the size, order and defaults of the catalogue. The 102 is also a term of the column count
// in EveryColumnAndBlockReadsDecodedValues, so a new entry means changing both.
TEST(StaffListCatalogue, HoldsTheEntriesWithTheirDefaults)
{
    const QVector<CatalogueEntry> entries = catalogue(QStringLiteral("2025-06-15"));
    ASSERT_EQ(entries.size(), 102);
    QStringList fixed, selected;
    int width80 = 0;
    for (const CatalogueEntry &e : entries) {
        if (e.fixed)
            fixed << e.field;
        if (e.selected)
            selected << e.field;
        // The comparison adds 1 for an entry of width 80 and 0 otherwise.
        width80 += e.width == 80;
    }
    EXPECT_EQ(fixed, (QStringList { "EMP_NO", "EMP_K_NAME" }));
    EXPECT_EQ(selected.size(), 18);
    EXPECT_EQ(width80, 37);
    EXPECT_EQ(entries.last().field, "EMP_CAR_REP");
    EXPECT_EQ(entries.at(3).caption, "성명(영문)");
    EXPECT_EQ(entries.at(3).align, u'L');
    EXPECT_EQ(entries.at(3).width, 120);
}

// "01" gives the serving, "02" the retired and an empty code both. The two dates limit the
// retirement date, ends included: 2015-06-30 to 2015-06-30 still finds 10000004.
TEST_F(StaffListTest, TheStayCodeChoosesServingOrRetiredEmployees)
{
    struct Case
    {
        const char *stay, *retFrom, *retTo;
        QStringList expected;
    };
    const Case cases[] = {
        { "01", "", "", { "10000001", "10000002", "10000003" } },
        { "", "", "", { "10000001", "10000002", "10000003", "10000004", "10000005" } },
        { "02", "", "", { "10000004", "10000005" } },
        { "02", "2015-01-01", "2015-12-31", { "10000004" } },
        { "02", "2015-06-30", "2015-06-30", { "10000004" } },
    };
    for (const Case &c : cases) {
        Search s;
        s.stayCode = QString::fromLatin1(c.stay);
        s.retFrom = QString::fromLatin1(c.retFrom);
        s.retTo = QString::fromLatin1(c.retTo);
        QStringList got = column(search(s), QStringLiteral("EMP_NO"));
        // The query orders by department, which puts 10000003 last, so the numbers are sorted
        // before they are compared as a set.
        got.sort();
        EXPECT_EQ(got, c.expected) << c.stay << " " << c.retFrom;
    }
}

TEST_F(StaffListTest, DepartmentsAreTheChartVersionAtRetirementAndMissingOnesStillList)
{
    // An empty Search sets no stay code, so retired employees are listed too. 10000004 has
    // department code 1000 like 10000001, but its name is taken from the chart in force on
    // 2015-06-30.
    const QList<Row> all = search(Search {});
    EXPECT_EQ(find(all, "EMP_NO", "10000004").value("DEPT_NAME"), "구영업팀");
    EXPECT_EQ(find(all, "EMP_NO", "10000004").value("EMP_AFF_DEPT_NAME"), "구영업팀");
    EXPECT_TRUE(find(all, "EMP_NO", "10000002").value("EMP_AFF_DEPT_NAME").endsWith("영업1파트"));
    const Row noDept = find(all, "EMP_NO", "10000003");
    // The name proves that the row was found, so the empty department below is a result of the
    // query and not of a failed lookup.
    EXPECT_EQ(noDept.value("EMP_K_NAME"), "이무소");
    EXPECT_EQ(noDept.value("DEPT_NAME"), "");
    // Without a department row the employee comes last.
    EXPECT_EQ(all.last().value("EMP_NO"), "10000003");

    // A searched department takes it and everything below it, and only rows with a department.
    Search dept;
    // 10000002 comes in through department 1100, below 1000. 10000004 belongs to 1000 as well but
    // is retired, and the stay code keeps it out.
    dept.deptCode = QStringLiteral("1000");
    dept.deptPath = QStringLiteral("00001000");
    dept.stayCode = QStringLiteral("01");
    EXPECT_EQ(column(search(dept), "EMP_NO"), (QStringList { "10000001", "10000002" }));
}

TEST_F(StaffListTest, ThePayBlockOnlyWithServingEmployees)
{
    exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME) VALUES ('A001', '기본급')");
    exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME) VALUES ('B001', '직책수당')");
    exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME) VALUES ('C100', '기타')");
    exec("INSERT INTO QD010MS (SCLS_BGN_DATE, SCLS_EMP_CLS_CODE, SCLS_SAL_CLS_CODE, SCLS_BASIC_AMT)"
         " VALUES ('2024-01-01', '21', '05', 2100000)");
    // This row begins after the test day. If the query took the newest row instead of the one in
    // force, A001 would read 9999999.
    exec("INSERT INTO QD010MS (SCLS_BGN_DATE, SCLS_EMP_CLS_CODE, SCLS_SAL_CLS_CODE, SCLS_BASIC_AMT)"
         " VALUES ('2026-01-01', '21', '05', 9999999)");
    // The salary class 05 here and the class 21 from SetUp together pick the 2100000 from the
    // salary table.
    exec("INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE) VALUES ('10000001', '2024-03-01', '05')");
    // S1: basic pay 0 (the salary table's amount), a position allowance and another item.
    exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES ('10000001', '01', 'A001', "
         "'2024-03-01', 0)");
    exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_END_DATE, PALW_AMT)"
         " VALUES ('10000001', '01', 'B001', '2025-01-01', '2025-12-31', 150000)");
    exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES ('10000001', '01', 'C100', "
         "'2020-01-01', 30000)");
    // S2: a basic pay that ended: no pay row at all.
    exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_END_DATE, PALW_AMT)"
         " VALUES ('10000002', '01', 'A001', '2020-01-01', '2024-12-31', 2500000)");
    // This item has no end date and would count by itself. It must still stay out of OTH_AMT,
    // because without a current basic pay the employee gets no pay values.
    exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES ('10000002', '01', 'C100', "
         "'2020-01-01', 40000)");

    Search serving;
    serving.stayCode = QStringLiteral("01");
    const QList<Row> pay = search(serving, BlockPay);
    EXPECT_TRUE(fields().contains("A001"));
    EXPECT_TRUE(fields().contains("OTH_AMT"));
    const Row s1 = find(pay, "EMP_NO", "10000001");
    EXPECT_EQ(s1.value("A001"), "2100000");
    EXPECT_EQ(s1.value("B001"), "150000");
    EXPECT_EQ(s1.value("B002"), "");
    EXPECT_EQ(s1.value("OTH_AMT"), "30000");
    const Row s2 = find(pay, "EMP_NO", "10000002");
    EXPECT_EQ(s2.value("A001"), "");
    EXPECT_EQ(s2.value("OTH_AMT"), "");

    // Any stay code but "01" drops the pay columns even though the block is requested. The career
    // block is requested along with it to show that the other block is kept.
    for (const char *stay : { "", "02", "0" }) {
        Search other;
        other.stayCode = QString::fromLatin1(stay);
        const QList<Row> list = search(other, BlockPay | BlockCareer);
        EXPECT_FALSE(fields().contains("A001")) << stay;
        // The list must hold a row, also for "0"; otherwise the missing column would prove nothing
        // and first() would have no row to read.
        EXPECT_FALSE(list.isEmpty() || list.first().contains("A001")) << stay;
        EXPECT_TRUE(fields().contains("CARE_COMP_NAME")) << stay;
    }
}

TEST_F(StaffListTest, EveryColumnAndBlockReadsDecodedValues)
{
    exec("INSERT INTO QA040MS (EMP_NO, CARE_ENT_DATE, CARE_COMP_NAME, CARE_YEAR) VALUES ('10000001', '2010-01-01', "
         "'가나상사 ', 3)");
    // With two careers the row shows the company of 2010 followed by "등", and that career's 3
    // years, not the sum of 4.5.
    exec("INSERT INTO QA040MS (EMP_NO, CARE_ENT_DATE, CARE_COMP_NAME, CARE_YEAR) VALUES ('10000001', '2013-01-01', "
         "'다라물산', 1.5)");
    exec("INSERT INTO QA180DT (EMP_NO, MEXA_1_DATE, MEXA_2_DATE, MEXA_RESULT1, MEXA_RESULT2)"
         " VALUES ('10000001', '2023-05-01', NULL, '정상A', NULL)");
    // The newer examination wins, and within it the second date and result: 2024-06-01 and 정상B are
    // expected, not 2024-05-01 and R.
    exec("INSERT INTO QA180DT (EMP_NO, MEXA_1_DATE, MEXA_2_DATE, MEXA_RESULT1, MEXA_RESULT2)"
         " VALUES ('10000001', '2024-05-01', '2024-06-01', 'R', '정상B')");
    // Last year (2024): lateness from 2023-12-16 to 2024-12-15.
    for (const char *d : { "2023-12-15:02", "2023-12-16:02", "2024-07-01:02", "2024-12-15:03", "2024-12-16:03" }) {
        // Each text is a work date and a work kind joined by a colon.
        const QStringList p = QString::fromLatin1(d).split(u':');
        exec(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES ('%1', '10000001', '%2')")
                 .arg(p[0], p[1]));
    }
    // Selecting every entry puts each catalogue column into the SQL, so a column the database
    // cannot evaluate fails here even if it is off by default.
    QVector<CatalogueEntry> everything = m_catalogue;
    for (CatalogueEntry &e : everything)
        e.selected = true;
    Search s;
    // Needed for the pay block: with another stay code its columns would be missing and the count
    // below would be too small.
    s.stayCode = QStringLiteral("01");
    const ListQuery q = BuildListQuery(everything,
        BlockPromotion | BlockPay | BlockCareer | BlockIncome | BlockHealth | BlockLateness, s, kToday, db().engine());
    // The catalogue entries plus 18 columns from the six blocks, 120 together.
    EXPECT_EQ(q.columns.size(), 102 + 2 + 8 + 2 + 2 + 2 + 2);
    const Row r = find(rows(q.sql, q.params), "EMP_NO", "10000001");
    EXPECT_EQ(r.value("EMP_SOC_ID"), test::residentNo("850314", '1'));
    EXPECT_EQ(r.value("EMP_SEX_TYPE"), "남");
    EXPECT_EQ(r.value("EMP_KIND_NAME"), "정규직");
    EXPECT_EQ(r.value("EMP_CLS_NAME"), "2갑");
    // The first ten characters stay, spaces included, and seven asterisks follow. The hidden part
    // has ten characters, so the mask does not tell its length.
    EXPECT_EQ(r.value("EMP_DOM_ADDR1"), "강원도 정선군 사북*******");
    EXPECT_TRUE(r.value("EMP_WORK_BGN_YEAR").endsWith("년"));
    EXPECT_EQ(r.value("CARE_COMP_NAME"), "가나상사 등");
    EXPECT_EQ(r.value("CARE_YEAR"), "3");
    EXPECT_EQ(r.value("MEXA_DATE"), "2024-06-01");
    EXPECT_EQ(r.value("MEXA_RESULT"), "정상B");
    // Kind 02 counts 2023-12-16 and 2024-07-01, kind 03 only 2024-12-15. The rows of 2023-12-15
    // and 2024-12-16 lie one day outside the period.
    EXPECT_EQ(r.value("WORK_KIND_02"), "2");
    EXPECT_EQ(r.value("WORK_KIND_03"), "1");
}

// Typed "%" and "_" are plain characters of the prefix, not wildcards.
TEST_F(StaffListTest, TypedWildcardsMatchThemselves)
{
    // Added only for this test. As a wildcard, "김_" would also find 김영업; as plain text it finds
    // this name alone.
    employee("10000006", "김_영업",
        { { "EMP_STAY_CODE", "01" }, { "EMP_AFF_DEPT_CODE", "1000" }, { "EMP_WORK_BGN_DATE", "2015-03-02" } });
    const struct
    {
        // Number and name are prefixes that must both match: "1000000" fits all the serving
        // employees, and "김" leaves two of them. As wildcards, "_", "%영업", "%" and "1000000_"
        // would find employees, so an empty list shows they are taken literally.
        const char *empNo, *name;
        QStringList expected;
    } cases[] = {
        { "", "김_", { "10000006" } },
        { "", "_", {} },
        { "", "%영업", {} },
        { "%", "", {} },
        { "1000000_", "", {} },
        { "1000000", "김", { "10000001", "10000006" } },
    };
    for (const auto &c : cases) {
        Search s;
        s.stayCode = QStringLiteral("01");
        // The case texts hold Korean names in UTF-8, which fromLatin1 would garble.
        s.empNo = QString::fromUtf8(c.empNo);
        s.kName = QString::fromUtf8(c.name);
        QStringList got = column(search(s), QStringLiteral("EMP_NO"));
        got.sort();
        EXPECT_EQ(got, c.expected) << c.empNo << " " << c.name;
    }
}

TEST_F(StaffListTest, AResidentNumberSearchesOnlyWhenItIsValid)
{
    Search s;
    s.stayCode = QStringLiteral("01");
    s.socId = test::residentNo("920101", '2');
    EXPECT_EQ(column(search(s), "EMP_NO"), QStringList { "10000002" });
    s.socId = QStringLiteral("9201012000000"); // a wrong check digit sets no condition
    // The stay code still applies, so the three serving employees are listed and not all five.
    EXPECT_EQ(search(s).size(), 3);
}

} // namespace
