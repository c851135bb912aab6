/*
 * Checks how approval flags are set and withdrawn on overtime rows, and who may hold an approval
 * level over a department. The database tests start from the same eight unapproved rows, build a
 * change request with a helper, alter single fields and compare the returned rows with what the
 * table then holds. Which rows a change reaches depends on dates, department path, order date,
 * tree date and the present flag. The last test needs no rows: it asks an approver built from
 * posts about a level and a path.
 */
#include "database/procs/attendance/ApprovalFlag.h"
#include "tests/attendance/procs/ProcFixture.h"

using namespace insa::procs::attendance;

namespace {

// Three employees of 객실팀 (path 000010001100) and one of 식음팀. On 2025-01-10 the 객실팀
// employee 10000013 moves to 식음팀; the tree is the fixture's.
class ApprovalFlagTest : public insa::test::ProcFixture
{
protected:
    void SetUp() override
    {
        ProcFixture::SetUp();
        for (const char *e : { "10000011", "10000012", "10000013" })
            employee(e, "1100");
        employee("10000021", "1200");
        order("10000013", "2025-01-10", "03", "1200");
        // Two days for four employees give eight rows. One flag starts as N and the other as NULL,
        // so both forms of "not approved" occur.
        for (const char *day : { "2025-01-06", "2025-01-07" })
            for (const char *e : { "10000011", "10000012", "10000013", "10000021" })
                exec(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, SECT_APPR_YN, BON_APPR_YN) "
                                    "VALUES ('%1', '%2', 'N', NULL)")
                         .arg(QLatin1String(day), QLatin1String(e)));
    }

    // Builds a valid request for both days and the 객실팀 branch; the tests then change only the
    // fields they are about. The order date decides in which department an employee counts, so
    // 10000013 is still in the branch on 2025-01-07.
    ApprovalChange change(const char *column, bool approve, const char *path = "000010001100")
    {
        ApprovalChange c;
        c.table = ApprovalTable::Overtime;
        c.column = QString::fromLatin1(column);
        c.fromDate = QStringLiteral("2025-01-06");
        c.toDate = QStringLiteral("2025-01-07");
        c.deptPath = QString::fromLatin1(path);
        c.orderDate = QStringLiteral("2025-01-07");
        c.approve = approve;
        c.userEmpNo = QStringLiteral("10000099");
        c.userIp = QStringLiteral("10.0.0.7");
        return c;
    }

    // Shortens a row to day and last two digits of the number, so 10000011 on 2025-01-06 reads
    // 06:11. The order is kept as returned, so the comparisons also require sorting by date and
    // then by employee.
    static QString joined(const QList<ApprovedRow> &rows)
    {
        QStringList out;
        for (const ApprovedRow &r : rows)
            out << r.date.right(2) + u':' + r.empNo.right(2);
        return out.join(' ');
    }
};

TEST_F(ApprovalFlagTest, ApprovesTheBranchAsOfTheOrderDateAndReturnsTheRows)
{
    // Empty flags count as not approved; the employee who moves after the order date is still in.
    const QList<ApprovedRow> changed = SetApprovalFlag(db(), change("BON_APPR_YN", true));
    EXPECT_EQ(joined(changed), "06:11 06:12 06:13 07:11 07:12 07:13");
    // An approval must also stamp the row with user, address and time; six of the eight rows
    // qualify because 10000021 is outside the branch.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB060MS WHERE BON_APPR_YN = 'Y' AND U_EMP_NO = '10000099' "
                   "AND U_IP = '10.0.0.7' AND U_DATE IS NOT NULL"),
        "6");
    // A second approval changes nothing; a later order date moves 10000013 out of the branch.
    EXPECT_TRUE(SetApprovalFlag(db(), change("BON_APPR_YN", true)).isEmpty());
    ApprovalChange later = change("BON_APPR_YN", false);
    later.orderDate = QStringLiteral("2025-01-10");
    EXPECT_EQ(joined(SetApprovalFlag(db(), later)), "06:11 06:12 07:11 07:12");
    // The withdrawal counted 10000013 under 식음팀, so that employee's two approvals survive it.
    EXPECT_EQ(rows("SELECT EMP_NO, WORK_DATE FROM QB060MS WHERE BON_APPR_YN = 'Y' ORDER BY WORK_DATE"),
        "10000013|2025-01-06 10000013|2025-01-07");
}

TEST_F(ApprovalFlagTest, ChainWorkExceptionsAndWholeCompany)
{
    exec("UPDATE QB060MS SET SECT_APPR_YN = 'Y' WHERE EMP_NO IN ('10000011', '10000021')");
    // An exception without an end date stays open, so it covers 2025-01-07 but not the day before.
    exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_WORK_EXCP_YN) "
         "VALUES ('10000011', '2025-01-07', NULL, 'Y')");
    // An empty path stands for the whole company, which brings 10000021 of the other team into
    // reach.
    ApprovalChange c = change("BON_APPR_YN", true, "");
    c.prerequisite = QStringLiteral("SECT_APPR_YN");
    c.skipWorkExceptions = true;
    // Of the eight rows, the prerequisite removes the four of 10000012 and 10000013, and the
    // exception removes 10000011 on the 7th.
    EXPECT_EQ(joined(SetApprovalFlag(db(), c)), "06:11 06:21 07:21");
    // Withdrawing ignores the chain and takes only approved rows.
    c.approve = false;
    c.fromDate = c.toDate = QStringLiteral("2025-01-06");
    EXPECT_EQ(joined(SetApprovalFlag(db(), c)), "06:11 06:21");
}

TEST_F(ApprovalFlagTest, TheTreeDateDecidesThePath)
{
    // From 2025-01-08 객실팀 sits under 관리본부.
    exec("UPDATE QA160MS_DATE SET END_DATE = '2025-01-07' WHERE DEPT_CODE = '1100'");
    exec("INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_AFF_YN, LVL, SORT_ORD, R_CODE) "
         "VALUES ('2025-01-08', '2100-01-01', '1100', '객실팀', 'Y', 3, 9, '000020001100')");
    // The path matches as a prefix: 00002000 covers 000020001100, the place of 객실팀 in the later
    // tree.
    ApprovalChange c = change("SECT_APPR_YN", true, "00002000");
    EXPECT_TRUE(SetApprovalFlag(db(), c).isEmpty());
    // Only the tree changes here. The order date remains 2025-01-07, and rows dated before the new
    // tree are still found through it.
    c.treeDate = QStringLiteral("2025-01-08");
    EXPECT_EQ(joined(SetApprovalFlag(db(), c)), "06:11 06:12 06:13 07:11 07:12 07:13");
}

TEST_F(ApprovalFlagTest, RefusesColumnsAndDatesOutsideItsLists)
{
    // Three cases carry a column or prerequisite that is not on the list of flags, among them the
    // real column U_EMP_NO; the last has a day that the calendar lacks.
    const struct
    {
        const char *column;
        const char *prerequisite;
        const char *from;
    } cases[] = {
        { "U_EMP_NO", "", "2025-01-06" },
        { "BON_APPR_YN = 'Y', U_IP", "", "2025-01-06" },
        { "BON_APPR_YN", "1=1 OR TEAM_APPR_YN", "2025-01-06" },
        { "BON_APPR_YN", "", "2025-02-30" },
    };
    for (const auto &tc : cases) {
        ApprovalChange c = change(tc.column, true);
        c.prerequisite = QString::fromLatin1(tc.prerequisite);
        c.fromDate = QString::fromLatin1(tc.from);
        EXPECT_NE(raised([&] { SetApprovalFlag(db(), c); }), 0) << tc.column;
    }
    // The setup leaves U_EMP_NO empty, so a count of zero shows that the refusals came before any
    // row was written.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB060MS WHERE U_EMP_NO IS NOT NULL"), "0");
}

// Who holds a level over a department path. The section 000010009999 holds the teams 2300 and 2400
// and the part 2300-1234 of 2300; 8888 is another section.
TEST_F(ApprovalFlagTest, WhoHoldsALevelOverADepartment)
{
    // A path grows by four digits per step down: 12 for the section, 16 for a team, 20 for the
    // part. A department lies within another if its path begins with the other's.
    const QString section = QStringLiteral("000010009999"), team = section + QStringLiteral("2300"),
                  other = section + QStringLiteral("2400"), part = team + QStringLiteral("1234");
    const auto post = [](const QString &path, const char *duty) {
        TQEmpInfo p;
        p.RCode = path;
        p.DutyCode = QLatin1String(duty);
        return p;
    };
    // This post lies in the team 2400 and has no duty code, so the rights expected of it over
    // other departments can come only from AffYN.
    TQEmpInfo hr = post(other, "");
    hr.AffYN = true;
    // Levels do not include one another: a division head lacks the team level even over his own
    // teams. Duties 04 and 90 give the team level, and 14, 17 and 08 the division level. Duty 08
    // on a part reaches up to its team, so 00001000999923001234 covers 0000100099992300 but not
    // the neighbour ending in 2400.
    const struct
    {
        const char *who;
        // An approver may have several posts, and one that fits is enough: duty 09 on the team
        // gives nothing, yet the concurrent 14 on the section does.
        QList<TQEmpInfo> posts;
        ApprovalLevel level;
        // An empty path asks about every department at once, which a team leader does not hold but
        // HR does.
        QString path;
        bool holds;
    } cases[] = {
        { "team leader, his team", { post(team, "04") }, ApprovalLevel::Team, team, true },
        { "team leader, a part of his team", { post(team, "04") }, ApprovalLevel::Team, part, true },
        { "team leader, another team", { post(team, "04") }, ApprovalLevel::Team, other, false },
        { "team leader, his whole section", { post(team, "04") }, ApprovalLevel::Team, section, false },
        { "team leader, the division's level", { post(team, "04") }, ApprovalLevel::Division, team, false },
        { "team leader, HR's level", { post(team, "04") }, ApprovalLevel::Hr, team, false },
        { "duty 90", { post(team, "90") }, ApprovalLevel::Team, team, true },
        { "a part leader, the team", { post(part, "04") }, ApprovalLevel::Team, team, false },
        { "member", { post(team, "09") }, ApprovalLevel::Team, team, false },
        { "division head by a concurrent post, a team's level", { post(team, "09"), post(section, "14") },
            ApprovalLevel::Team, team, false },
        { "division head by a concurrent post, his teams", { post(team, "09"), post(section, "14") },
            ApprovalLevel::Division, other, true },
        { "division head, another section", { post(team, "09"), post(section, "14") }, ApprovalLevel::Division,
            QStringLiteral("0000100088882300"), false },
        { "duty 17", { post(section, "17") }, ApprovalLevel::Division, team, true },
        { "duty 08 on a team: the team", { post(team, "08") }, ApprovalLevel::Division, team, true },
        { "duty 08 on a part: the team above it", { post(part, "08") }, ApprovalLevel::Division, team, true },
        { "duty 08 on a part: another team", { post(part, "08") }, ApprovalLevel::Division, other, false },
        { "a post without a department", { post(QString(), "04") }, ApprovalLevel::Team, team, false },
        { "team leader, every department", { post(team, "04") }, ApprovalLevel::Team, QString(), false },
        { "HR, its level over every department", { hr }, ApprovalLevel::Hr, QString(), true },
        { "HR, a team's level elsewhere", { hr }, ApprovalLevel::Team, team, true },
    };
    for (const auto &c : cases) {
        Approver approver;
        approver.posts = c.posts;
        EXPECT_EQ(approver.holds(c.level, c.path), c.holds) << c.who;
    }
}

} // namespace
