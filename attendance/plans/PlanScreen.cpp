/*
 * Runs a plan screen of three linked lists: departments, their employees, and the days of one
 * employee in the plan month. A search fixes the period in WorkVar and opens the departments;
 * cdsDefAfterScroll then leads from the chosen department to its employees and from the chosen
 * employee to the days. FRemember switches those steps off while a list is being filled. Saving,
 * deleting and generating work on the current row of cdsDef and report through SaveOk, which is
 * set to 0 before a save and read as success when it is 1.
 */
#include "attendance/plans/PlanScreen.h"

#include "database/procs/attendance/PlanGeneration.h"
#include "database/procs/common/Calendar.h"
#include "workforce/DayGrids.h"
#include "workforce/StaffSearch.h"

#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/DailyLists.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/FlagMark.h"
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

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QRadioButton>

using namespace insa;
using namespace insa::attendance::plan;
using forms::Builder;

TfrmPlanScreen::TfrmPlanScreen(PlanTable table, QWidget *parent)
    : TfrmRecordForm(parent)
    , FPlanTable(table)
{
    setWindowTitle(QStringLiteral("개인별 근무계획"));
    InputWhenIdle = IdleInput::KeptWhenIdle;
}

void TfrmPlanScreen::buildSearchEmployee(Builder &s)
{
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(80);
}

void TfrmPlanScreen::buildSearchMonth(Builder &s)
{
    // The mask leaves the hyphen out of text(), so the code reads editText() where it needs the
    // month with its hyphen.
    medSearchPLAN_MONT = s.maskEdit(
        QStringLiteral("medSearchPLAN_MONT"), QStringLiteral("계획년월"), QStringLiteral("9999-99;0;_"), 70);
}

void TfrmPlanScreen::buildSearchKinds(Builder &s)
{
    const attendance::EmpKindRadios kinds = attendance::addEmpKindRadios(s);
    grpSearchEMP_KIND_CODE = kinds.group;
    rbtSearchEMP_KIND_CODE_All = kinds.all;
    rbtSearchEMP_KIND_CODE_02 = kinds.regular;
    rbtSearchEMP_KIND_CODE_03 = kinds.contract;
}

void TfrmPlanScreen::buildLists(
    Builder &lists, const QVector<widgets::GridColumn> &employees, const QVector<widgets::GridColumn> &days)
{
    widgets::GridColumn deptCode(QStringLiteral("DEPT_CODE"), QString(), 0);
    deptCode.visible = false;
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    rgrDept = lists.grid(QStringLiteral("rgrDept"), cdsDept,
        { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 120 },
            { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 40 }, deptCode });
    // The two left lists keep the width of their columns, and the day list takes the space that
    // remains.
    rgrDept->setFixedWidth(rgrDept->sizeHint().width());
    cdsEmp = Builder::dataSet(this, QStringLiteral("cdsEmp"));
    rgrEmp = lists.grid(QStringLiteral("rgrEmp"), cdsEmp, employees);
    rgrEmp->setFixedWidth(rgrEmp->sizeHint().width());
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    rgrDef = lists.grid(QStringLiteral("rgrDef"), cdsDef, days);
    rgrDef->setFixedColumns(2);
    lists.layout()->setStretchFactor(rgrDef, 10);
    // Cells take no typing; a day changes through the input controls and the menus, which go
    // through the checks.
    for (widgets::Grid *g : { rgrDept, rgrEmp, rgrDef })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetRecordList(cdsDef, rgrDef);
}

// REG_YN tells a day with a stored plan ('Y') from one without. FDATE is the day openDays looks
// up, while PLAN_DATE belongs to the stored row and is filled by markSaved for a new one. The _OX
// fields hold the marks shown for the _YN flags.
void TfrmPlanScreen::addDayFields(const QList<std::pair<const char *, int>> &extra)
{
    QList<std::pair<const char *, int>> fields { { "REG_YN", 1 }, { "PLAN_MONT", 6 }, { "EMP_NO", 8 },
        { "PLAN_DATE", 10 }, { "FDATE", 10 }, { "DAY_OF_WEEK", 2 }, { "WORK_KIND", 2 }, { "WORK_KIND_NAME", 100 },
        { "WORK_PART", 3 }, { "WORK_PART_NAME", 100 }, { "WORK_DATE", 10 }, { "WORK_REM", 200 }, { "TEAM_APPR_YN", 1 },
        { "TEAM_APPR_OX", 2 }, { "AFF_APPR_YN", 1 }, { "AFF_APPR_OX", 2 }, { "FINA_APPR_YN", 1 }, { "FINA_APPR_OX", 2 },
        { "REPL_DATE", 10 }, { "WORK_REPL_KIND", 10 } };
    fields << extra;
    for (const auto &[name, size] : fields)
        cdsDef->addField(QLatin1String(name), data::FieldType::String, size);
}

void TfrmPlanScreen::buildKindAndShift(Builder &in)
{
    auto kind = in.row();
    dedWORK_KIND = kind.dbEdit(
        QStringLiteral("dedWORK_KIND"), QStringLiteral("근태구분"), cdsDef, QStringLiteral("WORK_KIND"), 40);
    ppwWORK_KIND = kind.add<TPopupBtn>(QStringLiteral("ppwWORK_KIND"));
    dedWORK_KIND_NAME
        = kind.dbEdit(QStringLiteral("dedWORK_KIND_NAME"), QString(), cdsDef, QStringLiteral("WORK_KIND_NAME"), 100);
    const workforce::ShiftLine shift = workforce::addShiftLine(in, cdsDef);
    dedWORK_PART = shift.code;
    ppwWORK_PART = shift.lookup;
    dedWORK_PART_NAME = shift.name;
    dmmWORK_REM = in.dbMemo(QStringLiteral("dmmWORK_REM"), QStringLiteral("비고"), cdsDef, QStringLiteral("WORK_REM"));
    // The names follow from the codes, so typing is left to the code fields.
    for (widgets::DBEdit *e : { dedWORK_KIND_NAME, dedWORK_PART_NAME })
        e->setReadOnly(true);
}

// FormCreate and buildMenusAndHooks use these controls without a null check, so they have to be
// built first, even where generationPeriodUsed() is false.
void TfrmPlanScreen::buildGenerationPeriod(Builder &line)
{
    Chk_Create_date = line.check(QStringLiteral("Chk_Create_date"), QStringLiteral("계획생성기간"));
    medSearchWORK_BGN_DATE_From = line.dateEdit(QStringLiteral("medSearchWORK_BGN_DATE_From"));
    line.label(QStringLiteral("lblCreateTo"), QStringLiteral("~"));
    medSearchWORK_END_DATE_From = line.dateEdit(QStringLiteral("medSearchWORK_END_DATE_From"));
}

// Needs the day grid, the generation button and the period check box, so it comes after the steps
// that build them.
void TfrmPlanScreen::buildMenusAndHooks()
{
    // The address of GridMenu is passed rather than its value, because FormCreate chooses the menu
    // later.
    const workforce::DayMenus menus = workforce::addDayMenus(
        this, rgrDef, &GridMenu, [this](int column) { rgrDefMouseDown(column); },
        [this](QAction *item) { PlanMenuItemClick(item); });
    popWork = menus.work;
    popPart = menus.part;
    connect(bbtCreatePlan, &QPushButton::clicked, this, widgets::handler(this, &TfrmPlanScreen::bbtCreatePlanClick));
    connect(Chk_Create_date, &QCheckBox::clicked, this, widgets::handler(this, &TfrmPlanScreen::Chk_Create_dateClick));
}

void TfrmPlanScreen::FormCreate()
{
    TfrmZQI020::FormCreate();
    OnChange(edtSearchEMP_NO) = [this](QObject *sender) { edtSearchEMP_NOChange(sender); };
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO, nullptr, nullptr, cdsDef);
    // Both lists share one handler, which tells them apart by the sender.
    for (data::DataSet *list : { cdsDept, cdsEmp })
        AfterScroll(list) = [this](QObject *sender) { cdsDefAfterScroll(sender); };
    rgrDef->setDrawCellHandler(
        [this](int row, int column, widgets::CellStyle &style) { drawCell(row, column, style); });
    // Without work values there is no current month to show, and the menus and look-ups below are
    // not set up.
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchPLAN_MONT->setText(WorkVar.CurMonth);
    rbtSearchEMP_KIND_CODE_All->setChecked(true);
    GridMenu = popWork;
    fillMenus();
    SetEmpPopup(ppwSearchEMP_NO, {}, RightAll, 2, {}, false, {}, {}, {}, 2);
    // Set again at each mouse release, so the look-up follows the month in the search box at that
    // moment.
    ppwSearchEMP_NO->OnMouseUp = [this](QObject *) { configureSearchEmpPopup(); };
    // The result of kindsNotOffered() goes into the SQL as it is: it must be a comma-separated
    // list of literals and not empty, since "in ()" is not valid.
    SetCodePopup(ppwWORK_KIND, 0, QStringLiteral("Q045"),
        SqlExpr(QStringLiteral("and DETAIL not in (%1)").arg(kindsNotOffered())), 2);
    SetCodePopup(ppwWORK_PART, 0, QStringLiteral("Q043"), {}, 2);
    for (widgets::MaskEdit *e : { medSearchWORK_BGN_DATE_From, medSearchWORK_END_DATE_From })
        e->setEnabled(false);
    SetInputState(0);
}

QString TfrmPlanScreen::approvalMarkSql(const QString &flag)
{
    return lib::flagMarkSql(flag);
}

bool TfrmPlanScreen::hr() const
{
    return HasDeptRight(RightAffiliation, {});
}

QString TfrmPlanScreen::cur(const char *field) const
{
    // Gives an empty text when there is no current row, so callers can't tell that from an empty
    // field but need no check of their own.
    return cdsDef->isActive() && !cdsDef->isEmpty() ? cdsDef->fieldByName(QLatin1String(field)).asString() : QString();
}

void TfrmPlanScreen::setCur(const char *field, const QString &value)
{
    // The row must already be in edit state; callers run edit() first.
    cdsDef->fieldByName(QLatin1String(field)).setAsString(value);
}

QString TfrmPlanScreen::emp(const char *field) const
{
    return cdsEmp->isActive() && !cdsEmp->isEmpty() ? cdsEmp->fieldByName(QLatin1String(field)).asString() : QString();
}

QString TfrmPlanScreen::empLine() const
{
    return QStringLiteral("사원번호 : [") + emp("EMP_NO") + QStringLiteral("] ") + emp("EMP_K_NAME");
}

// The employee look-up of the plan month: employees other than kind '01' in service in its period.
void TfrmPlanScreen::configureSearchEmpPopup()
{
    attendance::SetMonthEmpPopup(ppwSearchEMP_NO, this, medSearchPLAN_MONT->editText(), WorkVar, RightAll);
}

bool TfrmPlanScreen::CanChangePlan(const QString &action)
{
    // An open month is asked about again at each attempt, so a closing made meanwhile is noticed;
    // once found closed, the answer is kept.
    if (!WorkVar.WorkClosed)
        WorkVar.WorkClosed = IsWorkClosed(WorkVar.Month, 0);
    ChangeGate gate;
    gate.planMonth = WorkVar.Month;
    gate.curMonth = WorkVar.CurMonth;
    gate.workClosed = WorkVar.WorkClosed;
    gate.hr = hr();
    gate.day = cur("FDATE");
    // The row's own WORK_DATE is tested first, and the daily attendance is queried just for users
    // without the HR right on a row that has a day. The right and the day must therefore be in the
    // gate before this line.
    gate.hasAttendance = !cur("WORK_DATE").isEmpty()
        || (!gate.hr && !gate.day.isEmpty() && hasDailyAttendance(dbsDB(), emp("EMP_NO"), gate.day));
    return apply(canChangePlan(gate, action));
}

bool TfrmPlanScreen::apply(const Verdict &v)
{
    // Text and result are independent: a verdict may pass and still have something to tell the
    // user.
    if (!v.text.isEmpty())
        MsgBox(v.text, v.caption, v.box == BoxKind::Information ? MsgInformation : MsgError);
    return v.passed;
}

void TfrmPlanScreen::DoSearch()
{
    // The month is tested through its first day: "2024-05" is checked as "2024-05-01".
    if (!IsValidDate(medSearchPLAN_MONT->editText() + QStringLiteral("-01"), false)) {
        Refuse(medSearchPLAN_MONT, QStringLiteral("계획년월을 제대로 입력하세요."), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    // Kept for the whole search, so lists reopened later use the number searched for and not one
    // typed since.
    FSearchEmpNo = edtSearchEMP_NO->text().trimmed();
    // The kind filter would otherwise hide a searched employee of another kind.
    if (!FSearchEmpNo.isEmpty())
        rbtSearchEMP_KIND_CODE_All->setChecked(true);
    SetInputState(0);
    // The rows remembered from the previous search must not steer the new lists.
    FRememberDept.clear();
    FRememberEmp.clear();
    searchStarts();
    // Has to precede openDepts, which binds the period's first and last day from WorkVar.
    InitWorkVar(WorkVar, medSearchPLAN_MONT->text(), this);
    monthSet();
    openDepts();
    SetInputState(1);
}

// Conditions on QA010MS under the alias C, to be placed inside a larger query. That query has to
// bind :pFROM_DATE and :pTO_DATE; :pEMP_NO is present only after a search by number, which is why
// callers ask hasParam before binding it.
QString TfrmPlanScreen::employeeConditions() const
{
    QString sql = InServiceSQL(SqlExpr(":pFROM_DATE"), SqlExpr(":pTO_DATE"), {}, QStringLiteral("C"))
        + QStringLiteral(" AND C.EMP_KIND_CODE <> '01' ");
    if (rbtSearchEMP_KIND_CODE_02->isChecked())
        sql += EmpKindFilter(EmpKindContract, QStringLiteral("C"));
    else if (rbtSearchEMP_KIND_CODE_03->isChecked())
        sql += EmpKindFilter(EmpKindOther, QStringLiteral("C"));
    // Employees under a work exception over the whole period are not planned.
    sql += WorkExceptionFilter(
        SqlExpr("C.EMP_NO"), SqlExpr(":pTO_DATE"), SqlExpr(":pFROM_DATE"), WorkExcpWork, {}, true, true);
    if (!FSearchEmpNo.isEmpty())
        sql += QStringLiteral(" AND C.EMP_NO = :pEMP_NO ");
    return sql;
}

void TfrmPlanScreen::openDepts()
{
    const QString rights = DeptRightsFilter(RightAll, FSearchEmpNo.isEmpty() ? 2 : 0, {}, true, QStringLiteral("A"), {},
        FSearchEmpNo, WorkVar.FromDate, WorkVar.ToDate);
    // The employee's department and the department list are both taken as of :pTO_DATE, so the
    // codes compared for EMP_CNT belong to the same day. The four parts are filled in by one arg()
    // call, which leaves any percent sign inside them alone; chained calls would not.
    const QString sql
        = QStringLiteral("WITH EMPS AS (SELECT C.EMP_NO, %1 AS DEPT_CODE FROM QA010MS C WHERE 1 = 1 %2) "
                         "SELECT A.SORT_ORD, A.DEPT_CODE, A.DEPT_NAME, A.R_NAME, "
                         "(SELECT COUNT(*) FROM EMPS E WHERE E.DEPT_CODE = A.DEPT_CODE) AS EMP_CNT "
                         "FROM %3 A WHERE A.DEPT_TYPE <> '0' %4 ORDER BY A.SORT_ORD, A.DEPT_CODE")
              .arg(AnnAsOfSQL(SqlExpr("C.EMP_NO"), SqlExpr(":pTO_DATE"), QStringLiteral("ANN_AFF_DEPT_CODE")),
                  employeeConditions(), DeptAsOfSQL(SqlExpr(":pTO_DATE"), false, true),
                  rights.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + rights);
    // While the list fills, its scroll events would open employees for passing rows and overwrite
    // FRememberDept, which is needed to return to the former department.
    FRemember = false;
    cdsDept->close();
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pFROM_DATE"), WorkVar.FromDate);
    qryQuery->bind(QStringLiteral("pTO_DATE"), WorkVar.ToDate);
    if (qryQuery->hasParam(QStringLiteral("pEMP_NO")))
        qryQuery->bind(QStringLiteral("pEMP_NO"), FSearchEmpNo);
    workforce::openDepts(cdsDept, *qryQuery, FRememberDept);
    FRemember = true;
    // All three lists are closed, so no employee or day of an earlier search stays on screen.
    if (cdsDept->isEmpty()) {
        cdsDept->close();
        cdsEmp->close();
        cdsDef->close();
        return;
    }
    // The events during filling were ignored, so the step to the employees is started by hand.
    cdsDefAfterScroll(cdsDept);
}

void TfrmPlanScreen::openEmployees()
{
    const bool noDept = !cdsDept->isActive() || cdsDept->isEmpty();
    FRemember = false;
    cdsEmp->close();
    qryQuery->prepare(employeeListSql());
    qryQuery->bind(QStringLiteral("pFROM_DATE"), WorkVar.FromDate);
    qryQuery->bind(QStringLiteral("pTO_DATE"), WorkVar.ToDate);
    // The parameter must be bound even without a department, so '----' takes the place of the
    // code.
    qryQuery->bind(QStringLiteral("pDEPT_CODE"),
        noDept ? QStringLiteral("----") : cdsDept->fieldByName(QStringLiteral("DEPT_CODE")).asString());
    if (qryQuery->hasParam(QStringLiteral("pEMP_NO")))
        qryQuery->bind(QStringLiteral("pEMP_NO"), FSearchEmpNo);
    qryQuery->exec();
    cdsEmp->disableControls();
    cdsEmp->open(*qryQuery);
    qryQuery->close();
    // Asked while FRemember is still false, so opening the list has not replaced the remembered
    // employee.
    const QString back = employeeToShow();
    if (!back.isEmpty())
        cdsEmp->locate(QStringLiteral("EMP_NO"), { back });
    cdsEmp->enableControls();
    // Set after enableControls(), so an event raised by enabling the list is still ignored and the
    // days open once, through the call below.
    FRemember = true;
    if (cdsEmp->isEmpty()) {
        cdsEmp->close();
        cdsDef->close();
        SetInputState(0);
        return;
    }
    cdsDefAfterScroll(cdsEmp);
}

// The caller prepares qryQuery and binds its parameters; this runs it, fills the day list and
// returns to `day`. With an empty `day` no row is looked up.
void TfrmPlanScreen::openDays(const QString &day)
{
    qryQuery->exec();
    cdsDef->disableControls();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    if (!day.isEmpty())
        cdsDef->locate(QStringLiteral("FDATE"), { day });
    cdsDef->enableControls();
    cdsDefAfterScroll(cdsDef);
}

void TfrmPlanScreen::cdsDefAfterScroll(QObject *sender)
{
    if (sender == cdsDept) {
        // openEmployees ends by calling this handler for cdsEmp, so one move in the department
        // list refreshes all three levels.
        if (FRemember && cdsDept->isActive() && !cdsDept->isEmpty()) {
            FRememberDept = cdsDept->fieldByName(QStringLiteral("DEPT_CODE")).asString();
            deptShown();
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
    // The day list is not held back by FRemember; openDays and the delete steps rely on this call
    // to refresh the input.
    if (sender == cdsDef)
        cdsDefAfterScroll();
}

void TfrmPlanScreen::cdsDefAfterScroll()
{
    // Without a current day the form is told first, then the base class does its usual work.
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        dayShown(false);
    TfrmRecordForm::cdsDefAfterScroll();
}

void TfrmPlanScreen::edtSearchEMP_NOChange(QObject *sender)
{
    auto *control = qobject_cast<QWidget *>(sender);
    if (control)
        ClearCodeName(this, control);
    // The search number stops here; what follows concerns the shift, which depends on the work
    // kind alone.
    if (control != dedWORK_KIND)
        return;
    // Only a work day takes a shift.
    const bool work = dedWORK_KIND->text().trimmed() == QLatin1String("01");
    for (QWidget *w : std::initializer_list<QWidget *> { dedWORK_PART, ppwWORK_PART, dedWORK_PART_NAME })
        SetControlEditable(w, !work, true);
}

// The search number sets its look-up; a typed work kind keeps its code and name.
void TfrmPlanScreen::ControlExit(QWidget *control)
{
    TfrmEnabledExit::ControlExit(control);
    if (control == edtSearchEMP_NO)
        configureSearchEmpPopup();
    const bool left = control == dedWORK_KIND && cdsDef->isActive() && cdsDef->isEditing();
    if (left) {
        // Moves the typed text into the record first, because cur() reads the record and not the
        // control.
        dedWORK_KIND->updateField();
        // The form can end the exit here, before the general look-up runs.
        if (!kindLeft(cur("WORK_KIND").trimmed().toUpper()))
            return;
    }
    // Read again, since kindLeft may have changed the record; it stays empty when another control
    // was left.
    const QString typedKind = left ? cur("WORK_KIND").trimmed().toUpper() : QString();
    insa::binding::controlExit(this, control);
    // The look-up leaves out the kinds that are only typed ('91', '92', ...).
    workforce::keepTypedKind(cdsDef, typedKind);
}

void TfrmPlanScreen::Chk_Create_dateClick()
{
    const bool on = Chk_Create_date->isChecked();
    for (widgets::MaskEdit *e : { medSearchWORK_BGN_DATE_From, medSearchWORK_END_DATE_From }) {
        e->setEnabled(on);
        // Unticking empties both dates, so an old period doesn't reappear at the next tick.
        if (!on)
            e->setText(QString());
    }
    if (on)
        medSearchWORK_BGN_DATE_From->setFocus(Qt::OtherFocusReason);
}

void TfrmPlanScreen::bbtCreatePlanClick()
{
    if (!cdsEmp->isActive() || cdsEmp->isEmpty())
        return;
    if (!CanChangePlan(QStringLiteral("계획생성")))
        return;
    // The whole period of the month applies unless the form offers a generation period and the box
    // is ticked.
    QString from = WorkVar.FromDate, to = WorkVar.ToDate;
    if (generationPeriodUsed() && Chk_Create_date->isChecked()) {
        for (widgets::MaskEdit *e : { medSearchWORK_BGN_DATE_From, medSearchWORK_END_DATE_From }) {
            if (!IsValidDate(e->text().trimmed(), false)) {
                Refuse(e, QStringLiteral("계획생성기간을 제대로 입력하세요."), QStringLiteral("입력오류"));
                return;
            }
        }
        // The typed dates are passed together with the month's bounds, and the request takes the
        // period that comes back, not the dates as typed.
        const procs::Period p = clampedPeriod(medSearchWORK_BGN_DATE_From->text().trimmed(),
            medSearchWORK_END_DATE_From->text().trimmed(), WorkVar.FromDate, WorkVar.ToDate);
        from = p.fromDate;
        to = p.toDate;
    }
    if (MsgBox(QStringLiteral("계획년월 : ") + medSearchPLAN_MONT->editText() + QStringLiteral("\r") + empLine()
                + QStringLiteral("\r\r미입력된 계획 자료를 생성 하시겠습니까?"),
            QStringLiteral("계획생성"), MsgQuestion)
        != MsgYes)
        return;
    GenerationRequest request { FPlanTable, WorkVar.Month, emp("EMP_NO"), from, to, SessionEmpNo, LocalIP };
    // The form adds its own values to the request, so this must run before generatePlan reads it.
    completeGeneration(request);
    db::Connection &db = dbsDB();
    // If the generation throws, SaveOk stays 0 and neither the commit nor the reload is reached.
    SaveOk = 0;
    // A transaction that is already open is used as it is, and the commit below ends that one as
    // well.
    db.beginIfNone();
    generatePlan(db, request);
    db.commit();
    SaveOk = 1;
    openPlanDays();
}

bool TfrmPlanScreen::alreadyStored(db::Connection &db, const QString &empNo, const QString &day, const QString &note)
{
    // The query yields "1" for a stored row and an empty text for none, so empty means the key is
    // free.
    if (db::Query::scalar(db,
            QStringLiteral(
                "SELECT 1 FROM %1 WHERE PLAN_MONT = :pPLAN_MONT AND EMP_NO = :pEMP_NO AND PLAN_DATE = :pPLAN_DATE")
                .arg(tableName(FPlanTable)),
            { { QStringLiteral("pPLAN_MONT"), WorkVar.Month }, { QStringLiteral("pEMP_NO"), empNo },
                { QStringLiteral("pPLAN_DATE"), day } })
            .isEmpty())
        return false;
    MsgBox(
        empLine() + QStringLiteral("\r계획일자 : ") + day + QStringLiteral("\r\r같은 자료가 이미 존재합니다.\r") + note,
        QStringLiteral("중복"), MsgError);
    return true;
}

// Brings the row on screen in line with what was stored, without reading the list again.
void TfrmPlanScreen::markSaved(const QString &kind, bool isNew, const QString &month, const QString &empNo,
    const QString &day, const QList<const char *> &flags, const QList<const char *> &marks)
{
    if (!cdsDef->isEditing())
        cdsDef->edit();
    setCur("WORK_KIND", kind);
    setCur("REG_YN", QStringLiteral("Y"));
    // The key and the approval flags are set for a new row only; a changed row keeps the approvals
    // it shows. `flags` and `marks` are separate lists, so a flag added to one needs its mark in
    // the other.
    if (isNew) {
        setCur("PLAN_MONT", month);
        setCur("EMP_NO", empNo);
        setCur("PLAN_DATE", day);
        for (const char *flag : flags)
            setCur(flag, QStringLiteral("N"));
        for (const char *mark : marks)
            setCur(mark, QStringLiteral("Ｘ"));
    }
    cdsDef->post();
}

bool TfrmPlanScreen::saveAtOnce()
{
    // DoSave returns nothing and SaveOk is the only answer, so an old 1 must be cleared or a
    // refused save would count as done.
    SaveOk = 0;
    DoSave();
    if (SaveOk == 1)
        return true;
    // A save refused early may not have opened a transaction, hence the test before the rollback.
    if (dbsDB().inTransaction())
        dbsDB().rollback();
    dropChoice();
    return false;
}

void TfrmPlanScreen::dropChoice()
{
    if (cdsDef->isEditing())
        cdsDef->cancel();
    // The input is filled again from the row, so the choice that was dropped disappears from the
    // controls.
    cdsDefAfterScroll(cdsDef);
}

// The partner is saved by the same procedure and the list returns to the saved day.
void TfrmPlanScreen::pairAfterSave(const QString &kind)
{
    // The partner is itself a '91' or '92' saved through DoSave; the depth keeps that inner save
    // from looking for a partner in turn.
    if ((kind != QLatin1String("91") && kind != QLatin1String("92")) || FPairDepth > 0)
        return;
    QStringList kinds;
    const int kindIndex = cdsDef->fieldNames().indexOf(QStringLiteral("WORK_KIND"));
    for (int row = 0; row < cdsDef->recordCount(); ++row)
        kinds << cdsDef->textAt(row, kindIndex);
    // recNo() counts from 1 and the list of kinds from 0: record 5 is index 4, and a partner at
    // index 5 is reached with setRecNo(6).
    const int saved = cdsDef->recNo() - 1;
    const std::optional<PairStep> step = pairPartner(kinds, saved);
    if (!step)
        return;
    const bool quiet = pairsQuietly();
    // Remembered because the partner's save uses the same SaveOk; its failure must not make the
    // first day look unsaved.
    const int savedOk = SaveOk;
    ++FPairDepth;
    if (quiet)
        cdsDef->disableControls();
    cdsDef->setRecNo(step->index + 1);
    pairDayReached();
    cdsDef->edit();
    setCur("WORK_KIND", step->kind);
    setCur("WORK_KIND_NAME", GetQueryValues(CodeNameSQL(QStringLiteral("Q045"), step->kind)));
    // The controls don't follow the record while they are disabled, so the partner's values are
    // loaded by hand before the save.
    if (quiet)
        LoadRecordToControls(this, cdsDef);
    SaveOk = 0;
    try {
        DoSave();
    } catch (...) {
        // Without this step back, a failed save would leave the depth above 0 and later pairs
        // would no longer be completed; the controls would stay disabled too.
        --FPairDepth;
        if (quiet)
            cdsDef->enableControls();
        throw;
    }
    --FPairDepth;
    // A partner that was not saved loses its open transaction and its edit, so the move back
    // doesn't carry a half-changed row along.
    if (SaveOk != 1) {
        if (dbsDB().inTransaction())
            dbsDB().rollback();
        if (cdsDef->isEditing())
            cdsDef->cancel();
    }
    SaveOk = savedOk;
    // The user ends on the day they changed, not on its partner.
    cdsDef->setRecNo(saved + 1);
    if (quiet) {
        cdsDef->enableControls();
        LoadRecordToControls(this, cdsDef);
    }
    SetInputState(1);
}

bool TfrmPlanScreen::confirmDelete()
{
    rgrDef->setFocus();
    // The refusals come before the question, so nobody confirms a deletion that can't be done.
    if (cur("REG_YN") != QLatin1String("Y")) {
        MsgBox(QStringLiteral("미 등록된 자료입니다."), QStringLiteral("삭제불가"), MsgError);
        return false;
    }
    if (!CanChangePlan(QStringLiteral("삭제")))
        return false;
    return MsgBox(empLine() + QStringLiteral("\r계획일자 : ") + cur("PLAN_DATE")
                   + QStringLiteral("\r\r삭제 하시겠습니까?"),
               QStringLiteral("삭제"), MsgQuestion)
        == MsgYes;
}

// Deletes the stored row and leaves the change uncommitted and the list row in edit state, so the
// form can do more in the same transaction and clear more fields. finishDelete has to follow.
void TfrmPlanScreen::deleteDay(db::Connection &db, const QList<const char *> &cleared)
{
    db::Query q(db,
        QStringLiteral("DELETE FROM %1 WHERE PLAN_MONT = :pPLAN_MONT AND EMP_NO = :pEMP_NO AND PLAN_DATE = :pPLAN_DATE")
            .arg(tableName(FPlanTable)));
    q.bind(QStringLiteral("pPLAN_MONT"), cur("PLAN_MONT"))
        .bind(QStringLiteral("pEMP_NO"), emp("EMP_NO"))
        .bind(QStringLiteral("pPLAN_DATE"), cur("PLAN_DATE"));
    q.exec();
    cdsDef->edit();
    // The day itself stays in the list, now as one without a plan; `cleared` names the fields
    // emptied with it.
    setCur("REG_YN", QStringLiteral("N"));
    for (const char *field : cleared)
        setCur(field, QString());
}

void TfrmPlanScreen::finishDelete(db::Connection &db)
{
    cdsDef->post();
    db.commit();
    // Set after the commit, so an exception while posting or committing does not report success.
    SaveOk = 1;
    cdsDefAfterScroll(cdsDef);
    SetInputState(1);
}

void TfrmPlanScreen::drawCell(int row, int column, widgets::CellStyle &style)
{
    // The weekday is read by row number, since the cell being painted need not belong to the
    // current record.
    if (rgrDef->column(column).field == QLatin1String("DAY_OF_WEEK"))
        attendance::weekdayCellStyle(
            cdsDef->textAt(row, cdsDef->fieldNames().indexOf(QStringLiteral("DAY_OF_WEEK"))), style);
}
