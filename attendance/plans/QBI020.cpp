/*
 * Shows one employee's plan month day by day and stores each changed day in QB020MS. A change
 * comes from the toolbar edit or from a grid menu; both end in DoSave, which may then ask for a
 * paired day. On the way it passes a chain of rules, each giving a verdict that apply() shows and
 * whose aftermath it carries out on the kind field. For this, keepKind must run before the kind is
 * changed, and PlanChangeSource must tell whether the kind or just shift and meal changed. WorkVar
 * and AnnualLeaveLimitDate belong to the searched month and are set by the search before the rules
 * use them.
 */
#include "attendance/plans/QBI020.h"

#include "database/procs/attendance/PlanGeneration.h"
#include "workforce/DayGrids.h"
#include "workforce/StaffSearch.h"

#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QAction>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QRadioButton>
#include <cmath>

using namespace insa;
using namespace insa::attendance::plan;
using forms::Builder;

namespace {

const QList<const char *> kPlanFlags { "TEAM_APPR_YN", "BON_APPR_YN", "AFF_APPR_YN", "FINA_APPR_YN" };
// Listed in the same order as kPlanFlags: each flag holds 'Y' or 'N' and its mark is what the grid
// shows for it. A new approval step needs an entry in both lists, in the table and in the day
// query.
const QList<const char *> kPlanMarks { "TEAM_APPR_OX", "BON_APPR_OX", "AFF_APPR_OX", "FINA_APPR_OX" };

// Codes that only the screens set or that are typed: never offered by the menus and look-ups.
const QString kPlanKindsNotOffered = workforce::typedOnlyKinds();

} // namespace

// The base supplies the common controls and this constructor decides their order. The parts of the
// base that a later step uses, such as cdsDef from buildLists, have to be built before the input
// panel binds to them.
TfrmQBI020::TfrmQBI020(QWidget *parent)
    : TfrmPlanScreen(PlanTable::Monthly, parent)
{
    setObjectName(QStringLiteral("frmQBI020"));
    // Controls
    Builder s(panSearch);
    buildSearchEmployee(s);
    buildSearchMonth(s);
    buildSearchKinds(s);
    s.label(QStringLiteral("lblRestDays"), QStringLiteral("당월발생휴무:"));
    wlbRestDays = s.label(QStringLiteral("wlbRestDays"), QString());
    wlbRestDays->setMinimumWidth(40);

    Builder disp(panDisp);
    auto top = disp.row();
    buildGenerationPeriod(top);
    dtxPLAN_DATE = top.label(QStringLiteral("dtxPLAN_DATE"), QString());
    dtxDAY_OF_WEEK = top.label(QStringLiteral("dtxDAY_OF_WEEK"), QString());
    dtxWORK_KIND = top.label(QStringLiteral("dtxWORK_KIND"), QString());
    auto lists = disp.row();
    buildLists(lists,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 55 },
            { QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 55 },
            { QStringLiteral("EMP_JOB"), QStringLiteral("담당업무"), 70 },
            { QStringLiteral("ANN_STAY_NAME"), QStringLiteral("재직"), 45 } },
        { { QStringLiteral("FDATE"), QStringLiteral("계획일자"), 80 },
            { QStringLiteral("DAY_OF_WEEK"), QStringLiteral("요일"), 35 },
            { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 60 },
            { QStringLiteral("WORK_PART_NAME"), QStringLiteral("근무조"), 60 },
            { QStringLiteral("WORK_REM"), QStringLiteral("비   고"), 100 },
            { QStringLiteral("REPL_DATE"), QStringLiteral("대체일자"), 75 },
            { QStringLiteral("MEAL_CNT"), QStringLiteral("간편식수량"), 65 },
            { QStringLiteral("TEAM_APPR_OX"), QStringLiteral("팀장결재"), 55 },
            { QStringLiteral("BON_APPR_OX"), QStringLiteral("본부장결재"), 65 },
            { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사결재"), 55 },
            { QStringLiteral("FINA_APPR_OX"), QStringLiteral("최종결재"), 55 } });
    panYear = disp.panel(QStringLiteral("panYear"), widgets::Panel::Bevel::Raised);
    Builder year(panYear, new QVBoxLayout(panYear));
    year.label(QStringLiteral("lblYearTitle"), QStringLiteral("[년차 입력 현황]"));
    year.label(QStringLiteral("lblYearHint"), QStringLiteral("※삭제하고 싶은 입력날짜를 더블클릭 하세요."));
    cdsYear = Builder::dataSet(this, QStringLiteral("cdsYear"));
    rgrYear = year.grid(QStringLiteral("rgrYear"), cdsYear,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("PLAN_DATE"), QStringLiteral("계획일자"), 80 },
            { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 60 } });
    bbtYearCancel = year.button(QStringLiteral("bbtYearCancel"), QStringLiteral("취소(F8)"));
    // The panel stays hidden until openYearPanel finds leave days to list; a new search and its
    // cancel button hide it again.
    panYear->hide();
    rgrYear->setEditTriggers(QAbstractItemView::NoEditTriggers);

    addDayFields({ { "IWOL_YN", 1 }, { "BON_APPR_YN", 1 }, { "BON_APPR_OX", 2 }, { "HOLIDAY_NAME", 100 }, { "MEAL", 1 },
        { "MEAL_CNT", 10 }, { "S_TIME", 2 } });

    Builder in(panInput);
    buildKindAndShift(in);
    dedFDATE = in.dbEdit(QStringLiteral("dedFDATE"), QStringLiteral("계획일자"), cdsDef, QStringLiteral("FDATE"), 80);
    dedDAY_OF_WEEK = in.dbEdit(
        QStringLiteral("dedDAY_OF_WEEK"), QStringLiteral("요일"), cdsDef, QStringLiteral("DAY_OF_WEEK"), 40);
    for (widgets::DBEdit *e : { dedFDATE, dedDAY_OF_WEEK })
        e->setReadOnly(true);

    bbtCreatePlan = addBarButton(QStringLiteral("bbtCreatePlan"), QStringLiteral("계획생성"));
    buildMenusAndHooks();
    popMeal = new QMenu(this);
    popMeal->setObjectName(QStringLiteral("popMeal"));
    // The item carries the bare number as data and the text with its unit as caption. A choice
    // writes them to MEAL and MEAL_CNT, and the caption has the same form that the day query
    // builds: "1" and "1개".
    for (const char *meal : { "0", "1", "2" }) {
        QAction *item = popMeal->addAction(QLatin1String(meal) + QStringLiteral("개"));
        item->setObjectName(QStringLiteral("pmiMeal") + QLatin1String(meal));
        item->setData(QLatin1String(meal));
    }

    // Hooks of the screen's own controls
    connect(bbtYearCancel, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI020::bbtYearCancelClick));
    connect(rgrYear, &QAbstractItemView::doubleClicked, this, widgets::handler(this, &TfrmQBI020::rgrYearDblClick));
    for (widgets::Grid *g : { rgrEmp, rgrYear })
        connect(g, &widgets::Grid::titleClicked, this,
            widgets::handler(this, [this, g](int column) { rgrDefColumnTitleClick(g, column); }));
    connect(popMeal, &QMenu::triggered, this, widgets::handler(this, &TfrmQBI020::PlanMenuItemClick));
}

void TfrmQBI020::fillMenus()
{
    // The kind menu leaves out '42' for HR as well, while kindsNotOffered withholds it from other
    // users only. The exclusions are a piece of an SQL list, so each addition brings its own comma
    // and quotes.
    workforce::fillCodeMenu(popWork, QStringLiteral("Q045"), kPlanKindsNotOffered + QStringLiteral(", '42'"));
    fillPartMenu(QString());
}

// Users outside HR are not offered the substitute rest days and kind '51'.
QString TfrmQBI020::kindsNotOffered() const
{
    return hr() ? kPlanKindsNotOffered : kPlanKindsNotOffered + QStringLiteral(", '41', '42', '51'");
}

void TfrmQBI020::searchStarts()
{
    panYear->hide();
}

void TfrmQBI020::monthSet()
{
    // Counts the rest days of the searched period, so WorkVar must already hold the new dates.
    // DoSave counts them again for its balance check and does not read this label.
    wlbRestDays->setText(
        QString::number(monthRestDays(dbsDB(), WorkVar.FromDate, WorkVar.ToDate)) + QStringLiteral("개"));
    // Joins the year of the plan month with ITEM1 of kind '32'. If ITEM1 were 09-30, any month of
    // 2024 would give 2024-09-30. It is worked out once per search and then used by the edit, the
    // save, the delete and the menu.
    AnnualLeaveLimitDate = WorkVar.Month.left(4) + QStringLiteral("-")
        + db::Query::scalar(dbsDB(), QStringLiteral("SELECT ITEM1 FROM ZX010MS WHERE HEAD = 'Q045' AND DETAIL = '32'"));
}

void TfrmQBI020::deptShown()
{
    // The shifts on offer differ by department, so the menu is filled again before the employees
    // are opened. With no day given it uses the end of the plan month.
    fillPartMenu(QString());
}

QString TfrmQBI020::employeeListSql() const
{
    // Employees are listed under the department they belonged to on :pTO_DATE, not under today's.
    // Duty code '09' is sorted as '99' and so comes after the lower codes. The text put in for %1
    // must end with its own comma, because C.EMP_JOB follows it directly.
    return QStringLiteral("SELECT %1 C.EMP_JOB, C.EMP_AFF_DEPT_CODE AS EMP_DEPT, "
                          "CASE WHEN C.EMP_DUTY_CODE = '09' THEN '99' ELSE C.EMP_DUTY_CODE END AS DUTY_SORT "
                          "FROM QA010MS C WHERE %2 = :pDEPT_CODE %3 "
                          "ORDER BY DUTY_SORT, C.EMP_ACC_DEPT_CODE DESC, C.EMP_CLS_CODE, C.EMP_POS_CODE, C.EMP_NO")
        .arg(EmpColumnsSQL(EmpColsBasic, QStringLiteral("C"), SqlExpr(":pTO_DATE"), true),
            AnnAsOfSQL(SqlExpr("C.EMP_NO"), SqlExpr(":pTO_DATE"), QStringLiteral("ANN_AFF_DEPT_CODE")),
            employeeConditions());
}

void TfrmQBI020::dayShown(bool shown)
{
    if (!shown) {
        for (widgets::Label *l : { dtxPLAN_DATE, dtxDAY_OF_WEEK, dtxWORK_KIND })
            l->clear();
        return;
    }
    dtxPLAN_DATE->setText(cur("FDATE"));
    dtxDAY_OF_WEEK->setText(cur("DAY_OF_WEEK"));
    // A day without a plan has no kind; the test keeps an empty "[] " from being shown for it.
    dtxWORK_KIND->setText(cur("WORK_KIND").isEmpty()
            ? QString()
            : QStringLiteral("[") + cur("WORK_KIND") + QStringLiteral("] ") + cur("WORK_KIND_NAME"));
}

// Leaving the kind edit warns about the week's rest days and a national holiday.
bool TfrmQBI020::kindLeft(const QString &kind)
{
    // Marks the change as one of the kind, so that DoSave also checks the month's rest balance.
    // The two rules run in order and the second is skipped when the first refuses, so the user
    // sees one message at a time.
    PlanChangeSource = ChangeSource::WorkKind;
    return apply(weeklyRestOnEdit(loadWeek(dbsDB(), PlanTable::Monthly, emp("EMP_NO"), cur("FDATE")), kind, hr()))
        && apply(nationalHoliday(nationalHolidays(dbsDB()), cur("FDATE"), kind, After::Refocus));
}

// Remembers the kind and its name for restoreKind. It has to run before the field is overwritten;
// DoEdit, the menu choice and the step to a paired day each call it at that point.
void TfrmQBI020::keepKind()
{
    FKeptKind = cur("WORK_KIND");
    FKeptKindName = cur("WORK_KIND_NAME");
}

void TfrmQBI020::pairDayReached()
{
    keepKind();
}

// One 'Y' among the four approval steps is enough. A day not yet stored has empty flags and counts
// as not approved.
bool TfrmQBI020::approved() const
{
    for (const char *flag : kPlanFlags)
        if (cur(flag) == QLatin1String("Y"))
            return true;
    return false;
}

QString TfrmQBI020::now()
{
    // A set NowForRules takes the place of the clock. Otherwise the time comes from the database
    // server, so deadlines do not depend on the workstation's clock. Keep the format:
    // rgrDefMouseDown parses it back.
    if (!NowForRules.isEmpty())
        return NowForRules;
    return dbsDB().serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

void TfrmQBI020::InputStateSet(int state)
{
    // The lists stay usable in each input state; an edit locks just the day grid, in DoEdit.
    panDisp->setEnabled(true);
    AllowEdit = 0;
    AllowDelete = 0;
    FMayGenerate = false;
    // A closed month stops everybody, an approved day stops those outside HR. Editing is allowed
    // on a day without a plan too, since DoSave then inserts it, but deleting needs a stored row
    // (REG_YN 'Y').
    if (Mode != 0 && cdsDef->isActive() && !cdsDef->isEmpty() && !WorkVar.WorkClosed && (hr() || !approved())) {
        AllowEdit = 1;
        AllowDelete = cur("REG_YN") == QLatin1String("Y") ? 1 : 0;
        FMayGenerate = true;
    }
    bbtCreatePlan->setEnabled(FMayGenerate && state != 2 && state != 3);
}

// Lets the base show the message first. On a refusal it then carries out what the verdict asks
// for, so callers merely have to stop when it returns false.
bool TfrmQBI020::apply(const Verdict &v)
{
    if (TfrmPlanScreen::apply(v))
        return true;
    const bool editing = cdsDef->isActive() && cdsDef->isEditing();
    switch (v.after) {
    case After::Nothing:
        break;
    case After::Restore:
        restoreKind();
        break;
    // These three empty the kind, provided the row is being edited; a refusal met before the edit
    // leaves the record alone. BlockSave also switches the save button off and moves the focus to
    // cancel, ClearAndRefocus returns to the kind edit, and Clear does nothing more.
    case After::Clear:
    case After::ClearAndRefocus:
    case After::BlockSave:
        if (editing) {
            setCur("WORK_KIND", QString());
            setCur("WORK_KIND_NAME", QString());
        }
        if (v.after == After::BlockSave) {
            bbtSave->setEnabled(false);
            bbtCancel->setFocus(Qt::OtherFocusReason);
        } else if (v.after == After::ClearAndRefocus) {
            dedWORK_KIND->setFocus(Qt::OtherFocusReason);
        }
        break;
    case After::Refocus:
        dedWORK_KIND->setFocus(Qt::OtherFocusReason);
        break;
    }
    return false;
}

void TfrmQBI020::restoreKind()
{
    // Rules can refuse before the row is put into edit; nothing has been changed then and there is
    // nothing to put back.
    if (!cdsDef->isActive() || !cdsDef->isEditing())
        return;
    setCur("WORK_KIND", FKeptKind);
    setCur("WORK_KIND_NAME", FKeptKindName);
}

// The department's shifts in use with the hours in force on the day (the plan month's last day
// when no day is given), then "없음".
void TfrmQBI020::fillPartMenu(const QString &day)
{
    // Clearing the menu deletes the actions it owns, so a pointer to an earlier item must not be
    // kept across a refill.
    popPart->clear();
    const QString dept = cdsDept->isActive() && !cdsDept->isEmpty()
        ? cdsDept->fieldByName(QStringLiteral("DEPT_CODE")).asString()
        : QString();
    // For each shift the inner query picks the latest row not after the day, and USE_YN is tested
    // on that row. With 'Y' from 1 January and 'N' from 1 March, the shift is offered on 15
    // February but not on 15 March; it does not fall back on the older row. ITEM15 is sorted as a
    // number, so 10 comes after 9.
    db::Query q(dbsDB(),
        QStringLiteral(
            "SELECT H.WORK_PART, %1 AS PART_NAME, H.WORK_S_TIME, H.WORK_E_TIME, %2 AS SORT_KEY FROM QB010MS H "
            "WHERE H.DEPT_CODE = :pDEPT_CODE AND H.USE_YN = 'Y' AND H.WORK_DATE = (SELECT MAX(H2.WORK_DATE) "
            "FROM QB010MS H2 WHERE H2.DEPT_CODE = H.DEPT_CODE AND H2.WORK_PART = H.WORK_PART "
            "AND H2.WORK_DATE <= :pDAY) ORDER BY TO_NUM(%2), H.WORK_PART")
            .arg(CodeNameSQL(QStringLiteral("Q043"), SqlExpr("H.WORK_PART")),
                CodeNameSQL(QStringLiteral("Q043"), SqlExpr("H.WORK_PART"), {}, QStringLiteral("ITEM15"))));
    q.bind(QStringLiteral("pDEPT_CODE"), dept.isEmpty() ? QStringLiteral("----") : dept);
    // The given day comes first, then the end of the searched period. Before a search a far-off
    // day is used, which takes the latest row of each shift.
    q.bind(QStringLiteral("pDAY"),
        day.isEmpty() ? (WorkVar.ToDate.isEmpty() ? QStringLiteral("2100-01-01") : WorkVar.ToDate) : day);
    q.exec();
    // Turns the stored "0900" into "09:00". PlanMenuItemClick cuts the shift name out of the
    // brackets of the finished caption, so the form "[name] start ~ end" must be kept, for '99' as
    // well.
    auto hhmm = [](const QString &t) { return t.left(2) + QStringLiteral(":") + t.mid(2, 2); };
    auto add = [this](const QString &code, const QString &caption) {
        QAction *item = popPart->addAction(caption);
        item->setObjectName(QStringLiteral("pmi") + code);
        item->setToolTip(code);
        item->setData(code);
    };
    while (q.next())
        add(q.str(0),
            QStringLiteral("[") + q.str(1) + QStringLiteral("] ") + hhmm(q.str(2)) + QStringLiteral(" ~ ")
                + hhmm(q.str(3)));
    add(QStringLiteral("99"), QStringLiteral("[없음] ") + QString(13, u' '));
}

// The employee's days of the plan month, stored or not.
void TfrmQBI020::openPlanDays()
{
    // The date list leads and the plan is joined to it, so a day without a plan still gives a row,
    // with REG_YN 'N'. The conditions on P must stay in the ON part; in a WHERE they would drop
    // those days. S_TIME is the start hour of the shift in force on that day and is needed by the
    // meal check. The '%이월%' pattern survives arg() because no digit follows its percent signs.
    const QString sql = QStringLiteral(
        "SELECT CASE WHEN P.EMP_NO IS NULL THEN 'N' ELSE 'Y' END AS REG_YN, P.PLAN_MONT, P.EMP_NO, P.PLAN_DATE, "
        "D.FDATE, "
        "DAY_OF_WEEK(D.FDATE) AS DAY_OF_WEEK, P.WORK_KIND, %1 AS WORK_KIND_NAME, P.WORK_PART, "
        "CASE WHEN P.WORK_PART = '99' THEN '없음' ELSE %2 END AS WORK_PART_NAME, "
        "(SELECT MAX(W.WORK_DATE) FROM QB040MS W WHERE W.EMP_NO = :pEMP_NO AND W.WORK_DATE = D.FDATE) AS WORK_DATE, "
        "P.WORK_REM, CASE WHEN P.WORK_REM LIKE '%이월%' THEN 'Y' ELSE 'N' END AS IWOL_YN, "
        "P.TEAM_APPR_YN, %3 AS TEAM_APPR_OX, P.BON_APPR_YN, %4 AS BON_APPR_OX, P.AFF_APPR_YN, %5 AS AFF_APPR_OX, "
        "P.FINA_APPR_YN, %6 AS FINA_APPR_OX, P.REPL_DATE, P.WORK_REPL_KIND, "
        "CASE WHEN DAY_OF_WEEK(D.FDATE) IN ('토', '일') THEN NULL ELSE COALESCE((SELECT MAX(Z.HOLIDAY_NAME) FROM "
        "ZX020MS Z "
        "WHERE Z.CALN_DATE = REPLACE(D.FDATE, '-', '')), (SELECT MAX(X.DETAIL_NAME) FROM ZX010MS X WHERE X.HEAD = "
        "'Z0013' "
        "AND X.DETAIL = REPLACE(D.FDATE, '-', ''))) END AS HOLIDAY_NAME, "
        "P.MEAL, CASE WHEN COALESCE(P.MEAL, '') = '' THEN NULL ELSE P.MEAL || '개' END AS MEAL_CNT, "
        "(SELECT SUBSTR(H.WORK_S_TIME, 1, 2) FROM QB010MS H WHERE H.DEPT_CODE = :pEMP_DEPT AND H.WORK_PART = "
        "P.WORK_PART "
        "AND H.WORK_DATE = (SELECT MAX(H2.WORK_DATE) FROM QB010MS H2 WHERE H2.DEPT_CODE = H.DEPT_CODE "
        "AND H2.WORK_PART = H.WORK_PART AND H2.WORK_DATE <= D.FDATE)) AS S_TIME "
        "FROM %7 D LEFT JOIN QB020MS P ON P.PLAN_MONT = :pPLAN_MONT AND P.EMP_NO = :pEMP_NO AND P.PLAN_DATE = D.FDATE "
        "ORDER BY D.FDATE")
                            .arg(CodeNameSQL(QStringLiteral("Q045"), SqlExpr("P.WORK_KIND")),
                                CodeNameSQL(QStringLiteral("Q043"), SqlExpr("P.WORK_PART")),
                                approvalMarkSql(QStringLiteral("P.TEAM_APPR_YN")),
                                approvalMarkSql(QStringLiteral("P.BON_APPR_YN")),
                                approvalMarkSql(QStringLiteral("P.AFF_APPR_YN")),
                                approvalMarkSql(QStringLiteral("P.FINA_APPR_YN")),
                                DateListSQL(WorkVar.Month, WorkVar.PayDay));
    // The shown day has to be read before the list is closed; openDays uses it to return to the
    // same row.
    const QString day = cdsDef->isActive() && !cdsDef->isEmpty() ? cur("FDATE") : QString();
    cdsDef->close();
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pEMP_NO"), emp("EMP_NO"));
    qryQuery->bind(QStringLiteral("pEMP_DEPT"), emp("EMP_DEPT"));
    qryQuery->bind(QStringLiteral("pPLAN_MONT"), WorkVar.Month);
    openDays(day);
}

void TfrmQBI020::DoEdit()
{
    if (!CanChangePlan(QStringLiteral("수정"))) {
        Mode = 1;
        SetInputState(1);
        return;
    }
    if (!hr()) {
        // Tests the kind the day has now, before anything is typed, so a day whose present kind is
        // past its limit cannot be changed into another. DoSave tests the new kind.
        const QString kind = cur("WORK_KIND");
        if (!apply(kind51Deadline(cur("FDATE"), kind, WorkVar.Today, false))
            || !apply(annualLeaveLimit(kind, WorkVar.Today, AnnualLeaveLimitDate, false))
            || !apply(carriedOverLeave(kind, cur("IWOL_YN") == QLatin1String("Y"), false, false))) {
            Mode = 1;
            SetInputState(1);
            return;
        }
    }
    // From here the old kind can be restored. The day grid is locked so that the row cannot move
    // away under the edit; DoSave opens it after the commit and bbtCancelClick on a cancel, while
    // a refused save leaves it locked because the edit goes on.
    keepKind();
    SetInputState(3);
    cdsDef->edit();
    rgrDef->setEnabled(false);
    dedWORK_KIND->setFocus(Qt::OtherFocusReason);
}

void TfrmQBI020::DoSave()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    // A save can start with the cursor still in one of these edits; its text is then not in the
    // record yet and is moved there first.
    for (widgets::DBEdit *e : { dedWORK_KIND, dedWORK_PART })
        if (e->hasFocus())
            e->updateField();
    const bool isHr = hr();
    const QString day = cur("FDATE");
    const QString empNo = emp("EMP_NO");
    const QString kind = cur("WORK_KIND").trimmed().toUpper();
    db::Connection &db = dbsDB();
    if (workMenuActive() && !apply(weeklyDeadline(day, procs::attendance::weeklyPeriodOf(db, day), now(), isHr)))
        return;
    if (!isHr
        && (!apply(annualLeaveLimit(kind, WorkVar.Today, AnnualLeaveLimitDate, false))
            || !apply(carriedOverLeave(kind, cur("IWOL_YN") == QLatin1String("Y"), false, false))))
        return;
    if (kind.size() != 2) {
        Refuse(dedWORK_KIND, QStringLiteral("근태구분을 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    if (!apply(menstrualLeave(kind, emp("EMP_SEX_TYPE"))))
        return;
    // Leaving the kind edit only warns; the save itself keeps '36' off the national holidays.
    if (!apply(nationalHoliday(nationalHolidays(db), day, kind, After::Refocus)))
        return;
    if (!CanChangePlan(QStringLiteral("저장")))
        return;
    const bool isNew = cur("REG_YN") != QLatin1String("Y");
    // The list may have been loaded a while ago, so a day shown as empty is looked up again:
    // another user may have stored it since, and the INSERT would then meet an existing row.
    if (isNew && alreadyStored(db, empNo, day, QStringLiteral("(사용자가 해당 자료를 이미 등록하였습니다)")))
        return;
    // A change of shift or meal leaves the kind as it was and uses up no further rest day, so the
    // balance is not asked for.
    if (PlanChangeSource != ChangeSource::ShiftOrMeal
        && !apply(monthlyRestBalance(kind, Decimal::fromInt64(monthRestDays(db, WorkVar.FromDate, WorkVar.ToDate)),
            restDaysUsed(db, PlanTable::Monthly, empNo, WorkVar.FromDate, WorkVar.ToDate), isHr)))
        return;
    if (workMenuActive()
        && !apply(regularLeave(kind,
            kindDaysInLeaveYear(
                db, PlanTable::Monthly, empNo, QStringLiteral("33"), WorkVar.Month.left(4), WorkVar.PayDay.toInt()),
            regularLeaveLimit(db), After::ClearAndRefocus)))
        return;
    // The day's overtime application goes with the change; an approved one stops it.
    if (workMenuActive() && !apply(overtimeLock(db, WorkVar.Month, empNo, day, QStringLiteral("저장"))))
        return;
    // The checks that can refuse all lie above this line, so a refusal leaves no transaction begun
    // here. The removal of the overtime application and the plan row are committed together.
    db.beginIfNone();
    if (workMenuActive()) {
        db::Query q(db, QStringLiteral("DELETE FROM QB060MS WHERE EMP_NO = :pEMP_NO AND WORK_DATE = :pWORK_DATE"));
        q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pWORK_DATE"), day).exec();
    }
    // A new day starts with its four approvals at 'N'. The UPDATE does not touch them, so an
    // approved day changed by HR keeps its approvals.
    db::Query q(db,
        isNew
            ? QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART, WORK_REM, MEAL, "
                             "TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN, U_EMP_NO, U_DATE, U_IP) VALUES "
                             "(:pPLAN_MONT, :pEMP_NO, :pPLAN_DATE, :pWORK_KIND, :pWORK_PART, :pWORK_REM, :pMEAL, "
                             "'N', 'N', 'N', 'N', :pU_EMP_NO, :pU_DATE, :pU_IP)")
            : QStringLiteral(
                "UPDATE QB020MS SET WORK_KIND = :pWORK_KIND, WORK_PART = :pWORK_PART, WORK_REM = :pWORK_REM, "
                "MEAL = :pMEAL, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                "WHERE PLAN_MONT = :pPLAN_MONT AND EMP_NO = :pEMP_NO AND PLAN_DATE = :pPLAN_DATE"));
    // A new row belongs to the searched month, a stored one keeps the month it was saved under,
    // which is part of the UPDATE's key.
    const QString month = isNew ? WorkVar.Month : cur("PLAN_MONT");
    q.bind(QStringLiteral("pPLAN_MONT"), month)
        .bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pPLAN_DATE"), day)
        .bind(QStringLiteral("pWORK_KIND"), kind)
        .bind(QStringLiteral("pWORK_PART"), cur("WORK_PART"))
        .bind(QStringLiteral("pWORK_REM"), cur("WORK_REM"))
        .bind(QStringLiteral("pMEAL"), cur("MEAL"));
    forms::bindAudit(q);
    q.exec();
    markSaved(kind, isNew, month, empNo, day, kPlanFlags, kPlanMarks);
    db.commit();
    SaveOk = 1;
    rgrDef->setEnabled(true);
    // Comes after the commit, so the balance already includes the day just saved.
    if (kind == QLatin1String("32"))
        ShowAnnualLeaveBalance();
    SetInputState(1);
    // Must stay last: it can move the list to the neighbouring day and change that one, after
    // which cur() no longer reads the day saved here.
    pairAfterSave(kind);
}

void TfrmQBI020::bbtCancelClick()
{
    TfrmZQI020::bbtCancelClick();
    rgrDef->setEnabled(true);
    Chk_Create_date->setChecked(false);
    // In Qt, setChecked() does not emit clicked(), so the handler is called by hand to bring the
    // date edits in line with the cleared box.
    Chk_Create_dateClick();
}

void TfrmQBI020::DoDelete()
{
    if (!confirmDelete())
        return;
    const QString day = cur("PLAN_DATE");
    db::Connection &db = dbsDB();
    const QString kind = cur("WORK_KIND");
    // Users outside HR have to meet the same time limits for removing a day as for changing it.
    // The overtime lock below is tested for HR too.
    if (!hr()
        && (!apply(weeklyDeadline(day, procs::attendance::weeklyPeriodOf(db, day), now(), false))
            || !apply(annualLeaveLimit(kind, WorkVar.Today, AnnualLeaveLimitDate, false))
            || !apply(carriedOverLeave(kind, cur("IWOL_YN") == QLatin1String("Y"), false, true))
            || !apply(kind51Deadline(day, kind, WorkVar.Today, false))))
        return;
    if (!apply(overtimeLock(db, WorkVar.Month, emp("EMP_NO"), day, QStringLiteral("삭제"))))
        return;
    db.beginIfNone();
    db::Query ot(db, QStringLiteral("DELETE FROM QB060MS WHERE EMP_NO = :pEMP_NO AND WORK_DATE = :pWORK_DATE"));
    ot.bind(QStringLiteral("pEMP_NO"), emp("EMP_NO")).bind(QStringLiteral("pWORK_DATE"), day).exec();
    // Leaves the row in edit with these fields empty, which is why the marks can still be set
    // before finishDelete posts and commits. FDATE and the weekday are not cleared: the day stays
    // in the list as one without a plan.
    deleteDay(db,
        QList<const char *> { "PLAN_MONT", "EMP_NO", "PLAN_DATE", "WORK_KIND", "WORK_KIND_NAME", "WORK_PART",
            "WORK_PART_NAME", "WORK_DATE", "WORK_REM", "REPL_DATE", "MEAL", "MEAL_CNT" }
            + kPlanFlags);
    for (const char *mark : kPlanMarks)
        setCur(mark, QStringLiteral("Ｘ"));
    finishDelete(db);
}

void TfrmQBI020::rgrDefMouseDown(int column)
{
    // The menu is chosen by the column's caption, so these texts must match the titles given to
    // buildLists.
    const QString title = rgrDef->column(column).title;
    if (title == QStringLiteral("근무조")) {
        fillPartMenu(cur("FDATE"));
        GridMenu = popPart;
        return;
    }
    if (title != QStringLiteral("간편식수량")) {
        GridMenu = popWork;
        return;
    }
    if (hr()) {
        GridMenu = popMeal;
        return;
    }
    const QString name = cur("WORK_KIND_NAME");
    if (name != QStringLiteral("휴무") && name != QStringLiteral("년차")) {
        const QString start = cur("S_TIME");
        // Compares two-digit hours as text. A start of "00" or from "15" to "23" may order a meal;
        // "09" may not, nor may a day without a shift, whose hour is empty.
        if (!(start == QLatin1String("00") || (start >= QLatin1String("15") && start <= QLatin1String("23")))) {
            MsgBox(QStringLiteral("간편식 선택 불가"), QStringLiteral("간편식"), MsgInformation);
            return;
        }
    }
    // TERM: the day at midnight less the moment one day before now, in whole days.
    const QDateTime moment = QDateTime::fromString(now(), QStringLiteral("yyyy-MM-dd HH:mm")).addDays(-1);
    const QDateTime midnight(QDate::fromString(cur("FDATE"), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    // The rounding puts the limit at noon two days before. For the 12th, at 10:00 on the 10th the
    // span is 2.58 days, which rounds to 3 and passes; at 13:00 it is 2.46, rounds to 2 and is
    // refused.
    const double term = std::round(moment.secsTo(midnight) / 86400.0);
    if (term < 3) {
        MsgBox(QStringLiteral("간편식 선택 불가"), QStringLiteral("간편식"), MsgInformation);
        return;
    }
    GridMenu = popMeal;
}

void TfrmQBI020::PlanMenuItemClick(QAction *item)
{
    if (!item || !cdsDef->isActive() || cdsDef->isEmpty())
        return;
    const bool kindMenu = popWork->actions().contains(item);
    const bool isHr = hr();
    const QString current = cur("WORK_KIND");
    const QString day = cur("FDATE");
    // These rules look at the kind the day still has and run before the row is put into edit, so a
    // refusal needs no undoing. Shift and meal choices skip them and meet their checks in the
    // save.
    if (kindMenu && !isHr) {
        if (!apply(weeklyDeadline(day, procs::attendance::weeklyPeriodOf(dbsDB(), day), now(), false))
            || !apply(kind51Deadline(day, current, WorkVar.Today, false))
            || !apply(annualLeaveLimit(current, WorkVar.Today, AnnualLeaveLimitDate, false))
            || !apply(carriedOverLeave(current, cur("IWOL_YN") == QLatin1String("Y"), false, false))
            || !apply(approvalLock(approved(), false)))
            return;
    }
    GridMenu = kindMenu ? popWork : (popPart->actions().contains(item) ? popPart : popMeal);
    keepKind();
    if (!cdsDef->isEditing())
        cdsDef->edit();
    const QString code = item->data().toString();
    if (kindMenu) {
        setCur("WORK_KIND", code);
        // Skips the bracketed code and the blank in front of the name: for '32' that is five
        // characters, "[32] ".
        setCur("WORK_KIND_NAME", item->text().mid(code.size() + 3));
        PlanChangeSource = ChangeSource::WorkKind;
    } else if (GridMenu == popPart) {
        setCur("WORK_PART", code);
        // Takes the text between the brackets: in "[AB] 09:00 ~ 18:00" the closing bracket is at
        // index 3, so two characters from index 1 give "AB".
        setCur("WORK_PART_NAME", item->text().mid(1, item->text().indexOf(u']') - 1));
        PlanChangeSource = ChangeSource::ShiftOrMeal;
    } else {
        setCur("MEAL", code);
        setCur("MEAL_CNT", item->text());
        PlanChangeSource = ChangeSource::ShiftOrMeal;
    }
    if (kindMenu) {
        db::Connection &db = dbsDB();
        // Checked with the new kind already in the row, so that After::Restore has something to
        // put back. The substitute rule gets the former kind instead, because it is about leaving
        // that one. On a refusal dropChoice shows the stored day again.
        const bool ok = apply(regularLeave(code,
                            kindDaysInLeaveYear(db, PlanTable::Monthly, emp("EMP_NO"), QStringLiteral("33"),
                                WorkVar.Month.left(4), WorkVar.PayDay.toInt()),
                            regularLeaveLimit(db), After::Restore))
            && apply(nationalHoliday(nationalHolidays(db), day, code, After::Restore))
            && apply(substituteLock(current, cur("REPL_DATE"), isHr))
            && apply(weeklyRestOnMenu(loadWeek(db, PlanTable::Monthly, emp("EMP_NO"), day), code, isHr));
        if (!ok) {
            dropChoice();
            return;
        }
    }
    if (!saveAtOnce())
        return;
    Mode = 1;
    SetInputState(1);
}

void TfrmQBI020::ShowAnnualLeaveBalance()
{
    const AnnualLeaveBalance b
        = annualLeaveBalance(dbsDB(), PlanTable::Monthly, emp("EMP_NO"), WorkVar.Month, WorkVar.PayDay.toInt());
    // The message is left out after a shift or meal change, which does not alter the balance. The
    // list of leave days still opens for HR whenever the balance is below zero.
    if (PlanChangeSource != ChangeSource::ShiftOrMeal)
        MsgBox(annualLeaveText(b), QStringLiteral("잔여년차"), MsgError);
    if (b.balance() < Decimal() && hr())
        openYearPanel();
}

void TfrmQBI020::openYearPanel()
{
    cdsYear->close();
    // Lists the '32' days after the current day, whatever plan month they were saved under; the
    // current day itself is not included.
    qryQuery->prepare(
        QStringLiteral("SELECT P.EMP_NO, E.EMP_K_NAME, P.PLAN_DATE, %1 AS WORK_KIND_NAME FROM QB020MS P, QA010MS E "
                       "WHERE P.EMP_NO = :pEMP_NO AND E.EMP_NO = P.EMP_NO AND P.WORK_KIND = '32' "
                       "AND P.PLAN_DATE > :pPLAN_DATE ORDER BY P.PLAN_DATE, P.PLAN_MONT")
            .arg(CodeNameSQL(QStringLiteral("Q045"), SqlExpr("P.WORK_KIND"))));
    qryQuery->bind(QStringLiteral("pEMP_NO"), emp("EMP_NO"));
    qryQuery->bind(QStringLiteral("pPLAN_DATE"), cur("FDATE"));
    qryQuery->exec();
    cdsYear->open(*qryQuery);
    qryQuery->close();
    if (cdsYear->isEmpty()) {
        MsgBox(QStringLiteral("입력된 연차가 없습니다."), QStringLiteral("입력완료"), MsgInformation);
        cdsYear->close();
        return;
    }
    panYear->show();
}

void TfrmQBI020::rgrYearDblClick()
{
    if (!cdsYear->isActive() || cdsYear->isEmpty())
        return;
    const QString day = cdsYear->fieldByName(QStringLiteral("PLAN_DATE")).asString();
    if (MsgBox(empLine() + QStringLiteral("\r") + QStringLiteral("근태일자 : ") + day + QStringLiteral("\r")
                + QStringLiteral("년차를") + QStringLiteral("\r\r") + QStringLiteral("삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    db::Connection &db = dbsDB();
    db.beginIfNone();
    // The day is removed by employee and date, without the plan month. The day list is opened
    // again afterwards, as the removed day may be one of those shown.
    db::Query q(db, QStringLiteral("DELETE FROM QB020MS WHERE EMP_NO = :pEMP_NO AND PLAN_DATE = :pPLAN_DATE"));
    q.bind(QStringLiteral("pEMP_NO"), emp("EMP_NO")).bind(QStringLiteral("pPLAN_DATE"), day).exec();
    db.commit();
    openPlanDays();
    bbtYearCancelClick();
}

void TfrmQBI020::bbtYearCancelClick()
{
    cdsYear->close();
    panYear->hide();
}

void TfrmQBI020::rgrDefColumnTitleClick(widgets::Grid *grid, int column)
{
    // Serves both the employee and the leave list, so it sorts the data set of the clicked grid by
    // that column's field.
    grid->dataSet()->setIndexFieldNames(grid->column(column).field);
}
