#include "app/launcher/DemoActivity.h"
#include "app/launcher/DemoDatabase.h"
#include "database/procs/common/Calendar.h"
#include "database/procs/overtime/OtHours.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "tests/support/TestDatabase.h"

#include <QDate>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// A day the demo is made on, and the pay month whose attendance and overtime it leaves to the team
// leader (pay day 16: the month of the 16th of November runs from 2026-10-16 to 2026-11-15).
struct DemoDay
{
    const char *day;
    const char *leaderMonth;
};

void PrintTo(const DemoDay &when, std::ostream *out)
{
    *out << when.day;
}

// The demo company made as of a day: the seed files applied and the chart rebuilt as a new demo
// database gets them, then its working months generated as of that day.
class DemoActivityTest : public insa::test::DbTest, public ::testing::WithParamInterface<DemoDay>
{
protected:
    void SetUp() override
    {
        insa::test::DbTest::SetUp();
        // The seed files' rows of an earlier test are gone while their version rows stay
        // (PostgreSQL).
        exec(QStringLiteral("DELETE FROM ZZ_SCHEMA_VERSION WHERE VERSION LIKE 'seed/%'"));
    }
    // The first column of the statement's row as a number; :pFROM and :pTO take `from` and `to`.
    int count(const QString &sql, const QString &from = {}, const QString &to = {})
    {
        insa::db::Query q(db(), sql);
        if (sql.contains(QLatin1String(":pFROM")))
            q.bind(QStringLiteral("pFROM"), from);
        if (sql.contains(QLatin1String(":pTO")))
            q.bind(QStringLiteral("pTO"), to);
        q.exec();
        return q.next() ? q.str(0).toInt() : -1;
    }
    // The pay month `by` months after `month`.
    static QString shifted(const QString &month, int by)
    {
        return QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"))
            .addMonths(by)
            .toString(QStringLiteral("yyyyMM"));
    }
};

// The rows of the team leader's two teams (객실팀, 고객서비스팀).
const QString kLeaderTeams = QStringLiteral(
    " JOIN QA010MS E ON E.EMP_NO = W.EMP_NO WHERE E.EMP_AFF_DEPT_CODE IN ('2200', '2400') AND W.WORK_DATE BETWEEN "
    ":pFROM AND :pTO");

// Whatever the day, the team leader finds the days and the overtime of his teams' open month
// waiting for him, and the screens' rules let him approve them: the month is not closed, no day
// he approves carries HR's final approval (the day approval refuses such a day), the latest of
// them not even HR's (he could not withdraw it), none of his teams' days carries a team approval
// (the month approval refuses a month approved), and no overtime of the month carries HR's
// approval (the overtime approval refuses the team level then). On the first days of a pay month
// that is the month just ended; its pay is run all the same, and the month before is closed.
TEST_P(DemoActivityTest, LeavesTheTeamLeaderDaysAndOvertimeToApprove)
{
    const DemoDay when = GetParam();
    const QDate today = insa::procs::parseDay(QString::fromLatin1(when.day));
    ASSERT_FALSE(insa::launcher::applySeedFiles(db(), QStringLiteral(INSA_SEED_DIR)).isEmpty());
    insa::db::StoredProc rebuild(db(), QStringLiteral("PR_QAI180_01"));
    rebuild.execProc();
    ASSERT_TRUE(insa::launcher::generateDemoActivity(db(), QStringLiteral("10000001"), today));
    const int payDay = insa::procs::storedPayDay(db());
    const QString current = insa::procs::payMonthOf(today, payDay);

    // One month is closed, the one before the team leader's.
    const QString month = QString::fromLatin1(when.leaderMonth);
    const QString closed = shifted(month, -1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MIN(CLOS_MONT) || ' ' || MAX(CLOS_MONT) FROM QB080MS WHERE WORK_CLOS = "
                                    "'1' AND OT_CLOS = '1'"))
                  .toStdString(),
        (closed + u' ' + closed).toStdString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM QB080MS")), 1);
    const auto closedPeriod = insa::procs::payPeriod(closed, payDay);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM QB040MS WHERE WORK_DATE BETWEEN :pFROM AND :pTO AND "
                                   "(COALESCE(FINA_APPR_YN, 'N') <> 'Y' OR COALESCE(TEAM_APPR_YN, 'N') <> 'Y')"),
                  closedPeriod.fromDate, closedPeriod.toDate),
        0);

    // His month: past days of his teams waiting, none approved by him; HR's final approval on none.
    const auto period = insa::procs::payPeriod(month, payDay);
    const QString yesterday = insa::procs::dayText(today.addDays(-1));
    const QString latest = std::min(yesterday, period.toDate);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM QB040MS W") + kLeaderTeams
                      + QStringLiteral(" AND COALESCE(W.TEAM_APPR_YN, 'N') <> 'Y'"),
                  latest, latest),
        0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM QB040MS W") + kLeaderTeams
                      + QStringLiteral(" AND W.TEAM_APPR_YN = 'Y'"),
                  period.fromDate, period.toDate),
        0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM QB040MS WHERE WORK_DATE BETWEEN :pFROM AND :pTO AND "
                                   "FINA_APPR_YN = 'Y'"),
                  period.fromDate, period.toDate),
        0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM QB040MS WHERE WORK_DATE BETWEEN :pFROM AND :pTO AND "
                                   "AFF_APPR_YN = 'Y'"),
                  latest, latest),
        0);
    // The other teams' days of the month wait for the division and HR.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM QB040MS WHERE WORK_DATE BETWEEN :pFROM AND :pTO AND "
                                   "TEAM_APPR_YN = 'Y' AND COALESCE(AFF_APPR_YN, 'N') <> 'Y'"),
                  period.fromDate, period.toDate),
        0);
    // Its overtime before today waits for him, and HR has approved none of the month's.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM QB060MS W") + kLeaderTeams
                      + QStringLiteral(" AND COALESCE(W.SECT_APPR_YN, 'N') <> 'Y'"),
                  period.fromDate, latest),
        0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM QB060MS WHERE WORK_DATE BETWEEN :pFROM AND :pTO AND "
                                   "AFF_APPR_YN = 'Y'"),
                  period.fromDate, period.toDate),
        0);
    // No team has approved overtime of the open months: the overtime entry (QBI060) stays open to the
    // keepers, which closes a section's month to them once one of its teams has approved.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM QB060MS WHERE WORK_DATE > :pFROM AND SECT_APPR_YN = 'Y'"),
                  closedPeriod.toDate),
        0);
    // The applications read as the application screen reads them: the day's span less the shift
    // gives the hours applied for, and each names its work place.
    insa::db::Query applied(db(),
        QStringLiteral("SELECT DISTINCT Q.BGN_TIME, Q.END_TIME, Q.DAY_E_OT, Q.DAY_N_OT, Q.BIGO, S.WORK_S_TIME, "
                       "S.WORK_E_TIME FROM QB060MS Q JOIN QB020MS P ON P.EMP_NO = Q.EMP_NO AND P.PLAN_DATE = "
                       "Q.WORK_DATE JOIN QB010MS S ON S.DEPT_CODE = '2200' AND S.WORK_PART = P.WORK_PART"));
    applied.exec();
    int shapes = 0;
    while (applied.next()) {
        ++shapes;
        const auto hoursOf = [](const QString &t) { return t.left(2).toInt() + t.mid(2, 2).toInt() / 60.0; };
        insa::overtime::OtDay day { applied.str(0), applied.str(1),
            insa::Decimal::fromDouble(hoursOf(applied.str(6)) - hoursOf(applied.str(5))), {} };
        const auto hours = insa::overtime::CalcOtHours(insa::overtime::OtRuleSet::Application, day);
        ASSERT_TRUE(hours.has_value()) << applied.str(0).toStdString() << "-" << applied.str(1).toStdString();
        EXPECT_EQ(hours->extended.toDouble(), applied.str(2).toDouble())
            << applied.str(0).toStdString() << "-" << applied.str(1).toStdString();
        EXPECT_EQ(hours->night.toDouble(), applied.str(3).toDouble());
        EXPECT_FALSE(applied.str(4).trimmed().isEmpty());
    }
    EXPECT_GT(shapes, 0);

    // Every month from the closed one to the current has its leave balances.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT WORK_MONT) FROM QB100MS WHERE WORK_MONT BETWEEN :pFROM AND "
                                   ":pTO"),
                  closed, current),
        month == current ? 2 : 3);
    // The month just ended is paid on the pay day, closed, and settles this year's leaver, who left
    // on its last day and whose retirement row waits for its calculation.
    const QString past = shifted(current, -1);
    const QString leaving = insa::procs::payPeriod(past, payDay).toDate;
    EXPECT_EQ(scalar(QStringLiteral("SELECT PAY_DATE || ' ' || PAY_CLOSE_YN FROM QD100MS WHERE PAY_YM = '%1' AND "
                                    "PAY_CODE = '01'")
                         .arg(past))
                  .toStdString(),
        (insa::procs::dayText(insa::procs::parseDay(leaving).addDays(1)) + QStringLiteral(" Y")).toStdString());
    // The employees confirmed their statements of the months before it; its own wait for them.
    const QString confirmed = QStringLiteral(
        "SELECT COUNT(*) FROM QD110MS WHERE PAY_CODE = '01' AND %1 AND COALESCE(CHECK_YN, 'N') = :pTO");
    EXPECT_GT(count(confirmed.arg(QStringLiteral("PAY_YM < :pFROM")), past, QStringLiteral("Y")), 0);
    EXPECT_EQ(count(confirmed.arg(QStringLiteral("PAY_YM < :pFROM")), past, QStringLiteral("N")), 0);
    EXPECT_EQ(count(confirmed.arg(QStringLiteral("PAY_YM = :pFROM")), past, QStringLiteral("Y")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT EMP_RET_DATE FROM QA010MS WHERE EMP_NO = '10190031'")).toStdString(),
        leaving.toStdString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM QD110MS WHERE PAY_YM = :pFROM AND PAY_CODE = '01' AND EMP_NO "
                                   "= '10190031' AND PAY_RCAL_YN = 'Y'"),
                  past),
        1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM QE010MS WHERE EMP_NO = '10190031' AND RCAL_TYPE = '1' AND "
                                   "RCAL_RET_DATE = :pFROM AND RCAL_CALC_YN = 'N'"),
                  leaving),
        1);
}

// The pay day (a Monday) and the day after, when the current month has no weekday before
// yesterday; the Monday after a pay day on a Saturday; the pay month's first weekday two days
// old; a day in mid-month.
INSTANTIATE_TEST_SUITE_P(Days, DemoActivityTest,
    ::testing::Values(DemoDay { "2026-11-16", "202611" }, DemoDay { "2026-11-17", "202611" },
        DemoDay { "2026-05-18", "202605" }, DemoDay { "2026-11-18", "202612" }, DemoDay { "2026-11-26", "202612" }),
    [](const ::testing::TestParamInfo<DemoDay> &info) {
        return QString::fromLatin1(info.param.day).remove(u'-').toStdString();
    });

} // namespace
