// The labourers' daily attendance on an in-memory SQLite copy of the demo database with 2,000
// more labourers under contract, half of them with a wage row and a plan for the day. The median
// of five runs counts. Prints the times; exit status 1 when the company generation or the
// generation of the company's root department with its subtree takes 0.3 s or more, or the
// daily screen's department list of a day 200 ms or more, or the overtime entry's search of the
// current month with its department list and labourer counts 200 ms or more.
#include "BenchSize.h"
#include "app/launcher/DemoDatabase.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "bench/BenchScreens.h"
#include "database/procs/Procedures.h"
#include "database/procs/labour/attendance/LabourDaily.h"
#include "framework/forms/ZZI000.h"
#include "framework/lib/DataModule.h"
#include "labour/attendance/QGI100.h"
#include "labour/overtime/QGI270.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/MaskEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace labour_daily_bench {

using namespace insa::db;
using namespace insa::procs::labour;

namespace {

const int kLabourers = insa::bench::sized(2000, 200);

void labourers(Connection &c, const QString &day)
{
    Transaction tx(c);
    const QStringList depts { "2100", "2200", "2300", "2400" };
    Query lab(c,
        "INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, CONT_TYPE, DEPT_CODE, WORK_AREA, LAB_BGN_DATE, LAB_SEX) VALUES "
        "(:pNO, "
        ":pNAME, :pCONT, :pDEPT, :pDEPT, '2025-01-01', 'M')");
    Query wage(
        c, "INSERT INTO QG060MS (LAB_NO, STAN_DATE, AFF_DEPT, ACCT_DEPT) VALUES (:pNO, '2025-01-01', :pDEPT, :pDEPT)");
    Query plan(c,
        "INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES ('209901', :pNO, :pDAY, "
        "'0', '01')");
    for (int i = 0; i < kLabourers; ++i) {
        const QString no = QStringLiteral("1631%1").arg(i, 4, 10, QLatin1Char('0'));
        const QString dept = depts.at(i % 4);
        lab.bindAll({ { "pNO", no }, { "pNAME", QStringLiteral("노무%1").arg(i) }, { "pCONT", QString::number(i % 5) },
            { "pDEPT", dept } });
        lab.exec();
        if (i % 2 == 0) {
            wage.bindAll({ { "pNO", no }, { "pDEPT", depts.at((i + 1) % 4) } });
            wage.exec();
            plan.bindAll({ { "pNO", no }, { "pDAY", day } });
            plan.exec();
        }
    }
    tx.commit();
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Runs one generation in a transaction that is rolled back, and returns its time and row count.
template <class Run> std::pair<double, int> timed(Connection &c, Run run)
{
    c.startTransaction();
    QElapsedTimer t;
    t.start();
    const int rows = run();
    const double seconds = t.nsecsElapsed() / 1e9;
    c.rollback();
    return { seconds, rows };
}

class PrintingDialogs : public insa::widgets::QtDialogs
{
public:
    QMessageBox::StandardButton messageBox(QWidget *, QMessageBox::Icon, const QString &caption, const QString &text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton defaultButton) override
    {
        std::printf("message [%s] %s\n", qPrintable(caption), qPrintable(text));
        failed = true;
        return defaultButton == QMessageBox::NoButton ? QMessageBox::Ok : defaultButton;
    }
    bool failed = false;
};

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
    const QString day = c.serverDate();
    labourers(c, day);
    const QString root = Query::scalar(c,
        "SELECT SUBSTR(R_CODE, 1, 4) FROM QA160MS_DATE WHERE DEPT_CODE = '2100' AND BGN_DATE <= :pDAY AND END_DATE >= "
        ":pDAY",
        { { "pDAY", day } });
    const Writer writer { QStringLiteral("10000001"), QStringLiteral("127.0.0.1") };

    std::vector<double> company, department, list;
    int companyRows = 0, departmentRows = 0;
    for (int i = 0; i < 5; ++i) {
        const auto [cs, cr] = timed(c, [&] { return generateForCompany(c, day, writer); });
        company.push_back(cs);
        companyRows = cr;
        const auto [ds, dr]
            = timed(c, [&] { return generateForDepartment(c, day, root, GenerationMode::Subtree, writer); });
        department.push_back(ds);
        departmentRows = dr;
    }

    PrintingDialogs dialogs;
    insa::bench::ScreenSession session(c, QStringLiteral("10000001"), dialogs);
    auto *form = insa::forms::createForm<TfrmQGI100>();
    form->show();
    form->bbtSearchClick();
    const int days = form->cdsDate->isActive() ? form->cdsDate->recordCount() : 0;
    int depts = 0;
    for (int i = 0; i < 5 && days > 0; ++i) {
        QElapsedTimer t;
        t.start();
        // Another day of the list, then today again: each choice reads the departments anew.
        form->cdsDate->setRecNo(days > 1 ? (i % 2 == 0 ? 1 : days) : 1);
        list.push_back(t.nsecsElapsed() / 1e9);
        depts = form->cdsDept->recordCount();
    }
    delete form;

    // The overtime entry: each search reads the month's departments with their labourer counts.
    auto *overtimeForm = insa::forms::createForm<TfrmQGI270>();
    overtimeForm->show();
    std::vector<double> overtime;
    qint64 counted = 0;
    for (int i = 0; i < 5; ++i) {
        // Back to idle, as Cancel after a search leaves it.
        overtimeForm->Mode = 0;
        overtimeForm->SetButtonState();
        QElapsedTimer t;
        t.start();
        overtimeForm->bbtSearchClick();
        overtime.push_back(t.nsecsElapsed() / 1e9);
        counted = 0;
        for (int r = 0; overtimeForm->cdsDept->isActive() && r < overtimeForm->cdsDept->recordCount(); ++r)
            counted
                += overtimeForm->cdsDept->textAt(r, overtimeForm->cdsDept->fieldByName("LAB_CNT").index()).toLongLong();
    }
    delete overtimeForm;
    const double cs = median(company), ds = median(department), ls = list.empty() ? 1.0 : median(list);
    const double os = median(overtime);
    std::printf("Company generation of a day: %.3f s (limit 0.300 s), %d rows\n", cs, companyRows);
    std::printf("Department generation of a day (root with its subtree): %.3f s (limit 0.300 s), %d rows\n", ds,
        departmentRows);
    std::printf("Department list of a day: %.3f s (limit 0.200 s), %d rows\n", ls, depts);
    std::printf("Overtime entry's department list with counts: %.3f s (limit 0.200 s), %lld labourers\n", os,
        static_cast<long long>(counted));
    return !dialogs.failed && companyRows >= kLabourers * 4 / 5 && departmentRows >= kLabourers
            && cs < insa::bench::limit(0.3) && ds < insa::bench::limit(0.3) && ls < insa::bench::limit(0.2)
            && counted >= kLabourers && os < insa::bench::limit(0.2)
        ? 0
        : 1;
}

const insa::bench::Registration registration("labour_daily", benchMain);

} // namespace labour_daily_bench
