// The pay base screen loading one employee with every built tab (the pay base record, the clubs
// and the salary-step history with its classes and basic pay) for the HR user, on an in-memory
// SQLite copy of the demo database with a dorm stay, clubs and a step history for the employee.
// The median of five searches counts. Prints the time; exit status 1 when a search takes 150 ms
// or more.
#include "BenchEngines.h"
#include "BenchSize.h"
#include "app/launcher/DemoDatabase.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchMain.h"
#include "bench/BenchScreens.h"
#include "database/procs/Procedures.h"
#include "framework/forms/ZZI000.h"
#include "framework/lib/DataModule.h"
#include "payroll/base/QDI090.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace pay_base_bench {

using namespace insa::db;

namespace {

const char *const kEmployee = "10190001";
// The searches whose median counts (one employee is the whole size of this bench).
const int kSearches = insa::bench::sized(5, 3);

void payBaseRows(Connection &c)
{
    Transaction tx(c);
    c.execute("INSERT INTO QI110MS (CLUB_CODE, CLUB_NAME, CLUB_AMT) VALUES ('C001', '등산회', 10000),"
              " ('C002', '낚시회', 5000), ('C003', '사진회', 7000)");
    c.execute("INSERT INTO QD060MS (EMP_NO, CLUB_CODE) VALUES ('10190001', 'C001'), ('10190001', 'C002'),"
              " ('10190001', 'C003')");
    c.execute("INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_IN_DATE, LODG_AMT)"
              " VALUES ('01', '3', '201', '10190001', '2024-01-01', 50000)");
    for (int year = 2011; year <= 2026; ++year) {
        Query q(c, "INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE) VALUES (:pEMP_NO, :pDATE, :pSTEP)");
        q.bindAll({ { "pEMP_NO", kEmployee }, { "pDATE", QStringLiteral("%1-01-01").arg(year) },
            { "pSTEP", QStringLiteral("0%1").arg(1 + year % 5) } });
        q.exec();
    }
    tx.commit();
}

} // namespace

int benchMain(int argc, char **argv)
{
    registerProgramProcedures();
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    // The demo's personal values are protected with a key of this run.
    insa::bench::BenchDatabase database(QStringLiteral(INSA_SEED_DIR));
    if (!database)
        return 2;
    Connection &c = *database;
    payBaseRows(c);
    insa::widgets::QtDialogs dialogs;
    insa::bench::ScreenSession session(c, QStringLiteral("10000001"), dialogs);

    auto *form = insa::forms::createForm<TfrmQDI090>();
    form->show();
    std::vector<double> times;
    int steps = 0, clubs = 0;
    for (int i = 0; i < kSearches; ++i) {
        if (form->bbtCancel->isEnabled())
            form->bbtCancelClick();
        form->edtSearchEMP_NO->setText(QString::fromLatin1(kEmployee));
        QElapsedTimer t;
        t.start();
        form->bbtSearchClick();
        times.push_back(t.nsecsElapsed() / 1e9);
        steps = form->cdsScls->isActive() ? form->cdsScls->recordCount() : 0;
        clubs = form->cdsClub->isActive() ? form->cdsClub->recordCount() : 0;
    }
    std::sort(times.begin(), times.end());
    // Every salary-step row of the employee: the sixteen above and any the demo holds.
    Query stored(c, "SELECT COUNT(*) FROM QD050MS WHERE EMP_NO = :pEMP_NO");
    stored.bind("pEMP_NO", kEmployee).exec();
    const int storedSteps = stored.next() ? stored.value(0).toInt() : -1;
    const bool loaded = form->cdsPay->isActive() && storedSteps >= 16 && steps == storedSteps && clubs == 3;
    std::printf("Pay base search (all built tabs): %.3f s (limit 0.150 s)%s\n", times[kSearches / 2],
        loaded ? "" : " - employee not loaded");
    delete form;
    return loaded && times[kSearches / 2] < insa::bench::limit(0.150) ? 0 : 1;
}

const insa::bench::Registration registration("pay_base", benchMain);

} // namespace pay_base_bench
