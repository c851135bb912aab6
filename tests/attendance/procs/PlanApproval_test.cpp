/*
 * Drives SetPlanApproval over a small set of plans and checks which of them each approval level
 * may change. SetUp stores eight plans with no level granted, run() sends one request and returns
 * how many rows came back, and flags() condenses the table to one entry per employee. The steps of
 * the chain test build on each other's rows, so their order matters: grants climb from team to
 * final, and withdrawals need the higher levels cleared first.
 */
#include "database/procs/attendance/PlanApproval.h"
#include "tests/attendance/procs/ProcFixture.h"

using namespace insa::procs::attendance;

namespace {

// Plans of 2025-03-10..11 for two 객실팀 employees, one 식음팀 employee and one of 인사팀.
class PlanApprovalTest : public insa::test::ProcFixture
{
protected:
    void SetUp() override
    {
        ProcFixture::SetUp();
        // The defaults before the last argument are spelled out only to reach it; its "Y" lets
        // this employee act with an empty path.
        employee("10000001", "2100", "2020-03-02", "02", "M", "Y"); // HR
        employee("10000011", "1100");
        employee("10000012", "1100");
        employee("10000021", "1200");
        for (const char *day : { "2025-03-10", "2025-03-11" })
            for (const char *e : { "10000001", "10000011", "10000012", "10000021" })
                exec(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, TEAM_APPR_YN, "
                                    "BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('202503', '%1', '%2', '01', 'N', "
                                    "NULL, 'N', 'N')")
                         .arg(QLatin1String(e), QLatin1String(day)));
    }

    int run(const char *value, const char *column, const char *path, const char *user = "10000011",
        const char *from = "2025-03-10", const char *to = "2025-03-11")
    {
        // The fields are filled by position, and their order differs from run()'s own parameters:
        // here the path precedes the column. All are strings, so a swap would still compile.
        PlanApprovalRequest r { QString::fromLatin1(value), QString::fromLatin1(from), QString::fromLatin1(to),
            QString::fromLatin1(path), QString::fromLatin1(column), QStringLiteral("2025-03-15"),
            QString::fromLatin1(user), QStringLiteral("10.0.0.5") };
        return static_cast<int>(SetPlanApproval(db(), r).size());
    }

    QString flags()
    {
        // MAX picks 'Y' over 'N' over '-', so a level shows Y as soon as one of the employee's
        // days has it, and '-' only while BON_APPR_YN is NULL on both.
        return rows("SELECT EMP_NO, MAX(TEAM_APPR_YN), MAX(COALESCE(BON_APPR_YN, '-')), MAX(AFF_APPR_YN), "
                    "MAX(FINA_APPR_YN) FROM QB020MS GROUP BY EMP_NO ORDER BY EMP_NO");
    }
};

TEST_F(PlanApprovalTest, TheLevelsFollowTheirChainAndScope)
{
    EXPECT_EQ(run("Y", "TEAM_APPR_YN", "000010001100"), 4); // 객실팀 only
    // The path covers three employees, six plans, but only the four with TEAM_APPR_YN 'Y' change.
    EXPECT_EQ(run("Y", "BON_APPR_YN", "00001000"), 4); // 식음팀 lacks the team level
    EXPECT_EQ(run("Y", "AFF_APPR_YN", "", "10000001"), 4); // HR: wherever the division approved
    EXPECT_EQ(run("Y", "FINA_APPR_YN", "", "10000001"), 4);
    EXPECT_EQ(flags(), "10000001|N|-|N|N 10000011|Y|Y|Y|Y 10000012|Y|Y|Y|Y 10000021|N|-|N|N");
    EXPECT_EQ(rows("SELECT DISTINCT U_EMP_NO, U_IP FROM QB020MS WHERE FINA_APPR_YN = 'Y'"), "10000001|10.0.0.5");

    // The team level cannot go while the division's stands; HR withdraws its own under the final.
    EXPECT_EQ(raised([&] { run("N", "TEAM_APPR_YN", "000010001100"); }), kPlanHigherApproval);
    EXPECT_EQ(raised([&] { run("N", "BON_APPR_YN", "00001000"); }), kPlanHigherApproval);
    EXPECT_EQ(run("N", "AFF_APPR_YN", "", "10000001"), 4);
    EXPECT_EQ(run("N", "FINA_APPR_YN", "", "10000001"), 4);
    EXPECT_EQ(run("N", "BON_APPR_YN", "00001000"), 4);
    // Only the 11th is withdrawn, two employees for one day; the 10th keeps its 'Y', which is why
    // flags() still shows Y for the team level below.
    EXPECT_EQ(run("N", "TEAM_APPR_YN", "000010001100", "10000011", "2025-03-11", "2025-03-11"), 2);
    EXPECT_EQ(flags(), "10000001|N|-|N|N 10000011|Y|N|N|N 10000012|Y|N|N|N 10000021|N|-|N|N");
}

TEST_F(PlanApprovalTest, Refusals)
{
    const struct
    {
        const char *value, *column, *path, *user, *from, *to;
        int code;
    } cases[] = {
        { "Y", "TEAM_APPR_YN", "", "10000011", "2025-03-10", "2025-03-11", kPlanNoScope },
        { "Y", "TEAM_APPR_YN", "000010001100", "10000011", "2025-03-32", "2025-03-11", kPlanBadPeriod },
        { "Y", "TEAM_APPR_YN", "000010001100", "10000011", "2025-03-11", "2025-03-10", kPlanBadPeriod },
        { "Y", "SECT_APPR_YN", "000010001100", "10000011", "2025-03-10", "2025-03-11", kPlanBadPeriod },
        { "X", "TEAM_APPR_YN", "000010001100", "10000011", "2025-03-10", "2025-03-11", kPlanBadPeriod },
    };
    for (const auto &tc : cases)
        EXPECT_EQ(raised([&] { run(tc.value, tc.column, tc.path, tc.user, tc.from, tc.to); }), tc.code)
            << tc.column << ' ' << tc.from;
    // SetUp leaves U_EMP_NO NULL, so a count of zero shows that no refused request wrote to a
    // plan.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB020MS WHERE U_EMP_NO IS NOT NULL"), "0");
}

} // namespace
