/*
 * Shows the plan days of one employee for a month and lets them be changed, with columns, buttons
 * and rules switched by the variant given at construction. Opening an employee joins the stored
 * plan rows to the period's dates; the current day then fills the input panel and decides in
 * InputStateSet() which actions are open. Changes reach the table through DoSave(), a menu choice
 * or paste that saves at once, the substitute-day move or the workbook import. The substitute move
 * needs its steps in order: panel opened, date activated and judged in the calendar, then saved.
 */
#include "attendance/plans/QBI021.h"

#include "attendance/plans/PlanForms.h"
#include "database/procs/attendance/PlanGeneration.h"
#include "database/procs/attendance/SubstituteHoliday.h"
#include "database/procs/common/Calendar.h"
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
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QAction>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace insa;
using namespace insa::attendance::plan;
using forms::Builder;

namespace {

// Codes that the screens set themselves or that are typed: never offered by the menus and look-ups.
const QString kPlanMonthKindsNotOffered = workforce::typedOnlyKinds();

} // namespace

TfrmQBI021::TfrmQBI021(QWidget *parent)
    : TfrmQBI021(insa::attendance::plan::planMonthsVariant(), parent)
{
}

// The base class takes the table from the parameter, as FVariant is not yet constructed at that
// point. build() runs last because it reads FVariant throughout.
TfrmQBI021::TfrmQBI021(const PlanFormVariant &variant, QWidget *parent)
    : TfrmPlanScreen(variant.table, parent)
    , FVariant(variant)
{
    // InputStateSet() tests the same switch for state 0, so this setting and that branch have to
    // change together.
    InputWhenIdle = FVariant.panelEditableWhenIdle ? IdleInput::Cleared : IdleInput::KeptWhenIdle;
    build();
}

// Creates the controls of every variant and only hides the ones a variant does not use. Other
// methods therefore reach members such as dedWORK_REPL_KIND without a null check; leaving a
// control out instead of hiding it would break dayShown().
void TfrmQBI021::build()
{
    setObjectName(FVariant.objectName);
    Builder s(panSearch);
    buildSearchMonth(s);
    buildSearchKinds(s);
    buildSearchEmployee(s);

    Builder disp(panDisp);
    auto tools = disp.row();
    sbtCopy = tools.button(QStringLiteral("sbtCopy"), QStringLiteral("복사"));
    sbtCopy->setToolTip(QStringLiteral("복사"));
    sbtPaste = tools.button(QStringLiteral("sbtPaste"), QStringLiteral("붙이기"));
    sbtPaste->setToolTip(QStringLiteral("붙이기"));
    sbtUp2Down = tools.button(QStringLiteral("sbtUp2Down"), QStringLiteral("위→아래"));
    sbtUp2Down->setToolTip(QStringLiteral("위 자료를 복사하여 현 위치에 붙이기"));
    tools.layout()->addStretch(1);
    auto lists = disp.row();
    QVector<widgets::GridColumn> days { { QStringLiteral("FDATE"), QStringLiteral("계획일자"), 80 },
        { QStringLiteral("DAY_OF_WEEK"), QStringLiteral("요일"), 35 },
        { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 60 },
        { QStringLiteral("WORK_PART_NAME"), QStringLiteral("근무조"), 60 },
        { QStringLiteral("WORK_REM"), QStringLiteral("비   고"), 100 } };
    // The substitute date needs both switches: with substituteColumns but without teamApproval the
    // column stays out, although openPlanDays() selects REPL_DATE in either case.
    if (FVariant.substituteColumns && FVariant.teamApproval)
        days << widgets::GridColumn(QStringLiteral("REPL_DATE"), QStringLiteral("대체일자"), 75);
    if (FVariant.teamApproval)
        days << widgets::GridColumn(QStringLiteral("TEAM_APPR_OX"), QStringLiteral("팀장결재"), 55);
    days << widgets::GridColumn(QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사결재"), 55)
         << widgets::GridColumn(QStringLiteral("FINA_APPR_OX"), QStringLiteral("최종결재"), 55);
    // The field names of the day columns have to match the aliases selected in openPlanDays(), and
    // the titles matter too: rgrDefMouseDown() finds the menu by comparing them.
    buildLists(lists,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 55 },
            { QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 55 },
            { QStringLiteral("ANN_STAY_NAME"), QStringLiteral("재직"), 45 } },
        days);
    addDayFields({});

    Builder in(panInput);
    auto day = in.row();
    // Bound to FDATE, the date of the calendar list, and not to PLAN_DATE, which is null on a day
    // that has no stored plan row.
    dedPLAN_DATE
        = day.dbEdit(QStringLiteral("dedPLAN_DATE"), QStringLiteral("계획일자"), cdsDef, QStringLiteral("FDATE"), 80);
    dedDAY_OF_WEEK = day.dbEdit(QStringLiteral("dedDAY_OF_WEEK"), QString(), cdsDef, QStringLiteral("DAY_OF_WEEK"), 30);
    buildKindAndShift(in);
    // The date is the key under which DoSave() writes the day, so it may only change by moving to
    // another row.
    for (widgets::DBEdit *e : { dedPLAN_DATE, dedDAY_OF_WEEK })
        e->setReadOnly(true);

    // The button bar: the generation period and the substitute date with its kind.
    auto *barFields = new QWidget(panButtons);
    barFields->setObjectName(QStringLiteral("panBarFields"));
    Builder bar(barFields, new QHBoxLayout(barFields));
    buildGenerationPeriod(bar);
    widgets::Label *replCaption = bar.label(QStringLiteral("lblPLAN_DATE1"), QStringLiteral("대체일자"));
    replCaption->setStyleSheet(QStringLiteral("color: #990099; font-weight: bold;"));
    // Plain edits, not bound to the data set: dayShown(), bbtNotice1Click() and the calendar fill
    // them by hand, so moving to another row does not refresh them by itself.
    dedPLAN_DATE1 = bar.edit(QStringLiteral("dedPLAN_DATE1"), QString(), 80);
    dedDAY_OF_WEEK1 = bar.edit(QStringLiteral("dedDAY_OF_WEEK1"), QString(), 30);
    dedWORK_REPL_KIND = bar.edit(QStringLiteral("dedWORK_REPL_KIND"), QStringLiteral("근태구분"), 30);
    ppwWORK_REPL_KIND = bar.add<TPopupBtn>(QStringLiteral("ppwWORK_REPL_KIND"));
    dedWORK_REPL_KIND_NAME = bar.edit(QStringLiteral("dedWORK_REPL_KIND_NAME"), QString(), 80);
    for (widgets::Edit *e : { dedPLAN_DATE1, dedDAY_OF_WEEK1, dedWORK_REPL_KIND_NAME })
        e->setReadOnly(true);
    // On a line of its own above the button bar: beside the buttons it does not fit 1024 pixels.
    static_cast<QHBoxLayout *>(barFields->layout())->addStretch(1);
    barFields->layout()->setContentsMargins(6, 2, 6, 2);
    formLayout()->insertWidget(formLayout()->indexOf(panButtons), barFields);
    // The "to" label is looked up by its object name under barFields. Each pointer in the list is
    // used unchecked, so renaming that label means changing the name here as well.
    if (!FVariant.generationPeriod)
        for (QWidget *w : std::initializer_list<QWidget *> { Chk_Create_date, medSearchWORK_BGN_DATE_From,
                 medSearchWORK_END_DATE_From, barFields->findChild<QWidget *>(QStringLiteral("lblCreateTo")) })
            w->hide();
    if (!FVariant.substituteHoliday)
        for (QWidget *w : std::initializer_list<QWidget *> { replCaption, dedPLAN_DATE1, dedDAY_OF_WEEK1,
                 dedWORK_REPL_KIND, ppwWORK_REPL_KIND, dedWORK_REPL_KIND_NAME })
            w->hide();
    bbtExcelImport = addBarButton(QStringLiteral("bbtExcelImport"), QStringLiteral("Excel Import"));
    bbtExcelImport->setVisible(FVariant.importButton);
    bbtCreatePlan = addBarButton(QStringLiteral("bbtCreatePlan"), QStringLiteral("계획생성"));
    bbtNotice1 = addBarButton(QStringLiteral("bbtNotice1"), QStringLiteral("대체휴일"));
    bbtNotice1->setVisible(FVariant.substituteHoliday);

    // The substitute-date panel, in front of the lists while a date is chosen.
    panMonth = new widgets::Panel(this, widgets::Panel::Bevel::Raised);
    panMonth->setObjectName(QStringLiteral("panMonth"));
    auto *group = new QGroupBox(QStringLiteral("대체휴일"), panMonth);
    group->setObjectName(QStringLiteral("grpMonth"));
    (new QHBoxLayout(panMonth))->addWidget(group);
    Builder cal(group, new QVBoxLayout(group));
    MonthCalendar1 = cal.add<QCalendarWidget>(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setGridVisible(true);
    MonthCalendar1->setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthCalendar1->setDateTextFormat(QDate::currentDate(), QTextCharFormat());
    wlbCale_NAME = cal.label(QStringLiteral("wlbCale_NAME"), QString());
    wlbCale_NAME->setStyleSheet(QStringLiteral("color: #990099; font-weight: bold;"));
    auto calButtons = cal.row();
    bbt_Cal_Save = calButtons.button(QStringLiteral("bbt_Cal_Save"), QStringLiteral("저장(F2)"));
    bbt_Cal_Cancel = calButtons.button(QStringLiteral("bbt_Cal_Cancel"), QStringLiteral("취소(F8)"));
    formLayout()->insertWidget(formLayout()->indexOf(panMain) + 1, panMonth);
    panMonth->hide();

    buildMenusAndHooks();

    connect(sbtCopy, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI021::sbtCopyClick));
    connect(sbtPaste, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI021::sbtPasteClick));
    connect(sbtUp2Down, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI021::sbtUp2DownClick));
    connect(bbtNotice1, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI021::bbtNotice1Click));
    connect(bbt_Cal_Save, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI021::bbtSave_1Click));
    connect(bbt_Cal_Cancel, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI021::bbt_Cal_cancelClick));
    connect(bbtExcelImport, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI021::bbtExcelImportClick));
    // activated comes on a double click or Enter, so paging through the months does not judge a
    // date.
    connect(MonthCalendar1, &QCalendarWidget::activated, this,
        widgets::handler(this, [this](QDate date) { MonthCalendar1DblClick(date); }));
}

void TfrmQBI021::fillMenus()
{
    workforce::fillCodeMenu(popWork, QStringLiteral("Q045"), kindsNotOffered());
    workforce::fillCodeMenu(popPart, QStringLiteral("Q043"), QString());
}

// The result is a comma-separated text of quoted codes, which is why '41' is appended with a
// leading comma; that form needs a base list that is not empty. Under HrOnly, HR gets the plain
// list, and another user gets it with '41' added, which keeps that kind out of the menu.
QString TfrmQBI021::kindsNotOffered() const
{
    const bool offer41 = FVariant.offer41 == PlanFormVariant::Offer41::Everyone
        || (FVariant.offer41 == PlanFormVariant::Offer41::HrOnly && hr());
    return offer41 ? kPlanMonthKindsNotOffered : kPlanMonthKindsNotOffered + QStringLiteral(", '41'");
}

// True only when the day list is open, has rows and stands on one of them. Actions test it before
// they take cur() as the values of a real day.
bool TfrmQBI021::atDay() const
{
    return cdsDef->isActive() && !cdsDef->isEmpty() && !cdsDef->eof();
}

// Works out the rights anew on each call: they are first cleared, then granted from Mode, the
// month and the current day, so no right survives from the row shown before.
void TfrmQBI021::InputStateSet(int state)
{
    // Puts the calendar panel away and frees the lists again. Code that wants the panel open has
    // to show it after the state is set, as bbtNotice1Click() does.
    showSubstitutePanel(false);
    AllowEdit = AllowDelete = AllowExcel = 0;
    FMayGenerate = false;
    if (Mode != 0 && cdsDef->isActive() && !cdsDef->isEmpty()) {
        AllowExcel = hr() ? 1 : 0;
        const bool unapproved = cur("AFF_APPR_YN") == QLatin1String("N") && cur("FINA_APPR_YN") == QLatin1String("N");
        // In a closed month nobody edits, HR included, though HR keeps the Excel right set above.
        // In an open month HR may edit any day, while others need both the AFF and FINA flags at
        // 'N'; one 'Y' shuts editing, deletion and generation for them.
        if (!WorkVar.WorkClosed && (hr() || unapproved)) {
            AllowEdit = 1;
            // Only a day with a stored plan row can be deleted; an unplanned date in the list has
            // REG_YN 'N'.
            AllowDelete = cur("REG_YN") == QLatin1String("Y") ? 1 : 0;
            FMayGenerate = true;
        }
    }
    // The input panel, emptied and opened in state 0 (InputWhenIdle Cleared), takes the kind's rule.
    if (FVariant.panelEditableWhenIdle && state == 0)
        edtSearchEMP_NOChange(dedWORK_KIND);
    // States 2 and 3 count as editing. Copying, pasting and generation are shut meanwhile, because
    // a paste would overwrite the row being edited and save it at once.
    const bool editing = state == 2 || state == 3;
    for (widgets::Button *b : { sbtCopy, sbtPaste, sbtUp2Down })
        b->setEnabled(!editing && AllowEdit);
    bbtCreatePlan->setEnabled(!editing && FMayGenerate);
    // Open in every state as far as this method goes; bbtEditClick() shuts it afterwards for an
    // edit.
    bbtNotice1->setEnabled(true);
}

// The lists are disabled while the panel is open so that the current day cannot change: the
// calendar methods read cur("FDATE") as the day being moved, both when judging and when saving.
void TfrmQBI021::showSubstitutePanel(bool on)
{
    panMonth->setVisible(on);
    panDisp->setEnabled(!on);
    if (on)
        panMonth->raise();
}

// Without this, employeeToShow() would go on preferring the employee of the previous search to
// FRememberEmp.
void TfrmQBI021::searchStarts()
{
    LastEmpNo.clear();
}

// Employees are picked by the department they held as of :pTO_DATE, not by the one in their master
// row, which is only returned as EMP_DEPT. The text of employeeConditions() lands directly behind
// that test, so it has to bring its own AND.
QString TfrmQBI021::employeeListSql() const
{
    return QStringLiteral("SELECT %1 C.EMP_AFF_DEPT_CODE AS EMP_DEPT FROM QA010MS C WHERE %2 = :pDEPT_CODE %3 "
                          "ORDER BY C.EMP_ACC_DEPT_CODE DESC, C.EMP_CLS_CODE, C.EMP_POS_CODE, C.EMP_K_NAME, C.EMP_NO")
        .arg(EmpColumnsSQL(EmpColsBasic, QStringLiteral("C"), SqlExpr(":pTO_DATE"), true),
            AnnAsOfSQL(SqlExpr("C.EMP_NO"), SqlExpr(":pTO_DATE"), QStringLiteral("ANN_AFF_DEPT_CODE")),
            employeeConditions());
}

// The employee of the last shown or saved day, when the screen remembers it.
QString TfrmQBI021::employeeToShow() const
{
    // LastEmpNo counts only if the variant remembers employees and one has been noted since the
    // last search; otherwise FRememberEmp decides.
    return FVariant.rememberEmployee && !LastEmpNo.isEmpty() ? LastEmpNo : FRememberEmp;
}

// The employee's days of the pay period from entry to leaving, without the days of a work
// exception, each with its stored plan row of the searched month and its daily attendance.
void TfrmQBI021::openPlanDays()
{
    // The date list drives the query and the plan is joined from the left, so a date without a
    // plan still gives a row, with REG_YN 'N' and empty P columns. The month belongs in the join
    // condition: moved into WHERE, it would drop just those unplanned dates. MAX in the subselect
    // keeps it to one value per day, null when there is no attendance.
    const QString sql = QStringLiteral(
        "SELECT CASE WHEN P.EMP_NO IS NULL THEN 'N' ELSE 'Y' END AS REG_YN, P.PLAN_MONT, P.EMP_NO, P.PLAN_DATE, "
        "D.FDATE, "
        "DAY_OF_WEEK(D.FDATE) AS DAY_OF_WEEK, P.WORK_KIND, %1 AS WORK_KIND_NAME, P.WORK_PART, %2 AS WORK_PART_NAME, "
        "(SELECT MAX(W.WORK_DATE) FROM QB040MS W WHERE W.EMP_NO = :pEMP_NO AND W.WORK_DATE = D.FDATE) AS WORK_DATE, "
        "P.WORK_REM, P.TEAM_APPR_YN, %3 AS TEAM_APPR_OX, P.AFF_APPR_YN, %4 AS AFF_APPR_OX, P.FINA_APPR_YN, "
        "%5 AS FINA_APPR_OX, P.REPL_DATE, P.WORK_REPL_KIND "
        "FROM %6 D LEFT JOIN %7 P ON P.PLAN_MONT = :pPLAN_MONT AND P.EMP_NO = :pEMP_NO AND P.PLAN_DATE = D.FDATE "
        "WHERE D.FDATE >= :pENT_DATE AND D.FDATE <= :pRET_DATE %8 ORDER BY D.FDATE")
                            .arg(CodeNameSQL(QStringLiteral("Q045"), SqlExpr("P.WORK_KIND")),
                                CodeNameSQL(QStringLiteral("Q043"), SqlExpr("P.WORK_PART")),
                                approvalMarkSql(QStringLiteral("P.TEAM_APPR_YN")),
                                approvalMarkSql(QStringLiteral("P.AFF_APPR_YN")),
                                approvalMarkSql(QStringLiteral("P.FINA_APPR_YN")),
                                DateListSQL(WorkVar.Month, WorkVar.PayDay), tableName(FVariant.table),
                                WorkExceptionFilter(SqlExpr(":pEMP_NO"), SqlExpr("D.FDATE"), SqlExpr("D.FDATE"),
                                    WorkExcpWork, {}, true));
    // Read before the close, which loses the current row, and handed to openDays() at the end.
    const QString day = atDay() ? cur("FDATE") : QString();
    cdsDef->close();
    // Tested after the close, so that with no employee to show the days of the previous one do not
    // stay on the screen.
    if (!cdsEmp->isActive() || cdsEmp->isEmpty())
        return;
    const QString ent = emp("EMP_ENT_DATE");
    const QString ret = emp("EMP_RET_DATE");
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pEMP_NO"), emp("EMP_NO"));
    qryQuery->bind(QStringLiteral("pPLAN_MONT"), WorkVar.Month);
    // A missing entry date becomes a lower bound that sorts before any real date, so it cuts
    // nothing off.
    qryQuery->bind(QStringLiteral("pENT_DATE"), ent.isEmpty() ? QStringLiteral("0000-00-00") : ent);
    // Dates are compared as YYYY-MM-DD text, which sorts like the dates. With a ToDate of
    // 2024-03-31, someone leaving on 2024-03-15 gets days up to the 15th; a leaving date of
    // 2024-06-30, or none, ends the list on the 31st.
    qryQuery->bind(QStringLiteral("pRET_DATE"), ret.isEmpty() || ret > WorkVar.ToDate ? WorkVar.ToDate : ret);
    openDays(day);
}

void TfrmQBI021::dayShown(bool shown)
{
    if (!shown)
        return;
    if (FVariant.rememberEmployee)
        LastEmpNo = emp("EMP_NO");
    // Keeps the kind the day had when it was shown. PlanMenuItemClick() reads it from here to find
    // out whether the day was already a '41'.
    dedWORK_REPL_KIND->setText(cur("WORK_KIND"));
    dedWORK_REPL_KIND_NAME->setText(cur("WORK_KIND_NAME"));
}

// Adds only the variant's shift codes for work and rest days; the other fields of the request are
// left as the caller filled them.
void TfrmQBI021::completeGeneration(GenerationRequest &request) const
{
    request.workPart = FVariant.generatedWorkPart;
    request.restPart = FVariant.generatedRestPart;
}

// The button is shut after the base call, because InputStateSet() enables it whenever the state is
// set.
void TfrmQBI021::bbtEditClick()
{
    TfrmZQI020::bbtEditClick();
    if (FVariant.substituteHoliday)
        bbtNotice1->setEnabled(false);
}

void TfrmQBI021::DoEdit()
{
    // Checked before the data set goes into edit, so a refusal leaves the row untouched and only
    // Mode and the input state have to go back to 1.
    if (!CanChangePlan(QStringLiteral("수정"))) {
        Mode = 1;
        SetInputState(1);
        return;
    }
    // The state comes before the focus: a control that is still disabled cannot take the keyboard
    // focus.
    SetInputState(3);
    cdsDef->edit();
    dedWORK_KIND->setFocus(Qt::OtherFocusReason);
}

// Checks the input, then the plan rules, and then inserts or updates the row depending on REG_YN.
// Each refusal returns before the transaction starts, so a refused save writes nothing.
void TfrmQBI021::DoSave()
{
    if (!atDay())
        return;
    // A field that still has the focus may hold typed text that is not yet in the record. Without
    // this step cur() below would return the value from before the typing.
    for (widgets::DBEdit *e : { dedWORK_KIND, dedWORK_PART })
        if (e->hasFocus())
            e->updateField();
    // Trimmed and upper-cased before the length test: " 01 " is accepted as "01", while "1" or an
    // empty field is refused. This cleaned value is the one stored.
    const QString kind = cur("WORK_KIND").trimmed().toUpper();
    if (kind.size() != 2) {
        Refuse(dedWORK_KIND, QStringLiteral("근태구분을 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    if (kind == QLatin1String("34") && emp("EMP_SEX_TYPE") == QLatin1String("M")) {
        Refuse(dedWORK_KIND, QStringLiteral("남자는 [생휴]를 선택 할수 없습니다."), QStringLiteral("입력오류"));
        return;
    }
    if (!CanChangePlan(QStringLiteral("저장")))
        return;
    db::Connection &db = dbsDB();
    const QString table = tableName(FVariant.table);
    const QString empNo = emp("EMP_NO");
    const QString day = cur("FDATE");
    // REG_YN dates from when the list was opened. A row for the day may have been added since, so
    // a new day is looked up again in the database before the insert.
    const bool isNew = cur("REG_YN") != QLatin1String("Y");
    if (isNew && alreadyStored(db, empNo, day, FVariant.duplicateNote))
        return;
    // When this is false the column is left out of the statement altogether, so an update keeps
    // the REPL_DATE already stored.
    const bool writeRepl = FVariant.hrWritesReplDate && hr();
    // Every approval flag of the table starts at 'N', so that the approvals can set it.
    const QString flags = FVariant.table == PlanTable::Monthly
        ? QStringLiteral("TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN")
        : QStringLiteral("TEAM_APPR_YN, AFF_APPR_YN, FINA_APPR_YN");
    // Has to hold as many values as flags has columns: four for the monthly table, which also has
    // BON_APPR_YN, and three otherwise. Only the insert uses them; an update leaves the approvals
    // as they are.
    const QString noes
        = FVariant.table == PlanTable::Monthly ? QStringLiteral("'N', 'N', 'N', 'N'") : QStringLiteral("'N', 'N', 'N'");
    const QString sql = isNew ? QStringLiteral("INSERT INTO %1 (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART, "
                                               "%2, WORK_REM, U_EMP_NO, U_DATE, U_IP%3) "
                                               "VALUES (:pPLAN_MONT, :pEMP_NO, :pPLAN_DATE, :pWORK_KIND, :pWORK_PART, "
                                               "%4, :pWORK_REM, :pU_EMP_NO, :pU_DATE, "
                                               ":pU_IP%5)")
                                    .arg(table, flags, writeRepl ? QStringLiteral(", REPL_DATE") : QString(), noes,
                                        writeRepl ? QStringLiteral(", :pREPL_DATE") : QString())
                              : QStringLiteral("UPDATE %1 SET WORK_KIND = :pWORK_KIND, WORK_PART = :pWORK_PART, "
                                               "WORK_REM = :pWORK_REM, U_EMP_NO = :pU_EMP_NO, "
                                               "U_DATE = :pU_DATE, U_IP = :pU_IP%2 WHERE PLAN_MONT = :pPLAN_MONT AND "
                                               "EMP_NO = :pEMP_NO AND PLAN_DATE = :pPLAN_DATE")
                                    .arg(table, writeRepl ? QStringLiteral(", REPL_DATE = :pREPL_DATE") : QString());
    // An update goes to the month the row was loaded with, a new row to the month being searched.
    const QString month = isNew ? WorkVar.Month : cur("PLAN_MONT");
    db.beginIfNone();
    db::Query q(db, sql);
    q.bind(QStringLiteral("pPLAN_MONT"), month)
        .bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pPLAN_DATE"), day)
        .bind(QStringLiteral("pWORK_KIND"), kind)
        .bind(QStringLiteral("pWORK_PART"), cur("WORK_PART"))
        .bind(QStringLiteral("pWORK_REM"), cur("WORK_REM"));
    if (writeRepl)
        q.bind(QStringLiteral("pREPL_DATE"), cur("REPL_DATE"));
    forms::bindAudit(q);
    q.exec();
    // Brings the shown row into line with what was written. BON_APPR_YN is not in the lists
    // because openPlanDays() does not select it.
    markSaved(kind, isNew, month, empNo, day, { "TEAM_APPR_YN", "AFF_APPR_YN", "FINA_APPR_YN" },
        { "TEAM_APPR_OX", "AFF_APPR_OX", "FINA_APPR_OX" });
    db.commit();
    SaveOk = 1;
    SetInputState(1);
    // Comes last, when the day is committed and the input state is back at 1, so the paired day is
    // dealt with as a separate step.
    pairAfterSave(kind);
}

void TfrmQBI021::bbtCancelClick()
{
    TfrmZQI020::bbtCancelClick();
    bbtNotice1->setEnabled(true);
    showSubstitutePanel(false);
    rgrDef->setEnabled(true);
    if (FVariant.generationPeriod) {
        Chk_Create_date->setChecked(false);
        // Setting the check mark from code does not emit clicked(), so the click method is called
        // by hand to let the period fields follow.
        Chk_Create_dateClick();
    }
}

// The date stays in the list after its plan is deleted, since the list comes from the calendar and
// not from the plan table. For that reason FDATE and DAY_OF_WEEK are not among the fields to
// clear.
void TfrmQBI021::DoDelete()
{
    if (!confirmDelete())
        return;
    db::Connection &db = dbsDB();
    db.beginIfNone();
    QList<const char *> cleared { "PLAN_MONT", "EMP_NO", "PLAN_DATE", "WORK_KIND", "WORK_KIND_NAME", "WORK_PART",
        "WORK_PART_NAME", "WORK_DATE" };
    // In a variant without this switch the two fields are not passed on for clearing.
    if (FVariant.deleteClearsRemark)
        cleared << "WORK_REM"
                << "REPL_DATE";
    deleteDay(db, cleared);
    finishDelete(db);
}

// Goes by the column title, as the column positions differ between variants. The texts have to
// equal the titles given in build().
void TfrmQBI021::rgrDefMouseDown(int column)
{
    const QString title = rgrDef->column(column).title;
    if (title == QStringLiteral("근태구분"))
        GridMenu = popWork;
    else if (title == QStringLiteral("근무조"))
        GridMenu = popPart;
}

// Puts the chosen code into the current row, tests it, and saves at once without the Save button.
// Because the row changes before the tests, each refusal has to restore the old kind and drop the
// edit.
void TfrmQBI021::PlanMenuItemClick(QAction *item)
{
    if (!item || !cdsDef->isActive())
        return;
    const bool kindMenu = popWork->actions().contains(item);
    // One 'Y' among these flags refuses the choice. HR is not exempt here, unlike in
    // InputStateSet(); the team flag counts only in variants that have team approval.
    QList<const char *> flags { "AFF_APPR_YN" };
    if (FVariant.teamApproval)
        flags << "TEAM_APPR_YN";
    flags << "FINA_APPR_YN";
    for (const char *flag : flags)
        if (cur(flag) == QLatin1String("Y")) {
            MsgBox(QStringLiteral("결재가 완료되어 수정할 수 없습니다."), QStringLiteral("불가"), MsgInformation);
            return;
        }
    if (!atDay())
        return;
    // Taken before the edit overwrites them, for the two refusals below.
    const QString keptKind = cur("WORK_KIND");
    const QString keptName = cur("WORK_KIND_NAME");
    const QString substituteKind = dedWORK_REPL_KIND->text().trimmed();
    cdsDef->edit();
    const QString code = item->data().toString();
    // The item text is the code, three characters of separator and the name. With a two-character
    // code the name starts at index 5; a change to the menu's text format has to be followed here.
    const QString name = item->text().mid(code.size() + 3);
    if (kindMenu) {
        setCur("WORK_KIND", code);
        setCur("WORK_KIND_NAME", name);
    } else {
        setCur("WORK_PART", code);
        setCur("WORK_PART_NAME", name);
    }
    LoadRecordToControls(this, cdsDef);
    if (kindMenu) {
        // Tests the kind the day had before, not the one chosen: a day that is already '41' keeps
        // it, for everybody or only for users outside HR, depending on the variant.
        const bool locked = substituteKind == QLatin1String("41")
            && (FVariant.substituteLock == PlanFormVariant::SubstituteLock::Everyone
                || (FVariant.substituteLock == PlanFormVariant::SubstituteLock::NonHr && !hr()));
        if (locked) {
            MsgBox(QStringLiteral("대체휴일은 변경 할수 없습니다."), QStringLiteral("입력오류"), MsgError);
            setCur("WORK_KIND", keptKind);
            setCur("WORK_KIND_NAME", keptName);
            dropChoice();
            return;
        }
        const bool halves = FVariant.weeklyLimit == PlanFormVariant::WeeklyLimit::WorkAndHalfDays;
        // '01' is tested in any variant with a limit, '22' and '23' only where half days count. So
        // '22' passes untested under a limit on work days alone. The same halves switch goes to
        // weeklyWorkLoad(), which keeps the count and the test in step.
        const bool limited = FVariant.weeklyLimit != PlanFormVariant::WeeklyLimit::None
            && (code == QLatin1String("01")
                || (halves && (code == QLatin1String("22") || code == QLatin1String("23"))));
        if (limited
            && !apply(
                weeklyWorkLimit(weeklyWorkLoad(dbsDB(), FVariant.table, emp("EMP_NO"), cur("FDATE"), halves), code))) {
            setCur("WORK_KIND", keptKind);
            setCur("WORK_KIND_NAME", keptName);
            dropChoice();
            return;
        }
    }
    if (!saveAtOnce())
        return;
    Mode = 1;
    SetInputState(1);
}

// A day without a stored plan is not copied, and the buffer keeps what it held before. The remark
// is not part of a copy.
void TfrmQBI021::copyCurrent()
{
    if (!atDay() || cur("REG_YN") == QLatin1String("N"))
        return;
    CopyBuffer[0] = cur("WORK_KIND");
    CopyBuffer[1] = cur("WORK_KIND_NAME");
    CopyBuffer[2] = cur("WORK_PART");
    CopyBuffer[3] = cur("WORK_PART_NAME");
}

void TfrmQBI021::sbtCopyClick()
{
    copyCurrent();
}

// The kind in the first slot tells whether anything has been copied. The rules are asked for the
// target day before the record goes into edit, so a refusal has nothing to undo.
void TfrmQBI021::sbtPasteClick()
{
    if (!atDay() || CopyBuffer[0].isEmpty() || !CanChangePlan(QStringLiteral("붙여넣기")))
        return;
    cdsDef->edit();
    setCur("WORK_KIND", CopyBuffer[0]);
    setCur("WORK_KIND_NAME", CopyBuffer[1]);
    setCur("WORK_PART", CopyBuffer[2]);
    setCur("WORK_PART_NAME", CopyBuffer[3]);
    LoadRecordToControls(this, cdsDef);
    saveAtOnce();
}

// Copies the day above into the current one, then moves down, so that repeated clicks fill a run
// of days. On row 4 the values of row 3 are pasted and row 5 becomes current; the next click
// copies row 4 into it. The first row has nothing above it and is left alone.
void TfrmQBI021::sbtUp2DownClick()
{
    if (!atDay() || cdsDef->recNo() <= 1)
        return;
    // Keeps the step up and back from showing on the screen; the two calls have to stay paired
    // around it.
    cdsDef->disableControls();
    cdsDef->prior();
    copyCurrent();
    cdsDef->next();
    cdsDef->enableControls();
    if (CopyBuffer[0].isEmpty())
        return;
    sbtPasteClick();
    cdsDef->next();
}

// Opens the calendar for moving the current rest day to another date. Nothing is stored here;
// bbtSave_1Click() does that once a date has been judged.
void TfrmQBI021::bbtNotice1Click()
{
    if (!FVariant.substituteHoliday || !atDay())
        return;
    SetInputState(3);
    const QString kind = dedWORK_KIND->text().trimmed();
    SubstituteStart start { kind, hr(), FVariant.substituteHrRules, 0 };
    // The rest days of the week are counted only for kind '21', and not for HR in a variant with
    // HR rules. In the other cases the count stays 0 and the query is spared.
    if (!(start.hr && start.hrRules) && kind == QLatin1String("21"))
        start.restDaysInWeek = restDaysInWeek(dbsDB(), FVariant.table, emp("EMP_NO"), cur("FDATE"));
    if (!apply(substituteStart(start)))
        return;
    // Leaves the calendar's own buttons as the way to save or cancel while the panel is open.
    for (widgets::Button *b : { bbtEdit, bbtDelete, bbtSave, bbtExcel })
        b->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *> { dedWORK_KIND, ppwWORK_KIND, dedWORK_KIND_NAME,
             dedWORK_REPL_KIND, ppwWORK_REPL_KIND, dedWORK_REPL_KIND_NAME })
        w->setEnabled(false);
    // Only displays the kind the move leads to; bbtSave_1Click() does not read these two fields.
    dedWORK_REPL_KIND->setText(QStringLiteral("41"));
    dedWORK_REPL_KIND_NAME->setText(QStringLiteral("대체휴일무"));
    // Forgets the date of an earlier opening. bbtSave_1Click() returns on an empty date, and its
    // button stays shut until a new one has been judged.
    FSubstituteDate.clear();
    wlbCale_NAME->clear();
    bbt_Cal_Save->setEnabled(false);
    bbt_Cal_Cancel->setEnabled(true);
    const QDate day = procs::parseDay(cur("FDATE"));
    if (day.isValid())
        MonthCalendar1->setSelectedDate(day);
    showSubstitutePanel(true);
}

// Judges the chosen date from the day being moved, the date itself and the kinds already stored on
// it. Both buttons are shut until the verdict is in.
void TfrmQBI021::MonthCalendar1DblClick(const QDate &date)
{
    if (!atDay() || !date.isValid())
        return;
    bbt_Cal_Save->setEnabled(false);
    bbt_Cal_Cancel->setEnabled(false);
    wlbCale_NAME->clear();
    FSubstituteDate = procs::dayText(date);
    dedPLAN_DATE1->setText(FSubstituteDate);
    dedDAY_OF_WEEK1->setText(procs::koreanWeekday(date));
    const SubstituteVerdict v = judgeSubstituteDate(cur("FDATE"), FSubstituteDate,
        storedKindsOn(dbsDB(), FVariant.table, emp("EMP_NO"), FSubstituteDate), FVariant.substituteText);
    wlbCale_NAME->setText(v.text);
    // The verdict takes effect through this button: bbtSave_1Click() itself tests only that a date
    // is set. Cancel opens again whatever the verdict.
    bbt_Cal_Save->setEnabled(v.savable());
    bbt_Cal_Cancel->setEnabled(true);
}

void TfrmQBI021::bbtSave_1Click()
{
    if (!atDay() || FSubstituteDate.isEmpty())
        return;
    // The move changes two days of the plan: it passes the same gate as any other save.
    if (!CanChangePlan(QStringLiteral("저장")))
        return;
    // Kept in a local because the list is closed and reopened below, after which the cursor has to
    // return to this day.
    const QString restDay = cur("FDATE");
    SubstituteSave save;
    save.table = FVariant.table;
    save.planMonth = cur("PLAN_MONT");
    save.empNo = emp("EMP_NO");
    save.restDay = restDay;
    save.date = FSubstituteDate;
    save.workPart = cur("WORK_PART");
    save.workRem = cur("WORK_REM");
    save.replKind = cur("WORK_REPL_KIND");
    save.remarksCarryDates = FVariant.remarksCarryDates;
    save.userEmpNo = SessionEmpNo;
    save.userIp = LocalIP;
    if (FVariant.rememberEmployee)
        LastEmpNo = save.empNo;
    // Set to 1 only when the move has gone through, so a refusal leaves it at 0.
    SaveOk = 0;
    if (!apply(saveSubstituteHoliday(dbsDB(), save)))
        return;
    SaveOk = 1;
    bbt_Cal_Save->setEnabled(false);
    wlbCale_NAME->clear();
    showSubstitutePanel(false);
    // Off only for the locate and to be set back right after it; a return placed between the two
    // would leave it off for good.
    FRemember = false;
    cdsEmp->locate(QStringLiteral("EMP_NO"), { save.empNo });
    FRemember = true;
    // The move touches two days, so the list is read again instead of patching one row. As it is
    // closed first, openPlanDays() finds no current day to carry over, and the locate below does
    // the positioning.
    cdsDef->close();
    openPlanDays();
    cdsDef->locate(QStringLiteral("FDATE"), { restDay });
    // Called directly so that the input panel and the buttons follow the row whether or not the
    // locate moved the cursor.
    cdsDefAfterScroll(cdsDef);
}

void TfrmQBI021::bbt_Cal_cancelClick()
{
    showSubstitutePanel(false);
    // Leaves the state 3 that bbtNotice1Click() set; the chosen date was only held in memory, so
    // there is nothing to undo in the table.
    SetInputState(1);
}

void TfrmQBI021::bbtExcelImportClick()
{
    const QString file = widgets::Dialogs::instance().openFileName(
        this, QStringLiteral("Excel Import"), QString(), QStringLiteral("Excel (*.xls *.xlsx)"));
    // Nothing chosen, nothing imported: the completion message follows only a commit.
    if (file.isEmpty())
        return;
    const ImportResult r = importPlanWorkbook(dbsDB(), FVariant.table, file, SessionEmpNo, LocalIP);
    // A failed import reports its own message and ends here, ahead of the completion message.
    if (!r.ok) {
        MsgBox(r.message, QStringLiteral("작업 취소"), MsgError);
        return;
    }
    MsgBox(QStringLiteral("작업을 완료 하였습니다."), QStringLiteral("작업 완료"), MsgInformation);
}
