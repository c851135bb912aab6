// The labourers' insurance subjects (QGS150) on an in-memory SQLite copy of the demo database with
// 2,000 more labourers, all employed in 2025-12. The median of five runs counts. Prints the time;
// exit status 1 when the listing takes 500 ms or more or lists fewer than the added labourers.
#include "app/launcher/DemoDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchLabourers.h"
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
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using namespace insa::db;

int main(int argc, char **argv)
{
    registerProgramProcedures();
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
    insa::bench::labourers(c);
    TfrmZZD000 module;
    module.borrowConnection(c);
    frmZZD000 = &module;
    SessionEmpNo = QStringLiteral("10000001");
    insa::bench::PrintingDialogs dialogs;
    insa::widgets::Dialogs::setInstance(&dialogs);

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
    insa::widgets::Dialogs::setInstance(nullptr);
    frmZZD000 = nullptr;
    return !dialogs.failed && listed >= insa::bench::labourerCount() && d < 0.5 ? 0 : 1;
}
