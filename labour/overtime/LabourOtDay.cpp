/*
 * Lists and edits labourers' overtime of a day on three screens that differ by one enum value,
 * fixed at construction. That value selects the table, rules and columns handed to the shared
 * base, the SQL of the day, department and labourer lists, and the kinds of day open to editing.
 * The current row of cdsDef links the steps: InputStateSet derives the rights from its flags,
 * DoEdit checks the refusals and opens it, the Control hooks pass typing to m_hours, and DoSave
 * validates and writes it. DoDelete and bbtCreatePlanClick both pass the closing check before they
 * change anything.
 */
#include "labour/overtime/LabourOtDay.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/attendance/WorkKinds.h"
#include "database/procs/overtime/OtHours.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/WorkPeriod.h"
#include "labour/overtime/LabourOtGates.h"
#include "labour/overtime/QGP275.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"

#include <QCheckBox>

using namespace insa;
using forms::Builder;
using overtime::decimalOf;
using Screen = TfrmLabourOtDay::Screen;

namespace {

// Both application screens work on the same table, so a row entered on one is also the other's row
// of that labourer and day, and counts as a duplicate there.
QString tableOf(Screen screen)
{
    return screen == Screen::Results ? QStringLiteral("QG106MS") : QStringLiteral("QG105MS");
}

// The department a labourer counts in on the day `dateExpr`: his affiliated department, or his
// accounting department on the accounting screen.
QString labourerDeptSql(Screen screen, const QString &alias, const QString &dateExpr)
{
    return screen == Screen::Accounting ? labour::LabAcctDeptAtSql(alias, dateExpr)
                                        : labour::LabDeptAtSql(alias, dateExpr);
}

// The labourer list's columns after number, name and contract, per screen.
QVector<widgets::GridColumn> labourerColumns(Screen screen)
{
    // The field names are column aliases of LabourerRowsSQL. ACCT_NAME and BON_APPR_OX are
    // selected there for the results as well, but get a grid column only on the application
    // screens.
    QVector<widgets::GridColumn> columns { { QStringLiteral("LAB_NO"), QStringLiteral("사원번호"), 70 },
        { QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 60 },
        { QStringLiteral("CONT_NAME"), QStringLiteral("직위"), 55 } };
    if (screen != Screen::Results)
        columns << widgets::GridColumn { QStringLiteral("ACCT_NAME"), QStringLiteral("회계부서"), 80 };
    columns << widgets::GridColumn { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 60 }
            << widgets::GridColumn { QStringLiteral("BGN_TIME"), QStringLiteral("실출근시간"), 70 }
            << widgets::GridColumn { QStringLiteral("END_TIME"), QStringLiteral("실퇴근시간"), 70 }
            << widgets::GridColumn { QStringLiteral("DAY_E_OT"), QStringLiteral("연장"), 40 }
            << widgets::GridColumn { QStringLiteral("DAY_N_OT"), QStringLiteral("심야"), 40 }
            << widgets::GridColumn { QStringLiteral("OT_REAS"), QStringLiteral("사유"), 110 }
            << widgets::GridColumn { QStringLiteral("BIGO"), QStringLiteral("근무지"), 70 };
    if (screen != Screen::Results)
        columns << widgets::GridColumn { QStringLiteral("BON_APPR_OX"), QStringLiteral("본부장"), 45 };
    columns << widgets::GridColumn { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사"), 35 }
            << widgets::GridColumn { QStringLiteral("FINA_APPR_OX"), QStringLiteral("최종"), 35 };
    return columns;
}

// Gathers what the base needs to know about a screen. The key, name and department entries must
// match aliases of LabourerRowsSQL and DepartmentsSQL: AFF_CODE, AFFR_NAME and TEAM_APPR_OX, for
// example, come from the department statement, so an alias renamed there has to be renamed here
// too.
TfrmOtDayLists::Setup setupOf(Screen screen)
{
    TfrmOtDayLists::Setup s;
    s.table = tableOf(screen);
    s.rules = screen == Screen::Application ? overtime::OtRuleSet::LabourApplication
        : screen == Screen::Accounting      ? overtime::OtRuleSet::LabourAccounting
                                            : overtime::OtRuleSet::LabourResults;
    s.employeeColumns = labourerColumns(screen);
    s.applicationNotes = screen != Screen::Results;
    s.dayColumn = QStringLiteral("LAB_DATE");
    s.keyColumn = QStringLiteral("LAB_NO");
    s.nameColumn = QStringLiteral("LAB_K_NAME");
    s.deptKey = QStringLiteral("AFF_CODE");
    s.deptName = QStringLiteral("AFFR_NAME");
    s.dayMarks = { { QStringLiteral("FINA_APPR_OX"), QStringLiteral("최종"), 35 } };
    s.deptMarks = { { QStringLiteral("TEAM_APPR_OX"),
        screen == Screen::Results ? QStringLiteral("부서장") : QStringLiteral("팀장"), 45 } };
    s.employeeSearch = false;
    s.rightsByBeginDates = true;
    return s;
}

} // namespace

// The base is built before m_screen is set, so its settings are computed from the argument.
// application() reads m_screen and can be used only from the constructor body on.
TfrmLabourOtDay::TfrmLabourOtDay(QWidget *parent, Screen screen)
    : TfrmOtDayLists(parent, setupOf(screen))
    , m_screen(screen)
{
    // Controls
    Builder in(panInput);
    if (application()) {
        auto marks = in.row();
        dedSECT_APPR_OX = marks.dbEdit(QStringLiteral("dedSECT_APPR_OX"), QStringLiteral("부서장결재"), cdsDef,
            QStringLiteral("SECT_APPR_OX"), 30);
        dedAFF_APPR_OX = marks.dbEdit(
            QStringLiteral("dedAFF_APPR_OX"), QStringLiteral("인  사결재"), cdsDef, QStringLiteral("AFF_APPR_OX"), 30);
        // Both marks show approvals given elsewhere; they are bound to the row for display and
        // take no typing.
        dedSECT_APPR_OX->setReadOnly(true);
        dedAFF_APPR_OX->setReadOnly(true);
        dedBIGO = in.dbEdit(QStringLiteral("dedBIGO"), QStringLiteral("근 무 지"), cdsDef, QStringLiteral("BIGO"), 180);
        // The hours are computed, never typed.
        dedDAY_E_OT->setReadOnly(true);
        dedDAY_N_OT->setReadOnly(true);
        Builder buttons(panButtons);
        bbtCreatePlan = buttons.button(QStringLiteral("bbtCreatePlan"), QStringLiteral("심야생성"));
        bbtOTPrint = buttons.button(QStringLiteral("bbtOTPrint"), QStringLiteral("결과현황"));
        connect(bbtCreatePlan, &QAbstractButton::clicked, this,
            widgets::handler(this, &TfrmLabourOtDay::bbtCreatePlanClick));
        connect(bbtOTPrint, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmLabourOtDay::bbtOTPrintClick));
    }
    dedDAY_E_OT->setMaxLength(5);
    dedDAY_N_OT->setMaxLength(5);
    // One object watches the end time and both hour fields. The enter, exit and key hooks feed it,
    // DoEdit resets it, and DoSave asks it whether a raised value is still unresolved, so it has
    // to exist before any of them runs.
    m_hours = std::make_unique<overtime::OtHourFields>(
        dedEND_TIME, dedDAY_E_OT, QList<widgets::DBEdit *> { dedDAY_N_OT }, overtime::OtSigns::BothNegative);
    // Hooks of the controls
    connect(
        rgrDef, &widgets::Grid::titleClicked, this, widgets::handler(this, &TfrmLabourOtDay::rgrDefColumnTitleClick));
}

// The constructor of TfrmLabourOtDay is protected, so a screen is opened through one of these
// subclasses, which add nothing but the Screen value, the object name and the title.
TfrmQGI271::TfrmQGI271(QWidget *parent)
    : TfrmLabourOtDay(parent, Screen::Application)
{
    setObjectName(QStringLiteral("frmQGI271"));
    setWindowTitle(QStringLiteral("연장근로신청(날짜)"));
}

TfrmQGI272::TfrmQGI272(QWidget *parent)
    : TfrmLabourOtDay(parent, Screen::Results)
{
    setObjectName(QStringLiteral("frmQGI272"));
    setWindowTitle(QStringLiteral("RFID연장심야"));
}

TfrmQGI273::TfrmQGI273(QWidget *parent)
    : TfrmLabourOtDay(parent, Screen::Accounting)
{
    setObjectName(QStringLiteral("frmQGI273"));
    setWindowTitle(QStringLiteral("연장근로신청_회계"));
}

// Supplies the screen and the pay day of the current work period to the static statement builder,
// which itself needs no form.
QString TfrmLabourOtDay::dateListSQL(const QString &month) const
{
    return DateListSQL(m_screen, month, WorkVar.PayDay);
}

QString TfrmLabourOtDay::DateListSQL(Screen screen, const QString &month, const QString &payDay)
{
    return overtime::otDayListSQL(tableOf(screen), month, payDay,
        { QStringLiteral("LAB_DATE"), QStringLiteral("LAB_NO"), QStringLiteral("16"),
            { QStringLiteral("AFF_APPR"), QStringLiteral("FINA_APPR") } });
}

// Builds one row per department with its head count and marks. EXIST_YN compares two counts: with
// 5 labourers under contract and 4 rows of the day it is 'N', with 5 and 5 it is 'Y'. A department
// without labourers has no CNT row, both counts become 0 through COALESCE, and it also gets 'Y'.
QString TfrmLabourOtDay::DepartmentsSQL(Screen screen, const QString &toDate, const QString &rightsFilter)
{
    const QString table = tableOf(screen);
    // The departments of the day; the results list those of the period's end.
    const QString asOf = screen == Screen::Results ? QStringLiteral(":pTO") : QStringLiteral(":pDAY");
    // The team mark: a team-approved row of the day of a labourer whose department lies in this
    // department's team (paths cut to 16 characters).
    const bool accounting = screen == Screen::Accounting;
    // The closing bracket and alias R belong to the fragment, because it is inserted directly
    // after JOIN below. The tree's code and path columns have other names for accounting
    // departments, hence the paired choices in the arguments.
    const QString tree = QStringLiteral("(")
        + GetDeptTreeSql(toDate, accounting ? QStringLiteral("Y") : QStringLiteral("N")) + QStringLiteral(") R");
    // The condition refers to alias A of the outer select, so it is valid only there. It is
    // inserted four times as %5, which keeps the team and part marks equal.
    const QString teamApproved
        = QStringLiteral(
            "EXISTS (SELECT 1 FROM %1 Q JOIN QG010MS L2 ON L2.LAB_NO = Q.LAB_NO JOIN %2 ON R.%3 = %4 "
            "WHERE Q.LAB_DATE = :pDAY AND Q.SECT_APPR_YN = 'Y' AND SUBSTR(R.%5, 1, 16) = SUBSTR(A.R_CODE, 1, 16))")
              .arg(table, tree, accounting ? QStringLiteral("DEPT_CODE") : QStringLiteral("AFF_CODE"),
                  labourerDeptSql(screen, QStringLiteral("L2"), QStringLiteral(":pDAY")),
                  accounting ? QStringLiteral("R_CODE") : QStringLiteral("AFFR_CODE"));
    // Each labourer under contract on the day is placed once, then counted per department.
    return QStringLiteral(
        "WITH LABS AS (SELECT L.LAB_NO, %1 AS DEPT FROM QG010MS L WHERE %2), "
        "CNT AS (SELECT X.DEPT, COUNT(*) AS EMP_CNT, SUM(CASE WHEN EXISTS (SELECT 1 FROM %3 Q WHERE Q.LAB_NO = "
        "X.LAB_NO "
        "AND Q.LAB_DATE = :pDAY) THEN 1 ELSE 0 END) AS REG_CNT FROM LABS X GROUP BY X.DEPT) "
        "SELECT A.SORT_ORD, A.DEPT_CODE AS AFF_CODE, A.DEPT_CODE, A.DEPT_NAME AS AFF_NAME, A.R_CODE, A.R_NAME AS "
        "AFFR_NAME, "
        "SUBSTR(A.R_CODE, 1, 16) AS R_TEAM_CODE, SUBSTR(A.R_CODE, 1, %4) AS R_BON_CODE, "
        "COALESCE(C.EMP_CNT, 0) AS EMP_CNT, CASE WHEN COALESCE(C.REG_CNT, 0) = COALESCE(C.EMP_CNT, 0) THEN 'Y' ELSE "
        "'N' END "
        "AS EXIST_YN, CASE WHEN %5 THEN 'Y' ELSE 'N' END AS TEAM_APPR_YN, CASE WHEN %5 THEN 'Ｏ' ELSE 'Ｘ' END AS "
        "TEAM_APPR_OX, "
        "CASE WHEN %5 THEN 'Y' ELSE 'N' END AS PART_APPR_YN, CASE WHEN %5 THEN 'Ｏ' ELSE 'Ｘ' END AS PART_APPR_OX "
        "FROM %6 A LEFT JOIN CNT C ON C.DEPT = A.DEPT_CODE WHERE %7 %8 ORDER BY A.SORT_ORD, A.DEPT_CODE")
        .arg(labourerDeptSql(screen, QStringLiteral("L"), QStringLiteral(":pDAY")),
            labour::UnderContractSql(QStringLiteral("L"), QStringLiteral(":pDAY")), table,
            screen == Screen::Results ? QStringLiteral("12") : QStringLiteral("16"), teamApproved,
            DeptAsOfSQL(SqlExpr(asOf), accounting),
            screen == Screen::Results ? QStringLiteral("A.DEPT_TYPE NOT IN ('0', '1')")
                                      : QStringLiteral("A.DEPT_TYPE <> '0'"),
            rightsFilter.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + rightsFilter);
}

// pTO occurs as a parameter of its own only in the statement of the results, so it is bound only
// there. The application screens date their departments by pDAY.
void TfrmLabourOtDay::prepareDepartments(const QString &day, const QString &rightsFilter)
{
    qryQuery->prepare(DepartmentsSQL(m_screen, WorkVar.ToDate, rightsFilter));
    qryQuery->bind(QStringLiteral("pDAY"), day);
    if (m_screen == Screen::Results)
        qryQuery->bind(QStringLiteral("pTO"), WorkVar.ToDate);
}

// Starts from the labourer, joins his plan or attendance row of the day, and left-joins his
// overtime row. A labourer without overtime therefore still appears, with REG_YN 'N', ready for a
// first entry. With the default inner join a labourer who has no plan or attendance row is left
// out; withoutPlan turns it into a left join.
QString TfrmLabourOtDay::LabourerRowsSQL(Screen screen, bool withoutPlan, const QString &deptSql)
{
    const bool results = screen == Screen::Results;
    // The day's kind and shift part: the attendance row on the results, else the plan.
    const QString source = results ? QStringLiteral("QG100MS P ON P.LAB_NO = L.LAB_NO AND P.LAB_DATE = :pDAY")
                                   : QStringLiteral("QG115MS P ON P.LAB_NO = L.LAB_NO AND P.PLAN_DATE = :pDAY");
    // With :pDEPT_CODE the whole list reads the shifts of one department; with L.WORK_AREA the
    // department varies by row, so labourers in one list can have different shift times.
    const QString shiftDept
        = screen == Screen::Accounting ? QStringLiteral("L.WORK_AREA") : QStringLiteral(":pDEPT_CODE");
    // Used twice in the select, for the code and for the name look-up, whichever department the
    // screen groups by.
    const QString acct = labour::LabAcctDeptAtSql(QStringLiteral("L"), QStringLiteral(":pDAY"));
    QStringList marks;
    // Each pass adds two columns, for SECT_APPR the raw Q.SECT_APPR_YN and its display mark.
    // Without an overtime row the raw flag is null, which the tests against 'Y' treat as not
    // approved.
    for (const char *flag : { "SECT_APPR", "BON_APPR", "AFF_APPR", "FINA_APPR", "PART_APPR" })
        marks << QStringLiteral("Q.%1_YN").arg(QLatin1String(flag))
              << lib::flagMarkColumnSql(QStringLiteral("Q"), QLatin1String(flag));
    // The first arg call fills %1 to %9 and the second %10 to %12, so no fragment passed to the
    // first may contain a percent sign followed by a digit. The shift S is the newest one dated on
    // or before the day: with shifts dated the 1st and the 20th, the 10th takes that of the 1st.
    // Missing shift hours become '0', so the creation can calculate with them. BIGO is a typed
    // null on the results, which keeps the column present for the shared grid layout.
    return QStringLiteral(
        "SELECT L.LAB_NO, L.LAB_K_NAME, %1 AS CONT_NAME, CASE WHEN Q.LAB_NO IS NULL THEN 'N' ELSE 'Y' END AS REG_YN, "
        "%2 AS PLAN_DATE, Q.LAB_DATE, P.WORK_KIND, %3 AS WORK_KIND_NAME, %4 AS BIGO, Q.BGN_TIME, Q.END_TIME, "
        "Q.DAY_E_OT, "
        "Q.DAY_N_OT, %5, P.WORK_PART, %6 AS WORK_PART_NAME, L.WORK_AREA, COALESCE(S.WORK_N_TIME, '0') AS WORK_N_TIME, "
        "COALESCE(S.WORK_O_TIME, '0') AS WORK_O_TIME, S.WORK_S_TIME, S.WORK_E_TIME, Q.OT_REAS, %7 AS ACCT_DEPT, "
        "(SELECT Z.AFF_DEPT_NAME FROM QA160MS Z WHERE Z.AFF_DEPT_CODE = %7) AS ACCT_NAME "
        "FROM QG010MS L %12 %8 LEFT JOIN %9 Q ON Q.LAB_NO = L.LAB_NO AND Q.LAB_DATE = :pDAY "
        "LEFT JOIN QB010MS S ON S.DEPT_CODE = %10 AND S.WORK_PART = P.WORK_PART AND S.WORK_DATE = "
        "(SELECT MAX(S2.WORK_DATE) FROM QB010MS S2 WHERE S2.DEPT_CODE = %10 AND S2.WORK_PART = P.WORK_PART "
        "AND S2.WORK_DATE <= :pDAY) "
        "WHERE EXISTS (SELECT 1 FROM QG060MS W WHERE W.LAB_NO = L.LAB_NO AND W.STAN_DATE <= :pDAY) AND %11 = "
        ":pDEPT_CODE "
        "ORDER BY L.LAB_NO, L.DEPT_CODE")
        .arg(labour::ContNameSql(QStringLiteral("L.CONT_TYPE")),
            results ? QStringLiteral("P.LAB_DATE") : QStringLiteral("P.PLAN_DATE"),
            procs::labour::workKindNameSql(QStringLiteral("P.WORK_KIND"),
                results ? procs::labour::KindView::OvertimeResult : procs::labour::KindView::OvertimePlan),
            results ? QStringLiteral("CAST(NULL AS VARCHAR(1))") : QStringLiteral("Q.BIGO"),
            marks.join(QStringLiteral(", ")),
            CodeNameSQL(QStringLiteral("Q043"), SqlExpr(QStringLiteral("P.WORK_PART"))), acct, source, tableOf(screen))
        .arg(shiftDept,
            deptSql.isEmpty() ? labourerDeptSql(screen, QStringLiteral("L"), QStringLiteral(":pDAY")) : deptSql,
            withoutPlan ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN"));
}

// The accepted kinds widen from screen to screen: kind 4 is refused on the application by date but
// accepted on the other two, and kind 5 only on the results. An empty kind, as for a labourer
// without a plan row, is refused everywhere.
bool TfrmLabourOtDay::kindEditable(const QString &kind) const
{
    switch (m_screen) {
    case Screen::Application:
        return kind == u"0";
    case Screen::Accounting:
        return kind == u"0" || kind == u"4";
    case Screen::Results:
        return kind == u"0" || kind == u"4" || kind == u"5";
    }
    // Reached only by a value outside the enum, since every enumerator returns above.
    return false;
}

void TfrmLabourOtDay::InputStateSet(int)
{
    // The rights start at 0 and are only raised below, so an inactive or empty list, or Mode 0,
    // leaves all three off.
    AllowEdit = 0;
    AllowDelete = 0;
    AllowExcel = 0;
    const bool hr = isHr();
    if (Mode != 0 && cdsDef->isActive() && !cdsDef->isEmpty()) {
        AllowExcel = hr ? 1 : 0;
        // All three conditions must hold for an edit; a delete also needs an existing row. An open
        // row of kind 0 with REG_YN 'N' can thus be edited but, outside personnel, not deleted.
        if (!WorkVar.OtClosed && field("AFF_APPR_YN") != u"Y" && kindEditable(field("WORK_KIND"))) {
            AllowEdit = 1;
            AllowDelete = field("REG_YN") == u"Y" ? 1 : 0;
            chkRest_Time_YN->setChecked(true);
        }
        // Personnel users delete applications whatever their state (the closing still refuses).
        if (hr && application())
            AllowDelete = 1;
    }
}

// The leading colons reach the free function, which this method of the same name hides inside the
// class.
bool TfrmLabourOtDay::CheckOtOpen(const QString &operation)
{
    return ::CheckOtOpen(WorkVar, operation);
}

QString TfrmLabourOtDay::headApprovalRefusal() const
{
    // Personnel users are not bound by the heads' approvals, so neither count is run for them.
    if (isHr())
        return {};
    const QString d = day();
    // Rows of labourers whose affiliated department is a team or section of the tree at the
    // period's end.
    const QString rows = QStringLiteral("SELECT COUNT(*) FROM QG105MS Q JOIN QG010MS L ON L.LAB_NO = Q.LAB_NO JOIN (")
        + GetDeptTreeSql(WorkVar.ToDate, QStringLiteral("N")) + QStringLiteral(") T ON T.AFF_CODE = ")
        + labour::LabDeptAtSql(QStringLiteral("L"), QStringLiteral(":pDAY"))
        + QStringLiteral(" WHERE Q.LAB_DATE = :pDAY AND T.DEPT_TYPE IN ('2', '3') AND ");
    // The division is asked before the team, so a day approved on both levels reports the division
    // head's approval.
    db::Query division(dbsDB(), rows + QStringLiteral("Q.BON_APPR_YN = 'Y' AND T.R_SECT_CODE = :pSECT"));
    division.bind(QStringLiteral("pDAY"), d).bind(QStringLiteral("pSECT"), deptField("R_TEAM_CODE").left(16)).exec();
    if (division.next() && division.int64(0) > 0)
        return QStringLiteral("[") + d + QStringLiteral("] 이미 본부장 OT 결재가 완료 되었습니다.");
    db::Query team(dbsDB(), rows + QStringLiteral("Q.SECT_APPR_YN = 'Y' AND T.R_TEAM_CODE = :pTEAM"));
    team.bind(QStringLiteral("pDAY"), d).bind(QStringLiteral("pTEAM"), deptField("R_CODE")).exec();
    if (team.next() && team.int64(0) > 0)
        return QStringLiteral("[") + d + QStringLiteral("] 이미 팀장 OT 결재가 완료 되었습니다.");
    return {};
}

// Collects the reason to refuse first and opens the row only when editAllowed accepts. With no row
// to edit, the form goes to state 1 instead.
void TfrmLabourOtDay::DoEdit()
{
    m_hours->reset();
    if (!cdsDef->isActive() || cdsDef->isEmpty()) {
        Mode = 1;
        return SetInputState(1);
    }
    // The results are refused in a closed month before the day lock; the applications check the
    // lock and then the heads' approvals.
    QString refusal = hrApprovedDayRefusal();
    // The heads' approvals cost up to two more queries, so they are asked only when the day itself
    // is not refused, and an earlier reason is never overwritten.
    if (refusal.isEmpty() && application())
        refusal = headApprovalRefusal();
    if (!editAllowed(refusal))
        return;
    chkRest_Time_YN->setChecked(true);
    // DoSave recalculates an application's hours from its times, so typed hours or a changed rest
    // setting must not be possible here.
    if (application()) {
        chkRest_Time_YN->setEnabled(false);
        dedDAY_E_OT->setEnabled(false);
        dedDAY_N_OT->setEnabled(false);
    }
    SetInputState(3);
    startRowEdit();
}

void TfrmLabourOtDay::ControlEnter(QWidget *control)
{
    TfrmOtDayLists::ControlEnter(control);
    m_hours->enter(control);
}

// Raised extended hours are checked on leaving the other times.
void TfrmLabourOtDay::ControlExit(QWidget *control)
{
    // The base computes the hours on leaving the end time; here only the raised extended hours.
    TfrmOtDayLists::ControlExit(control);
    // The last argument is an empty action: nothing more has to follow here once the hours have
    // been checked. Outside modes 2 and 3 the check is told that no row is being entered.
    if (control != dedEND_TIME)
        m_hours->exit(control, Mode == 2 || Mode == 3, [] {});
}

void TfrmLabourOtDay::ControlKeyPress(QWidget *control, QChar &key)
{
    // The key is passed by reference and m_hours sees it first, so the base receives whatever
    // m_hours has left in it.
    m_hours->keyPress(control, key);
    TfrmOtDayLists::ControlKeyPress(control, key);
}

// The steps run from cheap to costly: state of the form, recalculation, field checks, duplicate
// look-up, weekly limit, write. Any refusal returns before writeRow, so nothing has been written
// by then and the row stays as entered.
void TfrmLabourOtDay::DoSave()
{
    // Save pressed from a raised extended hour: the refusal on leaving the field stands.
    if (m_hours->raised() || !cdsDef->isEditing())
        return;
    // An application's hours are those the row's times give, whichever time was typed last.
    if (application())
        CalcOtHours();
    // Both are filled by checkRowFields and hold usable values only after it has returned true.
    QString extended;
    QString night;
    if (!checkRowFields(false, overtime::OtSigns::BothNegative, extended, night))
        return;
    // Only a row not yet registered is looked up; a registered one would find itself and be
    // refused as its own duplicate.
    if (field("REG_YN") != u"Y" && existsOtRow(personNo()))
        return showDuplicate();
    if (application()) {
        if (const auto refusal = overtime::checkWeekOnSave(
                dbsDB(), personNo(), day(), WorkVar.Today, decimalOf(extended), isHr(), overtime::labourOtTables())) {
            MsgBox(refusal->message, refusal->caption, MsgError);
            return;
        }
    }
    // BIGO goes along only for applications, as the results list it as a constant null.
    writeRow(extended, night, application() ? QStringList { QStringLiteral("BIGO") } : QStringList {},
        overtime::kOtUpperInsertFlags);
}

void TfrmLabourOtDay::DoDelete()
{
    if (!registeredForDelete() || !CheckOtOpen(QStringLiteral("삭제")))
        return;
    // Personnel users can delete a row that already carries the SECT_APPR approval, so they are
    // asked with a question that mentions it.
    const QString question = isHr() && field("SECT_APPR_YN") == u"Y"
        ? QStringLiteral("이미 부문장 결재가 완료 되었습니다.\r정말 삭제 하시겠습니까?")
        : QStringLiteral("삭제 하시겠습니까?");
    deleteRow(
        question, application() ? QStringList { QStringLiteral("BIGO"), QStringLiteral("PLAN_DATE") } : QStringList {});
    // REG_YN shows whether the shared delete went through. If it is not 'N', the row still stands
    // and its marks must stay.
    if (field("REG_YN") != u"N")
        return;
    // The two levels the shared delete does not know.
    cdsDef->edit();
    // The labourer remains in the list, because his line comes from the plan or attendance and not
    // from the overtime row. Without this reset he would keep showing approvals of a row that is
    // gone.
    for (const QString &flag : { QStringLiteral("BON_APPR"), QStringLiteral("FINA_APPR") }) {
        cdsDef->fieldByName(flag + QStringLiteral("_YN")).setAsString(QStringLiteral("N"));
        cdsDef->fieldByName(flag + QStringLiteral("_OX")).setAsString(overtime::kOpenMark);
    }
    cdsDef->post();
}

// Writes the shift's own overtime for the current labourer without opening the row for editing.
// DoEdit and DoSave are not involved, so the refusals are repeated here, each one ending the click
// with its own message.
void TfrmLabourOtDay::bbtCreatePlanClick()
{
    if (!application() || !cdsDef->isActive() || cdsDef->isEmpty())
        return;
    const QString d = day();
    // Creation writes an application like a save: the gates of Edit, then the week.
    if (!CheckOtOpen(QStringLiteral("생성"))
        || !labour::otCreationAllowed(
            d, field("WORK_KIND_NAME"), field("AFF_APPR_YN") == u"Y", kindEditable(field("WORK_KIND")))
        || labour::otDayLocked(tableOf(m_screen), d))
        return;
    const QString labNo = personNo();
    // Read before readDates() runs, so the closing message names the labourer just handled even if
    // the current row has changed by then.
    const QString name = personName();
    if (field("REG_YN") == u"Y" || existsOtRow(labNo))
        return showDuplicate();
    // The limit is judged on two figures together, the hours already applied for in that week and
    // the shift's WORK_O_TIME about to be added.
    const overtime::OtWeek week = overtime::WeekAppliedHours(dbsDB(), labNo, d, overtime::labourOtTables());
    if (const auto capped = overtime::checkGenerationCap(decimalOf(field("WORK_O_TIME")), week.extendedHours)) {
        MsgBox(capped->message, capped->caption, MsgError);
        return;
    }
    const overtime::OtRowKey key { tableOf(m_screen), d, labNo, QStringLiteral("LAB_DATE"), QStringLiteral("LAB_NO") };
    // The look-up above cannot rule out a second insert by someone else, so the insert runs in a
    // transaction and a failure is rolled back before any message appears.
    dbsDB().beginIfNone();
    try {
        overtime::insertShiftOvertime(
            { d, labNo, field("WORK_S_TIME"), field("WORK_E_TIME"), decimalOf(field("WORK_O_TIME")).toString(),
                decimalOf(field("WORK_N_TIME")).toString(), QStringLiteral("근무조OT(야간외)"), {} },
            key);
    } catch (const db::DbError &e) {
        // Another workstation inserted the row since the look-up.
        dbsDB().rollback();
        // Code 1 is treated as the duplicate described above and gets the usual message; any other
        // database error goes on to the caller, already rolled back.
        if (e.nativeCode() != 1)
            throw;
        return showDuplicate();
    }
    // Committed before the message box, so the transaction does not stay open while the user reads
    // it.
    dbsDB().commit();
    SaveOk = 1;
    readDates();
    MsgBox(QStringLiteral("[") + name + QStringLiteral("] 연장근로 생성이 완료 되었습니다."), QStringLiteral("OT생성"),
        MsgInformation);
}

void TfrmLabourOtDay::bbtOTPrintClick()
{
    auto *viewer = new TfrmQGP275();
    // Day and department are passed as bracketed text: day D and department C give "/rp [D][C]".
    viewer->ReportParams
        = QStringLiteral("/rp [") + day() + QStringLiteral("][") + deptField("AFF_CODE") + QStringLiteral("]");
    viewer->ReportKind = QStringLiteral("3");
    viewer->show();
}

void TfrmLabourOtDay::rgrDefColumnTitleClick(int column)
{
    // The applications sort by accounting department, the results by contract ("직위").
    const QStringList sortable { QStringLiteral("LAB_NO"), QStringLiteral("LAB_K_NAME"),
        application() ? QStringLiteral("ACCT_NAME") : QStringLiteral("CONT_NAME"), QStringLiteral("BGN_TIME") };
    // value() yields an empty column for an index out of range; its empty name is not in the list,
    // so such a click does nothing.
    const QString name = rgrDef->columns().value(column).field;
    if (cdsDef->isActive() && sortable.contains(name))
        cdsDef->setIndexFieldNames(name);
}
