// Generates the QB100MS rows of work month 202503 for a company of 3,000 serving employees
// through PR_QBI100_01 (whole company): entry dates spread over twenty years and a few within the
// first year of service, men and women, approved daily attendance over the previous and current
// pay periods with rest days, half days, annual, regular, menstrual and business-season leave, a
// public holiday, and the previous month's rows for most. Runs on an in-memory SQLite database
// and, when INSA_TEST_PG holds a connection string, in a schema of its own on PostgreSQL that is
// dropped afterwards. Prints the times; exit status 1 when a run reaches its limit (1 s on
// SQLite, 2 s on PostgreSQL) or the rows are not the expected ones.
#include "BenchSize.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "database/procs/Procedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>

namespace leave_balances_bench {

using namespace insa::db;

namespace {

const int kEmployees = insa::bench::sized(3000, 300);
const QString kMonth = QStringLiteral("202503"); // pay day 16: 2025-02-16 .. 2025-03-15
const QDate kFrom(2025, 1, 16); // the previous period's first day
const QDate kTo(2025, 3, 15); // the current period's last day
const QString kHoliday = QStringLiteral("2025-03-03");
const QString kHrUser = QStringLiteral("10990001");

QString empNo(int i)
{
    return QStringLiteral("1025%1").arg(i, 4, 10, QLatin1Char('0'));
}

// The entry date of employee i: most over twenty years, one in fifty within the previous period.
QDate entry(int i)
{
    if (i % 50 == 0)
        return QDate(2025, 1, 16 + i % 10);
    return QDate(2005 + i % 20, 1 + i % 12, 1 + i % 28);
}

// The kind of employee i's attendance on day d.
QString kind(int i, const QDate &d)
{
    if (d.dayOfWeek() >= 6)
        return QStringLiteral("92");
    const int n = i + d.day() + d.month() * 31;
    if (n % 23 == 0)
        return QStringLiteral("21");
    if (n % 29 == 0)
        return QStringLiteral("32");
    if (n % 31 == 0)
        return QStringLiteral("22");
    if (n % 37 == 0)
        return QStringLiteral("37");
    if (n % 41 == 0)
        return i % 50 == 0 ? QStringLiteral("31") : QStringLiteral("33");
    if (n % 43 == 0 && i % 2)
        return QStringLiteral("34");
    return QStringLiteral("01");
}

void fill(Connection &c)
{
    Transaction tx(c);
    c.execute("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
    c.execute(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0013', '%1', '삼일절')")
                  .arg(QString(kHoliday).remove(u'-')));
    c.execute("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM2) SELECT 'Q045', '37', '영업휴가', 'BUSY' "
              "WHERE NOT EXISTS (SELECT 1 FROM ZX010MS WHERE HEAD = 'Q045' AND DETAIL = '37')");
    Query emp(c,
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_SEX_TYPE, EMP_ENT_DATE, EMP_AFF_YN) "
        "VALUES (:pEMP_NO, '직원', '02', :pSEX, :pENT, 'N')");
    Query day(
        c, "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, AFF_APPR_YN) VALUES (:pDAY, :pEMP_NO, :pKIND, 'Y')");
    Query prev(c,
        "INSERT INTO QB100MS (WORK_MONT, EMP_NO, WEEK_HOLI, SAT_HOLI, PAY_HOLI, ACCU_HOLI, MONT_HOLI, YEAR_HOLI, "
        "FIXE_HOLI, N_REST_HOLI, N_ACCU_HOLI, N_YEAR_HOLI, R_ACCU_HOLI, R_MONT_HOLI, R_YEAR_HOLI, TR_YEAR_HOLI, "
        "R_FIXE_HOLI, TR_FIXE_HOLI) VALUES ('202502', :pEMP_NO, 4, 4, 1, 2, 0, 0, 0, 8, 0, 1, :pACCU, 0, :pYEAR, "
        "0, 3, 0)");
    for (int i = 0; i < kEmployees; ++i) {
        const QString no = empNo(i);
        const QDate ent = entry(i);
        emp.bindAll({ { "pEMP_NO", no }, { "pSEX", i % 2 ? "F" : "M" }, { "pENT", ent.toString(Qt::ISODate) } });
        emp.exec();
        for (QDate d = std::max(kFrom, ent); d <= kTo; d = d.addDays(1)) {
            const QString text = d.toString(Qt::ISODate);
            day.bindAll({ { "pDAY", text }, { "pEMP_NO", no },
                { "pKIND", text == kHoliday ? QStringLiteral("92") : kind(i, d) } });
            day.exec();
        }
        if (i % 50 != 0 && i % 4 != 0) {
            prev.bindAll(
                { { "pEMP_NO", no }, { "pACCU", QString::number(i % 6) }, { "pYEAR", QString::number(i % 16) } });
            prev.exec();
        }
    }
    emp.bindAll({ { "pEMP_NO", kHrUser }, { "pSEX", "M" }, { "pENT", "2020-03-02" } });
    emp.exec();
    tx.commit();
    insa::bench::gatherStatistics(c);
}

// Generates the month once; returns the seconds, or a negative number when the rows are wrong.
double run(Connection &c)
{
    fill(c);
    QElapsedTimer t;
    t.start();
    c.beginIfNone();
    StoredProc proc(c, "PR_QBI100_01");
    proc.setParam("pWORK_MONT", kMonth);
    proc.setParam("pEMP_NO", QString());
    proc.setParam("pDEL_YN", "N");
    proc.setParam("pRE_CALC_YN", "N");
    proc.setParam("pU_EMP_NO", kHrUser);
    proc.setParam("pU_IP", "10.0.0.9");
    proc.execProc();
    c.commit();
    const double seconds = t.nsecsElapsed() / 1e9;
    const qint64 rows
        = Query::scalar(c, QStringLiteral("SELECT COUNT(*) FROM QB100MS WHERE WORK_MONT = '%1'").arg(kMonth))
              .toLongLong();
    const qint64 missing = Query::scalar(c,
        QStringLiteral("SELECT COUNT(*) FROM QA010MS A WHERE NOT EXISTS (SELECT 1 FROM QB100MS B "
                       "WHERE B.WORK_MONT = '%1' AND B.EMP_NO = A.EMP_NO)")
            .arg(kMonth))
                               .toLongLong();
    if (rows != kEmployees + 1 || missing != 0) {
        std::printf("  %lld rows generated, %d expected, %lld employees without one\n", static_cast<long long>(rows),
            kEmployees + 1, static_cast<long long>(missing));
        return -1;
    }
    return seconds;
}

bool report(const char *label, double seconds, double limit)
{
    if (seconds < 0) {
        std::printf("%-10s FAIL: wrong rows\n", label);
        return false;
    }
    std::printf(
        "%-10s PR_QBI100_01: one month of %d employees in %.3f s (limit %.1f s)\n", label, kEmployees, seconds, limit);
    return seconds < insa::bench::limit(limit);
}

} // namespace

int benchMain(int argc, char **argv)
{
    registerProgramProcedures();
    QCoreApplication app(argc, argv);
    return insa::bench::runOnEngines(QStringLiteral("leave"), run, report, 1.0, 2.0);
}

const insa::bench::Registration registration("leave_balances", benchMain);

} // namespace leave_balances_bench
