// Congratulatory payments on an in-memory SQLite database: 400 employees with two orders each
// and 2,000 payments in one year (and 500 in the year before). (1) The payment list of the year,
// with the department, kind, position and class of each employee as of the event date, every row
// and column read; the median of five runs under 0.3 s. (2) 500 vouchers of the list printed into
// a PDF file through a printer, as the payment screen prints; under 5 s. Exit status 1 when a
// limit is passed or a count is wrong.
#include "BenchSize.h"
#include "bench/BenchCompany.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "facilities/welfare/QCI020.h"
#include "facilities/welfare/QCP020.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <tuple>
#include <vector>

namespace welfare_payments_bench {

using namespace insa::db;

namespace {

const int kEmployees = insa::bench::sized(400, 40);
const int kPayments = insa::bench::sized(2000, 200);
const int kVouchers = insa::bench::sized(500, 50);

// Runs in one transaction, so the statistics-free small inserts are not committed one at a time.
// Employee i starts in team i % 4 and moves to team (i + 1) % 4 on 2025-07-01. Employee 3, for
// example, is in team 3 until the end of June and in team 0 afterwards, so payments of one year
// need different orders to find the department of the event date.
void fill(Connection &c)
{
    Transaction tx(c);
    insa::bench::addTeamTree(c, 4);
    Query emp(c,
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_AFF_DEPT_CODE, EMP_ACC_DEPT_CODE, "
        "EMP_OFFIC_NO) VALUES (:pNO, :pNAME, :pKIND, :pDEPT, :pDEPT, FN_ZA010MS_03('033-330-1234'))");
    Query head(c,
        "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE) "
        "VALUES (:pNO, :pSEQ, :pDATE, '01', :pDEPT, :pDEPT)");
    Query order(c,
        "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_KIND_CODE, ANN_STAY_CODE, "
        "ANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE) VALUES (:pNO, :pSEQ, :pDATE, '01', :pKIND, '01', :pDEPT, :pDEPT)");
    for (int i = 0; i < kEmployees; ++i) {
        const QString no = insa::bench::benchEmpNo(i);
        const QString kind = i % 5 == 0 ? QStringLiteral("03") : QStringLiteral("02");
        emp.bindAll({ { "pNO", no }, { "pNAME", QStringLiteral("사원%1").arg(i) }, { "pKIND", kind },
            { "pDEPT", insa::bench::benchTeam(i % 4) } });
        emp.exec();
        // Each order goes into both QA140MS and QA140HS under the same employee, number and date;
        // only the QA140HS row carries the employee kind.
        for (const auto &[seq, date, team] : { std::tuple { "2020010101", "2020-01-01", i % 4 },
                 std::tuple { "2025070101", "2025-07-01", (i + 1) % 4 } }) {
            head.bindAll(
                { { "pNO", no }, { "pSEQ", seq }, { "pDATE", date }, { "pDEPT", insa::bench::benchTeam(team) } });
            head.exec();
            order.bindAll({ { "pNO", no }, { "pSEQ", seq }, { "pDATE", date }, { "pKIND", kind },
                { "pDEPT", insa::bench::benchTeam(team) } });
            order.exec();
        }
    }
    Query pay(c,
        "INSERT INTO QC040MS (EMP_NO, CEXP_DATE, CEXP_SEQ_NO, CEXP_CODE, CEXP_CONT, CEXP_OWNER_AMT, CEXP_EMP_AMT, "
        "CEXP_HOLI, U_EMP_NO, U_DATE) VALUES (:pNO, :pDATE, :pSEQ, :pKIND, '경조', 300000, 200000, 3, :pUSER, "
        "'2025-06-02 09:00:00')");
    // The first kPayments rows fall in 2025 and the remaining kVouchers in 2024, so the timed list
    // and the printed vouchers can each be checked against an exact count of their own year.
    for (int i = 0; i < kPayments + kVouchers; ++i) {
        const int year = i < kPayments ? 2025 : 2024;
        // Days stop at 28, which keeps every date valid in February too. Row 27 of the first year,
        // for example, becomes 2025-04-28.
        const QString date = QStringLiteral("%1-%2-%3")
                                 .arg(year)
                                 .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                 .arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        pay.bindAll({ { "pNO", insa::bench::benchEmpNo(i % kEmployees) }, { "pDATE", date },
            { "pKIND", i % 3 == 0 ? "53" : "01" }, { "pUSER", insa::bench::benchEmpNo(0) } });
        // The number steps up after every 336 rows: 0 to 335 get 1, 336 to 671 get 2. Month and
        // day together repeat every 84 rows and the employee every 400, so at full size one
        // employee would meet the same date again only after 8,400 rows.
        pay.bind(QStringLiteral("pSEQ"), i / (12 * 28) % 9 + 1);
        pay.exec();
    }
    tx.commit();
}

// Both readers of ListSQL bind through here, so they run the same statement with the same open
// filters and differ only in the year. The range names the first and the last day of that year.
void bindYear(Query &q, const QString &year)
{
    q.bindAll({ { "pEMP_NO", "%" }, { "pFROM", year + QStringLiteral("-01-01") },
        { "pTO", year + QStringLiteral("-12-31") }, { "pCODE", "%" }, { "pCONT", "%" } });
    q.bind(QStringLiteral("pKIND"), 0).bind(QStringLiteral("pSLIP"), 0);
}

// The time covers preparing, binding, executing and fetching. The number of rows goes out through
// rowCount, for the caller to compare with kPayments.
double listOnce(Connection &c, int *rowCount)
{
    QElapsedTimer t;
    t.start();
    Query q(c, TfrmQCI020::ListSQL());
    bindYear(q, QStringLiteral("2025"));
    q.exec();
    int n = 0;
    while (q.next()) {
        // The text is thrown away; the call is there so that reading every column counts in the
        // measured time.
        for (int i = 0; i < q.fieldCount(); ++i)
            q.str(i);
        ++n;
    }
    *rowCount = n;
    return t.nsecsElapsed() / 1e9;
}

// The rows are read into the dataset before the clock starts, so the time covers building the
// form, handing over the records and printing. The result is true only when printing succeeds,
// gives one page per voucher and stays under the limit.
bool printVouchers(Connection &c, const QTemporaryDir &dir)
{
    Query q(c, TfrmQCI020::ListSQL());
    bindYear(q, QStringLiteral("2024"));
    q.exec();
    auto rows = std::make_unique<insa::data::DataSet>();
    rows->open(q);
    QElapsedTimer t;
    t.start();
    TfrmQCP020 form;
    // The form takes over the dataset here; rows is null afterwards.
    form.setRecords(std::move(rows));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("vouchers.pdf")));
    const bool printed = form.qrpReport.print(printer);
    const double seconds = t.nsecsElapsed() / 1e9;
    const int pages = form.qrpReport.pageCount();
    std::printf("congratulatory vouchers: %d pages in %.3f s (limit 5.000 s)\n", pages, seconds);
    return printed && pages == kVouchers && seconds < insa::bench::limit(5.0);
}

} // namespace

// Returns 2 when there is no database to measure on, 1 when a check fails and 0 otherwise. The
// offscreen call has to precede QApplication, because Qt settles its platform when that object is
// constructed.
int benchMain(int argc, char **argv)
{
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    insa::bench::BenchDatabase database;
    if (!database)
        return 2;
    Connection &c = *database;
    fill(c);
    std::vector<double> times;
    int rows = 0;
    for (int i = 0; i < 5; ++i)
        times.push_back(listOnce(c, &rows));
    // After sorting, index 2 of the five times is the median, so one slow first run does not
    // decide the result. Changing the number of runs means changing that index.
    std::sort(times.begin(), times.end());
    std::printf("congratulatory payment list: %d rows in %.3f s (limit 0.300 s)\n", rows, times[2]);
    QTemporaryDir dir;
    // Printed before the list's result is judged, so the voucher line appears even when the list
    // was too slow. The PDF goes away with dir at the end of this function.
    const bool printed = printVouchers(c, dir);
    return printed && rows == kPayments && times[2] < insa::bench::limit(0.3) ? 0 : 1;
}

// Constructed during static initialisation, before main runs, which is how the benchmark's name
// and entry point get registered without a call from elsewhere.
const insa::bench::Registration registration("welfare_payments", benchMain);

} // namespace welfare_payments_bench
