/*
 * Checks the daily attendance procedure PR_QBI050_01, which writes a day's rows into QB040MS and
 * then approves or withdraws them by level: team (T), division (B), HR (A) and final (F). The
 * fixture fills a small company whose employees stand for the different cases of the generation.
 * The tests call the procedure through runProc, or runDailyAttendance directly where the returned
 * row count matters, and compare the table as text. The rule for kind and shift is also tested by
 * itself and against its counterpart in the PostgreSQL server. The concurrency tests use extra
 * connections and depend on the order of their commits.
 */
#include "database/procs/attendance/DailyAttendance.h"
#include "tests/attendance/procs/ProcFixture.h"

#include <QDate>
#include <future>

using namespace insa::procs::attendance;
using insa::db::ProcRegistry;

namespace {

const char *const kDay = "2025-01-06"; // a Monday of work month 202501 (2024-12-16 .. 2025-01-15)

class DailyProcTest : public insa::test::ProcFixture
{
protected:
    // On kDay eleven employees are due a row: 10000001, 10000002, 10000011 to 10000014, 10000016,
    // 10000018, 10000019, 10000021 and 10000031. Eight of them are in team 1100, and 10000016
    // already has his, so a whole-company generation writes 10. One more eligible employee here
    // changes the lists and counts expected below.
    void SetUp() override
    {
        ProcFixture::SetUp();
        employee("10000001", "2100", "2020-03-02", "02", "M", "Y"); // HR
        employee("10000002", "1100"); // team leader of 객실팀
        for (const char *e :
            { "10000011", "10000012", "10000013", "10000014", "10000015", "10000016", "10000018", "10000019" })
            employee(e, "1100");
        employee("10000017", "1100", "2020-03-02", "01"); // executive
        employee("10000020", "1100", "2020-03-02", "02", "M", "N", "2025-01-03"); // retired before the day
        employee("10000022", "1100", "2025-01-07"); // enters the day after
        employee("10000021", "1200");
        employee("10000031", "2100");
        plan("202501", "10000011", "01", "F10");
        plan("202501", "10000012", "21", "");
        plan("202412", "10000013", "91", "NT1"); // only in an earlier plan month
        plan("202501", "10000019", "21", "99");
        order("10000014", "2025-01-02", "11", "1100"); // leave of absence in force
        // With no end date the exception stays open and covers kDay, so this employee gets no
        // generated row.
        exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_WORK_EXCP_YN) "
             "VALUES ('10000015', '2025-01-01', NULL, 'Y')");
        // A row that exists before the generation, with no shift: it must still read "05|"
        // afterwards, which shows that the generation leaves existing rows alone.
        exec("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES ('2025-01-06', '10000016', '05')");
        // Applied overtime beside a planned rest day (21) turns the generated kind into 01, and
        // the planned shift 99 gives the default 01. 10000012, with the same planned kind but no
        // overtime, stays at 21.
        exec("INSERT INTO QB060MS (WORK_DATE, EMP_NO, DAY_E_OT) VALUES ('2025-01-06', '10000019', 2)");
    }

    // PLAN_DATE is kDay whatever the month, so the row under 202412 is a plan for the same day
    // kept under an earlier month. An empty part is stored as NULL. The part is put between quotes
    // as it is, so it must not hold a single quote.
    void plan(const char *month, const char *emp, const char *kind, const char *part)
    {
        // One arg call with all five values replaces the markers in a single pass; chained calls
        // would also replace a marker that a value happens to contain. The part is read as UTF-8
        // because one test plans a Korean shift.
        exec(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) "
                            "VALUES ('%1', '%2', '%3', '%4', %5)")
                 .arg(QLatin1String(month), QLatin1String(emp), QLatin1String(kDay), QLatin1String(kind),
                     *part ? QStringLiteral("'%1'").arg(QString::fromUtf8(part)) : QStringLiteral("NULL")));
    }

    // The flag yn selects the action: X generates, Y approves and N withdraws, at the level given
    // by kind. The path holds the department codes from the top down, so "00001000" is the
    // division above the team "000010001100".
    void call(const char *kind, const char *yn, const char *path, const char *user, const char *day = kDay,
        const char *month = "202501")
    {
        runProc("PR_QBI050_01",
            { { "pWORK_MONT", month }, { "pWORK_DATE", day }, { "pWORK_DAY", "월" }, { "pDEPT_DATE", "" },
                { "pDEPT_CODE", path }, { "pAPPR_KIND", kind }, { "pAPPR_YN", yn }, { "pU_EMP_NO", user },
                { "pU_IP", "10.0.0.9" } });
    }

    // Gives the day as one string, with columns joined by '|', rows by a blank and NULL as
    // nothing. The ORDER BY keeps the text comparable between runs.
    QString kinds()
    {
        return rows("SELECT EMP_NO, WORK_KIND, WORK_PART FROM QB040MS WHERE WORK_DATE = '2025-01-06' ORDER BY EMP_NO");
    }

    // The four approval flags of each row, from the lowest level to the highest. A row added or
    // removed changes the text as well.
    QString flags()
    {
        return rows("SELECT EMP_NO, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN FROM QB040MS "
                    "WHERE WORK_DATE = '2025-01-06' ORDER BY EMP_NO");
    }
};

TEST_F(DailyProcTest, IsRegisteredWithItsParameters)
{
    const auto *def = ProcRegistry::instance().find("PR_QBI050_01");
    // A fatal check, since the loop below reads through the pointer.
    ASSERT_NE(def, nullptr);
    QStringList names;
    for (const auto &p : def->params)
        names << p.name;
    // The comparison covers the order of the parameters as well as their names.
    EXPECT_EQ(names,
        QStringList({ "pWORK_MONT", "pWORK_DATE", "pWORK_DAY", "pDEPT_DATE", "pDEPT_CODE", "pAPPR_KIND", "pAPPR_YN",
            "pU_EMP_NO", "pU_IP" }));
}

TEST_F(DailyProcTest, GenerationFillsTheMissingRowsOfTheScope)
{
    // The team leader's generation covers his team only.
    call("T", "X", "000010001100", "10000002");
    EXPECT_EQ(kinds(),
        "10000002|01|01 10000011|01|F10 10000012|21|01 10000013|01|NT1 10000014|11|01 10000016|05| "
        "10000018|01|01 10000019|01|01");
    // A new row starts with its four flags at 'N' rather than NULL and with no times. The time of
    // writing differs on each run, so the SQL itself checks that both stamps are equal and 19
    // characters long, as in "2025-01-06 09:30:00".
    EXPECT_EQ(rows("SELECT TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN, ATTE_TIME, LEAV_TIME, WORK_REM, "
                   "INPUT_EMP_NO, U_EMP_NO, U_IP, CASE WHEN INPUT_DATE = U_DATE AND LENGTH(U_DATE) = 19 THEN 'ok' END "
                   "FROM QB040MS WHERE EMP_NO = '10000011'"),
        "N|N|N|N||||10000002|10000002|10.0.0.9|ok");

    // HR generates the whole company; a rerun inserts nothing.
    call("X", "X", "", "10000001");
    // HR's run adds 10000001, 10000021 and 10000031 to the team's rows. The executive, the
    // retired, the not yet entered and the excepted employee are still absent.
    EXPECT_EQ(kinds(),
        "10000001|01|01 10000002|01|01 10000011|01|F10 10000012|21|01 10000013|01|NT1 10000014|11|01 10000016|05| "
        "10000018|01|01 10000019|01|01 10000021|01|01 10000031|01|01");
    EXPECT_EQ(runDailyAttendance(db(), { "202501", kDay, "", "", "X", "X", "10000001", "" }), 0);
}

// The planned shift is stored as written, whatever characters it holds, and an empty one gives
// the default shift.
TEST_F(DailyProcTest, GenerationKeepsThePlannedShiftAsWritten)
{
    const struct
    {
        const char *emp;
        const char *part;
        const char *stored;
    } cases[] = {
        { "10000018", "a,b", "a,b" },
        { "10000021", "\"q", "\"q" },
        { "10000031", "\\", "\\" },
        { "10000001", "{x}", "{x}" },
        { "10000002", " x", " x" },
        { "10000011", "근무", "근무" },
        { "10000012", "", "01" },
    };
    // 10000011 and 10000012 already have a plan for this day from SetUp, which would stand beside
    // the one under test.
    exec("DELETE FROM QB020MS");
    for (const auto &c : cases)
        plan("202501", c.emp, "01", c.part);
    call("X", "X", "", "10000001");
    for (const auto &c : cases)
        EXPECT_EQ(rows(QStringLiteral("SELECT WORK_KIND, WORK_PART FROM QB040MS WHERE WORK_DATE = '%1' AND EMP_NO = "
                                      "'%2'")
                           .arg(QLatin1String(kDay), QLatin1String(c.emp))),
            QStringLiteral("01|") + QString::fromUtf8(c.stored))
            << c.emp << " " << c.part;
}

// Each case breaks one rule and expects its code, with the day's approval flags as they were
// before the call.
TEST_F(DailyProcTest, RefusalsLeaveTheDayUnchanged)
{
    const QDate tomorrow = QDate::fromString(db().serverDate(), Qt::ISODate).addDays(1);
    // The period turns on the 16th, so the month must be the one that tomorrow belongs to;
    // otherwise the day could be refused as outside the period. If tomorrow is 16 January the
    // month is February's; if it is 15 January it stays January's.
    const QString futureMonth = (tomorrow.day() >= 16 ? tomorrow.addMonths(1) : tomorrow).toString("yyyyMM");
    const struct
    {
        const char *what;
        QString kind, yn, path, user, day, month;
        QString setup;
        int code;
    } cases[] = {
        { "generation with kind B", "B", "X", "000010001100", "10000002", kDay, "202501", "", kBadApprovalKind },
        { "approval without a kind", "", "Y", "000010001100", "10000002", kDay, "202501", "", kBadApprovalKind },
        { "not a month", "T", "X", "000010001100", "10000002", kDay, "202513", "", kBadDay },
        { "not a day", "T", "X", "000010001100", "10000002", "2025-02-30", "202502", "", kBadDay },
        { "no pay day", "T", "X", "000010001100", "10000002", kDay, "202501", "DELETE FROM QJ010MS", kNoPayDay },
        { "day of the next period", "T", "X", "000010001100", "10000002", "2025-01-16", "202501", "", kOutsidePeriod },
        { "tomorrow", "X", "X", "", "10000001", tomorrow.toString(Qt::ISODate), futureMonth, "", kFutureDay },
        { "closed month", "T", "X", "000010001100", "10000002", kDay, "202501",
            "INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('202501', '1', '0', '0')",
            kClosedMonth },
        { "whole company outside HR", "X", "X", "", "10000002", kDay, "202501", "", kNoScope },
        { "HR level outside HR", "A", "Y", "000010001100", "10000002", kDay, "202501", "", kNoScope },
        { "HR-approved day", "X", "X", "", "10000001", kDay, "202501",
            "UPDATE QB040MS SET AFF_APPR_YN = 'Y' WHERE EMP_NO = '10000016'", kHrApprovedDay },
        { "team-approved day outside HR", "T", "X", "000010001100", "10000002", kDay, "202501",
            "UPDATE QB040MS SET TEAM_APPR_YN = 'Y' WHERE EMP_NO = '10000016'", kTeamApprovedDay },
        { "team withdrawal under a division approval", "T", "N", "000010001100", "10000002", kDay, "202501",
            "UPDATE QB040MS SET TEAM_APPR_YN = 'Y', BON_APPR_YN = 'Y' WHERE EMP_NO = '10000016'", kHigherApproval },
    };
    for (const auto &c : cases) {
        // Each case starts from fresh data, because the setup statements close a month, delete the
        // pay day or set approvals that would decide the next case too.
        SetUp();
        if (!c.setup.isEmpty())
            exec(c.setup);
        // Read after the setup statement, so that its own UPDATE does not count as a change made
        // by the refused call.
        const QString before = flags();
        EXPECT_EQ(raised([&] {
            // The temporary byte arrays live until the end of this full expression, so the
            // pointers stay valid throughout the call.
            call(c.kind.toUtf8().constData(), c.yn.toUtf8().constData(), c.path.toUtf8().constData(),
                c.user.toUtf8().constData(), c.day.toUtf8().constData(), c.month.toUtf8().constData());
        }),
            c.code)
            << c.what;
        EXPECT_EQ(flags(), before) << c.what;
        TearDown();
    }
    // The loop ended with a TearDown and gtest runs another after the test, so the fixture is
    // built once more for it.
    SetUp();
}

TEST_F(DailyProcTest, ApprovalsFollowTheLevelsAndTheirScopes)
{
    call("X", "X", "", "10000001");
    // A flag that is NULL must count as not approved: this row still takes the division's approval
    // below.
    exec("UPDATE QB040MS SET BON_APPR_YN = NULL WHERE EMP_NO = '10000011'");
    const QString others = "10000021|N|N|N|N 10000031|N|N|N|N";

    call("T", "Y", "000010001100", "10000002"); // team leader
    // Division level on the division path: only rows that their team approved.
    exec("UPDATE QB040MS SET TEAM_APPR_YN = 'N' WHERE EMP_NO = '10000018'");
    call("B", "Y", "00001000", "10000002");
    EXPECT_EQ(rows("SELECT EMP_NO, TEAM_APPR_YN, BON_APPR_YN FROM QB040MS WHERE EMP_NO IN ('10000011', '10000018', "
                   "'10000021', '10000031') ORDER BY EMP_NO"),
        "10000011|Y|Y 10000018|N|N 10000021|N|N 10000031|N|N");
    EXPECT_EQ(rows("SELECT U_EMP_NO, U_IP FROM QB040MS WHERE EMP_NO = '10000011'"), "10000002|10.0.0.9");
    // The division's approval now stands on rows of the team, so the team level may no longer be
    // withdrawn.
    EXPECT_EQ(raised([&] { call("T", "N", "000010001100", "10000002"); }), kHigherApproval);

    // HR and final levels take the whole day; the final one only where HR approved.
    exec("UPDATE QB040MS SET TEAM_APPR_YN = 'Y' WHERE EMP_NO = '10000018'");
    call("A", "Y", "", "10000001");
    exec("UPDATE QB040MS SET AFF_APPR_YN = 'N' WHERE EMP_NO = '10000031'");
    call("F", "Y", "", "10000001");
    EXPECT_EQ(rows("SELECT EMP_NO, AFF_APPR_YN, FINA_APPR_YN FROM QB040MS WHERE EMP_NO IN ('10000021', '10000031') "
                   "ORDER BY EMP_NO"),
        "10000021|Y|Y 10000031|N|N");
    EXPECT_EQ(rows("SELECT U_EMP_NO FROM QB040MS WHERE EMP_NO = '10000021'"), "10000001");

    // HR may withdraw its level while the final one stands; the division level may not go under it.
    EXPECT_EQ(raised([&] { call("B", "N", "00001000", "10000002"); }), kHigherApproval);
    // HR's withdrawal succeeds although the final flags are still 'Y'. The final, division and
    // team levels then follow from the top down, since a lower one is refused while a higher one
    // stands.
    call("A", "N", "", "10000001");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB040MS WHERE WORK_DATE = '2025-01-06' AND AFF_APPR_YN = 'Y'"), "0");
    call("F", "N", "", "10000001");
    call("B", "N", "00001000", "10000002");
    call("T", "N", "000010001100", "10000002");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB040MS WHERE WORK_DATE = '2025-01-06' AND (TEAM_APPR_YN = 'Y' "
                   "OR BON_APPR_YN = 'Y' OR AFF_APPR_YN = 'Y' OR FINA_APPR_YN = 'Y')"),
        "0");
    EXPECT_TRUE(flags().endsWith(others));
}

// Several states can hold on one day: 10000018 has both an accumulated exception (01) and an order
// (20), and 01 wins. For 10000021 the order 11 ended the day before, which leaves the maternity
// leave (99). An employee with none gives no value, read here as an empty text.
TEST_F(DailyProcTest, DailyStateTakesTheSmallestCode)
{
    exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_ACCU_EXCP_YN) "
         "VALUES ('10000018', '2025-01-01', '2025-01-31', 'Y')");
    order("10000018", "2025-01-03", "20", "1100");
    exec("INSERT INTO QB130MS (DELI_S_DATE, EMP_NO, DELI_E_DATE) VALUES ('2025-01-01', '10000021', '2025-03-31')");
    order("10000021", "2025-01-04", "11", "1200", "2025-01-05"); // ended before the day
    const struct
    {
        const char *emp;
        const char *state;
    } cases[] = { { "10000015", "00" }, { "10000018", "01" }, { "10000014", "11" }, { "10000021", "99" },
        { "10000011", "" } };
    for (const auto &c : cases)
        EXPECT_EQ(DailyState(db(), c.emp, kDay).value_or(QString()), QLatin1String(c.state)) << c.emp;
}

// The kind and shift of a generated day by what the generation knows of it.
const struct GeneratedDayCase
{
    // The first five fields are the input, the last two the expected result. A state sets the plan
    // aside: 20 gives 12 even beside overtime, 99 gives 35, and 01 gives 21 on a Sunday but 01 on
    // a Monday. Without a state, a planned 92 becomes 01 and keeps its shift NT1; beside overtime
    // a planned 32 becomes 01, while 22 keeps both kind and shift.
    const char *day, *state, *planKind, *planPart;
    bool overtime;
    const char *kind, *part;
} kGeneratedDayCases[] = {
    { "2025-01-06", "", "01", "F10", false, "01", "F10" },
    { "2025-01-06", "", "", "", false, "01", "01" },
    { "2025-01-04", "", "", "", false, "21", "01" }, // Saturday without a plan
    { "2025-01-04", "", "", "", true, "01", "01" }, // beside applied overtime
    { "2025-01-06", "", "92", "NT1", false, "01", "NT1" },
    { "2025-01-06", "", "32", "99", false, "32", "01" },
    { "2025-01-06", "", "32", "", true, "01", "01" },
    { "2025-01-06", "", "22", "02", true, "22", "02" },
    { "2025-01-05", "01", "01", "F10", false, "21", "01" }, // accumulated exception on a Sunday
    { "2025-01-06", "01", "21", "", false, "01", "01" },
    { "2025-01-06", "20", "", "", true, "12", "01" },
    { "2025-01-06", "99", "01", "F10", false, "35", "01" },
};

// Needs no database: the rule depends on its five inputs alone.
TEST(GeneratedDay, KindAndShiftRule)
{
    for (const auto &c : kGeneratedDayCases) {
        const GeneratedDay g = generatedDay({ c.day, c.state, c.planKind, c.planPart, c.overtime });
        EXPECT_EQ(g.workKind, QLatin1String(c.kind)) << c.day << c.state << c.planKind;
        EXPECT_EQ(g.workPart, QLatin1String(c.part)) << c.day << c.state << c.planKind;
    }
}

// The server knows the rows that the generation makes, by which it takes them from a user outside
// HR alone: of every employee the row the generation wrote (an accumulated exception, an order in
// force, a maternity leave, the plans of the work month and of an earlier one, a plan beside
// applied overtime), none of those it leaves out (an executive, one retired, one not yet entered,
// a work exception); and the kind and shift of each case above alike.
TEST_F(DailyProcTest, TheServerKnowsTheRowsTheGenerationMakes)
{
    if (!onPostgres())
        GTEST_SKIP() << "the server's rules are PostgreSQL's";
    exec("INSERT INTO QB130MS (DELI_S_DATE, EMP_NO, DELI_E_DATE) VALUES ('2025-01-01', '10000021', '2025-03-31')");
    // Removes the hand-written row of 10000016 as well, so that the generation writes his row too
    // and it can be compared with the server's.
    exec("DELETE FROM QB040MS");
    call("X", "X", "", "10000001");
    // Employees left out must give NULL on both sides: string_agg over no rows on the left, the
    // LEFT JOIN on the right. A second row from the server function would show as a comma list and
    // fail.
    EXPECT_EQ(rows("SELECT E.EMP_NO, (SELECT string_agg(G.WORK_KIND || '/' || G.WORK_PART, ',') FROM "
                   "insa_generated_day(E.EMP_NO, '2025-01-06') G) FROM QA010MS E ORDER BY 1"),
        rows("SELECT E.EMP_NO, A.WORK_KIND || '/' || A.WORK_PART FROM QA010MS E LEFT JOIN QB040MS A ON A.EMP_NO = "
             "E.EMP_NO AND A.WORK_DATE = '2025-01-06' ORDER BY 1"));
    EXPECT_EQ(rows("SELECT WORK_KIND FROM QB040MS WHERE EMP_NO = '10000021'"), "35");
    // The same table as in the GeneratedDay test, so a change to the rule has to be made in both
    // the C++ and the SQL version.
    for (const auto &c : kGeneratedDayCases)
        EXPECT_EQ(
            rows(QStringLiteral("SELECT WORK_KIND, WORK_PART FROM insa_generated_kind('%1', '%2', '%3', '%4', %5)")
                     .arg(QLatin1String(c.day), QLatin1String(c.state), QLatin1String(c.planKind),
                         QLatin1String(c.planPart), c.overtime ? QStringLiteral("true") : QStringLiteral("false"))),
            QStringLiteral("%1|%2").arg(QLatin1String(c.kind), QLatin1String(c.part)))
            << c.day << c.state << c.planKind;
}

TEST_F(DailyProcTest, TwoWorkstationsGeneratingADayLeaveOneRowEach)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite test databases are private to their connection";
    auto other = insa::test::openSecondConnection(db());
    db().startTransaction();
    other->startTransaction();
    // Eleven employees are due a row and 10000016 has his already, which leaves 10.
    EXPECT_EQ(runDailyAttendance(db(), { "202501", kDay, "", "", "X", "X", "10000001", "" }), 10);
    // The second workstation's transaction began before the first one committed its rows.
    db().commit();
    EXPECT_EQ(runDailyAttendance(*other, { "202501", kDay, "", "", "X", "X", "10000001", "" }), 0);
    other->commit();
    // Equal counts show that no employee has two rows; the eleventh is the one from SetUp.
    EXPECT_EQ(rows("SELECT COUNT(*), COUNT(DISTINCT EMP_NO) FROM QB040MS WHERE WORK_DATE = '2025-01-06'"), "11|11");
}

// A row that another workstation writes for one of the candidates while the generation runs (its
// transaction still open when the generation reads the candidates) stays as written: the
// generation waits for it, skips that employee and writes the others.
TEST_F(DailyProcTest, GenerationSkipsARowAnotherWorkstationWritesMeanwhile)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite test databases are private to their connection";
    auto other = insa::test::openSecondConnection(db());
    // A third connection watches for the lock, because db() is in use by the generating thread
    // until its result is fetched.
    auto observer = insa::test::openSecondConnection(db());
    other->startTransaction();
    other->execute("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART) VALUES ('2025-01-06', '10000011', "
                   "'05', '02')");
    // The async policy forces a thread of its own; a deferred call would not start before get(),
    // and no one would be waiting for the lock.
    auto generation = std::async(std::launch::async, [&] {
        db().startTransaction();
        const int written = runDailyAttendance(db(), { "202501", kDay, "", "", "X", "X", "10000001", "" });
        db().commit();
        return written;
    });
    // Committing before the generation waits would not test the wait at all. The check must not be
    // a fatal one: leaving here would destroy the future, which blocks until the generation ends,
    // while the generation waits for the open row.
    EXPECT_TRUE(insa::test::waitForLockWaiter(*observer)) << "the generation waits for the open row";
    other->commit();
    // Of the eleven due, 10000016 had a row before and 10000011 gets his from the other
    // workstation, so 9 are written.
    EXPECT_EQ(generation.get(), 9);
    EXPECT_EQ(kinds(),
        "10000001|01|01 10000002|01|01 10000011|05|02 10000012|21|01 10000013|01|NT1 10000014|11|01 10000016|05| "
        "10000018|01|01 10000019|01|01 10000021|01|01 10000031|01|01");
}

// The division head approves while the team leader withdraws, on two workstations: in either
// order and with one waiting for the other's open transaction, no row is left with the division's
// approval above a withdrawn team approval.
TEST_F(DailyProcTest, DivisionApprovalAndTeamWithdrawalNeverCross)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite test databases are private to their connection";
    const DailyRequest approve { "202501", kDay, "", "00001000", "B", "Y", "10000002", "" };
    const DailyRequest withdraw { "202501", kDay, "", "000010001100", "T", "N", "10000002", "" };
    // Turns a row count or a refusal into text, so that both kinds of result fit one expected
    // column. Catching here also keeps a refusal from being thrown again out of the waiting
    // future.
    auto outcome = [](insa::db::Connection &c, const DailyRequest &r) {
        try {
            return QString::number(runDailyAttendance(c, r));
        } catch (const insa::db::DbError &e) {
            return QString("ORA-%1").arg(e.nativeCode());
        }
    };
    const QString higher = QString("ORA-%1").arg(kHigherApproval);
    // The approval counts 8 rows when it comes first, and the withdrawal is then refused. When the
    // withdrawal comes first it changes the 8, and the approval finds no row with a team approval
    // left, which is 0 rows and no error.
    const struct
    {
        const char *what;
        bool approvalFirst;
        bool interleaved; // the second starts while the first's transaction is open
        QString approval, withdrawal, flags;
    } cases[] = {
        { "approval, then withdrawal", true, false, "8", higher, "Y|Y" },
        { "withdrawal, then approval", false, false, "0", "8", "N|N" },
        { "withdrawal waits for the open approval", true, true, "8", higher, "Y|Y" },
        { "approval waits for the open withdrawal", false, true, "0", "8", "N|N" },
    };
    for (const auto &c : cases) {
        SetUp();
        call("X", "X", "", "10000001");
        // Both orders start from the team's 8 rows approved by the team and not yet by the
        // division.
        call("T", "Y", "000010001100", "10000002");
        auto other = insa::test::openSecondConnection(db());
        auto observer = insa::test::openSecondConnection(db());
        insa::db::Connection &first = db();
        insa::db::Connection &second = *other;
        const DailyRequest &firstRequest = c.approvalFirst ? approve : withdraw;
        const DailyRequest &secondRequest = c.approvalFirst ? withdraw : approve;
        first.startTransaction();
        const QString firstOutcome = outcome(first, firstRequest);
        QString secondOutcome;
        // Interleaved, the second request must already be waiting when the first commits, so it
        // has to decide on the flags as the first left them. Otherwise it starts after the commit.
        if (c.interleaved) {
            auto waiting = std::async(std::launch::async, [&] { return outcome(second, secondRequest); });
            EXPECT_TRUE(insa::test::waitForLockWaiter(*observer)) << c.what << ": the second waits for the first";
            first.commit();
            secondOutcome = waiting.get();
        } else {
            first.commit();
            secondOutcome = outcome(second, secondRequest);
        }
        EXPECT_EQ(c.approvalFirst ? firstOutcome : secondOutcome, c.approval) << c.what;
        EXPECT_EQ(c.approvalFirst ? secondOutcome : firstOutcome, c.withdrawal) << c.what;
        // DISTINCT gives a single pair only if both employees ended with the same flags; a
        // half-applied request would give two.
        EXPECT_EQ(
            rows("SELECT DISTINCT TEAM_APPR_YN, BON_APPR_YN FROM QB040MS WHERE EMP_NO IN ('10000002', '10000011') "),
            c.flags)
            << c.what;
        // The rule itself, over the whole table. COALESCE is needed because a NULL team flag
        // compared with 'Y' gives NULL, and the row would drop out of the count.
        EXPECT_EQ(
            rows("SELECT COUNT(*) FROM QB040MS WHERE BON_APPR_YN = 'Y' AND COALESCE(TEAM_APPR_YN, 'N') <> 'Y'"), "0")
            << c.what;
    }
}

} // namespace
