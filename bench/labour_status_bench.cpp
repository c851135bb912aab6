// The labourers' daily attendance status on an in-memory SQLite copy of the demo database with
// 2,000 more labourers on the books, each with a wage row and a record of every day of the
// current pay month so far. The median of five runs counts. Prints the time; exit status 1 when a
// day's three pages (totals, departments, the labourers of the first department) take 300 ms or
// more, or a message box appears.
#include "app/launcher/DemoDatabase.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchLabourers.h"
#include "bench/BenchMain.h"
#include "bench/BenchScreens.h"
#include "bench/BenchSize.h"
#include "database/procs/Procedures.h"
#include "framework/forms/ZZI000.h"
#include "framework/lib/DataModule.h"
#include "labour/attendance/QGS110.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Panel.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTabWidget>
#include <cstdio>
#include <vector>

namespace labour_status_bench {

using namespace insa::db;

namespace {

void labourers(Connection &c, const QString &today)
{
    Transaction tx(c);
    const QStringList depts { "2100", "2200", "2300", "2400" };
    Query lab(c,
        "INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, CONT_TYPE, DEPT_CODE, WORK_AREA, LAB_BGN_DATE, LAB_SEX) "
        "VALUES (:pNO, :pNAME, :pCONT, :pDEPT, :pDEPT, '2025-01-01', :pSEX)");
    Query wage(
        c, "INSERT INTO QG060MS (LAB_NO, STAN_DATE, AFF_DEPT, ACCT_DEPT) VALUES (:pNO, '2025-01-01', :pDEPT, :pDEPT)");
    Query day(c,
        "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, TEAM_APPR_YN, AFF_APPR_YN, INPUT_EMP_NO) VALUES "
        "(:pNO, :pDAY, :pKIND, 'Y', 'N', '10000001')");
    const QDate last = QDate::fromString(today, Qt::ISODate);
    for (int i = 0; i < insa::bench::labourerCount(); ++i) {
        const QString no = QStringLiteral("1632%1").arg(i, 4, 10, QLatin1Char('0'));
        lab.bindAll({ { "pNO", no }, { "pNAME", QStringLiteral("노무%1").arg(i) }, { "pCONT", QString::number(i % 4) },
            { "pDEPT", depts.at(i % 4) }, { "pSEX", i % 3 ? "M" : "F" } });
        lab.exec();
        wage.bindAll({ { "pNO", no }, { "pDEPT", depts.at((i + 1) % 4) } });
        wage.exec();
        for (int d = 0; d < 31; ++d) {
            day.bindAll({ { "pNO", no }, { "pDAY", last.addDays(-d).toString(Qt::ISODate) },
                { "pKIND", QString::number((i + d) % 5) } });
            day.exec();
        }
    }
    tx.commit();
}

} // namespace

int benchMain(int argc, char **argv)
{
    registerProgramProcedures();
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    insa::bench::BenchDatabase database(QStringLiteral(INSA_SEED_DIR));
    if (!database)
        return 2;
    Connection &c = *database;
    labourers(c, c.serverDate());

    insa::bench::PrintingDialogs dialogs;
    insa::bench::ScreenSession session(c, QStringLiteral("10000001"), dialogs);
    auto *form = insa::forms::createForm<TfrmQGS110>();
    form->show();
    form->bbtSearchClick();
    const int days = form->cdsDate->isActive() ? form->cdsDate->recordCount() : 0;
    std::vector<double> times;
    int rows = 0;
    for (int i = 0; i < 5 && days > 0; ++i) {
        // Another day with the totals in front, then the two other pages of that day.
        form->pgcWork->setCurrentWidget(form->tshSumWork);
        QElapsedTimer t;
        t.start();
        form->cdsDate->setRecNo(days > 1 ? (i % 2 == 0 ? 1 : days) : 1);
        form->pgcWork->setCurrentWidget(form->tshDeptWork);
        form->pgcWork->setCurrentWidget(form->tshEmpWork);
        times.push_back(t.nsecsElapsed() / 1e9);
        rows = form->cdsSumWork->recordCount() + form->cdsDeptWork->recordCount() + form->cdsEmpWork->recordCount();
    }
    delete form;
    const double seconds = times.empty() ? 1.0 : insa::bench::median(times);
    std::printf("A day's three status pages: %.3f s (limit 0.300 s), %d rows\n", seconds, rows);
    return !dialogs.failed && rows > 0 && seconds < insa::bench::limit(0.3) ? 0 : 1;
}

const insa::bench::Registration registration("labour_status", benchMain);

} // namespace labour_status_bench
