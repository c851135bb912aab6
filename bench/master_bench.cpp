// The employee master loading one employee with every page (master record, photo, concurrent
// posts and the fourteen lists) for an HR user, on an in-memory SQLite copy of the demo database
// with a few rows on each topic page and a photo for the employee. The median of five searches
// counts. Prints the time; exit status 1 when a search takes 150 ms or more.
#include "BenchEngines.h"
#include "BenchSize.h"
#include "app/launcher/DemoDatabase.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchMain.h"
#include "bench/BenchScreens.h"
#include "database/procs/Procedures.h"
#include "framework/forms/ZZI000.h"
#include "framework/lib/DataModule.h"
#include "personnel/master/QAI010.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/image/Jpeg.h"
#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace master_bench {

using namespace insa::db;

namespace {

const char *const kEmployee = "10190001";
// The searches whose median counts (one employee is the whole size of this bench).
const int kSearches = insa::bench::sized(5, 3);

void topicRows(Connection &c)
{
    Transaction tx(c);
    QImage image(300, 400, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    Query pic(c, "INSERT INTO QA010DT (EMP_NO, EMP_PIC) VALUES (:pEMP_NO, :pPIC)");
    pic.bindAll({ { "pEMP_NO", kEmployee }, { "pPIC", insa::image::encodeJpeg(image) } });
    pic.exec();
    for (int i = 1; i <= 5; ++i) {
        const QVariantMap v { { "pEMP_NO", kEmployee }, { "pI", i }, { "pD", QStringLiteral("20%1-03-01").arg(10 + i) },
            { "pYM", QStringLiteral("20%1").arg(1000 + i * 100 + 2) } };
        auto run = [&](const char *sql) {
            Query q(c, QString::fromUtf8(sql));
            for (auto it = v.begin(); it != v.end(); ++it)
                if (q.hasParam(it.key()))
                    q.bind(it.key(), it.value());
            q.exec();
        };
        run("INSERT INTO QA020MS (EMP_NO, FAM_SEQ_NO, FAM_SOC_ID, FAM_REL_CODE, FAM_NAME) "
            "VALUES (:pEMP_NO, :pI, FN_ZA010MS_03('6001011234567'), '01', '가족')");
        run("INSERT INTO QA030MS (EMP_NO, SCHS_ENT_YM, SCHS_GRA_YM, SCHS_CODE) VALUES (:pEMP_NO, :pYM, :pYM, '05')");
        run("INSERT INTO QA040MS (EMP_NO, CARE_ENT_DATE, CARE_COMP_NAME) VALUES (:pEMP_NO, :pD, '회사')");
        run("INSERT INTO QA050MS (EMP_NO, LICE_SEQ_NO, LICE_DATE) VALUES (:pEMP_NO, :pI, :pD)");
        run("INSERT INTO QA060MS (EMP_NO, LANG_DATE) VALUES (:pEMP_NO, :pD)");
        run("INSERT INTO QA070MS (EMP_NO, AWRD_TYPE, AWRD_DATE, AWRD_CODE) VALUES (:pEMP_NO, '1', :pD, '01')");
        run("INSERT INTO QA070MS (EMP_NO, AWRD_TYPE, AWRD_DATE, AWRD_CODE) VALUES (:pEMP_NO, '3', :pD, '71')");
        run("INSERT INTO QA090MS (EMP_NO, EDUC_BGN_DATE) VALUES (:pEMP_NO, :pD)");
        run("INSERT INTO QA180DT (EMP_NO, MEXA_1_DATE) VALUES (:pEMP_NO, :pD)");
        run("INSERT INTO QA110MS (EMP_NO, TRIP_BGN_DATE) VALUES (:pEMP_NO, :pD)");
        run("INSERT INTO QA120MS (EMP_NO, LUNI_BGN_DATE) VALUES (:pEMP_NO, :pD)");
    }
    c.execute("INSERT INTO QA080MS (EMP_NO, ASSU_1_TYPE, ASSU_1_NAME) VALUES ('10190001', '2', '보증')");
    tx.commit();
}

} // namespace

int benchMain(int argc, char **argv)
{
    registerProgramProcedures();
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    // The demo's personal values are protected with a key of this run.
    insa::bench::BenchDatabase database(QStringLiteral(INSA_SEED_DIR));
    if (!database)
        return 2;
    Connection &c = *database;
    topicRows(c);
    insa::widgets::QtDialogs dialogs;
    insa::bench::ScreenSession session(c, QStringLiteral("10000001"), dialogs);

    auto *form = insa::forms::createForm<TfrmQAI010>();
    form->show();
    std::vector<double> times;
    int rows = 0;
    for (int i = 0; i < kSearches; ++i) {
        if (form->bbtCancel->isEnabled())
            form->bbtCancelClick();
        form->edtSearchEMP_NO->setText(QString::fromLatin1(kEmployee));
        QElapsedTimer t;
        t.start();
        form->bbtSearchClick();
        times.push_back(t.nsecsElapsed() / 1e9);
        rows = form->Component<insa::data::DataSet>(QStringLiteral("cdsFam"))->recordCount();
    }
    std::sort(times.begin(), times.end());
    const bool loaded = form->CurEmpNo == QLatin1String(kEmployee) && rows == 5;
    std::printf("Employee master search (all pages): %.3f s (limit 0.150 s)%s\n", times[kSearches / 2],
        loaded ? "" : " - employee not loaded");
    delete form;
    return loaded && times[kSearches / 2] < insa::bench::limit(0.150) ? 0 : 1;
}

const insa::bench::Registration registration("master", benchMain);

} // namespace master_bench
