// The largest built-in reports of personnel, attendance and overtime over 10,000 employees in 40
// teams, on in-memory SQLite: the staff list with photos of everyone (emp_info_list.mrd), every
// department's weekly plan schedule (plan_schedule_week_All.mrd, 7 plan days each), each
// employee's days of a month counted by work kind (WORK_RESULT_tatal_2.mrd, 30 attendance rows
// each) and the headcount comparison of every employee at two dates (주간보고.mrd). Each is read
// and laid out in pages; the median of three runs counts. Prints the times; exit status 1 when
// any takes 2 s or more.
#include "BenchCompany.h"
#include "BenchReports.h"
#include "BenchSize.h"
#include "attendance/reports/AttendanceReports.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchMain.h"
#include "overtime/reports/OvertimeReports.h"
#include "personnel/reports/PersonnelReports.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace staff_reports_bench {

using namespace insa;

namespace {

const int kEmployees = insa::bench::sized(10000, 500);
const int kTeams = insa::bench::sized(40, 4);

void company(db::Connection &c)
{
    db::Transaction tx(c);
    bench::addTeamTree(c, kTeams);
    c.execute("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q045', '01', '근무'), ('Q045', '21', '휴무'),"
              " ('Q045', '32', '연차'), ('Q006', '11', '과장'), ('Q006', '12', '대리')");
    db::Query emp(c,
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_STAY_CODE, EMP_AFF_DEPT_CODE, EMP_CLS_CODE,"
        " EMP_ENT_DATE, EMP_WORK_BGN_DATE) VALUES (:pE, :pE, '02', '01', :pD, :pK, '2015-03-02', '2015-03-02')");
    db::Query ms(c,
        "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES (:pE, '2015030201', '2015-03-02', '01')");
    db::Query hs(c,
        "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, ANN_CLS_CODE) VALUES"
        " (:pE, '2015030201', '2015-03-02', '01', :pD, :pK)");
    db::Query plan(
        c, "INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES ('202604', :pE, :pDAY, :pKIND)");
    db::Query work(
        c, "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, ATTE_TIME) VALUES (:pDAY, :pE, :pKIND, '0900')");
    const QDate first(2026, 3, 16);
    for (int e = 0; e < kEmployees; ++e) {
        const QString no = bench::benchEmpNo(e);
        const QString dept = bench::benchTeam(e % kTeams);
        const QString cls = e % 3 ? QStringLiteral("12") : QStringLiteral("11");
        emp.bindAll({ { "pE", no }, { "pD", dept }, { "pK", cls } });
        emp.exec();
        ms.bind("pE", no).exec();
        hs.bindAll({ { "pE", no }, { "pD", dept }, { "pK", cls } });
        hs.exec();
        for (int d = 0; d < 30; ++d) {
            const QDate day = first.addDays(d);
            const QString kind = day.dayOfWeek() >= 6 ? QStringLiteral("21")
                : (d + e) % 17                        ? QStringLiteral("01")
                                                      : QStringLiteral("32");
            work.bindAll({ { "pDAY", day.toString(Qt::ISODate) }, { "pE", no }, { "pKIND", kind } });
            work.exec();
            if (d >= 21 && d < 28) {
                plan.bindAll({ { "pDAY", day.toString(Qt::ISODate) }, { "pE", no }, { "pKIND", kind } });
                plan.exec();
            }
        }
    }
    tx.commit();
}

double median(db::Connection &c, const report::BuiltInRegistry &registry, const char *definition, const QString &params,
    int &pages)
{
    return bench::reportMedian(c, registry, QString::fromUtf8(definition), params, pages);
}

} // namespace

int benchMain(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    bench::BenchDatabase c;
    if (!c)
        return 2;
    company(*c);

    int listPages = 0;
    const double list = median(
        *c, personnel::personnelReports(), "emp_info_list.mrd", QStringLiteral("/rp [] [] [][][][][][]"), listPages);
    int planPages = 0;
    const double plans = median(*c, attendance::attendanceReports(), "plan_schedule_week_All.mrd",
        QStringLiteral("/rp [20260406][20260412][][전체][202604][202603][][]"), planPages);
    int countPages = 0;
    const double counts = median(*c, overtime::overtimeReports(), "WORK_RESULT_tatal_2.mrd",
        QStringLiteral("/rp [2026-03-16][2026-04-14][ ][202604][전체]"), countPages);
    // The headcount comparison counts every employee at two dates: regular staff of their team,
    // accounted to it, in departments of a type the comparison lists (set after the reports above).
    c->execute("UPDATE QA160MS_DATE SET DEPT_TYPE = '3'");
    c->execute("UPDATE QA140HS SET ANN_KIND_CODE = '02', ANN_ACC_DEPT_CODE = ANN_AFF_DEPT_CODE");
    c->execute("UPDATE QA010MS SET EMP_ACC_DEPT_CODE = EMP_AFF_DEPT_CODE");
    int comparisonPages = 0;
    const double comparison = median(*c, attendance::attendanceReports(), "주간보고.mrd",
        QStringLiteral("/rp [2026-04-13] [2025-04-14]"), comparisonPages);
    // A list band holds 7 employees a page; the tables about 40 rows.
    const bool complete = listPages >= kEmployees / 8 && planPages >= kEmployees / 45 && countPages >= kEmployees / 45
        && comparisonPages >= 1;
    std::printf("Staff list with photos, %d employees, %d pages: %.3f s (limit 2 s)\n", kEmployees, listPages, list);
    std::printf("Weekly plans of every department, %d pages: %.3f s (limit 2 s)\n", planPages, plans);
    std::printf("Month counted by kind, %d pages: %.3f s (limit 2 s)%s\n", countPages, counts,
        complete ? "" : " - pages missing");
    std::printf("Headcount comparison of %d employees at two dates, %d pages: %.3f s (limit 2 s)\n", kEmployees,
        comparisonPages, comparison);
    return complete && list < insa::bench::limit(2.0) && plans < insa::bench::limit(2.0)
            && counts < insa::bench::limit(2.0) && comparison < insa::bench::limit(2.0)
        ? 0
        : 1;
}

const insa::bench::Registration registration("staff_reports", benchMain);

} // namespace staff_reports_bench
