// Times the daily-income filing of a month: the listing of 2,000 labourers (pay results with
// non-taxable amounts) and 500 part-timers, grouped by their protected resident numbers, and the
// writing of its file of 2,502 records; then the largest of labour pay's built-in reports, the
// statement (을) of the same month (a line per person), made and laid out into its pages (limit
// 2 s on SQLite).
#include "BenchDatabase.h"
#include "BenchEngines.h"
#include "BenchSize.h"
#include "bench/BenchMain.h"

#include "database/procs/labour/pay/DailyIncomeFiling.h"
#include "framework/lib/EmpInfo.h"
#include "labour/pay/LabourPayReports.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace daily_income_bench {

using namespace insa;

namespace {

const int kLabourers = insa::bench::sized(2000, 200);
const int kPartTimers = insa::bench::sized(500, 50);

QString resiNo(int i)
{
    return QStringLiteral("80%1").arg(i, 11, 10, QLatin1Char('0'));
}

void people(db::Connection &c)
{
    db::Transaction tx(c);
    db::Query lab(c,
        QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, RESI_NO, LAB_TEL, LAB_MOBI) VALUES (:pNO, :pNAME, "
                       "FN_ZA010MS_03(:pRESI), FN_ZA010MS_03('033-123-4567'), FN_ZA010MS_03('010-1234-5678'))"));
    db::Query pay(c,
        QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_WORK_DAY, TOT_HOLI_DAY, TOT_PAYM_AMOU, TAX_INCM, "
                       "TAX_RESD) VALUES ('202505', :pNO, 20.5, 2, :pPAY, 3000, 300)"));
    db::Query free(c,
        QStringLiteral("INSERT INTO QG200MS (LAB_NO, PAY_YM, FREETAX_RETIRE, FREETAX_MEAL) VALUES (:pNO, '202505', "
                       "10000, 100000)"));
    for (int i = 0; i < kLabourers; ++i) {
        const QString no = QStringLiteral("1625%1").arg(i, 4, 10, QLatin1Char('0'));
        lab.bindAll({ { "pNO", no }, { "pNAME", QStringLiteral("노무%1").arg(i) }, { "pRESI", resiNo(i) } });
        lab.exec();
        pay.bindAll({ { "pNO", no }, { "pPAY", 1500000 + i } });
        pay.exec();
        if (i % 2 == 0) {
            free.bindAll({ { "pNO", no } });
            free.exec();
        }
    }
    db::Query part(c,
        QStringLiteral("INSERT INTO QK010MS (PART_NO, PART_K_NAME, PART_RESI_NO, PART_TEL, PART_MOBI) VALUES (:pNO, "
                       ":pNAME, FN_ZA010MS_03(:pRESI), FN_ZA010MS_03('033-123-4567'), FN_ZA010MS_03(' '))"));
    db::Query settled(c,
        QStringLiteral("INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE, TOT_WORK_DAY, "
                       "TOT_PAY, TAX_INCM, TAX_RESD) VALUES ('202505', '2025-05-20', :pNO, '2025-04-16', '2025-05-15', "
                       "31, 800000, 0, 0)"));
    for (int i = 0; i < kPartTimers; ++i) {
        const QString no = QStringLiteral("1825%1").arg(i, 4, 10, QLatin1Char('0'));
        // Every tenth part-timer was also paid as a labourer: one row of both.
        part.bindAll({ { "pNO", no }, { "pNAME", QStringLiteral("파트%1").arg(i) },
            { "pRESI", resiNo(i % 10 == 0 ? i : kLabourers + i) } });
        part.exec();
        settled.bindAll({ { "pNO", no } });
        settled.exec();
    }
    tx.commit();
    bench::gatherStatistics(c);
}

// The statement (을) of the month by the HR department, made and laid out: false when it takes
// 2 s or more on SQLite or misses a line.
bool statementReport(db::Connection &c, int expected)
{
    TQEmpInfo hr;
    hr.AffYN = true;
    SessionEmpInfo = { hr };
    const report::BuiltInReport *r = labour::pay::labourPayReports().find(QStringLiteral("일용근로소득(을).mrd"));
    QElapsedTimer t;
    t.start();
    report::BuiltInResult made = report::BuiltInRegistry::run(*r, c, QStringLiteral("/rp [2025] [05]"));
    const int pages = made.report ? made.report->prepare() : 0;
    const double seconds = t.nsecsElapsed() / 1e9;
    int lines = 0;
    for (bool more = made.source && made.source->first(); more; more = made.source->next())
        ++lines;
    const bool ok = lines == expected && pages > 0 && (!c.isSqlite() || seconds < insa::bench::limit(2.0));
    std::printf("statement (을) of %d lines, %d pages on %s: %.3f s (limit 2.0 s on SQLite)%s\n", lines, pages,
        c.isSqlite() ? "SQLite" : "PostgreSQL", seconds, ok ? "" : " FAILED");
    return ok;
}

} // namespace

int benchMain(int argc, char **argv)
{
    // The report lays its pages out with fonts: a GUI application, drawn offscreen.
    bench::drawOffscreen();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const int expected = kLabourers + kPartTimers - (kPartTimers + 9) / 10;
    return bench::runOnEngines(
        QStringLiteral("daily_income"),
        [&](db::Connection &c) {
            people(c);
            labour::pay::DailyIncomeFiling f;
            f.year = QStringLiteral("2025");
            f.quarter = QStringLiteral("2");
            f.month = QStringLiteral("05");
            f.submissionDate = QStringLiteral("2025/07/10");
            f.company = { QStringLiteral("하린리조트"), QStringLiteral("김하린"), QStringLiteral("1234567890"),
                QStringLiteral("1101110123456"), QStringLiteral("225") };
            f.contact = { QStringLiteral("VWOE66"), QStringLiteral("총무인사팀"), QStringLiteral("홍길동"),
                QStringLiteral("033-330-1234") };
            const QString path = dir.filePath(QStringLiteral("I1234567.890"));
            QElapsedTimer t;
            t.start();
            const QVector<labour::pay::DailyIncomeRow> rows
                = labour::pay::dailyIncomeRows(c, QStringLiteral("2025"), QStringLiteral("05"), QString());
            labour::pay::writeDailyIncomeFile(path, f, rows);
            const double seconds = t.nsecsElapsed() / 1e9;
            const bool right = rows.size() == expected && QFile(path).size() == qint64(expected + 2) * 241;
            if (!right)
                std::printf("%lld rows, %lld bytes\n", qint64(rows.size()), QFile(path).size());
            return right && statementReport(c, expected) ? seconds : -1.0;
        },
        [](const char *engine, double seconds, double limit) {
            const bool ok = seconds >= 0 && seconds < insa::bench::limit(limit);
            std::printf("daily-income listing and file of %d labourers and %d part-timers on %s: %.3f s (limit %.1f "
                        "s)%s\n",
                kLabourers, kPartTimers, engine, seconds, limit, ok ? "" : " FAILED");
            return ok;
        },
        1.0, 5.0, bench::Keyed::Yes);
}

const insa::bench::Registration registration("daily_income", benchMain);

} // namespace daily_income_bench
