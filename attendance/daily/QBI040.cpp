/*
 * Shows and edits a day's attendance through three lists, where openDays leads to openDepts and
 * openDepts to openRows, so a change further up refills what lies below. The employee list also
 * holds people without a stored record, marked REG_YN 'N', and DoSave inserts or updates by that
 * mark. InputStateSet decides from the loaded lists what the screen offers, while CheckEditable
 * asks the database again before a write. FRemember is switched off while the program itself
 * refills a list, and FKindTyped tells a kind typed by the user from one set by code.
 */
#include "attendance/daily/QBI040.h"

#include "attendance/daily/DailyLists.h"

#include "workforce/DayGrids.h"
#include "workforce/StaffSearch.h"

#include "database/procs/attendance/DailyAttendance.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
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
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/Panel.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>

using namespace insa;
using forms::Builder;

namespace {

// These kinds carry clock times: DoSave demands both times for them, and edtSearchEMP_NOChange
// empties and locks the times for the others.
bool isWorkingKind(const QString &kind)
{
    static const QStringList kinds { "01", "02", "03", "22", "23" };
    return kinds.contains(kind);
}

} // namespace

TfrmQBI040::TfrmQBI040(QWidget *parent)
    : TDayEntryForm(parent,
        { QStringLiteral("QB040MS"), QStringLiteral("EMP_NO"), QStringLiteral("EMP_K_NAME"), QStringLiteral("사원번호"),
            QStringLiteral("WORK_DATE"), QStringLiteral("WORK_KIND_NAME"), QStringLiteral("DEPT_CODE"),
            { "성명", "회계부서", "근태구분", "근무조", "계획-근태", "계획-근무조", "담당업무" } })
{
    setObjectName(QStringLiteral("frmQBI040"));
    setWindowTitle(QStringLiteral("일근태 관리"));
    // Controls
    Builder s(panSearch);
    const attendance::EmpKindRadios kinds = attendance::addEmpKindRadios(s);
    grpSearchEMP_KIND_CODE = kinds.group;
    rbtSearchEMP_KIND_CODE_All = kinds.all;
    rbtSearchEMP_KIND_CODE_02 = kinds.regular;
    rbtSearchEMP_KIND_CODE_03 = kinds.contract;
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(80);

    Builder disp(panDisp);
    auto lists = disp.row();
    rgrDate = attendance::addDayGrid(lists, cdsDate);
    rgrDept = attendance::addDeptGrid(lists, cdsDept);
    widgets::GridColumn planKind(QStringLiteral("PLAN_WORK_KIND_NAME"), QStringLiteral("계획-근태"), 70),
        planPart(QStringLiteral("PLAN_WORK_PART_NAME"), QStringLiteral("계획-근무조"), 70);
    // The fields are the aliases of the statement in openRows; both have to change together.
    rgrDef = lists.grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 60 },
            { QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 60 },
            { QStringLiteral("ANN_STAY_NAME"), QStringLiteral("재직"), 45 },
            { QStringLiteral("ACCT_DEPT_NAME"), QStringLiteral("회계부서"), 80 },
            { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 70 },
            { QStringLiteral("WORK_PART_NAME"), QStringLiteral("근무조"), 60 }, planKind, planPart,
            { QStringLiteral("ATTE_TIME"), QStringLiteral("출근시간"), 60 },
            { QStringLiteral("LEAV_TIME"), QStringLiteral("퇴근시간"), 60 },
            { QStringLiteral("EMP_JOB"), QStringLiteral("담당업무"), 80 },
            { QStringLiteral("WORK_REM"), QStringLiteral("비고"), 120 },
            { QStringLiteral("TEAM_APPR_OX"), QStringLiteral("팀장결재"), 55 },
            { QStringLiteral("BON_APPR_OX"), QStringLiteral("본부장결재"), 65 },
            { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사부서결재"), 75 } });
    rgrDef->setFixedColumns(2);
    // WORK_AREA_NAME and DEPT_NAME are aliases given by the statement in BitBtn5Click, which fills
    // this list.
    addListPanel(disp,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 70 },
            { QStringLiteral("WORK_AREA_NAME"), QStringLiteral("인사부서"), 120 },
            { QStringLiteral("DEPT_NAME"), QStringLiteral("회계부서"), 120 } });

    // The fields the input panel binds to, so that it knows them before the first search.
    for (const auto &[name, size] :
        { std::pair { "EMP_NO", 8 }, std::pair { "EMP_K_NAME", 40 }, std::pair { "WORK_DATE", 10 },
            std::pair { "REG_YN", 1 }, std::pair { "PLAN_WORK_KIND", 2 }, std::pair { "PLAN_WORK_KIND_NAME", 100 },
            std::pair { "PLAN_WORK_PART_NAME", 100 }, std::pair { "WORK_KIND", 2 }, std::pair { "WORK_KIND_NAME", 100 },
            std::pair { "WORK_PART", 3 }, std::pair { "WORK_PART_NAME", 100 }, std::pair { "ATTE_TIME", 4 },
            std::pair { "LEAV_TIME", 4 }, std::pair { "WORK_REM", 200 }, std::pair { "TEAM_APPR_YN", 1 },
            std::pair { "TEAM_APPR_OX", 2 }, std::pair { "BON_APPR_YN", 1 }, std::pair { "BON_APPR_OX", 2 },
            std::pair { "AFF_APPR_YN", 1 }, std::pair { "AFF_APPR_OX", 2 }, std::pair { "FINA_APPR_YN", 1 },
            std::pair { "FINA_APPR_OX", 2 }, std::pair { "EMP_SEX_TYPE", 1 }, std::pair { "ANN_POS_NAME", 100 },
            std::pair { "ANN_CLS_NAME", 100 }, std::pair { "ANN_STAY_NAME", 100 }, std::pair { "ACCT_DEPT_NAME", 100 },
            std::pair { "EMP_JOB", 100 }, std::pair { "INPUT_DATE", 19 }, std::pair { "INPUT_EMP_NO", 8 } })
        cdsDef->addField(QLatin1String(name), data::FieldType::String, size);

    Builder in(panInput);
    auto dayLine = in.row();
    dtxWORK_DATE = dayLine.label(QStringLiteral("dtxWORK_DATE"), QString());
    FDateText = dtxWORK_DATE;
    dtxDAY_OF_WEEK = dayLine.label(QStringLiteral("dtxDAY_OF_WEEK"), QString());
    dedPLAN_WORK_KIND_NAME = in.dbEdit(QStringLiteral("dedPLAN_WORK_KIND_NAME"), QStringLiteral("계획근태"), cdsDef,
        QStringLiteral("PLAN_WORK_KIND_NAME"));
    dedPLAN_WORK_PART_NAME = in.dbEdit(QStringLiteral("dedPLAN_WORK_PART_NAME"), QStringLiteral("계획근무조"), cdsDef,
        QStringLiteral("PLAN_WORK_PART_NAME"));
    auto kind = in.row();
    dedWORK_KIND = kind.dbEdit(
        QStringLiteral("dedWORK_KIND"), QStringLiteral("근태구분"), cdsDef, QStringLiteral("WORK_KIND"), 40);
    ppwWORK_KIND = kind.add<TPopupBtn>(QStringLiteral("ppwWORK_KIND"));
    dedWORK_KIND_NAME
        = kind.dbEdit(QStringLiteral("dedWORK_KIND_NAME"), QString(), cdsDef, QStringLiteral("WORK_KIND_NAME"), 100);
    addShiftInputs(in);
    dmmWORK_REM = in.dbMemo(QStringLiteral("dmmWORK_REM"), QStringLiteral("비고"), cdsDef, QStringLiteral("WORK_REM"));
    // Despite their names, this edit and dedAFF_APPR_YN are bound to the _OX fields, so they show
    // the mark and not the 'Y' or 'N' behind it.
    dedTEAM_APPR_YN = in.dbEdit(
        QStringLiteral("dedTEAM_APPR_YN"), QStringLiteral("팀장결재"), cdsDef, QStringLiteral("TEAM_APPR_OX"), 40);
    dedAFF_APPR_YN = in.dbEdit(
        QStringLiteral("dedAFF_APPR_YN"), QStringLiteral("인사결재"), cdsDef, QStringLiteral("AFF_APPR_OX"), 40);
    for (widgets::DBEdit *e : { dedPLAN_WORK_KIND_NAME, dedPLAN_WORK_PART_NAME, dedTEAM_APPR_YN, dedAFF_APPR_YN })
        e->setReadOnly(true);
    // The screen's own buttons sit in the button bar: the input panel is disabled while browsing.
    bbtCreateWork = addBarButton(QStringLiteral("bbtCreateWork"), QStringLiteral("근태생성"));
    BitBtn1 = addBarButton(QStringLiteral("BitBtn1"), QStringLiteral("출퇴근기록"));
    BitBtn5 = addBarButton(QStringLiteral("BitBtn5"), QStringLiteral("미결재(팀장)"));
    addQuickEntry();

    // Hooks of the controls
    connect(bbtCreateWork, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI040::bbtCreateWorkClick));
    connect(bbtPic_Del, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI040::bbtPic_DelClick));
    connect(BitBtn1, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI040::BitBtn1Click));
    connect(BitBtn5, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI040::BitBtn5Click));
}

void TfrmQBI040::FormCreate()
{
    TfrmZQI020::FormCreate();
    // Set before InitFormControls and the first search, so that a change of the employee number
    // clears the name shown beside it.
    OnChange(edtSearchEMP_NO) = [this](QObject *sender) { edtSearchEMP_NOChange(sender); };
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO, nullptr, nullptr, cdsDef);
    watchDayLists();
    // One handler serves the four lists; the captured g tells drawCell which one is being painted.
    for (widgets::Grid *g : { rgrDate, rgrDept, rgrDef, rgrNon })
        g->setDrawCellHandler(
            [this, g](int row, int column, widgets::CellStyle &style) { drawCell(g, row, column, style); });
    // Without the working-month record, neither the month nor the look-ups are set, and the form
    // stays as built.
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    rbtSearchEMP_KIND_CODE_All->setChecked(true);
    chkAllView->setChecked(false);
    FGridMenu = popWork;
    fillWorkMenu();
    SetEmpPopup(ppwSearchEMP_NO, {}, RightAll, 2, {}, false, {}, {}, {}, 2);
    // The look-up depends on the month in the search box, so it is set again at each press and not
    // just here.
    ppwSearchEMP_NO->OnMouseUp = [this](QObject *) { configureSearchEmpPopup(); };
    // The eleven codes left out are the ones fillWorkMenu leaves out of the menu too; keep both
    // lists in step. A left-out kind can still be typed, and ControlExit keeps it.
    SetCodePopup(ppwWORK_KIND, 0, QStringLiteral("Q045"),
        SqlExpr("and DETAIL not in ('20','38','35', '91', '92','31','13','37','04','08','15')"), 2);
    SetCodePopup(ppwWORK_PART, 0, QStringLiteral("Q043"), {}, 2);
    SetInputState(0);
}

// The employee look-up of the searched month: employees other than kind '01' in service in the
// month before the month's pay day.
void TfrmQBI040::configureSearchEmpPopup()
{
    attendance::SetMonthEmpPopup(ppwSearchEMP_NO, this, medSearchWORK_MONT->editText(), WorkVar, RightAll);
}

void TfrmQBI040::InputStateSet(int kind)
{
    // Refreshes the locks of the kind, shift and time edits, which depend on whether the row is
    // being edited.
    edtSearchEMP_NOChange(dedWORK_KIND);
    // Starts from nothing allowed and then grants, so a case not covered below stays locked.
    AllowEdit = 0;
    AllowDelete = 0;
    FMayGenerate = false;
    const bool hr = HasDeptRight(RightAffiliation, {});
    // Nothing is granted before a search, in a closed month, or to a user holding the manager
    // right for '01,02,03'.
    if (Mode != 0 && !WorkVar.WorkClosed && !HasDeptRight(RightManager, {}, QStringLiteral("01,02,03"))) {
        // The personnel approval counts for the whole day and is read from the day list, not from
        // the employee's row.
        const bool dayApproved = cdsDate->isActive() && !cdsDate->isEmpty()
            && cdsDate->fieldByName(QStringLiteral("AFF_APPR_YN")).asString() == QLatin1String("Y");
        if (cdsDate->isActive() && !cdsDate->isEmpty() && hr && !dayApproved)
            FMayGenerate = true;
        if (cdsDept->isActive() && !cdsDept->isEmpty() && !hr
            && cdsDept->fieldByName(QStringLiteral("TEAM_APPR_YN")).asString() != QLatin1String("Y"))
            FMayGenerate = true;
        // Once the employee list is open, the two answers above are dropped: generating, editing
        // and deleting are then left to HR on a day without personnel approval. The answers above
        // therefore count while that list is closed.
        if (cdsDef->isActive()) {
            FMayGenerate = false;
            if (!dayApproved && hr) {
                AllowEdit = 1;
                // An employee listed without a stored record has nothing to delete.
                if (cur("REG_YN") == QLatin1String("Y"))
                    AllowDelete = 1;
                FMayGenerate = true;
                bbtPic_Del->setVisible(true);
            }
        }
    }
    // State 3 is the one DoEdit sets, so rows cannot be generated while one is being edited.
    bbtCreateWork->setEnabled(FMayGenerate && kind != 3);
}

void TfrmQBI040::DoSearch()
{
    if (!attendance::checkSearchMonth(medSearchWORK_MONT)) {
        Mode = 0;
        SetButtonState();
        return;
    }
    // Kept in a member because the day, department and employee statements all depend on it; later
    // typing in the box does not change the lists already shown.
    FSearchEmpNo = edtSearchEMP_NO->text().trimmed();
    // With a single employee the kind choice goes back to all, since a kind other than his would
    // hide him.
    if (!FSearchEmpNo.isEmpty())
        rbtSearchEMP_KIND_CODE_All->setChecked(true);
    SetInputState(0);
    // A new search forgets the department and employee remembered from the last one, so the lists
    // do not try to return to them.
    FRememberDept.clear();
    FRememberRow.clear();
    // The month's period and closing; the server's date, time and limits stay those of the start.
    attendance::refillMonth(WorkVar, medSearchWORK_MONT->text(), this);
    // For one employee the period follows his service. It starts at his hire date and ends at his
    // leaving date if that comes first: with a period to 2025-03-31 and leaving on 2025-03-10, it
    // ends on 2025-03-10. An unknown number gives an empty start, which openDays handles.
    if (!FSearchEmpNo.isEmpty()) {
        const QStringList dates = GetQueryValues(
            EmpSQL(FSearchEmpNo, EmpColsBasic), QStringLiteral("EMP_ENT_DATE,EMP_RET_DATE"), QStringLiteral("|"))
                                      .split(u'|');
        WorkVar.FromDate = dates.value(0);
        const QString ret = dates.value(1);
        if (!ret.isEmpty() && ret < WorkVar.ToDate)
            WorkVar.ToDate = ret;
    }
    // Days after today are not listed. The dates are compared as 'YYYY-MM-DD' text, which sorts
    // like dates.
    if (WorkVar.ToDate > WorkVar.Today)
        WorkVar.ToDate = WorkVar.Today;
    openDays();
    RecordCount = cdsDef->isActive() ? cdsDef->recordCount() : 0;
    // Set a second time because what is allowed depends on the lists that have just been filled.
    SetInputState(0);
}

void TfrmQBI040::openDays()
{
    // For one employee the statement also leaves out the days on which he has a work exception;
    // A.FDATE is the day on the statement's own alias.
    const QString sql = attendance::dailyDaysSql(medSearchWORK_MONT->text(), WorkVar.PayDay,
        FSearchEmpNo.isEmpty()
            ? QString()
            : WorkExceptionFilter(FSearchEmpNo, SqlExpr("A.FDATE"), SqlExpr("A.FDATE"), WorkExcpWork, {}, true));
    // Off while the list is refilled, so that moves made by the program are not taken for a choice
    // of the user.
    FRemember = false;
    cdsDate->close();
    qryQuery->prepare(sql);
    // An empty start is replaced by a date later than the period's end, so the range holds no day
    // and the list comes out empty.
    qryQuery->bind(
        QStringLiteral("pBGN_DATE"), WorkVar.FromDate.isEmpty() ? QStringLiteral("9999-12-31") : WorkVar.FromDate);
    qryQuery->bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
    qryQuery->exec();
    // The grid is held still until today's row has been looked up, so it does not show the first
    // day in between.
    cdsDate->disableControls();
    cdsDate->open(*qryQuery);
    qryQuery->close();
    cdsDate->locate(QStringLiteral("FDATE"), { WorkVar.Today });
    cdsDate->enableControls();
    FRemember = true;
    // Also called without days: openDepts then empties its own list and, through openRows, the
    // employees, so nothing of the last search stays on screen.
    openDepts();
    if (cdsDate->isEmpty())
        cdsDate->close();
}

QString TfrmQBI040::employeeConditions() const
{
    // openDepts and openRows both take their conditions from here. That keeps the head count of a
    // department equal to the rows listed for it.
    return attendance::dailyEmployeeConditions(
        attendance::kindCode(rbtSearchEMP_KIND_CODE_02, rbtSearchEMP_KIND_CODE_03), !FSearchEmpNo.isEmpty());
}

// Departments of the day with head count, row count and both approval marks, in one statement.
void TfrmQBI040::openDepts()
{
    const bool noDays = !cdsDate->isActive() || cdsDate->isEmpty();
    // The alias 'A' is the one dailyDeptsSql gives to the departments; the filter fits no other
    // alias.
    const QString rights = DeptRightsFilter(RightAll, FSearchEmpNo.isEmpty() ? 2 : 0, {}, true, QStringLiteral("A"), {},
        FSearchEmpNo, WorkVar.FromDate, WorkVar.ToDate);
    const QString sql = attendance::dailyDeptsSql(employeeConditions(), rights, noDays);
    FRemember = false;
    cdsDept->close();
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pWORK_DATE"), day());
    // The parameter exists when the conditions ask for a single employee, so its presence is
    // tested and not assumed.
    if (qryQuery->hasParam(QStringLiteral("pEMP_NO")))
        qryQuery->bind(QStringLiteral("pEMP_NO"), FSearchEmpNo);
    // FRememberDept is handed over so that a refill can come back to the department shown before.
    workforce::openDepts(cdsDept, *qryQuery, FRememberDept);
    FRemember = true;
    // Stores the department the list really stands on, which may differ from the remembered one if
    // that is missing on the new day.
    if (!cdsDept->isEmpty())
        FRememberDept = cdsDept->fieldByName(QStringLiteral("DEPT_CODE")).asString();
    fillPartMenu();
    // Runs before an empty department list is closed below; openRows treats an empty and a closed
    // list alike.
    openRows();
    if (cdsDept->isEmpty())
        cdsDept->close();
}

// The kinds offered by the quick entry: every Q045 code but those set by the screen or by other
// screens.
void TfrmQBI040::fillWorkMenu()
{
    // Must leave out the same codes as the look-up set in FormCreate, or the menu would offer
    // kinds that the look-up does not.
    workforce::fillCodeMenu(popWork, QStringLiteral("Q045"),
        QStringLiteral("'35', '91', '38', '92', '31', '13', '37', '20', '04', '08', '15'"));
}

void TfrmQBI040::openRows()
{
    // Without a department the statement still runs, with a condition that is never true, so the
    // list keeps its columns and has no rows.
    const bool noDept = !cdsDept->isActive() || cdsDept->isEmpty();
    // The left joins keep employees who have no record or no plan for the day; without a record
    // REG_YN is 'N' and the W columns are null. The first arg() call fills %1 to %9 and the second
    // fills %10 to %12, so the texts of the first call must not contain a percent sign followed by
    // a digit.
    const QString sql
        = QStringLiteral(
            "SELECT %1 C.EMP_JOB, C.EMP_DUTY_CODE, "
            "(SELECT Z.AFF_DEPT_NAME FROM QA160MS Z WHERE Z.AFF_DEPT_CODE = C.EMP_ACC_DEPT_CODE) AS ACCT_DEPT_NAME, "
            "P.WORK_KIND AS PLAN_WORK_KIND, %2 AS PLAN_WORK_KIND_NAME, %3 AS PLAN_WORK_PART_NAME, "
            "CASE WHEN W.EMP_NO IS NULL THEN 'N' ELSE 'Y' END AS REG_YN, W.WORK_DATE, "
            "W.WORK_KIND, %4 AS WORK_KIND_NAME, W.WORK_PART, %5 AS WORK_PART_NAME, W.ATTE_TIME, W.LEAV_TIME, "
            "W.TEAM_APPR_YN, %6 AS TEAM_APPR_OX, W.BON_APPR_YN, %7 AS BON_APPR_OX, W.AFF_APPR_YN, "
            "%8 AS AFF_APPR_OX, W.FINA_APPR_YN, %9 AS FINA_APPR_OX, W.WORK_REM, W.INPUT_DATE, W.INPUT_EMP_NO "
            "FROM QA010MS C LEFT JOIN QB040MS W ON W.EMP_NO = C.EMP_NO AND W.WORK_DATE = :pWORK_DATE "
            "LEFT JOIN QB020MS P ON P.EMP_NO = C.EMP_NO AND P.PLAN_DATE = :pWORK_DATE AND P.PLAN_MONT = :pWORK_YM "
            "WHERE %10 = :pDEPT_CODE %11 %12 "
            "ORDER BY C.EMP_DUTY_CODE, C.EMP_ACC_DEPT_CODE DESC, C.EMP_CLS_CODE, C.EMP_POS_CODE, C.EMP_K_NAME, "
            "C.EMP_NO")
              .arg(EmpColumnsSQL(EmpColsBasic, QStringLiteral("C"), SqlExpr(":pWORK_DATE"), true),
                  CodeNameSQL(QStringLiteral("Q045"), SqlExpr("P.WORK_KIND")),
                  CodeNameSQL(QStringLiteral("Q043"), SqlExpr("P.WORK_PART")),
                  CodeNameSQL(QStringLiteral("Q045"), SqlExpr("W.WORK_KIND")),
                  CodeNameSQL(QStringLiteral("Q043"), SqlExpr("W.WORK_PART")),
                  lib::flagMarkSql(QStringLiteral("W.TEAM_APPR_YN")), lib::flagMarkSql(QStringLiteral("W.BON_APPR_YN")),
                  lib::flagMarkSql(QStringLiteral("W.AFF_APPR_YN")), lib::flagMarkSql(QStringLiteral("W.FINA_APPR_YN")))
              .arg(attendance::deptOfDaySql(QStringLiteral("C.EMP_NO")), employeeConditions(),
                  noDept ? QStringLiteral(" and 1 = 2 ") : QString());
    FRemember = false;
    cdsDef->close();
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pWORK_DATE"), day());
    // The month goes in as 'YYYYMM', the form text() gives without the dash.
    qryQuery->bind(QStringLiteral("pWORK_YM"), medSearchWORK_MONT->text());
    qryQuery->bind(QStringLiteral("pDEPT_CODE"),
        noDept ? QString() : cdsDept->fieldByName(QStringLiteral("DEPT_CODE")).asString());
    if (qryQuery->hasParam(QStringLiteral("pEMP_NO")))
        qryQuery->bind(QStringLiteral("pEMP_NO"), FSearchEmpNo);
    qryQuery->exec();
    cdsDef->disableControls();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    // Set again after each opening. The times are stored as four digits and shown with a colon:
    // '0830' appears as 08:30.
    for (const char *time : { "ATTE_TIME", "LEAV_TIME" })
        cdsDef->fieldByName(QLatin1String(time)).setEditMask(QStringLiteral("99:99;0;"));
    // Returns to the employee shown before the refill, for example after a row was written.
    if (!FRememberRow.isEmpty())
        cdsDef->locate(QStringLiteral("EMP_NO"), { FRememberRow });
    cdsDef->enableControls();
    FRemember = true;
    // Called by hand once FRemember is on again, so that the work done at a row change runs for
    // the final row and not for the rows passed on the way.
    cdsDefAfterScroll(cdsDef);
}

void TfrmQBI040::edtSearchEMP_NOChange(QObject *sender)
{
    auto *control = qobject_cast<QWidget *>(sender);
    // The handler serves two edits: for the search number it just clears the name beside it, and
    // the rest is for the attendance kind.
    if (control != dedWORK_KIND) {
        if (control)
            ClearCodeName(this, control);
        return;
    }
    // A kind set by code comes with its name, so clearing is skipped in that case; a kind typed by
    // the user makes the old name wrong.
    if (cdsDef->isEditing() && !FKindTyped)
        ; // the kind was set by the program: its name stays
    else if (control)
        ClearCodeName(this, control);
    const QString kind = dedWORK_KIND->text().trimmed();
    const bool editing = cdsDef->isEditing();
    // The second argument locks the control, so the shift can be changed while a row is being
    // edited and not otherwise.
    for (QWidget *w : std::initializer_list<QWidget *> { dedWORK_PART, ppwWORK_PART, dedWORK_PART_NAME })
        SetControlEditable(w, !editing, true);
    // Going from kind "01" to "32" during an edit empties both times and writes the empty values
    // to the row through updateField, so no old clock time is saved with a day of leave.
    const bool times = isWorkingKind(kind);
    for (widgets::DBEdit *t : { dedATTE_TIME, dedLEAV_TIME }) {
        if (!times && editing) {
            t->clear();
            t->updateField();
        }
        SetControlEditable(t, !editing || !times, true);
    }
    // Kind "35" set by the program locks the kind itself. While the user is typing the lock is
    // left alone, or typing "35" would shut the edit under his hands.
    if (!FKindTyped) {
        const bool locked = !editing || kind == QLatin1String("35");
        for (QWidget *w : std::initializer_list<QWidget *> { dedWORK_KIND, ppwWORK_KIND, dedWORK_KIND_NAME })
            SetControlEditable(w, locked, true);
    }
    // The mark holds for one change; the next change counts as the program's unless another key is
    // pressed first.
    FKindTyped = false;
}

void TfrmQBI040::ControlKeyPress(QWidget *control, QChar &key)
{
    // Set before the key is handled, because the change it causes runs edtSearchEMP_NOChange,
    // which reads the mark.
    if (control == dedWORK_KIND)
        FKindTyped = true;
    TfrmZQI020::ControlKeyPress(control, key);
}

// Also re-aims the employee look-up at the typed employee and keeps a typed kind the look-up leaves out.
void TfrmQBI040::ControlExit(QWidget *control)
{
    exitControl(control);
    if (control == edtSearchEMP_NO)
        configureSearchEmpPopup();
    // Taken before the binding's exit, which may empty a code that the look-up does not hold;
    // keepTypedKind below gets it afterwards. For other controls the text is empty.
    const QString typedKind = control == dedWORK_KIND ? dedWORK_KIND->text().trimmed().toUpper() : QString();
    insa::binding::controlExit(this, control);
    // The look-up leaves out the kinds that are set by the screen or only typed ('31', '35', ...).
    workforce::keepTypedKind(cdsDef, typedKind);
}

// The department's hours of the shift in force on the day.
void TfrmQBI040::fillShiftHours()
{
    // Picks the latest hours dated on or before the day: with entries of 2025-01-01 and
    // 2025-04-01, the day 2025-03-15 gets those of January.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT H.WORK_S_TIME, H.WORK_E_TIME FROM QB010MS H WHERE H.DEPT_CODE = :pDEPT_CODE "
                       "AND H.WORK_PART = :pWORK_PART AND H.WORK_DATE = (SELECT MAX(H2.WORK_DATE) FROM QB010MS H2 "
                       "WHERE H2.DEPT_CODE = H.DEPT_CODE AND H2.WORK_PART = H.WORK_PART AND H2.WORK_DATE <= "
                       ":pWORK_DATE)"));
    q.bind(QStringLiteral("pDEPT_CODE"), cdsDept->fieldByName(QStringLiteral("DEPT_CODE")).asString())
        .bind(QStringLiteral("pWORK_PART"), cur("WORK_PART"))
        .bind(QStringLiteral("pWORK_DATE"), day());
    q.exec();
    // Without hours for this department and shift both times are emptied, so those of the shift
    // chosen before do not remain.
    const bool found = q.next();
    setCur("ATTE_TIME", found ? q.str(0) : QString());
    setCur("LEAV_TIME", found ? q.str(1) : QString());
}

void TfrmQBI040::drawCell(widgets::Grid *grid, int row, int column, widgets::CellStyle &style)
{
    attendance::drawDailyCell(grid, row, column, style, grid == rgrDept);
}

bool TfrmQBI040::teamApprovedInTeam() const
{
    // Asks the database and not the list, so approvals given since the search count. One approved
    // row in any department under the same 20-character team path is enough. Departments are taken
    // as of WorkVar.ToDate, and cdsDept must stand on the department in question.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT 1 FROM QB040MS W WHERE W.WORK_DATE = :pWORK_DATE AND W.TEAM_APPR_YN = 'Y' AND EXISTS ("
                       "SELECT 1 FROM %1 P WHERE P.DEPT_CODE = %2 AND SUBSTR(P.R_CODE, 1, 20) = :pR_TEAM_CODE)")
            .arg(DeptAsOfSQL(WorkVar.ToDate, true),
                AnnAsOfSQL(SqlExpr("W.EMP_NO"), WorkVar.ToDate, QStringLiteral("ANN_AFF_DEPT_CODE"))));
    q.bind(QStringLiteral("pWORK_DATE"), day());
    q.bind(QStringLiteral("pR_TEAM_CODE"), cdsDept->fieldByName(QStringLiteral("R_TEAM_CODE")).asString());
    q.exec();
    return q.next();
}

bool TfrmQBI040::CheckEditable(const QString &action)
{
    const QString d = day();
    // Shows the reason and returns false. The action word goes into the title and the sentence, so
    // "저장" gives the title "저장불가".
    auto refuse = [&](const QString &text) {
        MsgBox(text, action + QStringLiteral("불가"), MsgError);
        return false;
    };
    // An open month is asked again, because it may have been closed since the search; once found
    // closed, the answer stays until WorkVar is refilled.
    if (!WorkVar.WorkClosed)
        WorkVar.WorkClosed = IsWorkClosed(medSearchWORK_MONT->text(), 0);
    if (WorkVar.WorkClosed)
        return refuse(QStringLiteral("[") + medSearchWORK_MONT->editText()
            + QStringLiteral("] 월근태 마감이 완료되었으므로, 일근태 자료를 ") + action
            + QStringLiteral(" 할수 없습니다."));
    const bool hr = HasDeptRight(RightAffiliation, {});
    // The limits on past days and on the time of day hold for other users; HR passes them but not
    // the closed month above or the personnel approval below.
    if (!hr) {
        // Past days are refused only if DateRestrict is set, while the closing time for today is
        // tested regardless of it.
        if (d < WorkVar.Today && WorkVar.DateRestrict)
            return refuse(QStringLiteral("[") + d + QStringLiteral("] 지난 일근태 자료는 ") + action
                + QStringLiteral(" 할수 없습니다."));
        if (d == WorkVar.Today) {
            // The clock is read again as long as the stored time lies before the limit. With a
            // limit of 10:00:00 and a stored 09:50:00, a fresh 10:05:00 is refused below; a time
            // already past the limit needs no new reading.
            if (WorkVar.NowTime < WorkVar.CloseTime)
                WorkVar.NowTime = GetToday(true, true).right(8);
            // The limit itself counts as passed: at exactly CloseTime the action is refused.
            if (!(WorkVar.NowTime < WorkVar.CloseTime))
                return refuse(QStringLiteral("[") + WorkVar.NowTime + QStringLiteral("] 마감시각(") + WorkVar.CloseTime
                    + QStringLiteral(")이 경과 하였으므로, ") + action + QStringLiteral(" 할수 없습니다."));
        }
    }
    bool hrApproved = cdsDate->fieldByName(QStringLiteral("AFF_APPR_YN")).asString() == QLatin1String("Y");
    // The day list may be older than an approval given by someone else, so a 'N' there is
    // confirmed in the table; a 'Y' is taken as it stands.
    if (!hrApproved) {
        db::Query q(
            dbsDB(), QStringLiteral("SELECT 1 FROM QB040MS WHERE WORK_DATE = :pWORK_DATE AND AFF_APPR_YN = 'Y'"));
        q.bind(QStringLiteral("pWORK_DATE"), d).exec();
        hrApproved = q.next();
    }
    if (hrApproved)
        return refuse(QStringLiteral("[") + d + QStringLiteral("] 인사부서 결재가 완료되었으므로, ") + action
            + QStringLiteral(" 할수 없습니다."));
    // The team leader's approval does not bind HR, so the check ends here for them.
    if (hr)
        return true;
    // The loaded mark is tested first, which saves the query when the team is already known to be
    // approved.
    if (cdsDept->fieldByName(QStringLiteral("TEAM_APPR_YN")).asString() == QLatin1String("Y") || teamApprovedInTeam())
        return refuse(QStringLiteral("[") + d + QStringLiteral("] 팀장 결재가 완료되었으므로, 일근태 자료를 ") + action
            + QStringLiteral(" 할수 없습니다."));
    return true;
}

QString TfrmQBI040::dayState() const
{
    // No state comes back as an empty text, which the callers read as a day open to ordinary
    // entry; '00' is the state in which they refuse attendance.
    return procs::attendance::DailyState(dbsDB(), cur("EMP_NO"), day()).value_or(QString());
}

void TfrmQBI040::DoEdit()
{
    if (editRefused())
        return;
    // Kept before SetInputState(3) and used at the end to choose between the two messages.
    const int startMode = Mode;
    cdsDef->edit();
    SetInputState(3);
    const QString state = dayState();
    // Nothing prescribes the kind, so the user enters it himself.
    if (state.isEmpty()) {
        dedWORK_KIND->setFocus();
        return;
    }
    // The edit has already begun, so it is cancelled and the screen put back to browsing before
    // leaving.
    if (state == QLatin1String("00")) {
        cdsDef->cancel();
        MsgBox(QStringLiteral("해당 사원의 근태예외기간 이므로, 일근태를 등록 할수 없습니다."),
            QStringLiteral("등록불가"), MsgError);
        Mode = 1;
        SetInputState(1);
        return;
    }
    // Other states prescribe the kind: it is worked out from the state and written into the row
    // together with its name.
    const QString kind = procs::attendance::stateKind(state, day());
    const QString name = GetQueryValues(CodeNameSQL(QStringLiteral("Q045"), kind));
    setCur("WORK_KIND", kind);
    setCur("WORK_KIND_NAME", name);
    // Applies the locks and empties the times for the new kind. FKindTyped is not set here, so the
    // name just written is kept.
    edtSearchEMP_NOChange(dedWORK_KIND);
    if (startMode == 2) {
        MsgBox(QStringLiteral("[") + name + QStringLiteral("] 상태 이므로, 별도의 근태 입력없이 저장 버튼을 누르세요."),
            name, MsgInformation);
        bbtSave->setFocus();
    } else {
        MsgBox(QStringLiteral("[") + name + QStringLiteral("] 상태 이므로, 자동으로 근태가 변경 되었습니다."), name,
            MsgInformation);
    }
}

bool TfrmQBI040::refuse(const QString &text, QWidget *control)
{
    MsgBox(text, QStringLiteral("입력오류"), MsgError);
    // A disabled control cannot take the focus, so the message then stands alone. The false return
    // lets a caller pass the refusal on.
    if (panInput->isEnabled() && control && control->isEnabled())
        control->setFocus();
    return false;
}

bool TfrmQBI040::overtimeRefused()
{
    // True means refused and already reported. Overtime entered for the day rests on the
    // attendance, so it has to be deleted before the attendance is removed or changed to a kind
    // without it.
    db::Query q(dbsDB(), QStringLiteral("SELECT 1 FROM QB060MS WHERE WORK_DATE = :pWORK_DATE AND EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pWORK_DATE"), day()).bind(QStringLiteral("pEMP_NO"), cur("EMP_NO")).exec();
    if (!q.next())
        return false;
    MsgBox(rowLine() + QStringLiteral("근태일자 : ") + day() + QStringLiteral("\r\r")
            + QStringLiteral("에 입력한 연장,심야 자료가 존재합니다.") + QStringLiteral("\r")
            + QStringLiteral("연장,심야 삭제 후에 등록하시기 바랍니다"),
        QStringLiteral("중복"), MsgError);
    return true;
}

void TfrmQBI040::DoSave()
{
    // The edits' texts are moved into the row first, because the checks and the statements below
    // read the row through cur() and would miss the edit still being typed in.
    for (widgets::DBEdit *e :
        { dedWORK_KIND, dedWORK_KIND_NAME, dedWORK_PART, dedWORK_PART_NAME, dedATTE_TIME, dedLEAV_TIME })
        e->updateField();
    dmmWORK_REM->updateField();
    const QString kind = cur("WORK_KIND").trimmed();
    const QString plan = cur("PLAN_WORK_KIND");
    const QString d = day();
    // Kinds are two-character codes; an empty or half-typed one stops here.
    if (kind.size() != 2) {
        refuse(QStringLiteral("근태구분을 입력하세요."), dedWORK_KIND);
        return;
    }
    // A kind typed without leaving its edit has no name yet: the name of the stored code.
    if (cur("WORK_KIND_NAME").trimmed().isEmpty())
        setCur("WORK_KIND_NAME", GetQueryValues(CodeNameSQL(QStringLiteral("Q045"), kind)));
    // Some kinds contradict the plan: a day planned as "91" refuses "22" and "23", and one planned
    // as "92" refuses the five kinds of this list.
    static const QStringList notOn92 { "31", "32", "33", "34", "36" };
    if ((plan == QLatin1String("91") && (kind == QLatin1String("22") || kind == QLatin1String("23")))
        || (plan == QLatin1String("92") && notOn92.contains(kind))) {
        refuse(QStringLiteral("계획근태구분이 [") + cur("PLAN_WORK_KIND_NAME") + QStringLiteral("] 인 경우는 [")
                + cur("WORK_KIND_NAME") + QStringLiteral("] 를 입력 할수 없습니다."),
            dedWORK_KIND);
        return;
    }
    // Times are demanded for the working kinds alone; for the others the change handler has
    // emptied them.
    if (isWorkingKind(kind)) {
        if (!IsValidTime(cur("ATTE_TIME"), true)) {
            refuse(QStringLiteral("출근시간을 제대로 입력하세요."), dedATTE_TIME);
            return;
        }
        if (!IsValidTime(cur("LEAV_TIME"), true)) {
            refuse(QStringLiteral("퇴근시간을 제대로 입력하세요."), dedLEAV_TIME);
            return;
        }
    }
    if (kind == QLatin1String("34") && cur("EMP_SEX_TYPE") == QLatin1String("M")) {
        refuse(QStringLiteral("남자는 [생휴]를 선택 할수 없습니다."), dedWORK_KIND);
        return;
    }
    // The test compares the position's name and not a code, so it depends on the exact text "계약".
    if (kind == QLatin1String("31") && cur("ANN_POS_NAME") == QStringLiteral("계약")) {
        refuse(QStringLiteral("계약직은 [월차]를 선택 할수 없습니다."), dedWORK_KIND);
        return;
    }
    static const QStringList needRemark { "07", "06", "36" };
    // A remark is needed for three kinds, and also when someone works normally ("01") on a day
    // planned as "21". A remark of blanks counts as empty.
    if (cur("WORK_REM").trimmed().isEmpty()
        && ((kind == QLatin1String("01") && plan == QLatin1String("21")) || needRemark.contains(kind))) {
        refuse(cur("WORK_KIND_NAME") + QStringLiteral("은 비고를 입력해야 합니다."), dedWORK_KIND);
        return;
    }
    // The checks so far concern the entry itself; from here on the database is asked, close to the
    // write, since closing or approval may have come in the meantime.
    if (!CheckEditable(QStringLiteral("저장")))
        return;
    const QString state = dayState();
    if (state == QLatin1String("00")) {
        MsgBox(rowLine() + QStringLiteral("근태일자 :  ") + d + QStringLiteral("\r\r")
                + QStringLiteral("해당 사원의 근태예외기간 이므로, 일근태를 등록 할수 없습니다."),
            QStringLiteral("등록불가"), MsgError);
        return;
    }
    // REG_YN dates from when the row was loaded. For a new record the table is asked again,
    // because another user may have stored one for the same employee and day since.
    const bool isNew = cur("REG_YN") != QLatin1String("Y");
    if (isNew) {
        db::Query q(
            dbsDB(), QStringLiteral("SELECT 1 FROM QB040MS WHERE WORK_DATE = :pWORK_DATE AND EMP_NO = :pEMP_NO"));
        q.bind(QStringLiteral("pWORK_DATE"), d).bind(QStringLiteral("pEMP_NO"), cur("EMP_NO")).exec();
        if (q.next()) {
            MsgBox(rowLine() + QStringLiteral("근태일자 : ") + d + QStringLiteral("\r\r")
                    + QStringLiteral("같은 자료가 이미 존재합니다.") + QStringLiteral("\r")
                    + QStringLiteral("(다른 사용자가 해당 자료를 이미 등록하였습니다)"),
                QStringLiteral("중복"), MsgError);
            return;
        }
    }
    // Overtime may stand beside the kinds "01", "22" and "23"; for another kind the overtime entry
    // has to go first.
    if (kind != QLatin1String("01") && kind != QLatin1String("22") && kind != QLatin1String("23") && overtimeRefused())
        return;
    // In the states "11", "20" and "99" just the kinds "11", "12" and "35" are accepted. This
    // catches a state that arose after editing began, so the user is told to cancel and start
    // again.
    if (kind != QLatin1String("11") && kind != QLatin1String("12") && kind != QLatin1String("35")
        && (state == QLatin1String("11") || state == QLatin1String("20") || state == QLatin1String("99"))) {
        const QString forced = procs::attendance::stateKind(state, d);
        MsgBox(QStringLiteral("현재 [") + GetQueryValues(CodeNameSQL(QStringLiteral("Q045"), forced))
                + QStringLiteral("] 상태 이므로, 입력된 근태 내용을 등록 할수 없습니다.") + QStringLiteral("\r")
                + QStringLiteral("(취소후 다시 작업하여 주시기 바랍니다)"),
            QStringLiteral("등록불가"), MsgError);
        return;
    }
    db::Connection &db = dbsDB();
    // Begun after the last refusal, so the returns above have no write to undo.
    db.beginIfNone();
    // An empty shift is stored as "01"; code and name are set together so that the list shows what
    // was saved.
    if (cur("WORK_PART").trimmed().isEmpty()) {
        setCur("WORK_PART", QStringLiteral("01"));
        setCur("WORK_PART_NAME", QStringLiteral("주간"));
    }
    const QString now = db.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The update leaves INPUT_DATE and the approval flags as they are, while INPUT_EMP_NO becomes
    // the user who saves, since it shares the parameter of U_EMP_NO.
    if (!isNew) {
        db::Query q(db,
            QStringLiteral(
                "UPDATE QB040MS SET WORK_KIND = :pWORK_KIND, WORK_PART = :pWORK_PART, ATTE_TIME = :pATTE_TIME, "
                "LEAV_TIME = :pLEAV_TIME, WORK_REM = :pWORK_REM, INPUT_EMP_NO = :pU_EMP_NO, U_EMP_NO = :pU_EMP_NO, "
                "U_DATE = :pU_DATE, U_IP = :pU_IP WHERE WORK_DATE = :pWORK_DATE AND EMP_NO = :pEMP_NO"));
        q.bind(QStringLiteral("pWORK_DATE"), cur("WORK_DATE"));
        q.bind(QStringLiteral("pEMP_NO"), cur("EMP_NO"))
            .bind(QStringLiteral("pWORK_KIND"), kind)
            .bind(QStringLiteral("pWORK_PART"), cur("WORK_PART"))
            .bind(QStringLiteral("pATTE_TIME"), cur("ATTE_TIME"))
            .bind(QStringLiteral("pLEAV_TIME"), cur("LEAV_TIME"))
            .bind(QStringLiteral("pWORK_REM"), cur("WORK_REM"));
        forms::bindAudit(q);
        q.exec();
    } else {
        // A row without a record came from the left join with an empty date. The date, flags and
        // marks are filled in here to match what the INSERT stores.
        setCur("WORK_DATE", d);
        for (const char *flag : { "TEAM_APPR_YN", "BON_APPR_YN", "AFF_APPR_YN", "FINA_APPR_YN" })
            setCur(flag, QStringLiteral("N"));
        for (const char *mark : { "TEAM_APPR_OX", "BON_APPR_OX", "AFF_APPR_OX", "FINA_APPR_OX" })
            setCur(mark, attendance::kMarkX);
        db::Query q(db,
            QStringLiteral(
                "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART, ATTE_TIME, LEAV_TIME, TEAM_APPR_YN, "
                "BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN, WORK_REM, INPUT_DATE, INPUT_EMP_NO, U_EMP_NO, U_DATE, U_IP) "
                "VALUES (:pWORK_DATE, :pEMP_NO, :pWORK_KIND, :pWORK_PART, :pATTE_TIME, :pLEAV_TIME, 'N', 'N', 'N', "
                "'N', "
                ":pWORK_REM, :pINPUT_DATE, :pU_EMP_NO, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
        q.bind(QStringLiteral("pWORK_DATE"), d);
        q.bind(QStringLiteral("pEMP_NO"), cur("EMP_NO"))
            .bind(QStringLiteral("pWORK_KIND"), kind)
            .bind(QStringLiteral("pWORK_PART"), cur("WORK_PART"))
            .bind(QStringLiteral("pATTE_TIME"), cur("ATTE_TIME"))
            .bind(QStringLiteral("pLEAV_TIME"), cur("LEAV_TIME"))
            .bind(QStringLiteral("pWORK_REM"), cur("WORK_REM"))
            .bind(QStringLiteral("pINPUT_DATE"), now);
        forms::bindAudit(q);
        q.exec();
    }
    // From now on the row counts as stored, so saving it again takes the UPDATE branch. The
    // connection goes on to rowWritten with the transaction still open at this point.
    setCur("REG_YN", QStringLiteral("Y"));
    rowWritten(db);
}

void TfrmQBI040::DoDelete()
{
    rgrDef->setFocus();
    // The overtime check goes along as a function, so deleteRow can refuse a day that still has
    // overtime. The two lists name the entry fields and the approval flags of the row.
    deleteRow([this] { return overtimeRefused(); },
        { "WORK_DATE", "WORK_KIND", "WORK_KIND_NAME", "WORK_PART", "WORK_PART_NAME", "ATTE_TIME", "LEAV_TIME",
            "WORK_REM" },
        { "TEAM_APPR_YN", "AFF_APPR_YN", "FINA_APPR_YN" });
}

void TfrmQBI040::applyMenuItem(QAction *item)
{
    // The kind edit's own state: the input panel itself stays disabled in browse mode.
    if (dedWORK_KIND->isEnabledTo(panInput) && !dedWORK_KIND->isReadOnly()) {
        const QString code = item->data().toString();
        // Both menus share this handler, so the menu that owns the item tells whether its code is
        // a kind or a shift.
        if (popWork->actions().contains(item)) {
            setCur("WORK_KIND", code);
            // A kind's text is the code, three more characters and then the name: for a
            // two-character code the name begins after five. This depends on how the menu was
            // filled.
            setCur("WORK_KIND_NAME", item->text().mid(code.size() + 3));
        } else {
            setCur("WORK_PART", code);
            // A shift's text has one character before the name and sixteen after it, so a text of
            // 19 characters holds a name of 2. A change to the layout of the shift menu has to be
            // followed here.
            setCur("WORK_PART_NAME", item->text().mid(1, item->text().size() - 17));
        }
        // The values were written to the row behind the controls' backs, so the input panel is
        // loaded again from it.
        LoadRecordToControls(this, cdsDef);
    }
}

void TfrmQBI040::bbtCreateWorkClick()
{
    const QString d = day();
    if (!CheckEditable(QStringLiteral("근태생성")))
        return;
    const bool hr = HasDeptRight(RightAffiliation, {});
    const QString caption = QStringLiteral("근태생성불가");
    // Asked again for users other than HR, whatever the marks in the loaded lists say; HR may
    // generate after the team leader's approval.
    if (!hr && cdsDept->isActive() && !cdsDept->isEmpty() && teamApprovedInTeam()) {
        MsgBox(QStringLiteral("[") + d + QStringLiteral("] 이미 팀장 결재가 완료 되었습니다."), caption, MsgError);
        return;
    }
    {
        // Personnel approval stops everyone, HR included.
        db::Query q(
            dbsDB(), QStringLiteral("SELECT 1 FROM QB040MS WHERE WORK_DATE = :pWORK_DATE AND AFF_APPR_YN = 'Y'"));
        q.bind(QStringLiteral("pWORK_DATE"), d).exec();
        if (q.next()) {
            MsgBox(
                QStringLiteral("[") + d + QStringLiteral("] 이미 인사부서 결재가 완료 되었습니다."), caption, MsgError);
            return;
        }
    }
    // No department gives an empty path, and the steps that derive a team or a right from it are
    // then skipped.
    const QString rCode = cdsDept->isActive() && !cdsDept->isEmpty()
        ? cdsDept->fieldByName(QStringLiteral("R_CODE")).asString()
        : QString();
    // Decides nothing but the pAPPR_KIND value passed below: 'T' with the section or manager right
    // of "04" on this department, 'X' otherwise.
    const bool section = !rCode.isEmpty()
        && (HasDeptRight(RightSection, rCode, QStringLiteral("04"))
            || HasDeptRight(RightManager, rCode, QStringLiteral("04")));
    QString deptPath = rCode.isEmpty() ? QString() : DeptLevelCode(rCode, 2, true);
    QString question = QStringLiteral("근태일자 : ") + d + QStringLiteral("\r");
    // The question names the team for users whose run is bound to one; HR sees just the day.
    if (!hr) {
        const QString team = rCode.isEmpty() ? QString() : DeptLevelCode(rCode, 2, false);
        const QString teamName = team.isEmpty()
            ? QString()
            : GetQueryValues(DeptPathSQL(team, WorkVar.ToDate, QStringLiteral("R_NAME")), QStringLiteral("R_NAME"));
        question += QStringLiteral("근태부서 : ") + teamName + QStringLiteral("\r");
    }
    generateRows(question, [&](db::Connection &db) {
        // HR passes an empty department path to the procedure, while other users pass the path
        // derived from the chosen department.
        if (hr)
            deptPath.clear();
        db::StoredProc proc(db, QStringLiteral("PR_QBI050_01"));
        proc.setParam(QStringLiteral("pWORK_MONT"), medSearchWORK_MONT->text());
        proc.setParam(QStringLiteral("pWORK_DATE"), d);
        proc.setParam(QStringLiteral("pWORK_DAY"), cdsDate->fieldByName(QStringLiteral("DAY_OF_WEEK")).asString());
        proc.setParam(QStringLiteral("pDEPT_DATE"), WorkVar.ToDate);
        proc.setParam(QStringLiteral("pDEPT_CODE"), deptPath);
        proc.setParam(QStringLiteral("pAPPR_KIND"), section ? QStringLiteral("T") : QStringLiteral("X"));
        proc.setParam(QStringLiteral("pAPPR_YN"), QStringLiteral("X"));
        proc.setParam(QStringLiteral("pU_EMP_NO"), SessionEmpNo);
        proc.setParam(QStringLiteral("pU_IP"), LocalIP);
        proc.execProc();
    });
}

// Deletes the clock-in photos of the row under the guard, always after a question.
void TfrmQBI040::bbtPic_DelClick()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    // An employee without a record has no WORK_DATE in the row, so the chosen day stands in for
    // it.
    deletePhotos(cur("WORK_DATE").isEmpty() ? day() : cur("WORK_DATE"));
}

void TfrmQBI040::BitBtn1Click()
{
    // The report needs both a day and a department, so the click does nothing while one of them is
    // missing.
    if (day().isEmpty() || !cdsDept->isActive() || cdsDept->isEmpty())
        return;
    attendance::showDeptClockReport(day(), cdsDept->fieldByName(QStringLiteral("R_CODE")).asString(),
        cdsDept->fieldByName(QStringLiteral("DEPT_NAME")).asString());
}

void TfrmQBI040::rgrDefDblClick()
{
    if (day().isEmpty() || !cdsDef->isActive() || cdsDef->isEmpty())
        return;
    // The department path comes from the department list, which stands on the department of the
    // employees shown.
    attendance::showEmployeeClockReport(
        day(), cdsDept->fieldByName(QStringLiteral("R_CODE")).asString(), cur("EMP_NO"));
}

// Employees of the whole company whose day the team leader has not approved yet.
void TfrmQBI040::BitBtn5Click()
{
    cdsNon->close();
    // Two groups are joined: employees in service without a record for the day, and employees
    // whose record lacks the team leader's approval, a null flag counting as 'N'. An employee
    // falls into one group or the other, and ORDER BY 1 sorts the whole by employee number.
    qryQuery->prepare(QStringLiteral(
        "SELECT A.EMP_NO, A.EMP_K_NAME, (SELECT Z.AFF_DEPT_NAME FROM QA160MS Z WHERE Z.AFF_DEPT_CODE = "
        "A.EMP_AFF_DEPT_CODE) AS WORK_AREA_NAME, "
        "(SELECT Z.AFF_DEPT_NAME FROM QA160MS Z WHERE Z.AFF_DEPT_CODE = A.EMP_ACC_DEPT_CODE) AS DEPT_NAME FROM QA010MS "
        "A "
        "WHERE (A.EMP_RET_DATE > :pBGN_DATE OR COALESCE(A.EMP_RET_DATE, '') = '') AND A.EMP_KIND_CODE <> '01' "
        "AND COALESCE(A.EMP_EXEPT_YN, 'N') = 'N' "
        "AND NOT EXISTS (SELECT 1 FROM QB040MS W WHERE W.WORK_DATE = :pBGN_DATE AND W.EMP_NO = A.EMP_NO) "
        "UNION SELECT A.EMP_NO, A.EMP_K_NAME, (SELECT Z.AFF_DEPT_NAME FROM QA160MS Z WHERE Z.AFF_DEPT_CODE = "
        "A.EMP_AFF_DEPT_CODE), "
        "(SELECT Z.AFF_DEPT_NAME FROM QA160MS Z WHERE Z.AFF_DEPT_CODE = A.EMP_ACC_DEPT_CODE) FROM QA010MS A, QB040MS W "
        "WHERE W.WORK_DATE = :pBGN_DATE AND W.EMP_NO = A.EMP_NO AND COALESCE(W.TEAM_APPR_YN, 'N') <> 'Y' ORDER BY 1"));
    qryQuery->bind(QStringLiteral("pBGN_DATE"), day());
    qryQuery->exec();
    cdsNon->open(*qryQuery);
    qryQuery->close();
    // Nothing open is reported as a message and the list is closed again, so the panel appears
    // just when it has rows.
    if (cdsNon->isEmpty()) {
        MsgBox(QStringLiteral("미결재 자료가 없습니다."), QStringLiteral("입력완료"), MsgInformation);
        cdsNon->close();
        return;
    }
    panResult->show();
}
