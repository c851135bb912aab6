/*
 * Produces the headcount and attendance reports as tables, each registered under its .mrd name
 * with an access check and a builder. A builder writes its SQL into a ReportStatement, adds the
 * named parameters, reads the rows, describes sums and groups in a ReportRowsSpec and columns in a
 * TableLayout, and hands both to tableResult. The reports of a single day wrap the staff query of
 * staffOfDay as a subquery, so they agree on who counts and each must supply :pDAY. The period
 * reports query the attendance, plan or exception tables directly and take a from and a to date.
 */
#include "overtime/reports/HeadcountReports.h"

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
namespace headcount_reports {

// Short local names for two shared helpers; value(v, n) reads the report parameter at position n,
// counted from 0.
const auto value = reports::parameter;
const auto text = reports::textColumn;

TableColumn count(const QString &field, const QString &title)
{
    return { field, title, 15, true };
}

// The staff in service on :pDAY (executives left out) with their department, class and position
// as of the day, the day's attendance row and the plan of the day.
QString staffOfDay()
{
    // Looks up one order column for employee C as of :pDAY, so a report for a past day shows the
    // department and class held then, not the present ones.
    auto ann
        = [](const char *field) { return AnnAsOfSQL(SqlExpr("C.EMP_NO"), SqlExpr(":pDAY"), QLatin1String(field)); };
    // The left join keeps staff without an attendance row, with WORK_KIND and ATTE_TIME null; the
    // reports count on those nulls. MAX reduces the plan to one value, null when there is none.
    // The callers count one row as one person, so QB040MS must hold at most one row per employee
    // and day. The comparison with '01' also leaves out an employee whose kind code is null.
    return QStringLiteral("SELECT C.EMP_NO, C.EMP_K_NAME, %1 DEPT_CODE, %2 CLS_CODE, %3 CLS_NAME, %4 POS_CODE,"
                          " %5 POS_NAME, W.WORK_KIND, W.WORK_PART, W.ATTE_TIME, W.LEAV_TIME, (SELECT MAX(P.WORK_KIND)"
                          " FROM QB020MS P WHERE P.EMP_NO = C.EMP_NO AND P.PLAN_DATE = :pDAY) PLAN_KIND"
                          " FROM QA010MS C LEFT JOIN QB040MS W ON W.EMP_NO = C.EMP_NO AND W.WORK_DATE = :pDAY"
                          " WHERE 1 = 1%6 AND C.EMP_KIND_CODE <> '01'")
        .arg(ann("ANN_AFF_DEPT_CODE"), ann("ANN_CLS_CODE"), ann("ANN_CLS_NAME"), ann("ANN_POS_CODE"),
            ann("ANN_POS_NAME"), InServiceSQL(SqlExpr(":pDAY"), {}, {}, QStringLiteral("C")));
}

QString deptsOfDay()
{
    return DeptAsOfSQL(SqlExpr(":pDAY"), true);
}

struct Category
{
    QString code, name;
};

// The categories that occur among the day's staff: `codeColumn` of the staff rows, named by
// `nameColumn` or by the code head; an empty code is "미입력".
QList<Category> categoriesOf(db::Connection &c, const QString &day, const QString &codeColumn, const QString &nameSql)
{
    // Grouping by the code gives one category per code; MAX only picks one name for it, so a code
    // whose name varies between rows still makes a single column.
    db::Query q(c,
        QStringLiteral("SELECT S.%1, MAX(%2) FROM (%3) S GROUP BY S.%1 ORDER BY S.%1")
            .arg(codeColumn, nameSql, staffOfDay()));
    q.bind(QStringLiteral("pDAY"), day).exec();
    QList<Category> out;
    // At most 24 categories are taken, in code order, which bounds the width of the table. Staff
    // of a later category get no column but still count in EMP_CNT, so the category columns can
    // then add up to less than the headcount. A code without a name is shown as the code itself.
    while (q.next() && out.size() < 24)
        out << Category { q.str(0),
            q.str(0).isEmpty()       ? QStringLiteral("미입력")
                : q.str(1).isEmpty() ? q.str(0)
                                     : q.str(1) };
    return out;
}

// The day's staff counted by department and category (one column C1.. a category); with
// `team`, the departments grouped by their team with a subtotal each.
report::BuiltInResult pivotReport(db::Connection &c, const QString &day, const QString &title,
    const QString &codeColumn, const QString &nameSql, bool team)
{
    // The categories are read first because the main statement needs one column for each. The
    // position in this list ties the SQL column, its parameter and the table heading together: the
    // first category is C1 with :pC1 throughout.
    const QList<Category> categories = categoriesOf(c, day, codeColumn, nameSql);
    ReportStatement s;
    QString columns;
    for (int i = 0; i < categories.size(); ++i) {
        // Adds a conditional count per category: a row gives 1 to the column whose code it carries
        // and 0 to the others. In SQL null never equals null, so both sides turn null into a
        // blank; without that, staff with no code would be counted in no column.
        columns += QStringLiteral(
            ", SUM(CASE WHEN COALESCE(S.%1, ' ') = COALESCE(CAST(:pC%2 AS VARCHAR(10)), ' ') THEN 1 ELSE 0 END) C%2")
                       .arg(codeColumn)
                       .arg(i + 1);
        s.params << qMakePair(QStringLiteral("pC%1").arg(i + 1), QVariant(categories.at(i).code));
    }
    // The team: the first three levels of the department's path.
    s.sql = QStringLiteral("SELECT G.*, (SELECT MAX(T.DEPT_NAME) FROM %1 T WHERE T.R_CODE = G.TEAM_CODE) TEAM_NAME"
                           " FROM (SELECT S.DEPT_CODE, MAX(D.DEPT_NAME) DEPT_NAME, MAX(D.R_CODE) R_CODE,"
                           " SUBSTR(MAX(D.R_CODE), 1, 12) TEAM_CODE, COUNT(*) EMP_CNT%2 FROM (%3) S JOIN %1 D"
                           " ON D.DEPT_CODE = S.DEPT_CODE GROUP BY S.DEPT_CODE) G ORDER BY G.R_CODE")
                .arg(deptsOfDay(), columns, staffOfDay());
    // One entry serves all occurrences of :pDAY, in the staff query as well as in both uses of the
    // department list.
    s.params << qMakePair(QStringLiteral("pDAY"), QVariant(day));
    auto list = reports::readRows(c, s);
    ReportRowsSpec spec;
    spec.summed << QStringLiteral("EMP_CNT");
    spec.totalLabelField = QStringLiteral("DEPT_NAME");
    // The team code forms the group and the team name is only shown, so two teams with the same
    // name are not merged.
    if (team)
        spec.groups << reports::ReportGroup { QStringLiteral("TEAM_CODE"), QStringLiteral("DEPT_NAME"),
            QStringLiteral("소계"), QString(), QStringLiteral("TEAM_NAME") };
    TableLayout layout;
    layout.title = title;
    layout.programId = QStringLiteral("QBS210");
    // Eight categories still print upright; the ninth turns the page.
    layout.landscape = categories.size() > 8;
    layout.headerLines << QStringLiteral("조회일자: %1").arg(day);
    if (team)
        layout.columns << text("TEAM_NAME", "본부/팀", 30);
    layout.columns << text("DEPT_NAME", "부서", 36) << count(QStringLiteral("EMP_CNT"), QStringLiteral("인원"));
    // Runs over the same list as the SQL loop, so heading and count match by index. Each category
    // is also summed, or its cell in the subtotals and the total would have no figure.
    for (int i = 0; i < categories.size(); ++i) {
        layout.columns << count(QStringLiteral("C%1").arg(i + 1), categories.at(i).name);
        spec.summed << QStringLiteral("C%1").arg(i + 1);
    }
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// Names a work kind through code head Q045. The surrounding query must give the staff rows the
// alias S; both WORK_KIND and PLAN_KIND are named this way.
QString kindName(const char *column)
{
    return CodeNameSQL(QStringLiteral("Q045"), SqlExpr(QStringLiteral("S.") + QLatin1String(column)));
}

// ---- tavo_inwon.mrd, tavo_inwon_old.mrd: the day's staff by department: on the roll, clocked in,
// with an attendance row, without one (the older layout: on the roll, clocked in, the others).

report::BuiltInResult rollReport(db::Connection &c, const QString &day, bool old)
{
    ReportStatement s;
    // All five counts are computed for either layout, and the choice is made below. Of 10 staff
    // with 7 clocked in and 8 with a work kind, the newer layout shows 10, 7, 8 and 2, the older
    // one 10, 7 and 3. The test is on WORK_KIND, so an attendance row without a kind counts as not
    // entered. A department without staff on the day has no line.
    s.sql = QStringLiteral("SELECT S.DEPT_CODE, MAX(D.DEPT_NAME) DEPT_NAME, COUNT(*) EMP_CNT,"
                           " SUM(CASE WHEN S.ATTE_TIME IS NULL THEN 0 ELSE 1 END) ATTE_CNT,"
                           " SUM(CASE WHEN S.WORK_KIND IS NULL THEN 0 ELSE 1 END) WORK_CNT,"
                           " SUM(CASE WHEN S.WORK_KIND IS NULL THEN 1 ELSE 0 END) NONE_CNT,"
                           " SUM(CASE WHEN S.ATTE_TIME IS NULL THEN 1 ELSE 0 END) OTHER_CNT"
                           " FROM (%1) S JOIN %2 D ON D.DEPT_CODE = S.DEPT_CODE GROUP BY S.DEPT_CODE"
                           " ORDER BY MAX(D.R_CODE)")
                .arg(staffOfDay(), deptsOfDay());
    s.params << qMakePair(QStringLiteral("pDAY"), QVariant(day));
    auto list = reports::readRows(c, s);
    ReportRowsSpec spec;
    spec.totalLabelField = QStringLiteral("DEPT_NAME");
    TableLayout layout;
    layout.title = QStringLiteral("인원 현황");
    layout.programId = QStringLiteral("QBS210");
    layout.headerLines << QStringLiteral("조회일자: %1").arg(day);
    layout.columns << text("DEPT_NAME", "부서", 50) << count(QStringLiteral("EMP_CNT"), QStringLiteral("재적"))
                   << count(QStringLiteral("ATTE_CNT"), QStringLiteral("출근"));
    spec.summed << QStringLiteral("EMP_CNT") << QStringLiteral("ATTE_CNT");
    // The fields and their headings are parallel lists: the loop below pairs them by index, so
    // both need the same length and order.
    const QStringList rest = old ? QStringList { "OTHER_CNT" } : QStringList { "WORK_CNT", "NONE_CNT" };
    const QStringList titles = old ? QStringList { "기타" } : QStringList { "근태입력", "미입력" };
    for (int i = 0; i < rest.size(); ++i) {
        layout.columns << count(rest.at(i), titles.at(i));
        spec.summed << rest.at(i);
    }
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// ---- work_team_COM.mrd: the day's staff by department and work kind, planned beside worked.

report::BuiltInResult comparisonReport(db::Connection &c, const QString &day)
{
    ReportStatement s;
    // Each person gives up to two rows, one for the planned kind and one for the worked kind, and
    // the sums bring them together by department and kind. Someone planned for kind A who worked
    // kind B adds -1 to the difference of A and +1 to that of B, so the department's subtotal
    // stays 0. UNION ALL is needed because staff of one department and kind give identical rows,
    // which UNION would merge into one.
    s.sql = QStringLiteral("SELECT Y.DEPT_CODE, MAX(D.DEPT_NAME) DEPT_NAME, MAX(D.R_CODE) R_CODE, Y.KIND,"
                           " MAX(%1) KIND_NAME, SUM(Y.PLAN_CNT) PLAN_CNT, SUM(Y.WORK_CNT) WORK_CNT,"
                           " SUM(Y.WORK_CNT) - SUM(Y.PLAN_CNT) DIFF_CNT FROM (SELECT S.DEPT_CODE, S.PLAN_KIND KIND,"
                           " 1 PLAN_CNT, 0 WORK_CNT FROM (%2) S WHERE S.PLAN_KIND IS NOT NULL UNION ALL"
                           " SELECT S.DEPT_CODE, S.WORK_KIND, 0, 1 FROM (%2) S WHERE S.WORK_KIND IS NOT NULL) Y"
                           " JOIN %3 D ON D.DEPT_CODE = Y.DEPT_CODE GROUP BY Y.DEPT_CODE, Y.KIND"
                           " ORDER BY MAX(D.R_CODE), Y.KIND")
                .arg(CodeNameSQL(QStringLiteral("Q045"), SqlExpr("Y.KIND")), staffOfDay(), deptsOfDay());
    s.params << qMakePair(QStringLiteral("pDAY"), QVariant(day));
    auto list = reports::readRows(c, s);
    ReportRowsSpec spec;
    spec.summed << QStringLiteral("PLAN_CNT") << QStringLiteral("WORK_CNT") << QStringLiteral("DIFF_CNT");
    spec.totalLabelField = QStringLiteral("DEPT_NAME");
    spec.groups << reports::ReportGroup { QStringLiteral("DEPT_CODE"), QStringLiteral("KIND_NAME"),
        QStringLiteral("소계"), QString(), QStringLiteral("DEPT_NAME") };
    TableLayout layout;
    layout.title = QStringLiteral("부서별 근태 비교");
    layout.programId = QStringLiteral("QBS210");
    layout.headerLines << QStringLiteral("조회일자: %1").arg(day);
    layout.columns = { text("DEPT_NAME", "부서", 50), text("KIND_NAME", "근태", 30),
        count(QStringLiteral("PLAN_CNT"), QStringLiteral("계획")),
        count(QStringLiteral("WORK_CNT"), QStringLiteral("실적")),
        count(QStringLiteral("DIFF_CNT"), QStringLiteral("차이")) };
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// ---- DAY_WORK_RESULT.mrd, DAY_WORK_RESULT_new.mrd: the staff clocked in on the day by department;
// the HR layout adds the shift and the overtime result.

report::BuiltInResult onDutyReport(db::Connection &c, const QString &day, bool hr)
{
    ReportStatement s;
    // Each overtime part is made 0 when null, since a null part would make the whole sum null: 2,
    // null and 1 give 3. Without an overtime row OT_HOUR itself is null. The subquery has no MAX,
    // so it needs QB070MS to hold at most one row per employee and day. The shift and overtime are
    // read for both layouts; `hr` decides only whether they are shown.
    s.sql = QStringLiteral("SELECT S.DEPT_CODE, D.DEPT_NAME, S.EMP_NO, S.EMP_K_NAME, S.CLS_NAME, %1 WORK_KIND_NAME,"
                           " %2 WORK_PART_NAME, S.ATTE_TIME, S.LEAV_TIME, (SELECT COALESCE(R.DAY_E_OT, 0)"
                           " + COALESCE(R.DAY_N_OT, 0) + COALESCE(R.DAY_S_OT, 0) FROM QB070MS R WHERE R.EMP_NO ="
                           " S.EMP_NO AND R.WORK_DATE = :pDAY) OT_HOUR FROM (%3) S JOIN %4 D ON D.DEPT_CODE ="
                           " S.DEPT_CODE WHERE S.ATTE_TIME IS NOT NULL ORDER BY D.R_CODE, S.CLS_CODE, S.EMP_NO")
                .arg(kindName("WORK_KIND"), CodeNameSQL(QStringLiteral("Q043"), SqlExpr("S.WORK_PART")), staffOfDay(),
                    deptsOfDay());
    s.params << qMakePair(QStringLiteral("pDAY"), QVariant(day));
    auto list = reports::readRows(c, s);
    reports::showTimes(*list, { QStringLiteral("ATTE_TIME"), QStringLiteral("LEAV_TIME") });
    reports::showHours(*list, { QStringLiteral("OT_HOUR") });
    ReportRowsSpec spec;
    spec.totalLabelField = QStringLiteral("EMP_NO");
    spec.totalCountField = QStringLiteral("EMP_K_NAME");
    spec.groups << reports::ReportGroup { QStringLiteral("DEPT_CODE"), QStringLiteral("EMP_NO"), QStringLiteral("소계"),
        QStringLiteral("EMP_K_NAME"), QStringLiteral("DEPT_NAME") };
    // Summed only where the column is shown, matching the condition on the columns below.
    if (hr)
        spec.summed << QStringLiteral("OT_HOUR");
    TableLayout layout;
    layout.title = hr ? QStringLiteral("근무자현황(인사)") : QStringLiteral("근무자현황");
    layout.programId = QStringLiteral("QBS210");
    layout.headerLines << QStringLiteral("조회일자: %1").arg(day);
    layout.columns = { text("DEPT_NAME", "부서", 36), text("EMP_NO", "사원번호", 18), text("EMP_K_NAME", "성명", 18),
        text("CLS_NAME", "직급", 16), text("WORK_KIND_NAME", "근태", 20), text("ATTE_TIME", "출근", 14),
        text("LEAV_TIME", "퇴근", 14) };
    if (hr)
        layout.columns << text("WORK_PART_NAME", "근무조", 20) << text("OT_HOUR", "연장실적", 16);
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// ---- WORK_KIND.mrd, WORK_KIND_Plan.mrd (from, to, work kind or empty for all): the days of the
// period with the kind, worked or planned, with a subtotal by kind.

report::BuiltInResult kindDaysReport(db::Connection &c, const QStringList &v, bool plan)
{
    const QString from = value(v, 0);
    const QString to = value(v, 1);
    const QString code = value(v, 2);
    // Plan and attendance differ in table and date column only. The query renames the date to
    // WORK_DATE, so the grouping and the columns below serve both.
    const QString table = plan ? QStringLiteral("QB020MS") : QStringLiteral("QB040MS");
    const QString date = plan ? QStringLiteral("PLAN_DATE") : QStringLiteral("WORK_DATE");
    ReportStatement s;
    // Both ends of the period are included. The department is looked up as of each row's own date,
    // so an employee who moved within the period appears under the old name before the move and
    // the new one after it. The service and executive filters of staffOfDay do not apply here. The
    // kind leads the order because the subtotals are by kind.
    s.sql
        = QStringLiteral("SELECT A.WORK_KIND, %1 WORK_KIND_NAME, A.%2 WORK_DATE, A.EMP_NO, C.EMP_K_NAME, %3 DEPT_NAME,"
                         " A.WORK_REM FROM %4 A JOIN QA010MS C ON C.EMP_NO = A.EMP_NO WHERE A.%2 >= :pFROM_DATE"
                         " AND A.%2 <= :pTO_DATE AND A.WORK_KIND IS NOT NULL%5 ORDER BY A.WORK_KIND, A.%2, A.EMP_NO")
              .arg(CodeNameSQL(QStringLiteral("Q045"), SqlExpr("A.WORK_KIND")), date,
                  AnnAsOfSQL(
                      SqlExpr("A.EMP_NO"), SqlExpr(QStringLiteral("A.") + date), QStringLiteral("ANN_AFF_DEPT_NAME")),
                  table, code.isEmpty() ? QString() : QStringLiteral(" AND A.WORK_KIND = :pWORK_KIND"));
    s.params << qMakePair(QStringLiteral("pFROM_DATE"), QVariant(from))
             << qMakePair(QStringLiteral("pTO_DATE"), QVariant(to));
    // Uses the same test as the condition in the SQL above: the placeholder and its value must
    // come and go together.
    if (!code.isEmpty())
        s.params << qMakePair(QStringLiteral("pWORK_KIND"), QVariant(code));
    auto list = reports::readRows(c, s);
    ReportRowsSpec spec;
    spec.totalLabelField = QStringLiteral("WORK_DATE");
    spec.totalCountField = QStringLiteral("EMP_NO");
    // A line is an employee's day: the counts are days, not persons.
    spec.countUnit = QStringLiteral("일");
    spec.groups << reports::ReportGroup { QStringLiteral("WORK_KIND"), QStringLiteral("WORK_DATE"),
        QStringLiteral("소계"), QStringLiteral("EMP_NO"), QStringLiteral("WORK_KIND_NAME") };
    TableLayout layout;
    layout.title = plan ? QStringLiteral("기간별 근태계획") : QStringLiteral("기간별 근태");
    layout.programId = QStringLiteral("QBS230");
    layout.headerLines
        << QStringLiteral("조회일자: %1 ~ %2   근태: %3").arg(from, to, code.isEmpty() ? QStringLiteral("전체") : code);
    layout.columns
        = { text("WORK_KIND_NAME", "근태", 24), text("WORK_DATE", "일자", 22), text("EMP_NO", "사원번호", 18),
              text("EMP_K_NAME", "성명", 18), text("DEPT_NAME", "부서", 44), text("WORK_REM", "비고", 60) };
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// ---- WORK_EXCEPT.mrd (from, to): the employees with a work or holiday exception in the period
// (excepted from the attendance-based bonus).

report::BuiltInResult exceptionReport(db::Connection &c, const QStringList &v)
{
    const QString from = value(v, 0);
    const QString to = value(v, 1);
    ReportStatement s;
    // Takes every exception that overlaps the period: it begins by the period's end and ends no
    // earlier than its start. For a period from the 10th to the 20th, one from the 5th to the 10th
    // is listed and one from the 5th to the 9th is not. An open end counts as far in the future.
    // An employee with two exceptions has two lines, both with the department held at the period's
    // end.
    s.sql = QStringLiteral("SELECT E.EMP_NO, C.EMP_K_NAME, %1 DEPT_NAME, E.WKEX_BGN_DATE, E.WKEX_END_DATE,"
                           " E.WKEX_WORK_EXCP_YN, E.WKEX_HOLI_EXCP_YN FROM QB030MS E JOIN QA010MS C ON C.EMP_NO ="
                           " E.EMP_NO WHERE E.WKEX_BGN_DATE <= :pTO_DATE AND COALESCE(E.WKEX_END_DATE, '2100-01-01')"
                           " >= :pFROM_DATE ORDER BY E.EMP_NO, E.WKEX_BGN_DATE")
                .arg(AnnAsOfSQL(SqlExpr("E.EMP_NO"), SqlExpr(":pTO_DATE"), QStringLiteral("ANN_AFF_DEPT_NAME")));
    s.params = { { QStringLiteral("pFROM_DATE"), from }, { QStringLiteral("pTO_DATE"), to } };
    auto list = reports::readRows(c, s);
    ReportRowsSpec spec;
    spec.totalLabelField = QStringLiteral("EMP_NO");
    spec.totalCountField = QStringLiteral("EMP_K_NAME");
    TableLayout layout;
    layout.title = QStringLiteral("상여예외자 현황");
    layout.programId = QStringLiteral("QBS230");
    layout.headerLines << QStringLiteral("조회일자: %1 ~ %2").arg(from, to);
    layout.columns = { text("EMP_NO", "사원번호", 18), text("EMP_K_NAME", "성명", 18), text("DEPT_NAME", "부서", 50),
        text("WKEX_BGN_DATE", "예외시작", 22), text("WKEX_END_DATE", "예외종료", 22),
        text("WKEX_WORK_EXCP_YN", "근태예외", 16), text("WKEX_HOLI_EXCP_YN", "휴무예외", 16) };
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

} // namespace headcount_reports

// Fills the registry with one entry per .mrd name. The builders run later, when a report is asked
// for, so they capture what they need by value and get the connection and the parameters as
// arguments.
void addHeadcountReports(report::BuiltInRegistry &r)
{
    using namespace headcount_reports;
    // The day's reports are every user's but the HR copy of the staff at work.
    auto anyone = [](const QStringList &) { return QString(); };
    auto day = [](const QStringList &v) { return value(v, 0); };
    // The pivots differ only in these values: the staff column that makes the categories, the
    // expression that names them and whether teams are shown. A row without a name expression
    // takes its names from the work kind codes, so its column must hold such a code.
    const struct
    {
        const char *definition, *title, *column, *name;
        bool team;
    } pivots[] = {
        { "worker.mrd", "부서/직급별 인원현황", "CLS_CODE", "S.CLS_NAME", false },
        { "worker_old.mrd", "부서/직위별 인원현황", "POS_CODE", "S.POS_NAME", false },
        { "work_team2.mrd", "부서/근태별 인원현황", "WORK_KIND", "", false },
        { "PL_tavo_inwon.mrd", "인원 현황(계획)", "PLAN_KIND", "", false },
        { "PL_tavo_inwon_sum.mrd", "인원 보고(계획)", "PLAN_KIND", "", true },
    };
    for (const auto &p : pivots) {
        // The titles are Korean and need decoding as UTF-8; the other texts are plain ASCII, for
        // which Latin-1 is enough.
        const QString title = QString::fromUtf8(p.title);
        const QString column = QLatin1String(p.column);
        const QString name = *p.name ? QLatin1String(p.name) : kindName(p.column);
        const bool team = p.team;
        r.add({ QLatin1String(p.definition), anyone, [=](db::Connection &c, const QStringList &v) {
                   return pivotReport(c, day(v), title, column, name, team);
               } });
    }
    r.add({ QStringLiteral("tavo_inwon.mrd"), anyone,
        [=](db::Connection &c, const QStringList &v) { return rollReport(c, day(v), false); } });
    r.add({ QStringLiteral("tavo_inwon_old.mrd"), anyone,
        [=](db::Connection &c, const QStringList &v) { return rollReport(c, day(v), true); } });
    r.add({ QStringLiteral("work_team_COM.mrd"), anyone,
        [=](db::Connection &c, const QStringList &v) { return comparisonReport(c, day(v)); } });
    r.add({ QStringLiteral("DAY_WORK_RESULT.mrd"), anyone,
        [=](db::Connection &c, const QStringList &v) { return onDutyReport(c, day(v), false); } });
    r.add({ QStringLiteral("DAY_WORK_RESULT_new.mrd"), [](const QStringList &) { return reports::hrOnlyRefusal(); },
        [=](db::Connection &c, const QStringList &v) { return onDutyReport(c, day(v), true); } });
    // The two period reports by kind receive the whole parameter list, because they read a from
    // date, a to date and an optional kind instead of a single day.
    r.add({ QStringLiteral("WORK_KIND.mrd"), anyone,
        [](db::Connection &c, const QStringList &v) { return kindDaysReport(c, v, false); } });
    r.add({ QStringLiteral("WORK_KIND_Plan.mrd"), anyone,
        [](db::Connection &c, const QStringList &v) { return kindDaysReport(c, v, true); } });
    // The function already has the signature of a builder, so it is registered without a lambda
    // around it.
    r.add({ QStringLiteral("WORK_EXCEPT.mrd"), anyone, exceptionReport });
}

} // namespace insa::overtime
