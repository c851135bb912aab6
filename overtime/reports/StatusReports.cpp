/*
 * Builds the attendance tables of a period: employees by day, one employee's days, and days of
 * each kind by department. The number of columns or rows depends on the data, so the SQL is
 * generated in loops that number the bound values and the result columns alike, and the layout
 * loops must use the same numbers to find their fields. The staff and their departments are taken
 * as of the period's end through shared SQL helpers. addStatusReports() registers each builder
 * under its file name with the check that runs for it.
 */
#include "overtime/reports/StatusReports.h"

#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"

#include <QDate>

namespace insa::overtime {

using report::TableColumn;
using report::TableLayout;
using reports::ReportRowsSpec;
using reports::ReportStatement;

// The unity build puts the reports of this folder in one unit: each file keeps its own names.
namespace status_reports {

const auto value = reports::parameter;
const auto text = reports::textColumn;

// Works only inside a statement that names the employee table C and binds :pTO_DATE.
QString annOf(const char *field)
{
    return AnnAsOfSQL(SqlExpr("C.EMP_NO"), SqlExpr(":pTO_DATE"), QLatin1String(field));
}

// The staff of the period: in service in it and not executives; of the department as of its end
// unless every department is asked for.
QString staffWhere(bool oneDept)
{
    // The added conditions begin with AND, so WHERE 1 = 1 gives them something to follow. An
    // employee whose EMP_KIND_CODE is null is left out as well, since a comparison with null is
    // not true. :pDEPT_CODE appears only when oneDept is set, and the caller must bind it in just
    // that case.
    return QStringLiteral(" WHERE 1 = 1")
        + InServiceSQL(SqlExpr(":pFROM_DATE"), SqlExpr(":pTO_DATE"), {}, QStringLiteral("C"))
        + QStringLiteral(" AND C.EMP_KIND_CODE <> '01'")
        + (oneDept ? QStringLiteral(" AND ") + annOf("ANN_AFF_DEPT_CODE") + QStringLiteral(" = :pDEPT_CODE")
                   : QString());
}

// ---- WORK_RESULT2.mrd, WORK_RESULT2_OLD.mrd, PL_WORK_RESULT.mrd (from, to, department, month,
// name, ...): the department's employees by day, each day the kind worked (the plan's for the
// plan result); the current layouts add the count of days with a kind. WORK_RESULT_tatal_2.mrd
// ("근무결과표(ALL)": from, to, a blank department, month, "전체") is the same result over every
// department, a subtotal per department.

report::BuiltInResult monthResultReport(db::Connection &c, const QStringList &v, bool plan, bool old)
{
    const QString from = value(v, 0);
    const QString to = value(v, 1);
    const QString dept = value(v, 2);
    // A blank department switches the whole report to every department: no department filter, a
    // department column and a subtotal for each.
    const bool all = dept.isEmpty();
    const QList<QDate> days = reports::periodDays(from, to);
    ReportStatement s;
    // Plan and result differ only in table and date column; both tables have EMP_NO and WORK_KIND,
    // so the rest of the statement is shared.
    const QString table = plan ? QStringLiteral("QB020MS") : QStringLiteral("QB040MS");
    const QString dateColumn = plan ? QStringLiteral("PLAN_DATE") : QStringLiteral("WORK_DATE");
    QString dayColumns;
    for (int i = 0; i < days.size(); ++i) {
        // Adds one column for each day, numbered by its place in the period and not by the day of
        // the month: if the period starts on the 21st, the 21st is bound as :pD1 and returned as
        // D1. The first arg call fills %1 to %3 in one go, and the second puts the number in both
        // places of %4. MAX keeps the subquery to one value, and a day without a record gives
        // null.
        dayColumns += QStringLiteral(", (SELECT MAX(%1) FROM %2 K WHERE K.EMP_NO = C.EMP_NO AND K.%3 = :pD%4) D%4")
                          .arg(CodeNameSQL(QStringLiteral("Q045"), SqlExpr("K.WORK_KIND")), table, dateColumn)
                          .arg(i + 1);
        s.params << qMakePair(QStringLiteral("pD%1").arg(i + 1), QVariant(days.at(i).toString(Qt::ISODate)));
    }
    // Each entry of dayColumns brings its own leading comma, so the select list stays valid when
    // the period has no days. DAY_CNT counts records that have a kind, not calendar days.
    const QString staff
        = QStringLiteral("SELECT C.EMP_NO, C.EMP_K_NAME, %1 ANN_CLS_NAME%2, (SELECT COUNT(*) FROM %3 K"
                         " WHERE K.EMP_NO = C.EMP_NO AND K.%4 >= :pFROM_DATE AND K.%4 <= :pTO_DATE"
                         " AND K.WORK_KIND IS NOT NULL) DAY_CNT, %5 DEPT_CODE, C.EMP_POS_CODE,"
                         " C.EMP_CLS_CODE FROM QA010MS C%6")
              .arg(annOf("ANN_CLS_NAME"), dayColumns, table, dateColumn, annOf("ANN_AFF_DEPT_CODE"), staffWhere(!all));
    const QString order = QStringLiteral("X.EMP_POS_CODE, X.EMP_CLS_CODE, X.EMP_K_NAME, X.EMP_NO");
    // Only the report over all departments needs the department's name and order in the rows.
    // Sorting by R_CODE first keeps each department together for its subtotal; the inner join
    // leaves out an employee whose department is not in the list valid at the period's end.
    if (all)
        s.sql = QStringLiteral("SELECT D.DEPT_NAME, X.* FROM (%1) X JOIN %2 D ON D.DEPT_CODE = X.DEPT_CODE"
                               " ORDER BY D.R_CODE, %3")
                    .arg(staff, DeptAsOfSQL(SqlExpr(":pTO_DATE"), true), order);
    else
        s.sql = QStringLiteral("SELECT X.* FROM (%1) X ORDER BY %2").arg(staff, order);
    s.params << qMakePair(QStringLiteral("pFROM_DATE"), QVariant(from))
             << qMakePair(QStringLiteral("pTO_DATE"), QVariant(to));
    // Bound only when staffWhere has put :pDEPT_CODE into the statement.
    if (!all)
        s.params << qMakePair(QStringLiteral("pDEPT_CODE"), QVariant(dept));
    auto list = reports::readRows(c, s);
    ReportRowsSpec spec;
    spec.totalLabelField = QStringLiteral("EMP_NO");
    spec.totalCountField = QStringLiteral("EMP_K_NAME");
    if (!old)
        spec.summed << QStringLiteral("DAY_CNT");
    if (all)
        spec.groups << reports::ReportGroup { QStringLiteral("DEPT_CODE"), QStringLiteral("EMP_NO"),
            QStringLiteral("소계"), QStringLiteral("EMP_K_NAME"), QStringLiteral("DEPT_NAME") };
    TableLayout layout;
    layout.title = plan ? QStringLiteral("근무계획표") : QStringLiteral("근무결과표");
    layout.programId = QStringLiteral("QBS090");
    layout.landscape = true;
    // The department is named by its code as of the period's end: the name the screens pass is
    // the department's team, which a department above the teams has not.
    QString deptName = QStringLiteral("전체");
    if (!all) {
        deptName = db::Query::scalar(c,
            QStringLiteral("SELECT D.DEPT_NAME FROM %1 D WHERE D.DEPT_CODE = :pDEPT_CODE")
                .arg(DeptAsOfSQL(SqlExpr(":pTO_DATE"), true)),
            { { QStringLiteral("pDEPT_CODE"), dept }, { QStringLiteral("pTO_DATE"), to } });
        // When no department with this code is found at the period's end, the header falls back on
        // the name the screen passed.
        if (deptName.isEmpty())
            deptName = value(v, 4);
    }
    layout.headerLines << QStringLiteral("근무월: %1   기간: %2 ~ %3   부서: %4").arg(value(v, 3), from, to, deptName);
    if (all)
        layout.columns << text("DEPT_NAME", "부서", 24);
    layout.columns << text("EMP_NO", "사원번호", 17) << text("EMP_K_NAME", "성명", 16)
                   << text("ANN_CLS_NAME", "직급", 14);
    // Uses the numbering of the SQL loop, so D1 is headed by the first day's date and weekday,
    // whatever day of the month that is.
    for (int i = 0; i < days.size(); ++i)
        layout.columns << TableColumn { QStringLiteral("D%1").arg(i + 1),
            QStringLiteral("%1(%2)").arg(days.at(i).day()).arg(reports::weekDayName(days.at(i))), 10, false };
    if (!old)
        layout.columns << TableColumn { QStringLiteral("DAY_CNT"), QStringLiteral("일수"), 11, true };
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// ---- person_inout.mrd (from, to, employee, name, team): the employee's days with the plan, the
// kind worked, the clock times and the overtime result.

report::BuiltInResult personReport(db::Connection &c, const QStringList &v)
{
    const QString from = value(v, 0);
    const QString to = value(v, 1);
    const QString empNo = value(v, 2);
    const QList<QDate> days = reports::periodDays(from, to);
    ReportStatement s;
    QStringList selects;
    for (int i = 0; i < days.size(); ++i) {
        // Makes a calendar of one row for each day. The employee's own record serves as the
        // one-row source, so an unknown employee number gives no rows at all.
        selects << QStringLiteral("SELECT CAST(:pD%1 AS VARCHAR(10)) WORK_DATE, '%2' WEEK_DAY FROM QA010MS"
                                  " WHERE EMP_NO = :pEMP_NO")
                       .arg(i + 1)
                       .arg(reports::weekDayName(days.at(i)));
        s.params << qMakePair(QStringLiteral("pD%1").arg(i + 1), QVariant(days.at(i).toString(Qt::ISODate)));
    }
    // Without any day the FROM of the outer statement would be empty brackets and a syntax error;
    // this select has the same columns and returns no rows.
    if (selects.isEmpty())
        selects << QStringLiteral("SELECT '' WORK_DATE, '' WEEK_DAY FROM QA010MS WHERE 1 = 2");
    // The calendar is the left side of the joins, so a day without clock times or overtime still
    // gets its line, with 0 hours. The ORDER BY is needed because UNION ALL promises no order; ISO
    // dates sort correctly as text.
    s.sql
        = QStringLiteral("SELECT T.WORK_DATE, T.WEEK_DAY, (SELECT MAX(%1) FROM QB020MS P WHERE P.EMP_NO = :pEMP_NO"
                         " AND P.PLAN_DATE = T.WORK_DATE) PLAN_KIND_NAME, %2 WORK_KIND_NAME, W.ATTE_TIME, W.LEAV_TIME,"
                         " COALESCE(R.DAY_E_OT, 0) + COALESCE(R.DAY_N_OT, 0) + COALESCE(R.DAY_S_OT, 0) OT_HOUR,"
                         " W.WORK_REM FROM (%3) T LEFT JOIN QB040MS W ON W.EMP_NO = :pEMP_NO AND W.WORK_DATE ="
                         " T.WORK_DATE LEFT JOIN QB070MS R ON R.EMP_NO = :pEMP_NO AND R.WORK_DATE = T.WORK_DATE"
                         " ORDER BY T.WORK_DATE")
              .arg(CodeNameSQL(QStringLiteral("Q045"), SqlExpr("P.WORK_KIND")),
                  CodeNameSQL(QStringLiteral("Q045"), SqlExpr("W.WORK_KIND")),
                  selects.join(QStringLiteral(" UNION ALL ")));
    s.params << qMakePair(QStringLiteral("pEMP_NO"), QVariant(empNo));
    auto list = reports::readRows(c, s);
    reports::showTimes(*list, { QStringLiteral("ATTE_TIME"), QStringLiteral("LEAV_TIME") });
    reports::showHours(*list, { QStringLiteral("OT_HOUR") });
    ReportRowsSpec spec;
    spec.summed << QStringLiteral("OT_HOUR");
    spec.totalLabelField = QStringLiteral("WORK_DATE");
    TableLayout layout;
    layout.title = QStringLiteral("개인별 근무결과");
    layout.programId = QStringLiteral("QBS090");
    layout.headerLines << QStringLiteral("사원번호: %1   성명: %2   팀: %3   기간: %4 ~ %5")
                              .arg(empNo, value(v, 3), value(v, 4), from, to);
    layout.columns = { text("WORK_DATE", "일자", 24), text("WEEK_DAY", "요일", 10), text("PLAN_KIND_NAME", "계획", 22),
        text("WORK_KIND_NAME", "근태", 22), text("ATTE_TIME", "출근", 15), text("LEAV_TIME", "퇴근", 15),
        TableColumn { QStringLiteral("OT_HOUR"), QStringLiteral("연장실적"), 16, false },
        text("WORK_REM", "비고", 66) };
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// ---- TEAM_WORK_RESULT.mrd (from, to, month): the days of each kind worked in the period by
// department; one column for each kind that occurs.

struct Kind
{
    // The code is matched against WORK_KIND, and the name becomes the column title.
    QString code, name;
};

// Lists the kinds that occur in the period, by code, with the code standing in for a missing name.
// The list stops at 20 so that the table keeps a bounded number of columns: with 23 kinds, the
// last three by code get none. It looks at all records, executives' included, so a kind may have a
// column that counts nothing for the staff.
QList<Kind> kindsOf(db::Connection &c, const QString &from, const QString &to)
{
    db::Query q(c,
        QStringLiteral("SELECT DISTINCT A.WORK_KIND, %1 FROM QB040MS A WHERE A.WORK_DATE >= :pFROM_DATE"
                       " AND A.WORK_DATE <= :pTO_DATE AND A.WORK_KIND IS NOT NULL ORDER BY A.WORK_KIND")
            .arg(CodeNameSQL(QStringLiteral("Q045"), SqlExpr("A.WORK_KIND"))));
    q.bind(QStringLiteral("pFROM_DATE"), from).bind(QStringLiteral("pTO_DATE"), to).exec();
    QList<Kind> kinds;
    while (q.next() && kinds.size() < 20)
        kinds << Kind { q.str(0), q.str(1).isEmpty() ? q.str(0) : q.str(1) };
    return kinds;
}

// Counts in two steps: the inner select counts each employee's days of each kind as K1, K2 and so
// on, and the outer one adds them up by department. Two employees with 3 and 5 days of the first
// kind give EMP_CNT 2 and K1 8. As the counts are subqueries and not joins, employees without any
// record still count in EMP_CNT.
report::BuiltInResult kindCountReport(db::Connection &c, const QStringList &v)
{
    const QString from = value(v, 0);
    const QString to = value(v, 1);
    const QList<Kind> kinds = kindsOf(c, from, to);
    ReportStatement s;
    QString counts;
    QString sums;
    for (int i = 0; i < kinds.size(); ++i) {
        // The kind at index 0 becomes :pK1 and column K1 here, in the sums and in the layout
        // below. With no kinds both texts stay empty, and the statement still returns the head
        // counts.
        counts += QStringLiteral(", (SELECT COUNT(*) FROM QB040MS A WHERE A.EMP_NO = C.EMP_NO AND A.WORK_DATE >="
                                 " :pFROM_DATE AND A.WORK_DATE <= :pTO_DATE AND A.WORK_KIND = :pK%1) K%1")
                      .arg(i + 1);
        sums += QStringLiteral(", SUM(X.K%1) K%1").arg(i + 1);
        s.params << qMakePair(QStringLiteral("pK%1").arg(i + 1), QVariant(kinds.at(i).code));
    }
    const QString staff = QStringLiteral("SELECT C.EMP_NO, %1 DEPT_CODE%2 FROM QA010MS C%3")
                              .arg(annOf("ANN_AFF_DEPT_CODE"), counts, staffWhere(false));
    s.sql = QStringLiteral("SELECT X.DEPT_CODE, MAX(D.DEPT_NAME) DEPT_NAME, COUNT(*) EMP_CNT%1 FROM (%2) X"
                           " JOIN %3 D ON D.DEPT_CODE = X.DEPT_CODE GROUP BY X.DEPT_CODE ORDER BY MAX(D.R_CODE)")
                .arg(sums, staff, DeptAsOfSQL(SqlExpr(":pTO_DATE"), true));
    s.params << qMakePair(QStringLiteral("pFROM_DATE"), QVariant(from))
             << qMakePair(QStringLiteral("pTO_DATE"), QVariant(to));
    auto list = reports::readRows(c, s);
    ReportRowsSpec spec;
    spec.summed << QStringLiteral("EMP_CNT");
    spec.totalLabelField = QStringLiteral("DEPT_NAME");
    TableLayout layout;
    layout.programId = QStringLiteral("QBS090");
    // Six kinds need 40 + 14 + 6 * 13 = 132 of width and stay upright; a seventh makes it 145 and
    // turns the page.
    layout.landscape = kinds.size() > 6;
    layout.title = QStringLiteral("팀별 근무결과");
    layout.headerLines << QStringLiteral("근무월: %1   기간: %2 ~ %3").arg(value(v, 2), from, to);
    layout.columns = { text("DEPT_NAME", "부서", 40),
        TableColumn { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 14, true } };
    for (int i = 0; i < kinds.size(); ++i) {
        layout.columns << TableColumn { QStringLiteral("K%1").arg(i + 1), kinds.at(i).name, 13, true };
        spec.summed << QStringLiteral("K%1").arg(i + 1);
    }
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

} // namespace status_reports

// The caller owns the registry and gets the reports added to it. For person_inout the plain check
// lets the call through, because its values hold an employee and no department; employeeChecked
// wraps the builder instead, given the positions of the employee (2) and the period's end (1).
void addStatusReports(report::BuiltInRegistry &r)
{
    using namespace status_reports;
    auto deptAt
        = [](int index) { return [index](const QStringList &v) { return reports::deptRefusal(value(v, index)); }; };
    // The two flags are plan and old, in that order.
    r.add({ QStringLiteral("WORK_RESULT2.mrd"), deptAt(2),
        [](db::Connection &c, const QStringList &v) { return monthResultReport(c, v, false, false); } });
    r.add({ QStringLiteral("WORK_RESULT2_OLD.mrd"), deptAt(2),
        [](db::Connection &c, const QStringList &v) { return monthResultReport(c, v, false, true); } });
    r.add({ QStringLiteral("PL_WORK_RESULT.mrd"), deptAt(2),
        [](db::Connection &c, const QStringList &v) { return monthResultReport(c, v, true, false); } });
    // The employee's department as of the period's end decides.
    r.add({ QStringLiteral("person_inout.mrd"), [](const QStringList &) { return QString(); },
        reports::employeeChecked(2, 1, personReport) });
    // Every department's ("전체": a blank department) is the HR department's.
    r.add({ QStringLiteral("WORK_RESULT_tatal_2.mrd"),
        [](const QStringList &v) {
            // monthResultReport tests the same value for blank to decide between one department
            // and all, so the two tests must stay alike.
            return value(v, 2).isEmpty() ? reports::hrOnlyRefusal() : reports::deptRefusal(value(v, 2));
        },
        [](db::Connection &c, const QStringList &v) { return monthResultReport(c, v, false, false); } });
    // The report takes no department and covers them all, so the check does not look at the
    // values.
    r.add({ QStringLiteral("TEAM_WORK_RESULT.mrd"), [](const QStringList &) { return reports::hrOnlyRefusal(); },
        kindCountReport });
}

} // namespace insa::overtime
