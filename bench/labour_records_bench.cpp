// The labourer record screen on an in-memory SQLite copy of the demo database with 2,000 more
// labourers (three engagements per person for a third of them, detail rows on every tab for one).
// The median of five runs counts. Prints the times; exit status 1 when the search with a name
// filter takes 0.5 s or more, or loading the seven tabs of one labourer 150 ms or more.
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
#include "labour/records/QGI010.h"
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
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace labour_records_bench {

using namespace insa::db;

using insa::bench::labourers;
using insa::bench::median;
using insa::bench::PrintingDialogs;

int benchMain(int argc, char **argv)
{
    registerProgramProcedures();
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    insa::bench::BenchDatabase database(QStringLiteral(INSA_SEED_DIR));
    if (!database)
        return 2;
    Connection &c = *database;
    labourers(c);
    PrintingDialogs dialogs;
    insa::bench::ScreenSession session(c, QStringLiteral("10000001"), dialogs);

    auto *form = insa::forms::createForm<TfrmQGI010>();
    form->show();
    std::vector<double> search, tabs;
    int found = 0;
    for (int i = 0; i < 5; ++i) {
        if (form->bbtCancel->isEnabled())
            form->bbtCancelClick();
        form->pgcDispStatus->setCurrentIndex(TfrmQGI010::Pers);
        form->medOptBgnDate->setText(QStringLiteral("2025-01-01"));
        form->medOptEndDate->setText(QStringLiteral("2025-12-31"));
        form->edt_S_Name->setText(QStringLiteral("노무1"));
        QElapsedTimer t;
        t.start();
        form->bbtSearchClick();
        search.push_back(t.nsecsElapsed() / 1e9);
        found = form->cdsQG010->recordCount();

        form->cdsQG010->locate(QStringLiteral("LAB_NO"), { QStringLiteral("16300001") });
        t.restart();
        for (int tab = 0; tab < TfrmQGI010::TabCount; ++tab)
            form->pgcDispStatus->setCurrentIndex(tab);
        tabs.push_back(t.nsecsElapsed() / 1e9);
    }
    const double s = median(search), l = median(tabs);
    std::printf("Labourer search over 2,000 with a name filter: %.3f s (limit 0.500 s), %d found\n", s, found);
    std::printf("Labourer's seven tabs: %.3f s (limit 0.150 s)\n", l);
    delete form;
    return !dialogs.failed && found > 0 && s < insa::bench::limit(0.5) && l < insa::bench::limit(0.150) ? 0 : 1;
}

const insa::bench::Registration registration("labour_records", benchMain);

} // namespace labour_records_bench
