#include "ApprovalFixture.h"

#include "database/procs/attendance/DailyAttendance.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

using namespace insa::procs::attendance;

namespace {

const QString kTeam1 = QStringLiteral("00001000200030003100");
const QString kSection = QStringLiteral("0000100020003000");

class ApprovalPathTest : public ApprovalFixture
{
protected:
    void SetUp() override
    {
        ApprovalFixture::SetUp();
        dayRows(kDay);
    }
    void run(const char *kind, const char *yn, const QString &path, const QString &user)
    {
        runDailyAttendance(db(), { "202501", kDay, "", path, kind, yn, user, "10.9.8.7" });
    }
    int refusal(const char *kind, const char *yn, const QString &path, const QString &user)
    {
        try {
            run(kind, yn, path, user);
        } catch (const insa::db::DbError &e) {
            return e.nativeCode();
        }
        return 0;
    }
    QString audit()
    {
        return rows("SELECT EMP_NO, U_EMP_NO, U_IP, LENGTH(U_DATE) FROM QB040MS ORDER BY EMP_NO").join(u' ');
    }
};

// Team leader, division head, HR and final level in turn, each with its chain and scope.
TEST_F(ApprovalPathTest, TheSequenceOfTheFourLevels)
{
    // BON_APPR_YN left empty, as the daily screen's own rows have it: it counts as 'N'.
    exec("UPDATE QB040MS SET BON_APPR_YN = NULL WHERE EMP_NO = '10000012'");
    run("T", "Y", kTeam1, "10000010");
    EXPECT_EQ(flags(kDay), "10000011|Y|N|N|N 10000012|Y|-|N|N 10000021|N|N|N|N 10000031|N|N|N|N");
    EXPECT_EQ(audit(), "10000011|10000010|10.9.8.7|19 10000012|10000010|10.9.8.7|19 10000021||| 10000031|||");

    // The section takes only the rows that their team approved: 객실2팀's row stays.
    run("B", "Y", kSection, "10000009");
    EXPECT_EQ(flags(kDay), "10000011|Y|Y|N|N 10000012|Y|Y|N|N 10000021|N|N|N|N 10000031|N|N|N|N");
    EXPECT_EQ(audit(), "10000011|10000009|10.9.8.7|19 10000012|10000009|10.9.8.7|19 10000021||| 10000031|||");

    // HR and the final level take the whole day, every kind of employee.
    run("A", "Y", "", "10240001");
    run("F", "Y", "", "10240001");
    EXPECT_EQ(flags(kDay), "10000011|Y|Y|Y|Y 10000012|Y|Y|Y|Y 10000021|N|N|Y|Y 10000031|N|N|Y|Y");
    EXPECT_EQ(audit(),
        "10000011|10240001|10.9.8.7|19 10000012|10240001|10.9.8.7|19 10000021|10240001|10.9.8.7|19 "
        "10000031|10240001|10.9.8.7|19");

    // Withdrawals go top down: each lower level is refused while a higher one stands, except HR's
    // own level under the final one.
    EXPECT_EQ(refusal("T", "N", kTeam1, "10000010"), kHigherApproval);
    EXPECT_EQ(refusal("B", "N", kSection, "10000009"), kHigherApproval);
    run("A", "N", "", "10240001");
    EXPECT_EQ(flags(kDay), "10000011|Y|Y|N|Y 10000012|Y|Y|N|Y 10000021|N|N|N|Y 10000031|N|N|N|Y");
    run("F", "N", "", "10240001");
    EXPECT_EQ(refusal("T", "N", kTeam1, "10000010"), kHigherApproval);
    run("B", "N", kSection, "10000009");
    run("T", "N", kTeam1, "10000010");
    EXPECT_EQ(flags(kDay), "10000011|N|N|N|N 10000012|N|N|N|N 10000021|N|N|N|N 10000031|N|N|N|N");
}

// A day under an employee's work exception is listed nowhere: approvals and withdrawals leave its
// row alone, and its flags neither hold up nor block anything.
TEST_F(ApprovalPathTest, WorkExceptionDaysAreLeftAlone)
{
    exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_WORK_EXCP_YN) VALUES "
         "('10000012', '2025-01-01', '2025-01-31', 'Y')");
    run("T", "Y", kTeam1, "10000010");
    EXPECT_EQ(flags(kDay), "10000011|Y|N|N|N 10000012|N|N|N|N 10000021|N|N|N|N 10000031|N|N|N|N");

    // A division approval on the excepted row (made before the exception) does not block the team.
    exec("UPDATE QB040MS SET TEAM_APPR_YN = 'Y', BON_APPR_YN = 'Y' WHERE EMP_NO = '10000012'");
    run("T", "N", kTeam1, "10000010");
    EXPECT_EQ(flags(kDay), "10000011|N|N|N|N 10000012|Y|Y|N|N 10000021|N|N|N|N 10000031|N|N|N|N");

    // An exception that ended before the day changes nothing.
    exec("UPDATE QB030MS SET WKEX_END_DATE = '2025-01-05'");
    run("A", "Y", "", "10240001");
    EXPECT_EQ(flags(kDay), "10000011|N|N|Y|N 10000012|Y|Y|Y|N 10000021|N|N|Y|N 10000031|N|N|Y|N");
}

TEST_F(ApprovalPathTest, LevelsAboveAndTheirTest)
{
    EXPECT_EQ(levelsAbove("TEAM_APPR_YN"), QStringList({ "BON_APPR_YN", "AFF_APPR_YN", "FINA_APPR_YN" }));
    EXPECT_EQ(levelsAbove("AFF_APPR_YN"), QStringList({ "FINA_APPR_YN" }));
    EXPECT_TRUE(levelsAbove("FINA_APPR_YN").isEmpty());
    EXPECT_TRUE(levelsAbove("EMP_NO").isEmpty());
    exec("UPDATE QB040MS SET AFF_APPR_YN = 'Y' WHERE EMP_NO = '10000031'");
    const QStringList above = levelsAbove("TEAM_APPR_YN");
    EXPECT_FALSE(anyApproved(db(), above, kDay, kDay, kTeam1, kDay));
    EXPECT_TRUE(anyApproved(db(), above, kDay, kDay, "0000100020004000", kDay));
    EXPECT_TRUE(anyApproved(db(), above, "2025-01-01", "2025-01-15", "", kDay));
    EXPECT_FALSE(anyApproved(db(), above, "2025-01-07", "2025-01-15", "", kDay));
    // Column names reach the statement text: anything but a level is refused.
    EXPECT_THROW(anyApproved(db(), { "EMP_NO = EMP_NO OR 1" }, kDay, kDay, "", kDay), insa::db::DbError);
}

} // namespace
