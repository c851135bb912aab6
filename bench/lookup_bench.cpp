// The employee look-up as the screens configure it (SetEmpPopup with current names: department
// path, position and status names per row) over 10,000 employees in 200 departments, for a user
// who may see everybody, on an in-memory SQLite database. One opening runs the statement, fills
// the list and shows the window (offscreen); the median of five openings counts. Prints the time;
// exit status 1 when an opening takes 200 ms or more.
#include "BenchSize.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "database/procs/personnel/OrgChart.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace lookup_bench {

using namespace insa::db;

namespace {

// With four-digit serials the numbers run from 10190000 to 10199999, so more than 10,000 employees
// would make them longer than eight characters.
const int kEmployees = insa::bench::sized(10000, 1000);
// Must be at least 2, because employees are spread with a modulo of kDepartments - 1.
const int kDepartments = insa::bench::sized(200, 20);

// Pads to at least four digits, so 7 becomes "0007"; departments and employees refer to each other
// through this text.
QString code(int i)
{
    return QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
}

void fill(Connection &c)
{
    Transaction tx(c);
    Query dept(c, "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_AFF_YN) VALUES (:pCODE, :pNAME, 'Y')");
    for (int i = 0; i < kDepartments; ++i) {
        dept.bindAll({ { "pCODE", code(i) }, { "pNAME", QStringLiteral("부서%1").arg(i) } });
        dept.exec();
    }
    c.execute("INSERT INTO QA170MS (BGN_DATE) VALUES ('2020-01-01')");
    Query node(c,
        "INSERT INTO QA170DT (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD) "
        "VALUES ('2020-01-01', :pCODE, :pUP, :pSORT)");
    for (int i = 0; i < kDepartments; ++i) {
        // Builds a tree with up to five children per node; department 0 is the root and has an
        // empty parent. Department 199 hangs under 39, then 7, 1 and 0, which gives paths of up to
        // five levels.
        node.bindAll({ { "pCODE", code(i) }, { "pUP", i == 0 ? QString() : code((i - 1) / 5) }, { "pSORT", i } });
        node.exec();
    }
    // Has to follow the inserts into QA170MS and QA170DT, since the chart is built from them.
    insa::procs::rebuildOrgChart(c, insa::procs::OrgTables::primary());
    Query codes(c, "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES (:pH, :pD, :pN)");
    // Both heads get the details 01 to 09, which covers each position code and the one status code
    // given to the employees below.
    for (const char *head : { "Q002", "Q005" })
        for (int d = 1; d <= 9; ++d) {
            codes.bindAll({ { "pH", head }, { "pD", QStringLiteral("0%1").arg(d) },
                { "pN", QStringLiteral("%1-%2").arg(head).arg(d) } });
            codes.exec();
        }
    Query emp(c,
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_STAY_CODE, EMP_POS_CODE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE, "
        "EMP_RET_DATE) VALUES (:pNO, :pNAME, '01', :pPOS, :pDEPT, '2019-03-02', :pRET)");
    for (int e = 0; e < kEmployees; ++e) {
        // Employee 12 becomes 10190012 with position "04" (1 + 12 % 9) and department "0013" (1 +
        // 12 % 199 at full size). The root gets nobody, and every tenth employee, from 0 on, has a
        // leaving date.
        emp.bindAll({ { "pNO", QStringLiteral("1019%1").arg(e, 4, 10, QLatin1Char('0')) },
            { "pNAME", QStringLiteral("직원%1").arg(e) }, { "pPOS", QStringLiteral("0%1").arg(1 + e % 9) },
            { "pDEPT", code(1 + e % (kDepartments - 1)) },
            { "pRET", e % 10 == 0 ? QStringLiteral("2023-06-30") : QString() } });
        emp.exec();
    }
    tx.commit();
}

// Shows the window as the user would see it, then cancels it.
class ShowAndCancel : public insa::widgets::QtDialogs
{
public:
    // Stands in for the modal loop, which would wait for a user. Events are processed once so that
    // showing and painting fall within the timed click. The cast is unchecked: it holds only while
    // the dialogs opened through this object are TfrmPopupWnd.
    int execDialog(QDialog *dialog) override
    {
        dialog->show();
        QApplication::processEvents();
        rows = static_cast<TfrmPopupWnd *>(dialog)->rowCount();
        dialog->hide();
        return mrCancel;
    }
    // Stays 0 when no window was opened, which fails the final check.
    int rows = 0;
};

} // namespace

int benchMain(int argc, char **argv)
{
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    Connection c(ConnectionConfig::sqliteMemory());
    insa::bench::migrateSqlite(c);
    fill(c);
    TfrmZZD000 module;
    module.borrowConnection(c);
    // The global points at a local object, so it is cleared again before this function returns.
    frmZZD000 = &module;
    // The second employee made by fill, one without a leaving date.
    SessionEmpNo = QStringLiteral("10190001");
    SessionEmpInfo = { TQEmpInfo() };

    ShowAndCancel dialogs;
    insa::widgets::Dialogs::setInstance(&dialogs);
    QWidget form;
    auto *button = new TPopupBtn(&form);
    SetEmpPopup(button, {}, RightEverything, 2, {}, false, {}, {}, {}, 0);
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        // Emptied before the timer starts, so that all five openings search with the same empty
        // parameters.
        for (int p = 0; p < button->Params.count(); ++p)
            button->Params.setValue(p, QString());
        QElapsedTimer t;
        t.start();
        button->Click();
        times.push_back(t.nsecsElapsed() / 1e9);
    }
    // After sorting, index 2 of the five is the median, so a single slow opening, such as a cold
    // first one, does not decide the result.
    std::sort(times.begin(), times.end());
    std::printf("Employee look-up opening: %d rows in %.3f s (limit 0.200 s)\n", dialogs.rows, times[2]);
    insa::widgets::Dialogs::setInstance(nullptr);
    frmZZD000 = nullptr;
    // The list must hold every employee, including the tenth of them with a leaving date; a quick
    // but filtered list fails.
    return dialogs.rows == kEmployees && times[2] < insa::bench::limit(0.200) ? 0 : 1;
}

const insa::bench::Registration registration("lookup", benchMain);

} // namespace lookup_bench
