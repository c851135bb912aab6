// SMS send statistics. 3,000 serving employees in 30 parts of the chart in force, and a month of
// 200,000 messages of theirs in the gateway's send table, in every state. Each operation of the
// statistics screen (a part, a user, all staff over the month) counts and lists its messages; the
// slowest must stay under 1 s on SQLite and 2 s on PostgreSQL (the second run of each, see run()).
// Exit status 1 when a limit is passed or the counters and the list disagree.
#include "BenchSize.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/procs/messaging/SmsDatabase.h"
#include "database/procs/messaging/SmsStatistics.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace sms_statistics_bench {

using namespace insa::db;
using insa::messaging::SmsSearch;

namespace {

const int kSenders = insa::bench::sized(3000, 300);
const int kMessages = insa::bench::sized(200000, 10000);
const int kParts = 30;

QString partCode(int p)
{
    return QString::number(5000 + p);
}

void fill(Connection &c)
{
    insa::messaging::migrateSmsDatabase(c);
    Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO QA170MS (BGN_DATE, END_DATE) VALUES ('2025-01-01', NULL)"));
    c.execute(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q008', '05', '파트장')"));
    Query dept(c,
        QStringLiteral("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN) "
                       "VALUES (:pCODE, :pNAME, '3', 'Y')"));
    Query valid(c,
        QStringLiteral("INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, "
                       "LVL, SORT_ORD, R_CODE) VALUES ('2020-01-01', '2100-01-01', :pCODE, :pNAME, '3', 'Y', 1, "
                       ":pSORT, :pCODE)"));
    Query chart(c,
        QStringLiteral("INSERT INTO QA170DT (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE) VALUES ('2025-01-01', :pCODE, "
                       "'0000')"));
    c.execute(QStringLiteral("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN) VALUES "
                             "('0000', '회사', '1', 'Y')"));
    c.execute(QStringLiteral("INSERT INTO QA170DT (BGN_DATE, AFF_DEPT_CODE) VALUES ('2025-01-01', '0000')"));
    for (int p = 0; p < kParts; ++p) {
        const QString name = QStringLiteral("파트%1").arg(p);
        dept.bind(QStringLiteral("pCODE"), partCode(p)).bind(QStringLiteral("pNAME"), name);
        dept.exec();
        valid.bind(QStringLiteral("pCODE"), partCode(p))
            .bind(QStringLiteral("pNAME"), name)
            .bind(QStringLiteral("pSORT"), p + 1);
        valid.exec();
        chart.bind(QStringLiteral("pCODE"), partCode(p));
        chart.exec();
    }
    Query emp(c,
        QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_DUTY_CODE, EMP_STAY_CODE) "
                       "VALUES (:pNO, :pNAME, :pDEPT, '05', '01')"));
    for (int i = 0; i < kSenders; ++i) {
        emp.bind(QStringLiteral("pNO"), QString::number(20000000 + i))
            .bind(QStringLiteral("pNAME"), QStringLiteral("직원%1").arg(i))
            .bind(QStringLiteral("pDEPT"), partCode(i % kParts));
        emp.exec();
    }
    // The month of November 2026: message i from sender i mod senders, on day i mod 30, in state
    // i mod 3 (done ones with result code 6 or 7).
    const bool pg = c.isPostgres();
    const QString count = QString::number(kMessages);
    const QString series = pg
        ? QStringLiteral("SELECT i FROM generate_series(0, ") + count + QStringLiteral(" - 1) AS g(i)")
        : QStringLiteral("WITH RECURSIVE g(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM g WHERE "
                         "i + 1 < ")
            + count + QStringLiteral(") SELECT i FROM g");
    auto twoDigits = [pg](const QString &value) {
        return pg ? QStringLiteral("lpad(CAST(") + value + QStringLiteral(" AS VARCHAR), 2, '0')")
                  : QStringLiteral("printf('%02d', ") + value + u')';
    };
    const QString insert
        = QStringLiteral("INSERT INTO SC_TRAN (TR_ID, TR_SENDDATE, TR_SENDSTAT, TR_RSLTSTAT, TR_PHONE, TR_MSGTYPE, "
                         "TR_ETC2) SELECT CAST(20000000 + i % ")
        + QString::number(kSenders) + QStringLiteral(" AS VARCHAR(16)), '2026-11-' || ")
        + twoDigits(QStringLiteral("i % 30 + 1")) + QStringLiteral(" || ' ' || ") + twoDigits(QStringLiteral("i % 24"))
        + QStringLiteral(" || ':00:00', i % 3, CASE WHEN i % 3 = 2 THEN CAST(6 + i % 2 AS VARCHAR(2)) END, "
                         "'01012345678', 0, '수신자' FROM (")
        + series + QStringLiteral(") S");
    c.execute(insert);
    tx.commit();
}

// How many of the messages 0 .. kMessages - 1 have the remainder `r` by `n`.
qint64 every(int n, int r)
{
    return (kMessages - r + n - 1) / n;
}

double run(Connection &c)
{
    fill(c);
    insa::bench::gatherStatistics(c);
    SmsSearch part;
    part.scope = SmsSearch::Scope::Part;
    part.partCode = partCode(7);
    SmsSearch user = part;
    user.scope = SmsSearch::Scope::User;
    user.empNo = QString::number(20000000 + 7);
    const struct
    {
        const char *name;
        SmsSearch search;
        qint64 expected;
    } operations[] = {
        { "part", part, every(kParts, 7) },
        { "user", user, every(kSenders, 7) },
        { "all staff", SmsSearch {}, kMessages },
    };
    // Each operation runs twice: the first run of a fresh process also pays for growing its heap
    // (some 80 MB for the month's list, page by page), which a program that has been running
    // reuses; the limit applies to the second.
    double slowest = 0;
    for (auto op : operations) {
        op.search.window = { QStringLiteral("2026-11-01 00:00:00"), QStringLiteral("2026-12-01 00:00:00") };
        op.search.today = QStringLiteral("2026-11-30");
        double seconds[2] = {};
        for (double &elapsed : seconds) {
            QElapsedTimer t;
            t.start();
            const insa::messaging::SmsStatistics st = insa::messaging::smsStatistics(c, c, op.search);
            elapsed = t.nsecsElapsed() / 1e9;
            if (st.counts.total != op.expected || st.messages.size() != op.expected)
                return -1;
        }
        std::printf("  %-10s %lld messages counted and listed in %.3f s (first run %.3f s)\n", op.name,
            static_cast<long long>(op.expected), seconds[1], seconds[0]);
        slowest = std::max(slowest, seconds[1]);
    }
    return slowest;
}

bool report(const char *label, double seconds, double limit)
{
    if (seconds < 0) {
        std::printf("%-10s FAIL: the counters and the list disagree\n", label);
        return false;
    }
    std::printf("%-10s SMS statistics over %d messages of %d senders: slowest operation %.3f s (limit %.3f s)\n", label,
        kMessages, kSenders, seconds, limit);
    return seconds < insa::bench::limit(limit);
}

} // namespace

int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return insa::bench::runOnEngines(QStringLiteral("smsstat"), run, report, 1.0, 2.0);
}

const insa::bench::Registration registration("sms_statistics", benchMain);

} // namespace sms_statistics_bench
