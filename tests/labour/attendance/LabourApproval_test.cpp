#include "database/procs/attendance/ApprovalFlag.h"
#include "database/procs/labour/attendance/LabourApproval.h"
#include "database/procs/overtime/OtApproval.h"
#include "platform/db/DbError.h"
#include "tests/labour/attendance/LabourApprovalFixture.h"

using namespace insa;
using namespace insa::procs::labour;
using procs::attendance::ApprovalChange;
using procs::attendance::ApprovalTable;
using procs::attendance::DeptSource;

namespace {

const QString kTeam5100 = QStringLiteral("00001000200050005100");
const QString kDiv5000 = QStringLiteral("0000100020005000");
const QString kDiv6000 = QStringLiteral("0000100020006000");

class LabourApprovalTest : public LabourApprovalFixture
{
protected:
    const Writer writer { QStringLiteral("10000001"), QStringLiteral("10.0.0.9") };

    ApprovalChange change(
        ApprovalTable table, const QString &column, const QString &prefix, DeptSource source, const QString &day = D)
    {
        ApprovalChange c;
        c.table = table;
        c.column = column;
        c.fromDate = c.toDate = c.orderDate = c.treeDate = day;
        c.deptPath = prefix;
        c.deptSource = source;
        c.userEmpNo = writer.empNo;
        c.userIp = writer.ip;
        return c;
    }
    static QString joined(const QList<procs::attendance::ApprovedRow> &rows)
    {
        QStringList out;
        for (const auto &r : rows)
            out << r.empNo;
        return out.join(u' ');
    }
    DayApproval request(const QString &column, const QString &prefix, bool approve)
    {
        DayApproval r;
        r.month = QStringLiteral("202509");
        r.day = D;
        r.column = column;
        r.prefix = prefix;
        r.approve = approve;
        r.writer = writer;
        return r;
    }
    int runInTransaction(const DayApproval &r)
    {
        db().beginIfNone();
        const int changed = runDayApproval(db(), r);
        db().commit();
        return changed;
    }
};

// Each table with its department source changes exactly the rows of its subtree: the work area
// for attendance and overtime, the wage row for plans (no level, not even the one over every
// department, takes a labourer without one).
TEST_F(LabourApprovalTest, EachVariantChangesTheRowsOfItsSubtree)
{
    const struct
    {
        ApprovalTable table;
        const char *name, *column;
        QString prefix;
        DeptSource source;
        const char *expected;
    } cases[] = {
        { ApprovalTable::LabourDaily, "QG100MS", "TEAM_APPR_YN", kTeam5100, DeptSource::WorkArea, "16260001 16260002" },
        { ApprovalTable::LabourOvertime, "QG105MS", "SECT_APPR_YN", kDiv5000, DeptSource::WorkArea,
            "16260001 16260002 16260003 16260006" },
        { ApprovalTable::LabourOtResult, "QG106MS", "AFF_APPR_YN", {}, DeptSource::WorkArea,
            "16260001 16260002 16260003 16260004 16260005 16260006 16260007" },
        { ApprovalTable::LabourPlan, "QG115MS", "TEAM_APPR_YN", kTeam5100, DeptSource::WageRow,
            "16260001 16260002 16260007" },
        // 16260006 works in 5200 without a wage row: the wage row's department alone leaves him
        // out, the one that falls back to the work area takes him.
        { ApprovalTable::LabourPlan, "QG115MS", "TEAM_APPR_YN", QStringLiteral("00001000200050005200"),
            DeptSource::WageRow, "16260003" },
        { ApprovalTable::LabourPlan, "QG115MS", "TEAM_APPR_YN", QStringLiteral("00001000200050005200"),
            DeptSource::WageDept, "16260003 16260006" },
        { ApprovalTable::LabourPlan, "QG115MS", "TEAM_APPR_YN", {}, DeptSource::WageDept,
            "16260001 16260002 16260003 16260004 16260005 16260006 16260007" },
        { ApprovalTable::LabourPlan, "QG115MS", "AFF_APPR_YN", {}, DeptSource::WageRow,
            "16260001 16260002 16260003 16260004 16260005 16260007" },
    };
    for (const auto &c : cases) {
        const QString table = QLatin1String(c.name);
        run(QStringLiteral("DELETE FROM %1").arg(table));
        flagRows(table, D);
        const auto changed
            = procs::attendance::SetApprovalFlag(db(), change(c.table, QLatin1String(c.column), c.prefix, c.source));
        EXPECT_EQ(joined(changed), QLatin1String(c.expected)) << c.name;
        EXPECT_EQ(approved(table, QLatin1String(c.column), D), QLatin1String(c.expected)) << c.name;
    }
    // A staff source on a labourers' table is refused before any SQL.
    EXPECT_THROW(procs::attendance::SetApprovalFlag(
                     db(), change(ApprovalTable::LabourDaily, "TEAM_APPR_YN", kTeam5100, DeptSource::StaffOrder)),
        db::DbError);
}

// The overtime approvals over a division take the labourers working there, by their work area:
// 16260007 works in 6100 while his wage row says 5100, 16260006 has no wage row, 16260005's
// team 5300 belongs to division 6000 on the day.
TEST_F(LabourApprovalTest, OvertimeApprovalsPlaceLabourersByTheirWorkArea)
{
    const struct
    {
        ApprovalTable table;
        const char *name;
        QString prefix;
        const char *expected;
    } cases[] = {
        { ApprovalTable::LabourOvertime, "QG105MS", kDiv5000, "16260001 16260002 16260003 16260006" },
        { ApprovalTable::LabourOvertime, "QG105MS", kDiv6000, "16260004 16260005 16260007" },
        { ApprovalTable::LabourOtResult, "QG106MS", kDiv5000, "16260001 16260002 16260003 16260006" },
        { ApprovalTable::LabourOtResult, "QG106MS", kDiv6000, "16260004 16260005 16260007" },
    };
    for (const auto &c : cases) {
        const QString table = QLatin1String(c.name);
        run(QStringLiteral("DELETE FROM %1").arg(table));
        flagRows(table, D);
        overtime::OtApprovalRequest r;
        r.table = c.table;
        r.column = overtime::kOtTeamColumn;
        r.scope = c.prefix;
        r.fromDate = r.toDate = r.orderDate = r.treeDate = D;
        r.userEmpNo = writer.empNo;
        EXPECT_EQ(joined(overtime::ApplyOtApproval(db(), r)), QLatin1String(c.expected))
            << c.name << " " << c.prefix.toStdString();
        // The withdrawal's check looks at the same labourers.
        run(QStringLiteral("UPDATE %1 SET BON_APPR_YN = 'Y' WHERE LAB_NO = '16260007'").arg(table));
        EXPECT_EQ(overtime::HigherOtLevelApproved(db(), r), c.prefix == kDiv6000)
            << c.name << " " << c.prefix.toStdString();
    }
}

// An overtime row's empty level (the division and final levels of a row entered by department)
// is never approved, on either table, whatever the level below it.
TEST_F(LabourApprovalTest, AnEmptyLevelOfAnOvertimeRowIsNeverApproved)
{
    for (const char *name : { "QG105MS", "QG106MS" }) {
        const QString table = QLatin1String(name);
        flagRows(table, D, { "16260001", "16260002" });
        run(QStringLiteral("UPDATE %1 SET SECT_APPR_YN = 'Y', AFF_APPR_YN = 'Y'").arg(table));
        run(QStringLiteral("UPDATE %1 SET BON_APPR_YN = NULL, FINA_APPR_YN = NULL WHERE LAB_NO = '16260002'")
                .arg(table));
        const ApprovalTable kind = table == u"QG105MS" ? ApprovalTable::LabourOvertime : ApprovalTable::LabourOtResult;
        for (const auto &[column, prefix] : { std::pair { overtime::kOtDivisionColumn, kDiv5000 },
                 std::pair { overtime::kOtFinalColumn, QString() } }) {
            overtime::OtApprovalRequest r;
            r.table = kind;
            r.column = column;
            r.scope = prefix;
            r.fromDate = r.toDate = r.orderDate = r.treeDate = D;
            EXPECT_EQ(joined(overtime::ApplyOtApproval(db(), r)), "16260001") << name << " " << column.toStdString();
            r.approve = false;
            EXPECT_EQ(joined(overtime::ApplyOtApproval(db(), r)), "16260001") << name << " " << column.toStdString();
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LAB_NO = '16260002' AND BON_APPR_YN IS NULL "
                                        "AND FINA_APPR_YN IS NULL")
                             .arg(table)),
            "1")
            << name;
    }
}

// The chain when approving, empty flags, a second run, and the tree of the date.
TEST_F(LabourApprovalTest, ApprovingFollowsTheChainAndTheTreeOfTheDate)
{
    flagRows("QG100MS", D);
    run("UPDATE QG100MS SET TEAM_APPR_YN = 'Y' WHERE LAB_NO = '16260001'");
    run("UPDATE QG100MS SET AFF_APPR_YN = 'Y' WHERE LAB_NO = '16260003'");
    run("UPDATE QG100MS SET TEAM_APPR_YN = NULL WHERE LAB_NO = '16260002'");
    // The division level skips rows without the team level, the final level rows without the
    // personnel level.
    EXPECT_EQ(runInTransaction(request(kDayDivision, kDiv5000, true)), 1);
    EXPECT_EQ(approved("QG100MS", "BON_APPR_YN", D), "16260001");
    EXPECT_EQ(runInTransaction(request(kDayFinal, {}, true)), 1);
    EXPECT_EQ(approved("QG100MS", "FINA_APPR_YN", D), "16260003");
    // An empty flag is approved; a second run changes nothing.
    EXPECT_EQ(runInTransaction(request(kDayTeam, kTeam5100, true)), 1);
    EXPECT_EQ(approved("QG100MS", "TEAM_APPR_YN", D), "16260001 16260002");
    EXPECT_EQ(runInTransaction(request(kDayTeam, kTeam5100, true)), 0);

    // 5300 moved from division 5000 to 6000 on 2025-07-01: each day is approved by its own tree.
    const QString june = QStringLiteral("2025-06-10");
    flagRows("QG100MS", june, { "16260005" });
    const auto division = [&](const QString &prefix, const QString &day) {
        return joined(procs::attendance::SetApprovalFlag(
            db(), change(ApprovalTable::LabourDaily, "TEAM_APPR_YN", prefix, DeptSource::WorkArea, day)));
    };
    EXPECT_EQ(division(kDiv6000, june), "");
    EXPECT_EQ(division(kDiv5000, june), "16260005");
    EXPECT_EQ(division(kDiv5000, D), "16260003 16260006");
    EXPECT_EQ(division(kDiv6000, D), "16260004 16260005 16260007");
}

// Withdrawing: refused under a higher level of the scope, except the personnel level under the
// final one; elsewhere the level goes back to 'N' on the rows of the scope.
TEST_F(LabourApprovalTest, AWithdrawalUnderAHigherLevelIsRefused)
{
    flagRows("QG100MS", D);
    run("UPDATE QG100MS SET TEAM_APPR_YN = 'Y', BON_APPR_YN = 'Y' WHERE LAB_NO = '16260003'");
    run("UPDATE QG100MS SET TEAM_APPR_YN = 'Y', AFF_APPR_YN = 'Y', FINA_APPR_YN = 'Y' WHERE LAB_NO = '16260004'");
    run("UPDATE QG100MS SET TEAM_APPR_YN = 'Y' WHERE LAB_NO IN ('16260001', '16260002')");
    db().beginIfNone();
    try {
        runDayApproval(db(), request(kDayTeam, kDiv5000, false));
        ADD_FAILURE() << "withdrawn under the division level";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(higherLevelRefusal(D))) << e.message().toStdString();
    }
    db().rollback();
    EXPECT_EQ(approved("QG100MS", "TEAM_APPR_YN", D), "16260001 16260002 16260003 16260004");
    EXPECT_EQ(runInTransaction(request(kDayTeam, kTeam5100, false)), 2);
    EXPECT_EQ(approved("QG100MS", "TEAM_APPR_YN", D), "16260003 16260004");
    EXPECT_EQ(runInTransaction(request(kDayHr, {}, false)), 1);
    EXPECT_EQ(approved("QG100MS", "AFF_APPR_YN", D), "");
    EXPECT_EQ(approved("QG100MS", "FINA_APPR_YN", D), "16260004");
}

// Approving completes the day first: the planned labourers without a row get one (at the team
// and division levels only within the team or division), a long night shift the day before turns the day into work; a
// failing statement afterwards leaves none of it.
TEST_F(LabourApprovalTest, ApprovingGeneratesThePlannedRowsInOneTransaction)
{
    plansWithOneClockIn({ "16260001", "16260002", "16260003" });
    // 16260002 worked a night shift of 10 hours and one minute the day before.
    run("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART, TEAM_APPR_YN) VALUES "
        "('16260002', '2025-09-09', '0', 'NT1', 'N')");
    run("INSERT INTO QB090MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) VALUES ('2025-09-09', '16260002', '1', "
        "'202509092100'), ('2025-09-09', '16260002', '2', '202509100701')");
    EXPECT_EQ(runInTransaction(request(kDayTeam, kTeam5100, true)), 2);
    EXPECT_EQ(approved("QG100MS", "TEAM_APPR_YN", D), "16260001 16260002");
    const auto written = [&] {
        QStringList out;
        db::Query q(db(), "SELECT LAB_NO, WORK_KIND, WORK_PART FROM QG100MS WHERE LAB_DATE = :pDAY ORDER BY LAB_NO");
        q.bind("pDAY", D).exec();
        while (q.next())
            out << q.str(0) + u'|' + q.str(1) + u'|' + q.str(2);
        return out;
    };
    EXPECT_EQ(written(), QStringList({ "16260001|0|01", "16260002|0|99" }));
    // The division level too within its division: another division's approval writes no row of
    // 16260003 (5200, division 5000).
    runInTransaction(request(kDayDivision, kDiv6000, true));
    EXPECT_EQ(written(), QStringList({ "16260001|0|01", "16260002|0|99" }));

    // The personnel level generates for everybody; a failing update undoes the generation too.
    if (db().isPostgres()) {
        run("CREATE FUNCTION FAIL_QG100MS() RETURNS TRIGGER AS $$ BEGIN RAISE EXCEPTION 'refused'; END; $$ "
            "LANGUAGE plpgsql");
        run("CREATE TRIGGER TR_FAIL BEFORE UPDATE ON QG100MS FOR EACH ROW EXECUTE FUNCTION FAIL_QG100MS()");
    } else {
        run("CREATE TRIGGER TR_FAIL BEFORE UPDATE ON QG100MS BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    db().beginIfNone();
    EXPECT_THROW(runDayApproval(db(), request(kDayHr, {}, true)), db::DbError);
    db().rollback();
    EXPECT_EQ(approved("QG100MS", "AFF_APPR_YN", D), "");
    run("DROP TRIGGER TR_FAIL" + QString(db().isPostgres() ? " ON QG100MS" : ""));
    EXPECT_EQ(runInTransaction(request(kDayHr, {}, true)), 3);
    EXPECT_EQ(approved("QG100MS", "AFF_APPR_YN", D), "16260001 16260002 16260003");
}

// A closed month refuses approving and withdrawing alike.
TEST_F(LabourApprovalTest, AClosedMonthRefuses)
{
    flagRows("QG100MS", D);
    run("INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS) VALUES ('202509', '1')");
    db().beginIfNone();
    EXPECT_THROW(runDayApproval(db(), request(kDayHr, {}, true)), db::DbError);
    db().rollback();
    EXPECT_EQ(approved("QG100MS", "AFF_APPR_YN", D), "");
}

// The level of a press for each kind of user.
TEST(LabourDayLevel, FollowsTheUsersPostsAndBoxes)
{
    const QString team = kTeam5100;
    const struct
    {
        bool hr, hrTicked, divisionTicked;
        QStringList duties;
        bool teamLike, approving;
        const char *column;
        QString prefix;
        bool teamCheck, namesDept;
    } cases[] = {
        { true, true, false, { "14" }, false, true, "FINA_APPR_YN", {}, false, true },
        { true, true, false, {}, false, true, "AFF_APPR_YN", {}, false, false },
        { true, false, true, { "08" }, false, true, "BON_APPR_YN", kDiv5000, false, true },
        { true, false, false, { "08" }, false, true, "BON_APPR_YN", kDiv5000, true, true },
        { true, false, false, { "08" }, false, false, "TEAM_APPR_YN", team, false, true },
        { true, false, false, {}, false, true, "TEAM_APPR_YN", team, false, true },
        { false, false, false, { "04" }, false, true, "TEAM_APPR_YN", team, false, true },
        { false, false, false, { "90" }, false, true, "TEAM_APPR_YN", team, false, true },
        { false, false, false, {}, true, true, "TEAM_APPR_YN", team, false, true },
        { false, false, false, { "14" }, false, true, "BON_APPR_YN", kDiv5000, true, true },
        { false, false, false, { "17" }, false, false, "BON_APPR_YN", kDiv5000, false, true },
        { false, false, false, { "08" }, false, true, "BON_APPR_YN", kDiv5000, true, true },
        { false, false, false, { "01" }, false, true, "", {}, false, false },
    };
    int i = 0;
    for (const auto &c : cases) {
        DayApprover who;
        who.hr = c.hr;
        who.hrTicked = c.hrTicked;
        who.hrDivisionTicked = c.divisionTicked;
        who.duties = QSet<QString>(c.duties.begin(), c.duties.end());
        who.teamLike = c.teamLike;
        const DayLevel level = SelectDayLevel(who, team, c.approving);
        EXPECT_EQ(level.column, QLatin1String(c.column)) << "case " << i;
        EXPECT_EQ(level.prefix, c.prefix) << "case " << i;
        EXPECT_EQ(level.teamCheck, c.teamCheck) << "case " << i;
        EXPECT_EQ(level.namesDept, c.namesDept) << "case " << i;
        ++i;
    }
}

// The team check of the division level: every team row of the division approved, and one at least.
TEST_F(LabourApprovalTest, TheTeamCheckNeedsEveryTeamRowOfTheDivision)
{
    EXPECT_FALSE(divisionTeamsApproved(db(), D, kDiv5000, D));
    flagRows("QG100MS", D, { "16260001", "16260003", "16260006" });
    run("UPDATE QG100MS SET TEAM_APPR_YN = 'Y' WHERE LAB_NO = '16260001'");
    EXPECT_FALSE(divisionTeamsApproved(db(), D, kDiv5000, D));
    // 16260006 has no wage row and does not count.
    run("UPDATE QG100MS SET TEAM_APPR_YN = 'Y' WHERE LAB_NO = '16260003'");
    EXPECT_TRUE(divisionTeamsApproved(db(), D, kDiv5000, D));
    EXPECT_FALSE(divisionTeamsApproved(db(), D, kDiv6000, D));
}

} // namespace
