#include "database/procs/attendance/PlanApproval.h"
#include "database/procs/attendance/SixDayWeeks.h"
#include "database/procs/labour/attendance/HolidayBalance.h"
#include "platform/db/Query.h"
#include "tests/labour/attendance/LabourApprovalFixture.h"

#include <QDate>
#include <QMap>

using namespace insa;
namespace h = insa::procs::labour::holidays;

namespace {

// Month 202509 runs from 2025-08-16 to 2025-09-15; the screen read 2025-09-10 as today.
const h::BalancePeriod kSeptember { QStringLiteral("202509"), QStringLiteral("2025-08-16"),
    QStringLiteral("2025-09-15"), QStringLiteral("2025-09-10") };

class HolidayBalanceTest : public LabourApprovalFixture
{
protected:
    // `count` records of `kind` on consecutive days from `first`.
    void days(const char *lab, const char *kind, const char *first, int count)
    {
        const QDate d = QDate::fromString(QLatin1String(first), Qt::ISODate);
        for (int i = 0; i < count; ++i)
            run("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES (:pNO, :pDAY, :pKIND)",
                { { "pNO", QLatin1String(lab) }, { "pDAY", d.addDays(i).toString(Qt::ISODate) },
                    { "pKIND", QLatin1String(kind) } });
    }
    // The summary rows by labourer, each column as a number.
    QMap<QString, QMap<QString, double>> balance(h::BalanceScope scope, const QString &dept = QStringLiteral("5100"),
        const h::BalancePeriod &period = kSeptember)
    {
        db::Query q(db(), h::balanceSql(scope));
        h::bindBalance(q, period, dept);
        q.exec();
        QMap<QString, QMap<QString, double>> out;
        while (q.next())
            for (int i = 0; i < q.fieldCount(); ++i)
                out[q.str(0)][q.field(i).name.toUpper()] = q.str(i).toDouble();
        q.close();
        return out;
    }
};

// Eleven work days and two half days: the half days weigh 0.5 each once, so the dividend is 12.
TEST_F(HolidayBalanceTest, HalfDaysCountOnceInTheMonthsRestDays)
{
    days("16260001", "0", "2025-08-18", 11);
    days("16260001", "4", "2025-09-01", 2);
    days("16260001", "1", "2025-09-03", 1);
    const auto row = balance(h::BalanceScope::Department).value(QStringLiteral("16260001"));
    EXPECT_EQ(row.value("WORK_KIND_0"), 11);
    EXPECT_EQ(row.value("WORK_KIND_1"), 1);
    EXPECT_EQ(row.value("WORK_KIND_4"), 1);
    EXPECT_EQ(row.value("TOT_CNT"), 12);
    EXPECT_EQ(row.value("TOT_HOLI"), 2);
    EXPECT_EQ(row.value("TOT_PAY_DAY"), 12);
    EXPECT_EQ(row.value("TOT_USE_HOLI"), 2); // one rest day and two halves
    EXPECT_EQ(row.value("TOT_PAY_HOLI"), 2);
    EXPECT_EQ(row.value("TOT_R_HOLI"), 0);
}

// Per contract and class: a daily contract earns no rest days yet adds public holidays and
// subtracts used rest; class '05' earns a day per thirty; class '06' counts paid leave as work.
TEST_F(HolidayBalanceTest, ContractAndClassRules)
{
    run("UPDATE QG010MS SET CONT_TYPE = '2' WHERE LAB_NO = '16260001'");
    run("UPDATE QG010MS SET LAB_CLAS = '05' WHERE LAB_NO = '16260002'");
    run("UPDATE QG010MS SET LAB_CLAS = '06' WHERE LAB_NO = '16260007'");
    run("INSERT INTO QG100TS (LAB_DATE, HOLI_NAME, HOLI_CNT) VALUES ('2025-03-01', '삼일절', 1)");
    run("INSERT INTO QG100TS (LAB_DATE, HOLI_NAME, HOLI_CNT) VALUES ('2025-08-15', '광복절', 1)");
    for (const char *lab : { "16260001", "16260002", "16260007" }) {
        days(lab, "0", "2025-07-01", 30);
        days(lab, "2", "2025-08-16", 6);
        days(lab, "1", "2025-08-22", 2);
    }
    const auto rows = balance(h::BalanceScope::Department);
    const auto daily = rows.value(QStringLiteral("16260001"));
    EXPECT_EQ(daily.value("TOT_HOLI"), 0);
    EXPECT_EQ(daily.value("TOT_PAY_HOLI"), 0);
    EXPECT_EQ(daily.value("PUBLIC_HOLI_DAY"), 2);
    EXPECT_EQ(daily.value("TOT_R_HOLI"), 0 - 2 + 2);
    const auto c05 = rows.value(QStringLiteral("16260002"));
    EXPECT_EQ(c05.value("TOT_HOLI"), 1); // six paid days in the month
    EXPECT_EQ(c05.value("TOT_PAY_DAY"), 30);
    EXPECT_EQ(c05.value("TOT_PAY_HOLI"), 5);
    EXPECT_EQ(c05.value("MONTH_HOLI"), 1); // (30 + 2) / 30
    EXPECT_EQ(c05.value("TOT_R_HOLI"), 5 - 2 + 1 + 2);
    const auto c06 = rows.value(QStringLiteral("16260007"));
    EXPECT_EQ(c06.value("TOT_CNT"), 6);
    EXPECT_EQ(c06.value("TOT_PAY_DAY"), 36);
    EXPECT_EQ(c06.value("TOT_PAY_HOLI"), 6);
    EXPECT_EQ(c06.value("MONTH_HOLI"), 0);
}

// Public holidays from the start up to today (not the period's end) less the exclusions, also of
// a date no longer in the calendar; D and E from the pay results.
TEST_F(HolidayBalanceTest, PublicHolidaysAndSettledDays)
{
    days("16260001", "0", "2025-09-01", 3);
    for (const char *d : { "2025-05-05", "2025-06-06", "2025-09-12" })
        run("INSERT INTO QG100TS (LAB_DATE, HOLI_NAME, HOLI_CNT) VALUES (:pD, '휴일', 1)",
            { { "pD", QLatin1String(d) } });
    run("INSERT INTO QG100HS (LAB_NO, NON_HOLI_DATE, HOLI_REM) VALUES ('16260001', '2025-04-01', 'N')");
    for (const auto &[mont, holi, accu] :
        { std::tuple { "202507", 1.5, 2.0 }, std::tuple { "202509", 1.0, 4.0 }, std::tuple { "202510", 9.0, 9.0 } })
        run("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_HOLI_DAY, ACCU_HOLI) VALUES (:pM, '16260001', :pH, :pA)",
            { { "pM", QLatin1String(mont) }, { "pH", holi }, { "pA", accu } });
    const auto row = balance(h::BalanceScope::Department).value(QStringLiteral("16260001"));
    EXPECT_EQ(row.value("PUBLIC_HOLI_DAY"), 1); // two holidays up to today, one exclusion
    EXPECT_EQ(row.value("PAY_HOLI"), 2.5 + 2); // D = 1.5 + 1, E = 2
    EXPECT_EQ(row.value("ACCU_PAY_HOLI"), 2);
    EXPECT_EQ(row.value("TOT_R_HOLI"), 0 - 0 - 2 + 0 + 1);

    // Today after the period: the holiday of the 12th counts.
    h::BalancePeriod later = kSeptember;
    later.today = QStringLiteral("2025-12-01");
    EXPECT_EQ(balance(h::BalanceScope::Department, QStringLiteral("5100"), later)
                  .value(QStringLiteral("16260001"))
                  .value("PUBLIC_HOLI_DAY"),
        2);
}

// Who is listed: records in the period and, kind '3' aside, since the start; a start after
// 2004-12-01; the all-departments scope names the departments.
TEST_F(HolidayBalanceTest, WhoIsListed)
{
    days("16260001", "3", "2025-09-01", 3); // unpaid only
    days("16260002", "1", "2025-09-01", 2); // rest days only
    days("16260003", "0", "2025-09-01", 2);
    days("16260004", "0", "2025-09-01", 2);
    run("UPDATE QG010MS SET LAB_BGN_DATE = '2004-12-01' WHERE LAB_NO = '16260004'");
    days("16260007", "0", "2025-09-01", 1);
    EXPECT_EQ(balance(h::BalanceScope::Department).keys(), QStringList({ "16260002", "16260007" }));

    db::Query q(db(), h::balanceSql(h::BalanceScope::Everyone));
    h::bindBalance(q, kSeptember);
    q.exec();
    QStringList seen;
    while (q.next())
        seen << q.str("LAB_NO") + u':' + q.str("AFF_NAME") + u':' + q.str("ACC_DEPT_NAME");
    q.close();
    EXPECT_EQ(
        seen, QStringList({ "16260002:운영1팀:운영1팀", "16260007:운영1팀:운영1팀", "16260003:운영2팀:운영2팀" }));
}

// Weeks of Monday to Sunday in QB023MS. Six full days give 1, five and a half day 0.5; a Sunday
// period end takes its week, another weekday stops a week earlier.
TEST_F(HolidayBalanceTest, SixDayWeeks)
{
    int n = 1;
    for (QDate d(2025, 8, 4); d < QDate(2025, 9, 30); d = d.addDays(7))
        run("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE) VALUES (:pN, :pF, :pT)",
            { { "pN", QString::number(n++) }, { "pF", d.toString(Qt::ISODate) },
                { "pT", d.addDays(6).toString(Qt::ISODate) } });
    days("16260001", "0", "2025-08-18", 6); // Monday to Saturday
    days("16260002", "0", "2025-08-18", 5);
    days("16260002", "4", "2025-08-23", 1);
    days("16260003", "0", "2025-09-08", 6); // the week of the 14th (a Sunday)
    days("16260004", "1", "2025-08-18", 2);
    auto list = [&](const QString &to) {
        const auto range = procs::attendance::sixDayWeekRange(db(), QStringLiteral("2025-08-16"), to);
        db::Query q(db(), procs::labour::sixDayWeekListSql(QString()));
        procs::attendance::bindSixDayWeeks(q, range);
        q.bind(QStringLiteral("pTO_DATE"), to);
        q.exec();
        QStringList out;
        while (q.next())
            out << q.str("LAB_NO") + u'=' + QString::number(q.str("WEEK_6").toDouble());
        q.close();
        return out;
    };
    EXPECT_EQ(
        list(QStringLiteral("2025-09-14")), QStringList({ "16260001=1", "16260002=0.5", "16260003=1", "16260004=0" }));
    EXPECT_EQ(list(QStringLiteral("2025-09-13")), QStringList({ "16260001=1", "16260002=0.5", "16260004=0" }));
}

// The labourers' plan approval: the wage row's department at the period's end, the division
// level only over days with the team level, withdrawal refused under a higher level.
TEST_F(HolidayBalanceTest, LabourPlanApproval)
{
    flagRows(QStringLiteral("QG115MS"), D);
    flagRows(QStringLiteral("QG115MS"), QStringLiteral("2025-09-11"), { "16260001" });
    procs::attendance::PlanApprovalRequest r { QStringLiteral("Y"), D, QStringLiteral("2025-09-11"),
        QStringLiteral("00001000200050005100"), QStringLiteral("TEAM_APPR_YN"), {}, QStringLiteral("10240001"),
        QStringLiteral("10.0.0.9"), true };
    procs::attendance::SetPlanApproval(db(), r);
    EXPECT_EQ(approved(QStringLiteral("QG115MS"), QStringLiteral("TEAM_APPR_YN"), D),
        QStringLiteral("16260001 16260002 16260007"));
    run("UPDATE QG115MS SET TEAM_APPR_YN = 'N' WHERE LAB_NO = '16260002'");
    r.column = QStringLiteral("BON_APPR_YN");
    r.deptPath = QStringLiteral("0000100020005000");
    procs::attendance::SetPlanApproval(db(), r);
    EXPECT_EQ(
        approved(QStringLiteral("QG115MS"), QStringLiteral("BON_APPR_YN"), D), QStringLiteral("16260001 16260007"));
    r.column = QStringLiteral("TEAM_APPR_YN");
    r.value = QStringLiteral("N");
    EXPECT_TRUE(procs::attendance::PlanHigherApproved(db(), r));
}

} // namespace
