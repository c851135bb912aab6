#include "framework/lib/CodeListSql.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpInfo.h"
#include "platform/data/DataSet.h"
#include "tests/framework/lib/sql/BuilderFixture.h"

namespace {

const QString kToday = "2024-06-01";

class EmpInfoTest : public insa::test::BuilderFixture
{
protected:
    void SetUp() override
    {
        BuilderFixture::SetUp();
        employee("10240004", "박영수", "01", "2000", "2022-01-01", "", "", "");
        // 10240001's concurrent posts: a manager post in 2000 (open end), an ended one, a future one.
        order("10240001", "2024030101", "2024-03-01", "16", "2000", "03", "", "03", "01");
        order("10240001", "2023010101", "2023-01-01", "18", "1000", "03", "2023-12-31", "03");
        order("10240001", "2024070101", "2024-07-01", "18", "1000", "03", "", "03");
    }

    // A post with a department, its path as of kToday and a duty.
    TQEmpInfo post(const QString &dept, const QString &duty = {})
    {
        TQEmpInfo p;
        p.DeptCode = dept;
        p.RCode = GetQueryValues(db(), DeptPathSQL(dept, kToday, "R_CODE", true));
        p.DutyCode = duty;
        p.IsManager = !duty.isEmpty() && duty != "09" && duty < "91";
        return p;
    }

    // Employees a filter in clause form lets through ("from QA010MS A" + filter).
    QStringList employees(const QList<TQEmpInfo> &posts, const QString &session, int flags, int mode,
        const QString &duty = {}, const QString &empNo = {}, const QString &from = {}, const QString &to = {},
        bool affr = false)
    {
        const DeptRightsContext c { db(), posts, session, kToday };
        const QString filter = affr ? DeptRightsFilterAffr(c, flags, mode, duty, false, {}, "A", empNo, from, to)
                                    : DeptRightsFilter(c, flags, mode, duty, false, {}, "A", empNo, from, to);
        return rows("select A.EMP_NO from QA010MS A\n" + filter + " order by A.EMP_NO");
    }

    // Departments a filter in condition form lets through.
    QStringList departments(const QList<TQEmpInfo> &posts, const QString &session, int flags, int mode,
        const QString &empNo = {}, const QString &from = {}, const QString &to = {})
    {
        const DeptRightsContext c { db(), posts, session, kToday };
        return rows("select D.DEPT_CODE from " + DeptAsOfSQL(kToday) + " D where\n"
            + DeptRightsFilter(c, flags, mode, {}, false, "D", {}, empNo, from, to) + " order by D.DEPT_CODE");
    }
};

TEST_F(EmpInfoTest, PostsOfAnEmployee)
{
    // Own post first, then the concurrent posts valid at the date (latest order first).
    const QList<TQEmpInfo> manager = LoadEmpInfo(db(), "10240001", kToday);
    ASSERT_EQ(manager.size(), 3);
    const TQEmpInfo &own = manager[0];
    EXPECT_EQ(own.DeptCode + "|" + own.RCode + "|" + own.DutyCode, "1111|00001000110011101111|03");
    EXPECT_TRUE(own.IsManager);
    EXPECT_TRUE(own.WorkYN);
    EXPECT_EQ(own.WorkSectCode + "|" + own.WorkSectRCode, "1110|0000100011001110");
    EXPECT_EQ(own.EntDate + "|" + own.WorkBgnDate + "|" + own.RetDate, "2020-03-02|2020-03-02|");
    const TQEmpInfo &concurrent = manager[1];
    EXPECT_EQ(concurrent.DeptCode + "|" + concurrent.RCode + "|" + concurrent.DutyCode + "|" + concurrent.WorkCode,
        "2000|00002000|03|01");
    EXPECT_TRUE(concurrent.IsManager && concurrent.IsWorkCode01);
    EXPECT_FALSE(concurrent.AffYN || concurrent.WorkYN || concurrent.EvalYN);
    EXPECT_EQ(manager[2].DeptCode + "|" + manager[2].DutyCode, "2000|");
    EXPECT_FALSE(manager[2].IsManager);
    EXPECT_EQ(LoadEmpInfo(db(), "10240001", "2024-07-01").size(), 4);
    EXPECT_EQ(LoadEmpInfo(db(), "10240001", "2023-06-01").size(), 2); // the ended post of 2023

    // A leaver keeps the own post of the master row, without concurrent posts.
    const QList<TQEmpInfo> leaver = LoadEmpInfo(db(), "10240002", kToday);
    ASSERT_EQ(leaver.size(), 1);
    EXPECT_EQ(leaver[0].DeptCode + "|" + leaver[0].RetDate, "1110|2023-06-30");
    EXPECT_FALSE(leaver[0].IsManager);

    // Unknown or malformed numbers give one empty post.
    for (const char *number : { "10249999", "1024001", "1' or '1'='1" }) {
        const QList<TQEmpInfo> none = LoadEmpInfo(db(), number, kToday);
        ASSERT_EQ(none.size(), 1) << number;
        EXPECT_EQ(none[0].DeptCode, "") << number;
    }

    const struct
    {
        const char *duty;
        bool manager;
    } duties[] = { { "10", true }, { "09", false }, { "", false }, { "91", false }, { "95", false } };
    for (const auto &d : duties) {
        exec(QStringLiteral("UPDATE QA010MS SET EMP_DUTY_CODE = '%1' WHERE EMP_NO = '10240003'").arg(d.duty));
        EXPECT_EQ(LoadEmpInfo(db(), "10240003", kToday)[0].IsManager, d.manager) << d.duty;
    }
}

TEST_F(EmpInfoTest, RightOverOneDepartmentOrEmployee)
{
    TQEmpInfo own = post("1110");
    own.WorkYN = true;
    own.WorkSectCode = "1110";
    own.WorkSectRCode = "0000100011001110";
    const QList<TQEmpInfo> posts { own, post("2000", "03") };
    TQEmpInfo hr = post("1100");
    hr.AffYN = true;
    const struct
    {
        QList<TQEmpInfo> posts;
        int flags;
        const char *code;
        const char *duty;
        bool expected;
    } cases[] = {
        { posts, 0x001, "9999", "", true },
        { posts, 0x002, "1100", "", false },
        { { hr }, 0x002, "9999", "", true },
        { posts, 0x004, "00002000", "", true }, // the manager post's path
        { posts, 0x004, "2100", "", false }, // a code below, not a path
        { posts, 0x004, "", "03", true },
        { posts, 0x004, "00002000", "04", false }, // duty not listed
        { posts, 0x008, "000010001100111011", "", true },
        { posts, 0x008, "1110", "", true },
        { posts, 0x008, "000010001100", "", false },
        { posts, 0x040, "1110", "", true },
        { posts, 0x040, "000020002100", "", true },
        { posts, 0x040, "1100", "", false },
        { { TQEmpInfo {} }, 0x040, "1100", "", true }, // an empty path covers every code
        { posts, 0x080, "10240002", "", true },
        { posts, 0x080, "10240001", "", false },
        { posts, 0x010, "9999", "", true },
        { posts, 0x020, "9999", "", true },
        { posts, 0x100 | 0x200 | 0x400, "1110", "", false },
        // 130 = 2 + 0x80 with an empty code answers as flag 2 alone: HR staff or nobody.
        { { hr }, 130, "", "", true },
        { posts, 130, "", "", false },
        // 128 with the user's own number always holds.
        { posts, 128, "10240002", "", true },
    };
    for (const auto &c : cases)
        EXPECT_EQ(HasDeptRight(c.posts, "10240002", c.flags, c.code, c.duty), c.expected)
            << c.flags << " " << c.code << " " << c.duty;
}

// Session 10240002 with the own post in 1110 and a manager post (duty 03) in 2000.
TEST_F(EmpInfoTest, FilterFlagsAndModes)
{
    const QList<TQEmpInfo> posts { post("1110"), post("2000", "03") };
    TQEmpInfo hr = post("1100");
    hr.AffYN = true;
    TQEmpInfo work01 = post("1110");
    work01.IsWorkCode01 = true;
    TQEmpInfo eval = post("1110");
    eval.EvalYN = true;
    const QStringList all = { "10240001", "10240002", "10240003", "10240004" };
    const struct
    {
        QList<TQEmpInfo> posts;
        int flags, mode;
        const char *duty;
        QStringList expected;
    } cases[] = {
        { posts, 0x004, 2, "03", { "10240001", "10240002", "10240004" } }, // manager subtree + every post
        { posts, 0x286, 2, "03", { "10240004" } }, // 646: only the listed manager posts
        { posts, 0x286, 2, "04", { "10240002" } }, // no listed duty: the user's own row
        { posts, 0x004, 1, "03", {} }, // mode 1: no department rights
        { posts, 0x040, 2, "", { "10240001", "10240002", "10240004" } },
        { posts, 0x240, 2, "", { "10240001", "10240002" } }, { posts, 0x400, 1, "", all }, { posts, 0x400, 0, "", {} },
        { posts, 0x046, 0, "", {} }, // mode 0 ignores department rights
        { posts, 0x080, 0, "", { "10240002" } }, { posts, 0x001, 0, "", { "10240002" } },
        { posts, 0x001, 2, "", { "10240001", "10240002", "10240004" } }, { { hr }, 0x002, 1, "", all },
        { { hr }, 0x002, 0, "", {} }, { { hr }, 0x102, 2, "", all }, // the affiliation right needs no employee term
        { { work01 }, 0x010, 0, "", all }, { { work01 }, 0x030, 0, "", all },
        { { eval }, 0x020, 0, "", all }, // a right without a condition
        { { eval }, 0x010, 0, "", {} }, { { TQEmpInfo {} }, 0x001, 2, "", {} }, // no own department: nothing
    };
    for (const auto &c : cases)
        EXPECT_EQ(employees(c.posts, "10240002", c.flags, c.mode, c.duty), c.expected) << c.flags << " mode " << c.mode;

    // The employee condition beside department rights: the given employee when it has 8 digits.
    EXPECT_EQ(
        employees(posts, "10240002", 0x340, 2, {}, "10240003"), QStringList({ "10240001", "10240002", "10240003" }));
    for (const char *refused : { "1024003", "1' or '1'='1", "" })
        EXPECT_EQ(employees(posts, "10240002", 0x340, 2, {}, refused), QStringList({ "10240001", "10240002" }))
            << refused;
    EXPECT_EQ(employees(posts, "10240002", 0x080, 0, {}, "1' or '1'='1"), QStringList({ "10240002" }));

    // The section right: the parent unit of the user's department as of the date (from the orders).
    TQEmpInfo section = post("1111");
    section.WorkYN = true;
    EXPECT_EQ(employees({ section }, "10240001", 0x208, 2), QStringList({ "10240001", "10240002" }));
    EXPECT_EQ(employees({ section }, "10240003", 0x208, 2), QStringList()); // no order: no unit

    // Affiliation names: the same rows through the kind "N" tree.
    EXPECT_EQ(employees(posts, "10240002", 0x004, 2, "03", {}, {}, {}, true),
        QStringList({ "10240001", "10240002", "10240004" }));
    EXPECT_EQ(employees(posts, "10240002", 0x286, 2, "03", {}, {}, {}, true), QStringList({ "10240004" }));
}

TEST_F(EmpInfoTest, FilterWithAPeriodAndInConditionForm)
{
    const QList<TQEmpInfo> posts { post("1110"), post("2000", "03") };
    // In service during the period and in the subtree by the order as of its end (only 10240001
    // has orders; 10240002 left before the period).
    EXPECT_EQ(employees(posts, "10240002", 0x040, 2, {}, {}, "2024-01-01", "2024-06-30"), QStringList({ "10240001" }));
    EXPECT_EQ(employees(posts, "10240002", 0x080, 0, {}, {}, "2023-01-01", "2023-12-31"), QStringList({ "10240002" }));

    EXPECT_EQ(departments(posts, "10240002", 0x004, 2), QStringList({ "0000", "1110", "1111", "2000" }).mid(1));
    EXPECT_EQ(departments(posts, "10240002", 0x246, 2), QStringList({ "1110", "1111", "2000" }));
    EXPECT_EQ(departments(posts, "10240002", 0x242, 2), QStringList({ "1110", "1111" }));
    EXPECT_EQ(departments(posts, "10240002", 0x400, 2).size(), 6);
    EXPECT_EQ(departments({ TQEmpInfo {} }, "10240002", 0x400, 0), QStringList());
    // The employee form without an employee alias: the department of the employee, or none when
    // the employee was not in service during the period.
    EXPECT_EQ(departments(posts, "10240002", 0x080, 0, {}, "2024-01-01", "2024-06-30"), QStringList());
    EXPECT_EQ(
        departments(posts, "10240002", 0x080, 0, "10240001", "2024-01-01", "2024-06-30"), QStringList({ "1111" }));
    EXPECT_EQ(departments(posts, "10240002", 0x080, 0, "10240003", "2024-01-01", "2024-01-31"), QStringList());
    // Without both dates the employee condition needs them: the condition stays empty.
    const DeptRightsContext c { db(), posts, "10240002", kToday };
    EXPECT_EQ(DeptRightsFilter(c, 0x080, 0, {}, false, "D", {}, {}, {}, {}), "");
}

// A department list opens on its first department with people; with nobody anywhere, or without
// a count column, the first record stays current.
TEST(LocateFirstStaffedDept, FindsTheFirstDepartmentWithPeople)
{
    const struct
    {
        QList<int> counts;
        int current;
    } cases[] = { { { 0, 0, 3, 5 }, 3 }, { { 2, 0 }, 1 }, { { 0, 0 }, 1 }, { {}, 0 } };
    for (const auto &c : cases) {
        insa::data::DataSet ds;
        ds.addField(QStringLiteral("DEPT_CODE"), insa::data::FieldType::String, 4);
        ds.addField(QStringLiteral("EMP_CNT"), insa::data::FieldType::Integer);
        ds.createDataSet();
        for (int n : c.counts) {
            ds.append();
            ds.fieldByName(QStringLiteral("EMP_CNT")).setAsInteger(n);
            ds.post();
        }
        ds.first();
        LocateFirstStaffedDept(&ds);
        EXPECT_EQ(c.counts.isEmpty() ? 0 : ds.recNo(), c.current);
        ds.first();
        LocateFirstStaffedDept(&ds, QStringLiteral("NO_SUCH_COUNT"));
        EXPECT_EQ(c.counts.isEmpty() ? 0 : ds.recNo(), c.counts.isEmpty() ? 0 : 1);
    }
}

} // namespace
