// Facility tickets: (1) a person applies for 10 gondola tickets (PR_QII330MS_01 "2") and their
// sheet is drawn into a PDF file; (2) the facility ticket screen's search statements (the family
// joined to the day's applications, the issue history, the allowance and the issued sums) for a
// person with 5 family members and 500 applications of 100 days, every value read. Each runs
// three times and the median counts. Prints the times; exit status 1 when a run is too slow or a
// count is wrong.
#include "BenchSize.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/procs/Procedures.h"
#include "facilities/tickets/FacilityTickets.h"
#include "facilities/tickets/GondolaSheet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace facility_tickets_bench {

using namespace insa::db;

namespace {

// Sets both the family members and the applications each of them makes per day, so the row check
// in search follows this number.
constexpr int kFamily = 5;
// At 100 days the applications run from 2025-01-01 to 2025-04-10, five a day.
const int kDays = insa::bench::sized(100, 10);

// Works on its own copy, so the caller's order stays as it was. The vector must not be empty;
// three times give index 1, and an even count gives the upper of the two middle values.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Returns the median in seconds, or -1 as soon as one run has a wrong ticket count or no PDF.
// Applying, reading back and drawing are timed together.
double tickets(Connection &c)
{
    QTemporaryDir dir;
    std::vector<double> times;
    for (int run = 0; run < 3; ++run) {
        // Each run applies for a day of its own, 20260110 to 20260112, so the tickets read back
        // for that day are the ten of this run and not those of an earlier one.
        const QString day = QStringLiteral("202601%1").arg(run + 10);
        QElapsedTimer t;
        t.start();
        StoredProc p(c, QStringLiteral("PR_QII330MS_01"));
        // Every parameter gets a null string first and the four that matter are set afterwards.
        // The other way round this loop would wipe them.
        for (const QString &name : p.paramNames())
            p.setParam(name, QString());
        p.setParam(QStringLiteral("AU_CHK"), QStringLiteral("2"));
        p.setParam(QStringLiteral("AEMP_NO"), QStringLiteral("10000001"));
        p.setParam(QStringLiteral("AFACI_APPL_DATE"), day);
        p.setParam(QStringLiteral("AGONDORA_CNT"), QStringLiteral("10"));
        p.execProc();
        const auto list = insa::facilities::gondolaTickets(c, QStringLiteral("10000001"), day);
        insa::facilities::GondolaSheet sheet(QStringLiteral("관리자"), list);
        if (list.size() != 10 || !sheet.report.exportPdf(dir.filePath(day + QStringLiteral(".pdf"))))
            return -1;
        times.push_back(t.nsecsElapsed() / 1e9);
    }
    return median(times);
}

// Fills the tables once, then times the four statements together in each run. Returns -1 when the
// rows read do not add up.
double search(Connection &c)
{
    {
        Transaction tx(c);
        c.execute(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('10000001', '관리자')"));
        c.execute(QStringLiteral(
            "INSERT INTO QI300MS (APP_GUBUN, LIFT_CNT, RENTAL_CNT, SCHOOL_CNT, SN_SLED_CNT, GONDORA_CNT, "
            "WA_SLED_CNT, HORSE_CNT, SAUNA_CNT) VALUES ('10', 900, 900, 900, 900, 900, 900, 900, 900)"));
        Query fam(c,
            QStringLiteral("INSERT INTO QI310MS (EMP_NO, FAM_SEQ_NO, FAM_REL_CODE, FAM_NAME) VALUES ('10000001', "
                           ":pSEQ, '04', :pNAME)"));
        for (int f = 1; f <= kFamily; ++f) {
            fam.bind(QStringLiteral("pSEQ"), qint64(f)).bind(QStringLiteral("pNAME"), QStringLiteral("가족%1").arg(f));
            fam.exec();
        }
        // :pDATE stands in two places, so every application is issued on the day it is made.
        Query app(c,
            QStringLiteral(
                "INSERT INTO QI320MS (EMP_NO, FACI_APPL_DATE, FACI_APPL_SEQ_NO, FACI_FAM_NAME, FACI_JOO_LIFT, "
                "FACI_GONDORA, FACI_PUBL_DATE, FACI_PUBL_NO) VALUES ('10000001', :pDATE, :pSEQ, :pNAME, '1', '1', "
                ":pDATE, :pNO)"));
        for (int d = 0; d < kDays; ++d)
            for (int f = 1; f <= kFamily; ++f) {
                const QString date = QDate(2025, 1, 1).addDays(d).toString(QStringLiteral("yyyy-MM-dd"));
                // The issue number is the day without hyphens plus 0001, such as 202501010001. The
                // five applications of a day share it, and the row check below counts one issue
                // per day.
                app.bindAll({ { "pDATE", date }, { "pNAME", QStringLiteral("가족%1").arg(f) },
                    { "pNO", QString(date).remove(u'-') + QStringLiteral("0001") } });
                // The sequence starts at 1 again each day, so it tells applications apart only
                // together with the date.
                app.bind(QStringLiteral("pSEQ"), qint64(f));
                app.exec();
            }
        tx.commit();
    }
    std::vector<double> times;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        int rows = 0;
        // Fetches every column as text, so the cost of reading the values is in the time and not
        // just that of stepping through rows. The count runs on over all four statements.
        const auto readAll = [&rows](Query &q) {
            q.exec();
            while (q.next()) {
                for (int i = 0; i < q.fieldCount(); ++i)
                    q.str(i);
                ++rows;
            }
        };
        Query issues(c, TfrmQII330::IssuesSQL());
        issues.bind(QStringLiteral("pEMP_NO"), QStringLiteral("10000001"));
        readAll(issues);
        Query limit(c, FacilityAllowance::AllowanceSQL());
        limit.bind(QStringLiteral("pCLS"), QStringLiteral("10"));
        readAll(limit);
        Query used(c, FacilityAllowance::UsedSQL());
        used.bind(QStringLiteral("pEMP_NO"), QStringLiteral("10000001"));
        readAll(used);
        Query grid(c, TfrmQII330::ApplicationsSQL());
        grid.bind(QStringLiteral("pEMP_NO"), QStringLiteral("10000001"))
            .bind(QStringLiteral("pDATE"), QStringLiteral("2025-02-01"));
        readAll(grid);
        // For 100 days this is 107: 100 issues, one allowance row, one row of issued sums and the
        // five family members.
        if (rows != kDays + 1 + 1 + kFamily)
            return -1;
        times.push_back(t.nsecsElapsed() / 1e9);
    }
    return median(times);
}

} // namespace

int benchMain(int argc, char **argv)
{
    registerProgramProcedures();
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first.
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    // Builds the callback for one measurement. It keeps only the pointer to the text, which is
    // fine for string literals because they live as long as the program.
    const auto report = [](const char *what) {
        return [what](const char *engine, double seconds, double limit) {
            std::printf("%-10s %s: %s%.3f s (limit %.1f s)\n", engine, what, seconds < 0 ? "FAILED " : "",
                seconds < 0 ? 0.0 : seconds, limit);
            // The -1 of a failed run is below any limit, so the sign has to be tested as well.
            return seconds >= 0 && seconds < insa::bench::limit(limit);
        };
    };
    const int a = insa::bench::runOnEngines(
        QStringLiteral("gondolasheet"), tickets, report("10 gondola tickets applied and drawn to PDF"), 0.5, 1.0);
    const int b = insa::bench::runOnEngines(
        QStringLiteral("facisearch"), search, report("ticket search of 500 applications"), 0.2, 0.5);
    // Both measurements have already run here, so a failure of the first does not hide the result
    // of the second.
    return a || b ? 1 : 0;
}

const insa::bench::Registration registration("facility_tickets", benchMain);

} // namespace facility_tickets_bench
