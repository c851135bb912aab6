/*
 * Shows and changes the work plan of one employee for one plan month, day by day. A search fills
 * three linked lists in turn: departments, the employees of the chosen department and the days of
 * the chosen employee, with cdsDefAfterScroll passing control from one to the next. A day is
 * changed through the input panel (DoEdit, then DoSave) or through a grid menu, where
 * PlanMenuItemClick sets the fields and calls the same DoSave. The rules return verdicts that
 * apply shows and acts on. DoSave reports success through SaveOk alone, so a caller sets it to 0
 * first and tests it afterwards.
 */
#include "attendance/QBI020.h"

#include "attendance/PlanGeneration.h"
#include "attendance/StaffSearch.h"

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

// The same mark that planMarkSql gives for a flag other than 'Y'. DoSave and DoDelete write it
// into the row themselves, so both have to stay equal or a changed row would look different after
// the next load.
const QString kPlanUnapproved = QStringLiteral("Ｘ");
// The two lists run in the same order: a stored Y/N flag and the mark shown for it. approved()
// reads the flags, and DoSave and DoDelete reset both lists, so a further approval step needs an
// entry in each.
const char *const kPlanFlags[] = { "TEAM_APPR_YN", "BON_APPR_YN", "AFF_APPR_YN", "FINA_APPR_YN" };
const char *const kPlanMarks[] = { "TEAM_APPR_OX", "BON_APPR_OX", "AFF_APPR_OX", "FINA_APPR_OX" };

// A day without a stored plan has a NULL flag; NULL = 'Y' is not true, so such a day falls to ELSE
// and shows 'Ｘ'.
QString planMarkSql(const QString &flag)
{
    return QStringLiteral("CASE WHEN %1 = 'Y' THEN 'Ｏ' ELSE 'Ｘ' END").arg(flag);
}

// Codes that only the screens set or that are typed: never offered by the menus and look-ups.
const QString kPlanKindsNotOffered = QStringLiteral("'04', '08', '13', '15', '20', '31', '37', '38', '91', '92'");

} // namespace

// Creates the controls, data sets and signal connections, but runs no query. Whatever needs the
// database, such as the working month, the menus' entries and the look-ups, waits for FormCreate.
TfrmQBI020::TfrmQBI020(QWidget *parent)
    : TfrmZQI020(parent)
{
    setObjectName(QStringLiteral("frmQBI020"));
    setWindowTitle(QStringLiteral("개인별 근무계획"));
    // Controls
    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(80);
    medSearchPLAN_MONT
        = s.maskEdit(QStringLiteral("medSearchPLAN_MONT"), QStringLiteral("계획년월"), QStringLiteral("9999-99;0;_"), 70);
    const attendance::EmpKindRadios kinds = attendance::addEmpKindRadios(s);
    grpSearchEMP_KIND_CODE = kinds.group;
    rbtSearchEMP_KIND_CODE_All = kinds.all;
    rbtSearchEMP_KIND_CODE_02 = kinds.regular;
    rbtSearchEMP_KIND_CODE_03 = kinds.contract;
    s.label(QStringLiteral("lblRestDays"), QStringLiteral("당월발생휴무:"));
    wlbRestDays = s.label(QStringLiteral("wlbRestDays"), QString());
    wlbRestDays->setMinimumWidth(40);

    Builder disp(panDisp);
    auto top = disp.row();
    Chk_Create_date = top.check(QStringLiteral("Chk_Create_date"), QStringLiteral("계획생성기간"));
    medSearchWORK_BGN_DATE_From = top.dateEdit(QStringLiteral("medSearchWORK_BGN_DATE_From"));
    top.label(QStringLiteral("lblCreateTo"), QStringLiteral("~"));
    medSearchWORK_END_DATE_From = top.dateEdit(QStringLiteral("medSearchWORK_END_DATE_From"));
    dtxPLAN_DATE = top.label(QStringLiteral("dtxPLAN_DATE"), QString());
    dtxDAY_OF_WEEK = top.label(QStringLiteral("dtxDAY_OF_WEEK"), QString());
    dtxWORK_KIND = top.label(QStringLiteral("dtxWORK_KIND"), QString());
    auto lists = disp.row();
    auto hidden = [](const char *field) {
        widgets::GridColumn c(QLatin1String(field), QString(), 0);
        c.visible = false;
        return c;
    };
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    rgrDept = lists.grid(QStringLiteral("rgrDept"), cdsDept,
        { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 120 }, { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 40 },
            hidden("DEPT_CODE") });
    rgrDept->setFixedWidth(150);
    cdsEmp = Builder::dataSet(this, QStringLiteral("cdsEmp"));
    rgrEmp = lists.grid(QStringLiteral("rgrEmp"), cdsEmp,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 }, { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 55 }, { QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 55 },
            { QStringLiteral("EMP_JOB"), QStringLiteral("담당업무"), 70 }, { QStringLiteral("ANN_STAY_NAME"), QStringLiteral("재직"), 45 } });
    rgrEmp->setFixedWidth(250);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    rgrDef = lists.grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("FDATE"), QStringLiteral("계획일자"), 80 }, { QStringLiteral("DAY_OF_WEEK"), QStringLiteral("요일"), 35 },
            { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 60 },
            { QStringLiteral("WORK_PART_NAME"), QStringLiteral("근무조"), 60 },
            { QStringLiteral("WORK_REM"), QStringLiteral("비   고"), 100 }, { QStringLiteral("REPL_DATE"), QStringLiteral("대체일자"), 75 },
            { QStringLiteral("MEAL_CNT"), QStringLiteral("간편식수량"), 65 },
            { QStringLiteral("TEAM_APPR_OX"), QStringLiteral("팀장결재"), 55 },
            { QStringLiteral("BON_APPR_OX"), QStringLiteral("본부장결재"), 65 },
            { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사결재"), 55 },
            { QStringLiteral("FINA_APPR_OX"), QStringLiteral("최종결재"), 55 } });
    rgrDef->setFixedColumns(2);
    lists.layout()->setStretchFactor(rgrDef, 10);
    panYear = disp.panel(QStringLiteral("panYear"), widgets::Panel::Bevel::Raised);
    Builder year(panYear, new QVBoxLayout(panYear));
    year.label(QStringLiteral("lblYearTitle"), QStringLiteral("[년차 입력 현황]"));
    year.label(QStringLiteral("lblYearHint"), QStringLiteral("※삭제하고 싶은 입력날짜를 더블클릭 하세요."));
    cdsYear = Builder::dataSet(this, QStringLiteral("cdsYear"));
    rgrYear = year.grid(QStringLiteral("rgrYear"), cdsYear,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 }, { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("PLAN_DATE"), QStringLiteral("계획일자"), 80 },
            { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 60 } });
    bbtYearCancel = year.button(QStringLiteral("bbtYearCancel"), QStringLiteral("취소(F8)"));
    panYear->hide();
    // The grids take no typing. A day changes through the bound edits of the input panel or the
    // context menus, which both pass the checks of DoSave.
    for (widgets::Grid *g : { rgrDept, rgrEmp, rgrDef, rgrYear })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The fields the input panel binds to, so that it knows them before the first search.
    for (const auto &[name, size] : { std::pair { "REG_YN", 1 }, std::pair { "PLAN_MONT", 6 }, std::pair { "EMP_NO", 8 },
             std::pair { "PLAN_DATE", 10 }, std::pair { "FDATE", 10 }, std::pair { "DAY_OF_WEEK", 2 },
             std::pair { "WORK_KIND", 2 }, std::pair { "WORK_KIND_NAME", 100 }, std::pair { "WORK_PART", 3 },
             std::pair { "WORK_PART_NAME", 100 }, std::pair { "WORK_DATE", 10 }, std::pair { "WORK_REM", 200 },
             std::pair { "IWOL_YN", 1 }, std::pair { "TEAM_APPR_YN", 1 }, std::pair { "TEAM_APPR_OX", 2 },
             std::pair { "BON_APPR_YN", 1 }, std::pair { "BON_APPR_OX", 2 }, std::pair { "AFF_APPR_YN", 1 },
             std::pair { "AFF_APPR_OX", 2 }, std::pair { "FINA_APPR_YN", 1 }, std::pair { "FINA_APPR_OX", 2 },
             std::pair { "REPL_DATE", 10 }, std::pair { "WORK_REPL_KIND", 10 }, std::pair { "HOLIDAY_NAME", 100 },
             std::pair { "MEAL", 1 }, std::pair { "MEAL_CNT", 10 }, std::pair { "S_TIME", 2 } })
        cdsDef->addField(QLatin1String(name), data::FieldType::String, size);

    Builder in(panInput);
    auto kind = in.row();
    dedWORK_KIND = kind.dbEdit(QStringLiteral("dedWORK_KIND"), QStringLiteral("근태구분"), cdsDef, QStringLiteral("WORK_KIND"), 40);
    ppwWORK_KIND = kind.add<TPopupBtn>(QStringLiteral("ppwWORK_KIND"));
    dedWORK_KIND_NAME = kind.dbEdit(QStringLiteral("dedWORK_KIND_NAME"), QString(), cdsDef, QStringLiteral("WORK_KIND_NAME"), 100);
    auto part = in.row();
    dedWORK_PART = part.dbEdit(QStringLiteral("dedWORK_PART"), QStringLiteral("근무조"), cdsDef, QStringLiteral("WORK_PART"), 40);
    ppwWORK_PART = part.add<TPopupBtn>(QStringLiteral("ppwWORK_PART"));
    dedWORK_PART_NAME = part.dbEdit(QStringLiteral("dedWORK_PART_NAME"), QString(), cdsDef, QStringLiteral("WORK_PART_NAME"), 100);
    dmmWORK_REM = in.dbMemo(QStringLiteral("dmmWORK_REM"), QStringLiteral("비고"), cdsDef, QStringLiteral("WORK_REM"));
    dedFDATE = in.dbEdit(QStringLiteral("dedFDATE"), QStringLiteral("계획일자"), cdsDef, QStringLiteral("FDATE"), 80);
    dedDAY_OF_WEEK = in.dbEdit(QStringLiteral("dedDAY_OF_WEEK"), QStringLiteral("요일"), cdsDef, QStringLiteral("DAY_OF_WEEK"), 40);
    // The names and the day are shown beside the codes but not typed: the names follow from the
    // codes, and the day comes from the chosen row.
    for (widgets::DBEdit *e : { dedWORK_KIND_NAME, dedWORK_PART_NAME, dedFDATE, dedDAY_OF_WEEK })
        e->setReadOnly(true);

    bbtCreatePlan = addBarButton(QStringLiteral("bbtCreatePlan"), QStringLiteral("계획생성"));
    popWork = new QMenu(this);
    popWork->setObjectName(QStringLiteral("popWork"));
    popPart = new QMenu(this);
    popPart->setObjectName(QStringLiteral("popPart"));
    popMeal = new QMenu(this);
    popMeal->setObjectName(QStringLiteral("popMeal"));
    // The digit kept as data goes to MEAL and the caption to MEAL_CNT. The caption has to match
    // what openPlanDays builds from MEAL, so that '1' reads '1개' before and after a reload.
    for (const char *meal : { "0", "1", "2" }) {
        QAction *item = popMeal->addAction(QLatin1String(meal) + QStringLiteral("개"));
        item->setObjectName(QStringLiteral("pmiMeal") + QLatin1String(meal));
        item->setData(QLatin1String(meal));
    }
    GridMenu = popWork;
    rgrDef->setContextMenuPolicy(Qt::CustomContextMenu);

    // There is nothing to add on this screen: a day without a plan is already a row with REG_YN
    // 'N', and saving it inserts the plan. The inherited buttons are therefore hidden and
    // disabled, and their Allow flags are set to 0.
    for (widgets::Button *b : { bbtAdd, bbtPrint, bbtPreview, bbtExcel }) {
        b->hide();
        b->setEnabled(false);
    }
    AllowAdd = AllowPrint = AllowPreview = AllowExcel = 0;

    // Hooks of the controls
    connect(bbtCreatePlan, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI020::bbtCreatePlanClick));
    connect(Chk_Create_date, &QCheckBox::clicked, this, widgets::handler(this, &TfrmQBI020::Chk_Create_dateClick));
    connect(bbtYearCancel, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI020::bbtYearCancelClick));
    connect(rgrYear, &QAbstractItemView::doubleClicked, this, widgets::handler(this, &TfrmQBI020::rgrYearDblClick));
    // The press reaches rgrDefMouseDown before the context menu is requested, so GridMenu already
    // fits the clicked column when the next handler opens it.
    connect(rgrDef, &QAbstractItemView::pressed, this,
        widgets::handler(this, [this](const QModelIndex &index) { rgrDefMouseDown(index.column()); }));
    connect(rgrDef, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (GridMenu)
            GridMenu->popup(rgrDef->viewport()->mapToGlobal(at));
    });
    // A click on a title sorts the employee and annual leave lists. The day list is left out and
    // keeps its date order, on which pairAfterSave relies when it looks for the neighbouring day.
    for (widgets::Grid *g : { rgrEmp, rgrYear })
        connect(g, &widgets::Grid::titleClicked, this,
            widgets::handler(this, [this, g](int column) { rgrDefColumnTitleClick(g, column); }));
    for (QMenu *menu : { popWork, popPart, popMeal })
        connect(menu, &QMenu::triggered, this, widgets::handler(this, &TfrmQBI020::PlanMenuItemClick));
}

void TfrmQBI020::FormCreate()
{
    TfrmZQI020::FormCreate();
    AfterScroll(cdsDef) = [this](QObject *sender) { cdsDefAfterScroll(sender); };
    OnChange(edtSearchEMP_NO) = [this](QObject *sender) { edtSearchEMP_NOChange(sender); };
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO, nullptr, nullptr, cdsDef);
    rgrDef->setDrawCellHandler([this](int row, int column, widgets::CellStyle &style) { drawCell(rgrDef, row, column, style); });
    // Without a working month the set-up ends here, and the month edit, the menus and the look-ups
    // below stay unfilled.
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchPLAN_MONT->setText(WorkVar.CurMonth);
    rbtSearchEMP_KIND_CODE_All->setChecked(true);
    GridMenu = popWork;
    fillWorkMenu();
    fillPartMenu(QString());
    SetEmpPopup(ppwSearchEMP_NO, {}, RightAll, 2, {}, false, {}, {}, {}, 2);
    // The look-up is set again at each mouse release on its button, because the plan month may
    // have been retyped since the last time.
    ppwSearchEMP_NO->OnMouseUp = [this](QObject *) { configureSearchEmpPopup(); };
    // Users outside HR are not offered the substitute rest days and kind '51'.
    const QString excluded = hr() ? kPlanKindsNotOffered : kPlanKindsNotOffered + QStringLiteral(", '41', '42', '51'");
    SetCodePopup(ppwWORK_KIND, 0, QStringLiteral("Q045"), SqlExpr(QStringLiteral("and DETAIL not in (%1)").arg(excluded)), 2);
    SetCodePopup(ppwWORK_PART, 0, QStringLiteral("Q043"), {}, 2);
    for (widgets::MaskEdit *e : { medSearchWORK_BGN_DATE_From, medSearchWORK_END_DATE_From })
        e->setEnabled(false);
    SetPlanButtons(0);
}

// Decides the wide or narrow path in many rules here: users with this right skip several
// deadlines, may change approved days and may order meals without the time limits.
bool TfrmQBI020::hr() const
{
    return HasDeptRight(RightAffiliation, {});
}

// A closed data set gives empty text, so callers can compare a field without first asking whether
// a list is open.
QString TfrmQBI020::cur(const char *field) const
{
    return cdsDef->isActive() ? cdsDef->fieldByName(QLatin1String(field)).asString() : QString();
}

// Writes to the current row of cdsDef. The callers put the row into edit first or test isEditing,
// so a new caller has to do the same.
void TfrmQBI020::setCur(const char *field, const QString &value)
{
    cdsDef->fieldByName(QLatin1String(field)).setAsString(value);
}

// Unlike cur, this also tests for an empty list, since the employee number goes straight into
// queries and into the lines of the message boxes.
QString TfrmQBI020::emp(const char *field) const
{
    return cdsEmp->isActive() && !cdsEmp->isEmpty() ? cdsEmp->fieldByName(QLatin1String(field)).asString() : QString();
}

QString TfrmQBI020::empLine() const
{
    return QStringLiteral("사원번호 : [") + emp("EMP_NO") + QStringLiteral("] ") + emp("EMP_K_NAME");
}

// One 'Y' among the four flags is enough. A day that is not stored has no flags and counts as not
// approved.
bool TfrmQBI020::approved() const
{
    for (const char *flag : kPlanFlags)
        if (cur(flag) == QLatin1String("Y"))
            return true;
    return false;
}

QString TfrmQBI020::now()
{
    // A filled NowForRules takes the place of the server's clock in the deadline rules. It has to
    // be in the form yyyy-MM-dd HH:mm, because rgrDefMouseDown parses the result with exactly that
    // pattern.
    if (!NowForRules.isEmpty())
        return NowForRules;
    return dbsDB().serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The employee look-up of the plan month: employees other than kind '01' in service in its period.
void TfrmQBI020::configureSearchEmpPopup()
{
    // The month is read from the edit and not from WorkVar, so the look-up follows a month that
    // was typed but not searched yet.
    attendance::SetMonthEmpPopup(ppwSearchEMP_NO, this, medSearchPLAN_MONT->editText(), WorkVar, RightAll);
}

// The argument `mode` and the member Mode are two things. Mode being 0 means that nothing may be
// changed; `mode` tells the state the buttons are set for, and 2 or 3 just switches plan
// generation off. DoEdit passes 3 while a row is being changed.
void TfrmQBI020::SetPlanButtons(int mode)
{
    panDisp->setEnabled(true);
    RecordCount = cdsDef->isActive() ? cdsDef->recordCount() : 0;
    ShowRecordCount(RecordCount, cdsDef, this, nullptr, !cdsDef->isEditing());
    AllowEdit = 0;
    AllowDelete = 0;
    FMayGenerate = false;
    // An open month and a current day are needed by everybody; approval stops users outside HR
    // alone. Delete also needs a stored row, so a day with REG_YN 'N' can be edited but not
    // deleted.
    if (Mode != 0 && cdsDef->isActive() && !cdsDef->isEmpty() && !WorkVar.WorkClosed && (hr() || !approved())) {
        AllowEdit = 1;
        AllowDelete = cur("REG_YN") == QLatin1String("Y") ? 1 : 0;
        FMayGenerate = true;
    }
    SetButtonState();
    bbtCreatePlan->setEnabled(FMayGenerate && mode != 2 && mode != 3);
}

// Gathers the state for the general rule whether a day may be changed, and shows the refusal
// through apply. `action` is the word for the message, such as 수정 or 삭제.
bool TfrmQBI020::CanChangePlan(const QString &action)
{
    // The month may have been closed since the search, so an open one is asked again. Once found
    // closed it stays so in WorkVar until the next search refills the record.
    if (!WorkVar.WorkClosed)
        WorkVar.WorkClosed = IsWorkClosed(WorkVar.Month, 0);
    ChangeGate gate;
    gate.planMonth = WorkVar.Month;
    gate.curMonth = WorkVar.CurMonth;
    gate.workClosed = WorkVar.WorkClosed;
    gate.hr = hr();
    gate.day = cur("FDATE");
    // WORK_DATE was read with the list. For users outside HR the table is asked as well, so
    // attendance recorded after the list was loaded counts too; the || spares that query when the
    // loaded row already has attendance.
    gate.hasAttendance = !cur("WORK_DATE").isEmpty()
        || (!gate.hr && !gate.day.isEmpty() && hasDailyAttendance(dbsDB(), emp("EMP_NO"), gate.day));
    return apply(canChangePlan(gate, action));
}

// Shows a verdict's message and carries out its follow-up. Text and result are separate: a passed
// verdict may still carry a text, which is then a mere notice, and true is returned. The follow-up
// in v.after runs for a refusal alone.
bool TfrmQBI020::apply(const Verdict &v)
{
    if (!v.text.isEmpty())
        MsgBox(v.text, v.caption, v.box == BoxKind::Information ? MsgInformation : MsgError);
    if (v.passed)
        return true;
    const bool editing = cdsDef->isActive() && cdsDef->isEditing();
    switch (v.after) {
    case After::Nothing:
        break;
    case After::Restore:
        restoreKind();
        break;
    case After::Clear:
    case After::ClearAndRefocus:
    case After::BlockSave:
        // The kind can be emptied just while the row is being edited; in other states the stored
        // value stays as it is.
        if (editing) {
            setCur("WORK_KIND", QString());
            setCur("WORK_KIND_NAME", QString());
        }
        // BlockSave empties the kind, disables saving and moves the focus to the cancel button,
        // whereas ClearAndRefocus sends the user back to type another kind. Plain Clear leaves the
        // focus where it is.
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

// Puts back the kind that was kept before the change. DoEdit, PlanMenuItemClick and pairAfterSave
// fill FKeptKind and FKeptKindName before they change the row; without that, the kind of an
// earlier day would come back.
void TfrmQBI020::restoreKind()
{
    if (!cdsDef->isActive() || !cdsDef->isEditing())
        return;
    setCur("WORK_KIND", FKeptKind);
    setCur("WORK_KIND_NAME", FKeptKindName);
}

void TfrmQBI020::DoSearch()
{
    if (!IsValidDate(medSearchPLAN_MONT->editText() + QStringLiteral("-01"), false)) {
        MsgBox(QStringLiteral("계획년월을 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
        medSearchPLAN_MONT->setFocus();
        Mode = 0;
        SetButtonState();
        return;
    }
    // The number is kept as it was at the search. openDepts and openEmployees use this copy, so
    // typing in the edit afterwards does not change the lists while the user moves through the
    // departments.
    FSearchEmpNo = edtSearchEMP_NO->text().trimmed();
    // A search for one employee covers both kinds; a kind left chosen from before could hide him.
    if (!FSearchEmpNo.isEmpty())
        rbtSearchEMP_KIND_CODE_All->setChecked(true);
    SetPlanButtons(0);
    // A new search starts at the top of the lists, so the places remembered from the last one are
    // dropped before openDepts.
    FRememberDept.clear();
    FRememberEmp.clear();
    panYear->hide();
    InitWorkVar(WorkVar, medSearchPLAN_MONT->text(), this);
    wlbRestDays->setText(QString::number(monthRestDays(dbsDB(), WorkVar.FromDate, WorkVar.ToDate)) + QStringLiteral("개"));
    // The year of the plan month is put before ITEM1 of code '32': for month 202403 an ITEM1 of
    // 12-20 would give 2024-12-20. The annual leave rules compare today's date with this value in
    // DoEdit, DoSave, DoDelete and the menu.
    AnnualLeaveLimitDate = WorkVar.Month.left(4) + QStringLiteral("-")
        + db::Query::scalar(dbsDB(), QStringLiteral("SELECT ITEM1 FROM ZX010MS WHERE HEAD = 'Q045' AND DETAIL = '32'"));
    openDepts();
    SetPlanButtons(1);
}

// openDepts and openEmployees share these conditions, so the head count of a department and the
// list of its employees agree. A condition added to one statement alone would break that. Both
// callers have to bind :pFROM_DATE and :pTO_DATE.
QString TfrmQBI020::employeeConditions() const
{
    QString sql = InServiceSQL(SqlExpr(":pFROM_DATE"), SqlExpr(":pTO_DATE"), {}, QStringLiteral("C"))
        + QStringLiteral(" AND C.EMP_KIND_CODE <> '01' ");
    if (rbtSearchEMP_KIND_CODE_02->isChecked())
        sql += EmpKindFilter(EmpKindContract, QStringLiteral("C"));
    else if (rbtSearchEMP_KIND_CODE_03->isChecked())
        sql += EmpKindFilter(EmpKindOther, QStringLiteral("C"));
    // Employees under a work exception over the whole period are not planned.
    sql += WorkExceptionFilter(SqlExpr("C.EMP_NO"), SqlExpr(":pTO_DATE"), SqlExpr(":pFROM_DATE"), WorkExcpWork, {}, true, true);
    // :pEMP_NO enters the text in this case alone, which is why the callers ask hasParam before
    // they bind it.
    if (!FSearchEmpNo.isEmpty())
        sql += QStringLiteral(" AND C.EMP_NO = :pEMP_NO ");
    return sql;
}

void TfrmQBI020::openDepts()
{
    const QString rights = DeptRightsFilter(RightAll, FSearchEmpNo.isEmpty() ? 2 : 0, {}, true, QStringLiteral("A"), {},
        FSearchEmpNo, WorkVar.FromDate, WorkVar.ToDate);
    // EMPS places each employee in the department of his order as of the last day of the period,
    // the same expression by which openEmployees picks its rows. Somebody who moved during the
    // month is thus counted once, in his later department.
    const QString sql
        = QStringLiteral("WITH EMPS AS (SELECT C.EMP_NO, %1 AS DEPT_CODE FROM QA010MS C WHERE 1 = 1 %2) "
                         "SELECT A.SORT_ORD, A.DEPT_CODE, A.DEPT_NAME, A.R_NAME, "
                         "(SELECT COUNT(*) FROM EMPS E WHERE E.DEPT_CODE = A.DEPT_CODE) AS EMP_CNT "
                         "FROM %3 A WHERE A.DEPT_TYPE <> '0' %4 ORDER BY A.SORT_ORD, A.DEPT_CODE")
              .arg(AnnAsOfSQL(SqlExpr("C.EMP_NO"), SqlExpr(":pTO_DATE"), QStringLiteral("ANN_AFF_DEPT_CODE")), employeeConditions(),
                  DeptAsOfSQL(SqlExpr(":pTO_DATE"), false, true),
                  rights.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + rights);
    // While the list is loaded, scroll events must neither overwrite the remembered department nor
    // open the employees for a passing row. FRemember holds them back, and the call at the end
    // opens the employees once for the final row.
    FRemember = false;
    cdsDept->close();
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pFROM_DATE"), WorkVar.FromDate);
    qryQuery->bind(QStringLiteral("pTO_DATE"), WorkVar.ToDate);
    if (qryQuery->hasParam(QStringLiteral("pEMP_NO")))
        qryQuery->bind(QStringLiteral("pEMP_NO"), FSearchEmpNo);
    qryQuery->exec();
    cdsDept->disableControls();
    cdsDept->open(*qryQuery);
    qryQuery->close();
    if (!FRememberDept.isEmpty())
        cdsDept->locate(QStringLiteral("DEPT_CODE"), { FRememberDept });
    cdsDept->enableControls();
    FRemember = true;
    // Without departments the two lists that hang on them are closed as well; otherwise the
    // employees and days of the last search would stay on the screen and could be changed.
    if (cdsDept->isEmpty()) {
        cdsDept->close();
        cdsEmp->close();
        cdsDef->close();
        return;
    }
    cdsDefAfterScroll(cdsDept);
}

// The department's shifts in use with the hours in force on the day (the plan month's last day
// when no day is given), then "없음".
void TfrmQBI020::fillPartMenu(const QString &day)
{
    popPart->clear();
    const QString dept = cdsDept->isActive() && !cdsDept->isEmpty() ? cdsDept->fieldByName(QStringLiteral("DEPT_CODE")).asString()
                                                                    : QString();
    // The inner MAX picks the version of a shift in force on the day. With hours from 2024-01-01
    // and from 2024-03-15, the day 2024-03-10 gets the first and 2024-03-20 the second. USE_YN is
    // tested on that version: if it isn't 'Y', the shift is left out and no older version takes
    // its place. TO_NUM sorts the keys as numbers, 9 before 10.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT H.WORK_PART, %1 AS PART_NAME, H.WORK_S_TIME, H.WORK_E_TIME, %2 AS SORT_KEY FROM QB010MS H "
                       "WHERE H.DEPT_CODE = :pDEPT_CODE AND H.USE_YN = 'Y' AND H.WORK_DATE = (SELECT MAX(H2.WORK_DATE) "
                       "FROM QB010MS H2 WHERE H2.DEPT_CODE = H.DEPT_CODE AND H2.WORK_PART = H.WORK_PART "
                       "AND H2.WORK_DATE <= :pDAY) ORDER BY TO_NUM(%2), H.WORK_PART")
            .arg(CodeNameSQL(QStringLiteral("Q043"), SqlExpr("H.WORK_PART")),
                CodeNameSQL(QStringLiteral("Q043"), SqlExpr("H.WORK_PART"), {}, QStringLiteral("ITEM15"))));
    q.bind(QStringLiteral("pDEPT_CODE"), dept.isEmpty() ? QStringLiteral("----") : dept);
    // Without a day the last day of the plan month counts; before a month is known, the far date
    // 2100-01-01 picks the latest version of each shift.
    q.bind(QStringLiteral("pDAY"), day.isEmpty() ? (WorkVar.ToDate.isEmpty() ? QStringLiteral("2100-01-01") : WorkVar.ToDate) : day);
    q.exec();
    // Turns four digits into a clock time: 0830 becomes 08:30.
    auto hhmm = [](const QString &t) { return t.left(2) + QStringLiteral(":") + t.mid(2, 2); };
    auto add = [this](const QString &code, const QString &caption) {
        QAction *item = popPart->addAction(caption);
        item->setObjectName(QStringLiteral("pmi") + code);
        item->setToolTip(code);
        item->setData(code);
    };
    // PlanMenuItemClick reads the shift's name back from between the brackets, so the caption has
    // to begin with '[name]'.
    while (q.next())
        add(q.str(0), QStringLiteral("[") + q.str(1) + QStringLiteral("] ") + hhmm(q.str(2)) + QStringLiteral(" ~ ") + hhmm(q.str(3)));
    // openPlanDays shows the same name for a stored '99', a code that it does not look up in the
    // code table.
    add(QStringLiteral("99"), QStringLiteral("[없음] ") + QString(13, u' '));
}

void TfrmQBI020::fillWorkMenu()
{
    popWork->clear();
    // DETAIL > ' ' leaves out an entry with a blank code. The kinds in kPlanKindsNotOffered and
    // '42' are missing from the menu for HR too.
    db::Query q(dbsDB(), QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Q045' AND DETAIL > ' ' "
                                        "AND DETAIL NOT IN (%1, '42') ORDER BY DETAIL")
                             .arg(kPlanKindsNotOffered));
    q.exec();
    while (q.next()) {
        // The form '[code] name' is fixed: PlanMenuItemClick cuts the name out by the length of
        // the code plus three characters.
        QAction *item = popWork->addAction(QStringLiteral("[") + q.str(0) + QStringLiteral("] ") + q.str(1));
        item->setObjectName(QStringLiteral("pmi") + q.str(0));
        item->setToolTip(q.str(0));
        item->setData(q.str(0));
    }
}

void TfrmQBI020::openEmployees()
{
    const bool noDept = !cdsDept->isActive() || cdsDept->isEmpty();
    // Duty '09' sorts as '99' and so moves behind the other duties. EMP_DEPT is read here for
    // openPlanDays, which needs the employee's department to find the starting hour of his shifts.
    const QString sql = QStringLiteral("SELECT %1 C.EMP_JOB, C.EMP_AFF_DEPT_CODE AS EMP_DEPT, "
                                       "CASE WHEN C.EMP_DUTY_CODE = '09' THEN '99' ELSE C.EMP_DUTY_CODE END AS DUTY_SORT "
                                       "FROM QA010MS C WHERE %2 = :pDEPT_CODE %3 "
                                       "ORDER BY DUTY_SORT, C.EMP_ACC_DEPT_CODE DESC, C.EMP_CLS_CODE, C.EMP_POS_CODE, C.EMP_NO")
                            .arg(EmpColumnsSQL(EmpColsBasic, QStringLiteral("C"), SqlExpr(":pTO_DATE"), true),
                                AnnAsOfSQL(SqlExpr("C.EMP_NO"), SqlExpr(":pTO_DATE"), QStringLiteral("ANN_AFF_DEPT_CODE")),
                                employeeConditions());
    // Same guard as in openDepts: the days are opened once, by the last line, and not for a row
    // passed while loading.
    FRemember = false;
    cdsEmp->close();
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pFROM_DATE"), WorkVar.FromDate);
    qryQuery->bind(QStringLiteral("pTO_DATE"), WorkVar.ToDate);
    qryQuery->bind(QStringLiteral("pDEPT_CODE"), noDept ? QStringLiteral("----") : cdsDept->fieldByName(QStringLiteral("DEPT_CODE")).asString());
    if (qryQuery->hasParam(QStringLiteral("pEMP_NO")))
        qryQuery->bind(QStringLiteral("pEMP_NO"), FSearchEmpNo);
    qryQuery->exec();
    cdsEmp->disableControls();
    cdsEmp->open(*qryQuery);
    qryQuery->close();
    // If the employee chosen last is in the new list, the cursor goes back to him, and so do the
    // days opened below.
    if (!FRememberEmp.isEmpty())
        cdsEmp->locate(QStringLiteral("EMP_NO"), { FRememberEmp });
    cdsEmp->enableControls();
    FRemember = true;
    // A department without employees leaves no days to show; the day list is closed and changing
    // is switched off.
    if (cdsEmp->isEmpty()) {
        cdsEmp->close();
        cdsDef->close();
        SetPlanButtons(0);
        return;
    }
    cdsDefAfterScroll(cdsEmp);
}

// The employee's days of the plan month, stored or not.
void TfrmQBI020::openPlanDays()
{
    // The days come from the date list and the plan is joined to them, so a day without a plan is
    // a row too: REG_YN is 'N', FDATE is filled and PLAN_DATE is NULL. WORK_DATE is filled when
    // the day has attendance, and IWOL_YN is 'Y' when the remark contains 이월. Holidays are looked
    // up without dashes, 2024-03-01 as 20240301, first in ZX020MS, then under Z0013; a Saturday or
    // Sunday gets no name. The % signs around 이월 stay as they are, since arg replaces just a %
    // followed by a digit.
    const QString sql
        = QStringLiteral(
              "SELECT CASE WHEN P.EMP_NO IS NULL THEN 'N' ELSE 'Y' END AS REG_YN, P.PLAN_MONT, P.EMP_NO, P.PLAN_DATE, D.FDATE, "
              "DAY_OF_WEEK(D.FDATE) AS DAY_OF_WEEK, P.WORK_KIND, %1 AS WORK_KIND_NAME, P.WORK_PART, "
              "CASE WHEN P.WORK_PART = '99' THEN '없음' ELSE %2 END AS WORK_PART_NAME, "
              "(SELECT MAX(W.WORK_DATE) FROM QB040MS W WHERE W.EMP_NO = :pEMP_NO AND W.WORK_DATE = D.FDATE) AS WORK_DATE, "
              "P.WORK_REM, CASE WHEN P.WORK_REM LIKE '%이월%' THEN 'Y' ELSE 'N' END AS IWOL_YN, "
              "P.TEAM_APPR_YN, %3 AS TEAM_APPR_OX, P.BON_APPR_YN, %4 AS BON_APPR_OX, P.AFF_APPR_YN, %5 AS AFF_APPR_OX, "
              "P.FINA_APPR_YN, %6 AS FINA_APPR_OX, P.REPL_DATE, P.WORK_REPL_KIND, "
              "CASE WHEN DAY_OF_WEEK(D.FDATE) IN ('토', '일') THEN NULL ELSE COALESCE((SELECT MAX(Z.HOLIDAY_NAME) FROM ZX020MS Z "
              "WHERE Z.CALN_DATE = REPLACE(D.FDATE, '-', '')), (SELECT MAX(X.DETAIL_NAME) FROM ZX010MS X WHERE X.HEAD = 'Z0013' "
              "AND X.DETAIL = REPLACE(D.FDATE, '-', ''))) END AS HOLIDAY_NAME, "
              "P.MEAL, CASE WHEN COALESCE(P.MEAL, '') = '' THEN NULL ELSE P.MEAL || '개' END AS MEAL_CNT, "
              "(SELECT SUBSTR(H.WORK_S_TIME, 1, 2) FROM QB010MS H WHERE H.DEPT_CODE = :pEMP_DEPT AND H.WORK_PART = P.WORK_PART "
              "AND H.WORK_DATE = (SELECT MAX(H2.WORK_DATE) FROM QB010MS H2 WHERE H2.DEPT_CODE = H.DEPT_CODE "
              "AND H2.WORK_PART = H.WORK_PART AND H2.WORK_DATE <= D.FDATE)) AS S_TIME "
              "FROM %7 D LEFT JOIN QB020MS P ON P.PLAN_MONT = :pPLAN_MONT AND P.EMP_NO = :pEMP_NO AND P.PLAN_DATE = D.FDATE "
              "ORDER BY D.FDATE")
              .arg(CodeNameSQL(QStringLiteral("Q045"), SqlExpr("P.WORK_KIND")),
                  CodeNameSQL(QStringLiteral("Q043"), SqlExpr("P.WORK_PART")), planMarkSql(QStringLiteral("P.TEAM_APPR_YN")),
                  planMarkSql(QStringLiteral("P.BON_APPR_YN")), planMarkSql(QStringLiteral("P.AFF_APPR_YN")),
                  planMarkSql(QStringLiteral("P.FINA_APPR_YN")), DateListSQL(WorkVar.Month, WorkVar.PayDay));
    // The day is noted before the list closes, so that a reload after generating a plan or
    // deleting annual leave returns to it. A change of employee keeps the day as well.
    const QString day = cdsDef->isActive() && !cdsDef->isEmpty() ? cur("FDATE") : QString();
    cdsDef->close();
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pEMP_NO"), emp("EMP_NO"));
    qryQuery->bind(QStringLiteral("pEMP_DEPT"), emp("EMP_DEPT"));
    qryQuery->bind(QStringLiteral("pPLAN_MONT"), WorkVar.Month);
    qryQuery->exec();
    cdsDef->disableControls();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    if (!day.isEmpty())
        cdsDef->locate(QStringLiteral("FDATE"), { day });
    cdsDef->enableControls();
    cdsDefAfterScroll(cdsDef);
}

// Serves three data sets and tells them apart by `sender`. A department opens its employees and an
// employee opens his days; a day fills the labels and the input panel and sets the buttons.
// openDepts, openEmployees and openPlanDays also call it directly after loading, to start the next
// step.
void TfrmQBI020::cdsDefAfterScroll(QObject *sender)
{
    if (sender == cdsDept) {
        // FRemember is false while a list is being loaded; then neither the place is stored nor
        // the next list opened.
        if (FRemember && cdsDept->isActive() && !cdsDept->isEmpty()) {
            FRememberDept = cdsDept->fieldByName(QStringLiteral("DEPT_CODE")).asString();
            fillPartMenu(QString());
            openEmployees();
        }
        return;
    }
    if (sender == cdsEmp) {
        if (FRemember && cdsEmp->isActive() && !cdsEmp->isEmpty()) {
            FRememberEmp = emp("EMP_NO");
            openPlanDays();
        }
        return;
    }
    if (sender != cdsDef)
        return;
    if (!cdsDef->isActive() || cdsDef->isEmpty()) {
        for (widgets::Label *l : { dtxPLAN_DATE, dtxDAY_OF_WEEK, dtxWORK_KIND })
            l->clear();
        SetPlanButtons(0);
        return;
    }
    LoadRecordToControls(this, cdsDef);
    dtxPLAN_DATE->setText(cur("FDATE"));
    dtxDAY_OF_WEEK->setText(cur("DAY_OF_WEEK"));
    dtxWORK_KIND->setText(cur("WORK_KIND").isEmpty() ? QString() : QStringLiteral("[") + cur("WORK_KIND") + QStringLiteral("] ") + cur("WORK_KIND_NAME"));
    if (Mode != 0)
        SetPlanButtons(1);
}

void TfrmQBI020::edtSearchEMP_NOChange(QObject *sender)
{
    auto *control = qobject_cast<QWidget *>(sender);
    if (control)
        ClearCodeName(this, control);
    // The rest concerns the kind edit alone; for another control the handler just clears the name
    // beside the changed code.
    if (control != dedWORK_KIND)
        return;
    // Only a work day takes a shift.
    const bool work = dedWORK_KIND->text().trimmed() == QLatin1String("01");
    for (QWidget *w : std::initializer_list<QWidget *> { dedWORK_PART, ppwWORK_PART, dedWORK_PART_NAME })
        SetControlEditable(w, !work, true);
}

void TfrmQBI020::ControlExit(QWidget *control)
{
    if (control && control->isEnabled())
        TfrmZQI020::ControlExit(control);
    if (control == edtSearchEMP_NO)
        configureSearchEmpPopup();
    const bool kindLeft = control == dedWORK_KIND && cdsDef->isActive() && cdsDef->isEditing();
    // The kind is judged when the user leaves the edit. updateField comes first, as the rules read
    // the row and would otherwise see the kind from before the typing. A refusal returns before
    // the look-up at the end of the method runs.
    if (kindLeft) {
        // Marks the change as one of the kind, so that DoSave checks the monthly rest balance
        // again after an earlier change of shift or meal had switched that check off.
        PlanChangeSource = ChangeSource::WorkKind;
        dedWORK_KIND->updateField();
        const QString kind = cur("WORK_KIND").trimmed().toUpper();
        if (!apply(weeklyRestOnEdit(loadWeek(dbsDB(), PlanTable::Monthly, emp("EMP_NO"), cur("FDATE")), kind, hr())))
            return;
        if (!apply(nationalHoliday(cur("FDATE"), kind, After::Refocus)))
            return;
    }
    // The typed code is kept, because the look-up below may empty the field. It is put back if the
    // code table has it, with its name; an unknown code stays empty.
    const QString typedKind = kindLeft ? cur("WORK_KIND").trimmed().toUpper() : QString();
    insa::binding::controlExit(this, control);
    // The look-up leaves out the kinds that are only typed ('91', '92', ...); a typed code of the
    // head stays with its name.
    if (!typedKind.isEmpty() && cdsDef->isEditing() && cur("WORK_KIND").trimmed().isEmpty()) {
        db::Query q(dbsDB(), QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Q045' AND DETAIL = :pDETAIL"));
        q.bind(QStringLiteral("pDETAIL"), typedKind).exec();
        if (q.next()) {
            setCur("WORK_KIND", typedKind);
            setCur("WORK_KIND_NAME", q.str(0));
        }
    }
}

void TfrmQBI020::DoEdit()
{
    if (!CanChangePlan(QStringLiteral("수정"))) {
        Mode = 1;
        SetPlanButtons(1);
        return;
    }
    // Users outside HR are held to the rules for the kind already on the day: a day whose present
    // kind is past its deadline can't be opened for another kind either.
    if (!hr()) {
        const QString kind = cur("WORK_KIND");
        if (!apply(kind51Deadline(cur("FDATE"), kind, WorkVar.Today, false))
            || !apply(annualLeaveLimit(kind, WorkVar.Today, AnnualLeaveLimitDate, false))
            || !apply(carriedOverLeave(kind, cur("IWOL_YN") == QLatin1String("Y"), false, false))) {
            Mode = 1;
            SetPlanButtons(1);
            return;
        }
    }
    // Kept before the row goes into edit, since restoreKind brings these values back when a rule
    // refuses the new kind.
    FKeptKind = cur("WORK_KIND");
    FKeptKindName = cur("WORK_KIND_NAME");
    SetPlanButtons(3);
    cdsDef->edit();
    // The day grid is locked so that the cursor can't leave the row being edited. DoSave, DoCancel
    // and bbtCancelClick unlock it; another way out of the edit has to do so too.
    rgrDef->setEnabled(false);
    dedWORK_KIND->setFocus(Qt::OtherFocusReason);
}

// Checks the current day, writes it and updates the row on the screen. The checks come before the
// transaction, and a refusal returns without touching SaveOk. The caller learns of the success
// from SaveOk being 1. A menu choice, the input panel and pairAfterSave all come through here.
void TfrmQBI020::DoSave()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    // Saving by key leaves the focus in the edit, and the typed text may not have reached the row
    // yet; it is taken over before the fields are read.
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
    // A day needs a kind before it can hold anything else: choosing a shift or a meal on a day
    // without a plan finds an empty kind here and is refused.
    if (kind.size() != 2) {
        MsgBox(QStringLiteral("근태구분을 입력하세요."), QStringLiteral("입력오류"), MsgError);
        dedWORK_KIND->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!apply(menstrualLeave(kind, emp("EMP_SEX_TYPE"))))
        return;
    // Leaving the kind edit only warns; the save itself keeps '36' off the national holidays.
    if (!apply(nationalHoliday(day, kind, After::Refocus)))
        return;
    if (!CanChangePlan(QStringLiteral("저장")))
        return;
    // REG_YN dates from the loading of the list. For a new day the table is asked again, so a plan
    // that somebody else stored in the meantime gives the message and not a second insert.
    const bool isNew = cur("REG_YN") != QLatin1String("Y");
    if (isNew
        && !db::Query::scalar(db, QStringLiteral("SELECT 1 FROM QB020MS WHERE PLAN_MONT = :pPLAN_MONT AND EMP_NO = :pEMP_NO "
                                                 "AND PLAN_DATE = :pPLAN_DATE"),
            { { QStringLiteral("pPLAN_MONT"), WorkVar.Month }, { QStringLiteral("pEMP_NO"), empNo },
                { QStringLiteral("pPLAN_DATE"), day } })
                .isEmpty()) {
        MsgBox(empLine() + QStringLiteral("\r") + QStringLiteral("계획일자 : ") + day + QStringLiteral("\r\r")
                + QStringLiteral("같은 자료가 이미 존재합니다.") + QStringLiteral("\r") + QStringLiteral("(사용자가 해당 자료를 이미 등록하였습니다)"),
            QStringLiteral("중복"), MsgError);
        return;
    }
    // A change of shift or meal leaves the kind as it was and uses no further rest day, so the
    // balance is checked just for the other changes.
    if (PlanChangeSource != ChangeSource::ShiftOrMeal
        && !apply(monthlyRestBalance(kind, Decimal::fromInt64(monthRestDays(db, WorkVar.FromDate, WorkVar.ToDate)),
            restDaysUsed(db, PlanTable::Monthly, empNo, WorkVar.FromDate, WorkVar.ToDate), isHr)))
        return;
    if (workMenuActive()
        && !apply(regularLeave(kind, kindDaysInLeaveYear(db, PlanTable::Monthly, empNo, QStringLiteral("33"), WorkVar.Month.left(4),
                                         WorkVar.PayDay.toInt()),
            regularLeaveLimit(db), After::ClearAndRefocus)))
        return;
    // The day's overtime application goes with the change; an approved one stops it.
    if (workMenuActive() && !apply(overtimeLock(db, WorkVar.Month, empNo, day, QStringLiteral("저장"))))
        return;
    // The overtime deletion and the plan change belong to one transaction, committed after the row
    // on the screen is posted. beginIfNone joins a transaction that is already open.
    db.beginIfNone();
    if (workMenuActive()) {
        db::Query q(db, QStringLiteral("DELETE FROM QB060MS WHERE EMP_NO = :pEMP_NO AND WORK_DATE = :pWORK_DATE"));
        q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pWORK_DATE"), day).exec();
    }
    // A new plan starts with four 'N' flags. The update does not name the flags, so a change by HR
    // on an approved day leaves its approvals standing.
    db::Query q(db, isNew ? QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART, WORK_REM, MEAL, "
                                           "TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN, U_EMP_NO, U_DATE, U_IP) VALUES "
                                           "(:pPLAN_MONT, :pEMP_NO, :pPLAN_DATE, :pWORK_KIND, :pWORK_PART, :pWORK_REM, :pMEAL, "
                                           "'N', 'N', 'N', 'N', :pU_EMP_NO, :pU_DATE, :pU_IP)")
                          : QStringLiteral("UPDATE QB020MS SET WORK_KIND = :pWORK_KIND, WORK_PART = :pWORK_PART, WORK_REM = :pWORK_REM, "
                                           "MEAL = :pMEAL, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                                           "WHERE PLAN_MONT = :pPLAN_MONT AND EMP_NO = :pEMP_NO AND PLAN_DATE = :pPLAN_DATE"));
    // A stored row is found again by its own month; a new one takes the month of the search.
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
    // The row is brought up to date by hand and not read again. For a new day the key, the flags
    // and the marks have to be filled too, or approved(), DoDelete and the next save would take it
    // for a day that isn't stored.
    if (!cdsDef->isEditing())
        cdsDef->edit();
    setCur("WORK_KIND", kind);
    setCur("REG_YN", QStringLiteral("Y"));
    if (isNew) {
        setCur("PLAN_MONT", month);
        setCur("EMP_NO", empNo);
        setCur("PLAN_DATE", day);
        for (const char *flag : kPlanFlags)
            setCur(flag, QStringLiteral("N"));
        for (const char *mark : kPlanMarks)
            setCur(mark, kPlanUnapproved);
    }
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    rgrDef->setEnabled(true);
    if (kind == QLatin1String("32"))
        ShowAnnualLeaveBalance();
    SetPlanButtons(1);
    // Comes last because it moves to another row and calls DoSave again; by then this day is
    // committed and its buttons are set.
    pairAfterSave(kind);
}

// A saved '91' asks for '92' on the next day, a saved '92' for '91' on the day before; the partner
// is saved by the same procedure and the list returns to the saved day.
void TfrmQBI020::pairAfterSave(const QString &kind)
{
    // The second save comes back here with FPairDepth at 1 and stops. Without this, '91' would ask
    // for '92' and '92' for '91' again without end.
    if ((kind != QLatin1String("91") && kind != QLatin1String("92")) || FPairDepth > 0)
        return;
    QStringList kinds;
    const int kindIndex = cdsDef->fieldNames().indexOf(QStringLiteral("WORK_KIND"));
    for (int row = 0; row < cdsDef->recordCount(); ++row)
        kinds << cdsDef->textAt(row, kindIndex);
    // recNo counts from 1 and the list of kinds from 0: the tenth row is index 9. A partner at
    // index 10 is reached by setRecNo(11), and setRecNo(saved + 1) leads back to the tenth.
    const int saved = cdsDef->recNo() - 1;
    const std::optional<PairStep> step = pairPartner(kinds, saved);
    if (!step)
        return;
    // The first day is already saved, so its result is set aside while SaveOk serves the partner,
    // and put back at the end.
    const int savedOk = SaveOk;
    ++FPairDepth;
    cdsDef->setRecNo(step->index + 1);
    FKeptKind = cur("WORK_KIND");
    FKeptKindName = cur("WORK_KIND_NAME");
    cdsDef->edit();
    setCur("WORK_KIND", step->kind);
    setCur("WORK_KIND_NAME", GetQueryValues(CodeNameSQL(QStringLiteral("Q045"), step->kind)));
    SaveOk = 0;
    // The depth is lowered on an exception too; otherwise later saves of '91' or '92' would find
    // it above 0 and skip their partner.
    try {
        DoSave();
    } catch (...) {
        --FPairDepth;
        throw;
    }
    --FPairDepth;
    // A refused partner is taken back alone. The first day was committed before this method ran
    // and keeps its new kind.
    if (SaveOk != 1) {
        if (dbsDB().inTransaction())
            dbsDB().rollback();
        if (cdsDef->isEditing())
            cdsDef->cancel();
    }
    SaveOk = savedOk;
    cdsDef->setRecNo(saved + 1);
    SetPlanButtons(1);
}

void TfrmQBI020::DoCancel()
{
    if (cdsDef->isActive() && cdsDef->isEditing())
        cdsDef->cancel();
    // DoEdit locked the grid. The following scroll call reloads the input panel and labels from
    // the row as it was before the edit.
    rgrDef->setEnabled(true);
    cdsDefAfterScroll(cdsDef);
    SetPlanButtons(1);
}

void TfrmQBI020::bbtCancelClick()
{
    TfrmZQI020::bbtCancelClick();
    rgrDef->setEnabled(true);
    Chk_Create_date->setChecked(false);
    // setChecked does not emit clicked, so the handler is called by hand to empty and disable the
    // two date edits.
    Chk_Create_dateClick();
}

// Removes the stored plan of the current day together with its overtime application, after the
// user agrees. The day stays in the list as an empty row that can be planned again.
void TfrmQBI020::DoDelete()
{
    rgrDef->setFocus();
    if (!cdsDef->isActive() || cur("REG_YN") != QLatin1String("Y")) {
        MsgBox(QStringLiteral("미 등록된 자료입니다."), QStringLiteral("삭제불가"), MsgError);
        return;
    }
    if (!CanChangePlan(QStringLiteral("삭제")))
        return;
    // Read before the row is emptied below; the queries and the message need the day.
    const QString day = cur("PLAN_DATE");
    if (MsgBox(empLine() + QStringLiteral("\r") + QStringLiteral("계획일자 : ") + day + QStringLiteral("\r\r") + QStringLiteral("삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    db::Connection &db = dbsDB();
    const QString kind = cur("WORK_KIND");
    // HR skips these deadlines. For other users || stops at the first refusal, so one message is
    // shown and not four.
    if (!hr()
        && (!apply(weeklyDeadline(day, procs::attendance::weeklyPeriodOf(db, day), now(), false))
            || !apply(annualLeaveLimit(kind, WorkVar.Today, AnnualLeaveLimitDate, false))
            || !apply(carriedOverLeave(kind, cur("IWOL_YN") == QLatin1String("Y"), false, true))
            || !apply(kind51Deadline(day, kind, WorkVar.Today, false))))
        return;
    // Holds for HR as well, since the overtime application of the day is deleted along with the
    // plan.
    if (!apply(overtimeLock(db, WorkVar.Month, emp("EMP_NO"), day, QStringLiteral("삭제"))))
        return;
    db.beginIfNone();
    db::Query ot(db, QStringLiteral("DELETE FROM QB060MS WHERE EMP_NO = :pEMP_NO AND WORK_DATE = :pWORK_DATE"));
    ot.bind(QStringLiteral("pEMP_NO"), emp("EMP_NO")).bind(QStringLiteral("pWORK_DATE"), day).exec();
    db::Query q(db, QStringLiteral("DELETE FROM QB020MS WHERE PLAN_MONT = :pPLAN_MONT AND EMP_NO = :pEMP_NO AND PLAN_DATE = :pPLAN_DATE"));
    q.bind(QStringLiteral("pPLAN_MONT"), cur("PLAN_MONT")).bind(QStringLiteral("pEMP_NO"), emp("EMP_NO")).bind(QStringLiteral("pPLAN_DATE"), day);
    q.exec();
    // The row takes the look that openPlanDays gives a day without a plan: REG_YN 'N', empty
    // fields and flags, marks 'Ｘ'. FDATE and the weekday stay, because they belong to the calendar
    // and not to the plan.
    cdsDef->edit();
    setCur("REG_YN", QStringLiteral("N"));
    for (const char *field : { "PLAN_MONT", "EMP_NO", "PLAN_DATE", "WORK_KIND", "WORK_KIND_NAME", "WORK_PART", "WORK_PART_NAME",
             "WORK_DATE", "WORK_REM", "REPL_DATE", "MEAL", "MEAL_CNT" })
        setCur(field, QString());
    for (const char *flag : kPlanFlags)
        setCur(flag, QString());
    for (const char *mark : kPlanMarks)
        setCur(mark, kPlanUnapproved);
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    cdsDefAfterScroll(cdsDef);
    SetPlanButtons(1);
}

// Chooses the menu for the pressed column by its title: 근무조 gives the shifts, 간편식수량 the meals and
// the rest the kinds. A changed title in the constructor has to be changed here too.
void TfrmQBI020::rgrDefMouseDown(int column)
{
    const QString title = rgrDef->column(column).title;
    if (title == QStringLiteral("근무조")) {
        // The shifts are read again for the pressed day, because their hours may change within the
        // month.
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
        // Outside rest days and annual leave, a meal needs a shift starting at 00 or from 15 to
        // 23. The hours are compared as text, which works because they have two digits: '08' is
        // refused and '16' passes. A day without a shift has no hour and is refused.
        if (!(start == QLatin1String("00") || (start >= QLatin1String("15") && start <= QLatin1String("23")))) {
            MsgBox(QStringLiteral("간편식 선택 불가"), QStringLiteral("간편식"), MsgInformation);
            return;
        }
    }
    // TERM: the day at midnight less the moment one day before now, in whole days.
    const QDateTime moment = QDateTime::fromString(now(), QStringLiteral("yyyy-MM-dd HH:mm")).addDays(-1);
    const QDateTime midnight(QDate::fromString(cur("FDATE"), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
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
    // The item itself tells which menu it came from, and GridMenu is set to that menu further
    // down.
    const bool kindMenu = popWork->actions().contains(item);
    const bool isHr = hr();
    const QString current = cur("WORK_KIND");
    const QString day = cur("FDATE");
    // These checks judge the kind the day has now, before the row is touched. The new kind is
    // judged further down, after it has been put in the row.
    if (kindMenu && !isHr) {
        if (!apply(weeklyDeadline(day, procs::attendance::weeklyPeriodOf(dbsDB(), day), now(), false))
            || !apply(kind51Deadline(day, current, WorkVar.Today, false))
            || !apply(annualLeaveLimit(current, WorkVar.Today, AnnualLeaveLimitDate, false))
            || !apply(carriedOverLeave(current, cur("IWOL_YN") == QLatin1String("Y"), false, false))
            || !apply(approvalLock(approved(), false)))
            return;
    }
    GridMenu = kindMenu ? popWork : (popPart->actions().contains(item) ? popPart : popMeal);
    // Kept before setCur overwrites the kind, so that a refusal with After::Restore can bring it
    // back.
    FKeptKind = current;
    FKeptKindName = cur("WORK_KIND_NAME");
    if (!cdsDef->isEditing())
        cdsDef->edit();
    const QString code = item->data().toString();
    if (kindMenu) {
        setCur("WORK_KIND", code);
        // For '[32] 년차' the code has 2 characters, so mid(5) skips the brackets, the code and the
        // blank and leaves 년차.
        setCur("WORK_KIND_NAME", item->text().mid(code.size() + 3));
        PlanChangeSource = ChangeSource::WorkKind;
    } else if (GridMenu == popPart) {
        setCur("WORK_PART", code);
        // For '[주간] 08:30 ~ 17:30' the closing bracket is at position 3, so two characters from
        // position 1 give 주간.
        setCur("WORK_PART_NAME", item->text().mid(1, item->text().indexOf(u']') - 1));
        PlanChangeSource = ChangeSource::ShiftOrMeal;
    } else {
        setCur("MEAL", code);
        setCur("MEAL_CNT", item->text());
        PlanChangeSource = ChangeSource::ShiftOrMeal;
    }
    // A refused choice is dropped: the day keeps what is stored.
    auto drop = [&] {
        if (cdsDef->isEditing())
            cdsDef->cancel();
        cdsDefAfterScroll(cdsDef);
    };
    if (kindMenu) {
        db::Connection &db = dbsDB();
        // The new kind is already in the row, which is in edit, so a refusal can restore the kept
        // one there. && stops at the first refusal, and drop then cancels the edit and refreshes
        // the panel.
        const bool ok = apply(regularLeave(code,
                            kindDaysInLeaveYear(db, PlanTable::Monthly, emp("EMP_NO"), QStringLiteral("33"), WorkVar.Month.left(4),
                                WorkVar.PayDay.toInt()),
                            regularLeaveLimit(db), After::Restore))
            && apply(nationalHoliday(day, code, After::Restore)) && apply(substituteLock(current, cur("REPL_DATE"), isHr))
            && apply(weeklyRestOnMenu(loadWeek(db, PlanTable::Monthly, emp("EMP_NO"), day), code, isHr));
        if (!ok) {
            drop();
            return;
        }
    }
    // DoSave returns nothing and leaves SaveOk alone when it refuses. An old 1 from the last save
    // would pass for success, so it is reset first.
    SaveOk = 0;
    DoSave();
    if (SaveOk != 1) {
        if (dbsDB().inTransaction())
            dbsDB().rollback();
        drop();
        return;
    }
    Mode = 1;
    SetPlanButtons(1);
}

void TfrmQBI020::Chk_Create_dateClick()
{
    const bool on = Chk_Create_date->isChecked();
    // Switching the period off also empties the dates, so an old period can't come back unseen
    // when it is switched on again.
    for (widgets::MaskEdit *e : { medSearchWORK_BGN_DATE_From, medSearchWORK_END_DATE_From }) {
        e->setEnabled(on);
        if (!on)
            e->setText(QString());
    }
    if (on)
        medSearchWORK_BGN_DATE_From->setFocus(Qt::OtherFocusReason);
}

void TfrmQBI020::bbtCreatePlanClick()
{
    if (!cdsEmp->isActive() || cdsEmp->isEmpty())
        return;
    // The general rule is asked once for the selected day, not for each day of the period.
    if (!CanChangePlan(QStringLiteral("계획생성")))
        return;
    QString from = WorkVar.FromDate, to = WorkVar.ToDate;
    // Without the check mark the whole period of the plan month is used. With it, both dates have
    // to be real, and the month's own period is handed to clampedPeriod as the limits.
    if (Chk_Create_date->isChecked()) {
        from = medSearchWORK_BGN_DATE_From->text().trimmed();
        to = medSearchWORK_END_DATE_From->text().trimmed();
        for (widgets::MaskEdit *e : { medSearchWORK_BGN_DATE_From, medSearchWORK_END_DATE_From }) {
            if (!IsValidDate(e->text().trimmed(), false)) {
                MsgBox(QStringLiteral("계획생성기간을 제대로 입력하세요."), QStringLiteral("입력오류"), MsgError);
                e->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
        const procs::attendance::Period p = clampedPeriod(from, to, WorkVar.FromDate, WorkVar.ToDate);
        from = p.fromDate;
        to = p.toDate;
    }
    if (MsgBox(QStringLiteral("계획년월 : ") + medSearchPLAN_MONT->editText() + QStringLiteral("\r") + empLine() + QStringLiteral("\r\r")
                + QStringLiteral("미입력된 계획 자료를 생성 하시겠습니까?"),
            QStringLiteral("계획생성"), MsgQuestion)
        != MsgYes)
        return;
    db::Connection &db = dbsDB();
    // SaveOk stays 0 if generating or committing throws, and becomes 1 after the commit.
    SaveOk = 0;
    db.beginIfNone();
    generatePlan(db, { PlanTable::Monthly, WorkVar.Month, emp("EMP_NO"), from, to, SessionEmpNo, LocalIP });
    db.commit();
    SaveOk = 1;
    // generatePlan writes to the database and not to cdsDef, so the days are read again to show
    // the new plans.
    openPlanDays();
}

// DoSave calls this after saving kind '32'. The message is left out when just the shift or the
// meal changed, as the balance is the same then. If the balance is below zero, HR gets the list of
// later leave days to choose one to delete.
void TfrmQBI020::ShowAnnualLeaveBalance()
{
    const AnnualLeaveBalance b
        = annualLeaveBalance(dbsDB(), PlanTable::Monthly, emp("EMP_NO"), WorkVar.Month.left(4), WorkVar.PayDay.toInt());
    if (PlanChangeSource != ChangeSource::ShiftOrMeal)
        MsgBox(annualLeaveText(b), QStringLiteral("잔여년차"), MsgError);
    if (b.balance() < Decimal() && hr())
        openYearPanel();
}

void TfrmQBI020::openYearPanel()
{
    cdsYear->close();
    // Lists leave days after the current day without a condition on the month, so later months
    // appear too. The strict > leaves out the day that was just saved.
    qryQuery->prepare(QStringLiteral("SELECT P.EMP_NO, E.EMP_K_NAME, P.PLAN_DATE, %1 AS WORK_KIND_NAME FROM QB020MS P, QA010MS E "
                                     "WHERE P.EMP_NO = :pEMP_NO AND E.EMP_NO = P.EMP_NO AND P.WORK_KIND = '32' "
                                     "AND P.PLAN_DATE > :pPLAN_DATE ORDER BY P.PLAN_DATE")
                          .arg(CodeNameSQL(QStringLiteral("Q045"), SqlExpr("P.WORK_KIND"))));
    qryQuery->bind(QStringLiteral("pEMP_NO"), emp("EMP_NO"));
    qryQuery->bind(QStringLiteral("pPLAN_DATE"), cur("FDATE"));
    qryQuery->exec();
    cdsYear->open(*qryQuery);
    qryQuery->close();
    // With nothing to delete the panel stays closed and a message is shown in its place.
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
    // The day is taken from the row before anything changes, as the question, the deletion and its
    // condition use it.
    const QString day = cdsYear->fieldByName(QStringLiteral("PLAN_DATE")).asString();
    if (MsgBox(empLine() + QStringLiteral("\r") + QStringLiteral("근태일자 : ") + day + QStringLiteral("\r") + QStringLiteral("년차를")
                + QStringLiteral("\r\r") + QStringLiteral("삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    db::Connection &db = dbsDB();
    db.beginIfNone();
    // The deletion goes by employee and date without PLAN_MONT, because the listed day may belong
    // to another plan month than the one on the screen.
    db::Query q(db, QStringLiteral("DELETE FROM QB020MS WHERE EMP_NO = :pEMP_NO AND PLAN_DATE = :pPLAN_DATE"));
    q.bind(QStringLiteral("pEMP_NO"), emp("EMP_NO")).bind(QStringLiteral("pPLAN_DATE"), day).exec();
    db.commit();
    // The deleted day may lie in the month shown, so the days are read again. The panel then
    // closes; another leave day can be deleted after the list is opened anew.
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
    // Sorts the rows of the clicked grid by the field of the column; the query is not run again.
    grid->dataSet()->setIndexFieldNames(grid->column(column).field);
}

void TfrmQBI020::drawCell(widgets::Grid *grid, int row, int column, widgets::CellStyle &style)
{
    data::DataSet *ds = grid->dataSet();
    // Just the weekday column is coloured, by the same weekdayCellStyle that the daily screens
    // use.
    if (grid->column(column).field == QLatin1String("DAY_OF_WEEK"))
        attendance::weekdayCellStyle(ds->textAt(row, ds->fieldNames().indexOf(QStringLiteral("DAY_OF_WEEK"))), style);
}
