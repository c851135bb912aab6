// The approval of a labourers' day on an in-memory SQLite copy of the demo database with 2,000
// more labourers under contract: every one has a plan for the day, half of them a row already,
// a quarter worked a long night shift the day before. The personnel level approves the whole day
// (generation of the missing planned rows, night-shift carry-over, the flag of every row). The
// median of five runs counts. Prints the time; exit status 1 when it takes 0.5 s or more.
#include "BenchSize.h"
#include "app/launcher/DemoDatabase.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/procs/Procedures.h"
#include "database/procs/labour/attendance/LabourApproval.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace labour_approval_bench {

using namespace insa::db;
using namespace insa::procs::labour;

namespace {

const int kLabourers = insa::bench::sized(2000, 200);

void labourers(Connection &c, const QString &day)
{
    const QString before = QDate::fromString(day, Qt::ISODate).addDays(-1).toString(Qt::ISODate);
    const QString clockDay = QString(before).remove(u'-');
    Transaction tx(c);
    const QStringList depts { "2100", "2200", "2300", "2400" };
    Query lab(c,
        "INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, CONT_TYPE, DEPT_CODE, WORK_AREA, LAB_BGN_DATE, LAB_SEX) VALUES "
        "(:pNO, :pNAME, '0', :pDEPT, :pDEPT, '2025-01-01', 'M')");
    Query plan(c,
        "INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES ('209901', :pNO, :pDAY, "
        "'0', '01')");
    Query row(c,
        "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART, TEAM_APPR_YN, AFF_APPR_YN) VALUES (:pNO, :pDAY, "
        ":pKIND, :pPART, 'N', 'N')");
    Query clock(c, "INSERT INTO QB090MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) VALUES (:pDAY, :pNO, :pG, :pTIME)");
    for (int i = 0; i < kLabourers; ++i) {
        const QString no = QStringLiteral("1632%1").arg(i, 4, 10, QLatin1Char('0'));
        lab.bindAll({ { "pNO", no }, { "pNAME", QStringLiteral("노무%1").arg(i) }, { "pDEPT", depts.at(i % 4) } });
        lab.exec();
        plan.bindAll({ { "pNO", no }, { "pDAY", day } });
        plan.exec();
        if (i % 2 == 0) {
            row.bindAll({ { "pNO", no }, { "pDAY", day }, { "pKIND", "1" }, { "pPART", "01" } });
            row.exec();
        }
        if (i % 4 == 0) {
            row.bindAll({ { "pNO", no }, { "pDAY", before }, { "pKIND", "0" }, { "pPART", "NT1" } });
            row.exec();
            for (const auto &[gubun, time] : { std::pair { "1", "2000" }, std::pair { "2", "0701" } }) {
                clock.bindAll({ { "pDAY", before }, { "pNO", no }, { "pG", gubun },
                    { "pTIME", (QLatin1String(gubun) == u"1" ? clockDay : QString(day).remove(u'-')) + time } });
                clock.exec();
            }
        }
    }
    tx.commit();
}

} // namespace

int benchMain(int argc, char **argv)
{
    registerProgramProcedures();
    QCoreApplication app(argc, argv);
    insa::bench::BenchDatabase database(QStringLiteral(INSA_SEED_DIR));
    if (!database)
        return 2;
    Connection &c = *database;
    const QString day = c.serverDate();
    labourers(c, day);

    DayApproval request;
    request.month = QStringLiteral("209901");
    request.day = day;
    request.column = kDayHr;
    request.writer = { QStringLiteral("10000001"), QStringLiteral("127.0.0.1") };
    std::vector<double> times;
    int changed = 0;
    for (int i = 0; i < 5; ++i) {
        c.startTransaction();
        QElapsedTimer t;
        t.start();
        changed = runDayApproval(c, request);
        times.push_back(t.nsecsElapsed() / 1e9);
        c.rollback();
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf(
        "Approval of a day of %d labourers: %.3f s (limit 0.500 s), %d rows approved\n", kLabourers, median, changed);
    return changed >= kLabourers && median < insa::bench::limit(0.5) ? 0 : 1;
}

const insa::bench::Registration registration("labour_approval", benchMain);

} // namespace labour_approval_bench
