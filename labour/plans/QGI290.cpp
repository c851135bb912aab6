/*
 * Shows the planned attendance of labourers for one month as three linked lists, departments,
 * labourers and days, and edits the plan of a single day in QG115MS. A search opens the
 * departments, and cdsDefAfterScroll carries the selection down to the next list. A day is changed
 * through the input panel, the grid's menus or a paste, and these ways meet in DoSave, which
 * checks the rules before it writes in one transaction. The general and the accounting screen run
 * the same code and differ by FSettings. The copied plan and the sort of change are kept between
 * calls in shared().
 */
#include "labour/plans/QGI290.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/attendance/WorkKinds.h"
#include "framework/forms/DailyLists.h"
#include "labour/attendance/LabourLists.h"
#include "workforce/StaffSearch.h"

#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHash>
#include <QMenu>

using namespace insa;
using namespace insa::procs::labour::plans;
using forms::Builder;

namespace {

// Sets only the names, so the general screen lives on the defaults of LabourPlanScreenSettings: a
// default changed there changes this screen.
LabourPlanScreenSettings generalSettings()
{
    LabourPlanScreenSettings s;
    s.objectName = QStringLiteral("frmQGI290");
    s.caption = QStringLiteral("근로자 계획근태");
    return s;
}

// The accounting screen groups labourers by accounting department, and a day with overtime
// applications is put to a refusal there, where the general screen can delete the applications
// together with the plan.
LabourPlanScreenSettings accountingSettings()
{
    LabourPlanScreenSettings s;
    s.objectName = QStringLiteral("frmQGI295");
    s.caption = QStringLiteral("근로자 계획근태_회계");
    s.allDepts = true;
    s.byAccountingDept = true;
    s.refuseWhileOvertime = true;
    s.importColumns = ColumnRule::StopAtEmpty;
    return s;
}

const QString kCr = QStringLiteral("\r");

// A labourer whose contract overlaps the period :pFROM_DATE..:pTO_DATE (a start is required).
QString contractOverlapSql(const QString &alias)
{
    // Dates are compared as yyyy-MM-dd text, whose order is the order of the days. For a period
    // 2024-02-21 to 2024-03-20, a contract begun on 2024-03-20 counts and so does one ended on
    // 2024-02-21, but not one ended on 2024-02-20. An empty end is an open contract. A statement
    // that takes this in has to bind both pFROM_DATE and pTO_DATE.
    return QStringLiteral("(COALESCE(%1.LAB_BGN_DATE, '') <> '' AND %1.LAB_BGN_DATE <= :pTO_DATE AND "
                          "(COALESCE(%1.LAB_END_DATE, '') = '' OR %1.LAB_END_DATE >= :pFROM_DATE))")
        .arg(alias);
}

} // namespace

TfrmQGI290::TfrmQGI290(QWidget *parent)
    : TfrmQGI290(generalSettings(), parent)
{
}

// The settings are stored in the initialiser list because build(), called from the body, already
// reads the names and the department columns from them.
TfrmQGI290::TfrmQGI290(const LabourPlanScreenSettings &settings, QWidget *parent)
    : TfrmRecordForm(parent)
    , FSettings(settings)
{
    InputWhenIdle = IdleInput::KeptWhenIdle;
    RowShownAtBrowseEnd = false;
    build();
}

// Differs from its base by its settings alone. Its other object name also gives it its own entry
// in shared().
TfrmQGI295::TfrmQGI295(QWidget *parent)
    : TfrmQGI290(accountingSettings(), parent)
{
}

// Creates the controls, lists and menus and connects them. The shift look-up, the entries of the
// shift menu and the month are left to FormCreate.
void TfrmQGI290::build()
{
    setObjectName(FSettings.objectName);
    setWindowTitle(FSettings.caption);
    Builder s(panSearch);
    medSearchPLAN_MONT = s.maskEdit(
        QStringLiteral("medSearchPLAN_MONT"), QStringLiteral("계획년월"), QStringLiteral("9999-99;0;_"), 70);

    Builder disp(panDisp);
    auto tools = disp.row();
    sbtCopy = tools.button(QStringLiteral("sbtCopy"), QStringLiteral("복사"));
    sbtPaste = tools.button(QStringLiteral("sbtPaste"), QStringLiteral("붙이기"));
    sbtUp2Down = tools.button(QStringLiteral("sbtUp2Down"), QStringLiteral("위→아래"));
    sbtUp2Down->setToolTip(QStringLiteral("위 자료를 복사하여 현 위치에 붙이기"));
    tools.layout()->addStretch(1);

    auto lists = disp.row();
    QVector<widgets::GridColumn> depts { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 110 },
        { QStringLiteral("LAB_CNT"), QStringLiteral("인원"), 40 } };
    // openDepts selects DEPT_NAME for both screens, but only the one over all departments shows it
    // beside R_NAME.
    if (FSettings.allDepts)
        depts << widgets::GridColumn(QStringLiteral("DEPT_NAME"), QStringLiteral("DEPT_NAME"), 80);
    depts << labour::hiddenColumn("DEPT_CODE");
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    rgrDept = lists.grid(QStringLiteral("rgrDept"), cdsDept, depts);
    rgrDept->setFixedWidth(rgrDept->sizeHint().width());
    cdsEmp = Builder::dataSet(this, QStringLiteral("cdsEmp"));
    rgrEmp = lists.grid(QStringLiteral("rgrEmp"), cdsEmp,
        { { QStringLiteral("LAB_NO"), QStringLiteral("노무번호"), 65 },
            { QStringLiteral("LAB_BGN_DATE"), QStringLiteral("입사일자"), 75 },
            { QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 55 },
            { QStringLiteral("CONT_NAME"), QStringLiteral("계약종류"), 60 },
            { QStringLiteral("LAB_END_DATE"), QStringLiteral("계약종료"), 75 },
            { QStringLiteral("ACCT_DEPT_NAME"), QStringLiteral("회계부서"), 80 } });
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    rgrDef = lists.grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("FDATE"), QStringLiteral("근태일자"), 80 },
            { QStringLiteral("DAY_OF_WEEK"), QStringLiteral("요일"), 35 },
            { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 60 },
            { QStringLiteral("WORK_PART_NAME"), QStringLiteral("근무조"), 60 },
            { QStringLiteral("AFF_APPR_YN"), QStringLiteral("인사결재"), 55 },
            { QStringLiteral("WORK_REM"), QStringLiteral("비   고"), 100 },
            { QStringLiteral("MEAL_CNT"), QStringLiteral("간편식수량"), 70 }, labour::hiddenColumn("S_TIME") });
    // Keeps the date and the weekday in view while the grid scrolls sideways, so these two have to
    // stay the first columns.
    rgrDef->setFixedColumns(2);
    lists.layout()->setStretchFactor(rgrEmp, 1);
    lists.layout()->setStretchFactor(rgrDef, 1);
    for (widgets::Grid *g : { rgrDept, rgrEmp, rgrDef })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetRecordList(cdsDef, rgrDef);
    AddLists({ cdsEmp, cdsDept });
    CloseRecordListsAtBrowseEnd();
    // The fields the input panel binds to, so that it knows them before the first search.
    for (const auto &[name, size] : { std::pair { "REG_YN", 1 }, std::pair { "PLAN_MONT", 6 },
             std::pair { "LAB_NO", 8 }, std::pair { "PLAN_DATE", 10 }, std::pair { "FDATE", 10 },
             std::pair { "DAY_OF_WEEK", 2 }, std::pair { "WORK_KIND", 1 }, std::pair { "WORK_KIND_NAME", 20 },
             std::pair { "WORK_PART", 3 }, std::pair { "WORK_PART_NAME", 100 }, std::pair { "WORK_REM", 200 },
             std::pair { "AFF_APPR_YN", 1 }, std::pair { "LAB_DATE", 10 }, std::pair { "MEAL", 1 },
             std::pair { "MEAL_CNT", 10 }, std::pair { "S_TIME", 4 } })
        cdsDef->addField(QLatin1String(name), data::FieldType::String, size);

    Builder in(panInput);
    auto day = in.row();
    dedFDATE = day.dbEdit(QStringLiteral("dedFDATE"), QStringLiteral("계획일자"), cdsDef, QStringLiteral("FDATE"), 80);
    dedDAY_OF_WEEK = day.dbEdit(QStringLiteral("dedDAY_OF_WEEK"), QString(), cdsDef, QStringLiteral("DAY_OF_WEEK"), 30);
    day.layout()->addStretch(1);
    forms::CodeItems kinds;
    // The combo and the kind menu below both take their texts from kindName, so a kind reads the
    // same in either.
    for (int code = 0; code <= 8; ++code)
        kinds.append({ kindName(QString::number(code)), QString::number(code) });
    cmbWork_Kind = in.combo(QStringLiteral("cmbWork_Kind"), QStringLiteral("근태종류"), kinds, 100);
    auto part = in.row();
    dedWORK_PART = part.dbEdit(
        QStringLiteral("dedWORK_PART"), QStringLiteral("근무조"), cdsDef, QStringLiteral("WORK_PART"), 40);
    ppwWORK_PART = part.add<TPopupBtn>(QStringLiteral("ppwWORK_PART"));
    dedWORK_PART_NAME
        = part.dbEdit(QStringLiteral("dedWORK_PART_NAME"), QString(), cdsDef, QStringLiteral("WORK_PART_NAME"), 100);
    dmmWORK_REM = in.dbMemo(QStringLiteral("dmmWORK_REM"), QStringLiteral("비고"), cdsDef, QStringLiteral("WORK_REM"));
    for (widgets::DBEdit *e : { dedFDATE, dedDAY_OF_WEEK, dedWORK_PART_NAME })
        e->setReadOnly(true);

    bbtExcelImport = addBarButton(QStringLiteral("bbtExcelImport"), QStringLiteral("Excel Import"));
    // A new day needs no add button: openDays also lists the days without a plan, and DoSave
    // inserts the plan when such a day is saved.
    for (widgets::Button *b : { bbtAdd, bbtPrint, bbtPreview }) {
        b->hide();
        b->setEnabled(false);
    }
    AllowAdd = AllowPrint = AllowPreview = 0;

    popWork = new QMenu(this);
    popWork->setObjectName(QStringLiteral("popWork"));
    // PopupItemClick reads the code from the action's data. The text is for the user alone and can
    // change freely.
    for (const QString &code : kindMenuCodes()) {
        QAction *item = popWork->addAction(QStringLiteral("[") + code + QStringLiteral("] ") + kindName(code));
        item->setObjectName(QStringLiteral("pmiWork") + code);
        item->setToolTip(code);
        item->setData(code);
    }
    // Gets its entries from fillPartMenu, because they depend on the selected department.
    popPart = new QMenu(this);
    popPart->setObjectName(QStringLiteral("popPart"));
    popMeal = new QMenu(this);
    popMeal->setObjectName(QStringLiteral("popMeal"));
    // The digit is what is stored in MEAL, and the text, such as "2개", is what the list shows in
    // MEAL_CNT.
    for (const char *meal : { "0", "1", "2" }) {
        QAction *item = popMeal->addAction(QLatin1String(meal) + QStringLiteral("개"));
        item->setObjectName(QStringLiteral("pmiMeal") + QLatin1String(meal));
        item->setToolTip(QLatin1String(meal));
        item->setData(QLatin1String(meal));
    }
    GridMenu = popWork;
    rgrDef->setContextMenuPolicy(Qt::CustomContextMenu);

    // Hooks of the controls
    connect(sbtCopy, &QPushButton::clicked, this, widgets::handler(this, &TfrmQGI290::sbtCopyClick));
    connect(sbtPaste, &QPushButton::clicked, this, widgets::handler(this, &TfrmQGI290::sbtPasteClick));
    connect(sbtUp2Down, &QPushButton::clicked, this, widgets::handler(this, &TfrmQGI290::sbtUp2DownClick));
    connect(bbtExcelImport, &QPushButton::clicked, this, widgets::handler(this, &TfrmQGI290::bbtExcelImportClick));
    // The signal activated comes from a choice by the user, not from setCurrentIndex, so showing
    // another row does not run the change handler and clear a shift.
    connect(cmbWork_Kind, &QComboBox::activated, this, widgets::handler(this, [this](int) { cmbWork_KindChange(); }));
    connect(rgrDef, &QAbstractItemView::pressed, this,
        widgets::handler(this, [this](const QModelIndex &index) { rgrDefMouseDown(index.column()); }));
    // GridMenu is the menu that rgrDefMouseDown chose for the column pressed last.
    connect(rgrDef, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (GridMenu)
            GridMenu->popup(rgrDef->viewport()->mapToGlobal(at));
    });
    connect(rgrEmp, &widgets::Grid::titleClicked, this,
        widgets::handler(this, [this](int column) { rgrEmpColumnTitleClick(column); }));
    // One slot serves the three menus and finds out which one was used by looking the action up in
    // each.
    for (QMenu *menu : { popWork, popPart, popMeal })
        connect(menu, &QMenu::triggered, this, widgets::handler(this, &TfrmQGI290::PopupItemClick));
}

void TfrmQGI290::FormCreate()
{
    TfrmZQI020::FormCreate();
    InitFormControls(this, dedWORK_PART, ppwWORK_PART, nullptr, nullptr, cdsDef);
    // Both upper lists report to one handler, which tells them apart by the sender.
    for (data::DataSet *list : { cdsDept, cdsEmp })
        AfterScroll(list) = [this](QObject *sender) { cdsDefAfterScroll(sender); };
    // The cell is painted for any visible row, so the weekday is read by row number and not from
    // the current record.
    rgrDef->setDrawCellHandler([this](int row, int column, widgets::CellStyle &style) {
        if (rgrDef->column(column).field == QLatin1String("DAY_OF_WEEK"))
            attendance::weekdayCellStyle(
                cdsDef->textAt(row, cdsDef->fieldNames().indexOf(QStringLiteral("DAY_OF_WEEK"))), style);
    });
    // Without the work variables there is no month to offer, and the form stops here with the
    // shift look-up and the shift menu not set up.
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchPLAN_MONT->setText(WorkVar.CurMonth);
    SetCodePopup(ppwWORK_PART, 0, QStringLiteral("Q043"), {}, 2);
    // A shift from the look-up is not a kind change.
    const TNotifyEvent lookedUp = ppwWORK_PART->OnClick;
    ppwWORK_PART->OnClick = [this, lookedUp](QObject *sender) {
        if (lookedUp)
            lookedUp(sender);
        shared().change = Change::Other;
    };
    fillPartMenu();
    GridMenu = popWork;
    SetInputState(0);
}

// One entry per screen name in a static table: it outlives the form and is common to all forms of
// the same screen, while the general and the accounting screen do not see each other's copied
// plan.
TfrmQGI290::Shared &TfrmQGI290::shared() const
{
    static QHash<QString, Shared> byScreen;
    return byScreen[FSettings.objectName];
}

bool TfrmQGI290::hr() const
{
    return HasDeptRight(RightAffiliation, {});
}

// The rules go by the server's clock, so a wrong clock on the user's computer shifts no deadline.
// A filled NowForRules takes its place and must have the same form, since callers cut the date out
// of it and nowTime() parses it whole: "2024-03-15 09:30:00" gives "2024-03-15".
QString TfrmQGI290::now() const
{
    if (!NowForRules.isEmpty())
        return NowForRules;
    return dbsDB().serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime TfrmQGI290::nowTime() const
{
    return QDateTime::fromString(now(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString TfrmQGI290::cur(const char *field) const
{
    return labour::currentText(cdsDef, field);
}

// Every caller has cdsDef in edit before it gets here.
void TfrmQGI290::setCur(const char *field, const QString &value)
{
    cdsDef->fieldByName(QLatin1String(field)).setAsString(value);
}

QString TfrmQGI290::lab(const char *field) const
{
    return labour::currentText(cdsEmp, field);
}

QString TfrmQGI290::dept(const char *field) const
{
    return labour::currentText(cdsDept, field);
}

// Shows the verdict's text, if it has one, and returns whether it passed. The two are independent,
// so a passing verdict can still carry a notice, and callers must go by the return value and need
// no message box of their own.
bool TfrmQGI290::apply(const attendance::plan::Verdict &v)
{
    if (!v.text.isEmpty())
        MsgBox(v.text, v.caption, v.box == attendance::plan::BoxKind::Information ? MsgInformation : MsgError);
    return v.passed;
}

// Sets what the user can do in a state: 3 is the edit begun by DoEdit, 1 follows a save, a refusal
// or a deletion, and 0 is set at the start, before a search and when a list turns out empty.
void TfrmQGI290::InputStateSet(int state)
{
    const bool editing = state == 3;
    for (QWidget *w : std::initializer_list<QWidget *> { cmbWork_Kind, dedWORK_PART, ppwWORK_PART, dmmWORK_REM })
        w->setEnabled(editing);
    // Has to follow the loop above, because it takes the shift controls out of use again when the
    // kind has no shift.
    if (editing)
        cmbWork_KindChange();
    if (state == 0)
        cmbWork_Kind->setCurrentIndex(-1);
    // Without an open list of days there is nothing to act on. Deleting also needs REG_YN "Y", as
    // a day marked "N" has no plan in the month shown.
    const bool days = Mode != 0 && cdsDef->isActive() && !cdsDef->isEmpty();
    AllowExcel = days && hr() ? 1 : 0;
    AllowEdit = days ? 1 : 0;
    AllowDelete = days && cur("REG_YN") == QLatin1String("Y") ? 1 : 0;
    const bool copying = AllowEdit == 1 && state != 2 && state != 3;
    for (widgets::Button *b : { sbtCopy, sbtPaste, sbtUp2Down })
        b->setEnabled(copying);
    // The import is the personnel users'.
    bbtExcelImport->setEnabled(hr() && state != 2 && state != 3);
}

// Tells whether the current day may be changed and shows the refusal itself. The action is the
// word for what was attempted, handed on to the verdict.
bool TfrmQGI290::fnValidWork(const QString &action)
{
    // An open month is asked about again each time, since it can be closed while the form is up.
    // Once found closed it counts as closed until WorkVar is set up anew.
    if (!WorkVar.WorkClosed)
        WorkVar.WorkClosed = IsWorkClosed(WorkVar.Month, 0);
    const bool isHr = hr();
    const QString day = cur("FDATE");
    // The list's mark, or attendance generated since the list was loaded.
    const bool attendance = !cur("LAB_DATE").isEmpty()
        || (!isHr && !day.isEmpty()
            && !db::Query::scalar(dbsDB(),
                QStringLiteral("SELECT 1 FROM QG100MS WHERE LAB_DATE = :pDAY AND LAB_NO = :pLAB_NO"),
                { { QStringLiteral("pDAY"), day }, { QStringLiteral("pLAB_NO"), lab("LAB_NO") } })
                    .isEmpty());
    return apply(validWork(WorkVar.Month, WorkVar.CurMonth, WorkVar.WorkClosed, isHr, day, attendance, action));
}

void TfrmQGI290::DoSearch()
{
    if (!attendance::checkSearchMonth(medSearchPLAN_MONT)) {
        Mode = 0;
        SetButtonState();
        return;
    }
    SetInputState(0);
    // From here on the lists and the writes go by WorkVar. A month typed into the field later has
    // no effect on them until the next search.
    InitWorkVar(WorkVar, medSearchPLAN_MONT->text(), this);
    openDepts();
}

// The departments valid at the period's end that the user may see, with the labourers under
// contract in the period whose department they are.
void TfrmQGI290::openDepts()
{
    // The department is taken at the last day of the period, so a labourer counts under one
    // department. openLabourers has to use the same choice, or LAB_CNT would not match the list it
    // opens.
    const QString labDept = FSettings.byAccountingDept
        ? labour::LabAcctDeptAtSql(QStringLiteral("L"), QStringLiteral(":pTO_DATE"))
        : labour::LabDeptAtSql(QStringLiteral("L"), QStringLiteral(":pTO_DATE"));
    const QString rights
        = DeptRightsFilter(RightAll, 2, {}, true, QStringLiteral("A"), {}, {}, WorkVar.FromDate, WorkVar.ToDate);
    // LABS works out the department of each labourer under contract, and the outer statement
    // counts the matches, so a department without labourers stays in the list with 0.
    const QString sql
        = QStringLiteral("WITH LABS AS (SELECT %1 AS DEPT FROM QG010MS L WHERE %2) "
                         "SELECT A.SORT_ORD, A.DEPT_CODE, A.DEPT_NAME, A.R_CODE, A.R_SECT_CODE, A.R_NAME, "
                         "(SELECT COUNT(*) FROM LABS X WHERE X.DEPT = A.DEPT_CODE) AS LAB_CNT "
                         "FROM %3 A WHERE A.DEPT_TYPE <> '0' %4 ORDER BY A.SORT_ORD, A.DEPT_CODE")
              .arg(labDept, contractOverlapSql(QStringLiteral("L")),
                  DeptAsOfSQL(SqlExpr(":pTO_DATE"), FSettings.allDepts, true),
                  rights.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + rights);
    const QString back = dept("DEPT_CODE");
    // Filling a list can move its cursor. With FRemember off, cdsDefAfterScroll ignores those
    // moves, and the lists below are opened once, by the call at the end.
    FRemember = false;
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pFROM_DATE"), WorkVar.FromDate);
    qryQuery->bind(QStringLiteral("pTO_DATE"), WorkVar.ToDate);
    qryQuery->exec();
    labour::fillList(cdsDept, *qryQuery, QStringLiteral("DEPT_CODE"), back);
    FRemember = true;
    // The lower lists may still hold rows of the search before, so they are closed along with the
    // departments.
    if (cdsDept->isEmpty()) {
        cdsDept->close();
        cdsEmp->close();
        cdsDef->close();
        SetInputState(0);
        return;
    }
    cdsDefAfterScroll(cdsDept);
}

// The department's labourers under contract in the period.
void TfrmQGI290::openLabourers()
{
    const QString labDept = FSettings.byAccountingDept
        ? labour::LabAcctDeptAtSql(QStringLiteral("L"), QStringLiteral(":pTO_DATE"))
        : labour::LabDeptAtSql(QStringLiteral("L"), QStringLiteral(":pTO_DATE"));
    // The accounting department is a column on both screens, but it is the filter only on the
    // accounting screen; the general one filters by the other department expression.
    const QString sql = QStringLiteral(
        "SELECT L.LAB_NO, L.LAB_BGN_DATE, L.LAB_K_NAME, L.CONT_TYPE, %1 AS CONT_NAME, L.LAB_END_DATE, "
        "L.WORK_AREA, (SELECT Z.AFF_DEPT_NAME FROM QA160MS Z WHERE Z.AFF_DEPT_CODE = %2) AS ACCT_DEPT_NAME "
        "FROM QG010MS L WHERE %3 AND %4 = :pDEPT_CODE ORDER BY L.LAB_NO, ACCT_DEPT_NAME, L.LAB_K_NAME")
                            .arg(labour::ContNameSql(QStringLiteral("L.CONT_TYPE")),
                                labour::LabAcctDeptAtSql(QStringLiteral("L"), QStringLiteral(":pTO_DATE")),
                                contractOverlapSql(QStringLiteral("L")), labDept);
    const QString back = lab("LAB_NO");
    FRemember = false;
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pFROM_DATE"), WorkVar.FromDate);
    qryQuery->bind(QStringLiteral("pTO_DATE"), WorkVar.ToDate);
    qryQuery->bind(QStringLiteral("pDEPT_CODE"), dept("DEPT_CODE"));
    qryQuery->exec();
    labour::fillList(cdsEmp, *qryQuery, QStringLiteral("LAB_NO"), back);
    FRemember = true;
    // The departments stay open here, since another one may have labourers; only the lists from
    // this level down are closed.
    if (cdsEmp->isEmpty()) {
        cdsEmp->close();
        cdsDef->close();
        SetInputState(0);
        return;
    }
    cdsDefAfterScroll(cdsEmp);
}

// The labourer's days of the pay period within his contract, stored or not, with the day's
// attendance mark and the start of the planned shift (the meal rule).
void TfrmQGI290::openDays()
{
    // The day list leads the joins, so a day without a plan still gets a row, with REG_YN "N" and
    // empty plan fields. S_TIME comes from the latest QB010MS row of the shift that is not after
    // the day: with rows of 2024-01-01 and 2024-03-10, the day 2024-03-09 takes the first and
    // 2024-03-10 the second.
    const QString sql = QStringLiteral(
        "SELECT CASE WHEN P.LAB_NO IS NULL THEN 'N' ELSE 'Y' END AS REG_YN, P.PLAN_MONT, P.LAB_NO, P.PLAN_DATE, "
        "D.FDATE, "
        "DAY_OF_WEEK(D.FDATE) AS DAY_OF_WEEK, P.WORK_KIND, %1 AS WORK_KIND_NAME, P.WORK_PART, "
        "CASE WHEN P.WORK_PART = '99' THEN '없음' ELSE %2 END AS WORK_PART_NAME, P.WORK_REM, P.AFF_APPR_YN, "
        "G.LAB_DATE, P.MEAL, CASE WHEN COALESCE(P.MEAL, '') = '' THEN NULL ELSE P.MEAL || '개' END AS MEAL_CNT, "
        "(SELECT H.WORK_S_TIME FROM QB010MS H WHERE H.DEPT_CODE = :pWORK_AREA AND H.WORK_PART = P.WORK_PART "
        "AND H.WORK_DATE = (SELECT MAX(H2.WORK_DATE) FROM QB010MS H2 WHERE H2.DEPT_CODE = H.DEPT_CODE "
        "AND H2.WORK_PART = H.WORK_PART AND H2.WORK_DATE <= D.FDATE)) AS S_TIME "
        "FROM %3 D LEFT JOIN QG115MS P ON P.PLAN_MONT = :pPLAN_MONT AND P.LAB_NO = :pLAB_NO AND P.PLAN_DATE = D.FDATE "
        "LEFT JOIN QG100MS G ON G.LAB_NO = :pLAB_NO AND G.LAB_DATE = D.FDATE "
        "WHERE D.FDATE >= :pBGN_DATE AND D.FDATE <= :pEND_DATE ORDER BY D.FDATE")
                            .arg(procs::labour::workKindNameSql(
                                     QStringLiteral("P.WORK_KIND"), procs::labour::KindView::DailyGrid),
                                CodeNameSQL(QStringLiteral("Q043"), SqlExpr("P.WORK_PART")),
                                DateListSQL(WorkVar.Month, WorkVar.PayDay));
    const QString back = cur("FDATE");
    const QString end = lab("LAB_END_DATE");
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pWORK_AREA"), lab("WORK_AREA"));
    qryQuery->bind(QStringLiteral("pPLAN_MONT"), WorkVar.Month);
    qryQuery->bind(QStringLiteral("pLAB_NO"), lab("LAB_NO"));
    qryQuery->bind(QStringLiteral("pBGN_DATE"), lab("LAB_BGN_DATE"));
    // An open contract gets an end beyond the days of the list, because a comparison with an empty
    // text would leave none of them.
    qryQuery->bind(QStringLiteral("pEND_DATE"), end.isEmpty() ? QStringLiteral("9999-12-31") : end);
    qryQuery->exec();
    // rgrDefMouseDown measures the meal rule from this moment, while PopupItemClick measures it
    // again from the present one.
    FDaysLoaded = nowTime();
    labour::fillList(cdsDef, *qryQuery, QStringLiteral("FDATE"), back);
    cdsDefAfterScroll(cdsDef);
}

// Passes a move in one list on to the next: a department fills the shift menu and opens its
// labourers, a labourer opens his days, and a day goes to the base form to be shown. Each opener
// ends by calling this for its own list, so one call for cdsDept refreshes everything below it.
// Moves in the upper two lists count only while FRemember is on.
void TfrmQGI290::cdsDefAfterScroll(QObject *sender)
{
    if (sender == cdsDept) {
        if (FRemember && cdsDept->isActive() && !cdsDept->isEmpty()) {
            fillPartMenu();
            openLabourers();
        }
        return;
    }
    if (sender == cdsEmp) {
        if (FRemember && cdsEmp->isActive() && !cdsEmp->isEmpty())
            openDays();
        return;
    }
    if (sender == cdsDef)
        TfrmRecordForm::cdsDefAfterScroll();
}

// Sends a call without a sender the same way as a move within the days.
void TfrmQGI290::cdsDefAfterScroll()
{
    cdsDefAfterScroll(cdsDef);
}

// The combo is not bound to cdsDef as the panel's other fields are, so the kind is set by hand. A
// code that setCode does not accept leaves the combo blank.
void TfrmQGI290::RecordShown()
{
    if (!cmbWork_Kind->setCode(cur("WORK_KIND")))
        cmbWork_Kind->setCurrentIndex(-1);
}

// Goes straight to TfrmZQI020, past any handling of its own that TfrmRecordForm may have.
void TfrmQGI290::ControlExit(QWidget *control)
{
    TfrmZQI020::ControlExit(control);
}

// The shifts of the department (the shifts set up for it, also on the accounting screen, whose
// path code never names a shift row), then "없음".
void TfrmQGI290::fillPartMenu()
{
    attendance::fillShiftMenu(popPart, dept("DEPT_CODE"));
}

// These four columns sort the labourers already loaded; a click on another title does nothing, and
// the statement is not run again.
void TfrmQGI290::rgrEmpColumnTitleClick(int column)
{
    const QString field = rgrEmp->column(column).field;
    if (field == QLatin1String("LAB_NO") || field == QLatin1String("LAB_BGN_DATE")
        || field == QLatin1String("LAB_K_NAME") || field == QLatin1String("ACCT_DEPT_NAME"))
        cdsEmp->setIndexFieldNames(field);
}

// Kinds 0 and 4 are those with a shift. For another kind the shift is cleared while the row is in
// edit, and its controls are locked. PopupItemClick and DoSave test the same two codes, so a
// further kind with a shift has to be added in all three places.
void TfrmQGI290::cmbWork_KindChange()
{
    const QString kind = cmbWork_Kind->code();
    const bool shift = kind == QLatin1String("0") || kind == QLatin1String("4");
    if (!shift && cdsDef->isActive() && cdsDef->isEditing()) {
        setCur("WORK_PART", QString());
        setCur("WORK_PART_NAME", QString());
    }
    const bool editing = cdsDef->isActive() && cdsDef->isEditing();
    for (QWidget *w : std::initializer_list<QWidget *> { dedWORK_PART, ppwWORK_PART })
        w->setEnabled(editing && shift);
}

// Picks the menu by the title of the pressed column, so the titles here must be spelled exactly as
// in build(), down to the three spaces in "비   고". A column without a menu, or a refused meal,
// leaves the previous menu in place. DoSave looks at GridMenu too and tests the input deadline
// while it is popWork.
void TfrmQGI290::rgrDefMouseDown(int column)
{
    const QString title = rgrDef->column(column).title;
    if (title == QStringLiteral("근태구분")) {
        GridMenu = popWork;
    } else if (title == QStringLiteral("근무조") || title == QStringLiteral("인사결재")
        || title == QStringLiteral("비   고")) {
        GridMenu = popPart;
    } else if (title == QStringLiteral("간편식수량")) {
        const QString day = cur("FDATE");
        if (apply(mealRule(cur("WORK_KIND"), cur("S_TIME"), mealTerm(day, FDaysLoaded), hr())))
            GridMenu = popMeal;
    }
}

// Puts the current day into edit if the rules allow it. It returns no result, so a caller has to
// look at cdsDef->isEditing() to learn whether it was refused.
void TfrmQGI290::DoEdit()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    if (!fnValidWork(QStringLiteral("수정"))) {
        Mode = 1;
        SetInputState(1);
        return;
    }
    // An edit counts as a change of kind until the shift look-up or a menu marks it otherwise;
    // this mark decides whether DoSave applies the weekly rule.
    shared().change = Change::Kind;
    // Comes before state 3, because cmbWork_KindChange enables the shift controls only while
    // cdsDef is in edit.
    cdsDef->edit();
    SetInputState(3);
    cmbWork_Kind->setFocus(Qt::OtherFocusReason);
}

// Applies a choice from one of the three menus to the current day and saves it at once. Checks
// that can refuse the choice come before DoEdit, so that a refusal there leaves no edit open.
void TfrmQGI290::PopupItemClick(QAction *item)
{
    if (!item || !cdsDef->isActive() || cdsDef->isEmpty())
        return;
    const bool kindMenu = popWork->actions().contains(item);
    if (kindMenu && !apply(inputDeadline(cur("FDATE"), now().left(10), hr())))
        return;
    // The meal rule again at the choice, by the server's clock: a menu offered before 12:00 two
    // days ahead of the day no longer saves after it (the server refuses it alike).
    if (popMeal->actions().contains(item)
        && !apply(mealRule(cur("WORK_KIND"), cur("S_TIME"), mealTerm(cur("FDATE"), nowTime()), hr())))
        return;
    DoEdit();
    // DoEdit may have refused the day and has then shown the reason already.
    if (!cdsDef->isEditing())
        return;
    const QString code = item->data().toString();
    if (kindMenu) {
        setCur("WORK_KIND", code);
        // DoSave reads the kind from the combo and not from the field, so both are set.
        cmbWork_Kind->setCode(code);
        if (code != QLatin1String("0") && code != QLatin1String("4")) {
            setCur("WORK_PART", QString());
            setCur("WORK_PART_NAME", QString());
        }
        shared().change = Change::Kind;
    } else if (popPart->actions().contains(item)) {
        setCur("WORK_PART", code);
        setCur("WORK_PART_NAME", item->property("name").toString());
        // Has to come after DoEdit, which marks the edit as a change of kind. Without this line a
        // mere change of shift would go through the weekly rule.
        shared().change = Change::Other;
    } else {
        setCur("MEAL", code);
        // The item's text has the form that openDays builds, "2개" for MEAL "2", so the row reads
        // right without a reload.
        setCur("MEAL_CNT", item->text());
        shared().change = Change::Other;
    }
    // Tells DoSave that the kind came from the menu, which on the general screen makes it delete
    // the day's overtime applications. It is taken back after the save so that a later edit in the
    // panel is not treated alike.
    FKindMenuChoice = kindMenu;
    saveAtOnce();
    FKindMenuChoice = false;
}

// Saves and leaves no edit behind if that does not succeed. DoSave returns nothing, so SaveOk is
// cleared before and read after it: anything but 1 rolls back an open transaction and drops the
// choice.
void TfrmQGI290::saveAtOnce()
{
    SaveOk = 0;
    DoSave();
    if (SaveOk == 1)
        return;
    if (dbsDB().inTransaction())
        dbsDB().rollback();
    dropChoice();
}

// Cancelling resets the fields but not the unbound combo, so the row is shown again to bring back
// its stored kind.
void TfrmQGI290::dropChoice()
{
    if (cdsDef->isEditing())
        cdsDef->cancel();
    Mode = 1;
    cdsDefAfterScroll(cdsDef);
    SetInputState(1);
}

// Saves the edited day. The checks all come before the transaction, and each shows its own refusal
// and returns with the row still in edit: in the panel the user can correct it, while saveAtOnce
// cancels it.
void TfrmQGI290::DoSave()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty() || !cdsDef->isEditing())
        return;
    // Text still being typed into the shift field has to be moved into the dataset first, or the
    // old shift would be saved.
    if (dedWORK_PART->hasFocus())
        dedWORK_PART->updateField();
    const bool isHr = hr();
    const QString day = cur("FDATE");
    const QString labNo = lab("LAB_NO");
    const QString kind = cmbWork_Kind->code();
    const bool kindChange = shared().change == Change::Kind;
    db::Connection &db = dbsDB();
    if (GridMenu == popWork && !apply(inputDeadline(day, now().left(10), isHr)))
        return;
    // A shift or meal on a day without a kind would store a plan of no kind.
    if (kind.isEmpty()) {
        apply(unplannedDay(day));
        return;
    }
    const bool isNew = cur("REG_YN") != QLatin1String("Y");
    if (isNew) {
        // Looks in every plan month, whereas the list joins only the plans of WorkVar.Month. A day
        // stored under another month therefore appears as new in the list and is caught here
        // before the INSERT.
        const bool exists = !db::Query::scalar(db,
            QStringLiteral("SELECT 1 FROM QG115MS WHERE LAB_NO = :pLAB_NO AND PLAN_DATE = :pDAY"),
            { { QStringLiteral("pLAB_NO"), labNo },
                { QStringLiteral("pDAY"),
                    day } }).isEmpty();
        if (!apply(duplicateDay(exists, labNo, lab("LAB_K_NAME"), day)))
            return;
    }
    // Takes the week's plans from the database and the new kind from the combo. A change of shift
    // or meal skips this, as the kind stays.
    if (kindChange && !apply(weeklyRule(loadWeek(db, labNo, day), kind, isHr)))
        return;
    if (FSettings.refuseWhileOvertime && kindChange
        && !apply(accountingOvertimeRefusal(hasOvertimeApplications(db, labNo, day))))
        return;
    // The two screens part here: the accounting one has already refused above, and the general one
    // deletes the applications, but only for a kind picked from the menu and once overtimeLock has
    // passed it.
    const bool dropOvertime = FKindMenuChoice && !FSettings.refuseWhileOvertime;
    if (dropOvertime && !apply(overtimeLock(db, WorkVar.Month, labNo, day, QStringLiteral("저장"))))
        return;
    // Applied once more at the write, so that a shift left in the row is not stored with a kind
    // that has none.
    const QString part = kind == QLatin1String("0") || kind == QLatin1String("4") ? cur("WORK_PART") : QString();
    // The applications and the plan change in one transaction. Apart, a failed write would leave
    // the day with its old plan but without its applications.
    db.beginIfNone();
    if (dropOvertime)
        deleteOvertimeApplications(db, labNo, day);
    // A new plan goes to the month searched for. A stored one keeps its own month, which is part
    // of the key of the UPDATE.
    const QString month = isNew ? WorkVar.Month : cur("PLAN_MONT");
    // A new plan starts with its four approvals at 'N'; an update leaves the approvals as they
    // are.
    db::Query q(db,
        isNew
            ? QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART, MEAL, WORK_REM, "
                             "TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN, U_EMP_NO, U_DATE, U_IP) VALUES "
                             "(:pPLAN_MONT, :pLAB_NO, :pPLAN_DATE, :pWORK_KIND, :pWORK_PART, :pMEAL, :pWORK_REM, "
                             "'N', 'N', 'N', 'N', :pU_EMP_NO, :pU_DATE, :pU_IP)")
            : QStringLiteral(
                "UPDATE QG115MS SET WORK_KIND = :pWORK_KIND, WORK_PART = :pWORK_PART, WORK_REM = :pWORK_REM, "
                "MEAL = :pMEAL, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                "WHERE PLAN_MONT = :pPLAN_MONT AND LAB_NO = :pLAB_NO AND PLAN_DATE = :pPLAN_DATE"));
    q.bind(QStringLiteral("pPLAN_MONT"), month)
        .bind(QStringLiteral("pLAB_NO"), labNo)
        .bind(QStringLiteral("pPLAN_DATE"), day)
        .bind(QStringLiteral("pWORK_KIND"), kind)
        .bind(QStringLiteral("pWORK_PART"), part)
        .bind(QStringLiteral("pWORK_REM"), cur("WORK_REM"))
        .bind(QStringLiteral("pMEAL"), cur("MEAL"));
    // Supplies the three U_ values that both statements still lack, so it must come before exec().
    forms::bindAudit(q);
    q.exec();
    // Brings the row in line with what was written, in place of a reload. With REG_YN "Y" the next
    // save of this day is an UPDATE and the day can be deleted.
    setCur("WORK_KIND", kind);
    setCur("WORK_KIND_NAME", kindName(kind));
    setCur("WORK_PART", part);
    if (part.isEmpty())
        setCur("WORK_PART_NAME", QString());
    setCur("REG_YN", QStringLiteral("Y"));
    if (isNew) {
        setCur("PLAN_MONT", month);
        setCur("LAB_NO", labNo);
        setCur("PLAN_DATE", day);
        setCur("AFF_APPR_YN", QStringLiteral("N"));
    }
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    Mode = 1;
    SetInputState(1);
}

// Deletes the stored plan of the current day after the closing, the deadline and the user's
// answer, in this order, so that nobody is asked about a deletion that those two checks would
// refuse.
void TfrmQGI290::DoDelete()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    rgrDef->setFocus();
    const QString day = cur("FDATE");
    const QString labNo = lab("LAB_NO");
    if (cur("REG_YN") != QLatin1String("Y")) {
        MsgBox(QStringLiteral("미 등록된 자료입니다."), QStringLiteral("삭제불가"), MsgError);
        return;
    }
    // A closed month keeps its plans for everybody: the closing step of the editable check alone.
    if (!WorkVar.WorkClosed)
        WorkVar.WorkClosed = IsWorkClosed(WorkVar.Month, 0);
    if (!apply(validWork(
            cur("PLAN_MONT"), WorkVar.CurMonth, WorkVar.WorkClosed, true, day, false, QStringLiteral("삭제"))))
        return;
    const bool isHr = hr();
    if (!apply(inputDeadline(day, now().left(10), isHr)))
        return;
    if (MsgBox(QStringLiteral("사원번호 : [") + labNo + QStringLiteral("] ") + lab("LAB_K_NAME") + kCr
                + QStringLiteral("계획일자 : ") + day + kCr + kCr + QStringLiteral("삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    db::Connection &db = dbsDB();
    // The same split as in DoSave, except that the general screen drops the applications at every
    // deletion, since no plan is left for them to belong to.
    if (FSettings.refuseWhileOvertime) {
        if (!apply(accountingOvertimeRefusal(hasOvertimeApplications(db, labNo, day))))
            return;
    } else if (!apply(overtimeLock(db, cur("PLAN_MONT"), labNo, day, QStringLiteral("삭제")))) {
        return;
    }
    db.beginIfNone();
    if (!FSettings.refuseWhileOvertime)
        deleteOvertimeApplications(db, labNo, day);
    db::Query q(db,
        QStringLiteral(
            "DELETE FROM QG115MS WHERE PLAN_MONT = :pPLAN_MONT AND LAB_NO = :pLAB_NO AND PLAN_DATE = :pPLAN_DATE"));
    q.bind(QStringLiteral("pPLAN_MONT"), cur("PLAN_MONT"))
        .bind(QStringLiteral("pLAB_NO"), labNo)
        .bind(QStringLiteral("pPLAN_DATE"), day);
    q.exec();
    // The row stays and is only emptied, because the list shows the days with and without a plan.
    // The date and weekday remain, and REG_YN "N" makes the next save an INSERT.
    cdsDef->edit();
    setCur("REG_YN", QStringLiteral("N"));
    for (const char *field : { "PLAN_MONT", "LAB_NO", "PLAN_DATE", "WORK_KIND", "WORK_KIND_NAME", "WORK_PART",
             "WORK_PART_NAME", "LAB_DATE", "AFF_APPR_YN", "MEAL", "MEAL_CNT", "WORK_REM", "S_TIME" })
        setCur(field, QString());
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    // Shows the emptied row again, which also blanks the kind in the unbound combo.
    cdsDefAfterScroll(cdsDef);
    SetInputState(1);
}

// Tests the right itself and does not rely on AllowExcel alone. The heading names the month, the
// department and the labourer, as the exported days do not.
void TfrmQGI290::DoExcel()
{
    if (!hr() || !cdsDef->isActive() || cdsDef->isEmpty())
        return;
    ExportDataSetToExcel(rgrDef,
        medSearchPLAN_MONT->editText() + QStringLiteral(" / ") + dept("R_NAME") + QStringLiteral(" / ") + lab("LAB_NO")
            + QStringLiteral(" / ") + lab("LAB_K_NAME"));
}

// Takes nothing from a day without a stored plan. The kind and the shift are copied with their
// names, so a paste can fill the list without a look-up; the meal and the remark are not.
void TfrmQGI290::copyCurrent()
{
    if (cur("REG_YN") != QLatin1String("Y"))
        return;
    Shared &s = shared();
    s.kind = cur("WORK_KIND");
    s.kindName = cur("WORK_KIND_NAME");
    s.part = cur("WORK_PART");
    s.partName = cur("WORK_PART_NAME");
}

void TfrmQGI290::sbtCopyClick()
{
    if (cdsDef->isActive() && !cdsDef->isEmpty())
        copyCurrent();
}

void TfrmQGI290::sbtPasteClick()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    // A copy by value, so the values pasted below do not depend on what the calls in between do to
    // the shared entry.
    const Shared copied = shared();
    if (copied.kind.isEmpty() || !fnValidWork(QStringLiteral("붙여넣기")))
        return;
    cdsDef->edit();
    setCur("WORK_KIND", copied.kind);
    setCur("WORK_KIND_NAME", copied.kindName);
    setCur("WORK_PART", copied.part);
    setCur("WORK_PART_NAME", copied.partName);
    // Without this DoSave would store the kind that the combo still shows for the day.
    cmbWork_Kind->setCode(copied.kind);
    saveAtOnce();
}

// Copies the day above onto the current one and moves on, so that repeated presses carry a plan
// downwards: on row 2 the first press fills row 2 from row 1 and ends on row 3, and the next fills
// row 3 from row 2. Row 1 has no day above it, hence the test of recNo.
void TfrmQGI290::sbtUp2DownClick()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty() || cdsDef->recNo() <= 1)
        return;
    // The controls are kept from following the step to the row above and back; the current day is
    // shown again afterwards.
    cdsDef->disableControls();
    cdsDef->prior();
    copyCurrent();
    cdsDef->next();
    cdsDef->enableControls();
    cdsDefAfterScroll(cdsDef);
    if (shared().kind.isEmpty())
        return;
    sbtPasteClick();
    cdsDef->next();
}

// Tests the right again, apart from the state of the button, and leaves the reading and storing of
// the workbook to importWorkbook.
void TfrmQGI290::bbtExcelImportClick()
{
    if (!hr()) {
        MsgBox(QStringLiteral("Excel Import는 인사담당자만 할 수 있습니다."), QStringLiteral("작업불가"), MsgError);
        return;
    }
    const QString file = widgets::Dialogs::instance().openFileName(
        this, QStringLiteral("Excel Import"), QString(), QStringLiteral("Excel (*.xls *.xlsx)"));
    if (file.isEmpty())
        return;
    // The column rule is the screen's own: the accounting screen asks for StopAtEmpty. When ok is
    // false, the result's message gives the user the reason.
    const ImportResult r = importWorkbook(dbsDB(), file, FSettings.importColumns, SessionEmpNo, LocalIP);
    if (!r.ok) {
        MsgBox(r.message, QStringLiteral("작업 취소"), MsgError);
        return;
    }
    MsgBox(QStringLiteral("작업을 완료 하였습니다."), QStringLiteral("작업 완료"), MsgInformation);
}
