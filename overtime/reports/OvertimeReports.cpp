/*
 * Builds the printed overtime tables of one work day and holds the registry that finds a report by
 * its file name. Each builder takes a list of positional text values, puts together one SQL
 * statement with named bound values, reads the rows, formats times and hours in the list and then
 * makes the table rows and totals from it. The registry pairs each name with a check of the
 * caller's right and a builder, and both read the same value list, so a value's position must
 * agree between them.
 */
#include "overtime/reports/OvertimeReports.h"

#include "overtime/reports/HeadcountReports.h"
#include "overtime/reports/StatusReports.h"

#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"

namespace insa::overtime {

using report::TableColumn;
using report::TableLayout;
using reports::ReportRowsSpec;
using reports::ReportStatement;

// The unity build puts the reports of this folder in one unit: each file keeps its own names.
namespace day_reports {

const auto value = reports::parameter;
const auto text = reports::textColumn;

TableColumn hours(const char *field, const char *title, double width)
{
    return { QLatin1String(field), QString::fromUtf8(title), width, false };
}

// The department of an employee as of :pWORK_DATE and the branch of :pDEPT_CODE: the department
// itself and every department below it.
QString deptOfDay(const char *emp)
{
    // The argument is SQL text such as O.EMP_NO, not an employee number, so it must come from the
    // code and not from a report value. A statement that takes this in must bind :pWORK_DATE.
    return AnnAsOfSQL(SqlExpr(QLatin1String(emp)), SqlExpr(":pWORK_DATE"), QStringLiteral("ANN_AFF_DEPT_CODE"));
}

QString branchCondition(const QString &deptAlias)
{
    // The branch is found by prefix: for an R_CODE of, say, 0102 the pattern is 0102%, which takes
    // 0102 and 010203 but not 0103. MAX makes the subquery give a single value. The text starts
    // with AND, which is why the callers end on WHERE 1 = 1.
    return QStringLiteral(" AND %1.R_CODE LIKE (SELECT MAX(R.R_CODE) FROM %2 R WHERE R.DEPT_CODE = :pDEPT_CODE) || '%'")
        .arg(deptAlias, DeptAsOfSQL(SqlExpr(":pWORK_DATE"), true));
}

// dayReport and sumReport both format and total these columns, so both statements must return them
// under these names.
const QStringList kHourFields { "DAY_E_OT", "DAY_N_OT", "DAY_S_OT" };

// ---- Day_OT.mrd, Day_OT_OLD.mrd (day, period start, department, department label): the
// applications of the day of the department's branch, by department; the current layout adds each
// employee's hours applied for from the period's start to the day.

report::BuiltInResult dayReport(db::Connection &c, const QStringList &v, bool old)
{
    const QString day = value(v, 0);
    const QString from = value(v, 1);
    ReportStatement s;
    // The period subquery goes by employee alone, so it also adds hours applied for while in
    // another department. Each term has its own COALESCE because one null would make the whole sum
    // null: 2, null and 1 give 3. Ordering by R_CODE keeps a department's rows together for the
    // subtotals.
    s.sql = QStringLiteral("SELECT D.DEPT_NAME, X.* FROM (SELECT O.EMP_NO, C.EMP_K_NAME, %1 DEPT_CODE,"
                           " %2 ANN_CLS_NAME, O.BGN_TIME, O.END_TIME, O.DAY_E_OT, O.DAY_N_OT, O.DAY_S_OT, O.OT_REAS,"
                           " (SELECT SUM(COALESCE(P.DAY_E_OT, 0) + COALESCE(P.DAY_N_OT, 0) + COALESCE(P.DAY_S_OT, 0))"
                           " FROM QB060MS P WHERE P.EMP_NO = O.EMP_NO AND P.WORK_DATE >= :pFROM_DATE"
                           " AND P.WORK_DATE <= :pWORK_DATE) PERIOD_OT FROM QB060MS O JOIN QA010MS C"
                           " ON C.EMP_NO = O.EMP_NO WHERE O.WORK_DATE = :pWORK_DATE) X JOIN %3 D"
                           " ON D.DEPT_CODE = X.DEPT_CODE WHERE 1 = 1%4 ORDER BY D.R_CODE, X.EMP_NO")
                .arg(deptOfDay("O.EMP_NO"),
                    AnnAsOfSQL(SqlExpr("O.EMP_NO"), SqlExpr(":pWORK_DATE"), QStringLiteral("ANN_CLS_NAME")),
                    DeptAsOfSQL(SqlExpr(":pWORK_DATE"), true), branchCondition(QStringLiteral("D")));
    s.params = { { QStringLiteral("pWORK_DATE"), day }, { QStringLiteral("pFROM_DATE"), from },
        { QStringLiteral("pDEPT_CODE"), value(v, 2) } };
    auto list = reports::readRows(c, s);
    reports::showTimes(*list, { QStringLiteral("BGN_TIME"), QStringLiteral("END_TIME") });
    reports::showHours(*list, kHourFields + QStringList { "PERIOD_OT" });
    ReportRowsSpec spec;
    spec.summed = kHourFields;
    // The statement returns PERIOD_OT for both layouts, but the old one has no column for it and
    // so does not total it either.
    if (!old)
        spec.summed << QStringLiteral("PERIOD_OT");
    spec.totalLabelField = QStringLiteral("EMP_NO");
    spec.totalCountField = QStringLiteral("EMP_K_NAME");
    if (!old)
        spec.groups << reports::ReportGroup { QStringLiteral("DEPT_CODE"), QStringLiteral("EMP_NO"),
            QStringLiteral("소계"), QStringLiteral("EMP_K_NAME"), QStringLiteral("DEPT_NAME") };
    auto rows = reports::tableRows(*list, spec);
    TableLayout layout;
    layout.title = QStringLiteral("연장근로신청서");
    layout.programId = QStringLiteral("QBI075");
    layout.landscape = true;
    layout.headerLines << QStringLiteral("근무일자: %1   부서: %2").arg(day, value(v, 3));
    if (!old)
        layout.headerLines << QStringLiteral("기간누계: %1 ~ %2").arg(from, day);
    layout.columns = { text("DEPT_NAME", "부서", 34), text("EMP_NO", "사원번호", 18), text("EMP_K_NAME", "성명", 18),
        text("ANN_CLS_NAME", "직급", 16), text("BGN_TIME", "시작", 14), text("END_TIME", "종료", 14),
        hours("DAY_E_OT", "연장", 14), hours("DAY_N_OT", "야간", 14), hours("DAY_S_OT", "휴일", 14) };
    if (!old)
        layout.columns << hours("PERIOD_OT", "기간누계", 18);
    // The reason fills the room of the column the old layout lacks: 90 there, 18 + 72 = 90 in the
    // current one, so both tables are 246 wide.
    layout.columns << text("OT_REAS", "사유", old ? 90 : 72);
    layout.footerLines << QStringLiteral("신청자            팀장            본부장            인사");
    return reports::tableResult(layout, std::move(rows));
}

// ---- Sum_Day_OT.mrd, Sum_Day_OT_OLD.mrd (day, period start): the day's applications summed by
// department; the current layout adds the hours from the period's start to the day.

report::BuiltInResult sumReport(db::Connection &c, const QStringList &v, bool old)
{
    const QString day = value(v, 0);
    const QString from = value(v, 1);
    ReportStatement s;
    // One pass over the period gives both figures: CASE lets only the day's rows into the count
    // and the day's hours, while PERIOD_OT takes every row. With 2 hours applied for on the 3rd
    // and 3 on the 15th, a report from the 1st to the 15th gives EMP_CNT 1, 3 hours for the day
    // and PERIOD_OT 5. The department is the one held on the report's day, so earlier hours go
    // there even after a move.
    s.sql = QStringLiteral(
        "SELECT D.DEPT_CODE, MAX(D.DEPT_NAME) DEPT_NAME, MAX(D.R_CODE) R_CODE,"
        " SUM(CASE WHEN X.WORK_DATE = :pWORK_DATE THEN 1 ELSE 0 END) EMP_CNT,"
        " SUM(CASE WHEN X.WORK_DATE = :pWORK_DATE THEN COALESCE(X.DAY_E_OT, 0) ELSE 0 END) DAY_E_OT,"
        " SUM(CASE WHEN X.WORK_DATE = :pWORK_DATE THEN COALESCE(X.DAY_N_OT, 0) ELSE 0 END) DAY_N_OT,"
        " SUM(CASE WHEN X.WORK_DATE = :pWORK_DATE THEN COALESCE(X.DAY_S_OT, 0) ELSE 0 END) DAY_S_OT,"
        " SUM(COALESCE(X.DAY_E_OT, 0) + COALESCE(X.DAY_N_OT, 0) + COALESCE(X.DAY_S_OT, 0)) PERIOD_OT"
        " FROM (SELECT O.WORK_DATE, O.DAY_E_OT, O.DAY_N_OT, O.DAY_S_OT, %1 DEPT_CODE FROM QB060MS O"
        " WHERE O.WORK_DATE >= :pFROM_DATE AND O.WORK_DATE <= :pWORK_DATE) X JOIN %2 D ON D.DEPT_CODE = X.DEPT_CODE"
        " GROUP BY D.DEPT_CODE ORDER BY MAX(D.R_CODE)")
                .arg(deptOfDay("O.EMP_NO"), DeptAsOfSQL(SqlExpr(":pWORK_DATE"), true));
    // The old layout starts the period on the day itself. With the real start, departments that
    // applied only earlier in the period would come out as rows of zeros.
    s.params = { { QStringLiteral("pWORK_DATE"), day }, { QStringLiteral("pFROM_DATE"), old ? day : from } };
    auto list = reports::readRows(c, s);
    reports::showHours(*list, kHourFields + QStringList { "PERIOD_OT" });
    ReportRowsSpec spec;
    spec.summed = QStringList { "EMP_CNT" } + kHourFields;
    if (!old)
        spec.summed << QStringLiteral("PERIOD_OT");
    spec.totalLabelField = QStringLiteral("DEPT_NAME");
    auto rows = reports::tableRows(*list, spec);
    TableLayout layout;
    layout.title = QStringLiteral("부서별 연장근로신청 현황");
    layout.programId = QStringLiteral("QBI075");
    layout.headerLines << QStringLiteral("근무일자: %1").arg(day);
    if (!old)
        layout.headerLines << QStringLiteral("기간누계: %1 ~ %2").arg(from, day);
    layout.columns = { text("DEPT_NAME", "부서", 50),
        TableColumn { QStringLiteral("EMP_CNT"), QStringLiteral("신청인원"), 18, true }, hours("DAY_E_OT", "연장", 18),
        hours("DAY_N_OT", "야간", 18), hours("DAY_S_OT", "휴일", 18) };
    if (!old)
        layout.columns << hours("PERIOD_OT", "기간누계", 22);
    return reports::tableResult(layout, std::move(rows));
}

// ---- RFID_REPORT.mrd (day, department): the results of the day beside the applications and the
// clock times of the department's branch.

report::BuiltInResult resultReport(db::Connection &c, const QStringList &v)
{
    const QString day = value(v, 0);
    ReportStatement s;
    // Starting from the employees lets an application without a result, or the reverse, still give
    // a line; the day conditions stand in the ON clauses because in WHERE they would drop such
    // lines. Clock times alone do not give a line. Two rows for one employee and day in a joined
    // table would double the line and its hours in the totals.
    s.sql = QStringLiteral(
        "SELECT D.DEPT_NAME, X.* FROM (SELECT C.EMP_NO, C.EMP_K_NAME, %1 DEPT_CODE, W.ATTE_TIME, W.LEAV_TIME,"
        " A.BGN_TIME APPL_BGN_TIME, A.END_TIME APPL_END_TIME,"
        " COALESCE(A.DAY_E_OT, 0) + COALESCE(A.DAY_N_OT, 0) + COALESCE(A.DAY_S_OT, 0) APPL_OT,"
        " R.BGN_TIME RSLT_BGN_TIME, R.END_TIME RSLT_END_TIME,"
        " COALESCE(R.DAY_E_OT, 0) + COALESCE(R.DAY_N_OT, 0) + COALESCE(R.DAY_S_OT, 0) RSLT_OT"
        " FROM QA010MS C LEFT JOIN QB040MS W ON W.EMP_NO = C.EMP_NO AND W.WORK_DATE = :pWORK_DATE"
        " LEFT JOIN QB060MS A ON A.EMP_NO = C.EMP_NO AND A.WORK_DATE = :pWORK_DATE"
        " LEFT JOIN QB070MS R ON R.EMP_NO = C.EMP_NO AND R.WORK_DATE = :pWORK_DATE"
        " WHERE (A.EMP_NO IS NOT NULL OR R.EMP_NO IS NOT NULL)) X JOIN %2 D ON D.DEPT_CODE = X.DEPT_CODE"
        " WHERE 1 = 1%3 ORDER BY D.R_CODE, X.EMP_NO")
                .arg(deptOfDay("C.EMP_NO"), DeptAsOfSQL(SqlExpr(":pWORK_DATE"), true),
                    branchCondition(QStringLiteral("D")));
    // The department is at index 1 here, not at 2 as in dayReport, and deptAt(1) in the registry
    // checks that same position.
    s.params = { { QStringLiteral("pWORK_DATE"), day }, { QStringLiteral("pDEPT_CODE"), value(v, 1) } };
    auto list = reports::readRows(c, s);
    reports::showTimes(*list,
        { QStringLiteral("ATTE_TIME"), QStringLiteral("LEAV_TIME"), QStringLiteral("APPL_BGN_TIME"),
            QStringLiteral("APPL_END_TIME"), QStringLiteral("RSLT_BGN_TIME"), QStringLiteral("RSLT_END_TIME") });
    reports::showHours(*list, { QStringLiteral("APPL_OT"), QStringLiteral("RSLT_OT") });
    ReportRowsSpec spec;
    spec.summed = QStringList { "APPL_OT", "RSLT_OT" };
    spec.totalLabelField = QStringLiteral("EMP_NO");
    spec.totalCountField = QStringLiteral("EMP_K_NAME");
    TableLayout layout;
    layout.title = QStringLiteral("연장근로 결과현황");
    layout.programId = QStringLiteral("QBI075");
    layout.landscape = true;
    layout.headerLines << QStringLiteral("근무일자: %1   부서: %2").arg(day, value(v, 1));
    layout.columns = { text("DEPT_NAME", "부서", 34), text("EMP_NO", "사원번호", 18), text("EMP_K_NAME", "성명", 18),
        text("ATTE_TIME", "출근", 14), text("LEAV_TIME", "퇴근", 14), text("APPL_BGN_TIME", "신청시작", 16),
        text("APPL_END_TIME", "신청종료", 16), hours("APPL_OT", "신청시간", 16), text("RSLT_BGN_TIME", "실적시작", 16),
        text("RSLT_END_TIME", "실적종료", 16), hours("RSLT_OT", "실적시간", 16) };
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

} // namespace day_reports

// The registry is built on the first call and kept until the program ends; C++ runs the
// initializer of a local static once, even when several threads arrive together.
const report::BuiltInRegistry &overtimeReports()
{
    using namespace day_reports;
    static const report::BuiltInRegistry registry = [] {
        report::BuiltInRegistry r;
        auto hrOnly = [](const QStringList &) { return reports::hrOnlyRefusal(); };
        // Makes a check for the department at a given position. The index is captured by value
        // because the check runs long after deptAt has returned.
        auto deptAt
            = [](int index) { return [index](const QStringList &v) { return reports::deptRefusal(value(v, index)); }; };
        // The last argument of the builder chooses the layout: false for the current one, true for
        // the old.
        r.add({ QStringLiteral("Day_OT.mrd"), deptAt(2),
            [](db::Connection &c, const QStringList &v) { return dayReport(c, v, false); } });
        r.add({ QStringLiteral("Day_OT_OLD.mrd"), deptAt(2),
            [](db::Connection &c, const QStringList &v) { return dayReport(c, v, true); } });
        r.add({ QStringLiteral("Sum_Day_OT.mrd"), hrOnly,
            [](db::Connection &c, const QStringList &v) { return sumReport(c, v, false); } });
        r.add({ QStringLiteral("Sum_Day_OT_OLD.mrd"), hrOnly,
            [](db::Connection &c, const QStringList &v) { return sumReport(c, v, true); } });
        r.add({ QStringLiteral("RFID_REPORT.mrd"), deptAt(1), resultReport });
        addStatusReports(r);
        addHeadcountReports(r);
        return r;
    }();
    return registry;
}

} // namespace insa::overtime
