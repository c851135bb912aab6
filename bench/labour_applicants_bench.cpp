// The applicant screening screen on an in-memory SQLite copy of the demo database with 2,000
// applications of one intake (a photograph for every tenth, 200 of them in turn "7"), and the
// archive screen over a copy of them in QG910MS_BACK. The median of five list searches counts,
// then one "전체" over the 200 of turn "7", and the largest application print, the consent of every
// application of the intake (lab_print_info.mrd, a page each) made and laid out. Prints the times;
// exit status 1 when a list takes 0.5 s or more, "전체" 10 s or more or the consent 2 s or more.
#include "BenchSize.h"
#include "app/launcher/DemoDatabase.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "bench/BenchScreens.h"
#include "database/procs/Procedures.h"
#include "framework/forms/ZZI000.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "labour/applicants/ApplicationReports.h"
#include "labour/applicants/QGI030.h"
#include "labour/applicants/QGI035.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/image/Jpeg.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/RadioGroup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace labour_applicants_bench {

using namespace insa::db;

namespace {

// The applications of the intake; every tenth is in turn "7".
const int kApplications = insa::bench::sized(2000, 200);

const QString kIntake = QStringLiteral("26-01-01");

void applications(Connection &c)
{
    Transaction tx(c);
    QImage image(120, 160, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QByteArray photo = insa::image::encodeJpeg(image);
    Query q(c,
        "INSERT INTO QG910MS (LAB_NO, CHK_GISU, WORK_FORM, WRI_DATE, CNT_NO, WORK_AREA1, WORK_DAY_FROM, LAB_K_NAME, "
        "RESI_NO, LAB_TEL, LAB_MOBI, LAB_EMAIL, LAB_ADDR1, UNI_SCHL_NAME, UNI_SCHL_DIV, UNI_SCHL_TRM_FROM, "
        "CAR_DEPT1, CAR_TRM_TO1, CAR_JOB1, FAM_RET1, FAM_NAME1, LANG_CODE1, LANG_DATE1, SCHS_CODE) VALUES (:pNO, "
        ":pGISU, '계절직', '2026-01-05 10:00:00', :pCNT, '리프트', :pFROM, :pNAME, FN_ZA010MS_03(:pRESI), "
        "FN_ZA010MS_03('0331234567'), FN_ZA010MS_03('01012345678'), FN_ZA010MS_03('a@b.kr'), "
        "FN_ZA010MS_10('강원도 평창군'), '강원대학교', '재학', '2022-03-02', '리조트', '2024-02-28', '안내', '01', "
        "'가족', '01', '2024-05-01', '05')");
    Query img(c, "INSERT INTO QG911DT (LAB_NO, LAB_IMG) VALUES (:pNO, :pIMG)");
    for (int i = 0; i < kApplications; ++i) {
        const QString no = QStringLiteral("26%1").arg(i, 6, 10, QLatin1Char('0'));
        q.bindAll(
            { { "pNO", no }, { "pGISU", kIntake }, { "pCNT", i % 10 == 7 ? QStringLiteral("7") : QStringLiteral("1") },
                { "pFROM", QStringLiteral("2026-%1-01").arg(1 + i % 3, 2, 10, QLatin1Char('0')) },
                { "pNAME", QStringLiteral("지원%1").arg(i) },
                { "pRESI", QStringLiteral("0%1%2").arg(10101 + i % 800, 5, 10, QLatin1Char('0')).arg(3000000 + i) } });
        q.exec();
        if (i % 10 == 0)
            img.bindAll({ { "pNO", no }, { "pIMG", photo } }).exec();
    }
    c.execute(QStringLiteral("INSERT INTO QG910MS_BACK SELECT * FROM QG910MS"));
    tx.commit();
}

// A message box other than the closing one of "전체" ends the run.
class CountingDialogs : public insa::widgets::QtDialogs
{
public:
    QMessageBox::StandardButton messageBox(QWidget *, QMessageBox::Icon, const QString &caption, const QString &text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton defaultButton) override
    {
        if (caption != QStringLiteral("자료등록")) {
            std::printf("message [%s] %s\n", qPrintable(caption), qPrintable(text));
            failed = true;
        }
        return defaultButton == QMessageBox::NoButton ? QMessageBox::Ok : defaultButton;
    }
    void showWaitWindow(const QString &) override { }
    void setWaitProgress(int, int) override { }
    void hideWaitWindow() override { }
    bool failed = false;
};

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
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
    applications(c);
    CountingDialogs dialogs;
    insa::bench::ScreenSession session(c, QStringLiteral("10000001"), dialogs);

    // The median of five searches of the whole intake.
    const auto listTime = [](TfrmQGI030 *screen, int &found) {
        screen->show();
        if (screen->cmbCHK_GISU->findText(kIntake) < 0)
            screen->cmbCHK_GISU->addItem(kIntake);
        screen->cmbCHK_GISU->setCurrentIndex(screen->cmbCHK_GISU->findText(kIntake));
        std::vector<double> times;
        for (int i = 0; i < 5; ++i) {
            if (screen->bbtCancel->isEnabled())
                screen->bbtCancelClick();
            QElapsedTimer t;
            t.start();
            screen->bbtSearchClick();
            times.push_back(t.nsecsElapsed() / 1e9);
            found = screen->cdsDef->recordCount();
        }
        return median(times);
    };
    int archived = 0;
    auto *archive = insa::forms::createForm<TfrmQGI035>();
    const double a = listTime(archive, archived);
    delete archive;
    auto *form = insa::forms::createForm<TfrmQGI030>();
    int found = 0;
    const double s = listTime(form, found);
    form->bbtCancelClick();
    form->edtSearchCNT_NO->setText(QStringLiteral("7"));
    form->bbtSearchClick();
    const int listed = form->cdsDef->recordCount();
    QElapsedTimer t;
    t.start();
    form->bbtCreateaAllDataClick();
    const double all = t.nsecsElapsed() / 1e9;
    const int confirmed
        = Query::scalar(c, QStringLiteral("SELECT COUNT(*) FROM QG910MS WHERE ACCEPT_FLAG = 'A'")).toInt();
    // The consent of every application of the intake, by the HR department.
    TQEmpInfo hr;
    hr.AffYN = true;
    SessionEmpInfo = { hr };
    QElapsedTimer consentTime;
    consentTime.start();
    insa::report::BuiltInResult consent = insa::report::BuiltInRegistry::run(
        *insa::labour::applicationReports().find(QStringLiteral("lab_print_info.mrd")), c,
        QStringLiteral("/rp [%1][]").arg(kIntake));
    const int consentPages = consent.report ? consent.report->prepare() : 0;
    const double consents = consentTime.nsecsElapsed() / 1e9;
    std::printf("Consent of %d applications: %.3f s (limit 2 s), %d pages\n", kApplications, consents, consentPages);
    std::printf("Screening list of %d applications: %.3f s (limit 0.500 s), %d found\n", kApplications, s, found);
    std::printf("Archive list of %d applications: %.3f s (limit 0.500 s), %d found\n", kApplications, a, archived);
    std::printf("\"전체\" over %d applications: %.3f s (limit 10 s), %d confirmed\n", listed, all, confirmed);
    delete form;
    return !dialogs.failed && found == kApplications && archived == kApplications && confirmed == kApplications / 10
            && consentPages == kApplications && s < insa::bench::limit(0.5) && a < insa::bench::limit(0.5)
            && all < insa::bench::limit(10.0) && consents < insa::bench::limit(2.0)
        ? 0
        : 1;
}

const insa::bench::Registration registration("labour_applicants", benchMain);

} // namespace labour_applicants_bench
