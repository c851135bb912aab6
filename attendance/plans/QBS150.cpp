/*
 * Shows the work plan of a month by employee and day, one department at a time, and starts its
 * approvals and printouts. A search builds the day columns, lists the departments within the
 * user's rights and loads the current one; moving to another department loads its employees
 * without a new search. The queries take their dates from WorkVar and PeriodDays, so the period
 * has to be set before they are built. Approval handlers first test the list, the period and the
 * flags already set, then hand over to runTeamApproval or runLevelApproval. The export of all
 * departments has its own dataset, filled on demand and dropped when the month or the day filter
 * changes.
 */
#include "attendance/plans/QBS150.h"

#include "attendance/plans/QBP150.h"
#include "database/procs/attendance/PlanApproval.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportLauncher.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/SqlArg.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/CellStyle.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"
#include "workforce/MonthGridColumns.h"

#include <QDate>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;

namespace {

// Both plan grids open with four named columns and the day columns follow them. The number must
// therefore match the column lists of rgrDef and rgrExcel; a column added to one of them means
// changing both lists or giving each grid its own number.
constexpr int kPlanFixedColumns = 4;

// The flag columns of the marks rows below the employees.
const char *const kPlanMarksColumns[] = { "TEAM_APPR_YN", "BON_APPR_YN", "AFF_APPR_YN", "FINA_APPR_YN" };

} // namespace

TfrmQBS150::TfrmQBS150(QWidget *parent)
    : TfrmPlanApprovalForm(parent, People::Staff, kPlanFixedColumns)
{
    setObjectName(QStringLiteral("frmQBS150"));
    setWindowTitle(QStringLiteral("개인별 근무계획 현황"));
    Builder s(panSearch);
    medSearchPLAN_MONT = s.maskEdit(
        QStringLiteral("medSearchPLAN_MONT"), QStringLiteral("계획년월"), QStringLiteral("9999-99;0;_"), 70);
    grpSearchEMP_KIND_CODE = s.radioGroup(QStringLiteral("grpSearchEMP_KIND_CODE"), QStringLiteral("사원구분"),
        { QStringLiteral("전체"), QStringLiteral("정규직"), QStringLiteral("계약직") }, 3);
    medSearchWORK_BGN_DATE_From = s.maskEdit(QStringLiteral("medSearchWORK_BGN_DATE_From"), QStringLiteral("결재기간"),
        QStringLiteral("9999/99/99;0;_"), 80);
    medSearchWORK_END_DATE_From = s.maskEdit(
        QStringLiteral("medSearchWORK_END_DATE_From"), QStringLiteral("~"), QStringLiteral("9999/99/99;0;_"), 80);
    chkAppr = s.check(QStringLiteral("chkAppr"), QStringLiteral("인사"));
    chkOT = s.check(QStringLiteral("chkOT"), QStringLiteral("연장"));
    chkTeam = s.check(QStringLiteral("chkTeam"), QStringLiteral("팀별"));
    chk_All = s.check(QStringLiteral("chk_All"), QStringLiteral("전체"));

    Builder disp(panDisp);
    auto options = disp.row();
    chkAllView = options.check(QStringLiteral("chkAllView"), QStringLiteral("전체보기"));
    chkAllWork = options.check(QStringLiteral("chkAllWork"), QStringLiteral("전체근태"));
    auto lists = disp.row();
    auto hidden = [](const char *field) {
        widgets::GridColumn c(QLatin1String(field), QString(), 0);
        c.visible = false;
        return c;
    };
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    rgrDept = lists.grid(QStringLiteral("rgrDept"), cdsDept,
        { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 150 },
            { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 40 }, hidden("DEPT_CODE") });
    // Held to its width beside the month's plan, so that the path grows only into the room its
    // head count leaves.
    rgrDept->setFixedWidth(220);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    rgrDef = lists.grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 60 },
            { QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 60 } });
    rgrDef->setFixedColumns(kPlanFixedColumns);
    // A separate dataset and a hidden grid serve the export of all departments, so that filling
    // them leaves the department on the screen alone.
    cdsExcel = Builder::dataSet(this, QStringLiteral("cdsExcel"));
    rgrExcel = lists.grid(QStringLiteral("rgrExcel"), cdsExcel,
        { { QStringLiteral("DEPT_NAME"), QStringLiteral("부서"), 120 },
            { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 60 } });
    rgrExcel->hide();
    // The plan grid takes the width the department list leaves (no closing stretch on this line).
    if (QLayoutItem *last = lists.layout()->itemAt(lists.layout()->count() - 1); last && last->spacerItem())
        delete lists.layout()->takeAt(lists.layout()->count() - 1);
    panResult = disp.panel(QStringLiteral("panResult"), widgets::Panel::Bevel::Raised);
    // The panel gets its own layout and stays hidden until BitBtn3Click has found employees to
    // list.
    Builder result(panResult, new QVBoxLayout(panResult));
    lblResultTitle = result.label(QStringLiteral("lblResultTitle"), QString());
    cdsNon = Builder::dataSet(this, QStringLiteral("cdsNon"));
    rgrNon = result.grid(QStringLiteral("rgrNon"), cdsNon,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 70 },
            { QStringLiteral("AFF_DEPT_NAME"), QStringLiteral("인사부서"), 120 },
            { QStringLiteral("WEEK_CNT"), QStringLiteral("사용휴무일"), 70, QStringLiteral("#0.0") } });
    bbt_Cal_Cancel = result.button(QStringLiteral("bbt_Cal_Cancel"), QStringLiteral("취소(F8)"));
    panResult->hide();
    for (widgets::Grid *g : { rgrDept, rgrDef, rgrExcel, rgrNon })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);

    addApprovalButtons(false);
    BitBtn1 = addBarButton(QStringLiteral("BitBtn1"), QStringLiteral("계획표출력"));
    BitBtn2 = addBarButton(QStringLiteral("BitBtn2"), QStringLiteral("출력(인사)"));
    BitBtn3 = addBarButton(QStringLiteral("BitBtn3"), QStringLiteral("주6일확인"));

    grpExcel->show();
    // The plan rows are counted and stay listed when browsing ends.
    AddList(cdsDef, AtBrowseEnd::Keep);

    auto on = [this](QAbstractButton *b, void (TfrmQBS150::*f)()) {
        connect(b, &QAbstractButton::clicked, this, widgets::handler(this, f));
    };
    on(BitBtn1, &TfrmQBS150::BitBtn1Click);
    on(BitBtn2, &TfrmQBS150::BitBtn2Click);
    on(BitBtn3, &TfrmQBS150::BitBtn3Click);
    on(bbt_Cal_Cancel, &TfrmQBS150::bbt_Cal_CancelClick);
    // The ticks load nothing: they are read when a schedule is printed or an approval is started.
    // A click just has the list state worked out again.
    for (widgets::CheckBox *c : { chkAppr, chkOT, chkTeam, chk_All })
        connect(c, &QCheckBox::clicked, this, [this] { RefreshListState(); });
    // Hiding the department list gives its width to the plan grid; the chosen department stays the
    // same.
    connect(chkAllView, &QCheckBox::toggled, this, [this](bool on) { rgrDept->setVisible(!on); });
    // The tick is part of the SQL that dayColumnsSql builds, so rows already loaded are out of
    // date once it changes. The export rows are dropped and read again at the next export, while a
    // listed department is reloaded at once.
    connect(chkAllWork, &QCheckBox::toggled, this, widgets::handler(this, [this] {
        cdsExcel->close();
        m_excelLoaded = false;
        if (listed())
            openEmployees();
    }));
}

void TfrmQBS150::FormCreate()
{
    TfrmListForm::FormCreate();
    HideRecordTools(this);
    // When the plan form does not start, the set-up ends here, before the day columns and the
    // approval period are made.
    if (!startPlanForm())
        return;
    grpSearchEMP_KIND_CODE->setItemIndex(0);
    chkAllView->setChecked(false);
    BuildDayColumns(WorkVar.CurMonth);
    RefreshListState();
    // The approval period: the planning week that holds today.
    readPlanningWeek(false);
    // Hidden once for users outside HR. ListStateSet does not touch these three controls, so it
    // cannot bring them back.
    if (!isHr())
        for (QWidget *w : std::initializer_list<QWidget *> { chkOT, chk_All, BitBtn3 })
            w->hide();
}

void TfrmQBS150::BuildDayColumns(const QString &month)
{
    // When no period columns could be built, the export grid keeps the columns it has. Otherwise
    // it gets the day columns in m_dayColumns, placed after its four fixed ones.
    if (!buildPeriodColumns(month))
        return;
    attendance::setDayColumns(*rgrExcel, kPlanFixedColumns, m_dayColumns);
}

// The approval buttons follow the user's duties and a listed department; Excel is always allowed,
// the whole data only for HR with a department listed.
void TfrmQBS150::ListStateSet()
{
    // Two questions are kept apart: duties and HR membership decide what is visible, a listed
    // department decides what can be pressed. A user with duty 14 sees the approve button greyed
    // before the first search, while an HR user without duty 14 or 17 does not see it until a
    // department is listed.
    const bool hr = isHr();
    const bool list = listed();
    const bool upper = hasDuty("14") || hasDuty("17");
    bbtApproveComplete->setVisible((hr && list) || upper);
    bbtApproveCancel->setVisible((hr && list) || upper);
    chkAppr->setVisible(hr && list);
    BitBtn2->setVisible(hr && list);
    const bool team = hasDuty("90") || hr || hasDuty("04");
    bbtTEAMApproveComplete->setVisible(team);
    bbtTeamApproveCancel->setVisible(team);
    // Every approval works on the chosen department, so none runs before a search has listed one.
    for (widgets::Button *b : { bbtApproveComplete, bbtApproveCancel, bbtTEAMApproveComplete, bbtTeamApproveCancel })
        b->setEnabled(list);
    AllowExcel = 1;
    m_allData = hr && list;
}

void TfrmQBS150::SetButtonState()
{
    // The inherited call comes first, so that m_allData, worked out in ListStateSet, has the last
    // word on the all-data box.
    TfrmListForm::SetButtonState();
    chkExcelAllData->setEnabled(m_allData);
}

QString TfrmQBS150::groupCaption() const
{
    // value() gives an empty text for an index outside the list, such as -1 when nothing is
    // chosen.
    return grpSearchEMP_KIND_CODE->items().value(grpSearchEMP_KIND_CODE->itemIndex());
}

// The employees of the plan month: in service in the period, not executives, of the chosen group
// and without a work exception covering the whole period.
QString TfrmQBS150::employeeConditions(const QString &alias) const
{
    // A missing kind is compared as a blank, because NULL <> '01' is not true in SQL and would
    // drop the employee. Such an employee is listed under the first choice and falls out under the
    // second and third, which ask for 02 and 06.
    QString sql = InServiceSQL(WorkVar.FromDate, WorkVar.ToDate, {}, alias)
        + QStringLiteral(" AND COALESCE(%1.EMP_KIND_CODE, ' ') <> '01' ").arg(alias);
    const int group = grpSearchEMP_KIND_CODE->itemIndex();
    if (group == 1)
        sql += QStringLiteral(" AND %1.EMP_KIND_CODE = '02' ").arg(alias);
    else if (group == 2)
        sql += QStringLiteral(" AND %1.EMP_KIND_CODE = '06' ").arg(alias);
    // An exception that covers part of the period leaves the employee in the list; dayColumnsSql
    // then blanks the days it covers.
    return sql
        + WorkExceptionFilter(
            SqlExpr(alias + QStringLiteral(".EMP_NO")), WorkVar.ToDate, WorkVar.FromDate, WorkExcpWork, {}, true);
}

// The day fields of the plan month's rows of the employee in `empColumn`: the first two
// characters of the kind's name; days of a work exception, and '01' days unless "전체근태", blank.
QString TfrmQBS150::dayColumnsSql(const QString &empColumn) const
{
    // This filter removes plan rows, not employees: the callers join the result with LEFT JOIN, so
    // someone whose rows are all of kind 01 is still listed, with blank days.
    QString kinds = chkAllWork->isChecked() ? QString() : QStringLiteral(" AND P.WORK_KIND <> '01'");
    // Gives the text after LEFT JOIN: one row per employee under the name PD, with a column for
    // each day of the period. An exception without an end date runs to 2100-01-01; one from the
    // 10th to the 12th blanks those three days and leaves the 13th. The three-argument arg() fills
    // its places in one pass, so a percent sign inside the inserted SQL is not taken for a place.
    // The caller has to bind the month and both dates.
    return QStringLiteral(
        "(SELECT P.EMP_NO, %1 FROM QB020MS P LEFT JOIN ZX010MS K ON K.HEAD = 'Q045' "
        "AND K.DETAIL = P.WORK_KIND WHERE P.PLAN_MONT = :pPLAN_MONT AND P.PLAN_DATE BETWEEN :pBGN_DATE "
        "AND :pEND_DATE%2 AND NOT EXISTS (SELECT 1 FROM QB030MS W WHERE W.EMP_NO = P.EMP_NO "
        "AND W.WKEX_WORK_EXCP_YN = 'Y' AND W.WKEX_BGN_DATE <= P.PLAN_DATE "
        "AND COALESCE(W.WKEX_END_DATE, '2100-01-01') >= P.PLAN_DATE) GROUP BY P.EMP_NO) PD "
        "ON PD.EMP_NO = %3")
        .arg(PeriodDays.select(
                 kPlanDayPrefix, QStringLiteral("P.PLAN_DATE"), QStringLiteral("SUBSTR(K.DETAIL_NAME, 1, 2)")),
            kinds, empColumn);
}

void TfrmQBS150::DoSearch()
{
    const QString month = medSearchPLAN_MONT->editText();
    // The masked text with a first day added must be a real date: 2024-13 becomes 2024-13-01 and
    // is refused, and so is a month left blank. Mode goes back to 0, which also keeps deptScrolled
    // from loading.
    if (!QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd")).isValid()) {
        MsgBox(QStringLiteral("계획년월을 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
        medSearchPLAN_MONT->setFocus();
        Mode = 0;
        RefreshListState();
        return;
    }
    BuildDayColumns(medSearchPLAN_MONT->text());
    // The export rows belong to the former search. Closing them and clearing the flag makes the
    // next export read again.
    cdsExcel->close();
    m_excelLoaded = false;
    // The rights condition can be empty, so its AND is added below only when there is text to
    // follow it.
    const QString rights
        = DeptRightsFilter(RightAll, 2, {}, true, QStringLiteral("A"), {}, {}, WorkVar.FromDate, WorkVar.ToDate);
    // The head count uses the same department expression and the same employee conditions as
    // openEmployees, so the number beside a department agrees with the employees listed for it. A
    // change to the conditions in one place is needed in the other too.
    const QString sql
        = QStringLiteral("SELECT A.SORT_ORD, A.DEPT_CODE, A.DEPT_NAME, A.R_NAME, A.R_CODE, A.R_SECT_CODE, "
                         "(SELECT COUNT(*) FROM QA010MS C WHERE %1 = A.DEPT_CODE %2) AS EMP_CNT "
                         "FROM %3 A WHERE A.DEPT_TYPE <> '0' %4 ORDER BY A.SORT_ORD, A.DEPT_CODE")
              .arg(AnnAsOfSQL(SqlExpr("C.EMP_NO"), WorkVar.ToDate, QStringLiteral("ANN_AFF_DEPT_CODE")),
                  employeeConditions(QStringLiteral("C")), DeptAsOfSQL(WorkVar.ToDate),
                  rights.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + rights);
    // Taken before the dataset is opened again, which loses the position. If the department is
    // still in the new list it becomes the current one again, so searching another month keeps the
    // user in place. On the first search there is nothing to remember.
    const QString remembered = cdsDept->isActive() && !cdsDept->isEmpty() ? dept("R_CODE") : QString();
    cdsDept->disableControls();
    qryQuery->prepare(sql);
    qryQuery->exec();
    cdsDept->open(*qryQuery);
    qryQuery->close();
    if (!remembered.isEmpty())
        cdsDept->locate(QStringLiteral("R_CODE"), { remembered });
    cdsDept->enableControls();
    if (cdsDept->isEmpty()) {
        // Both lists are closed, so that no plan of the former search remains beside an empty
        // department list.
        cdsDef->close();
        cdsDept->close();
    } else {
        openEmployees();
    }
    RefreshListState();
}

void TfrmQBS150::deptScrolled()
{
    // Without a search in effect or without a department there is nothing to load.
    if (Mode == 0 || !cdsDept->isActive() || cdsDept->isEmpty())
        return;
    openEmployees();
}

// The department's employees by day, then the four marks rows.
void TfrmQBS150::openEmployees()
{
    const QString deptCode = dept("DEPT_CODE");
    // The department is the one the employee belongs to at the end of the period. Someone who
    // moves in mid-period is listed with the days of the whole period under the new department,
    // and the marks query below assigns plan rows by the same rule.
    const QString deptOf = AnnAsOfSQL(SqlExpr("C.EMP_NO"), WorkVar.ToDate, QStringLiteral("ANN_AFF_DEPT_CODE"));
    // The day fields of the joined PD rows, for the select list. With no days the list is empty
    // and the comma before it is dropped as well, which keeps the SQL valid.
    QStringList days;
    for (const attendance::GridDay &d : PeriodDays.days())
        days << QStringLiteral("PD.") + attendance::MonthGrid::field(kPlanDayPrefix, d);
    // Ordered on the outside, where the duty code read with '90' as '08' has its own name; empty
    // codes last (first when descending) on both engines.
    const QString sql = QStringLiteral(
        "SELECT * FROM (SELECT %1 CASE WHEN C.EMP_DUTY_CODE = '90' THEN '08' ELSE C.EMP_DUTY_CODE END AS "
        "EMP_DUTY_CODE%2 "
        "FROM QA010MS C LEFT JOIN %3 WHERE %4 = :pDEPT_CODE %5) E "
        "ORDER BY E.EMP_DUTY_CODE IS NULL, E.EMP_DUTY_CODE, E.EMP_ACC_DEPT_CODE IS NOT NULL, E.EMP_ACC_DEPT_CODE DESC, "
        "E.EMP_CLS_CODE IS NULL, E.EMP_CLS_CODE, E.EMP_POS_CODE IS NULL, E.EMP_POS_CODE, E.EMP_K_NAME, E.EMP_NO")
                            .arg(EmpColumnsSQL(EmpColsBasic, QStringLiteral("C"), WorkVar.ToDate, true),
                                days.isEmpty() ? QString() : QStringLiteral(", ") + days.join(QStringLiteral(", ")),
                                dayColumnsSql(QStringLiteral("C.EMP_NO")), deptOf,
                                employeeConditions(QStringLiteral("C")));
    db::Query q(dbsDB(), sql);
    // The month and both dates fill parameters that come in with the text of dayColumnsSql;
    // pDEPT_CODE belongs to the query around it.
    q.bind(QStringLiteral("pDEPT_CODE"), deptCode)
        .bind(QStringLiteral("pPLAN_MONT"), WorkVar.Month)
        .bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate)
        .bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
    openPlanRows(q);

    // The marks of each day: Ｏ when every plan row of the day of the department's employees
    // carries the flag, Ｘ otherwise, nothing for a day without plan rows.
    QStringList marks;
    // MIN turns the rows of a day into one answer: flags Y, Y, Y count 1, 1, 1 and give Ｏ, while
    // Y, Y, N count 1, 1, 0 and give Ｘ. A NULL flag falls into ELSE and counts as not approved.
    for (const char *column : kPlanMarksColumns)
        marks << QStringLiteral("CASE WHEN MIN(CASE WHEN P.%1 = 'Y' THEN 1 ELSE 0 END) = 1 THEN 'Ｏ' ELSE 'Ｘ' END")
                     .arg(QLatin1String(column));
    // The marks read the plan rows without the filters on work kind and work exceptions. A day
    // that looks blank for the whole department can therefore still carry marks.
    db::Query mq(dbsDB(),
        QStringLiteral("SELECT P.PLAN_DATE, %1 FROM QB020MS P WHERE P.PLAN_MONT = :pPLAN_MONT "
                       "AND P.PLAN_DATE BETWEEN :pBGN_DATE AND :pEND_DATE AND %2 = :pDEPT_CODE "
                       "GROUP BY P.PLAN_DATE ORDER BY P.PLAN_DATE")
            .arg(marks.join(QStringLiteral(", ")),
                AnnAsOfSQL(SqlExpr("P.EMP_NO"), WorkVar.ToDate, QStringLiteral("ANN_AFF_DEPT_CODE"))));
    mq.bind(QStringLiteral("pDEPT_CODE"), deptCode)
        .bind(QStringLiteral("pPLAN_MONT"), WorkVar.Month)
        .bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate)
        .bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
    // Four values go with the four flags of kPlanMarksColumns, so a flag added there needs a look
    // at this list too.
    appendMarksRows(readDayMarks(mq), QStringLiteral("EMP_NO"), QStringLiteral("EMP_DUTY_CODE"),
        { QStringLiteral("99"), QStringLiteral("999"), QStringLiteral("9999"), QStringLiteral("99999") });
    cdsDef->enableControls();
    // Counted after the marks rows have been handled, not straight after the employees are read.
    RecordCount = cdsDef->recordCount();
    if (Mode != 0)
        RefreshListState();
}

bool TfrmQBS150::CanApprovePlanMonth(const QString &action)
{
    // Asked by the two team handlers before they approve or cancel; the upper-level handlers below
    // do not ask it.
    return ::CheckOtOpen(WorkVar, action);
}

void TfrmQBS150::bbtTEAMApproveCompleteClick()
{
    Period p;
    // The conditions are tested from left to right: the month is not checked until a department is
    // listed and approvalPeriod has accepted the dates for p.
    if (!listed() || !approvalPeriod(p) || !CanApprovePlanMonth(QStringLiteral("결재")))
        return;
    const QString month = medSearchPLAN_MONT->editText();
    // HR's flag is tested before the final one, so when both are set the user is told about HR's
    // approval. Either flag stops the team approval before a row is changed.
    if (periodHas(p, { QStringLiteral("AFF_APPR_YN") })) {
        MsgBox(QStringLiteral("[%1] 이미 인사팀 계획근태  결재가 완료 되었습니다.").arg(month),
            QStringLiteral("계획근태 결재불가"), MsgError);
        return;
    }
    if (periodHas(p, { QStringLiteral("FINA_APPR_YN") })) {
        MsgBox(QStringLiteral("[%1] 이미 계획근태  결재가 완료 되었습니다.").arg(month),
            QStringLiteral("계획근태 결재불가5"), MsgError);
        return;
    }
    runTeamApproval(p, true);
}

void TfrmQBS150::bbtTeamApproveCancelClick()
{
    Period p;
    if (!listed() || !approvalPeriod(p) || !CanApprovePlanMonth(QStringLiteral("결재취소")))
        return;
    // Users outside HR need at least one row of the period with AFF_APPR_YN at N; one is enough,
    // hence LIMIT 1. Rows are matched by the R_CODE path of the employee's department at the end
    // of WorkVar's period, so departments that share this path count together. HR skips this test.
    if (!isHr()) {
        // The team's plan rows of the period must still wait for HR.
        db::Query q(dbsDB(),
            QStringLiteral("SELECT 1 FROM QB020MS P WHERE P.PLAN_DATE BETWEEN :pFROM AND :pTO AND P.AFF_APPR_YN = 'N' "
                           "AND %1 = :pR_CODE LIMIT 1")
                .arg(DeptPathSQL(
                    SqlExpr(AnnAsOfSQL(SqlExpr("P.EMP_NO"), WorkVar.ToDate, QStringLiteral("ANN_AFF_DEPT_CODE"))),
                    WorkVar.ToDate, QStringLiteral("R_CODE"))));
        q.bind(QStringLiteral("pFROM"), p.fromDate)
            .bind(QStringLiteral("pTO"), p.toDate)
            .bind(QStringLiteral("pR_CODE"), dept("R_CODE"));
        q.exec();
        const bool pending = q.next();
        // Closed before the message box, so that no open result is held while the user reads it.
        q.close();
        if (!pending) {
            MsgBox(QStringLiteral("계획근태 결재가 되어있지 않습니다."), QStringLiteral("결재취소불가"), MsgError);
            return;
        }
    }
    // From here on the tests hold for HR as well: a plan approved by HR or finally approved is not
    // taken back at team level.
    if (periodHas(p, { QStringLiteral("AFF_APPR_YN") })) {
        MsgBox(QStringLiteral("인사결재가 완료되어 결재 취소가 되지 않았습니다."), QStringLiteral("계획근태 결재불가"),
            MsgError);
        return;
    }
    if (periodHas(p, { QStringLiteral("FINA_APPR_YN") })) {
        MsgBox(QStringLiteral("최종결재가 완료되어 결재 취소가 되지 않았습니다."), QStringLiteral("계획근태 결재불가"),
            MsgError);
        return;
    }
    runTeamApproval(p, false);
}

void TfrmQBS150::bbtApproveCompleteClick()
{
    Period p;
    if (!listed() || !approvalPeriod(p))
        return;
    if (periodHas(p, { QStringLiteral("AFF_APPR_YN"), QStringLiteral("FINA_APPR_YN") })) {
        MsgBox(QStringLiteral("이미 인사부서 결재가 완료 되었습니다."), QStringLiteral("결재불가"), MsgError);
        return;
    }
    // The starting choice is BON_APPR_YN for the section path of the department. Duty 14 or 17
    // keeps it whatever the tick says, and so does HR without the tick. HR with the tick and
    // neither duty sets AFF_APPR_YN with an empty path. Anyone else is refused.
    QString column = QStringLiteral("BON_APPR_YN");
    QString path = dept("R_SECT_CODE");
    if (!hasDuty("14") && !hasDuty("17")) {
        if (!isHr()) {
            MsgBox(QStringLiteral("결재구분을 확인하세요."), QStringLiteral("결재불가"), MsgError);
            return;
        }
        if (chkAppr->isChecked()) {
            column = QStringLiteral("AFF_APPR_YN");
            path.clear();
        }
    }
    runLevelApproval(p, true, path, column);
}

void TfrmQBS150::bbtApproveCancelClick()
{
    Period p;
    if (!listed() || !approvalPeriod(p))
        return;
    // A final approval stops the cancel except for duty 14, since the choice below can address
    // FINA_APPR_YN for that duty.
    if (!hasDuty("14") && periodHas(p, { QStringLiteral("FINA_APPR_YN") })) {
        MsgBox(QStringLiteral("이미 인사부서 최종 결재가 되었습니다.."), QStringLiteral("결재취소불가"), MsgError);
        return;
    }
    QString column = QStringLiteral("BON_APPR_YN");
    QString path = dept("R_SECT_CODE");
    // HR is tested before the duties here, the other way round from approving. HR with the tick
    // takes back FINA_APPR_YN when the user also has duty 14, otherwise AFF_APPR_YN, both with an
    // empty path. HR without the tick, and duty 14 or 17 outside HR, take back BON_APPR_YN for the
    // section.
    if (isHr()) {
        if (chkAppr->isChecked()) {
            column = hasDuty("14") ? QStringLiteral("FINA_APPR_YN") : QStringLiteral("AFF_APPR_YN");
            path.clear();
        }
    } else if (!hasDuty("14") && !hasDuty("17")) {
        MsgBox(QStringLiteral("결재구분을 확인하세요."), QStringLiteral("결재취소불가"), MsgError);
        return;
    }
    runLevelApproval(p, false, path, column);
}

void TfrmQBS150::showSchedule(const QString &kind)
{
    if (!listed())
        return;
    // Cuts month and day out of a yyyy-MM-dd date: 2024-03-05 gives 03/05.
    auto md = [](const QString &date) { return date.mid(5, 2) + u'/' + date.mid(8, 2); };
    auto *viewer = new TfrmQBP150();
    viewer->ReportKind = kind;
    // Eight values without names, told apart by position alone, so their order must stay. For a
    // period from 2024-03-01 to 2024-03-31 the last two are (03/01~03/31) and
    // (2024-03-01~2024-03-31). Kind and values are set before OpenReport.
    viewer->ReportParams
        = forms::ReportParamString({ medSearchWORK_BGN_DATE_From->text(), medSearchWORK_END_DATE_From->text(),
                                       dept("DEPT_CODE"), dept("DEPT_NAME"), WorkVar.Month, WorkVar.PrevMonth,
                                       u'(' + md(WorkVar.FromDate) + u'~' + md(WorkVar.ToDate) + u')',
                                       u'(' + WorkVar.FromDate + u'~' + WorkVar.ToDate + u')' },
            forms::ParamJoin::Adjacent);
    viewer->OpenReport();
    viewer->show();
}

void TfrmQBS150::BitBtn1Click()
{
    // Later ticks overrule earlier ones: overtime and team together give 3, and the tick for the
    // whole gives 5 whatever else is set. With no tick the kind stays empty and the viewer falls
    // back to the plain weekly schedule.
    QString kind;
    if (chkOT->isChecked())
        kind = QStringLiteral("1");
    if (chkTeam->isChecked())
        kind = QStringLiteral("3");
    if (chk_All->isChecked())
        kind = QStringLiteral("5");
    showSchedule(kind);
}

void TfrmQBS150::BitBtn2Click()
{
    showSchedule(QStringLiteral("4"));
}

// The employees with fewer than two rest days among their plan days of the period.
void TfrmQBS150::BitBtn3Click()
{
    Period p;
    if (!isHr() || !approvalPeriod(p))
        return;
    cdsNon->close();
    // Kind 21 counts as a whole day, 22 and 23 as half a day. One 21 and one 22 make 1.5 and are
    // listed; one 21 and two 22 make 2 and are not. The department name comes from the employee
    // record, and the LEFT JOIN keeps an employee whose department code has no name.
    qryQuery->prepare(QStringLiteral(
        "SELECT A.EMP_NO, A.EMP_K_NAME, Z.AFF_DEPT_NAME, R.WEEK_CNT FROM (SELECT P.EMP_NO, "
        "SUM(CASE WHEN P.WORK_KIND = '21' THEN 1 ELSE 0.5 END) AS WEEK_CNT FROM QB020MS P "
        "WHERE P.PLAN_DATE BETWEEN :pFROM AND :pTO AND P.WORK_KIND IN ('21', '22', '23') GROUP BY P.EMP_NO) R "
        "JOIN QA010MS A ON A.EMP_NO = R.EMP_NO LEFT JOIN QA160MS Z ON Z.AFF_DEPT_CODE = A.EMP_AFF_DEPT_CODE "
        "WHERE R.WEEK_CNT < 2 ORDER BY Z.AFF_DEPT_NAME, A.EMP_NO"));
    qryQuery->bind(QStringLiteral("pFROM"), p.fromDate);
    qryQuery->bind(QStringLiteral("pTO"), p.toDate);
    qryQuery->exec();
    cdsNon->open(*qryQuery);
    qryQuery->close();
    lblResultTitle->setText(QStringLiteral("(%1 ~ %2) 휴무일").arg(p.fromDate, p.toDate));
    // An empty result also hides a panel left open by an earlier check, so no old list stays
    // behind the message.
    if (cdsNon->isEmpty()) {
        cdsNon->close();
        panResult->hide();
        MsgBox(QStringLiteral("주2일 이하 휴무자가 없습니다."), QStringLiteral("조회완료"), MsgInformation);
        return;
    }
    panResult->show();
}

void TfrmQBS150::bbt_Cal_CancelClick()
{
    panResult->hide();
}

// Every employee of every department valid at the period's end, as on the department pages.
void TfrmQBS150::openAllDepartments()
{
    QStringList days;
    for (const attendance::GridDay &d : PeriodDays.days())
        days << QStringLiteral("PD.") + attendance::MonthGrid::field(kPlanDayPrefix, d);
    // WHERE 1 = 1 is there because the text of employeeConditions begins with AND. The inner join
    // to the departments drops employees whose department is not valid at the end of the period.
    // No department rights are applied here, so a caller has to make sure of HR, as DoExcel does.
    const QString sql = QStringLiteral(
        "SELECT D.SORT_ORD, D.DEPT_CODE, D.DEPT_NAME, C.EMP_POS_CODE, C.EMP_NO, C.EMP_K_NAME, %1 AS ANN_POS_NAME%2 "
        "FROM QA010MS C JOIN %3 D ON D.DEPT_CODE = %4 LEFT JOIN %5 WHERE 1 = 1 %6 "
        "ORDER BY D.SORT_ORD, D.DEPT_CODE, C.EMP_POS_CODE, C.EMP_K_NAME, C.EMP_NO")
                            .arg(AnnAsOfSQL(SqlExpr("C.EMP_NO"), WorkVar.ToDate, QStringLiteral("ANN_POS_NAME")),
                                days.isEmpty() ? QString() : QStringLiteral(", ") + days.join(QStringLiteral(", ")),
                                DeptAsOfSQL(WorkVar.ToDate),
                                AnnAsOfSQL(SqlExpr("C.EMP_NO"), WorkVar.ToDate, QStringLiteral("ANN_AFF_DEPT_CODE")),
                                dayColumnsSql(QStringLiteral("C.EMP_NO")), employeeConditions(QStringLiteral("C")));
    db::Query q(dbsDB(), sql);
    q.bind(QStringLiteral("pPLAN_MONT"), WorkVar.Month)
        .bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate)
        .bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
    // Binds what the day columns chosen by PeriodDays need, in addition to the three values above,
    // and so has to run before exec.
    PeriodDays.bindDays(q);
    q.exec();
    cdsExcel->open(q);
    q.close();
    // Lets further exports reuse these rows until a search or the day filter clears the flag.
    m_excelLoaded = true;
}

void TfrmQBS150::DoExcel()
{
    const QString title = medSearchPLAN_MONT->editText() + QStringLiteral(" / ") + groupCaption();
    // HR is asked again besides the tick, because the rows for all departments are read without a
    // rights filter. The first such export after a search loads them. In other cases the listed
    // department is exported.
    if (chkExcelAllData->isChecked() && isHr()) {
        if (!m_excelLoaded)
            openAllDepartments();
        ExportDataSetToExcel(rgrExcel, title);
        return;
    }
    // The title joins month, employee group and department, for example 2024-03 / 정규직 / and the
    // name; without a listed department the last part stays empty.
    ExportDataSetToExcel(rgrDef, title + QStringLiteral(" / ") + (listed() ? dept("DEPT_NAME") : QString()));
}
