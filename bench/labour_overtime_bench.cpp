// The labourers' overtime entry by department on an in-memory SQLite copy of the demo database
// with 2,000 more labourers under contract, half of them with a wage row that moves them to
// another department. The median of five searches of the current month counts. Prints the time;
// exit status 1 when the department list with its labourer counts takes 200 ms or more.
#include "app/launcher/DemoDatabase.h"
#include "bench/BenchEngines.h"
#include "framework/forms/ZZI000.h"
#include "framework/lib/DataModule.h"
#include "labour/overtime/QGI270.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace insa::db;

namespace {

// Times the department search of the overtime entry form, driven through its own click handler
// without a visible window. The function here adds labourers 16310000 to 16311999 to the prepared
// demo database; every even one gets a wage row naming the next department in the list, so number
// 0 sits in 2100 but has a wage row for 2200. main then lends the connection to the data module,
// installs a dialog handler that turns message boxes into failures, and searches five times. The
// globals must be set before the form is created and cleared after it is deleted.
void labourers(Connection &c)
{
    Transaction tx(c);
    const QStringList depts { "2100", "2200", "2300", "2400" };
    Query lab(c,
        "INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, CONT_TYPE, DEPT_CODE, WORK_AREA, LAB_BGN_DATE, LAB_SEX) VALUES "
        "(:pNO, :pNAME, :pCONT, :pDEPT, :pDEPT, '2025-01-01', 'M')");
    Query wage(
        c, "INSERT INTO QG060MS (LAB_NO, STAN_DATE, AFF_DEPT, ACCT_DEPT) VALUES (:pNO, '2025-01-01', :pDEPT, :pDEPT)");
    for (int i = 0; i < 2000; ++i) {
        const QString no = QStringLiteral("1631%1").arg(i, 4, 10, QLatin1Char('0'));
        lab.bindAll({ { "pNO", no }, { "pNAME", QStringLiteral("노무%1").arg(i) }, { "pCONT", QString::number(i % 5) },
            { "pDEPT", depts.at(i % 4) } });
        lab.exec();
        if (i % 2 == 0) {
            wage.bindAll({ { "pNO", no }, { "pDEPT", depts.at((i + 1) % 4) } });
            wage.exec();
        }
    }
    tx.commit();
}

// Stands in for the message boxes so that none waits for a click nobody can make; one message is
// enough to fail the benchmark.
class PrintingDialogs : public insa::widgets::QtDialogs
{
public:
    QMessageBox::StandardButton messageBox(QWidget *, QMessageBox::Icon, const QString &caption, const QString &text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton defaultButton) override
    {
        std::printf("message [%s] %s\n", qPrintable(caption), qPrintable(text));
        failed = true;
        // Answers with the caller's default button, or Ok when it named none, so the form's code
        // carries on.
        return defaultButton == QMessageBox::NoButton ? QMessageBox::Ok : defaultButton;
    }
    bool failed = false;
};

} // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed. A value already
    // in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString keyFile = insa::bench::writeRunKey(dir);
    if (keyFile.isEmpty() || !QFile::setPermissions(keyFile, QFile::ReadOwner | QFile::WriteOwner))
        return 2;
    ConnectionConfig config = ConnectionConfig::sqliteMemory();
    config.keyFile = keyFile;
    Connection c(config);
    insa::launcher::prepareDatabase(c, QStringLiteral(INSA_SEED_DIR));
    // Comes after prepareDatabase, since the inserts need its tables.
    labourers(c);

    TfrmZZD000 module;
    module.borrowConnection(c);
    frmZZD000 = &module;
    SessionEmpNo = QStringLiteral("10000001");
    PrintingDialogs dialogs;
    insa::widgets::Dialogs::setInstance(&dialogs);
    auto *form = insa::forms::createForm<TfrmQGI270>();
    form->show();
    std::vector<double> times;
    qint64 counted = 0;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        form->bbtSearchClick();
        times.push_back(t.nsecsElapsed() / 1e9);
        // Reset per search, so the total checked at the end is that of the last search and not a
        // sum over five.
        counted = 0;
        // A data set left closed by a failed search adds nothing, and the count of 0 then fails
        // the check below.
        for (int r = 0; form->cdsDept->isActive() && r < form->cdsDept->recordCount(); ++r)
            counted += form->cdsDept->textAt(r, form->cdsDept->fieldByName("LAB_CNT").index()).toLongLong();
    }
    std::sort(times.begin(), times.end());
    // With five sorted times this is index 2, the third.
    const double median = times[times.size() / 2];
    std::printf("Department list with labourer counts: %.3f s (limit 0.200 s), %lld labourers counted\n", median,
        static_cast<long long>(counted));
    // The form goes first, while the dialog handler and the module it may still use are in place;
    // both are locals, so the global pointers are cleared before they go out of scope.
    delete form;
    insa::widgets::Dialogs::setInstance(nullptr);
    frmZZD000 = nullptr;
    // At least 2,000, not exactly, because labourers of the demo data may be counted as well.
    return !dialogs.failed && counted >= 2000 && median < 0.2 ? 0 : 1;
}
