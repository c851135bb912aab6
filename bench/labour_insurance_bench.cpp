// The labourers' insurance subjects (QGS150) on an in-memory SQLite copy of the demo database with
// 2,000 more labourers, all employed in 2025-12. The median of five runs counts. Prints the time;
// exit status 1 when the listing takes 500 ms or more or lists fewer than the added labourers.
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
#include "labour/pay/QGS150.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/MaskEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

namespace labour_insurance_bench {

using namespace insa::db;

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
    insa::bench::PrintingDialogs dialogs;
    insa::bench::ScreenSession session(c, QStringLiteral("10000001"), dialogs);

    auto *form = insa::forms::createForm<TfrmQGS150>();
    form->show();
    std::vector<double> times;
    int listed = 0;
    for (int i = 0; i < 5; ++i) {
        if (form->bbtCancel->isEnabled())
            form->bbtCancelClick();
        form->medSearch_YM->setText(QStringLiteral("202512"));
        QElapsedTimer t;
        t.start();
        form->bbtSearchClick();
        times.push_back(t.nsecsElapsed() / 1e9);
        listed = form->cdsQG150PRT->isActive() ? form->cdsQG150PRT->recordCount() : 0;
    }
    const double d = insa::bench::median(times);
    std::printf("Insurance subjects of 2025-12 (%d labourers): %.3f s (limit 0.500 s)\n", listed, d);
    delete form;
    return !dialogs.failed && listed >= insa::bench::labourerCount() && d < insa::bench::limit(0.5) ? 0 : 1;
}

const insa::bench::Registration registration("labour_insurance", benchMain);

} // namespace labour_insurance_bench
