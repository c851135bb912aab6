// The part-time settlement (PR_QKI030_01, called by name as the settlement screen calls it) of
// 500 part-timers, each with one contract period of 22 work days paid on one date: the run is
// timed from the call to its commit, and its rows are checked against the rules (docs/labour-pay.md).
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "bench/BenchSize.h"
#include "database/procs/Procedures.h"
#include "platform/db/BulkStatement.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QElapsedTimer>
#include <cstdio>

namespace part_time_pay_bench {

using namespace insa::db;

namespace {

const int kPartTimers = insa::bench::sized(500, 50);
// One work day per row in QK021DT. The expected amounts in run are worked out for 22 days, so the
// two have to change together.
constexpr int kDays = 22;

// Runs one statement without parameters. The text is decoded as UTF-8.
void exec(Connection &c, const char *sql)
{
    Query q(c, QString::fromUtf8(sql));
    q.exec();
}

void fill(Connection &c)
{
    Transaction tx(c);
    // Each rate row starts on 2025-01-01, before the work days and the pay date. The tax rows have
    // one bracket each, wide enough for the single income and tax amount that occur here.
    for (const char *sql : {
             "INSERT INTO QH010MS (FROM_DATE, TODA_DATE, UNEM_RATE) VALUES ('2025-01-01', NULL, 0.9)",
             "INSERT INTO QH020MS (FROM_DATE, TODA_DATE, EXCE_DAIL, RESD_RATE) VALUES ('2025-01-01', NULL, 150000, 10)",
             "INSERT INTO QH022MS (FROM_DATE, TAX_BASI_FROM, TAX_BASI_TO, TAX_RATE) VALUES ('2025-01-01', 0, "
             "14000000, 6)",
             "INSERT INTO QH023MS (FROM_DATE, TAX_CALC_FROM, TAX_CALC_TO, TAX_RATE) VALUES ('2025-01-01', 0, 1300000, "
             "55)",
         })
        exec(c, sql);
    // One bulk write after the other: each holds its own savepoint until it finishes.
    const auto partNo = [](int i) { return QStringLiteral("1825%1").arg(i, 4, 10, QLatin1Char('0')); };
    // Both statements take only :pNO, so one loop serves them. The contract period covers all of
    // June, and its pay date is the one that run passes to the procedure.
    for (const char *sql : { "INSERT INTO QK010MS (PART_NO, PART_K_NAME) VALUES (:pNO, '시간제')",
             "INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, WORK_TIME_PAY, WORK_TRAF_PAY, PAY_DATE) "
             "VALUES (:pNO, '2025-06-01', '2025-06-30', 25000, 50000, '2025-07-10')" }) {
        BulkStatement rows(c, QString::fromUtf8(sql));
        // Numbers start at 1, so the employees are 18250001 to 18250500 at the full size; the loop
        // over the days must use the same range.
        for (int i = 1; i <= kPartTimers; ++i) {
            rows.row().bind(QStringLiteral("pNO"), partNo(i));
            rows.add(partNo(i));
        }
        rows.finish();
    }
    BulkStatement days(c,
        QStringLiteral("INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME, WORK_OT_TIME) VALUES (:pNO, :pDAY, "
                       "8.0, 1.0)"));
    // Day d falls on d + 2 June, from 2025-06-03 to 2025-06-24, inside the contract period. At the
    // full size that is 500 x 22 = 11,000 rows.
    for (int i = 1; i <= kPartTimers; ++i)
        for (int d = 1; d <= kDays; ++d) {
            days.row()
                .bind(QStringLiteral("pNO"), partNo(i))
                .bind(QStringLiteral("pDAY"), QStringLiteral("2025-06-%1").arg(d + 2, 2, 10, QLatin1Char('0')));
            days.add(partNo(i));
        }
    // Has to come before the commit, because the bulk write holds a savepoint inside this
    // transaction until it is finished.
    days.finish();
    tx.commit();
    insa::bench::gatherStatistics(c);
}

double run(Connection &c)
{
    fill(c);
    QElapsedTimer t;
    // Creating the procedure object and setting its parameters count towards the time; filling the
    // tables does not.
    t.start();
    StoredProc spcQKI030(c, QStringLiteral("PR_QKI030_01"));
    for (const auto &[name, value] : { std::pair { "pPAY_YM", "2025-07" }, std::pair { "pPAY_FROM_DATE", "2025-07-01" },
             std::pair { "pPAY_TO_DATE", "2025-07-05" }, std::pair { "pPAY_DATE", "2025-07-10" },
             std::pair { "pU_EMP_NO", "10000001" }, std::pair { "pU_IP", "127.0.0.1" } })
        spcQKI030.setParam(QLatin1String(name), value);
    spcQKI030.execProc();
    // Taken before the check, so the query over QK030MS is not measured.
    const double seconds = t.nsecsElapsed() / 1e9;
    // 22 days of 8 hours at 25,000 and one overtime hour at 150 %: 4,400,000 + 825,000 + 50,000;
    // tax of 5,275,000 - 22 x 150,000 at 6 % less 55 %: 53,320, resident tax 5,330.
    const QString check = Query::scalar(c,
        QStringLiteral("SELECT COUNT(*) || ' ' || MIN(TOT_PAY) || ' ' || MAX(TOT_PAY) || ' ' || MIN(TAX_INCM) || ' ' "
                       "|| MIN(TAX_RESD) FROM QK030MS"));
    // The base of 1,975,000 at 6 % is 118,500; less 55 % that leaves 53,325, cut to 53,320. Ten
    // percent of this is 5,332, cut to 5,330. The comparison is on text, so count, order and
    // number format must all match; equal MIN and MAX of TOT_PAY mean that every row has the same
    // pay.
    const QString expected = QStringLiteral("%1 5275000 5275000 53320 5330").arg(kPartTimers);
    if (check != expected) {
        std::printf("wrong result: %s (expected %s)\n", qPrintable(check), qPrintable(expected));
        return -1;
    }
    return seconds;
}

} // namespace

int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Done before runOnEngines, because run looks the procedure up by its name.
    registerProgramProcedures();
    return insa::bench::runOnEngines(
        QStringLiteral("part_time_pay"), run,
        [](const char *engine, double seconds, double limit) {
            std::printf("%-10s part-time settlement of %d x %d days: %.3f s (limit %.1f s)\n", engine, kPartTimers,
                kDays, seconds, limit);
            // A wrong result comes back as -1, which would pass the limit on its own, hence the
            // test for a negative time.
            return seconds >= 0 && seconds < insa::bench::limit(limit);
        },
        1.0, 2.0);
}

const insa::bench::Registration registration("part_time_pay", benchMain);

} // namespace part_time_pay_bench
