/*
 * Builds and runs a monthly work plan screen whose columns, buttons and rules vary with the
 * PlanFormVariant it is constructed with. A search cascades from departments to employees to plan
 * days: each list is opened by a query, and cdsDefAfterScroll then opens the next one or, at the
 * last, fills the input panel and sets the buttons. Toolbar edits, the grid menus, paste and the
 * 91/92 pairing all write a single day through DoSave, which reports success only through SaveOk.
 * Callers outside the toolbar therefore clear SaveOk first and undo their edit when it is not 1.
 * Plan generation, substitute holidays and the workbook import write through helpers of their own,
 * and the first two reload the days afterwards.
 */
#include "attendance/QBI021.h"

#include "attendance/PlanForms.h"
#include "attendance/PlanGeneration.h"
#include "attendance/StaffSearch.h"
#include "attendance/SubstituteHoliday.h"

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
const QString kPlanMonthKindsNotOffered = QStringLiteral("'04', '08', '13', '15', '20', '31', '37', '91', '92', '38'");

// A NULL flag also ends in the ELSE branch, because NULL = 'Y' is not true in SQL. A day without a
// stored plan row, whose flags come out NULL from the left join, therefore shows 'Ｘ' just like an
// unapproved one.
QString planMonthMarkSql(const QString &flag)
{
    return QStringLiteral("CASE WHEN %1 = 'Y' THEN 'Ｏ' ELSE 'Ｘ' END").arg(flag);
}

} // namespace

// The plain form is the plan-months variant of the general one; the delegated constructor does all
// the work.
TfrmQBI021::TfrmQBI021(QWidget *parent)
    : TfrmQBI021(insa::attendance::plan::planMonthsVariant(), parent)
{
}

// FVariant has to be set in the initialiser list, since build() already reads it to choose the
// object name, the grid columns and the visible buttons.
TfrmQBI021::TfrmQBI021(const PlanFormVariant &variant, QWidget *parent)
    : TfrmZQI020(parent)
    , FVariant(variant)
{
    build();
}

// Creates all the controls for every variant and then hides what the variant does not use, so the
// member pointers stay valid whichever variant runs. The order matters: the datasets come before
// the grids and bound edits that refer to them, and the signals are connected last, when their
// senders exist.
void TfrmQBI021::build()
{
    setObjectName(FVariant.objectName);
    setWindowTitle(QStringLiteral("개인별 근무계획"));
    Builder s(panSearch);
    medSearchPLAN_MONT
        = s.maskEdit(QStringLiteral("medSearchPLAN_MONT"), QStringLiteral("계획년월"), QStringLiteral("9999-99;0;_"), 70);
    const attendance::EmpKindRadios kinds = attendance::addEmpKindRadios(s);
    grpSearchEMP_KIND_CODE = kinds.group;
    rbtSearchEMP_KIND_CODE_All = kinds.all;
    rbtSearchEMP_KIND_CODE_02 = kinds.regular;
    rbtSearchEMP_KIND_CODE_03 = kinds.contract;
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(80);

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
            { QStringLiteral("ANN_STAY_NAME"), QStringLiteral("재직"), 45 } });
    rgrEmp->setFixedWidth(250);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // The first two columns are the ones frozen by setFixedColumns(2) below, so a column put in
    // front of them changes what stays in view. The titles are more than captions: rgrDefMouseDown
    // compares them to choose the menu, so a changed title must be changed there too.
    QVector<widgets::GridColumn> days { { QStringLiteral("FDATE"), QStringLiteral("계획일자"), 80 },
        { QStringLiteral("DAY_OF_WEEK"), QStringLiteral("요일"), 35 }, { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 60 },
        { QStringLiteral("WORK_PART_NAME"), QStringLiteral("근무조"), 60 }, { QStringLiteral("WORK_REM"), QStringLiteral("비   고"), 100 } };
    // The substitute date column needs both switches. A variant with substituteColumns but without
    // teamApproval does not show it, although openPlanDays still reads REPL_DATE and DoSave may
    // write it.
    if (FVariant.substituteColumns && FVariant.teamApproval)
        days << widgets::GridColumn(QStringLiteral("REPL_DATE"), QStringLiteral("대체일자"), 75);
    if (FVariant.teamApproval)
        days << widgets::GridColumn(QStringLiteral("TEAM_APPR_OX"), QStringLiteral("팀장결재"), 55);
    days << widgets::GridColumn(QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사결재"), 55)
         << widgets::GridColumn(QStringLiteral("FINA_APPR_OX"), QStringLiteral("최종결재"), 55);
    rgrDef = lists.grid(QStringLiteral("rgrDef"), cdsDef, days);
    rgrDef->setFixedColumns(2);
    lists.layout()->setStretchFactor(rgrDef, 10);
    // The grids are for display only. A cell cannot be typed in, so a plan day changes through the
    // input panel, the menus or the buttons, which lead to the rule checks.
    for (widgets::Grid *g : { rgrDept, rgrEmp, rgrDef })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The fields the input panel binds to, so that it knows them before the first search.
    for (const auto &[name, size] : { std::pair { "REG_YN", 1 }, std::pair { "PLAN_MONT", 6 }, std::pair { "EMP_NO", 8 },
             std::pair { "PLAN_DATE", 10 }, std::pair { "FDATE", 10 }, std::pair { "DAY_OF_WEEK", 2 },
             std::pair { "WORK_KIND", 2 }, std::pair { "WORK_KIND_NAME", 100 }, std::pair { "WORK_PART", 3 },
             std::pair { "WORK_PART_NAME", 100 }, std::pair { "WORK_DATE", 10 }, std::pair { "WORK_REM", 200 },
             std::pair { "TEAM_APPR_YN", 1 }, std::pair { "TEAM_APPR_OX", 2 }, std::pair { "AFF_APPR_YN", 1 },
             std::pair { "AFF_APPR_OX", 2 }, std::pair { "FINA_APPR_YN", 1 }, std::pair { "FINA_APPR_OX", 2 },
             std::pair { "REPL_DATE", 10 }, std::pair { "WORK_REPL_KIND", 10 } })
        cdsDef->addField(QLatin1String(name), data::FieldType::String, size);

    Builder in(panInput);
    auto day = in.row();
    dedPLAN_DATE = day.dbEdit(QStringLiteral("dedPLAN_DATE"), QStringLiteral("계획일자"), cdsDef, QStringLiteral("FDATE"), 80);
    dedDAY_OF_WEEK = day.dbEdit(QStringLiteral("dedDAY_OF_WEEK"), QString(), cdsDef, QStringLiteral("DAY_OF_WEEK"), 30);
    auto kind = in.row();
    dedWORK_KIND = kind.dbEdit(QStringLiteral("dedWORK_KIND"), QStringLiteral("근태구분"), cdsDef, QStringLiteral("WORK_KIND"), 40);
    ppwWORK_KIND = kind.add<TPopupBtn>(QStringLiteral("ppwWORK_KIND"));
    dedWORK_KIND_NAME = kind.dbEdit(QStringLiteral("dedWORK_KIND_NAME"), QString(), cdsDef, QStringLiteral("WORK_KIND_NAME"), 100);
    auto part = in.row();
    dedWORK_PART = part.dbEdit(QStringLiteral("dedWORK_PART"), QStringLiteral("근무조"), cdsDef, QStringLiteral("WORK_PART"), 40);
    ppwWORK_PART = part.add<TPopupBtn>(QStringLiteral("ppwWORK_PART"));
    dedWORK_PART_NAME = part.dbEdit(QStringLiteral("dedWORK_PART_NAME"), QString(), cdsDef, QStringLiteral("WORK_PART_NAME"), 100);
    dmmWORK_REM = in.dbMemo(QStringLiteral("dmmWORK_REM"), QStringLiteral("비고"), cdsDef, QStringLiteral("WORK_REM"));
    // The date and weekday identify the row, and the two names follow from their codes, so none of
    // the four may be typed over.
    for (widgets::DBEdit *e : { dedPLAN_DATE, dedDAY_OF_WEEK, dedWORK_KIND_NAME, dedWORK_PART_NAME })
        e->setReadOnly(true);

    // The button bar: the generation period and the substitute date with its kind.
    auto *barFields = new QWidget(panButtons);
    barFields->setObjectName(QStringLiteral("panBarFields"));
    Builder bar(barFields, new QHBoxLayout(barFields));
    Chk_Create_date = bar.check(QStringLiteral("Chk_Create_date"), QStringLiteral("계획생성기간"));
    medSearchWORK_BGN_DATE_From = bar.dateEdit(QStringLiteral("medSearchWORK_BGN_DATE_From"));
    bar.label(QStringLiteral("lblCreateTo"), QStringLiteral("~"));
    medSearchWORK_END_DATE_From = bar.dateEdit(QStringLiteral("medSearchWORK_END_DATE_From"));
    widgets::Label *replCaption = bar.label(QStringLiteral("lblPLAN_DATE1"), QStringLiteral("대체일자"));
    replCaption->setStyleSheet(QStringLiteral("color: magenta; font-weight: bold;"));
    dedPLAN_DATE1 = bar.edit(QStringLiteral("dedPLAN_DATE1"), QString(), 80);
    dedDAY_OF_WEEK1 = bar.edit(QStringLiteral("dedDAY_OF_WEEK1"), QString(), 30);
    dedWORK_REPL_KIND = bar.edit(QStringLiteral("dedWORK_REPL_KIND"), QStringLiteral("근태구분"), 30);
    ppwWORK_REPL_KIND = bar.add<TPopupBtn>(QStringLiteral("ppwWORK_REPL_KIND"));
    dedWORK_REPL_KIND_NAME = bar.edit(QStringLiteral("dedWORK_REPL_KIND_NAME"), QString(), 80);
    for (widgets::Edit *e : { dedPLAN_DATE1, dedDAY_OF_WEEK1, dedWORK_REPL_KIND_NAME })
        e->setReadOnly(true);
    panButtons->contentLayout()->insertWidget(1, barFields);
    // These controls are hidden, not left out, because shared code uses them whatever the variant:
    // Chk_Create_dateClick and FormCreate, for instance, work on the date edits without asking
    // whether they are shown.
    if (!FVariant.generationPeriod)
        for (QWidget *w : std::initializer_list<QWidget *> { Chk_Create_date, medSearchWORK_BGN_DATE_From, medSearchWORK_END_DATE_From,
                 barFields->findChild<QWidget *>(QStringLiteral("lblCreateTo")) })
            w->hide();
    // dedWORK_REPL_KIND keeps working while hidden. cdsDefAfterScroll copies the day's kind into
    // it and PlanMenuItemClick reads it back to recognise a substitute holiday, so it must exist
    // even in variants without the substitute feature.
    if (!FVariant.substituteHoliday)
        for (QWidget *w : std::initializer_list<QWidget *> { replCaption, dedPLAN_DATE1, dedDAY_OF_WEEK1, dedWORK_REPL_KIND,
                 ppwWORK_REPL_KIND, dedWORK_REPL_KIND_NAME })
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
    wlbCale_NAME->setStyleSheet(QStringLiteral("color: magenta; font-weight: bold;"));
    auto calButtons = cal.row();
    bbt_Cal_Save = calButtons.button(QStringLiteral("bbt_Cal_Save"), QStringLiteral("저장(F2)"));
    bbt_Cal_Cancel = calButtons.button(QStringLiteral("bbt_Cal_Cancel"), QStringLiteral("취소(F8)"));
    formLayout()->insertWidget(formLayout()->indexOf(panMain) + 1, panMonth);
    panMonth->hide();

    popWork = new QMenu(this);
    popWork->setObjectName(QStringLiteral("popWork"));
    popPart = new QMenu(this);
    popPart->setObjectName(QStringLiteral("popPart"));
    // A menu is set from the start so that a request made before any press in a kind or shift
    // column still has one to open.
    GridMenu = popWork;
    rgrDef->setContextMenuPolicy(Qt::CustomContextMenu);

    // Adding, printing, previewing and exporting are not part of this screen: days come from the
    // calendar list, and a new row arises by saving a day that has none yet.
    for (widgets::Button *b : { bbtAdd, bbtPrint, bbtPreview, bbtExcel }) {
        b->hide();
        b->setEnabled(false);
    }
    AllowAdd = AllowPrint = AllowPreview = AllowExcel = 0;

    connect(sbtCopy, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI021::sbtCopyClick));
    connect(sbtPaste, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI021::sbtPasteClick));
    connect(sbtUp2Down, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI021::sbtUp2DownClick));
    connect(bbtCreatePlan, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI021::bbtCreatePlanClick));
    connect(Chk_Create_date, &QCheckBox::clicked, this, widgets::handler(this, &TfrmQBI021::Chk_Create_dateClick));
    connect(bbtNotice1, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI021::bbtNotice1Click));
    connect(bbt_Cal_Save, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI021::bbtSave_1Click));
    connect(bbt_Cal_Cancel, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI021::bbt_Cal_cancelClick));
    connect(bbtExcelImport, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI021::bbtExcelImportClick));
    // QCalendarWidget emits activated on a double click or Enter, not on a single click, so moving
    // the selection around does not yet choose a date.
    connect(MonthCalendar1, &QCalendarWidget::activated, this,
        widgets::handler(this, [this](QDate date) { MonthCalendar1DblClick(date); }));
    // The press chooses the menu and the context menu request below then opens whatever GridMenu
    // points to. The two connections work together only through that pointer.
    connect(rgrDef, &QAbstractItemView::pressed, this,
        widgets::handler(this, [this](const QModelIndex &index) { rgrDefMouseDown(index.column()); }));
    connect(rgrDef, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (GridMenu)
            GridMenu->popup(rgrDef->viewport()->mapToGlobal(at));
    });
    for (QMenu *menu : { popWork, popPart })
        connect(menu, &QMenu::triggered, this, widgets::handler(this, &TfrmQBI021::PlanMenuItemClick));
}

// Hooks up the scroll, change and draw handlers and then loads the working month. When InitWorkVar
// fails the method stops there, so the menus and look-ups stay unfilled and the month stays unset.
// SetPlanButtons(0) comes last because it reads the month state and the dataset.
void TfrmQBI021::FormCreate()
{
    TfrmZQI020::FormCreate();
    AfterScroll(cdsDef) = [this](QObject *sender) { cdsDefAfterScroll(sender); };
    OnChange(edtSearchEMP_NO) = [this](QObject *sender) { edtSearchEMP_NOChange(sender); };
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO, nullptr, nullptr, cdsDef);
    rgrDef->setDrawCellHandler([this](int row, int column, widgets::CellStyle &style) { drawCell(row, column, style); });
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchPLAN_MONT->setText(WorkVar.CurMonth);
    rbtSearchEMP_KIND_CODE_All->setChecked(true);
    GridMenu = popWork;
    fillMenu(popWork, QStringLiteral("Q045"), excludedKinds());
    fillMenu(popPart, QStringLiteral("Q043"), QString());
    SetEmpPopup(ppwSearchEMP_NO, {}, RightAll, 2, {}, false, {}, {}, {}, 2);
    ppwSearchEMP_NO->OnMouseUp = [this](QObject *) { configureSearchEmpPopup(); };
    // The look-up leaves out the same kinds as the menu filled above. Both take the list from
    // excludedKinds(), so a change there reaches the two ways of choosing a kind together.
    SetCodePopup(ppwWORK_KIND, 0, QStringLiteral("Q045"), SqlExpr(QStringLiteral("and DETAIL not in (%1)").arg(excludedKinds())), 2);
    SetCodePopup(ppwWORK_PART, 0, QStringLiteral("Q043"), {}, 2);
    for (widgets::MaskEdit *e : { medSearchWORK_BGN_DATE_From, medSearchWORK_END_DATE_From })
        e->setEnabled(false);
    SetPlanButtons(0);
}

// Returns the quoted list that goes inside NOT IN (...). '41' is left selectable only when the
// variant offers it to everyone, or to HR and the user is HR; with HrOnly and another user the
// result ends in "'38', '41'". The constant must stay a non-empty list without a trailing comma,
// because the extra code is appended with its own comma.
QString TfrmQBI021::excludedKinds() const
{
    const bool offer41 = FVariant.offer41 == PlanFormVariant::Offer41::Everyone
        || (FVariant.offer41 == PlanFormVariant::Offer41::HrOnly && hr());
    return offer41 ? kPlanMonthKindsNotOffered : kPlanMonthKindsNotOffered + QStringLiteral(", '41'");
}

// Fills a menu with the codes of one head, leaving out rows with a blank DETAIL. The head is
// bound, but `excluded` is pasted into the SQL text and so must be a ready-quoted list; an empty
// string drops the condition. PlanMenuItemClick relies on both the item's data (the code) and the
// "[code] name" layout of its text, so the two must change together.
void TfrmQBI021::fillMenu(QMenu *menu, const QString &head, const QString &excluded)
{
    menu->clear();
    db::Query q(dbsDB(), QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = :pHEAD AND DETAIL > ' ' %1 ORDER BY DETAIL")
                             .arg(excluded.isEmpty() ? QString() : QStringLiteral("AND DETAIL NOT IN (%1)").arg(excluded)));
    q.bind(QStringLiteral("pHEAD"), head).exec();
    while (q.next()) {
        QAction *item = menu->addAction(QStringLiteral("[") + q.str(0) + QStringLiteral("] ") + q.str(1));
        item->setObjectName(QStringLiteral("pmi") + q.str(0));
        item->setToolTip(q.str(0));
        item->setData(q.str(0));
    }
}

bool TfrmQBI021::hr() const
{
    return HasDeptRight(RightAffiliation, {});
}

// Gives an empty string when there is no current row, which lets callers compare without testing
// the dataset first. An empty result is neither 'Y' nor 'N', so a test for one is not the negation
// of a test for the other.
QString TfrmQBI021::cur(const char *field) const
{
    return cdsDef->isActive() && !cdsDef->isEmpty() ? cdsDef->fieldByName(QLatin1String(field)).asString() : QString();
}

// Unlike cur(), this has no check for a closed or empty dataset. Callers must have an open row in
// edit state, which is why edit() precedes each group of calls.
void TfrmQBI021::setCur(const char *field, const QString &value)
{
    cdsDef->fieldByName(QLatin1String(field)).setAsString(value);
}

QString TfrmQBI021::emp(const char *field) const
{
    return cdsEmp->isActive() && !cdsEmp->isEmpty() ? cdsEmp->fieldByName(QLatin1String(field)).asString() : QString();
}

QString TfrmQBI021::empLine() const
{
    return QStringLiteral("사원번호 : [") + emp("EMP_NO") + QStringLiteral("] ") + emp("EMP_K_NAME");
}

// The guard for whatever needs a real day under the cursor. It is stricter than cur(), which does
// not look at eof().
bool TfrmQBI021::atDay() const
{
    return cdsDef->isActive() && !cdsDef->isEmpty() && !cdsDef->eof();
}

void TfrmQBI021::configureSearchEmpPopup()
{
    attendance::SetMonthEmpPopup(ppwSearchEMP_NO, this, medSearchPLAN_MONT->editText(), WorkVar, RightAll);
}

// Recomputes the permissions from the current row and then the buttons, so it has to run again
// after each move, save or mode change. It reads two different things: the member Mode decides
// whether any permission is given, while the argument says which mode is being entered. It also
// hides the substitute panel as a side effect, so a caller that wants the panel must show it
// afterwards.
void TfrmQBI021::SetPlanButtons(int mode)
{
    showSubstitutePanel(false);
    RecordCount = cdsDef->isActive() ? cdsDef->recordCount() : 0;
    ShowRecordCount(RecordCount, cdsDef, this, nullptr, !cdsDef->isEditing());
    AllowEdit = AllowDelete = AllowExcel = 0;
    FMayGenerate = false;
    if (Mode != 0 && cdsDef->isActive() && !cdsDef->isEmpty()) {
        AllowExcel = hr() ? 1 : 0;
        const bool unapproved = cur("AFF_APPR_YN") == QLatin1String("N") && cur("FINA_APPR_YN") == QLatin1String("N");
        // A closed month blocks everybody, HR included. In an open month HR may change any listed
        // day, while others need both the affairs and the final flag to be 'N'. Deleting further
        // requires a stored row (REG_YN 'Y'), as a day that is only listed has nothing to delete.
        if (!WorkVar.WorkClosed && (hr() || unapproved)) {
            AllowEdit = 1;
            AllowDelete = cur("REG_YN") == QLatin1String("Y") ? 1 : 0;
            FMayGenerate = true;
        }
    }
    if (FVariant.panelEditableWhenIdle && (mode == 0 || mode == 2)) {
        SetPanelEditable(panInput, false, false);
        // Setting the whole panel would also cover the shift controls, so the kind's handler is
        // run again with dedWORK_KIND as its sender to bring them back in line with the current
        // kind.
        edtSearchEMP_NOChange(dedWORK_KIND);
    }
    SetButtonState();
    // Must follow SetButtonState, since AllowExcel may be 1 for HR and the button is to stay off
    // all the same.
    bbtExcel->setEnabled(false);
    const bool editing = mode == 2 || mode == 3;
    for (widgets::Button *b : { sbtCopy, sbtPaste, sbtUp2Down })
        b->setEnabled(!editing && AllowEdit);
    bbtCreatePlan->setEnabled(!editing && FMayGenerate);
    bbtNotice1->setEnabled(true);
}

// The lists are disabled while the panel is open, so the current day cannot be changed under a
// substitute date that is still being chosen. Hiding the panel enables them again.
void TfrmQBI021::showSubstitutePanel(bool on)
{
    panMonth->setVisible(on);
    panDisp->setEnabled(!on);
    if (on)
        panMonth->raise();
}

// Gathers the facts the plan rules need and lets apply() show the outcome. Callers must stop on
// false, and the user has already seen any message by then.
bool TfrmQBI021::CanChangePlan(const QString &action)
{
    // The closing state is read again while the month still counts as open, because it may have
    // been closed since the search. Once seen as closed it is kept without asking again, which
    // also makes SetPlanButtons withdraw the permissions.
    if (!WorkVar.WorkClosed)
        WorkVar.WorkClosed = IsWorkClosed(WorkVar.Month, 0);
    ChangeGate gate;
    gate.planMonth = WorkVar.Month;
    gate.curMonth = WorkVar.CurMonth;
    gate.workClosed = WorkVar.WorkClosed;
    gate.hr = hr();
    gate.day = cur("FDATE");
    // The row's own WORK_DATE dates from when the list was loaded. When it is empty and the user
    // is not HR, the database is asked again, so attendance recorded in the meantime counts too.
    // HR skips that query, and so does a call without a current day, where there is no date to ask
    // for.
    gate.hasAttendance = !cur("WORK_DATE").isEmpty()
        || (!gate.hr && !gate.day.isEmpty() && hasDailyAttendance(dbsDB(), emp("EMP_NO"), gate.day));
    return apply(canChangePlan(gate, action));
}

// A text is shown whether or not the verdict passed, so a rule can let a change through and still
// give notice. Only v.passed decides the return value; an empty text merely means silence.
bool TfrmQBI021::apply(const Verdict &v)
{
    if (!v.text.isEmpty())
        MsgBox(v.text, v.caption, v.box == BoxKind::Information ? MsgInformation : MsgError);
    return v.passed;
}

// Checks the month, resets what was remembered and starts the cascade. An invalid month leaves the
// lists as they are and sets Mode to 0. InitWorkVar must run before openDepts, as the queries take
// their period from WorkVar.
void TfrmQBI021::DoSearch()
{
    // The month is tested by making a full date of it: 2024-13 becomes 2024-13-01 and fails, while
    // 2024-12 becomes 2024-12-01 and passes.
    if (!IsValidDate(medSearchPLAN_MONT->editText() + QStringLiteral("-01"), false)) {
        MsgBox(QStringLiteral("계획년월을 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
        medSearchPLAN_MONT->setFocus();
        Mode = 0;
        SetButtonState();
        return;
    }
    FSearchEmpNo = edtSearchEMP_NO->text().trimmed();
    // A search for one employee number drops the employee kind filter, which could otherwise hide
    // the very person asked for.
    if (!FSearchEmpNo.isEmpty())
        rbtSearchEMP_KIND_CODE_All->setChecked(true);
    SetPlanButtons(0);
    // With the remembered numbers cleared, openEmployees has nothing to locate, so a new search
    // does not jump back to the employee of the previous one.
    LastEmpNo.clear();
    FRememberDept.clear();
    FRememberEmp.clear();
    InitWorkVar(WorkVar, medSearchPLAN_MONT->text(), this);
    openDepts();
    SetPlanButtons(1);
}

// Returns conditions that begin with AND and expect QA010MS under the alias C. The caller must
// bind :pFROM_DATE and :pTO_DATE. :pEMP_NO occurs only when a number was searched, so callers ask
// hasParam before binding it. Both the department counts and the employee list use this text,
// which keeps the count shown beside a department in step with the people listed under it.
QString TfrmQBI021::employeeConditions() const
{
    QString sql = InServiceSQL(SqlExpr(":pFROM_DATE"), SqlExpr(":pTO_DATE"), {}, QStringLiteral("C"))
        + QStringLiteral(" AND C.EMP_KIND_CODE <> '01' ");
    if (rbtSearchEMP_KIND_CODE_02->isChecked())
        sql += EmpKindFilter(EmpKindContract, QStringLiteral("C"));
    else if (rbtSearchEMP_KIND_CODE_03->isChecked())
        sql += EmpKindFilter(EmpKindOther, QStringLiteral("C"));
    // An employee under a work exception over the whole period is not planned.
    sql += WorkExceptionFilter(SqlExpr("C.EMP_NO"), SqlExpr(":pTO_DATE"), SqlExpr(":pFROM_DATE"), WorkExcpWork, {}, true, true);
    if (!FSearchEmpNo.isEmpty())
        sql += QStringLiteral(" AND C.EMP_NO = :pEMP_NO ");
    return sql;
}

// Lists the departments the user has rights to, each with the number of matching employees. The
// employees are first reduced in EMPS to their department as of the period's last day, so a person
// who moved during the month is counted once, in the department held at the end.
void TfrmQBI021::openDepts()
{
    const QString rights = DeptRightsFilter(RightAll, FSearchEmpNo.isEmpty() ? 2 : 0, {}, true, QStringLiteral("A"), {},
        FSearchEmpNo, WorkVar.FromDate, WorkVar.ToDate);
    const QString sql
        = QStringLiteral("WITH EMPS AS (SELECT C.EMP_NO, %1 AS DEPT_CODE FROM QA010MS C WHERE 1 = 1 %2) "
                         "SELECT A.SORT_ORD, A.DEPT_CODE, A.DEPT_NAME, A.R_NAME, "
                         "(SELECT COUNT(*) FROM EMPS E WHERE E.DEPT_CODE = A.DEPT_CODE) AS EMP_CNT "
                         "FROM %3 A WHERE A.DEPT_TYPE <> '0' %4 ORDER BY A.SORT_ORD, A.DEPT_CODE")
              .arg(AnnAsOfSQL(SqlExpr("C.EMP_NO"), SqlExpr(":pTO_DATE"), QStringLiteral("ANN_AFF_DEPT_CODE")), employeeConditions(),
                  DeptAsOfSQL(SqlExpr(":pTO_DATE"), false, true),
                  rights.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + rights);
    // Opening a dataset may raise scroll events. While FRemember is false, cdsDefAfterScroll
    // ignores the department and employee lists, so half-loaded data starts no further queries.
    // The next level is then opened by the explicit call at the end.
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
    // Without departments the lower lists are closed as well; otherwise they would still show the
    // people and days of the previous search.
    if (cdsDept->isEmpty()) {
        cdsDept->close();
        cdsEmp->close();
        cdsDef->close();
        return;
    }
    cdsDefAfterScroll(cdsDept);
}

// Lists the employees of the current department, placed by their department as of the period's
// last day just as in openDepts. FRemember is held false during the load for the same reason as
// there, and the days follow through the call at the end.
void TfrmQBI021::openEmployees()
{
    const bool noDept = !cdsDept->isActive() || cdsDept->isEmpty();
    const QString sql = QStringLiteral("SELECT %1 C.EMP_AFF_DEPT_CODE AS EMP_DEPT FROM QA010MS C WHERE %2 = :pDEPT_CODE %3 "
                                       "ORDER BY C.EMP_ACC_DEPT_CODE DESC, C.EMP_CLS_CODE, C.EMP_POS_CODE, C.EMP_K_NAME")
                            .arg(EmpColumnsSQL(EmpColsBasic, QStringLiteral("C"), SqlExpr(":pTO_DATE"), true),
                                AnnAsOfSQL(SqlExpr("C.EMP_NO"), SqlExpr(":pTO_DATE"), QStringLiteral("ANN_AFF_DEPT_CODE")),
                                employeeConditions());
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
    // A variant that remembers the employee prefers LastEmpNo; the others use the last row
    // scrolled to. After a move to another department the number may not be in the new list, so a
    // failed locate is normal here.
    const QString back = FVariant.rememberEmployee && !LastEmpNo.isEmpty() ? LastEmpNo : FRememberEmp;
    if (!back.isEmpty())
        cdsEmp->locate(QStringLiteral("EMP_NO"), { back });
    cdsEmp->enableControls();
    FRemember = true;
    // An empty department must not leave the previous employee's days on the screen, where they
    // could still be edited.
    if (cdsEmp->isEmpty()) {
        cdsEmp->close();
        cdsDef->close();
        SetPlanButtons(0);
        return;
    }
    cdsDefAfterScroll(cdsEmp);
}

// The employee's days of the pay period from entry to leaving, without the days of a work
// exception, each with its stored plan row of the searched month and its daily attendance.
void TfrmQBI021::openPlanDays()
{
    // The date list leads and the plan row is joined to it, so days without a plan appear too,
    // with REG_YN 'N' and empty plan fields. REG_YN later decides between INSERT and UPDATE in
    // DoSave. FDATE is filled for each listed day, whereas PLAN_DATE is empty until a row is
    // stored, so code that needs the day itself reads FDATE.
    const QString sql
        = QStringLiteral(
              "SELECT CASE WHEN P.EMP_NO IS NULL THEN 'N' ELSE 'Y' END AS REG_YN, P.PLAN_MONT, P.EMP_NO, P.PLAN_DATE, D.FDATE, "
              "DAY_OF_WEEK(D.FDATE) AS DAY_OF_WEEK, P.WORK_KIND, %1 AS WORK_KIND_NAME, P.WORK_PART, %2 AS WORK_PART_NAME, "
              "(SELECT MAX(W.WORK_DATE) FROM QB040MS W WHERE W.EMP_NO = :pEMP_NO AND W.WORK_DATE = D.FDATE) AS WORK_DATE, "
              "P.WORK_REM, P.TEAM_APPR_YN, %3 AS TEAM_APPR_OX, P.AFF_APPR_YN, %4 AS AFF_APPR_OX, P.FINA_APPR_YN, "
              "%5 AS FINA_APPR_OX, P.REPL_DATE, P.WORK_REPL_KIND "
              "FROM %6 D LEFT JOIN %7 P ON P.PLAN_MONT = :pPLAN_MONT AND P.EMP_NO = :pEMP_NO AND P.PLAN_DATE = D.FDATE "
              "WHERE D.FDATE >= :pENT_DATE AND D.FDATE <= :pRET_DATE %8 ORDER BY D.FDATE")
              .arg(CodeNameSQL(QStringLiteral("Q045"), SqlExpr("P.WORK_KIND")), CodeNameSQL(QStringLiteral("Q043"), SqlExpr("P.WORK_PART")),
                  planMonthMarkSql(QStringLiteral("P.TEAM_APPR_YN")), planMonthMarkSql(QStringLiteral("P.AFF_APPR_YN")),
                  planMonthMarkSql(QStringLiteral("P.FINA_APPR_YN")), DateListSQL(WorkVar.Month, WorkVar.PayDay), tableName(FVariant.table),
                  WorkExceptionFilter(SqlExpr(":pEMP_NO"), SqlExpr("D.FDATE"), SqlExpr("D.FDATE"), WorkExcpWork, {}, true));
    // The day has to be read before close() makes it unreachable. It is located again after the
    // load, so changing the employee or generating a plan keeps the same date current if it is
    // listed.
    const QString day = atDay() ? cur("FDATE") : QString();
    cdsDef->close();
    if (!cdsEmp->isActive() || cdsEmp->isEmpty())
        return;
    const QString ent = emp("EMP_ENT_DATE");
    const QString ret = emp("EMP_RET_DATE");
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pEMP_NO"), emp("EMP_NO"));
    qryQuery->bind(QStringLiteral("pPLAN_MONT"), WorkVar.Month);
    // Dates are compared as text, so '0000-00-00' sorts before any real entry date and removes the
    // lower limit. The upper limit is the earlier of leaving date and period end: with ToDate
    // 2024-05-20, leaving on 2024-05-10 ends the list on the 10th, while leaving on 2024-06-30 or
    // no leaving date ends it on the 20th.
    qryQuery->bind(QStringLiteral("pENT_DATE"), ent.isEmpty() ? QStringLiteral("0000-00-00") : ent);
    qryQuery->bind(QStringLiteral("pRET_DATE"), ret.isEmpty() || ret > WorkVar.ToDate ? WorkVar.ToDate : ret);
    qryQuery->exec();
    cdsDef->disableControls();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    if (!day.isEmpty())
        cdsDef->locate(QStringLiteral("FDATE"), { day });
    cdsDef->enableControls();
    cdsDefAfterScroll(cdsDef);
}

// Serves all three lists and tells them apart by `sender`. A department opens its employees and an
// employee opens the days; a day fills the panel and the buttons. Other methods also call it
// directly to refresh the screen after a load, a save or a cancel, without the cursor having
// moved.
void TfrmQBI021::cdsDefAfterScroll(QObject *sender)
{
    if (sender == cdsDept) {
        if (FRemember && cdsDept->isActive() && !cdsDept->isEmpty()) {
            FRememberDept = cdsDept->fieldByName(QStringLiteral("DEPT_CODE")).asString();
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
        SetPlanButtons(0);
        return;
    }
    LoadRecordToControls(this, cdsDef);
    if (FVariant.rememberEmployee)
        LastEmpNo = emp("EMP_NO");
    // Mirrors the kind of the day as it stands in the row. PlanMenuItemClick relies on this copy
    // to know whether the day was a substitute holiday before the menu changed the row.
    dedWORK_REPL_KIND->setText(cur("WORK_KIND"));
    dedWORK_REPL_KIND_NAME->setText(cur("WORK_KIND_NAME"));
    // Buttons are left alone while Mode is 0, so scrolling during a search does not give
    // permissions early; DoSearch sets them itself when the lists are ready.
    if (Mode != 0)
        SetPlanButtons(1);
}

// Shared by several controls. A changed code first loses the name shown with it, which would
// otherwise describe the old code; only the kind goes on to the shift controls. SetPlanButtons
// also calls it directly, with the kind control as sender, to apply the shift rule.
void TfrmQBI021::edtSearchEMP_NOChange(QObject *sender)
{
    auto *control = qobject_cast<QWidget *>(sender);
    if (control)
        ClearCodeName(this, control);
    if (control != dedWORK_KIND)
        return;
    // Only a work day takes a shift.
    const bool work = dedWORK_KIND->text().trimmed() == QLatin1String("01");
    for (QWidget *w : std::initializer_list<QWidget *> { dedWORK_PART, ppwWORK_PART, dedWORK_PART_NAME })
        SetControlEditable(w, !work, true);
}

void TfrmQBI021::ControlExit(QWidget *control)
{
    if (control && control->isEnabled())
        TfrmZQI020::ControlExit(control);
    if (control == edtSearchEMP_NO)
        configureSearchEmpPopup();
    // The typed text is moved into the row first, and the code is kept in a local in upper case
    // before controlExit runs. That call may empty the field when the look-up does not know the
    // code, and then the typed value could no longer be recovered for the second try below.
    const bool kindLeft = control == dedWORK_KIND && cdsDef->isActive() && cdsDef->isEditing();
    if (kindLeft)
        dedWORK_KIND->updateField();
    const QString typedKind = kindLeft ? cur("WORK_KIND").trimmed().toUpper() : QString();
    insa::binding::controlExit(this, control);
    // The look-up leaves out the kinds that are only typed ('91', '92', ...); a typed code of the
    // head stays with its name.
    if (!typedKind.isEmpty() && cdsDef->isEditing() && cur("WORK_KIND").trimmed().isEmpty()) {
        const QString name = db::Query::scalar(dbsDB(),
            QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Q045' AND DETAIL = :pDETAIL"), { { QStringLiteral("pDETAIL"), typedKind } });
        if (!name.isEmpty()) {
            setCur("WORK_KIND", typedKind);
            setCur("WORK_KIND_NAME", name);
        }
    }
}

// The base class goes first, because SetPlanButtons ends by enabling bbtNotice1. Disabled any
// earlier, the button could come back on and let a substitute date be chosen in the middle of an
// edit.
void TfrmQBI021::bbtEditClick()
{
    TfrmZQI020::bbtEditClick();
    if (FVariant.substituteHoliday)
        bbtNotice1->setEnabled(false);
}

// A refusal returns to browsing (Mode 1) with the buttons worked out anew, since CanChangePlan may
// just have found the month closed. The row goes into edit state only after the gate has passed.
void TfrmQBI021::DoEdit()
{
    if (!CanChangePlan(QStringLiteral("수정"))) {
        Mode = 1;
        SetPlanButtons(1);
        return;
    }
    SetPlanButtons(3);
    cdsDef->edit();
    dedWORK_KIND->setFocus(Qt::OtherFocusReason);
}

// Writes the current day for the toolbar, the menus, paste and the pairing. Each refusal is a
// plain return that leaves SaveOk untouched, so a caller can recognise failure only if it set
// SaveOk to 0 before. The checks come before the transaction begins, so a refusal here opens none.
void TfrmQBI021::DoSave()
{
    if (!atDay())
        return;
    // Pressing a shortcut saves without the focus leaving the field, so text still being typed
    // would not have reached the row. Only the focused edit needs this push.
    for (widgets::DBEdit *e : { dedWORK_KIND, dedWORK_PART })
        if (e->hasFocus())
            e->updateField();
    // Kinds are exactly two characters, compared in upper case. An empty kind and a half-typed one
    // such as '0' are both refused here.
    const QString kind = cur("WORK_KIND").trimmed().toUpper();
    if (kind.size() != 2) {
        MsgBox(QStringLiteral("근태구분을 입력하세요."), QStringLiteral("입력오류"), MsgError);
        dedWORK_KIND->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (kind == QLatin1String("34") && emp("EMP_SEX_TYPE") == QLatin1String("M")) {
        MsgBox(QStringLiteral("남자는 [생휴]를 선택 할수 없습니다."), QStringLiteral("입력오류"), MsgError);
        dedWORK_KIND->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!CanChangePlan(QStringLiteral("저장")))
        return;
    db::Connection &db = dbsDB();
    const QString table = tableName(FVariant.table);
    const QString empNo = emp("EMP_NO");
    const QString day = cur("FDATE");
    const bool isNew = cur("REG_YN") != QLatin1String("Y");
    // The list may be older than the table: another user can have stored the same day since it was
    // loaded. The query finds that row and gives the user a message instead of letting the INSERT
    // run into it.
    if (isNew
        && !db::Query::scalar(db,
            QStringLiteral("SELECT 1 FROM %1 WHERE PLAN_MONT = :pPLAN_MONT AND EMP_NO = :pEMP_NO AND PLAN_DATE = :pPLAN_DATE").arg(table),
            { { QStringLiteral("pPLAN_MONT"), WorkVar.Month }, { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pPLAN_DATE"), day } })
                .isEmpty()) {
        MsgBox(empLine() + QStringLiteral("\r계획일자 : ") + day + QStringLiteral("\r\r같은 자료가 이미 존재합니다.\r") + FVariant.duplicateNote,
            QStringLiteral("중복"), MsgError);
        return;
    }
    const bool writeRepl = FVariant.hrWritesReplDate && hr();
    // Every approval flag of the table starts at 'N', so that the approvals can set it.
    const QString flags = FVariant.table == PlanTable::Monthly ? QStringLiteral("TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN")
                                                               : QStringLiteral("TEAM_APPR_YN, AFF_APPR_YN, FINA_APPR_YN");
    // This list must match `flags` in number: the Monthly table has BON_APPR_YN as a fourth flag
    // and so needs four 'N' values. Only the INSERT uses them; an UPDATE leaves approvals as they
    // are.
    const QString noes = FVariant.table == PlanTable::Monthly ? QStringLiteral("'N', 'N', 'N', 'N'") : QStringLiteral("'N', 'N', 'N'");
    const QString sql = isNew
        ? QStringLiteral("INSERT INTO %1 (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART, %2, WORK_REM, U_EMP_NO, U_DATE, U_IP%3) "
                         "VALUES (:pPLAN_MONT, :pEMP_NO, :pPLAN_DATE, :pWORK_KIND, :pWORK_PART, %4, :pWORK_REM, :pU_EMP_NO, :pU_DATE, "
                         ":pU_IP%5)")
              .arg(table, flags, writeRepl ? QStringLiteral(", REPL_DATE") : QString(), noes,
                  writeRepl ? QStringLiteral(", :pREPL_DATE") : QString())
        : QStringLiteral("UPDATE %1 SET WORK_KIND = :pWORK_KIND, WORK_PART = :pWORK_PART, WORK_REM = :pWORK_REM, U_EMP_NO = :pU_EMP_NO, "
                         "U_DATE = :pU_DATE, U_IP = :pU_IP%2 WHERE PLAN_MONT = :pPLAN_MONT AND EMP_NO = :pEMP_NO AND PLAN_DATE = :pPLAN_DATE")
              .arg(table, writeRepl ? QStringLiteral(", REPL_DATE = :pREPL_DATE") : QString());
    // A stored row is found by the month it carries, a new one gets the searched month.
    const QString month = isNew ? WorkVar.Month : cur("PLAN_MONT");
    db.beginIfNone();
    db::Query q(db, sql);
    q.bind(QStringLiteral("pPLAN_MONT"), month)
        .bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pPLAN_DATE"), day)
        .bind(QStringLiteral("pWORK_KIND"), kind)
        .bind(QStringLiteral("pWORK_PART"), cur("WORK_PART"))
        .bind(QStringLiteral("pWORK_REM"), cur("WORK_REM"));
    // Bound only when the SQL contains the parameter; writeRepl decides both, so text and binding
    // cannot drift apart.
    if (writeRepl)
        q.bind(QStringLiteral("pREPL_DATE"), cur("REPL_DATE"));
    forms::bindAudit(q);
    q.exec();
    // The row is brought level with the table without a reload. The menus and paste arrive here
    // already editing, hence the test.
    if (!cdsDef->isEditing())
        cdsDef->edit();
    setCur("WORK_KIND", kind);
    setCur("REG_YN", QStringLiteral("Y"));
    // A new row gets its key fields and flags here, as the joined query would return them. Without
    // them the next save would take the UPDATE path with an empty PLAN_MONT, and SetPlanButtons
    // would miss the 'N' flags it asks for.
    if (isNew) {
        setCur("PLAN_MONT", month);
        setCur("EMP_NO", empNo);
        setCur("PLAN_DATE", day);
        for (const char *flag : { "TEAM_APPR_YN", "AFF_APPR_YN", "FINA_APPR_YN" })
            setCur(flag, QStringLiteral("N"));
        for (const char *mark : { "TEAM_APPR_OX", "AFF_APPR_OX", "FINA_APPR_OX" })
            setCur(mark, QStringLiteral("Ｘ"));
    }
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    SetPlanButtons(1);
    // The pairing runs last, after commit and SaveOk, so the day just saved stays saved even when
    // its partner is refused.
    pairAfterSave(kind);
}

// A saved '91' asks for '92' on the next listed day, a saved '92' for '91' on the day before; the
// partner is saved by the same procedure and the list returns to the saved day.
void TfrmQBI021::pairAfterSave(const QString &kind)
{
    // The partner is saved through DoSave, which calls this method again. FPairDepth is then 1 and
    // stops it; otherwise a saved '91' would ask for '92', that one for '91' again, and so on.
    if ((kind != QLatin1String("91") && kind != QLatin1String("92")) || FPairDepth > 0)
        return;
    QStringList kinds;
    const int kindIndex = cdsDef->fieldNames().indexOf(QStringLiteral("WORK_KIND"));
    for (int row = 0; row < cdsDef->recordCount(); ++row)
        kinds << cdsDef->textAt(row, kindIndex);
    // recNo counts from 1 and the list from 0. With the cursor on record 5, `saved` is 4; a
    // partner at index 5 is reached with setRecNo(6), and the way back is setRecNo(5).
    const int saved = cdsDef->recNo() - 1;
    const std::optional<PairStep> step = pairPartner(kinds, saved);
    if (!step)
        return;
    // SaveOk already holds the result of the first save. It is set aside so that the partner's
    // outcome can be read from the same field, and put back afterwards: callers see the result of
    // the day they asked for.
    const int savedOk = SaveOk;
    ++FPairDepth;
    cdsDef->disableControls();
    cdsDef->setRecNo(step->index + 1);
    cdsDef->edit();
    setCur("WORK_KIND", step->kind);
    setCur("WORK_KIND_NAME", GetQueryValues(CodeNameSQL(QStringLiteral("Q045"), step->kind)));
    LoadRecordToControls(this, cdsDef);
    SaveOk = 0;
    // An exception must not leave the depth raised or the controls disabled, since later saves
    // would then skip the pairing and the grid would stop following the data.
    try {
        DoSave();
    } catch (...) {
        --FPairDepth;
        cdsDef->enableControls();
        throw;
    }
    --FPairDepth;
    // A refused partner has its row edit cancelled, and a transaction still open is rolled back.
    // This cannot touch the first day, which was committed before the pairing started.
    if (SaveOk != 1) {
        if (dbsDB().inTransaction())
            dbsDB().rollback();
        if (cdsDef->isEditing())
            cdsDef->cancel();
    }
    SaveOk = savedOk;
    cdsDef->setRecNo(saved + 1);
    cdsDef->enableControls();
    LoadRecordToControls(this, cdsDef);
    SetPlanButtons(1);
}

// Runs the scroll handler by hand, because cancelling an edit does not move the cursor and the
// panel would keep the discarded values.
void TfrmQBI021::DoCancel()
{
    if (cdsDef->isActive() && cdsDef->isEditing())
        cdsDef->cancel();
    cdsDefAfterScroll(cdsDef);
    SetPlanButtons(1);
}

void TfrmQBI021::bbtCancelClick()
{
    TfrmZQI020::bbtCancelClick();
    bbtNotice1->setEnabled(true);
    showSubstitutePanel(false);
    rgrDef->setEnabled(true);
    if (FVariant.generationPeriod) {
        // setChecked does not emit clicked, so the handler is called directly to empty and disable
        // the two dates.
        Chk_Create_date->setChecked(false);
        Chk_Create_dateClick();
    }
}

// Removes the stored row but not the listed day: the line stays in the grid and turns back into an
// unplanned day, so a later save inserts again. Order of the guards: a stored row must exist, the
// rules must allow the change, and only then is the user asked.
void TfrmQBI021::DoDelete()
{
    rgrDef->setFocus();
    if (!atDay() || cur("REG_YN") != QLatin1String("Y")) {
        MsgBox(QStringLiteral("미 등록된 자료입니다."), QStringLiteral("삭제불가"), MsgError);
        return;
    }
    if (!CanChangePlan(QStringLiteral("삭제")))
        return;
    if (MsgBox(empLine() + QStringLiteral("\r계획일자 : ") + cur("PLAN_DATE") + QStringLiteral("\r\r삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    db::Connection &db = dbsDB();
    db.beginIfNone();
    db::Query q(db, QStringLiteral("DELETE FROM %1 WHERE PLAN_MONT = :pPLAN_MONT AND EMP_NO = :pEMP_NO AND PLAN_DATE = :pPLAN_DATE")
                        .arg(tableName(FVariant.table)));
    q.bind(QStringLiteral("pPLAN_MONT"), cur("PLAN_MONT")).bind(QStringLiteral("pEMP_NO"), emp("EMP_NO")).bind(QStringLiteral("pPLAN_DATE"), cur("PLAN_DATE"));
    q.exec();
    cdsDef->edit();
    setCur("REG_YN", QStringLiteral("N"));
    QList<const char *> cleared { "PLAN_MONT", "EMP_NO", "PLAN_DATE", "WORK_KIND", "WORK_KIND_NAME", "WORK_PART", "WORK_PART_NAME",
        "WORK_DATE" };
    // FDATE and DAY_OF_WEEK are not in the list, as they belong to the calendar day. Remark and
    // substitute date are emptied only for variants that ask for it; otherwise they stay visible
    // in the line until the next reload.
    if (FVariant.deleteClearsRemark)
        cleared << "WORK_REM" << "REPL_DATE";
    for (const char *field : cleared)
        setCur(field, QString());
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    cdsDefAfterScroll(cdsDef);
    SetPlanButtons(1);
}

// Goes by the column title because the column positions differ between variants. A press in any
// other column leaves the last chosen menu in place.
void TfrmQBI021::rgrDefMouseDown(int column)
{
    const QString title = rgrDef->column(column).title;
    if (title == QStringLiteral("근태구분"))
        GridMenu = popWork;
    else if (title == QStringLiteral("근무조"))
        GridMenu = popPart;
}

// Puts the chosen code into the current row and saves it at once through DoSave, without the edit
// mode. Each way out after edit() without a save must go through drop(), or the row would stay in
// edit state with a value that was not stored.
void TfrmQBI021::PlanMenuItemClick(QAction *item)
{
    if (!item || !cdsDef->isActive())
        return;
    const bool kindMenu = popWork->actions().contains(item);
    // The approval check here has no exception for HR, unlike the permissions in SetPlanButtons:
    // an approved day cannot be changed from the menus by anyone. The team flag counts only in
    // variants with team approval.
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
    // The old kind, its name and the mirrored substitute kind are read before the row is edited,
    // since the checks that need them come after the new code has been put in.
    const QString keptKind = cur("WORK_KIND");
    const QString keptName = cur("WORK_KIND_NAME");
    const QString substituteKind = dedWORK_REPL_KIND->text().trimmed();
    auto drop = [&] {
        if (cdsDef->isEditing())
            cdsDef->cancel();
        cdsDefAfterScroll(cdsDef);
    };
    cdsDef->edit();
    const QString code = item->data().toString();
    // Cuts the "[code] " prefix that fillMenu puts in front. For "[01] " the code has 2 characters
    // and the brackets and blank add 3, so the name starts at position 5.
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
        // Tests the kind the day had before the click. A day that already is '41' is locked for
        // everyone or for non-HR users, depending on the variant; picking '41' for another day is
        // not what this looks at.
        const bool locked = substituteKind == QLatin1String("41")
            && (FVariant.substituteLock == PlanFormVariant::SubstituteLock::Everyone
                || (FVariant.substituteLock == PlanFormVariant::SubstituteLock::NonHr && !hr()));
        if (locked) {
            MsgBox(QStringLiteral("대체휴일은 변경 할수 없습니다."), QStringLiteral("입력오류"), MsgError);
            setCur("WORK_KIND", keptKind);
            setCur("WORK_KIND_NAME", keptName);
            drop();
            return;
        }
        // The weekly limit concerns only kinds that add work: '01' in each variant with a limit,
        // and '22' and '23' too when half days count. Choosing '22' under a work-only limit
        // therefore skips the check, and so does a kind such as '21'.
        const bool halves = FVariant.weeklyLimit == PlanFormVariant::WeeklyLimit::WorkAndHalfDays;
        const bool limited = FVariant.weeklyLimit != PlanFormVariant::WeeklyLimit::None
            && (code == QLatin1String("01") || (halves && (code == QLatin1String("22") || code == QLatin1String("23"))));
        if (limited
            && !apply(weeklyWorkLimit(weeklyWorkLoad(dbsDB(), FVariant.table, emp("EMP_NO"), cur("FDATE"), halves), code))) {
            setCur("WORK_KIND", keptKind);
            setCur("WORK_KIND_NAME", keptName);
            drop();
            return;
        }
    }
    // Cleared first so that a 1 left over from an earlier save cannot pass for success when DoSave
    // returns at one of its checks.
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

// Takes kind and shift, each with its name, in the order sbtPasteClick reads them back. The remark
// is not copied. A day without a stored plan gives nothing to copy.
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

// Saves the copied kind and shift into the current day at once. The names are pasted with the
// codes so that the grid is right without a look-up; the day's own remark stays. DoSave goes
// through CanChangePlan again, with the save wording.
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
    SaveOk = 0;
    DoSave();
    // The same clean-up as after a refused menu choice: end an open transaction, drop the edit and
    // show the stored values again.
    if (SaveOk != 1) {
        if (dbsDB().inTransaction())
            dbsDB().rollback();
        if (cdsDef->isEditing())
            cdsDef->cancel();
        cdsDefAfterScroll(cdsDef);
    }
}

// Copies the day above into the current one and then steps down, so repeated clicks carry a plan
// on through the month. The first record has no day above it and is left alone. The controls are
// disabled during the short trip up and back to keep the grid from following it.
void TfrmQBI021::sbtUp2DownClick()
{
    if (!atDay() || cdsDef->recNo() <= 1)
        return;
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

// Switching the period off also empties both dates, so an old range does not reappear the next
// time it is switched on.
void TfrmQBI021::Chk_Create_dateClick()
{
    const bool on = Chk_Create_date->isChecked();
    for (widgets::MaskEdit *e : { medSearchWORK_BGN_DATE_From, medSearchWORK_END_DATE_From }) {
        e->setEnabled(on);
        if (!on)
            e->setText(QString());
    }
    if (on)
        medSearchWORK_BGN_DATE_From->setFocus(Qt::OtherFocusReason);
}

// Fills in the current employee's missing days after the gate and a question to the user. Without
// a chosen period the whole pay period of the month is used.
void TfrmQBI021::bbtCreatePlanClick()
{
    if (!cdsEmp->isActive() || cdsEmp->isEmpty())
        return;
    if (!CanChangePlan(QStringLiteral("계획생성")))
        return;
    QString from = WorkVar.FromDate, to = WorkVar.ToDate;
    if (FVariant.generationPeriod && Chk_Create_date->isChecked()) {
        // Both dates must be valid before they are handed on; the first wrong one gets the focus
        // and nothing is generated.
        for (widgets::MaskEdit *e : { medSearchWORK_BGN_DATE_From, medSearchWORK_END_DATE_From }) {
            if (!IsValidDate(e->text().trimmed(), false)) {
                MsgBox(QStringLiteral("계획생성기간을 제대로 입력하세요."), QStringLiteral("입력오류"), MsgError);
                e->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
        const procs::attendance::Period p = clampedPeriod(medSearchWORK_BGN_DATE_From->text().trimmed(),
            medSearchWORK_END_DATE_From->text().trimmed(), WorkVar.FromDate, WorkVar.ToDate);
        from = p.fromDate;
        to = p.toDate;
    }
    if (MsgBox(QStringLiteral("계획년월 : ") + medSearchPLAN_MONT->editText() + QStringLiteral("\r") + empLine()
                + QStringLiteral("\r\r미입력된 계획 자료를 생성 하시겠습니까?"),
            QStringLiteral("계획생성"), MsgQuestion)
        != MsgYes)
        return;
    GenerationRequest request { FVariant.table, WorkVar.Month, emp("EMP_NO"), from, to, SessionEmpNo, LocalIP };
    request.workPart = FVariant.generatedWorkPart;
    request.restPart = FVariant.generatedRestPart;
    db::Connection &db = dbsDB();
    SaveOk = 0;
    db.beginIfNone();
    generatePlan(db, request);
    db.commit();
    SaveOk = 1;
    // The generated rows went straight into the table, so the list is read again; openPlanDays
    // returns to the day that was current.
    openPlanDays();
}

// Opens the calendar for moving the current rest day. SetPlanButtons(3) must come first: it hides
// the panel and sets the buttons, so called later it would undo both the disabling below and the
// panel shown at the end.
void TfrmQBI021::bbtNotice1Click()
{
    if (!FVariant.substituteHoliday || !atDay())
        return;
    SetPlanButtons(3);
    const QString kind = dedWORK_KIND->text().trimmed();
    SubstituteStart start { kind, hr(), FVariant.substituteHrRules, 0 };
    // The count of rest days in the week is queried only when the rules can use it: for kind '21',
    // and not for HR in a variant with HR rules. In the other cases it stays 0.
    if (!(start.hr && start.hrRules) && kind == QLatin1String("21"))
        start.restDaysInWeek = restDaysInWeek(dbsDB(), FVariant.table, emp("EMP_NO"), cur("FDATE"));
    if (!apply(substituteStart(start)))
        return;
    for (widgets::Button *b : { bbtEdit, bbtDelete, bbtSave, bbtExcel })
        b->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *> { dedWORK_KIND, ppwWORK_KIND, dedWORK_KIND_NAME, dedWORK_REPL_KIND,
             ppwWORK_REPL_KIND, dedWORK_REPL_KIND_NAME })
        w->setEnabled(false);
    // Only the unbound edits of the button bar show '41' here. The row itself is not edited, so
    // closing the panel leaves no change to undo.
    dedWORK_REPL_KIND->setText(QStringLiteral("41"));
    dedWORK_REPL_KIND_NAME->setText(QStringLiteral("대체휴일무"));
    // A date from an earlier visit must not survive, because bbtSave_1Click takes a non-empty
    // FSubstituteDate as the sign that one was chosen. Saving stays off until a date has been
    // judged.
    FSubstituteDate.clear();
    wlbCale_NAME->clear();
    bbt_Cal_Save->setEnabled(false);
    bbt_Cal_Cancel->setEnabled(true);
    const QDate day = procs::attendance::parseDay(cur("FDATE"));
    if (day.isValid())
        MonthCalendar1->setSelectedDate(day);
    showSubstitutePanel(true);
}

// Judges the chosen date against the rest day and the kinds already stored on that date. The old
// message is cleared and both buttons are off while this runs; afterwards saving is possible only
// if the verdict allows it, while cancelling is possible in any case.
void TfrmQBI021::MonthCalendar1DblClick(const QDate &date)
{
    if (!atDay() || !date.isValid())
        return;
    bbt_Cal_Save->setEnabled(false);
    bbt_Cal_Cancel->setEnabled(false);
    wlbCale_NAME->clear();
    FSubstituteDate = procs::attendance::dayText(date);
    dedPLAN_DATE1->setText(FSubstituteDate);
    dedDAY_OF_WEEK1->setText(procs::attendance::koreanWeekday(date));
    const SubstituteVerdict v = judgeSubstituteDate(cur("FDATE"), FSubstituteDate,
        storedKindsOn(dbsDB(), FVariant.table, emp("EMP_NO"), FSubstituteDate), FVariant.substituteText);
    wlbCale_NAME->setText(v.text);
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
    const QString restDay = cur("FDATE");
    // The values are taken from the current rest day before anything is reloaded, and restDay is
    // kept separately because the list is closed further down.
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
    // A refused save leaves SaveOk at 0 and the panel open, so another date can be chosen straight
    // away.
    SaveOk = 0;
    if (!apply(saveSubstituteHoliday(dbsDB(), save)))
        return;
    SaveOk = 1;
    bbt_Cal_Save->setEnabled(false);
    wlbCale_NAME->clear();
    showSubstitutePanel(false);
    // Locating the employee would let the scroll handler load the days as well. With FRemember off
    // they are loaded once, by the explicit openPlanDays below.
    FRemember = false;
    cdsEmp->locate(QStringLiteral("EMP_NO"), { save.empNo });
    FRemember = true;
    // Closing first means openPlanDays finds no current day to return to; the rest day is located
    // here instead, and the handler then fills the panel for it.
    cdsDef->close();
    openPlanDays();
    cdsDef->locate(QStringLiteral("FDATE"), { restDay });
    cdsDefAfterScroll(cdsDef);
}

void TfrmQBI021::bbt_Cal_cancelClick()
{
    showSubstitutePanel(false);
    SetPlanButtons(1);
}

// The column is recognised by its field, as the positions vary with the variant. The weekday is
// read by row number, so painting does not move the dataset's cursor.
void TfrmQBI021::drawCell(int row, int column, widgets::CellStyle &style)
{
    if (rgrDef->column(column).field == QLatin1String("DAY_OF_WEEK"))
        attendance::weekdayCellStyle(cdsDef->textAt(row, cdsDef->fieldNames().indexOf(QStringLiteral("DAY_OF_WEEK"))), style);
}

void TfrmQBI021::bbtExcelImportClick()
{
    const QString file = widgets::Dialogs::instance().openFileName(this, QStringLiteral("Excel Import"), QString(),
        QStringLiteral("Excel (*.xls *.xlsx)"));
    // Nothing chosen, nothing imported: the completion message follows only a commit.
    if (file.isEmpty())
        return;
    // The import covers the table of this variant, not just the employee on the screen. A result
    // that is not ok carries its own message, which is shown in place of the completion notice.
    const ImportResult r = importPlanWorkbook(dbsDB(), FVariant.table, file, SessionEmpNo, LocalIP);
    if (!r.ok) {
        MsgBox(r.message, QStringLiteral("작업 취소"), MsgError);
        return;
    }
    MsgBox(QStringLiteral("작업을 완료 하였습니다."), QStringLiteral("작업 완료"), MsgInformation);
}
