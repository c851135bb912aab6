// The labourer lists on an in-memory SQLite copy of the demo database with 2,000 more labourers.
// The median of five runs counts. Prints the times; exit status 1 when the list of every labourer
// with its readable columns (QGS040) takes 1 s or more, or the headcounts by department (QGS050)
// 300 ms or more.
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
#include "labour/lists/QGS040.h"
#include "labour/lists/QGS050.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/MaskEdit.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace labour_lists_bench {

using namespace insa::db;

using insa::bench::labourers;
using insa::bench::median;
using insa::bench::PrintingDialogs;

int benchMain(int argc, char **argv)
{
    registerProgramProcedures();
    // Comes before the QApplication, because Qt picks its platform plugin while that object is
    // constructed.
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    insa::bench::BenchDatabase database(QStringLiteral(INSA_SEED_DIR));
    if (!database)
        return 2;
    Connection &c = *database;
    labourers(c);
    // Declared before the session that is given it, so it is destroyed after the session. Its
    // failed flag is read in the final verdict.
    PrintingDialogs dialogs;
    insa::bench::ScreenSession session(c, QStringLiteral("10000001"), dialogs);

    auto *list = insa::forms::createForm<TfrmQGS040>();
    auto *counts = insa::forms::createForm<TfrmQGS050>();
    list->show();
    counts->show();
    std::vector<double> listed, counted;
    int found = 0, departments = 0;
    for (int i = 0; i < 5; ++i) {
        // From the second run on, a screen may still be in the state its last search left.
        // Cancelling happens before the clock starts and so costs no measured time. The casts give
        // both pointers one type, which the braced list needs.
        for (TfrmZQI020 *form : { static_cast<TfrmZQI020 *>(list), static_cast<TfrmZQI020 *>(counts) })
            if (form->bbtCancel->isEnabled())
                form->bbtCancelClick();
        // Set again in each run after the cancel, so the searches use the same year whatever the
        // cancel does to the fields.
        list->medOptBgnDate->setText(QStringLiteral("2025-01-01"));
        list->medOptEndDate->setText(QStringLiteral("2025-12-31"));
        counts->medOptBgnDate->setText(QStringLiteral("2025-01-01"));
        counts->medOptEndDate->setText(QStringLiteral("2025-12-31"));
        QElapsedTimer t;
        t.start();
        list->bbtSearchClick();
        listed.push_back(t.nsecsElapsed() / 1e9);
        found = list->cdsQG010MS->recordCount();
        // Restarting drops the time of the first search and of reading its record count, so the
        // headcounts are measured alone.
        t.restart();
        counts->bbtSearchClick();
        counted.push_back(t.nsecsElapsed() / 1e9);
        departments = counts->cdsQG010MS->recordCount();
    }
    const double l = median(listed), d = median(counted);
    std::printf("Labourer list of %d with every readable column: %.3f s (limit 1.000 s)\n", found, l);
    std::printf("Headcounts of %d departments: %.3f s (limit 0.300 s)\n", departments, d);
    // The forms go while the session, the dialogs and the connection still exist, since those
    // locals are destroyed only on return.
    delete list;
    delete counts;
    // The lower bounds keep a search that finds nothing from passing for being fast. The labourer
    // count may exceed the added ones, because the demo database can hold its own. Both counts
    // come from the last run.
    return !dialogs.failed && found >= insa::bench::labourerCount() && departments > 0 && l < insa::bench::limit(1.0)
            && d < insa::bench::limit(0.3)
        ? 0
        : 1;
}

const insa::bench::Registration registration("labour_lists", benchMain);

} // namespace labour_lists_bench
