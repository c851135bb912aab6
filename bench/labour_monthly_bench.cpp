// The labourers' monthly overview and plan approval on an in-memory SQLite copy of the demo
// database with 2,000 more labourers (300 of them in one department), each with a day record on
// each of the 90 days before the month's end, a wage row, three months of pay results and the
// year's public holidays, and plans for 8 days. Times (median of five runs): the summary of the
// 300-labourer department (limit 0.5 s), the all-departments summary and six-day-week exports
// together (3 s), approving the team level of an 8-day range for everyone (0.5 s), and the
// largest of the labourer attendance reports, the work results of every department
// (ABWORK_RESULT_ALL.mrd) made and laid out into its pages (2 s). Exit status 1 when a limit is
// reached.
#include "BenchSize.h"
#include "app/launcher/DemoDatabase.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/procs/Procedures.h"
#include "database/procs/attendance/PlanApproval.h"
#include "database/procs/attendance/SixDayWeeks.h"
#include "database/procs/labour/attendance/HolidayBalance.h"
#include "framework/lib/EmpInfo.h"
#include "labour/monthly/LabourMonthlyReports.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace labour_monthly_bench {

using namespace insa::db;
namespace holidays = insa::procs::labour::holidays;

namespace {

const holidays::BalancePeriod kPeriod { QStringLiteral("202509"), QStringLiteral("2025-08-16"),
    QStringLiteral("2025-09-15"), QStringLiteral("2025-12-01") };

// The labourers, the first kInDepartment of them in department 2100.
const int kLabourers = insa::bench::sized(2000, 200);
const int kInDepartment = insa::bench::sized(300, 30);

void labourers(Connection &c)
{
    Transaction tx(c);
    const QStringList depts { "2100", "2200", "2300", "2400" };
    Query lab(c,
        "INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, CONT_TYPE, LAB_CLAS, DEPT_CODE, WORK_AREA, LAB_BGN_DATE, LAB_SEX) "
        "VALUES "
        "(:pNO, :pNAME, '0', '01', :pDEPT, :pDEPT, '2025-06-01', 'M')");
    Query wage(c,
        "INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, AFF_DEPT, ACCT_DEPT) VALUES (:pNO, '2025-06-01', 80000, "
        ":pDEPT, :pDEPT)");
    Query day(c, "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, AFF_APPR_YN) VALUES (:pNO, :pDAY, :pKIND, 'Y')");
    Query pay(c, "INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_HOLI_DAY, ACCU_HOLI) VALUES (:pM, :pNO, 1, 1)");
    Query plan(c,
        "INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART, TEAM_APPR_YN) VALUES "
        "('202509', :pNO, :pDAY, '0', '01', 'N')");
    const QDate first(2025, 6, 17);
    const char *kinds = "0000010004";
    for (int i = 0; i < kLabourers; ++i) {
        const QString no = QStringLiteral("1633%1").arg(i, 4, 10, QLatin1Char('0'));
        const QString dept = i < kInDepartment ? depts.at(0) : depts.at(1 + i % 3);
        lab.bindAll({ { "pNO", no }, { "pNAME", QStringLiteral("노무%1").arg(i) }, { "pDEPT", dept } });
        lab.exec();
        wage.bindAll({ { "pNO", no }, { "pDEPT", dept } });
        wage.exec();
        for (int d = 0; d < 90; ++d) {
            day.bindAll({ { "pNO", no }, { "pDAY", first.addDays(d).toString(Qt::ISODate) },
                { "pKIND", QString(QLatin1Char(kinds[(d + i) % 10])) } });
            day.exec();
        }
        for (const char *m : { "202507", "202508", "202509" }) {
            pay.bindAll({ { "pM", QLatin1String(m) }, { "pNO", no } });
            pay.exec();
        }
        for (int d = 0; d < 8; ++d) {
            plan.bindAll({ { "pNO", no }, { "pDAY", QDate(2025, 9, 1).addDays(d).toString(Qt::ISODate) } });
            plan.exec();
        }
    }
    for (const char *h : { "2025-06-06", "2025-08-15", "2025-10-03", "2025-10-09" })
        c.execute(QStringLiteral(
            "INSERT INTO QG100TS (LAB_DATE, HOLI_NAME, HOLI_CNT) SELECT '%1', '공휴일', 1 WHERE NOT EXISTS "
            "(SELECT 1 FROM QG100TS WHERE LAB_DATE = '%1')")
                      .arg(QLatin1String(h)));
    int week = 0;
    for (QDate d(2025, 8, 4); d < QDate(2025, 9, 22); d = d.addDays(7), ++week)
        c.execute(QStringLiteral(
            "INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE) SELECT '9%1', '%2', '%3' WHERE NOT "
            "EXISTS (SELECT 1 FROM QB023MS WHERE PLAN_FROM_DATE <= '%2' AND PLAN_TO_DATE >= '%2')")
                      .arg(week)
                      .arg(d.toString(Qt::ISODate), d.addDays(6).toString(Qt::ISODate)));
    tx.commit();
}

// The median of five runs of `run`, which returns the rows it read or changed.
double median(const std::function<int()> &run, int &rows)
{
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        rows = run();
        times.push_back(t.nsecsElapsed() / 1e9);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int readAll(Query &q)
{
    q.exec();
    int n = 0;
    while (q.next())
        ++n;
    q.close();
    return n;
}

} // namespace

int benchMain(int argc, char **argv)
{
    registerProgramProcedures();
    // The report lays its pages out with fonts: a GUI application, drawn offscreen.
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    insa::bench::BenchDatabase database(QStringLiteral(INSA_SEED_DIR));
    if (!database)
        return 2;
    Connection &c = *database;
    labourers(c);
    insa::bench::gatherStatistics(c);

    int summaryRows = 0;
    const double summary = median(
        [&] {
            Query q(c, holidays::balanceSql(holidays::BalanceScope::Department));
            holidays::bindBalance(q, kPeriod, QStringLiteral("2100"));
            return readAll(q);
        },
        summaryRows);

    int exportRows = 0;
    const double exports = median(
        [&] {
            Query all(c, holidays::balanceSql(holidays::BalanceScope::Everyone));
            holidays::bindBalance(all, kPeriod);
            int n = readAll(all);
            const auto range = insa::procs::attendance::sixDayWeekRange(c, kPeriod.fromDate, kPeriod.toDate);
            Query weeks(c, insa::procs::labour::sixDayWeekListSql(QString()));
            insa::procs::attendance::bindSixDayWeeks(weeks, range);
            weeks.bind(QStringLiteral("pTO_DATE"), kPeriod.toDate);
            return n + readAll(weeks);
        },
        exportRows);

    Query root(c, "SELECT SUBSTR(MIN(R_CODE), 1, 4) FROM QA160MS_DATE WHERE DEPT_CODE = '2100'");
    root.exec();
    const QString prefix = root.next() ? root.str(0) : QString();
    root.close();
    int approved = 0;
    const double approval = median(
        [&] {
            insa::procs::attendance::PlanApprovalRequest r { QStringLiteral("Y"), QStringLiteral("2025-09-01"),
                QStringLiteral("2025-09-08"), prefix, QStringLiteral("TEAM_APPR_YN"), {}, QStringLiteral("10000001"),
                QStringLiteral("127.0.0.1"), true };
            c.startTransaction();
            const int n = int(insa::procs::attendance::SetPlanApproval(c, r).size());
            c.rollback();
            return n;
        },
        approved);

    // The work results of every department, by the HR department.
    TQEmpInfo hr;
    hr.AffYN = true;
    SessionEmpInfo = { hr };
    const insa::report::BuiltInReport *allResults
        = insa::labour::monthly::labourMonthlyReports().find(QStringLiteral("ABWORK_RESULT_ALL.mrd"));
    int resultLines = 0;
    int resultPages = 0;
    const double results = median(
        [&] {
            insa::report::BuiltInResult made = insa::report::BuiltInRegistry::run(*allResults, c,
                QStringLiteral("/rp [%1][%2][ ][%3][전체]").arg(kPeriod.fromDate, kPeriod.toDate, kPeriod.month));
            resultPages = made.report ? made.report->prepare() : 0;
            int n = 0;
            for (bool more = made.source && made.source->first(); more; more = made.source->next())
                ++n;
            return n;
        },
        resultLines);

    std::printf("Summary of a department of %d labourers: %.3f s (limit 0.500 s), %d rows\n", kInDepartment, summary,
        summaryRows);
    std::printf("All-departments summary and six-day weeks: %.3f s (limit 3.000 s), %d rows\n", exports, exportRows);
    std::printf("Approval of 8 days of plans of %d labourers: %.3f s (limit 0.500 s), %d rows\n", kLabourers, approval,
        approved);
    std::printf("Work results of every department: %.3f s (limit 2.000 s), %d lines, %d pages\n", results, resultLines,
        resultPages);
    const bool ok = summaryRows == kInDepartment && exportRows >= 2 * kLabourers && approved >= 8 * kLabourers
        && resultLines > kLabourers && resultPages > 0 && summary < insa::bench::limit(0.5)
        && exports < insa::bench::limit(3.0) && approval < insa::bench::limit(0.5) && results < insa::bench::limit(2.0);
    return ok ? 0 : 1;
}

const insa::bench::Registration registration("labour_monthly", benchMain);

} // namespace labour_monthly_bench
