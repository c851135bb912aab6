/*
 * Runs ApplyTeamApproval directly against the database, without a screen, and checks which QB040MS
 * rows an approval or a withdrawal reaches and which error codes it refuses with. The fixture lays
 * down the same four employees on two days inside the pay period and on one day after it. Each
 * test then adjusts rows by SQL, calls the procedure through the small wrappers and reads the
 * flags back as one line per day. The expected row counts depend on those three dates and on the
 * pay day stored in QJ010MS.
 */
#include "ApprovalFixture.h"

#include "database/procs/attendance/DailyAttendance.h"
#include "database/procs/attendance/TeamApproval.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

using insa::attendance::ApplyTeamApproval;
using namespace insa::procs::attendance;

namespace {

// Four-character department codes run together, ending in 3100, the code the transfer rows below
// write to ANN_AFF_DEPT_CODE.
const QString kTeamPath = QStringLiteral("00001000200030003100");

// Month 202501: days 2024-12-20 and 2025-01-15 inside the pay period, 2025-01-16 after it.
class TeamApprovalTest : public ApprovalFixture
{
protected:
    void SetUp() override
    {
        ApprovalFixture::SetUp();
        // The rows of 2025-01-16 act as the control: an approval of 202501 that changed them would
        // have the period's end wrong.
        for (const char *day : { "2024-12-20", "2025-01-15", "2025-01-16" })
            dayRows(day);
    }
    int apply(const QString &path, bool approve, const QString &user = "10240001", const QString &month = "202501")
    {
        // The size of the returned list stands for the number of rows changed, which is what the
        // tests compare.
        return int(ApplyTeamApproval(db(), { month, path, approve, user, "10.9.8.7" }).size());
    }
    // Turns a DbError into its native code, with 0 meaning that the call went through. Other
    // exceptions pass on and fail the test.
    int refusal(const QString &path, bool approve, const QString &user = "10240001", const QString &month = "202501")
    {
        try {
            apply(path, approve, user, month);
        } catch (const insa::db::DbError &e) {
            return e.nativeCode();
        }
        return 0;
    }
    // The team flags of the three days, one line per day.
    QStringList team()
    {
        QStringList out;
        QString day;
        // The grouping needs the sort by WORK_DATE, since a row is appended to the last line as
        // long as its day equals the one before. A NULL flag prints as '-', which keeps it apart
        // from 'N'.
        for (const QString &row : rows("SELECT WORK_DATE, EMP_NO || ':' || COALESCE(TEAM_APPR_YN, '-') FROM QB040MS "
                                       "ORDER BY WORK_DATE, EMP_NO")) {
            const QStringList cols = row.split(u'|');
            if (cols.at(0) != day)
                out << cols.at(0) + u'|' + cols.at(1);
            else
                out.last() += u' ' + cols.at(1);
            day = cols.at(0);
        }
        return out;
    }
};

TEST_F(TeamApprovalTest, HrApprovesTheWholePeriodOutsideWorkExceptions)
{
    exec("UPDATE QB040MS SET TEAM_APPR_YN = 'Y', U_EMP_NO = '10000010' WHERE EMP_NO = '10000021' AND WORK_DATE = "
         "'2024-12-20'");
    // A NULL flag has to count as not yet approved: both rows of this employee inside the period
    // turn to 'Y', while the one after it stays NULL.
    exec("UPDATE QB040MS SET TEAM_APPR_YN = NULL WHERE EMP_NO = '10000031'");
    exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_WORK_EXCP_YN) VALUES "
         "('10000012', '2025-01-10', NULL, 'Y')");
    // Four employees on two days give 8 rows; less the one already approved and the one on the
    // work-exception day leaves 6.
    EXPECT_EQ(apply("", true), 6);
    EXPECT_EQ(team(),
        QStringList({ "2024-12-20|10000011:Y 10000012:Y 10000021:Y 10000031:Y",
            "2025-01-15|10000011:Y 10000012:N 10000021:Y 10000031:Y",
            "2025-01-16|10000011:N 10000012:N 10000021:N 10000031:-" }));
    // A row already approved keeps its audit columns.
    EXPECT_EQ(rows("SELECT EMP_NO, U_EMP_NO, U_IP FROM QB040MS WHERE WORK_DATE = '2024-12-20' AND EMP_NO IN "
                   "('10000011', '10000021') ORDER BY EMP_NO"),
        QStringList({ "10000011|10240001|10.9.8.7", "10000021|10000010|" }));
}

// The department is the one of the period's last day, in the tree valid on that day.
TEST_F(TeamApprovalTest, ATeamPathTakesTheDepartmentsOfThePeriodsEnd)
{
    // One employee joins 3100 on 2025-01-10 and another leaves it on 2025-01-15, the period's last
    // day. The first therefore counts for the team even on 2024-12-20, the second on neither day:
    // two employees on two days make 4 rows.
    for (const char *table : { "QA140MS", "QA140HS" })
        exec(QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) VALUES "
                            "('10000021', '2025011001', '2025-01-10', '02', '3100'), "
                            "('10000011', '2025011501', '2025-01-15', '02', '4100')")
                 .arg(QLatin1String(table)));
    EXPECT_EQ(apply(kTeamPath, true, "10000010"), 4);
    EXPECT_EQ(team(),
        QStringList({ "2024-12-20|10000011:N 10000012:Y 10000021:Y 10000031:N",
            "2025-01-15|10000011:N 10000012:Y 10000021:Y 10000031:N",
            "2025-01-16|10000011:N 10000012:N 10000021:N 10000031:N" }));
    // Withdrawing takes the approved rows of the same scope back.
    EXPECT_EQ(apply(kTeamPath, false, "10000010"), 4);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB040MS WHERE TEAM_APPR_YN = 'Y'"), QStringList { "0" });
}

TEST_F(TeamApprovalTest, AWithdrawalWaitsForTheHigherLevels)
{
    exec("UPDATE QB040MS SET TEAM_APPR_YN = 'Y'");
    const struct
    {
        const char *what, *setup;
        int code;
    } cases[] = {
        { "HR level in the team",
            "UPDATE QB040MS SET AFF_APPR_YN = 'Y' WHERE EMP_NO = '10000012' AND WORK_DATE = '2025-01-15'",
            kHigherApproval },
        { "division level in the team",
            "UPDATE QB040MS SET BON_APPR_YN = 'Y' WHERE EMP_NO = '10000011' AND WORK_DATE = '2024-12-20'",
            kHigherApproval },
        { "HR level in another team", "UPDATE QB040MS SET AFF_APPR_YN = 'Y' WHERE EMP_NO = '10000031'", 0 },
        { "HR level after the period", "UPDATE QB040MS SET AFF_APPR_YN = 'Y' WHERE WORK_DATE = '2025-01-16'", 0 },
    };
    // One loop serves both outcomes. A call that returns must belong to a case with code 0 and
    // leave 4 rows withdrawn; a call that throws must carry the case's code and leave the flags as
    // they were.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Resets all three levels, so that the higher approval set by one case cannot block the
        // next.
        exec("UPDATE QB040MS SET TEAM_APPR_YN = 'Y', BON_APPR_YN = 'N', AFF_APPR_YN = 'N'");
        exec(c.setup);
        const QStringList before = team();
        try {
            apply(kTeamPath, false, "10000010");
            EXPECT_EQ(c.code, 0);
            EXPECT_EQ(rows("SELECT COUNT(*) FROM QB040MS WHERE TEAM_APPR_YN = 'N'"), QStringList { "4" });
        } catch (const insa::db::DbError &e) {
            EXPECT_EQ(e.nativeCode(), c.code);
            EXPECT_EQ(QString::fromUtf8(e.what()).contains(
                          "[2025-01] 상위 결재가 완료되었으므로, 일근태 결재취소를 할수 없습니다."),
                true)
                << e.what();
            EXPECT_EQ(team(), before);
        }
    }
}

TEST_F(TeamApprovalTest, Refusals)
{
    exec("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('202412', '1', '0', '0')");
    EXPECT_EQ(refusal(kTeamPath, true, "10000010", "202413"), kBadDay);
    // The empty path stands for the whole company. The default user may pass it, as the first test
    // shows, but this one may not.
    EXPECT_EQ(refusal("", true, "10000010"), kNoScope);
    EXPECT_EQ(refusal(kTeamPath, true, "10000010", "202412"), kClosedMonth);
    // Comes last, so that the refusals above are met with the pay day still in place.
    exec("DELETE FROM QJ010MS");
    EXPECT_EQ(refusal(kTeamPath, true, "10000010"), kNoPayDay);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB040MS WHERE TEAM_APPR_YN = 'Y'"), QStringList { "0" });
}

} // namespace
