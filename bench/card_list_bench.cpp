// The card assignment list (QGI310): 3,000 cards known to the lift-gate system, 2,000 of them
// held by labourers with one or two history rows each, and 500,000 gate passages of the cards,
// on an in-memory SQLite database. Every row and column of the list is read; the search runs
// five times and the median counts. Prints the time; exit status 1 when it takes 0.5 s or more
// or the count is wrong.
#include "BenchSize.h"
#include "bench/BenchCompany.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "database/procs/labour/cards/CardRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace card_list_bench {

using namespace insa::db;

namespace {

// The held cards are the first kHeld of these, so kHeld may not exceed kCards.
const int kCards = insa::bench::sized(3000, 300);
const int kHeld = insa::bench::sized(2000, 200);
// Passages fill 20,000 to a day from 1 December, so 500,000 end on the 25th. More than 620,000
// would run past the 31st.
const int kPassages = insa::bench::sized(500000, 5000);

// Serial number of a card, ten characters long: card 7 is E000000007. The card, access, history
// and gate rows all use it, which is what ties them together.
QString rf(int card)
{
    return QStringLiteral("E0%1").arg(card, 8, 10, QLatin1Char('0'));
}

// Eight characters, 16250007 for card 7. The four digits allow for 10,000 held cards.
QString labNo(int card)
{
    return QStringLiteral("1625%1").arg(card, 4, 10, QLatin1Char('0'));
}

void fill(Connection &c)
{
    Transaction tx(c);
    insa::bench::addTeamTree(c, 1);
    Query lab(c,
        "INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, LAB_BGN_DATE, DEPT_CODE, WORK_AREA) "
        "VALUES (:pNO, :pNAME, '2025-12-01', '1100', '1100')");
    Query card(c,
        "INSERT INTO QG310MS (ACCEPT_NO, RF_NUMBER, MEMBER_NO, LAB_NO, LAB_K_NAME, WORK_AREA, USE_YN) "
        "VALUES (:pA, :pRF, :pM, :pL, :pN, '1100', 'Y')");
    Query access(c, "INSERT INTO BB020MS (MEMBER_NO, SEQ_NO, RF_NUMBER, USE_YN) VALUES (:pM, :pS, :pRF, 'Y')");
    Query hist(c,
        "INSERT INTO QG310DT (SEQ_NO, RF_NUMBER, MEMBER_NO, LAB_NO, WORK_AREA, DEPT_CODE) "
        "VALUES (:pS, :pRF, :pM, :pL, '1100', '1100')");
    for (int i = 0; i < kCards; ++i) {
        // Member numbers lie above the 32-bit range, hence the LL.
        const QString memberNo = QString::number(9020140001LL + i);
        const bool held = i < kHeld;
        if (held) {
            lab.bindAll({ { "pNO", labNo(i) }, { "pNAME", QStringLiteral("노무%1").arg(i) } });
            lab.exec();
        }
        // The card row holds the labourer's number with 00 added, 1625000700 against 16250007 in
        // QG010MS, so the two do not compare equal as they stand. A card nobody holds has a single
        // blank there, not a null.
        card.bindAll({ { "pA", QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')) }, { "pRF", rf(i) },
            { "pM", memberNo }, { "pL", held ? labNo(i) + QStringLiteral("00") : QStringLiteral(" ") },
            { "pN", held ? QStringLiteral("노무%1").arg(i) : QStringLiteral(" ") } });
        card.exec();
        // Every card had an earlier access row with another serial number.
        for (int s = 1; s <= 2; ++s) {
            // Row 2 carries the card's present serial number. Row 1 has it with OLD in front,
            // which matches no card and no passage.
            access.bindAll(
                { { "pM", memberNo }, { "pS", s }, { "pRF", s == 2 ? rf(i) : QStringLiteral("OLD") + rf(i) } });
            access.exec();
        }
        // An even card gets one history row, an odd one two, and a card not held none: 3,000 rows
        // for 2,000 held cards.
        for (int s = 1; held && s <= 1 + i % 2; ++s) {
            hist.bindAll(
                { { "pS", s }, { "pRF", rf(i) }, { "pM", memberNo }, { "pL", labNo(i) + QStringLiteral("00") } });
            hist.exec();
        }
    }
    Query pass(c, "INSERT INTO GATELOG2 (SERIALNO, PASSTIME) VALUES (:pS, :pT)");
    for (int i = 0; i < kPassages; ++i) {
        // The time of day moves on a second per passage and wraps after 86,400, independently of
        // the date. Passage 90000 is second 3600 on day 1 + 4, so 2025-12-05 01:00:00.
        const int second = i % 86400;
        // Going round the cards gives each of them 166 or 167 passages at full size, spread over
        // all the days.
        pass.bindAll({ { "pS", rf(i % kCards) },
            { "pT",
                QStringLiteral("2025-12-%1 %2:%3:%4")
                    .arg(1 + i / 20000, 2, 10, QLatin1Char('0'))
                    .arg(second / 3600, 2, 10, QLatin1Char('0'))
                    .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                    .arg(second % 60, 2, 10, QLatin1Char('0')) } });
        pass.exec();
    }
    tx.commit();
}

// Takes the SQL for the connection's own engine, reads the whole result and reports the rows
// through the pointer. Query preparation is inside the time.
double runOnce(Connection &c, int *rowCount)
{
    QElapsedTimer t;
    t.start();
    Query q(c, insa::labour::cards::assignmentListSql(false, c.engine()));
    q.exec();
    int n = 0;
    while (q.next()) {
        // Reads each column as text so that fetching the values is measured too, not only stepping
        // through the rows.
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
    // No form is opened here, so an application object without a GUI is enough.
    QCoreApplication app(argc, argv);
    insa::bench::BenchDatabase database;
    if (!database)
        return 2;
    Connection &c = *database;
    fill(c);
    std::vector<double> times;
    int rows = 0;
    for (int i = 0; i < 5; ++i)
        times.push_back(runOnce(c, &rows));
    std::sort(times.begin(), times.end());
    std::printf("card assignment list: %d rows in %.3f s (limit 0.500 s)\n", rows, times[2]);
    // The list must show each card exactly once. A card dropped for having no holder, or doubled
    // by its two access rows or its history, changes the count and fails the bench.
    return rows == kCards && times[2] < insa::bench::limit(0.5) ? 0 : 1;
}

// Enters the bench under its name at program start.
const insa::bench::Registration registration("card_list", benchMain);

} // namespace card_list_bench
