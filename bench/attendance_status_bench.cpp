// The attendance status screens on an in-memory SQLite database for an HR user, pay day 01 and
// the pay month 202404 (March 2024):
//   - the monthly status's daily page (plan against actual, every day shown) of a department of
//     300 employees with a plan and an attendance row on each of the 31 days;
//   - the daily status's department page of one day, rolled up along a tree of 30 departments
//     under one top department, for 3,000 employees and 1,000 labourers.
// The median of five loads counts. Prints the times; exit status 1 when a limit is missed.
#include "BenchSize.h"
#include "attendance/status/QBS090.h"
#include "attendance/status/QBS140.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "bench/BenchScreens.h"
#include "database/Database.h"
#include "framework/forms/ZZI000.h"
#include "framework/lib/DataModule.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/MemGrid.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace attendance_status_bench {

using namespace insa::db;

namespace {

// Not reduced in the small run, because the roll-up check below counts kDepts + 2 rows at either
// size.
constexpr int kDepts = 30;
// The small size must stay above 300: the first 300 employees form the department whose daily page
// is timed, and that check expects exactly 300 at either size.
const int kEmployees = insa::bench::sized(3000, 400);
const int kLabourers = insa::bench::sized(1000, 100);
const QDate kFrom(2024, 3, 1);
const char *const kDay = "2024-03-15";

// Codes run from 2000 for department 0 to 2290 for department 29, clear of the 0000 and 1100 that
// fill inserts by hand.
QString deptCode(int d)
{
    return QString::number(2000 + d * 10);
}

// Builds everything both screens read. The row counts that benchMain checks follow from the loops
// here, so a change to the spread of people or departments has to be carried over there.
void fill(Connection &c)
{
    Transaction tx(c);
    c.execute("INSERT INTO QJ010MS (PAY_DATE) VALUES ('01')");
    // The four Q045 details are the codes that kinds[] hands out below, and Q043 detail 01 is the
    // WORK_PART of each plan and attendance row.
    c.execute("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES ('Q045', ' ', '근태구분', NULL), "
              "('Q045', '01', '근무', '1'), ('Q045', '21', '휴무', '2'), ('Q045', '32', '년차', '3'), "
              "('Q045', '22', '오전반차', '4'), ('Q043', ' ', '근무조', NULL), ('Q043', '01', '주간근무', '1')");
    c.execute("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('0000', '회사'), ('1100', '인사팀')");
    // R_CODE is the path of four-character codes from the top department down, so 1100 under 0000
    // becomes 00001100. The validity from 2020 to 2100 covers the days loaded below.
    c.execute(
        "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, SORT_ORD, "
        "R_CODE, R_NAME, R_NAME2) VALUES ('2020-01-01', '2100-01-01', '0000', '회사', '0', 'Y', 0, 0, '0000', '회사', "
        "'회사'), ('2020-01-01', '2100-01-01', '1100', '인사팀', '2', 'Y', 1, 1, '00001100', '인사팀', '인사팀')");
    // The employee the screens are opened as. No order rows are written for this number, and the
    // generated numbers start at 10000000, so it cannot collide with them.
    c.execute("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_AFF_YN, EMP_ENT_DATE) VALUES "
              "('10240001', '홍길동', '1100', 'Y', '2010-01-01')");
    // Teams under the top department, every third with a part below it.
    for (int d = 0; d < kDepts; ++d) {
        const QString code = deptCode(d);
        const bool part = d % 3 == 2;
        // A part hangs under the department just before it, which is always a team since d - 1
        // leaves remainder 1. For d = 2 the code is 2020, the parent 2010, the path 000020102020
        // and the level 2.
        const QString path = part ? QStringLiteral("0000") + deptCode(d - 1) + code : QStringLiteral("0000") + code;
        Query q(c, "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES (:pCODE, :pCODE)");
        q.bind("pCODE", code).exec();
        Query v(c,
            "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, "
            "SORT_ORD, R_CODE, R_NAME, R_NAME2) VALUES ('2020-01-01', '2100-01-01', :pCODE, :pCODE, '2', 'Y', "
            ":pLVL, :pORD, :pPATH, :pCODE, :pCODE)");
        // The sort order starts at 2 because 0 and 1 belong to the two departments inserted above.
        v.bindAll({ { "pCODE", code }, { "pLVL", part ? 2 : 1 }, { "pORD", d + 2 }, { "pPATH", path } });
        v.exec();
    }
    Query emp(c,
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_SEX_TYPE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE, "
        "EMP_POS_CODE) VALUES (:pEMP_NO, 'x', :pKIND, :pSEX, :pDEPT, '2020-01-01', '10')");
    // The same order goes into QA140MS and QA140HS under one sequence number. Its date lies years
    // before March 2024, so it is already in force on each day loaded.
    Query ms(c,
        "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, ANN_POS_CODE) "
        "VALUES (:pEMP_NO, '2020010101', '2020-01-01', '01', :pDEPT, '10')");
    Query hs(c,
        "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, ANN_POS_CODE) "
        "VALUES (:pEMP_NO, '2020010101', '2020-01-01', '01', :pDEPT, '10')");
    Query plan(c,
        "INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES ('202403', :pEMP_NO, "
        ":pDATE, :pKIND, '01')");
    Query work(
        c, "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART) VALUES (:pDATE, :pEMP_NO, :pKIND, '01')");
    // Nine entries, so the kinds drift against the seven-day week and from one employee to the
    // next. The plan reads one entry further than the attendance, which makes them differ on some
    // days: employee 0 on day index 4 has actual 01 but plan 21.
    static const char *const kinds[] = { "01", "01", "01", "01", "01", "21", "21", "32", "22" };
    // Employee 300 gets 1 + 300 % 29 = 11, department 2110. The 1 + keeps the later employees out
    // of department 0, which therefore holds exactly 300.
    for (int e = 0; e < kEmployees; ++e) {
        const QString empNo = QStringLiteral("10%1").arg(e, 6, 10, QLatin1Char('0'));
        // The first 300 in the first team with a month of plans and attendance; the rest spread.
        const QString dept = e < 300 ? deptCode(0) : deptCode(1 + e % (kDepts - 1));
        emp.bindAll({ { "pEMP_NO", empNo }, { "pKIND", e % 4 ? "02" : "06" }, { "pSEX", e % 2 ? "M" : "F" },
            { "pDEPT", dept } });
        emp.exec();
        for (Query *order : { &ms, &hs }) {
            order->bindAll({ { "pEMP_NO", empNo }, { "pDEPT", dept } });
            order->exec();
        }
        // The first 300 get all 31 days, 9,300 plans and as many attendance rows. Everyone after
        // them gets an attendance row on kDay alone, so the daily status has a row for each
        // employee without loading a whole month for thousands.
        for (int d = 0; d < 31; ++d) {
            if (e >= 300 && kFrom.addDays(d).toString(Qt::ISODate) != QLatin1String(kDay))
                continue;
            const QString date = kFrom.addDays(d).toString(Qt::ISODate);
            if (e < 300) {
                plan.bindAll({ { "pEMP_NO", empNo }, { "pDATE", date }, { "pKIND", kinds[(e + d + 1) % 9] } });
                plan.exec();
            }
            work.bindAll({ { "pEMP_NO", empNo }, { "pDATE", date }, { "pKIND", kinds[(e + d) % 9] } });
            work.exec();
        }
    }
    Query lab(c,
        "INSERT INTO QG010MS (LAB_NO, LAB_BGN_DATE, DEPT_CODE, LAB_SEX, RESI_NO, WORK_AREA) VALUES (:pLAB, "
        "'2020-01-01', :pDEPT, :pSEX, FN_ZA010MS_03(:pRESI), :pDEPT)");
    Query labDay(c, "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES (:pLAB, :pDAY, :pKIND)");
    // Labourers go round all 30 departments, the first one included. That does not disturb the 300
    // expected there, as the monthly page is checked against employees only.
    for (int l = 0; l < kLabourers; ++l) {
        const QString labNo = QStringLiteral("90%1").arg(l, 6, 10, QLatin1Char('0'));
        lab.bindAll({ { "pLAB", labNo }, { "pDEPT", deptCode(l % kDepts) }, { "pSEX", l % 2 ? "M" : "F" },
            { "pRESI", QStringLiteral("800101%1234567").arg(l % 2 ? 1 : 2).left(13) } });
        lab.exec();
        labDay.bindAll(
            { { "pLAB", labNo }, { "pDAY", QString::fromLatin1(kDay) }, { "pKIND", QString::number(l % 5) } });
        labDay.exec();
    }
    tx.commit();
}

// Takes its own copy, so sorting leaves the caller's order alone. The list must not be empty; with
// five times the result is the third smallest.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Measures each of the five loads on its own and returns the median in seconds, so one slow first
// load or one hiccup does not decide the result.
template <class F> double timed(F load)
{
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        load();
        times.push_back(t.nsecsElapsed() / 1e9);
    }
    return median(times);
}

} // namespace

// Returns 2 when there is no database, 1 when a page is wrong or too slow, and 0 otherwise. The
// second screen still runs after the first has failed, so both times are printed.
int benchMain(int argc, char **argv)
{
    // Comes before QApplication, because Qt settles on its platform when the application object is
    // constructed.
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    insa::bench::BenchDatabase database;
    if (!database)
        return 2;
    Connection &c = *database;
    fill(c);
    insa::widgets::QtDialogs dialogs;
    insa::bench::ScreenSession session(c, QStringLiteral("10240001"), dialogs);
    bool ok = true;

    {
        auto *f = insa::forms::createForm<TfrmQBS090>();
        f->medSearchWORK_MONT->setText(QStringLiteral("202404"));
        f->chkAllWork->setChecked(true);
        f->bbtSearchClick();
        const bool found = f->cdsDept->locate(QStringLiteral("DEPT_CODE"), { deptCode(0) });
        // Only the scroll handler is timed; opening the form, the search and the locate are done
        // by now. Calling the handler directly repeats the load on the same department without
        // moving the cursor.
        const double seconds = timed([&] { f->cdsDeptAfterScroll(f->cdsDept); });
        // The grid has two rows per employee, hence 600, and three leading columns before the 31
        // days. Text in column 3, the first day, shows that the cells were filled and not just
        // laid out.
        const bool loaded = found && f->cdsDayWork->recordCount() == 300 && f->rgrDef->rowCount() == 600
            && f->rgrDef->columnCount() == 3 + 31 && !f->rgrDef->text(0, 3).isEmpty();
        std::printf("Monthly status, daily page of 300 employees x 31 days: %.3f s (limit 0.200 s)%s\n", seconds,
            loaded ? "" : " - page not loaded");
        // A page that did not load fails the bench however quick it was, since an empty page would
        // otherwise give the best time.
        ok = ok && loaded && seconds < insa::bench::limit(0.200);
        delete f;
    }
    {
        auto *f = insa::forms::createForm<TfrmQBS140>();
        f->medSearchWORK_MONT->setText(QStringLiteral("202404"));
        f->bbtSearchClick();
        const bool found = f->cdsDate->locate(QStringLiteral("FDATE"), { QString::fromLatin1(kDay) });
        // The department page is brought to the front before the timing starts, so switching the
        // tab is not part of the figure.
        f->pgcWork->setCurrentWidget(f->tshDeptWork);
        const double seconds = timed([&] { f->cdsDateAfterScroll(f->cdsDate); });
        // The 30 generated departments plus 0000 and 1100 make 32 rows. The record the load leaves
        // current must carry the total of everybody, 4,000 at full size and 500 at the small one.
        const bool loaded = found && f->cdsDeptWork->recordCount() == kDepts + 2
            && f->cdsDeptWork->fieldByName(QStringLiteral("TOT_CNT")).asInteger() == kEmployees + kLabourers;
        std::printf(
            "Daily status, department roll-up of 3,000 employees and 1,000 labourers: %.3f s (limit 0.500 s)%s\n",
            seconds, loaded ? "" : " - table not loaded");
        // Tells a wrong count from a table that never opened: the field is read only from an
        // active data set, and -1 stands for a closed one.
        if (!loaded)
            std::printf("  rows %d, total %lld\n", f->cdsDeptWork->recordCount(),
                f->cdsDeptWork->isActive() ? f->cdsDeptWork->fieldByName(QStringLiteral("TOT_CNT")).asInteger() : -1LL);
        ok = ok && loaded && seconds < insa::bench::limit(0.500);
        delete f;
    }
    return ok ? 0 : 1;
}

// Constructed during static initialisation, it hands the name and the entry function to the bench
// program before main runs.
const insa::bench::Registration registration("attendance_status", benchMain);

} // namespace attendance_status_bench
