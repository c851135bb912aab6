// The labourer record screen on an in-memory SQLite copy of the demo database with 2,000 more
// labourers (three engagements per person for a third of them, detail rows on every tab for one).
// The median of five runs counts. Prints the times; exit status 1 when the search with a name
// filter takes 0.5 s or more, or loading the seven tabs of one labourer 150 ms or more.
#include "app/launcher/DemoDatabase.h"
#include "bench/BenchEngines.h"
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
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace insa::db;

namespace {

void labourers(Connection &c)
{
    Transaction tx(c);
    const QStringList names { "김", "이", "박", "최", "정", "강", "조", "윤" };
    const QStringList depts { "2100", "2200", "2300", "2400" };
    Query q(c,
        "INSERT INTO QG010MS (LAB_NO, REQU_DATE, LAB_CLAS, DEPT_CODE, WORK_AREA, LAB_BGN_DATE, RESI_NO, LAB_K_NAME, "
        "CONT_TYPE, LAB_TEL, LAB_MOBI, LAB_ADDR1, LAB_ADDR2, LAB_EMAIL, BANK_ACCT_NO, WORK_GRAD) VALUES (:pNO, :pREQU, "
        "'01', "
        ":pDEPT, :pDEPT, :pBGN, FN_ZA010MS_03(:pRESI), :pNAME, '1', FN_ZA010MS_03(' '), FN_ZA010MS_03(' '), "
        "FN_ZA010MS_10('강원'), FN_ZA010MS_10(' '), FN_ZA010MS_03(' '), FN_ZA010MS_03(' '), 'A1')");
    for (int i = 0; i < 2000; ++i) {
        const int person = i % 1400;
        q.bindAll({ { "pNO", QStringLiteral("1630%1").arg(i, 4, 10, QLatin1Char('0')) },
            { "pREQU", QStringLiteral("2025-%1-10").arg(1 + i % 12, 2, 10, QLatin1Char('0')) },
            { "pDEPT", depts.at(i % 4) },
            { "pBGN", QStringLiteral("2025-%1-15").arg(1 + i % 12, 2, 10, QLatin1Char('0')) },
            { "pRESI", QStringLiteral("90%1%2").arg(person, 4, 10, QLatin1Char('0')).arg(1000000 + person) },
            { "pNAME", names.at(i % 8) + QStringLiteral("노무%1").arg(person) } });
        q.exec();
    }
    const char *rows[] = {
        "INSERT INTO QG012DT (LAB_NO, ENT_DATE, COMP_NAME) VALUES ('16300001', '2019-01-01', '회사')",
        "INSERT INTO QG013DT (LAB_NO, SEQ_NO, ACQU_DATE) VALUES ('16300001', 1, '2020-01-01')",
        "INSERT INTO QG014DT (LAB_NO, PROV_CODE, PROV_DATE) VALUES ('16300001', '21', '2025-02-15')",
        "INSERT INTO QG015DT (LAB_NO, SEQ_NO, NAME) VALUES ('16300001', 1, '가족')",
        "INSERT INTO QG016DT (LAB_NO, ENT_YM, SCHS_CODE) VALUES ('16300001', '201003', '05')",
        "INSERT INTO QG017DT (LAB_NO, SEQ_NO, LANG_CODE) VALUES ('16300001', 1, '01')",
    };
    for (const char *sql : rows)
        c.execute(QString::fromUtf8(sql));
    tx.commit();
}

// Any message box ends the run: it is printed and answered with its default button.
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
    int execDialog(QDialog *dialog) override
    {
        std::printf("dialog %s\n", dialog->metaObject()->className());
        for (auto *edit : dialog->findChildren<QPlainTextEdit *>())
            std::printf("  %s\n", qPrintable(edit->toPlainText()));
        failed = true;
        return 0;
    }
    bool failed = false;
};

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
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
    labourers(c);
    TfrmZZD000 module;
    module.borrowConnection(c);
    frmZZD000 = &module;
    SessionEmpNo = QStringLiteral("10000001");
    PrintingDialogs dialogs;
    insa::widgets::Dialogs::setInstance(&dialogs);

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
    insa::widgets::Dialogs::setInstance(nullptr);
    frmZZD000 = nullptr;
    return !dialogs.failed && found > 0 && s < 0.5 && l < 0.150 ? 0 : 1;
}
