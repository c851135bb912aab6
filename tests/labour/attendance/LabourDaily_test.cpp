/*
 * Exercises the procedures that make, change and guard a labourer's day row in QG100MS. Each test
 * seeds plans, clock rows or earlier day rows through the fixture's helpers, calls a procedure on
 * the shared test database, and reads the result back as text through rows(). The generations pass
 * over rows that already exist, so a test that generates more than once has to empty QG100MS first
 * to see a full result. The rule and naming tests compare returned texts instead, and two tests
 * need PostgreSQL and skip themselves elsewhere.
 */
#include "database/procs/labour/attendance/LabourDaily.h"
#include "database/procs/labour/attendance/WorkKinds.h"
#include "tests/support/LabourFixture.h"

#include <mutex>
#include <thread>

using namespace insa;
using namespace insa::procs::labour;

namespace {

// The labourer company on 2025-09-30 (D): 16250001 (A/B, 3300), 16250002 (daily, 2200),
// 16250003 (no contract start), 16250004 (seasonal, 3300, contract ending on D), 16250005
// (trainee, 2200), 16240001 (ended in March); added: 16250006 starting the day after D in 3300
// and 16250007 in 3310, a crew under 3300. Shift '01' of 3300 and 3310 runs 0800-1700 from 2025.
class LabourDailyTest : public test::LabourFixture
{
protected:
    // The plans for this day are filed under month 202510 and the row rules name that month too,
    // so the labour month runs ahead of the calendar month here.
    const QString D = QStringLiteral("2025-09-30");
    // The employee number comes back as the last column of rows(); the approval generation leaves
    // that column empty although it gets the same writer.
    const Writer writer { QStringLiteral("10000001"), QStringLiteral("10.0.0.9") };

    void SetUp() override
    {
        LabourFixture::SetUp();
        run("INSERT INTO QA150MS (DEPT_CODE, DEPT_NAME, USE_YN) VALUES ('3310', '리프트1조', 'Y')");
        run("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_CODE, DEPT_TYPE, DEPT_AFF_YN, USE_YN) "
            "VALUES ('3310', '리프트1조', '3310', '3', 'Y', 'Y')");
        // R_CODE carries the parent's code in front: '000033003310' begins with '00003300', so a
        // prefix match on 3300 reaches this crew while an exact match does not.
        run("INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, "
            "SORT_ORD, "
            "L_NAME, R_CODE, R_NAME, R_NAME2) VALUES ('2025-01-01', '2100-01-01', '3310', '리프트1조', '3', 'Y', 2, 5, "
            "'리프트1조', '000033003310', '회사―리프트팀―리프트1조', '회사―리프트팀―리프트1조')");
        labourer("16250006", "바신규", "9001011234567", "0", "2025-09-01", "2025-10-01", "", "3300", "3300");
        labourer("16250007", "사조원", "9102021234567", "0", "2025-05-01", "2025-05-01", "", "3300", "3310");
        // Shift '01' of 3300 has two versions. The tests expect 0800 to 1700, so the version with
        // the latest start not after the day must win over the one of 2024. NT1 ends at a smaller
        // clock time than it starts, which means the next morning.
        run("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, USE_YN) VALUES "
            "('2024-01-01', '3300', '01', '0900', '1800', 'Y'), ('2025-01-01', '3300', '01', '0800', '1700', 'Y'), "
            "('2025-01-01', '3310', '01', '0800', '1700', 'Y'), ('2025-01-01', '3300', 'NT1', '2200', '0700', 'Y'), "
            "('2025-01-01', '2200', '01', '0900', '1800', 'Y')");
    }

    // Gives one string per row of day D, in labourer order. The condition is pasted into the SQL
    // as it stands, so callers pass literal SQL. An empty column leaves nothing between its bars:
    // "16250001|1|01|||N||N||10000001" has no times, and its division and final levels are empty.
    QStringList rows(const QString &where = QStringLiteral("1 = 1"))
    {
        db::Query q(db(),
            QStringLiteral("SELECT LAB_NO, WORK_KIND, WORK_PART, ATTE_TIME, LEAV_TIME, TEAM_APPR_YN, BON_APPR_YN, "
                           "AFF_APPR_YN, FINA_APPR_YN, INPUT_EMP_NO FROM QG100MS WHERE LAB_DATE = :pDAY AND ")
                + where + QStringLiteral(" ORDER BY LAB_NO"));
        q.bind(QStringLiteral("pDAY"), D).exec();
        QStringList out;
        while (q.next()) {
            QStringList cols;
            // The bound has to match the number of columns selected above.
            for (int i = 0; i < 10; ++i)
                cols << q.str(i);
            out << cols.join(u'|');
        }
        return out;
    }
    // Plans one labourer for day D only; the month is fixed to the one D belongs to.
    void plan(const QString &labNo, const QString &kind, const QString &part)
    {
        run(QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES "
                           "('202510', :pNO, :pDAY, :pKIND, :pPART)"),
            { { "pNO", labNo }, { "pDAY", D }, { "pKIND", kind }, { "pPART", part } });
    }
    // Gubun "1" is a clock-in and "2" a clock-out. The day is the one the shift belongs to, while
    // the time carries its own date, so a night shift's clock-out is filed under the day before.
    void clock(const QString &labNo, const QString &day, const QString &gubun, const QString &time)
    {
        run(QStringLiteral("INSERT INTO QB090MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) VALUES (:pDAY, :pNO, :pG, :pT)"),
            { { "pDAY", day }, { "pNO", labNo }, { "pG", gubun }, { "pT", time } });
    }
};

// The generations open the team and personnel levels and leave the division and final levels
// empty; the single save opens all but the division level.
TEST_F(LabourDailyTest, TheCompanyGenerationTakesContractsInForceButNoDailyLabourers)
{
    // The plan says kind 0, yet the row below gets kind 1 and no times: the company generation
    // does not look at plans.
    plan("16250001", "0", "01");
    EXPECT_EQ(generateForCompany(db(), D, writer), 4);
    // 16250002 is a daily labourer, 16250003 has no start, 16250006 starts after D, 16240001 ended.
    EXPECT_EQ(rows(),
        (QStringList { "16250001|1|01|||N||N||10000001", "16250004|1|01|||N||N||10000001",
            "16250005|1|01|||N||N||10000001", "16250007|1|01|||N||N||10000001" }));
    // A repeated run inserts nothing, because every labourer it would take already has a row.
    EXPECT_EQ(generateForCompany(db(), D, writer), 0);
}

TEST_F(LabourDailyTest, TheDepartmentGenerationTakesTheExactDepartmentOrItsSubtree)
{
    // 16250007 is left without a plan on purpose: the subtree case expects its row with an empty
    // kind, but with the shift and hours filled in.
    plan("16250001", "0", "01");
    plan("16250004", "2", "01");
    struct Case
    {
        GenerationMode mode;
        QStringList expected;
    } cases[] = {
        { GenerationMode::Exact,
            { "16250001|0|01|0800|1700|N||N||10000001", "16250004|2|01|0800|1700|N||N||10000001" } },
        { GenerationMode::Subtree,
            { "16250001|0|01|0800|1700|N||N||10000001", "16250004|2|01|0800|1700|N||N||10000001",
                "16250007||01|0800|1700|N||N||10000001" } },
    };
    for (const Case &c : cases) {
        // Without this the rows of the previous mode would remain and the count would fall short.
        run("DELETE FROM QG100MS");
        EXPECT_EQ(generateForDepartment(db(), D, "00003300", c.mode, writer), c.expected.size());
        EXPECT_EQ(rows(), c.expected);
        EXPECT_EQ(generateForDepartment(db(), D, "00003300", c.mode, writer), 0);
    }
}

TEST_F(LabourDailyTest, TheApprovalGenerationFollowsThePlanAndTheClock)
{
    plan("16250001", "0", "NT1"); // clocked in: as planned
    plan("16250002", "0", "01"); // no clock row: a day off without shift
    plan("16250004", "9", "01"); // suspension kept without clock rows
    plan("16250005", "3", "01"); // unpaid day off kept without clock rows
    // Clocking in at 21:50 only proves attendance. The row takes the shift's own hours, 2200 to
    // 0700, not the clock's.
    clock("16250001", D, "1", "202509302150");
    // 16250007 has no plan and gets no row.
    EXPECT_EQ(generateAtApproval(db(), D, QString(), writer), 4);
    EXPECT_EQ(rows(),
        (QStringList { "16250001|0|NT1|2200|0700|N||N||", "16250002|1|99|||N||N||", "16250004|9|99|||N||N||",
            "16250005|3|99|||N||N||" }));
    EXPECT_EQ(generateAtApproval(db(), D, QString(), writer), 0);
    // At team level only the team's labourers.
    run("DELETE FROM QG100MS");
    // Of the four labourers with a plan, only 16250001 and 16250004 belong to 3300.
    EXPECT_EQ(generateAtApproval(db(), D, "00003300", writer), 2);
    EXPECT_EQ(rows().size(), 2);
}

// The server knows the rows that the department generation (QGI100) and the approval run's
// (QGI105) make, by which it takes them from a user outside HR alone: of every labourer the row
// each wrote, none of those it leaves out (out of contract, a daily labourer's area outside the
// tree, no plan for the approval run).
TEST_F(LabourDailyTest, TheServerKnowsTheRowsTheGenerationsMake)
{
    // The comparison calls a database function, insa_generated_labour_day, and aggregates that the
    // other test database does not offer.
    if (!onPostgres())
        GTEST_SKIP() << "the server's rules are PostgreSQL's";
    plan("16250001", "0", "NT1");
    plan("16250002", "0", "01");
    plan("16250004", "9", "01");
    plan("16250005", "3", "01");
    clock("16250001", D, "1", "202509302150");
    // Puts two texts side by side for every labourer: what the server function predicts and what
    // the generation stored. If the function gave several rows, string_agg would join them with
    // commas and the comparison would fail. A labourer with no row on either side compares empty
    // with empty.
    const auto expectSame = [&](const char *program) {
        db::Query q(db(),
            QStringLiteral("SELECT L.LAB_NO, (SELECT string_agg(concat_ws('/', G.WORK_KIND, G.WORK_PART, G.ATTE_TIME,"
                           " G.LEAV_TIME), ',') FROM insa_generated_labour_day(:pPROGRAM, L.LAB_NO, :pDAY) G),"
                           " (SELECT concat_ws('/', A.WORK_KIND, A.WORK_PART, A.ATTE_TIME, A.LEAV_TIME) FROM QG100MS A"
                           " WHERE A.LAB_NO = L.LAB_NO AND A.LAB_DATE = :pDAY AND A.OT_TIME = 0 AND A.NI_TIME = 0)"
                           " FROM QG010MS L ORDER BY 1"));
        q.bind(QStringLiteral("pPROGRAM"), QString::fromLatin1(program)).bind(QStringLiteral("pDAY"), D).exec();
        // Counts the labourers who really have a row, since a generation that wrote nothing would
        // otherwise agree everywhere.
        int generated = 0;
        while (q.next()) {
            EXPECT_EQ(q.str(1), q.str(2)) << program << " " << q.str(0).toStdString();
            generated += q.str(2).isEmpty() ? 0 : 1;
        }
        EXPECT_GT(generated, 0) << program;
    };
    // "0000" is the leading part that tree codes such as 00003300 share, so the subtree mode
    // covers the departments below it.
    generateForDepartment(db(), D, "0000", GenerationMode::Subtree, writer);
    expectSame("QGI100");
    // The approval run must start from an empty table, or it would skip the labourers that already
    // have rows and the comparison would read the other program's rows.
    run("DELETE FROM QG100MS");
    generateAtApproval(db(), D, QString(), writer);
    expectSame("QGI105");
}

TEST_F(LabourDailyTest, TwoWorkstationsGeneratingTheSameDayLeaveOneRowEach)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite test databases are private to their connection";
    // The first generation holds its rows uncommitted while the second one runs into them.
    db().startTransaction();
    EXPECT_EQ(generateForCompany(db(), D, writer), 4);
    // Starts at a value no generation returns, so a thread that fails early cannot pass for one
    // that inserted 0 rows.
    int second = -1;
    QString failure;
    std::thread other([&] {
        // An exception leaving a thread function ends the whole process, so it is carried out as
        // text and checked after the join.
        try {
            auto c = test::openSecondConnection(db());
            c->startTransaction();
            second = generateForCompany(*c, D, writer);
            c->commit();
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
    });
    // A third connection is needed to watch: the first is inside its open transaction and the
    // second is blocked.
    auto observer = test::openSecondConnection(db());
    // The commit must wait until the second generation is really blocked; otherwise it might start
    // after the commit and the collision would never happen. This is an EXPECT so that a failure
    // still reaches commit and join, because destroying a joinable thread terminates the program.
    EXPECT_TRUE(test::waitForLockWaiter(*observer));
    db().commit();
    // The thread writes second and failure without a lock, so they may be read only after this
    // join.
    other.join();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(second, 0);
    EXPECT_EQ(rows().size(), 4);
}

TEST_F(LabourDailyTest, ANightShiftLongerThanTenHoursMakesTheNextDayWorked)
{
    struct Case
    {
        const char *clockIn, *clockOut, *part;
        const char *kind; // the day's kind afterwards
    } cases[] = {
        { "202509292100", "202509300700", "NT1", "1" }, // exactly 10 hours
        { "202509292100", "202509300701", "NT1", "0" }, // 10 hours and a minute
        { "202509292100", "202509300900", "01", "1" }, // not a night shift
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clockOut);
        run("DELETE FROM QG100MS");
        run("DELETE FROM QB090MS");
        // The day before is worked with the shift of the case, and day D starts as a day off, so a
        // kind of '0' afterwards can only come from the carry-over.
        run(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART) VALUES "
                           "('16250001', '2025-09-29', '0', :pPART), ('16250001', :pDAY, '1', '01')"),
            { { "pPART", QString::fromLatin1(c.part) }, { "pDAY", D } });
        // An earlier clock-in on the same day, which must not count. Measured from 08:30 the first
        // case would last 22 hours 30 minutes and turn the day into a worked one; from 21:00 it is
        // exactly 10 hours and does not.
        clock("16250001", "2025-09-29", "1", "202509290830");
        clock("16250001", "2025-09-29", "1", c.clockIn);
        clock("16250001", "2025-09-29", "2", c.clockOut);
        carryOverNightShift(db(), D, writer);
        EXPECT_EQ(rows().value(0).section(u'|', 1, 1), QString::fromLatin1(c.kind));
    }
    // Within a department prefix (the approval of a team or division) only the labourers there:
    // 16250001 of 3300, not 16250002 of 2200.
    run("DELETE FROM QG100MS");
    run("DELETE FROM QB090MS");
    // Both labourers get 21:00 to 08:00, which is 11 hours and over the limit, so only the
    // department decides between them.
    for (const char *no : { "16250001", "16250002" }) {
        run(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART) VALUES "
                           "(:pNO, '2025-09-29', '0', 'NT1'), (:pNO, :pDAY, '1', '01')"),
            { { "pNO", QString::fromLatin1(no) }, { "pDAY", D } });
        clock(no, "2025-09-29", "1", "202509292100");
        clock(no, "2025-09-29", "2", "202509300800");
    }
    EXPECT_EQ(carryOverNightShift(db(), D, writer, "00003300"), 1);
    EXPECT_EQ(rows(QStringLiteral("WORK_KIND = '0'")).join(u' ').section(u'|', 0, 0), "16250001");
    // The count is 2 although 16250001 was already set to worked by the call before, so it
    // includes rows that already hold the result.
    EXPECT_EQ(carryOverNightShift(db(), D, writer), 2);
    EXPECT_EQ(rows(QStringLiteral("WORK_KIND = '0'")).size(), 2);
    // 21:00 to 07:01 is 3 hours plus 7 hours 1 minute, or 601 minutes. A text without a time gives
    // no value rather than a span of zero.
    EXPECT_EQ(clockSpanMinutes("202509292100", "202509300701"), 601);
    EXPECT_EQ(clockSpanMinutes("2025-09-29", "202509300701"), std::nullopt);
}

TEST_F(LabourDailyTest, TheSingleSaveKeepsTimesForWorkingKindsAndRefusesLeaveBesideOvertime)
{
    // This overtime record is what makes the leave below collide; 16250004 has none.
    run("INSERT INTO QG105MS (LAB_DATE, LAB_NO, BGN_TIME, END_TIME) VALUES ('2025-09-30', '16250001', '1800', '2000')");
    DayEntry entry { "16250001", "강회차", D, "2", "01", "0800", "1700", "연차" };
    // The return value is the message for the user, and an empty text means the row was saved.
    EXPECT_EQ(saveDay(db(), entry, writer),
        "노무번호 : [16250001] 강회차\r근태일자 : 2025-09-30\r\r에 입력한 연장,심야 자료가 존재합니다.\r연장,심야 삭제 "
        "후에 등록하시기 "
        "바랍니다");
    EXPECT_EQ(rows(), QStringList());
    // Only the kind changes: a worked day may stand beside the same overtime.
    entry.workKind = "0";
    EXPECT_EQ(saveDay(db(), entry, writer), "");
    EXPECT_EQ(rows(), QStringList { "16250001|0|01|0800|1700|N||N|N|10000001" });
    // A day off without overtime: the shift and times go.
    entry.labNo = "16250004";
    entry.workKind = "1";
    EXPECT_EQ(saveDay(db(), entry, writer), "");
    EXPECT_EQ(rows("LAB_NO = '16250004'"), QStringList { "16250004|1||||N||N|N|10000001" });
    // A second save changes the row.
    entry.workKind = "5";
    // The entry still holds its shift and leaving time, since only the stored row lost them, so a
    // working kind brings 01 and 1700 back.
    entry.atteTime = "0830";
    EXPECT_EQ(saveDay(db(), entry, writer), "");
    EXPECT_EQ(rows("LAB_NO = '16250004'"), QStringList { "16250004|5|01|0830|1700|N||N|N|10000001" });
}

TEST_F(LabourDailyTest, TheRowRulesRefuseInTheirOrder)
{
    // The cases fix the precedence: closed month, past day, personnel approval, team approval. A
    // closed month and a personnel approval stop a personnel user too, while the past-day rule and
    // the team approval do not. A past day is refused only while the restriction is on.
    struct Case
    {
        bool closed, hr, restrict, past, hrApproved, teamApproved;
        const char *message;
    } cases[] = {
        { true, true, false, false, false, false,
            "[2025-10] 월근태 마감이 완료되었으므로, 일근태 자료를 수정 할수 없습니다." },
        { false, false, true, true, true, true, "[2025-09-30] 지난 일근태 자료는 수정 할수 없습니다." },
        { false, false, false, true, false, false, "" },
        { false, true, true, true, false, true, "" },
        { false, true, false, false, true, false, "[2025-09-30] 인사부서 결재가 완료되었으므로, 수정 할수 없습니다." },
        { false, false, false, false, true, true, "[2025-09-30] 인사부서 결재가 완료되었으므로, 수정 할수 없습니다." },
        { false, false, false, false, false, true,
            "[2025-09-30] 팀장 결재가 완료되었으므로, 일근태 자료를 수정 할수 없습니다." },
    };
    for (const Case &c : cases) {
        RowRuleFacts f;
        f.action = QStringLiteral("수정");
        f.month = QStringLiteral("202510");
        f.day = D;
        // A past day is made by moving today one day beyond D; with today equal to D the day is
        // not yet past.
        f.today = c.past ? QStringLiteral("2025-10-01") : D;
        f.monthClosed = c.closed;
        f.hrUser = c.hr;
        f.dateRestrict = c.restrict;
        f.dayHrApproved = c.hrApproved;
        f.deptTeamApproved = c.teamApproved;
        EXPECT_EQ(rowRuleRefusal(f), QString::fromUtf8(c.message));
    }
    // With no setting stored the restriction is on; it takes an 'N' under code '02' to turn it
    // off.
    EXPECT_TRUE(dateRestrictOn(db()));
    run("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('02', 'N')");
    EXPECT_FALSE(dateRestrictOn(db()));
}

TEST_F(LabourDailyTest, KindNamesInSqlMatchTheTexts)
{
    // The select below takes its expression from this table, so it needs a row for q.next() to
    // succeed.
    run("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
    for (KindView view : { KindView::KindList, KindView::DailyGrid, KindView::ApprovalGrid }) {
        // Runs through all ten digits, including those a view has no name for, so that SQL and C++
        // must also agree on these.
        for (int code = 0; code <= 9; ++code) {
            const QString c = QString::number(code);
            db::Query q(db(),
                QStringLiteral("SELECT ") + workKindNameSql(QStringLiteral("CAST(:pK AS VARCHAR(1))"), view)
                    + QStringLiteral(" FROM QJ010MS"));
            q.bind(QStringLiteral("pK"), c).exec();
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.str(0), workKindName(c, view));
        }
    }
    EXPECT_EQ(workKindName("9", KindView::Popup), "[9] 휴업");
    EXPECT_EQ(workKindName("8", KindView::Popup), "");
    EXPECT_EQ(workKindName("8", KindView::DailyGrid), "무급");
    EXPECT_EQ(workKindName("0", KindView::ApprovalGrid), "출근");
    EXPECT_EQ(workKindCodes(KindView::KindList).size(), 9);
}

} // namespace
