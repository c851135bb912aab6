/*
 * Checks at which level a user approves or withdraws labourers' overtime, and whose applications
 * that reaches. The first part needs no database: SelectLabourOtDayLevel turns a user's roles and
 * a department path into an approval column, a path prefix and a team check. The second part uses
 * such a prefix as the scope of approval requests and reads back which labourers were flagged. It
 * then asks over the same table whether a division's teams have all approved.
 */
#include "database/procs/labour/overtime/LabourOtApproval.h"
#include "tests/labour/attendance/LabourApprovalFixture.h"

#include <gtest/gtest.h>

using namespace insa;
using procs::labour::DayApprover;

namespace {

// A team of a section: the section is the first 16 characters, the team the first 20.
const QString kPath = QStringLiteral("000010002000500051005110");

// One user with the levels expected of him. Cancel has no team check field because it is expected
// to be off for every row.
struct LevelCase
{
    const char *name;
    // The two ticks count only together with hr: the row "duty 14" sets both without hr and still
    // gets the level of its duty.
    bool hr, hrTicked, hrDivisionTicked;
    const char *duty; // one duty code or empty
    bool teamLike;
    // approve: column, prefix length (-1 none), team check; then the same for cancel
    const char *approveColumn;
    // Counts characters of kPath: 24 is the whole path down to 5110, 20 ends at 5100, 16 at 5000,
    // and 0 is an empty prefix.
    int approvePrefix;
    bool teamCheck;
    const char *cancelColumn;
    int cancelPrefix;
};

// For personnel, hrDivisionTicked goes before hrTicked, and both before the plain duty: with duty
// 14 the first row gives BON_APPR_YN, the third FINA_APPR_YN. Without a tick the duty decides, and
// a personnel user with none gets SECT_APPR_YN over 16 characters. Outside personnel, a team
// approver approves over 24 characters but withdraws over 20, so his cancel covers 5100 and not
// just 5110.
const LevelCase kLevelCases[] = {
    { "personnel, 인사_본부 before 인사", true, true, true, "14", false, "BON_APPR_YN", 0, false, "BON_APPR_YN", 0 },
    { "personnel, 인사", true, true, false, "", false, "AFF_APPR_YN", 0, false, "AFF_APPR_YN", 0 },
    { "personnel duty 14, 인사", true, true, false, "14", false, "FINA_APPR_YN", 0, false, "FINA_APPR_YN", 0 },
    { "personnel duty 08", true, false, false, "08", false, "BON_APPR_YN", 16, false, "BON_APPR_YN", 16 },
    { "personnel duty 04", true, false, false, "04", false, "SECT_APPR_YN", 24, false, "SECT_APPR_YN", 24 },
    { "personnel duty 90", true, false, false, "90", false, "SECT_APPR_YN", 24, false, "SECT_APPR_YN", 24 },
    { "personnel named team-like user", true, false, false, "", true, "SECT_APPR_YN", 24, false, "SECT_APPR_YN", 24 },
    { "other personnel user", true, false, false, "", false, "SECT_APPR_YN", 16, false, "SECT_APPR_YN", 16 },
    { "duty 14", false, true, true, "14", false, "BON_APPR_YN", 16, true, "BON_APPR_YN", 16 },
    { "duty 17", false, false, false, "17", false, "BON_APPR_YN", 16, true, "BON_APPR_YN", 16 },
    { "duty 08", false, false, false, "08", false, "BON_APPR_YN", 16, true, "BON_APPR_YN", 16 },
    { "duty 04", false, false, false, "04", false, "SECT_APPR_YN", 24, false, "SECT_APPR_YN", 20 },
    { "duty 90", false, false, false, "90", false, "SECT_APPR_YN", 24, false, "SECT_APPR_YN", 20 },
    { "named team-like user", false, false, false, "", true, "SECT_APPR_YN", 24, false, "SECT_APPR_YN", 20 },
    // No approver of any level withdraws nothing either.
    { "nobody", false, true, false, "", false, "", -1, false, "", -1 },
};

TEST(LabourOtDayLevel, EveryLineOfTheTableForApproveAndCancel)
{
    for (const LevelCase &c : kLevelCases) {
        DayApprover who;
        who.hr = c.hr;
        who.hrTicked = c.hrTicked;
        who.hrDivisionTicked = c.hrDivisionTicked;
        // An empty code stays out of the set, so the user has no duty rather than a blank one.
        if (*c.duty)
            who.duties.insert(QLatin1String(c.duty));
        who.teamLike = c.teamLike;
        // The last argument chooses between approve (true) and cancel (false) for the same user.
        const auto approve = labour::SelectLabourOtDayLevel(who, kPath, true);
        const auto cancel = labour::SelectLabourOtDayLevel(who, kPath, false);
        EXPECT_EQ(approve.column.toStdString(), c.approveColumn) << c.name;
        // An empty and a null QString compare equal, so 0 and -1 expect the same here; the empty
        // column is what marks -1.
        EXPECT_EQ(approve.prefix, c.approvePrefix < 0 ? QString() : kPath.left(c.approvePrefix)) << c.name;
        EXPECT_EQ(approve.teamCheck, c.teamCheck) << c.name;
        EXPECT_EQ(cancel.column.toStdString(), c.cancelColumn) << c.name;
        EXPECT_EQ(cancel.prefix, c.cancelPrefix < 0 ? QString() : kPath.left(c.cancelPrefix)) << c.name;
        EXPECT_FALSE(cancel.teamCheck) << c.name;
        // The question names a department except on the personnel level.
        EXPECT_EQ(approve.namesDept, !approve.column.isEmpty() && approve.column != u"AFF_APPR_YN") << c.name;
    }
}

class LabourOtScopeTest : public LabourApprovalFixture
{
protected:
    // Rebuilds the rows on each call, so no approval carries over from the one before. The rows of
    // the last call stay in the table for the checks that follow.
    QString approveTeam(const overtime::OtApprovalRequest &request)
    {
        run("DELETE FROM QG105MS");
        flagRows("QG105MS", D);
        overtime::ApplyOtApproval(db(), request);
        return approved("QG105MS", overtime::kOtTeamColumn, D);
    }
};

// 16260003 moves from 5200 to 6100 while his wage row still names 5200: the approvers of 6100
// approve his applications, by date as by month, those of 5200 no longer do, and the division
// head of 5000 no longer waits for his team level.
TEST_F(LabourOtScopeTest, AMovedLabourerIsApprovedByTheNewAreasApprovers)
{
    run("UPDATE QG010MS SET WORK_AREA = '6100' WHERE LAB_NO = '16260003'");
    const struct
    {
        QString prefix;
        // 16260007 has a wage row of 5100 and 16260006 has none, yet they are approved under 6100
        // and 5200: the wage row does not decide.
        const char *expected;
    } cases[] = {
        { QStringLiteral("00001000200060006100"), "16260003 16260004 16260007" },
        { QStringLiteral("00001000200050005200"), "16260006" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.prefix.toStdString());
        const procs::labour::DayLevel level { overtime::kOtTeamColumn, c.prefix };
        EXPECT_EQ(approveTeam(labour::LabourOtDayRequest(level, D)), c.expected);
        overtime::OtApprovalRequest month;
        month.table = procs::attendance::ApprovalTable::LabourOvertime;
        month.column = overtime::kOtTeamColumn;
        month.scope = c.prefix;
        // The pay month includes D, so the request by month must reach the same labourers as the
        // one by date.
        month.fromDate = QStringLiteral("2025-08-16");
        month.toDate = month.orderDate = month.treeDate = QStringLiteral("2025-09-15");
        EXPECT_EQ(approveTeam(month), c.expected);
    }
    // Reads what the last approveTeam() call left: 16260006 has the team level, and nobody has the
    // division level.
    EXPECT_TRUE(labour::LabourOtDayHas(db(), D, overtime::kOtTeamColumn));
    EXPECT_FALSE(labour::LabourOtDayHas(db(), D, overtime::kOtDivisionColumn));

    // Division 5000: 5100's labourers approved; 16260006 of 5200 has no wage row and is not counted.
    run("UPDATE QG105MS SET SECT_APPR_YN = CASE WHEN LAB_NO IN ('16260001', '16260002') THEN 'Y' ELSE 'N' END");
    // 16260003 and 16260007 are at N as well, but 6100 lies outside the prefix ending in 5000, so
    // they do not hold the division back.
    EXPECT_TRUE(procs::labour::divisionTeamsApproved(
        db(), D, QStringLiteral("0000100020005000"), D, procs::labour::TeamRows::Overtime));
    // Only the work area changes. Back under 5000 with a wage row, his N counts and the answer
    // turns to false.
    run("UPDATE QG010MS SET WORK_AREA = '5200' WHERE LAB_NO = '16260003'");
    EXPECT_FALSE(procs::labour::divisionTeamsApproved(
        db(), D, QStringLiteral("0000100020005000"), D, procs::labour::TeamRows::Overtime));
}

} // namespace
