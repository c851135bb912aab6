/*
 * Shows the planned work kinds of a department's labourers day by day over a period, and lets
 * users set or withdraw approvals on those plans for a date range. A search rebuilds the day
 * columns for the chosen month, fills the department list and then loads the plan rows of the
 * first department, followed by approval marks per day. Both loads take their dates from WorkVar,
 * so the period must be settled before either query is bound. The approval handlers share one
 * path: a list must be open, the toolbar range must be accepted, existing approvals may block the
 * action, and only then does the approval run.
 */
#include "labour/monthly/QGS295.h"

#include "database/procs/attendance/PlanApproval.h"
#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/attendance/WorkKinds.h"
#include "framework/binding/Binding.h"
#include "framework/forms/DailyLists.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportLauncher.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/SqlArg.h"
#include "labour/attendance/LabourLists.h"
#include "labour/monthly/MonthlyShared.h"
#include "labour/monthly/QGP125.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/CellStyle.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "workforce/MonthGridColumns.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>

using namespace insa;
using forms::Builder;
using insa::labour::monthly::kDayPrefix;

namespace {

// Matches the two columns given to rgrDef, LAB_NO and LAB_K_NAME. The base form and the grid both
// receive it, so a further fixed column means changing this number as well.
constexpr int kFixedColumns = 2;

// The flag columns of the marks rows below the labourers.
const char *const kMarksColumns[] = { "TEAM_APPR_YN", "BON_APPR_YN", "AFF_APPR_YN", "FINA_APPR_YN" };

} // namespace

// Builds the search field, the toolbar range and the two grids side by side. The plan grid gets
// only its two labourer columns here, because the day columns depend on a month and are added
// later through prSetGridColumn.
TfrmQGS295::TfrmQGS295(QWidget *parent)
    : TfrmPlanApprovalForm(parent, People::Labourers, kFixedColumns)
{
    setObjectName(QStringLiteral("frmQGS295"));
    setWindowTitle(QStringLiteral("노무자 계획근태 결재"));
    Builder s(panSearch);
    medSearchPLAN_MONT = s.maskEdit(
        QStringLiteral("medSearchPLAN_MONT"), QStringLiteral("계획년월"), QStringLiteral("9999-99;0;_"), 70);
    // The approval range and the personnel box stand in the toolbar: editable in every mode.
    auto *range = new widgets::Panel(panButtons);
    range->setObjectName(QStringLiteral("panRange"));
    auto *rangeLayout = new QHBoxLayout(range);
    rangeLayout->setContentsMargins(0, 0, 0, 0);
    range->setContentLayout(rangeLayout);
    Builder r(range, rangeLayout);
    medSearchWORK_BGN_DATE_From = r.maskEdit(QStringLiteral("medSearchWORK_BGN_DATE_From"), QStringLiteral("결재기간"),
        QStringLiteral("!9999/99/99;0;_"), 80);
    medSearchWORK_END_DATE_From = r.maskEdit(
        QStringLiteral("medSearchWORK_END_DATE_From"), QStringLiteral("~"), QStringLiteral("!9999/99/99;0;_"), 80);
    grpAppr = r.add<QGroupBox>(QStringLiteral("grpAppr"));
    auto *apprLayout = new QHBoxLayout(grpAppr);
    apprLayout->setContentsMargins(4, 0, 4, 0);
    chkAppr = new widgets::CheckBox(grpAppr);
    chkAppr->setObjectName(QStringLiteral("chkAppr"));
    chkAppr->setText(QStringLiteral("인사"));
    apprLayout->addWidget(chkAppr);
    // Index 0 puts the range ahead of whatever the toolbar layout already holds.
    panButtons->contentLayout()->insertWidget(0, range);

    Builder disp(panDisp);
    auto lists = disp.row();
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    rgrDept = lists.grid(QStringLiteral("rgrDept"), cdsDept,
        { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 150 },
            { QStringLiteral("LAB_CNT"), QStringLiteral("인원"), 40 }, labour::hiddenColumn("DEPT_CODE") });
    // The visible columns need 150 + 40 = 190 pixels, so the cap of 220 leaves a little room and
    // keeps the department list from taking width from the day grid.
    rgrDept->setMaximumWidth(220);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // The rows stay listed when browsing ends; an empty list is counted without closing it.
    AddList(cdsDef, AtBrowseEnd::Keep);
    CloseEmptyList = false;
    rgrDef = lists.grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("LAB_NO"), QStringLiteral("사원번호"), 75 },
            { QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 60 } });
    rgrDef->setFixedColumns(kFixedColumns);
    labour::monthly::dropTrailingStretch(lists.layout());
    // Plans are not typed over in this form; the approval buttons are the way it changes data.
    for (widgets::Grid *g : { rgrDept, rgrDef })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);

    addApprovalButtons(true);
    BitBtn1 = addBarButton(QStringLiteral("BitBtn1"), QStringLiteral("계획표출력(OT)"));
    connect(BitBtn1, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQGS295::BitBtn1Click));
}

// Prepares the form once. When startPlanForm returns false the rest is skipped, so neither the day
// columns nor the approval range is set up. The columns are built from the month field, which is
// why that step follows startPlanForm.
void TfrmQGS295::FormCreate()
{
    TfrmZQI020::FormCreate();
    HideRecordTools(this);
    AllowExcel = 0;
    bbtExcel->hide();
    if (!startPlanForm())
        return;
    prSetGridColumn();
    // The approval range: the planning week that holds the server's date.
    readPlanningWeek(true);
    RefreshListState();
}

void TfrmQGS295::prSetGridColumn()
{
    buildPeriodColumns(medSearchPLAN_MONT->text());
}

// SQL expression for a labourer's department as of the period's last day, so somebody who moved
// during the period is listed under one department. The text contains :pTO_DATE, so a statement
// using it must bind that name. The department count and the plan rows both use it, which keeps
// LAB_CNT in line with the labourers listed.
QString TfrmQGS295::labDeptSql(const QString &alias) const
{
    return labour::LabDeptAtSql(alias, QStringLiteral(":pTO_DATE"));
}

// The approval buttons follow the user's duties and the list.
void TfrmQGS295::ListStateSet()
{
    const bool hr = isHr();
    // These two buttons need an open list as well as the HR right, whereas the team buttons below
    // depend on duties alone; their handlers test listed() themselves.
    const bool approver = listed() && hr;
    bbtApproveComplete->setVisible(approver);
    bbtApproveCancel->setVisible(approver);
    const bool team = hasDuty("90") || hr || hasDuty("04");
    for (QWidget *w :
        std::initializer_list<QWidget *> { bbtTEAMApproveComplete, bbtTeamApproveCancel, grpAppr, chkAppr })
        w->setVisible(team);
    // Must stay last, because it overrides the visibility set above: duty 14 or 17 shows both
    // approval buttons even without a list and hides the personnel box.
    if (hasDuty("14") || hasDuty("17")) {
        bbtApproveComplete->show();
        bbtApproveCancel->show();
        grpAppr->hide();
        chkAppr->hide();
    }
}

// Reloads the departments and then the first one's plans. An unacceptable month sets Mode to 0 and
// ends before the queries. The columns are rebuilt before the rows are read, since the plan query
// selects one value per day of the period.
void TfrmQGS295::DoSearch()
{
    if (!attendance::checkSearchMonth(medSearchPLAN_MONT)) {
        Mode = 0;
        RefreshListState();
        return;
    }
    RefreshListState();
    prSetGridColumn();
    const QString rights
        = DeptRightsFilter(RightAll, 2, {}, true, QStringLiteral("A"), {}, {}, WorkVar.FromDate, WorkVar.ToDate);
    // LABS holds labourers employed during some part of the period: begun by its last day and not
    // ended before its first. For a period from the 1st to the 31st, an end date on the 1st still
    // counts, one on the day before does not, and an empty one means still employed. Departments
    // without labourers stay listed with a count of 0. The rights condition brings its own AND, so
    // a blank one adds nothing.
    const QString sql = QStringLiteral(
        "WITH LABS AS (SELECT %1 AS DEPT FROM QG010MS L WHERE COALESCE(L.DEPT_CODE, '') > '0' AND "
        "COALESCE(L.LAB_BGN_DATE, '') <> '' "
        "AND L.LAB_BGN_DATE <= :pTO_DATE AND (COALESCE(L.LAB_END_DATE, '') = '' OR L.LAB_END_DATE >= :pFROM_DATE)) "
        "SELECT A.SORT_ORD, A.DEPT_CODE, A.DEPT_NAME, A.R_SECT_CODE, A.R_NAME, A.R_CODE, "
        "(SELECT COUNT(*) FROM LABS X WHERE X.DEPT = A.DEPT_CODE) AS LAB_CNT "
        "FROM %2 A WHERE A.DEPT_TYPE NOT IN ('0', '1') %3 ORDER BY A.SORT_ORD, A.DEPT_CODE")
                            .arg(labDeptSql(QStringLiteral("L")), DeptAsOfSQL(SqlExpr(":pTO_DATE"), false, true),
                                rights.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + rights);
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pFROM_DATE"), WorkVar.FromDate);
    qryQuery->bind(QStringLiteral("pTO_DATE"), WorkVar.ToDate);
    qryQuery->exec();
    labour::fillList(cdsDept, *qryQuery);
    // With no department to show, the plan list is closed too, so rows of an earlier search do not
    // remain.
    if (cdsDept->isEmpty()) {
        cdsDept->close();
        cdsDef->close();
    } else {
        cdsDept->first();
        cdsDefAfterScroll();
    }
    RefreshListState();
}

// Loads the plan grid for the current row of cdsDept, not of cdsDef: first one row per labourer,
// then the marks rows beneath them. Does nothing while the department list is closed or empty.
void TfrmQGS295::cdsDefAfterScroll()
{
    if (!cdsDept->isActive() || cdsDept->isEmpty())
        return;
    const QString deptCode = dept("DEPT_CODE");
    // Day cells show just the first two characters of the kind's name.
    const QString kind = QStringLiteral("SUBSTR(%1, 1, 2)")
                             .arg(procs::labour::workKindNameSql(
                                 QStringLiteral("P.WORK_KIND"), procs::labour::KindView::ApprovalGrid));
    // The plan conditions sit in the join, not in WHERE, so labourers without plans still get a
    // row. Plans stop at the labourer's end date: if he leaves on the 15th, those from the 16th on
    // are dropped. An end date after the period would let later plans in, hence the second test
    // against :pTO_DATE. With no days in the period the comma before the day columns goes as well.
    const QString sql = QStringLiteral(
        "SELECT L.LAB_NO, L.LAB_K_NAME%1 FROM QG010MS L LEFT JOIN QG115MS P ON P.LAB_NO = L.LAB_NO "
        "AND P.PLAN_DATE >= :pFROM_DATE AND P.PLAN_DATE <= COALESCE(NULLIF(L.LAB_END_DATE, ''), :pTO_DATE) "
        "AND P.PLAN_DATE <= :pTO_DATE "
        "WHERE %2 = :pDEPT_CODE AND COALESCE(L.DEPT_CODE, '') > '0' AND COALESCE(L.LAB_BGN_DATE, '') <> '' "
        "AND L.LAB_BGN_DATE <= :pTO_DATE AND (COALESCE(L.LAB_END_DATE, '') = '' OR L.LAB_END_DATE >= :pFROM_DATE) "
        "GROUP BY L.LAB_NO, L.LAB_K_NAME ORDER BY L.LAB_K_NAME, L.LAB_NO")
                            .arg(PeriodDays.dayCount() ? QStringLiteral(", ")
                                        + PeriodDays.select(kDayPrefix, QStringLiteral("P.PLAN_DATE"), kind)
                                                       : QString(),
                                labDeptSql(QStringLiteral("L")));
    db::Query q(dbsDB(), sql);
    q.bind(QStringLiteral("pDEPT_CODE"), deptCode)
        .bind(QStringLiteral("pFROM_DATE"), WorkVar.FromDate)
        .bind(QStringLiteral("pTO_DATE"), WorkVar.ToDate);
    openPlanRows(q);

    // The marks of each day over the department's plan rows of the month, of the labourers whose
    // wage row places them there: the others are never approved, so they do not count.
    QStringList marks;
    // One aggregated mark per flag column, in the order of kMarksColumns; the query groups them
    // into one row per plan date.
    for (const char *column : kMarksColumns)
        marks << lib::flagGroupMarkSql(lib::MarkOver::AllApproved, QStringLiteral("P.") + QLatin1String(column));
    db::Query mq(dbsDB(),
        QStringLiteral("SELECT P.PLAN_DATE, %1 FROM QG115MS P JOIN QG010MS L ON L.LAB_NO = P.LAB_NO "
                       "WHERE P.PLAN_MONT = :pPLAN_MONT AND P.PLAN_DATE BETWEEN :pFROM_DATE AND :pTO_DATE "
                       "AND %2 = :pDEPT_CODE GROUP BY P.PLAN_DATE")
            .arg(marks.join(QStringLiteral(", ")),
                labour::LabWageColumnAtSql(
                    QStringLiteral("AFF_DEPT"), QStringLiteral("L.LAB_NO"), QStringLiteral(":pTO_DATE"))));
    mq.bind(QStringLiteral("pDEPT_CODE"), deptCode)
        .bind(QStringLiteral("pPLAN_MONT"), WorkVar.Month)
        .bind(QStringLiteral("pFROM_DATE"), WorkVar.FromDate)
        .bind(QStringLiteral("pTO_DATE"), WorkVar.ToDate);
    // The caption is passed four times, once for each entry of kMarksColumns; keep the two in
    // step.
    const QString check = QStringLiteral("확인");
    appendMarksRows(
        readDayMarks(mq), QStringLiteral("LAB_NO"), QStringLiteral("LAB_K_NAME"), { check, check, check, check });
    // Comes after the marks rows are appended. A return added between openPlanRows and this line
    // would skip it.
    cdsDef->enableControls();
    if (Mode != 0)
        RefreshListState();
}

// Sets the team approval over the toolbar range. Only the final approval, FINA_APPR_YN, blocks it
// here; marks in BON_APPR_YN or AFF_APPR_YN are not tested.
void TfrmQGS295::bbtTEAMApproveCompleteClick()
{
    Period r;
    if (!listed() || !approvalPeriod(r))
        return;
    if (periodHas(r, { QStringLiteral("FINA_APPR_YN") })) {
        MsgBox(QStringLiteral("[%1] 이미 계획근태  결재가 완료 되었습니다.").arg(medSearchPLAN_MONT->editText()),
            QStringLiteral("계획근태 결재불가"), MsgError);
        return;
    }
    runTeamApproval(r, true);
}

// Counterpart of the team approval, with the same guards; the false passed to runTeamApproval
// makes it a withdrawal.
void TfrmQGS295::bbtTeamApproveCancelClick()
{
    Period r;
    if (!listed() || !approvalPeriod(r))
        return;
    if (periodHas(r, { QStringLiteral("FINA_APPR_YN") })) {
        MsgBox(QStringLiteral("최종결재가 완료되어 결재 취소가 되지 않았습니다."), QStringLiteral("계획근태 결재불가"),
            MsgError);
        return;
    }
    runTeamApproval(r, false);
}

// Approves at a level above the team. The level is not picked directly: it follows from the HR
// right, the personnel box and the duties.
void TfrmQGS295::bbtApproveCompleteClick()
{
    Period r;
    if (!listed() || !approvalPeriod(r))
        return;
    if (periodHas(r, { QStringLiteral("AFF_APPR_YN"), QStringLiteral("FINA_APPR_YN") })) {
        MsgBox(QStringLiteral("이미 인사부서 결재가 완료 되었습니다."), QStringLiteral("결재불가"), MsgError);
        return;
    }
    const bool hr = isHr();
    // The default is BON_APPR_YN with the section of the current department. An HR user with the
    // box checked gets an empty path and FINA_APPR_YN with duty 14, otherwise AFF_APPR_YN.
    // Somebody with duty 14 but without the HR right keeps the default, and a user with neither
    // the HR right nor duty 14 or 17 is refused.
    QString column = QStringLiteral("BON_APPR_YN");
    QString path = dept("R_SECT_CODE");
    if (hr && chkAppr->isChecked()) {
        column = hasDuty("14") ? QStringLiteral("FINA_APPR_YN") : QStringLiteral("AFF_APPR_YN");
        path.clear();
    } else if (!hr && !hasDuty("14") && !hasDuty("17")) {
        MsgBox(QStringLiteral("결재구분을 확인하세요."), QStringLiteral("결재불가"), MsgError);
        return;
    }
    runLevelApproval(r, true, path, column);
}

void TfrmQGS295::bbtApproveCancelClick()
{
    Period r;
    if (!listed() || !approvalPeriod(r))
        return;
    const bool hr = isHr();
    // False only for an HR user without duty 14, who skips the test for later approvals. An HR
    // user with duty 14 and users outside HR are stopped once either mark is found.
    const bool checked = !(hr && !hasDuty("14"));
    if (checked
        && (periodHas(r, { QStringLiteral("FINA_APPR_YN") }) || periodHas(r, { QStringLiteral("AFF_APPR_YN") }))) {
        MsgBox(QStringLiteral("이미 인사부서 최종 결재가 되었습니다.."), QStringLiteral("결재취소불가"), MsgError);
        return;
    }
    // The same choice as in bbtApproveCompleteClick, so that withdrawal addresses the column and
    // path that approval used. Change both together.
    QString column = QStringLiteral("BON_APPR_YN");
    QString path = dept("R_SECT_CODE");
    if (hr && chkAppr->isChecked()) {
        column = hasDuty("14") ? QStringLiteral("FINA_APPR_YN") : QStringLiteral("AFF_APPR_YN");
        path.clear();
    } else if (!hr && !hasDuty("14") && !hasDuty("17")) {
        MsgBox(QStringLiteral("결재구분을 확인하세요."), QStringLiteral("결재취소불가"), MsgError);
        return;
    }
    runLevelApproval(r, false, path, column);
}

// Opens the report for the current department over the toolbar's approval range, not the searched
// month. OpenReport takes no arguments, so the kind and parameters must be set before it. The
// parameters go by position: from, to, department code, department name.
void TfrmQGS295::BitBtn1Click()
{
    auto *viewer = new TfrmQGP125();
    viewer->ReportKind = QStringLiteral("1");
    viewer->ReportParams
        = forms::ReportParamString({ medSearchWORK_BGN_DATE_From->text(), medSearchWORK_END_DATE_From->text(),
                                       dept("DEPT_CODE"), dept("DEPT_NAME") },
            forms::ParamJoin::Adjacent);
    viewer->OpenReport();
    viewer->show();
}
