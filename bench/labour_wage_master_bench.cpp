// The labourer wage master (QGI060) on an in-memory SQLite copy of the demo database with 2,000
// more labourers. The median of five runs counts. Prints the times; exit status 1 when the
// department counts or the labourers of the largest department take 300 ms or more.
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
#include "labour/pay/QGI060.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/MaskEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

namespace labour_wage_master_bench {

using namespace insa::db;

using insa::bench::labourers;
using insa::bench::median;
using insa::bench::PrintingDialogs;

// Returns 0 when the bench passes, 1 when a limit, a row count or a dialog fails it, and 2 when
// the demo database could not be set up.
int benchMain(int argc, char **argv)
{
    registerProgramProcedures();
    // Comes before QApplication because Qt chooses its platform plugin when that object is
    // constructed.
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    insa::bench::BenchDatabase database(QStringLiteral(INSA_SEED_DIR));
    if (!database)
        return 2;
    Connection &c = *database;
    labourers(c);
    PrintingDialogs dialogs;
    insa::bench::ScreenSession session(c, QStringLiteral("10000001"), dialogs);

    auto *form = insa::forms::createForm<TfrmQGI060>();
    form->show();
    std::vector<double> counted, listed;
    int departments = 0;
    qint64 largest = 0;
    int members = 0;
    for (int i = 0; i < 5; ++i) {
        // Undoes the previous round's search, outside the timed part, so that each round begins
        // with a fresh one.
        if (form->bbtCancel->isEnabled())
            form->bbtCancelClick();
        form->medOptBgnDate->setText(QStringLiteral("2025-01-01"));
        form->medOptEndDate->setText(QStringLiteral("2025-12-31"));
        QElapsedTimer t;
        t.start();
        form->bbtSearchClick();
        counted.push_back(t.nsecsElapsed() / 1e9);
        insa::data::DataSet *depts = form->cdsQG060Dept;
        departments = depts->recordCount();
        // The department with the most labourers, below the company's top level.
        int row = 0;
        // Starting at -1 lets a department with no labourers still be chosen. The strict
        // comparison keeps the first of equals: counts 5, 9, 9 on rows 2, 3, 4 give row 3.
        largest = -1;
        for (depts->first(); !depts->eof(); depts->next())
            if (depts->fieldByName(QStringLiteral("LABCNT")).asInteger() > largest
                && depts->fieldByName(QStringLiteral("AFFR_CODE")).asString().size() > 4) {
                largest = depts->fieldByName(QStringLiteral("LABCNT")).asInteger();
                row = depts->recNo();
            }
        // Restarted here so that the walk through the departments is not part of the second time.
        t.restart();
        // Moving to the department's record is what the second time measures; the labourers are
        // then counted in cdsQG060.
        depts->setRecNo(row);
        listed.push_back(t.nsecsElapsed() / 1e9);
        // A data set that was not opened counts as 0 members, which fails the bench below instead
        // of passing as a very fast load.
        members = form->cdsQG060->isActive() ? form->cdsQG060->recordCount() : 0;
    }
    const double d = median(counted), l = median(listed);
    std::printf("Department counts of %d departments: %.3f s (limit 0.300 s)\n", departments, d);
    std::printf("Labourers of the largest department (%d): %.3f s (limit 0.300 s)\n", members, l);
    delete form;
    // The two counts come from the last round, while the times are medians over all five.
    return !dialogs.failed && departments > 0 && members > 0 && d < insa::bench::limit(0.3)
            && l < insa::bench::limit(0.3)
        ? 0
        : 1;
}

// Constructed during static initialization, before main runs. The enclosing namespace keeps this
// benchMain apart from those of the other benches.
const insa::bench::Registration registration("labour_wage_master", benchMain);

} // namespace labour_wage_master_bench
