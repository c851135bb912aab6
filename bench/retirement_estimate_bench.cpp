// The estimate of retirement pay for the whole staff on 2025-06-30 (PR_QEI010_01 type '4'): 3,000
// serving employees with the fixed pay 'A001' and 'B001', thirteen months of regular pay with six
// lines each (202406 to 202506) and a bonus in December; pay day 16. The run in a transaction of
// its own is timed, twice (the second replacing the first's rows). Runs on an in-memory SQLite
// database and, when INSA_TEST_PG holds a connection string, in a schema of its own on PostgreSQL.
// Exit status 1 when a run reaches its limit (3 s on SQLite, 5 s on PostgreSQL) or the work table
// does not hold one row per employee.
#include "BenchSize.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/procs/Procedures.h"
#include "database/procs/settlement/WorkTable.h"
#include "platform/db/BulkStatement.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace retirement_estimate_bench {

using namespace insa::db;

namespace {

const int kEmployees = insa::bench::sized(3000, 100);

// Pads the index to four digits, so 0 gives 10270000 and 2999 gives 10272999. From 10,000 on the
// number would grow to nine characters.
QString empNo(int i)
{
    return QStringLiteral("1027%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Loads everything the estimate reads in one transaction. Each bulk statement has a block of its
// own and follows the same order: bind a row, add() it, and call finish() once after the last row,
// before the next table is begun.
void fill(Connection &c)
{
    Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')"));
    // These are all the codes that the fixed pay and the pay lines below use; a new code there
    // needs its row here. The single arg() fills both places of %1, so the name equals the code.
    for (const char *code : { "A001", "B001", "B002", "B005", "C004", "Z012" })
        c.execute(
            QStringLiteral("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME) VALUES ('%1', '%1')").arg(QLatin1String(code)));
    {
        BulkStatement emp(c,
            "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_CLS_CODE, EMP_ENT_DATE, EMP_WORK_BGN_DATE, "
            "EMP_RET_BGN_DATE) VALUES (:pEMP_NO, '직원', '02', '31', :pBGN, :pBGN, :pBGN)");
        for (int i = 0; i < kEmployees; ++i) {
            // Spreads the start dates a day apart: employee 0 begins on 2010-01-01 and employee
            // 2999 on 2018-03-19. The remainder takes effect only from 4,000 employees on. The one
            // date fills the entry, work and retirement start columns alike.
            const QString bgn = QDate(2010, 1, 1).addDays(i % 4000).toString(QStringLiteral("yyyy-MM-dd"));
            emp.row().bind("pEMP_NO", empNo(i)).bind("pBGN", bgn);
            emp.add();
        }
        emp.finish();
    }
    {
        BulkStatement fixed(c,
            "INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES (:pEMP_NO, '01', "
            ":pCODE, '2020-01-01', :pAMT)");
        // Two rows per employee. A001 runs from 2,800,000 to 2,899,000 in steps of 1,000 and
        // repeats every 100 employees: number 250 gets 2,850,000. The regular pay lines below use
        // the same formula, so fixed and paid amounts agree.
        for (int i = 0; i < kEmployees; ++i)
            for (const auto &[code, amount] :
                { std::pair { "A001", 2800000 + i % 100 * 1000 }, std::pair { "B001", 200000 } }) {
                fixed.row().bind("pEMP_NO", empNo(i)).bind("pCODE", code).bind("pAMT", qint64(amount));
                fixed.add();
            }
        fixed.finish();
    }
    // The pay runs, their rows and their lines, each written whole before the next.
    QStringList months;
    // Both ends count, which makes thirteen months: June 2024 and June 2025 are both in the list.
    for (int m = 0; m <= 12; ++m)
        months << QDate(2024, 6, 1).addMonths(m).toString(QStringLiteral("yyyyMM"));
    const QString bonusMonth = QStringLiteral("202412");
    // Calls write once per pay run, fourteen times in all: '01' for each month and, straight after
    // it in December, '02' for the bonus. Runs, heads and lines all go through it, so the three
    // tables cover the same runs.
    auto eachRun = [&](const std::function<void(const QString &, const char *)> &write) {
        for (const QString &month : std::as_const(months)) {
            write(month, "01");
            if (month == bonusMonth)
                write(month, "02");
        }
    };
    {
        BulkStatement runs(c, "INSERT INTO QD100MS (PAY_YM, PAY_CODE) VALUES (:pPAY_YM, :pPAY_CODE)");
        eachRun([&](const QString &month, const char *payCode) {
            runs.row().bind("pPAY_YM", month).bind("pPAY_CODE", payCode);
            runs.add();
        });
        runs.finish();
    }
    {
        BulkStatement heads(c,
            "INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN) VALUES (:pPAY_YM, :pPAY_CODE, :pEMP_NO, 'N')");
        eachRun([&](const QString &month, const char *payCode) {
            // One head per employee and run, 42,000 at the full size.
            for (int i = 0; i < kEmployees; ++i) {
                heads.row().bind("pPAY_YM", month).bind("pPAY_CODE", payCode).bind("pEMP_NO", empNo(i));
                heads.add();
            }
        });
        heads.finish();
    }
    {
        BulkStatement lines(c,
            "INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES (:pPAY_YM, :pPAY_CODE, "
            ":pEMP_NO, :pCODE, :pAMT)");
        eachRun([&](const QString &month, const char *payCode) {
            for (int i = 0; i < kEmployees; ++i) {
                const bool bonus = payCode[1] == '2';
                // The bonus run has a single C004 line of 1,500,000, while a regular run has six
                // lines, its C004 with amount 0. At the full size that makes 234,000 regular lines
                // and 3,000 bonus lines.
                const QList<std::pair<const char *, qint64>> items = bonus
                    ? QList<std::pair<const char *, qint64>> { { "C004", 1500000 } }
                    : QList<std::pair<const char *, qint64>> { { "A001", 2800000 + i % 100 * 1000 }, { "B001", 200000 },
                          { "B002", 50000 }, { "B005", 30000 }, { "Z012", 99999 }, { "C004", 0 } };
                for (const auto &[code, amount] : items) {
                    lines.row()
                        .bind("pPAY_YM", month)
                        .bind("pPAY_CODE", payCode)
                        .bind("pEMP_NO", empNo(i))
                        .bind("pCODE", code)
                        .bind("pAMT", amount);
                    lines.add();
                }
            }
        });
        lines.finish();
    }
    tx.commit();
    // Comes after the commit, when all the rows are in place, and before estimate() is timed.
    insa::bench::gatherStatistics(c);
}

// The time covers creating the call and setting its parameters as well as running it.
double estimate(Connection &c)
{
    QElapsedTimer t;
    t.start();
    StoredProc proc(c, "PR_QEI010_01");
    proc.setParam("pTYPE", "4");
    proc.setParam("pRET_DATE", "2025-06-30");
    proc.setParam("pEMP_NO", "");
    proc.setParam("pU_EMP_NO", "10990001");
    proc.setParam("pU_IP", "10.0.0.9");
    proc.execProc();
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Done before the engines run, because estimate() names its procedure only by a string.
    registerProgramProcedures();
    return insa::bench::runOnEngines(
        QStringLiteral("retirement_estimate"),
        [](Connection &c) {
            fill(c);
            // The slower of the two runs is the result, so both must stay under the limit.
            double worst = 0;
            for (int run = 1; run <= 2; ++run) {
                const double seconds = estimate(c);
                std::printf("  %s run %d: %d employees in %.3f s\n", c.isPostgres() ? "postgres" : "sqlite", run,
                    kEmployees, seconds);
                worst = std::max(worst, seconds);
            }
            insa::procs::settlement::ensureWorkTable(c);
            // Counted after the second run, so rows left over from the first would double the
            // number and fail the check. The conditions also require a positive pay total and the
            // December bonus as the first bonus month.
            const QString rows = Query::scalar(c,
                QStringLiteral("SELECT COUNT(*) FROM QE010TM WHERE RCAL_TYPE = '2' AND "
                               "RCAL_SAL_TOT_AMT > 0 AND RCAL_BON_1_YM = '202412'"));
            if (rows != QString::number(kEmployees)) {
                std::printf("FAIL: %s estimate rows instead of %d\n", qPrintable(rows), kEmployees);
                // Written as a double because the lambda's return type is deduced and must match
                // that of worst. A negative time is judged a failure below.
                return -1.0;
            }
            return worst;
        },
        [](const char *engine, double seconds, double limit) {
            const bool ok = seconds >= 0 && seconds < insa::bench::limit(limit);
            std::printf("%-10s estimate of %d employees: %.3f s (limit %.0f s) %s\n", engine, kEmployees, seconds,
                limit, ok ? "ok" : "FAIL");
            return ok;
        },
        3.0, 5.0);
}

const insa::bench::Registration registration("retirement_estimate", benchMain);

} // namespace retirement_estimate_bench
