/*
 * Shows a month of daily attendance as three linked lists (days, departments, employees) and lets
 * users approve a day, withdraw an approval or save a remark. DoSearch opens the days, and from
 * there openDays, openDepts and openEmployees each call the next; cdsDefAfterScroll enters that
 * chain again at the list whose row changed. FRemember silences this handler while a list is being
 * reloaded, and FRememberDay, FRememberDept and FRememberEmp carry the chosen rows over a reload.
 * An approval click passes its refusals first, gets a level and department path from chooseLevel,
 * then goes to runApproval, which calls the stored procedure and searches again with
 * FKeepRemembered set.
 */
#include "attendance/daily/QBI050.h"

#include "attendance/daily/DailyLists.h"
#include "framework/forms/ReportLauncher.h"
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
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"

#include <QGroupBox>
#include <QHBoxLayout>

using namespace insa;
using forms::Builder;

TfrmQBI050::TfrmQBI050(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQBI050"));
    setWindowTitle(QStringLiteral("정규직 일근태 결재"));
    // Controls
    Builder s(panSearch);
    medSearchWORK_MONT = attendance::addMonthEdit(s);
    const attendance::EmpKindRadios kinds = attendance::addEmpKindRadios(s);
    grpSearchEMP_KIND_CODE = kinds.group;
    rbtSearchEMP_KIND_CODE_All = kinds.all;
    rbtSearchEMP_KIND_CODE_02 = kinds.regular;
    rbtSearchEMP_KIND_CODE_03 = kinds.contract;
    // Each of the two groups holds one check box for HR users: ListStateSet shows or hides the
    // groups, and chooseLevel reads the boxes to pick the approval level.
    grpAppr = s.add<QGroupBox>(QStringLiteral("grpAppr"));
    chkAppr = Builder(grpAppr, new QHBoxLayout(grpAppr)).check(QStringLiteral("chkAppr"), QStringLiteral("인사"));
    grpAppr_Bon = s.add<QGroupBox>(QStringLiteral("grpAppr_Bon"));
    chkAppr_Bon = Builder(grpAppr_Bon, new QHBoxLayout(grpAppr_Bon))
                      .check(QStringLiteral("chkAppr_Bon"), QStringLiteral("인사_본부"));

    Builder disp(panDisp);
    chkAllView = disp.check(QStringLiteral("chkAllView"), QStringLiteral("전체보기"));
    auto lists = disp.row();
    cdsDate = Builder::dataSet(this, QStringLiteral("cdsDate"));
    rgrDate = attendance::addDayGrid(lists, cdsDate);
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    rgrDept = attendance::addDeptGrid(lists, cdsDept);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // Built apart from the list below because it has to be made hidden before the grid receives
    // it.
    widgets::GridColumn inputDate(QStringLiteral("INPUT_DATE"), QStringLiteral("입력일시"), 110);
    inputDate.visible = false;
    rgrDef = lists.grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 60 },
            { QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 60 },
            { QStringLiteral("ANN_STAY_NAME"), QStringLiteral("재직"), 45 },
            { QStringLiteral("ACCT_DEPT_NAME"), QStringLiteral("회계부서"), 80 },
            { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 70 },
            { QStringLiteral("WORK_PART_NAME"), QStringLiteral("근무조"), 60 },
            { QStringLiteral("ATTE_TIME"), QStringLiteral("출근시간"), 60 },
            { QStringLiteral("LEAV_TIME"), QStringLiteral("퇴근시간"), 60 },
            { QStringLiteral("WORK_REM"), QStringLiteral("비고"), 120 },
            { QStringLiteral("TEAM_APPR_OX"), QStringLiteral("팀장"), 40 },
            { QStringLiteral("BON_APPR_OX"), QStringLiteral("본부장"), 45 },
            { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사"), 40 }, inputDate,
            { QStringLiteral("INPUT_EMP_NO"), QStringLiteral("입력사번"), 70 },
            { QStringLiteral("INPUT_EMP_K_NAME"), QStringLiteral("입력자명"), 60 } });
    rgrDef->setFixedColumns(2);
    // Cells are not typed into; a remark is entered through the memo below the lists, so that it
    // passes bbtSave_1Click.
    for (widgets::Grid *g : { rgrDate, rgrDept, rgrDef })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list's fields, so that the remark memo knows its field before the first search.
    for (const auto &[name, size] : { std::pair { "EMP_NO", 8 }, std::pair { "EMP_K_NAME", 40 },
             std::pair { "ANN_POS_NAME", 100 }, std::pair { "ANN_CLS_NAME", 100 }, std::pair { "ANN_STAY_NAME", 100 },
             std::pair { "ACCT_DEPT_NAME", 100 }, std::pair { "WORK_DATE", 10 }, std::pair { "WORK_KIND", 2 },
             std::pair { "WORK_KIND_NAME", 100 }, std::pair { "WORK_PART", 3 }, std::pair { "WORK_PART_NAME", 100 },
             std::pair { "ATTE_TIME", 4 }, std::pair { "LEAV_TIME", 4 }, std::pair { "TEAM_APPR_YN", 1 },
             std::pair { "TEAM_APPR_OX", 2 }, std::pair { "BON_APPR_YN", 1 }, std::pair { "BON_APPR_OX", 2 },
             std::pair { "AFF_APPR_YN", 1 }, std::pair { "AFF_APPR_OX", 2 }, std::pair { "INPUT_DATE", 16 },
             std::pair { "INPUT_EMP_NO", 8 }, std::pair { "INPUT_EMP_K_NAME", 40 }, std::pair { "WORK_REM", 200 } })
        cdsDef->addField(QLatin1String(name), data::FieldType::String, size);
    auto remark = disp.row();
    bbtNotice = remark.button(QStringLiteral("bbtNotice"), QStringLiteral("비고입력"));
    dmmWORK_REM
        = remark.dbMemo(QStringLiteral("dmmWORK_REM"), QStringLiteral("비고"), cdsDef, QStringLiteral("WORK_REM"));
    dmmWORK_REM->setMaximumHeight(48);
    bbtSave_1 = remark.button(QStringLiteral("bbtSave_1"), QStringLiteral("저장(F2)"));
    // Memo and save button stay off until bbtNoticeClick has put the current row into edit mode.
    dmmWORK_REM->setEnabled(false);
    bbtSave_1->setEnabled(false);

    bbtApproveComplete = addBarButton(QStringLiteral("bbtApproveComplete"), QStringLiteral("결재"));
    bbtApproveCancel = addBarButton(QStringLiteral("bbtApproveCancel"), QStringLiteral("결재취소"));
    bbtApproveComplete22 = addBarButton(QStringLiteral("bbtApproveComplete22"), QStringLiteral("최종결재"));
    BitBtn1 = addBarButton(QStringLiteral("BitBtn1"), QStringLiteral("출퇴근기록"));
    HideRecordTools(this);
    bbtExcel->hide();

    // Hooks of the controls
    connect(
        bbtApproveComplete, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI050::bbtApproveCompleteClick));
    connect(bbtApproveCancel, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI050::bbtApproveCancelClick));
    connect(bbtApproveComplete22, &QPushButton::clicked, this,
        widgets::handler(this, &TfrmQBI050::bbtApproveComplete22Click));
    connect(BitBtn1, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI050::BitBtn1Click));
    connect(bbtNotice, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI050::bbtNoticeClick));
    connect(bbtSave_1, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI050::bbtSave_1Click));
    connect(chkAllView, &QCheckBox::toggled, this, widgets::handler(this, &TfrmQBI050::chkAllViewClick));
    connect(chkAppr, &QCheckBox::toggled, this, widgets::handler(this, [this] { SetButtonState(); }));
    connect(rgrDef, &QAbstractItemView::doubleClicked, this, widgets::handler(this, &TfrmQBI050::rgrDefDblClick));
    connect(rgrDef, &widgets::Grid::titleClicked, this, widgets::handler(this, &TfrmQBI050::rgrDefColumnTitleClick));
    // The employees are counted; the lists stay when browsing ends.
    AddList(cdsDef, AtBrowseEnd::Keep);
}

void TfrmQBI050::FormCreate()
{
    TfrmListForm::FormCreate();
    // The standard record commands are all off: what this form writes are the remark and the
    // approvals, each through its own button.
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = AllowExcel = 0;
    AfterScroll(cdsDef) = [this](QObject *sender) { cdsDefAfterScroll(sender); };
    InitFormControls(this, nullptr, nullptr, nullptr, nullptr, cdsDef);
    // The pointer g is captured by value, so each handler keeps its own grid after the loop has
    // moved on; drawCell needs it to tell the department grid from the others.
    for (widgets::Grid *g : { rgrDate, rgrDept, rgrDef })
        g->setDrawCellHandler(
            [this, g](int row, int column, widgets::CellStyle &style) { drawCell(g, row, column, style); });
    // Without the work variables there is no current month to offer, so the remaining set-up is
    // left out.
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    rbtSearchEMP_KIND_CODE_All->setChecked(true);
    chkAllView->setChecked(false);
    bbtApproveComplete22->setEnabled(true);
    RefreshListState();
}

// Date of the current day row, or an empty string when the day list is closed or has no rows; the
// button handlers take the empty string as "no day chosen". The value is compared as text with
// WorkVar.Today, so both must keep the same sortable format.
QString TfrmQBI050::day() const
{
    return cdsDate->isActive() && !cdsDate->isEmpty() ? cdsDate->fieldByName(QStringLiteral("FDATE")).asString()
                                                      : QString();
}

// Value of one field of the current department row, with the same rule as day(): an empty string
// when the list is closed or has no rows, so callers need not test the data set before reading.
QString TfrmQBI050::dept(const char *field) const
{
    return cdsDept->isActive() && !cdsDept->isEmpty() ? cdsDept->fieldByName(QLatin1String(field)).asString()
                                                      : QString();
}

void TfrmQBI050::DoSearch()
{
    // A month that fails the check sets Mode to 0, which makes ListStateSet skip its HR branch,
    // and leaves the lists as they are.
    if (!attendance::checkSearchMonth(medSearchWORK_MONT)) {
        Mode = 0;
        SetButtonState();
        return;
    }
    // A search of the user's starts afresh; the one after an approval returns to the same rows.
    if (!FKeepRemembered) {
        FRememberDay.clear();
        FRememberDept.clear();
        FRememberEmp.clear();
    }
    // The month's period and closing; the server's date, time and limits stay those of the start.
    attendance::refillMonth(WorkVar, medSearchWORK_MONT->text(), this);
    // Empty here after a fresh search, so the day list tries to open on today; after an approval
    // it still holds the approved day.
    if (FRememberDay.isEmpty())
        FRememberDay = WorkVar.Today;
    // Days to come are not listed. With today the 10th, a period ending on the 31st is cut to the
    // 10th, while a past month keeps its own end. This must come before openDays, which binds the
    // date, and the later department lookups and the stored procedure use the cut date too.
    if (WorkVar.ToDate > WorkVar.Today)
        WorkVar.ToDate = WorkVar.Today;
    openDays();
}

// Loads the days of the period, returns to the remembered one and then refreshes the two lists
// below.
void TfrmQBI050::openDays()
{
    // Closing, opening and locating all move the current row. With the handler active, each move
    // could reload the lower lists and overwrite the remembered day before locate() has used it.
    FRemember = false;
    cdsDate->close();
    qryQuery->prepare(attendance::dailyDaysSql(medSearchWORK_MONT->text(), WorkVar.PayDay));
    qryQuery->bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate);
    qryQuery->bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
    qryQuery->exec();
    cdsDate->disableControls();
    cdsDate->open(*qryQuery);
    qryQuery->close();
    cdsDate->locate(QStringLiteral("FDATE"), { FRememberDay });
    cdsDate->enableControls();
    FRemember = true;
    // The remembered day may not be in this month, so the day on which the list really stands is
    // taken over.
    if (!cdsDate->isEmpty())
        FRememberDay = day();
    // Called by hand because the scroll handler was silent during the load. It also runs for an
    // empty day list, so that the lists below do not keep rows of the previous search.
    openDepts();
    if (cdsDate->isEmpty())
        cdsDate->close();
}

// Filter by the chosen employee kind. Both the department and the employee query use it, so the
// two lists go by the same choice.
QString TfrmQBI050::employeeConditions() const
{
    return attendance::dailyEmployeeConditions(
        attendance::kindCode(rbtSearchEMP_KIND_CODE_02, rbtSearchEMP_KIND_CODE_03), false);
}

void TfrmQBI050::openDepts()
{
    // The user's department rights are applied here, for the whole period. The employee query has
    // no rights filter of its own and shows the department picked from this list, so dropping the
    // filter here would widen both lists.
    const QString rights
        = DeptRightsFilter(RightAll, 2, {}, true, QStringLiteral("A"), {}, {}, WorkVar.FromDate, WorkVar.ToDate);
    // Silenced for the same reason as in openDays: the load itself must not trigger openEmployees
    // or change FRememberDept.
    FRemember = false;
    cdsDept->close();
    qryQuery->prepare(attendance::dailyDeptsSql(employeeConditions(), rights, day().isEmpty()));
    qryQuery->bind(QStringLiteral("pWORK_DATE"), day());
    qryQuery->exec();
    cdsDept->disableControls();
    cdsDept->open(*qryQuery);
    qryQuery->close();
    if (!FRememberDept.isEmpty())
        cdsDept->locate(QStringLiteral("DEPT_CODE"), { FRememberDept });
    cdsDept->enableControls();
    FRemember = true;
    // When the remembered department has no row on this day, the one the list stands on replaces
    // it; an empty list leaves the remembered code alone, so it can be found again on another day.
    if (!cdsDept->isEmpty())
        FRememberDept = dept("DEPT_CODE");
    openEmployees();
    if (cdsDept->isEmpty())
        cdsDept->close();
}

// Loads the employees of the chosen department with their attendance of the day. The attendance
// table is joined with LEFT JOIN, so someone without a record for that day is still listed, with
// empty times and approval marks; moving the W.WORK_DATE condition into the WHERE clause would
// drop those people.
void TfrmQBI050::openEmployees()
{
    // Without a department the query gets "1 = 2" and returns no rows. It still runs, so the data
    // set opens with its columns, which the field lookups after open() rely on.
    const bool noDept = !cdsDept->isActive() || cdsDept->isEmpty();
    // One line per employee: the plan's remark of the day, whichever plan month holds the day (the
    // remark is saved into every one of them).
    const QString sql = QStringLiteral(
        "SELECT %1 C.EMP_DUTY_CODE, "
        "(SELECT Z.AFF_DEPT_NAME FROM QA160MS Z WHERE Z.AFF_DEPT_CODE = C.EMP_ACC_DEPT_CODE) AS ACCT_DEPT_NAME, "
        "W.WORK_DATE, W.WORK_KIND, %2 AS WORK_KIND_NAME, W.WORK_PART, %3 AS WORK_PART_NAME, W.ATTE_TIME, W.LEAV_TIME, "
        "W.TEAM_APPR_YN, %4 AS TEAM_APPR_OX, W.BON_APPR_YN, %5 AS BON_APPR_OX, W.AFF_APPR_YN, %6 AS AFF_APPR_OX, "
        "SUBSTR(W.INPUT_DATE, 1, 16) AS INPUT_DATE, W.INPUT_EMP_NO, "
        "(SELECT I.EMP_K_NAME FROM QA010MS I WHERE I.EMP_NO = W.INPUT_EMP_NO) AS INPUT_EMP_K_NAME, "
        "(SELECT MAX(P.WORK_REM) FROM QB020MS P WHERE P.EMP_NO = C.EMP_NO AND P.PLAN_DATE = :pWORK_DATE) AS WORK_REM "
        "FROM QA010MS C LEFT JOIN QB040MS W ON W.EMP_NO = C.EMP_NO AND W.WORK_DATE = :pWORK_DATE "
        "WHERE %7 = :pDEPT_CODE %8 %9 "
        "ORDER BY C.EMP_DUTY_CODE, C.EMP_CLS_CODE, C.EMP_POS_CODE, C.EMP_ACC_DEPT_CODE DESC, C.EMP_K_NAME, C.EMP_NO")
                            .arg(EmpColumnsSQL(EmpColsBasic, QStringLiteral("C"), SqlExpr(":pWORK_DATE"), true),
                                CodeNameSQL(QStringLiteral("Q045"), SqlExpr("W.WORK_KIND")),
                                CodeNameSQL(QStringLiteral("Q043"), SqlExpr("W.WORK_PART")),
                                lib::flagMarkSql(QStringLiteral("W.TEAM_APPR_YN")),
                                lib::flagMarkSql(QStringLiteral("W.BON_APPR_YN")),
                                lib::flagMarkSql(QStringLiteral("W.AFF_APPR_YN")),
                                attendance::deptOfDaySql(QStringLiteral("C.EMP_NO")), employeeConditions(),
                                noDept ? QStringLiteral(" and 1 = 2 ") : QString());
    FRemember = false;
    cdsDef->close();
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pWORK_DATE"), day());
    qryQuery->bind(QStringLiteral("pDEPT_CODE"), dept("DEPT_CODE"));
    qryQuery->exec();
    cdsDef->disableControls();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    // The times are stored as four digits without the colon, so 0830 is shown as 08:30.
    for (const char *time : { "ATTE_TIME", "LEAV_TIME" })
        cdsDef->fieldByName(QLatin1String(time)).setEditMask(QStringLiteral("99:99;0;"));
    if (!FRememberEmp.isEmpty())
        cdsDef->locate(QStringLiteral("EMP_NO"), { FRememberEmp });
    cdsDef->enableControls();
    FRemember = true;
    if (!cdsDef->isEmpty())
        FRememberEmp = cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString();
    if (Mode != 0)
        RefreshListState();
}

// The scroll handler of the three lists: each reopens the lists below it.
void TfrmQBI050::cdsDefAfterScroll(QObject *sender)
{
    // The sender tells which list moved. A new day reloads the departments and, through them, the
    // employees; a new department reloads the employees; a new employee is just remembered. During
    // a load FRemember is false and nothing happens, which keeps the chain from running several
    // times over.
    if (!FRemember)
        return;
    if (sender == cdsDate) {
        if (!cdsDate->isEmpty())
            FRememberDay = day();
        openDepts();
    } else if (sender == cdsDept) {
        if (!cdsDept->isEmpty())
            FRememberDept = dept("DEPT_CODE");
        openEmployees();
    } else if (sender == cdsDef && cdsDef->isActive() && !cdsDef->isEmpty()) {
        FRememberEmp = cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString();
    }
}

// The approval buttons and the HR check boxes for the user and the state.
void TfrmQBI050::ListStateSet()
{
    // Both groups start hidden on each call and come back for HR users alone, so a change of state
    // cannot leave them showing.
    grpAppr->hide();
    grpAppr_Bon->hide();
    bool approve = false;
    bool withdraw = false;
    const bool hr = HasDeptRight(RightAffiliation, {});
    // Approving as HR needs a finished search, a department and a month that is not closed yet;
    // otherwise both flags stay false.
    if (Mode != 0 && cdsDept->isActive() && !cdsDept->isEmpty() && !WorkVar.WorkClosed) {
        if (hr) {
            approve = withdraw = true;
            grpAppr->show();
            grpAppr_Bon->show();
            // Among HR users, final approval is offered to managers with duty code 14.
            bbtApproveComplete22->setEnabled(HasDeptRight(RightManager, {}, QStringLiteral("14")));
        } else {
            const QString d = day();
            // True while the day can still change: a past day when past days are not restricted,
            // or today before the closing time. With a closing time of 18:00:00, today is open at
            // 17:59:59 and no longer at 18:00:00.
            const bool stillOpen = (d < WorkVar.Today && !WorkVar.DateRestrict)
                || (d == WorkVar.Today && WorkVar.NowTime < WorkVar.CloseTime);
            // For other users the final button is switched off while the day is still open and
            // lacks the HR approval. It is not switched on here, so otherwise it keeps its
            // previous state.
            if (stillOpen && cdsDate->fieldByName(QStringLiteral("AFF_APPR_YN")).asString() != QLatin1String("Y"))
                bbtApproveComplete22->setEnabled(false);
        }
    }
    bbtApproveComplete->setEnabled(approve);
    bbtApproveCancel->setEnabled(withdraw);
    // These managers and team-like users get both buttons whatever was decided above, even in a
    // closed month. The refusal then comes with its reason from CheckApprovable when they click.
    if (HasDeptRight(RightAffiliation | RightManager, {}, QStringLiteral("14,17,04,08,90"))
        || lib::ApprovalUsers::read(dbsDB()).isTeamLike(SessionEmpNo)) {
        bbtApproveComplete->setEnabled(true);
        bbtApproveCancel->setEnabled(true);
    }
}

// Tells whether the chosen day may still be approved or withdrawn, and shows the reason if not.
// The action word goes into the messages and the caption, so one set of checks serves both
// directions. The order matters: the month's closing binds everybody, the date and time limits
// that follow do not bind HR.
bool TfrmQBI050::CheckApprovable(const QString &action)
{
    const QString caption = action + QStringLiteral("불가");
    // A month that was open at the search may have been closed since, so it is asked again; once
    // known to be closed, it is not asked any more.
    if (!WorkVar.WorkClosed)
        WorkVar.WorkClosed = IsWorkClosed(medSearchWORK_MONT->text(), 0);
    if (WorkVar.WorkClosed)
        return Refuse(nullptr,
            QStringLiteral("[") + medSearchWORK_MONT->editText()
                + QStringLiteral("] 월근태 마감이 완료되었으므로, 일근태 자료를 ") + action
                + QStringLiteral(" 할수 없습니다."),
            caption);
    if (HasDeptRight(RightAffiliation, {}))
        return true;
    const QString d = day();
    if (d < WorkVar.Today && WorkVar.DateRestrict)
        return Refuse(nullptr,
            QStringLiteral("[") + d + QStringLiteral("] 지난 일근태 자료는 ") + action
                + QStringLiteral(" 할수 없습니다."),
            caption);
    if (d == WorkVar.Today) {
        // The stored time grows old while the form stays open, so it is read again before it is
        // trusted to be early enough. The last eight characters are the time part, such as
        // 17:59:30.
        if (WorkVar.NowTime < WorkVar.CloseTime)
            WorkVar.NowTime = GetToday(true, true).right(8);
        // Reaching the closing time exactly already counts as too late.
        if (!(WorkVar.NowTime < WorkVar.CloseTime))
            return Refuse(nullptr,
                QStringLiteral("[") + WorkVar.NowTime + QStringLiteral("] 마감시각(") + WorkVar.CloseTime
                    + QStringLiteral(")이 경과 하였으므로, ") + action + QStringLiteral(" 할수 없습니다."),
                caption);
    }
    return true;
}

// Tells whether at least one attendance row of the day, in whatever department, meets the
// condition. The text is pasted into the SQL after an AND, so it must be fixed text from the code,
// and a condition with OR needs its own parentheses; otherwise the date would bind to its first
// half only.
bool TfrmQBI050::dayHasRow(const QString &condition)
{
    db::Query q(dbsDB(), QStringLiteral("SELECT 1 FROM QB040MS WHERE WORK_DATE = :pWORK_DATE AND ") + condition);
    q.bind(QStringLiteral("pWORK_DATE"), day());
    q.exec();
    return q.next();
}

// Tells whether the teams of a section have all approved the day. A missing mark counts as 'N',
// and since 'N' sorts before 'Y', MIN gives 'Y' only when each row has it: Y, null, Y becomes Y,
// N, Y and yields N. With no matching rows MIN is null, so the section counts as not approved.
bool TfrmQBI050::sectionTeamsApproved(const QString &section)
{
    db::Query q(dbsDB(),
        QStringLiteral("SELECT MIN(COALESCE(W.TEAM_APPR_YN, 'N')) FROM QB040MS W WHERE W.WORK_DATE = :pWORK_DATE "
                       "AND EXISTS (SELECT 1 FROM %1 P WHERE P.DEPT_CODE = %2 AND P.R_SECT_CODE = :pSECT "
                       "AND P.DEPT_TYPE IN ('2', '3')) %3")
            .arg(DeptAsOfSQL(SqlExpr(":pWORK_DATE"), true), attendance::deptOfDaySql(QStringLiteral("W.EMP_NO")),
                // The approvals leave work-exception days alone, so they do not hold the section up.
                WorkExceptionFilter(
                    SqlExpr("W.EMP_NO"), SqlExpr("W.WORK_DATE"), SqlExpr("W.WORK_DATE"), WorkExcpWork, {}, true)));
    q.bind(QStringLiteral("pWORK_DATE"), day());
    q.bind(QStringLiteral("pSECT"), section);
    q.exec();
    return q.next() && q.str(0) == QLatin1String("Y");
}

// Picks the approval level and the department path it covers. The tests run from the most specific
// choice down and the first match wins, so their order is the rule. False means that a message has
// already been shown; true with an empty kind means that no level fits the user, and the caller
// has to refuse. T is the team level, B the one stored in BON_APPR_YN, A and F are the HR and
// final levels, which carry no path.
bool TfrmQBI050::chooseLevel(bool approving, QString &kind, QString &deptPath)
{
    kind.clear();
    deptPath.clear();
    const bool hr = HasDeptRight(RightAffiliation, {});
    const QString rCode = dept("R_CODE");
    const QString team = dept("R_TEAM_CODE");
    // Department paths are cut by length: a team path is 20 characters, as the query in
    // bbtApproveCompleteClick shows, and its first 16 name the section above it.
    const QString section = team.left(16);
    const lib::ApprovalUsers users = lib::ApprovalUsers::read(dbsDB());
    // A manager's post must cover the chosen department.
    const auto manager = [&](const char *duties) {
        return !rCode.isEmpty() && HasDeptRight(RightManager, rCode, QLatin1String(duties));
    };
    // Section approval has to wait for the teams below it. Withdrawing skips that test, so with
    // approving false this always succeeds.
    const auto sectionLevel = [&]() {
        if (approving && !sectionTeamsApproved(section)) {
            MsgBox(QStringLiteral("팀장 결재가 이루어지지 않은 팀이 있습니다."), QStringLiteral("팀장결재 확인"),
                MsgError);
            return false;
        }
        kind = QStringLiteral("B");
        deptPath = section;
        return true;
    };
    // The HR box outranks all else. It gives the final level to an HR manager with duty 14 and the
    // plain HR level to others, in both cases for the whole day.
    if (hr && chkAppr->isChecked()) {
        kind = HasDeptRight(RightManager, {}, QStringLiteral("14")) ? QStringLiteral("F") : QStringLiteral("A");
        return true;
    }
    // The second HR box acts for the section directly, without asking whether its teams have
    // approved.
    if (hr && chkAppr_Bon->isChecked()) {
        kind = QStringLiteral("B");
        deptPath = section;
        return true;
    }
    if (hr && HasDeptRight(RightManager, {}, QStringLiteral("08")))
        return sectionLevel();
    // HR users with neither box ticked land here and act at team level, like the team's own
    // manager.
    if (hr || manager("04,90") || users.isTeamLike(SessionEmpNo)) {
        kind = QStringLiteral("T");
        deptPath = team;
        return true;
    }
    // Restricted users approve at level B too, but for the chosen team's path instead of the whole
    // section.
    if (users.isRestricted(SessionEmpNo)) {
        kind = QStringLiteral("B");
        deptPath = team;
        return true;
    }
    if (manager("14") || manager("17"))
        return sectionLevel();
    return true;
}

// Tells whether a level above the given one has already approved the day, in which case the lower
// one may not be withdrawn. The day is passed as both ends of the range, so just that day is
// examined.
bool TfrmQBI050::higherApproved(const QString &kind, const QString &deptPath)
{
    const QString column = kind == QLatin1String("T") ? QStringLiteral("TEAM_APPR_YN")
        : kind == QLatin1String("B")                  ? QStringLiteral("BON_APPR_YN")
                                                      : QString();
    // HR withdraws its own level also under the final one; the final level has none above.
    if (column.isEmpty())
        return false;
    return procs::attendance::anyApproved(
        dbsDB(), procs::attendance::levelsAbove(column), day(), day(), deptPath, WorkVar.ToDate);
}

// Asks for confirmation, runs the approval or its withdrawal for the day, and reloads the lists on
// the same rows. An empty path stands for no particular department, so no name is looked up for
// the question.
void TfrmQBI050::runApproval(const QString &kind, const QString &deptPath, bool approve)
{
    // Kept in a local variable because the search below reloads the day list, while the closing
    // message must still name the day that was handled.
    const QString d = day();
    const QString verb = approve ? QStringLiteral("결재") : QStringLiteral("결재취소");
    QString name;
    if (!deptPath.isEmpty()) {
        const QString code = DeptLevelCode(deptPath, 1, false, WorkVar.ToDate);
        if (!code.isEmpty())
            name
                = GetQueryValues(DeptPathSQL(code, WorkVar.ToDate, QStringLiteral("R_NAME")), QStringLiteral("R_NAME"));
    }
    if (!attendance::askDayApproval(d, kind != QLatin1String("A"), name, verb))
        return;
    {
        // The inner block ends the wait window before the final message box appears.
        widgets::WaitWindowGuard wait(
            QStringLiteral("[") + d + QStringLiteral("] ") + verb + QStringLiteral(" 처리중 입니다."));
        // Set to 1 only after the commit, so an error thrown by the procedure leaves it at 0.
        SaveOk = 0;
        db::Connection &db = dbsDB();
        db.beginIfNone();
        db::StoredProc proc(db, QStringLiteral("PR_QBI050_01"));
        proc.setParam(QStringLiteral("pWORK_MONT"), medSearchWORK_MONT->text());
        proc.setParam(QStringLiteral("pWORK_DATE"), d);
        proc.setParam(QStringLiteral("pWORK_DAY"), QString());
        proc.setParam(QStringLiteral("pDEPT_DATE"), WorkVar.ToDate);
        proc.setParam(QStringLiteral("pDEPT_CODE"), deptPath);
        proc.setParam(QStringLiteral("pAPPR_KIND"), kind);
        proc.setParam(QStringLiteral("pAPPR_YN"), approve ? QStringLiteral("Y") : QStringLiteral("N"));
        proc.setParam(QStringLiteral("pU_EMP_NO"), SessionEmpNo);
        proc.setParam(QStringLiteral("pU_IP"), LocalIP);
        proc.execProc();
        db.commit();
        SaveOk = 1;
        // Makes DoSearch keep the remembered day, department and employee; without it the user
        // would be thrown back to today after each approval.
        FKeepRemembered = true;
        DoSearch();
        FKeepRemembered = false;
    }
    MsgBox(QStringLiteral("[") + d + QStringLiteral("] ") + verb + QStringLiteral("가 완료 되었습니다."),
        verb + QStringLiteral("완료"), MsgInformation);
}

void TfrmQBI050::bbtApproveCompleteClick()
{
    if (day().isEmpty() || !cdsDept->isActive() || cdsDept->isEmpty())
        return;
    const QString caption = QStringLiteral("결재불가");
    if (!CheckApprovable(QStringLiteral("결재")))
        return;
    const lib::ApprovalUsers users = lib::ApprovalUsers::read(dbsDB());
    // A restricted user may act for the departments on the list only, even when others are
    // visible.
    if (users.isRestricted(SessionEmpNo) && !users.restrictedDepts.contains(dept("DEPT_CODE"))) {
        Refuse(nullptr, QStringLiteral("결재부서를 확인하세요."), caption);
        return;
    }
    const QString d = day();
    // Today is the server's: a day is approved once it is over.
    if (d == dbsDB().serverDate()) {
        Refuse(nullptr, QStringLiteral("당일 결재는 불가합니다. 결재 일자를 확인하세요."), caption);
        return;
    }
    const bool hr = HasDeptRight(RightAffiliation, {});
    // For users outside HR, a row of the chosen team that has the team's approval but no
    // attendance kind blocks the approval until the kind is entered.
    if (!hr && !chkAppr->isChecked()) {
        db::Query q(dbsDB(),
            QStringLiteral("SELECT 1 FROM QB040MS W WHERE W.WORK_DATE = :pWORK_DATE AND W.TEAM_APPR_YN = 'Y' "
                           "AND COALESCE(W.WORK_KIND, '') = '' AND EXISTS (SELECT 1 FROM %1 P WHERE P.DEPT_CODE = %2 "
                           "AND SUBSTR(P.R_CODE, 1, 20) = :pR_TEAM_CODE)")
                .arg(DeptAsOfSQL(WorkVar.ToDate, true),
                    AnnAsOfSQL(SqlExpr("W.EMP_NO"), WorkVar.ToDate, QStringLiteral("ANN_AFF_DEPT_CODE"))));
        q.bind(QStringLiteral("pWORK_DATE"), d);
        q.bind(QStringLiteral("pR_TEAM_CODE"), dept("R_TEAM_CODE"));
        q.exec();
        if (q.next()) {
            Refuse(nullptr, QStringLiteral("[") + d + QStringLiteral("]  미입력 근태가 있습니다."), caption);
            return;
        }
    }
    // Both flags are needed here: a day with the HR mark but not the final one can still be
    // approved further.
    if (dayHasRow(QStringLiteral("AFF_APPR_YN = 'Y' AND FINA_APPR_YN = 'Y'"))) {
        Refuse(nullptr, QStringLiteral("[") + d + QStringLiteral("] 이미 인사부서 결재가 완료 되었습니다."), caption);
        return;
    }
    QString kind, path;
    if (!chooseLevel(true, kind, path))
        return;
    if (kind.isEmpty()) {
        Refuse(nullptr, QStringLiteral("결재구분을 확인하세요."), caption);
        return;
    }
    runApproval(kind, path, true);
}

// Final approval of the whole day. It does not go through chooseLevel: the kind is always F and
// the path empty, whatever department is selected and whichever box is ticked.
void TfrmQBI050::bbtApproveComplete22Click()
{
    if (day().isEmpty() || !cdsDept->isActive() || cdsDept->isEmpty())
        return;
    const QString caption = QStringLiteral("결재불가");
    if (!CheckApprovable(QStringLiteral("결재")))
        return;
    if (dayHasRow(QStringLiteral("AFF_APPR_YN = 'Y' AND FINA_APPR_YN = 'Y'"))) {
        Refuse(
            nullptr, QStringLiteral("[") + day() + QStringLiteral("] 이미 인사부서 결재가 완료 되었습니다."), caption);
        return;
    }
    // Needed although ListStateSet handles the button, because for users outside HR it can stay
    // enabled.
    if (!HasDeptRight(RightAffiliation, {})) {
        Refuse(nullptr, QStringLiteral("결재구분을 확인하세요."), caption);
        return;
    }
    runApproval(QStringLiteral("F"), QString(), true);
}

// Withdraws an approval. The level comes from the same chooseLevel as for approving, so users take
// back the level they would give, provided that nothing above it has been approved.
void TfrmQBI050::bbtApproveCancelClick()
{
    if (day().isEmpty() || !cdsDept->isActive() || cdsDept->isEmpty())
        return;
    const QString d = day();
    const QString caption = QStringLiteral("결재취소불가");
    if (!CheckApprovable(QStringLiteral("결재취소")))
        return;
    const lib::ApprovalUsers users = lib::ApprovalUsers::read(dbsDB());
    if (users.isRestricted(SessionEmpNo) && !users.restrictedDepts.contains(dept("DEPT_CODE"))) {
        Refuse(nullptr, QStringLiteral("결재부서를 확인하세요."), QStringLiteral("결재불가"));
        return;
    }
    // Either flag is enough here, unlike the test before approving: a single HR or final mark
    // already holds back the lower levels.
    const bool hrDone = dayHasRow(QStringLiteral("(AFF_APPR_YN = 'Y' OR FINA_APPR_YN = 'Y')"));
    const bool hrOnly = HasDeptRight(RightAffiliation, {}) && !HasDeptRight(RightManager, {});
    // HR staff without a manager's post who tick the HR box withdraw the HR approval, so there
    // must be one. In the other cases an existing HR approval blocks the withdrawal unless that
    // box is ticked.
    if (hrOnly && chkAppr->isChecked()) {
        if (!hrDone) {
            Refuse(nullptr, QStringLiteral("[") + d + QStringLiteral("] 인사부서 결재가 되어있지 않습니다."), caption);
            return;
        }
    } else if (hrDone && !chkAppr->isChecked()) {
        Refuse(nullptr,
            QStringLiteral("[") + d
                + QStringLiteral("] 이미 인사부서 결재가 완료 되었습니다.\r(팀장 결재취소를 할수 없습니다)"),
            caption);
        return;
    }
    QString kind, path;
    // The result can be ignored: false comes only from the team test, which is skipped when
    // approving is false. An empty kind is still possible and is refused next.
    chooseLevel(false, kind, path);
    if (kind.isEmpty()) {
        Refuse(nullptr, QStringLiteral("결재구분을 확인하세요."), caption);
        return;
    }
    if (higherApproved(kind, path)) {
        Refuse(nullptr,
            QStringLiteral("[") + d + QStringLiteral("] 상위 결재가 완료되었으므로, 결재취소 할수 없습니다."), caption);
        return;
    }
    runApproval(kind, path, false);
}

// Opens the current employee's remark for entry. The controls are enabled after RefreshListState,
// so that the refresh cannot undo it.
void TfrmQBI050::bbtNoticeClick()
{
    RefreshListState();
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    cdsDef->edit();
    dmmWORK_REM->setEnabled(true);
    dmmWORK_REM->setFocus();
    bbtSave_1->setEnabled(true);
}

void TfrmQBI050::bbtSave_1Click()
{
    RefreshListState();
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    if (!cdsDef->isEditing())
        cdsDef->edit();
    // Moves the text from the memo into the field; without this the UPDATE below could bind the
    // old remark.
    dmmWORK_REM->updateField();
    db::Connection &db = dbsDB();
    db.beginIfNone();
    // The key is day and employee without the plan month, so each plan row holding that day gets
    // the same remark, which is what the MAX in openEmployees counts on.
    db::Query q(db,
        QStringLiteral(
            "UPDATE QB020MS SET WORK_REM = :pWORK_REM, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
            "WHERE PLAN_DATE = :pPLAN_DATE AND EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pWORK_REM"), cdsDef->fieldByName(QStringLiteral("WORK_REM")).asString());
    q.bind(QStringLiteral("pPLAN_DATE"), day());
    q.bind(QStringLiteral("pEMP_NO"), cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString());
    forms::bindAudit(q);
    q.exec();
    if (q.rowsAffected() == 0) {
        // The remark belongs to the day's work plan: without one there is nothing to keep it in.
        db.rollback();
        cdsDef->cancel();
        MsgBox(QStringLiteral("[%1] 근무계획이 없으므로, 비고를 저장할수 없습니다.").arg(day()),
            QStringLiteral("저장불가"), MsgError);
        return;
    }
    // The list takes over the new remark only after the UPDATE has found a row; in the failing
    // case above, cancel() brings back the old text instead.
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    RefreshListState();
}

// The form's general save command stands for the remark's save button and does nothing while no
// remark is being entered.
void TfrmQBI050::bbtSaveClick()
{
    if (bbtSave_1->isEnabled())
        bbtSave_1Click();
}

// Hides the day and department lists to give the employees the full width. Nothing is reloaded:
// the list still shows the department chosen before.
void TfrmQBI050::chkAllViewClick()
{
    rgrDate->setVisible(!chkAllView->isChecked());
    rgrDept->setVisible(!chkAllView->isChecked());
}

void TfrmQBI050::rgrDefColumnTitleClick(int column)
{
    // Sorting is offered for these columns only and they are recognised by their visible titles,
    // so a title changed in the constructor must be changed here as well.
    static const QStringList titles { "성명", "직위", "직급", "재직", "회계부서" };
    const widgets::GridColumn &c = rgrDef->column(column);
    if (titles.contains(c.title))
        cdsDef->setIndexFieldNames(c.field);
}

void TfrmQBI050::drawCell(widgets::Grid *grid, int row, int column, widgets::CellStyle &style)
{
    attendance::drawDailyCell(grid, row, column, style, grid == rgrDept);
}

// Shows the clock records of the chosen department for the day; it needs both a day and a
// department row.
void TfrmQBI050::BitBtn1Click()
{
    if (day().isEmpty() || !cdsDept->isActive() || cdsDept->isEmpty())
        return;
    attendance::showDeptClockReport(day(), dept("R_CODE"), dept("DEPT_NAME"));
}

void TfrmQBI050::rgrDefDblClick()
{
    // The report is for one person, so an employee row is required here in addition to the day.
    if (day().isEmpty() || !cdsDef->isActive() || cdsDef->isEmpty())
        return;
    attendance::showEmployeeClockReport(
        day(), dept("R_CODE"), cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString());
}
