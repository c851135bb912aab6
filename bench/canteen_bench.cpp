// Meal tickets and canteen cards. (1) 1,200 tickets laid out twelve to a sheet (100 sheets) and
// printed into a PDF file through a printer, as the ticket screen prints; under 5 s. (2) The
// canteen card list over 5,000 current people (employees, labourers and contractor staff, each
// with a card row) and 1,000 who left, on an in-memory SQLite database, every row and column read;
// the median of five runs under 0.3 s. Exit status 1 when a limit is passed or a count is wrong.
#include "BenchSize.h"
#include "bench/BenchCompany.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "facilities/canteen/QII140.h"
#include "facilities/canteen/QIP130.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace canteen_bench {

using namespace insa::db;

namespace {

// Both sizes are multiples of twelve. The page check divides as integers, so a partly filled last
// sheet would be printed but not expected.
const int kTickets = insa::bench::sized(1200, 120);
const int kPeople = insa::bench::sized(5000, 200);
const int kLeft = insa::bench::sized(1000, 50);

// Builds the tickets before the clock starts; creating the form, laying out and printing all
// count. The PDF goes into the caller's temporary directory, which must outlive the call.
bool printTickets(const QTemporaryDir &dir)
{
    QList<MealTicket> tickets;
    for (int i = 0; i < kTickets; ++i)
        tickets << MealTicket { QStringLiteral("09030001%1").arg(i + 1, 3, 10, QLatin1Char('0')),
            QStringLiteral("2009-03-10"), i % 3 == 0 ? QStringLiteral("조식") : QStringLiteral("중식"),
            QStringLiteral("영업팀"), QStringLiteral("관리자") };
    QElapsedTimer t;
    t.start();
    TfrmQIP130 form;
    form.SetTickets(tickets);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("tickets.pdf")));
    const bool printed = form.qrpReport.print(printer);
    const double seconds = t.nsecsElapsed() / 1e9;
    // Read after printing, when the number of sheets is known.
    const int pages = form.qrpReport.pageCount();
    std::printf("meal tickets: %d tickets on %d sheets in %.3f s (limit 5.000 s)\n", kTickets, pages, seconds);
    // The sheet count guards the time: a report that printed too few sheets would be quick but
    // still fails here.
    return printed && pages == kTickets / TfrmQIP130::kTicketsPerPage && seconds < insa::bench::limit(5.0);
}

// Deals people out in turn to three tables, employees, labourers and contractor staff, and gives
// each of them a card row whether they have left or not. Leaving out those who left is thus up to
// the list's own SQL, which is what the row count checks.
void fill(Connection &c)
{
    Transaction tx(c);
    insa::bench::addTeamTree(c, 1);
    // This query and the next two use the same parameter names, pNO, pNAME and pRET, although
    // their columns differ. That lets the loop bind whichever it picks in the same way.
    Query emp(c,
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_ACC_DEPT_CODE, EMP_RET_DATE) "
        "VALUES (:pNO, :pNAME, '1100', '1100', :pRET)");
    Query lab(c,
        "INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, LAB_BGN_DATE, LAB_END_DATE, DEPT_CODE, WORK_AREA) "
        "VALUES (:pNO, :pNAME, '2025-01-02', :pRET, '1100', '1100')");
    Query staff(c,
        "INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME, MPCM_AFF_DEPT_CODE, MPCM_ACC_DEPT_CODE, MPCM_END_DATE) "
        "VALUES (:pNO, :pNAME, '1100', '1100', :pRET)");
    Query card(c,
        "INSERT INTO QF010MS (EMP_NO, CARDNO_RF, FOOD10, FOOD30, FOOD50, LUNCHBOX) "
        "VALUES (:pNO, :pCARD, 'Y', 'Y', 'Y', 'B')");
    for (int i = 0; i < kPeople + kLeft; ++i) {
        // The first kPeople have no leaving date; the kLeft after them left in 2020, well before
        // any day the bench can run on.
        const QString ret = i < kPeople ? QString() : QStringLiteral("2020-01-31");
        Query *q = i % 3 == 0 ? &emp : i % 3 == 1 ? &lab : &staff;
        const QString prefix = i % 3 == 0 ? QStringLiteral("10")
            : i % 3 == 1                  ? QStringLiteral("16")
                                          : QStringLiteral("17");
        // Persons 0, 1 and 2 get 10000000, 16000001 and 17000002. The running index alone already
        // keeps the numbers distinct across the three tables.
        const QString no = prefix + QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        q->bindAll({ { "pNO", no }, { "pNAME", QStringLiteral("사람%1").arg(i) }, { "pRET", ret } });
        q->exec();
        card.bindAll({ { "pNO", no }, { "pCARD", QStringLiteral("C%1").arg(i, 9, 10, QLatin1Char('0')) } });
        card.exec();
    }
    tx.commit();
}

// Runs the list once and returns the seconds from preparing the query to reading its last row; the
// row count goes out through the pointer.
double listOnce(Connection &c, int *rowCount)
{
    QElapsedTimer t;
    t.start();
    Query q(c, TfrmQII140::CardListSql());
    // The ALL flags and the % patterns ask for every person and every card, the widest list the
    // query can give.
    q.bindAll({ { "pTODAY", QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) }, { "pEMP_ALL", "Y" },
        { "pEMP_NO", "%" }, { "pCARD_ALL", "Y" }, { "pCARDNO_RF", "%" } });
    q.exec();
    int n = 0;
    while (q.next()) {
        // The texts are thrown away; reading them makes the cost of fetching each column part of
        // the time.
        for (int i = 0; i < q.fieldCount(); ++i)
            q.str(i);
        ++n;
    }
    *rowCount = n;
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int benchMain(int argc, char **argv)
{
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The tickets need no database, so they are printed first. A failure is remembered and the
    // list is still measured.
    const bool printed = printTickets(dir);

    insa::bench::BenchDatabase database;
    if (!database)
        return 2;
    Connection &c = *database;
    fill(c);
    std::vector<double> times;
    int rows = 0;
    for (int i = 0; i < 5; ++i)
        times.push_back(listOnce(c, &rows));
    std::sort(times.begin(), times.end());
    std::printf("canteen card list: %d rows in %.3f s (limit 0.300 s)\n", rows, times[2]);
    // Index 2 of five sorted times is the median. The row count is that of the last run.
    return printed && rows == kPeople && times[2] < insa::bench::limit(0.3) ? 0 : 1;
}

// Makes the bench known under this name when the program starts.
const insa::bench::Registration registration("canteen", benchMain);

} // namespace canteen_bench
