// The holiday-point screen (QII150) converting the rest days of 3,000 employees at once: a lump
// search over everyone with remaining days, then the save ("포인트 전환"), which calls the
// conversion procedure once per row in one transaction under one run number and searches again.
// The save is timed on SQLite and, with INSA_TEST_PG, on PostgreSQL. Prints the times; exit
// status 1 when a limit is missed or the conversion is incomplete.
#include "BenchSize.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/procs/Procedures.h"
#include "facilities/points/QII150.h"
#include "framework/forms/ZZI000.h"
#include "framework/lib/DataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace holiday_points_bench {

using namespace insa::db;

namespace {

const int kEmployees = insa::bench::sized(3000, 300);

// Every question answered Yes, every message taken.
class YesDialogs : public insa::widgets::QtDialogs
{
public:
    // Answers Yes whatever buttons are offered, so the save runs through without a user. Only
    // critical messages are printed, which leaves a trace of why a conversion stopped.
    QMessageBox::StandardButton messageBox(QWidget *, QMessageBox::Icon icon, const QString &, const QString &text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        if (icon == QMessageBox::Critical)
            std::printf("  message: %s\n", qPrintable(text));
        return QMessageBox::Yes;
    }
};

// Gives everyone the same base pay and the same 3.5 remaining days, so that run can expect one
// fixed amount per employee.
void fill(Connection &c)
{
    Transaction tx(c);
    c.execute(QStringLiteral(
        "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_AFF_YN) VALUES ('1000', '영업팀', 'Y')"));
    c.execute(QStringLiteral("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME) VALUES ('A001', '기본급')"));
    Query emp(c,
        QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_POS_CODE, EMP_CLS_CODE, EMP_SAL_CLS_CODE, "
                       "EMP_AFF_DEPT_CODE, EMP_ACC_DEPT_CODE, EMP_ENT_DATE) VALUES (:pEMP_NO, :pNAME, '20', "
                       ":pCLS, '01', '1000', '1000', '2015-03-02')"));
    Query pay(c,
        QStringLiteral("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) "
                       "VALUES (:pEMP_NO, '01', 'A001', '2024-01-01', 2090000)"));
    Query rest(
        c, QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, R_ACCU_HOLI) VALUES ('202512', :pEMP_NO, 3.5)"));
    for (int e = 0; e < kEmployees; ++e) {
        // The index is padded to four digits: 0 gives 10240000 and 1 gives 10240001, the employee
        // run signs in as.
        const QString empNo = QStringLiteral("1024%1").arg(e, 4, 10, QLatin1Char('0'));
        // The class code cycles through 01 to 09: index 8 gets 09 and index 9 starts again at 01.
        emp.bindAll({ { "pEMP_NO", empNo }, { "pNAME", QStringLiteral("직원%1").arg(e) },
            { "pCLS", QStringLiteral("%1").arg(e % 9 + 1, 2, 10, QLatin1Char('0')) } });
        emp.exec();
        pay.bind(QStringLiteral("pEMP_NO"), empNo).exec();
        rest.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    }
    tx.commit();
}

// Returns the seconds of the save alone, or -1 when the conversion is incomplete. Filling and the
// first search are not timed.
double run(Connection &c)
{
    fill(c);
    TfrmZZD000 module;
    module.borrowConnection(c);
    // The global points to a local object, so it is set before the form is created and cleared
    // before this function returns.
    frmZZD000 = &module;
    SessionEmpNo = QStringLiteral("10240001");
    LocalIP = QStringLiteral("10.0.0.1");
    double seconds = -1;
    {
        // The inner block destroys the form while the module and its connection are still in
        // place.
        std::unique_ptr<TfrmQII150> f(insa::forms::createForm<TfrmQII150>());
        f->ChkLump->setChecked(true);
        // The handlers are called directly, so the steps run in this order without an event loop.
        f->ChkLumpClick();
        f->rbt_total->setChecked(true);
        f->bbtSearchClick();
        // Has to be read before the save, which searches again and should leave the grid empty.
        const int listed = f->rgrGrid->rowCount();
        QElapsedTimer t;
        t.start();
        f->bbtSaveClick();
        seconds = t.nsecsElapsed() / 1e9;
        // The distinct count shows whether all rows were written under one run number.
        Query check(c, QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT ISSU_NUM), SUM(POINT_AMT) FROM QI150MS"));
        check.exec();
        check.next();
        // Each employee must have 420,000 points, 1,260,000,000 for 3,000. The product is taken in
        // 64 bits because an int would overflow from 5,114 employees on.
        const bool complete = listed == kEmployees && check.int64(0) == kEmployees && check.int64(1) == 1
            && check.int64(2) == qint64(kEmployees) * 420000 && f->rgrGrid->rowCount() == 0;
        if (!complete) {
            std::printf("  listed %d, written %lld rows under %lld numbers\n", listed, check.int64(0), check.int64(1));
            // Discards the measured time, so a fast but incomplete save is reported as failed.
            seconds = -1;
        }
    }
    frmZZD000 = nullptr;
    return seconds;
}

} // namespace

int benchMain(int argc, char **argv)
{
    registerProgramProcedures();
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    YesDialogs dialogs;
    insa::widgets::Dialogs::setInstance(&dialogs);
    const int status = insa::bench::runOnEngines(
        QStringLiteral("points"), run,
        [](const char *engine, double seconds, double limit) {
            std::printf("%-10s lump conversion of 3,000 employees: %s%.3f s (limit %.0f s)\n", engine,
                seconds < 0 ? "FAILED " : "", seconds < 0 ? 0.0 : seconds, limit);
            return seconds >= 0 && seconds < insa::bench::limit(limit);
        },
        3.0, 10.0);
    // The dialogs object is local, so the global instance must let go of it before it is
    // destroyed.
    insa::widgets::Dialogs::setInstance(nullptr);
    return status;
}

const insa::bench::Registration registration("holiday_points", benchMain);

} // namespace holiday_points_bench
