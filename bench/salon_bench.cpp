// The salon charges of one pay month (2024-04-25 to 2024-05-24) turned into pay deductions: 3,000
// visits, 2,250 of 1,500 employees and 750 of 500 labourers (some of amount 0), besides a month
// of visits before and after the period. Timed: the transfer to employees (QD042DT) and the
// transfer to labourers (QG124DT), each in one transaction, together under 1 s on SQLite and 3 s
// on PostgreSQL. The rows written and the visits marked are checked; a wrong count fails the run.
#include "BenchSize.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/procs/facilities/SalonCharges.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>

namespace salon_bench {

using namespace insa::db;
using insa::facilities::SalonPayee;
using insa::facilities::SalonTransfer;

namespace {

const int kEmployees = insa::bench::sized(1500, 150);
const int kLabourers = insa::bench::sized(500, 50);
// Visits of the period: three per two employees and three per two labourers.
const int kVisits = (kEmployees + kLabourers) * 3 / 2;

QString employeeNo(int i)
{
    return QStringLiteral("1024%1").arg(i, 4, 10, QLatin1Char('0'));
}

QString labourerNo(int i)
{
    return QStringLiteral("1624%1").arg(i, 4, 10, QLatin1Char('0'));
}

void fill(Connection &c)
{
    Transaction tx(c);
    Query(c).exec(
        QStringLiteral("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME, DEDU_SORT_ORD) VALUES ('D051', '미용료', 22)"));
    Query emp(c, QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES (:pNO, :pNAME)"));
    for (int i = 0; i < kEmployees; ++i)
        emp.bindAll({ { "pNO", employeeNo(i) }, { "pNAME", QStringLiteral("사원%1").arg(i) } }).exec();
    Query lab(c,
        QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, LAB_BGN_DATE) "
                       "VALUES (:pNO, :pNAME, '2024-01-02')"));
    for (int i = 0; i < kLabourers; ++i)
        lab.bindAll({ { "pNO", labourerNo(i) }, { "pNAME", QStringLiteral("노무%1").arg(i) } }).exec();
    Query visit(c,
        QStringLiteral("INSERT INTO QI170MS (EMP_NO, USE_DATE, SEQ_NO, USE_TIME, HAIR_KIND, HAIR_AMT, HAIR_PAY_YN) "
                       "VALUES (:pNO, :pDATE, :pSEQ, '1030', '커트', :pAMT, 'N')"));
    const QDate first(2024, 3, 26);
    // The period's visits and as many in the months around it (day -30 .. -1 and +30 .. +59).
    for (int i = 0; i < 3 * kVisits; ++i) {
        const int person = i % (kEmployees + kLabourers);
        const bool labourer = person >= kEmployees;
        const int block = i / kVisits; // 0 the month before, 1 the period, 2 the month after
        const QDate day = first.addDays(30 * block + i % 30);
        // Some visits are free: in the period only second visits, so that everybody owes something.
        const bool zero = i % 10 == 9 && (block != 1 || i >= kVisits + kEmployees + kLabourers);
        visit.bindAll({ { "pNO", labourer ? labourerNo(person - kEmployees) : employeeNo(person) },
            { "pDATE", day.toString(QStringLiteral("yyyy-MM-dd")) } });
        visit.bind(QStringLiteral("pSEQ"), i / (kEmployees + kLabourers) + 1)
            .bind(QStringLiteral("pAMT"), zero ? 0 : 10000 + 1000 * (i % 7));
        visit.exec();
    }
    tx.commit();
    insa::bench::gatherStatistics(c);
}

SalonTransfer transfer(Connection &c, SalonPayee payee)
{
    c.startTransaction();
    const SalonTransfer done = insa::facilities::transferSalonCharges(c, payee, QStringLiteral("202405"),
        QStringLiteral("2024-04-25"), QStringLiteral("2024-05-24"),
        { QStringLiteral("10240000"), QStringLiteral("127.0.0.1") }, QStringLiteral("2024-05-25 09:00:00"));
    c.commit();
    return done;
}

double run(Connection &c)
{
    fill(c);
    QElapsedTimer t;
    t.start();
    const SalonTransfer regular = transfer(c, SalonPayee::Regular);
    const SalonTransfer labourers = transfer(c, SalonPayee::Labourer);
    const double seconds = t.nsecsElapsed() / 1e9;
    // Every visit of the period with an amount is marked, and the deductions hold their sums.
    const auto sum = [&](const char *sql) { return Query::scalar(c, QString::fromUtf8(sql)); };
    const QString marked = sum("SELECT COUNT(*) || '/' || SUM(HAIR_AMT) FROM QI170MS WHERE HAIR_PAY_YN = 'Y'");
    const QString expected = sum("SELECT COUNT(*) || '/' || SUM(HAIR_AMT) FROM QI170MS "
                                 "WHERE USE_DATE BETWEEN '2024-04-25' AND '2024-05-24' AND HAIR_AMT <> 0");
    const QString deducted = sum("SELECT ((SELECT COUNT(*) FROM QD042DT) + (SELECT COUNT(*) FROM QG124DT)) || '/' || "
                                 "((SELECT SUM(PDED_AMT) FROM QD042DT) + (SELECT SUM(HAIR_PAYM) FROM QG124DT))");
    const QString people = sum("SELECT COUNT(DISTINCT EMP_NO) || '/' || SUM(HAIR_AMT) FROM QI170MS "
                               "WHERE USE_DATE BETWEEN '2024-04-25' AND '2024-05-24' AND HAIR_AMT <> 0");
    std::printf("           %d + %d visits marked, %d + %d deduction rows\n", regular.visits, labourers.visits,
        regular.people, labourers.people);
    const bool right = regular.outcome == SalonTransfer::Outcome::Done
        && labourers.outcome == SalonTransfer::Outcome::Done && marked == expected && deducted == people
        && regular.people == kEmployees && labourers.people == kLabourers;
    return right ? seconds : -1;
}

} // namespace

int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return insa::bench::runOnEngines(
        QStringLiteral("salon"), run,
        [](const char *engine, double seconds, double limit) {
            std::printf("%-10s salon transfers of %d visits: %s%.3f s (limit %.0f s)\n", engine, kVisits,
                seconds < 0 ? "FAILED " : "", seconds < 0 ? 0.0 : seconds, limit);
            return seconds >= 0 && seconds < insa::bench::limit(limit);
        },
        1.0, 3.0);
}

const insa::bench::Registration registration("salon", benchMain);

} // namespace salon_bench
