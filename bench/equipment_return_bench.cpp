// The "미반납" labourer list of the equipment screen on an in-memory SQLite copy of the demo
// database with 2,000 more labourers, each holding three items of which one or two are not given
// back. The median of five runs counts. Prints the time; exit status 1 when the list takes 200 ms
// or more.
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
#include "labour/equipment/QGI020.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

namespace equipment_return_bench {

using namespace insa::db;

namespace {

// Safety shoes returned only in part, a uniform given back, a winter coat still out every other
// labourer.
void items(Connection &c)
{
    Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM QG014DT WHERE LAB_NO LIKE '1630%'"));
    Query q(c,
        "INSERT INTO QG014DT (LAB_NO, PROV_CODE, PROV_PRIC, PROV_DATE, PROV_CNT, RETU_CNT, RETU_DATE) "
        "VALUES (:pNO, :pCODE, 30000, '2025-03-01', :pGIVEN, :pBACK, :pRETU)");
    for (int i = 0; i < insa::bench::labourerCount(); ++i) {
        const QString no = QStringLiteral("1630%1").arg(i, 4, 10, QLatin1Char('0'));
        const struct
        {
            const char *code;
            int given, back;
            const char *returned;
        } rows[] = { { "01", 3, 2, "" }, { "21", 1, 1, "2025-09-30" }, { "31", 1, i % 2 ? 1 : 0, "" } };
        for (const auto &r : rows) {
            q.bindAll({ { "pNO", no }, { "pCODE", QLatin1String(r.code) }, { "pGIVEN", r.given }, { "pBACK", r.back },
                { "pRETU", QLatin1String(r.returned) } });
            q.exec();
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
    insa::bench::labourers(c);
    items(c);
    insa::bench::PrintingDialogs dialogs;
    insa::bench::ScreenSession session(c, QStringLiteral("10000001"), dialogs);

    auto *form = insa::forms::createForm<TfrmQGI020>();
    form->show();
    std::vector<double> times;
    int found = 0;
    for (int i = 0; i < 5; ++i) {
        if (form->bbtCancel->isEnabled())
            form->bbtCancelClick();
        form->medOptBgnDate->setText(QStringLiteral("2025-01-01"));
        form->medOptEndDate->setText(QStringLiteral("2025-12-31"));
        form->rgpRetu->setItemIndex(1);
        QElapsedTimer t;
        t.start();
        form->bbtSearchClick();
        times.push_back(t.nsecsElapsed() / 1e9);
        found = form->cdsQG020->recordCount();
    }
    const double m = insa::bench::median(times);
    std::printf("Labourers with unreturned items, %d listed: %.3f s (limit 0.200 s)\n", found, m);
    delete form;
    return !dialogs.failed && found >= insa::bench::labourerCount() && m < insa::bench::limit(0.2) ? 0 : 1;
}

const insa::bench::Registration registration("equipment_return", benchMain);

} // namespace equipment_return_bench
