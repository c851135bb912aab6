// The staff list (QAS130) with every one of the 102 catalogue columns selected, over 5,000 serving
// employees with filled-in personal data, codes and two schooling rows each, 200 departments in
// two chart versions, on an in-memory SQLite database. Every row and column is read; the list
// runs five times and the median counts. Prints the time; exit status 1 when it takes 1 s or more.
#include "BenchEngines.h"
#include "BenchSize.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "database/procs/personnel/OrgChart.h"
#include "database/procs/personnel/rules/StaffListQuery.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace staff_list_bench {

using namespace insa::db;

namespace {

// Set during static initialisation. Employee numbers and department codes pad their index to four
// digits, so they keep a fixed width only while both sizes stay at or below 10,000.
const int kEmployees = insa::bench::sized(5000, 500);
const int kDepartments = insa::bench::sized(200, 20);
// Falls in the second chart version, the one inserted without an end date, so the list does not
// depend on the day the bench runs.
const QString kToday = QStringLiteral("2025-06-15");

// Pads to four digits, so 7 becomes "0007". The department rows, the chart nodes and the employees
// all take their codes from here and therefore match.
QString code(int i)
{
    return QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Loads everything in one transaction, because SQLite would otherwise commit each of the many
// thousand inserts separately. The statements are prepared once and bound again for each row.
void fill(Connection &c)
{
    Transaction tx(c);
    Query dept(c, "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_AFF_YN) VALUES (:pCODE, :pNAME, 'Y')");
    for (int i = 0; i < kDepartments; ++i) {
        dept.bindAll({ { "pCODE", code(i) }, { "pNAME", QStringLiteral("부서%1").arg(i) } });
        dept.exec();
    }
    c.execute("INSERT INTO QA170MS (BGN_DATE, END_DATE) VALUES ('2020-01-01', '2023-12-31')");
    c.execute("INSERT INTO QA170MS (BGN_DATE) VALUES ('2024-01-01')");
    Query node(c,
        "INSERT INTO QA170DT (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD) VALUES (:pBGN, :pCODE, :pUP, "
        ":pSORT)");
    for (const char *bgn : { "2020-01-01", "2024-01-01" }) {
        // The fourth character of the date tells the versions apart: '0' in 2020 gives four
        // children per parent, '4' in 2024 gives five. Department 5 thus hangs under (5-1)/4 = 1
        // in the first chart and under (5-1)/5 = 0 in the second.
        const int fan = bgn[3] == '0' ? 4 : 5;
        for (int i = 0; i < kDepartments; ++i) {
            // Department 0 is the root and gets a null parent. For the others (i - 1) / fan is
            // smaller than i, so the tree has no cycles and a parent is inserted before its
            // children.
            node.bindAll({ { "pBGN", bgn }, { "pCODE", code(i) }, { "pUP", i == 0 ? QString() : code((i - 1) / fan) },
                { "pSORT", i } });
            node.exec();
        }
    }
    // Has to follow the inserts of departments, versions and nodes, since it works from the chart
    // as it stands at this call.
    insa::procs::rebuildOrgChart(c, insa::procs::OrgTables::primary());
    // Every code group the catalogue names, codes 01 to 09.
    Query codes(c, "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES (:pH, :pD, :pN)");
    for (const char *head : { "Q001", "Q005", "Q006", "Q008", "Q009", "Q010", "Q011", "Q012", "Q013", "Q014", "Q016",
             "Q017", "Q018", "Q019", "Q020", "Q021", "Q022", "Q023", "Q024", "Q025", "Q026", "Q027", "Q028", "Q029",
             "Q037", "Q038", "Q043", "Q044", "Z0001" })
        for (int d = 1; d <= 9; ++d) {
            codes.bindAll({ { "pH", head }, { "pD", QStringLiteral("0%1").arg(d) },
                { "pN", QStringLiteral("%1-%2").arg(head).arg(d) } });
            codes.exec();
        }
    QStringList codeColumns { "EMP_KIND_CODE", "EMP_POS_CODE", "EMP_CLS_CODE", "EMP_DUTY_CODE", "EMP_WORK_CODE",
        "EMP_WORK_GRP_CODE", "EMP_WORK_GRP_DUTY_CODE", "EMP_ENT_CODE", "EMP_CNTRY_CODE", "EMP_FAM_HEAD_REL_CODE",
        "EMP_ABODE_CODE", "EMP_RELIG_CODE", "EMP_HOBBY_CODE", "EMP_SPC_CODE", "EMP_SCH_CODE", "EMP_RECOM_REL_CODE",
        "EMP_RECOM_JOB_CODE", "EMP_RLF_CODE", "EMP_RLF_REL_CODE", "EMP_OBS_GRADE_CODE", "EMP_MIL_CODE",
        "EMP_MIL_STAT_CODE", "EMP_MIL_ARMY_CODE", "EMP_MIL_BRNCH_CODE", "EMP_MIL_MOS_CODE", "EMP_MIL_GRADE_CODE",
        "EMP_MIL_REAS_CODE", "EMP_CAR_OWN_REL_CODE", "EMP_HLTH_CLR_BLIND_CODE", "EMP_HLTH_BLOOD_CODE" };
    // One placeholder per code column, all with the same name, so a single bound value fills the
    // 30 columns of an employee.
    const QStringList params(codeColumns.size(), QStringLiteral(":pCODE"));
    Query emp(c,
        QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_STAY_CODE, EMP_AFF_DEPT_CODE, "
                       "EMP_ACC_DEPT_CODE, EMP_ENT_DATE, EMP_WORK_BGN_DATE, EMP_SEX_TYPE, EMP_BIRTH_TYPE, "
                       "EMP_MARRY_TYPE, EMP_CON_TERM, EMP_RECOM_IO_TYPE, EMP_SOC_ID, EMP_PHONE_NO, "
                       "EMP_MOBIL_NO, EMP_EMAIL, EMP_DOM_ADDR1, EMP_DOM_ADDR2, EMP_ADDR1, EMP_ADDR2, %1) "
                       "VALUES (:pNO, :pNAME, '01', :pDEPT, :pDEPT, '2019-03-02', '2019-03-02', 'M', '2', "
                       "'2', '4', 'I', FN_ZA010MS_03(:pSOC), FN_ZA010MS_03('033-123-4567'), "
                       "FN_ZA010MS_03('010-1234-5678'), FN_ZA010MS_03('staff@example.com'), "
                       "FN_ZA010MS_10('강원도 정선군 사북읍 하이원길 265'), FN_ZA010MS_10('1동 101호'), "
                       "FN_ZA010MS_10('강원도 정선군 고한읍 고한리 1'), FN_ZA010MS_10('2동 202호'), %2)")
            .arg(codeColumns.join(u','), params.join(u',')));
    Query school(c,
        "INSERT INTO QA030MS (EMP_NO, SCHS_ENT_YM, SCHS_GRA_YM, SCHS_CODE, SCHS_COMP_BA_TYPE) "
        "VALUES (:pNO, :pENT, :pGRA, :pCODE, '1')");
    for (int e = 0; e < kEmployees; ++e) {
        const QString no = QStringLiteral("1019%1").arg(e, 4, 10, QLatin1Char('0'));
        // Employee 250 gets department 1 + 250 % 199 = 52 of 200, birth month 250 % 12 + 1 = 11
        // and code 1 + 250 % 9 = 8, "08". Starting at 1 keeps everyone out of the root, and the
        // codes stay within the 01 to 09 inserted above. The modulus needs at least two
        // departments.
        emp.bindAll({ { "pNO", no }, { "pNAME", QStringLiteral("직원%1").arg(e) },
            { "pDEPT", code(1 + e % (kDepartments - 1)) },
            { "pSOC", QStringLiteral("90%1%2").arg(e % 12 + 1, 2, 10, QLatin1Char('0')).arg("101234567") },
            { "pCODE", QStringLiteral("0%1").arg(1 + e % 9) } });
        emp.exec();
        // Two schooling periods that follow each other, so a list that joined them without
        // choosing one would return an employee twice.
        for (const auto &[ent, gra, sch] :
            { std::tuple { "200503", "200802", "03" }, std::tuple { "200803", "201202", "04" } }) {
            school.bindAll({ { "pNO", no }, { "pENT", ent }, { "pGRA", gra }, { "pCODE", sch } });
            school.exec();
        }
    }
    tx.commit();
}

// Runs the list and reads every column of every row; returns the seconds taken.
double runOnce(Connection &c, const insa::stafflist::ListQuery &list, int *rowCount, int *columns)
{
    // The clock starts before the query is constructed, so preparing, binding, executing and
    // fetching all count.
    QElapsedTimer t;
    t.start();
    Query q(c, list.sql);
    for (const auto &[name, value] : list.params)
        q.bind(name, value);
    q.exec();
    int n = 0;
    while (q.next()) {
        // The text is discarded; reading it puts the cost of fetching each field into the measured
        // time.
        for (int i = 0; i < q.fieldCount(); ++i)
            q.str(i);
        ++n;
    }
    *rowCount = n;
    *columns = q.fieldCount();
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    insa::bench::BenchDatabase database;
    // Status 2 keeps a database that could not be set up apart from a failed measurement, which
    // returns 1.
    if (!database)
        return 2;
    Connection &c = *database;
    fill(c);

    QVector<insa::stafflist::CatalogueEntry> entries = insa::stafflist::catalogue(kToday);
    for (insa::stafflist::CatalogueEntry &e : entries)
        e.selected = true;
    insa::stafflist::Search search;
    // Every employee is inserted with stay code '01', so the search must return exactly kEmployees
    // rows.
    search.stayCode = QStringLiteral("01");
    // Built once, outside the timed runs: the limit covers running the statement, not composing
    // it.
    const insa::stafflist::ListQuery list = insa::stafflist::BuildListQuery(entries, 0, search, kToday, c.engine());
    std::vector<double> times;
    int rows = 0, columns = 0;
    for (int i = 0; i < 5; ++i)
        times.push_back(runOnce(c, list, &rows, &columns));
    // After sorting, index 2 of the five times is the median, so one or two slow runs do not
    // decide the result.
    std::sort(times.begin(), times.end());
    std::printf("staff list, %d catalogue columns (%d result columns): %d rows in %.3f s (limit 1.000 s)\n",
        int(list.columns.size()), columns, rows, times[2]);
    // The time counts only if the work was complete: a missing or doubled row, or a catalogue that
    // no longer has 102 columns, fails the bench however fast it ran. Adding a catalogue column
    // means changing this number.
    return rows == kEmployees && list.columns.size() == 102 && times[2] < insa::bench::limit(1.0) ? 0 : 1;
}

const insa::bench::Registration registration("staff_list", benchMain);

} // namespace staff_list_bench
