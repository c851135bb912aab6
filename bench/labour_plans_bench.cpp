// The labourers' monthly work plans on an in-memory SQLite copy of the demo database with 2,000
// more labourers. Prints the times; exit status 1 when the checked import of a sheet of 2,000
// labourers x 31 days takes 5 s or more, or the planned-attendance screen's day list of a
// labourer (the median of twenty moves in the labourer list) 50 ms or more.
#include "app/launcher/DemoDatabase.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchLabourers.h"
#include "bench/BenchMain.h"
#include "bench/BenchScreens.h"
#include "bench/BenchSize.h"
#include "database/procs/Procedures.h"
#include "database/procs/common/Calendar.h"
#include "database/procs/labour/plans/LabourPlans.h"
#include "framework/forms/ZZI000.h"
#include "framework/lib/DataModule.h"
#include "labour/plans/QGI290.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/MaskEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace labour_plans_bench {

using namespace insa::db;
using namespace insa::procs::labour::plans;

namespace {

const QString kMonth = QStringLiteral("209901");

// Row 1 the days, then two rows per labourer: month, number and kinds, then the shifts.
QList<QStringList> sheet(const QStringList &days)
{
    QList<QStringList> rows;
    rows << (QStringList { QString(), QString() } + days);
    for (int i = 0; i < insa::bench::labourerCount(); ++i) {
        QStringList kinds { kMonth, QStringLiteral("1630%1").arg(i, 4, 10, QLatin1Char('0')) },
            parts { QString(), QString() };
        for (int d = 0; d < days.size(); ++d) {
            const bool rest = (d + i) % 7 == 0;
            kinds << (rest ? QStringLiteral("1") : QStringLiteral("0"));
            parts << (rest ? QString() : QStringLiteral("01"));
        }
        rows << kinds << parts;
    }
    return rows;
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
    const insa::procs::Period period
        = insa::procs::payPeriod(kMonth, Query::scalar(c, QStringLiteral("SELECT PAY_DATE FROM QJ010MS")).toInt());
    const QStringList days = insa::procs::periodDays(period.fromDate, period.toDate);
    const QList<QStringList> rows = sheet(days);

    QElapsedTimer t;
    t.start();
    const ImportResult imported
        = importRows(c, rows, ColumnRule::SkipEmpty, QStringLiteral("10000001"), QStringLiteral("127.0.0.1"));
    const double importSeconds = t.nsecsElapsed() / 1e9;
    if (!imported.ok)
        std::printf("import failed: %s\n", qPrintable(imported.message));

    insa::bench::PrintingDialogs dialogs;
    insa::bench::ScreenSession session(c, QStringLiteral("10000001"), dialogs);
    auto *form = insa::forms::createForm<TfrmQGI290>();
    form->show();
    form->medSearchPLAN_MONT->setText(kMonth);
    form->bbtSearchClick();
    std::vector<double> list;
    int shown = 0;
    // The department with the most labourers; each move in its list loads the next one's days.
    int most = 0, best = 0;
    for (int r = 0; form->cdsDept->isActive() && r < form->cdsDept->recordCount(); ++r) {
        const int n = form->cdsDept->textAt(r, form->cdsDept->fieldByName("LAB_CNT").index()).toInt();
        if (n > most) {
            most = n;
            best = r;
        }
    }
    if (form->cdsDept->isActive())
        form->cdsDept->setRecNo(best + 1);
    for (int i = 0; i < 20 && form->cdsEmp->isActive() && !form->cdsEmp->eof(); ++i) {
        QElapsedTimer l;
        l.start();
        form->cdsEmp->next();
        list.push_back(l.nsecsElapsed() / 1e9);
        shown = form->cdsDef->isActive() ? form->cdsDef->recordCount() : 0;
    }
    delete form;
    const double ls = list.empty() ? 1.0 : insa::bench::median(list);
    std::printf("Import of 2,000 labourers x %lld days: %.3f s (limit 5.000 s), %d rows\n",
        static_cast<long long>(days.size()), importSeconds, imported.inserted);
    std::printf(
        "Day list of a labourer: %.4f s (limit 0.050 s), %d days, department of %d labourers\n", ls, shown, most);
    return !dialogs.failed && imported.ok && imported.inserted == insa::bench::labourerCount() * days.size()
            && importSeconds < insa::bench::limit(5.0) && ls < insa::bench::limit(0.05) && shown == days.size()
        ? 0
        : 1;
}

const insa::bench::Registration registration("labour_plans", benchMain);

} // namespace labour_plans_bench
