#include "labour/overtime/QGI275.h"

#include "database/procs/attendance/ProcSupport.h"
#include "database/procs/labour/attendance/LabourApproval.h"
#include "database/procs/labour/records/LabourSql.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportLauncher.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/MsgBox.h"
#include "labour/overtime/LabourOtApproval.h"
#include "labour/overtime/LabourOtDay.h"
#include "labour/overtime/QGP275.h"
#include "overtime/OtApproval.h"
#include "overtime/OtEntry.h"
#include "overtime/QBI075.h"
#include "platform/data/DataSet.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>

using namespace insa;
using forms::Builder;
using procs::labour::DayLevel;

namespace {

const QString kTotalLabNo = QStringLiteral("99999999");

} // namespace

TfrmQGI275::TfrmQGI275(QWidget *parent)
    : TfrmZQI020(parent)
{
    setObjectName(QStringLiteral("frmQGI275"));
    setWindowTitle(QStringLiteral("근로자 OT결재"));
    Builder s(panSearch);
    medSearchWORK_MONT = s.maskEdit(
        QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"), QStringLiteral("9999-99;0;_"), 70);

    Builder disp(panDisp);
    overtime::addOtDayLists(this, disp,
        { { { QStringLiteral("FINA_APPR_OX"), QStringLiteral("최종"), 35 } }, 210,
            { { QStringLiteral("TEAM_APPR_OX"), QStringLiteral("팀장"), 40 },
                { QStringLiteral("BON_APPR_OX"), QStringLiteral("본부장"), 45 } },
            310,
            { { QStringLiteral("LAB_NO"), QStringLiteral("사원번호"), 70 },
                { QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 60 },
                { QStringLiteral("CONT_NAME"), QStringLiteral("직위"), 55 },
                { QStringLiteral("ACCT_NAME"), QStringLiteral("회계부서"), 80 },
                { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 60 },
                { QStringLiteral("BGN_TIME"), QStringLiteral("실출근시간"), 70 },
                { QStringLiteral("END_TIME"), QStringLiteral("실퇴근시간"), 70 },
                { QStringLiteral("DAY_E_OT"), QStringLiteral("연장"), 40 },
                { QStringLiteral("DAY_N_OT"), QStringLiteral("심야"), 40 },
                { QStringLiteral("OT_REAS"), QStringLiteral("사유"), 120 },
                { QStringLiteral("BIGO"), QStringLiteral("근무지"), 80 },
                { QStringLiteral("SECT_APPR_OX"), QStringLiteral("팀장"), 40 },
                { QStringLiteral("BON_APPR_OX"), QStringLiteral("본부장"), 45 },
                { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사"), 40 },
                { QStringLiteral("FINA_APPR_OX"), QStringLiteral("최종"), 40 } },
            QStringLiteral("AFFR_NAME") },
        *this);

    Builder in(panInput);
    overtime::addOtDayHeader(in, *this);
    dedWORK_S_TIME = in.dbEdit(
        QStringLiteral("dedWORK_S_TIME"), QStringLiteral("출근시간"), cdsDef, QStringLiteral("WORK_S_TIME"), 60);
    dedWORK_E_TIME = in.dbEdit(
        QStringLiteral("dedWORK_E_TIME"), QStringLiteral("퇴근시간"), cdsDef, QStringLiteral("WORK_E_TIME"), 60);
    dedDAY_E_OT
        = in.dbEdit(QStringLiteral("dedDAY_E_OT"), QStringLiteral("연장시간"), cdsDef, QStringLiteral("DAY_E_OT"), 60);
    dedDAY_N_OT
        = in.dbEdit(QStringLiteral("dedDAY_N_OT"), QStringLiteral("심야시간"), cdsDef, QStringLiteral("DAY_N_OT"), 60);
    for (widgets::DBEdit *e : { dedWORK_S_TIME, dedWORK_E_TIME, dedDAY_E_OT, dedDAY_N_OT })
        e->setReadOnly(true);

    Builder buttons(panButtons);
    bbtApproveComplete = buttons.button(QStringLiteral("bbtApproveComplete"), QStringLiteral("결재"));
    bbtApproveCancel = buttons.button(QStringLiteral("bbtApproveCancel"), QStringLiteral("결재취소"));
    grpAppr = overtime::addCheckGroup(
        buttons, QStringLiteral("grpAppr"), chkAppr, QStringLiteral("chkAppr"), QStringLiteral("인사"));
    grpAppr_Bon = overtime::addCheckGroup(buttons, QStringLiteral("grpAppr_Bon"), chkAppr_Bon,
        QStringLiteral("chkAppr_Bon"), QStringLiteral("인사_본부"));
    chkBu = buttons.check(QStringLiteral("chkBu"), QStringLiteral("집계표"));
    bbtOTPrint = buttons.button(QStringLiteral("bbtOTPrint"), QStringLiteral("신청현황"));
    bbtOTREPrint = buttons.button(QStringLiteral("bbtOTREPrint"), QStringLiteral("결과현황"));
    bbtOTOLDPrint = buttons.button(QStringLiteral("bbtOTOLDPrint"), QStringLiteral("신청현황(OLD)"));
    // Search, Cancel and Close; "삭제" for personnel users; the input panel shows the current row.
    HideRecordTools(this);
    AllowDelete = 1;
    panInput->show();
    bbtExcel->hide();
    connect(bbtApproveComplete, &QAbstractButton::clicked, this,
        widgets::handler(this, &TfrmQGI275::bbtApproveCompleteClick));
    connect(
        bbtApproveCancel, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQGI275::bbtApproveCancelClick));
    connect(bbtOTPrint, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQGI275::bbtOTPrintClick));
    connect(bbtOTREPrint, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQGI275::bbtOTREPrintClick));
    connect(bbtOTOLDPrint, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQGI275::bbtOTOLDPrintClick));
    connect(rgrDef, &widgets::Grid::titleClicked, this, widgets::handler(this, &TfrmQGI275::rgrDefColumnTitleClick));
}

void TfrmQGI275::FormCreate()
{
    TfrmZQI020::FormCreate();
    AfterScroll(cdsDef) = [this](QObject *sender) { cdsDefAfterScroll(sender); };
    // The weekday colours and open marks of the approval by date; a department whose counted
    // labourers do not all have an application is written blue.
    OnDrawCell(rgrDate) = [](QObject *sender, int row, int column, widgets::CellStyle &style) {
        TfrmQBI075::DrawApprovalCell(sender, row, column, style);
        auto *grid = qobject_cast<widgets::Grid *>(sender);
        if (grid && grid->dataSet() && grid->dataSet()->findField(QStringLiteral("EXIST_YN"))
            && grid->dataSet()->textAt(row, grid->dataSet()->fieldByName(QStringLiteral("EXIST_YN")).index()) == u"N")
            style.foreground = QColor(0, 0, 255);
    };
    InitFormControls(this, nullptr, nullptr, nullptr, nullptr, cdsDef, rgrDate);
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    m_users = lib::ApprovalUsers::readLabour(dbsDB());
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    TrackSelection = true;
    RefreshApprovalButtons();
}

QString TfrmQGI275::day() const
{
    return cdsDate->isActive() && !cdsDate->isEmpty() ? cdsDate->fieldByName(QStringLiteral("FDATE")).asString()
                                                      : QString();
}

QString TfrmQGI275::deptField(const char *name) const
{
    return cdsDept->isActive() && !cdsDept->isEmpty() ? cdsDept->fieldByName(QLatin1String(name)).asString()
                                                      : QString();
}

QString TfrmQGI275::shownMonth() const
{
    return WorkVar.Month.left(4) + u'-' + WorkVar.Month.mid(4);
}

bool TfrmQGI275::isHr() const
{
    return HasDeptRight(RightAffiliation, {});
}

bool TfrmQGI275::hasDuty(const char *duty) const
{
    return HasDeptRight(RightManager, {}, QLatin1String(duty));
}

DayLevel TfrmQGI275::level(bool approving) const
{
    procs::labour::DayApprover who;
    who.hr = isHr();
    who.hrTicked = who.hr && chkAppr->isChecked();
    who.hrDivisionTicked = who.hr && chkAppr_Bon->isChecked() && !grpAppr_Bon->isHidden();
    for (const char *duty : { "04", "08", "14", "17", "90" })
        if (hasDuty(duty))
            who.duties.insert(QLatin1String(duty));
    who.teamLike = m_users.isTeamLike(SessionEmpNo);
    return labour::SelectLabourOtDayLevel(who, deptField("R_CODE"), approving);
}

void TfrmQGI275::DoSearch()
{
    QString month;
    if (!overtime::acceptSearchMonth(*this, medSearchWORK_MONT, month))
        return;
    // A search from the button starts on today; the one after an action keeps the rows.
    if (TrackSelection) {
        LastDate.clear();
        LastDeptCode.clear();
        LastLabNo.clear();
    }
    InitWorkVar(WorkVar, month, this);
    if (LastDate.isEmpty())
        LastDate = WorkVar.Today;
    m_rightsFilter = DeptRightsFilter(519, 2, {}, true, QStringLiteral("A"), {}, {}, WorkVar.FromDate, WorkVar.ToDate);
    qryQuery->prepare(TfrmLabourOtDay::DateListSQL(TfrmLabourOtDay::Screen::Application, month, WorkVar.PayDay));
    qryQuery->bind(QStringLiteral("pFROM"), WorkVar.FromDate).bind(QStringLiteral("pTO"), WorkVar.ToDate);
    qryQuery->exec();
    TrackSelection = false;
    cdsDate->open(*qryQuery);
    qryQuery->close();
    if (cdsDate->isEmpty()) {
        cdsDef->close();
        cdsDept->close();
        cdsDate->close();
    } else if (!cdsDate->locate(QStringLiteral("FDATE"), { LastDate })) {
        cdsDate->first();
        cdsDefAfterScroll(cdsDate);
    }
    TrackSelection = true;
    RefreshApprovalButtons();
}

void TfrmQGI275::cdsDefAfterScroll(QObject *sender)
{
    if (sender == cdsDate) {
        if (TrackSelection)
            LastDate = day();
        readDepartments();
    } else if (sender == cdsDept) {
        if (TrackSelection && cdsDept->isActive() && !cdsDept->isEmpty())
            LastDeptCode = deptField("AFF_CODE");
        readRows();
    } else if (sender == cdsDef) {
        if (TrackSelection && cdsDef->isActive() && !cdsDef->isEmpty())
            LastLabNo = cdsDef->fieldByName(QStringLiteral("LAB_NO")).asString();
    }
}

QString TfrmQGI275::DepartmentsSQL(const QString &rightsFilter)
{
    const QString dept = procs::attendance::labourerWageDeptSql(QStringLiteral("L"), QStringLiteral(":pDAY"));
    // The counted labourers (under contract, with a wage row) of each department and their
    // applications of the day; the marks compare the first 16 characters of the paths.
    return QStringLiteral(
        "WITH LABS AS (SELECT L.LAB_NO, %1 AS DEPT FROM QG010MS L WHERE %2 AND EXISTS (SELECT 1 FROM QG060MS W "
        "WHERE W.LAB_NO = L.LAB_NO AND W.STAN_DATE <= :pDAY)), "
        "OT AS (SELECT X.DEPT, SUBSTR(T.R_CODE, 1, 16) AS SECT, Q.SECT_APPR_YN, Q.BON_APPR_YN FROM LABS X "
        "JOIN QG105MS Q ON Q.LAB_NO = X.LAB_NO AND Q.LAB_DATE = :pDAY LEFT JOIN QA160MS_DATE T ON T.DEPT_CODE = X.DEPT "
        "AND T.DEPT_AFF_YN = 'Y' AND T.BGN_DATE <= :pDAY AND T.END_DATE >= :pDAY), "
        "CNT AS (SELECT X.DEPT, COUNT(*) AS EMP_CNT, SUM(CASE WHEN EXISTS (SELECT 1 FROM QG105MS Q WHERE Q.LAB_NO = "
        "X.LAB_NO "
        "AND Q.LAB_DATE = :pDAY) THEN 1 ELSE 0 END) AS REG_CNT FROM LABS X GROUP BY X.DEPT) "
        "SELECT A.SORT_ORD, A.DEPT_CODE AS AFF_CODE, A.DEPT_NAME AS AFF_NAME, A.R_NAME AS AFFR_NAME, A.R_CODE, "
        "SUBSTR(A.R_CODE, 1, 16) AS R_TEAM_CODE, BU.AFF_DEPT_NAME AS BU_NAME, C.EMP_CNT, "
        "CASE WHEN C.REG_CNT = C.EMP_CNT THEN 'Y' ELSE 'N' END AS EXIST_YN, "
        "(SELECT MAX(COALESCE(O.SECT_APPR_YN, 'N')) FROM OT O WHERE O.DEPT = A.DEPT_CODE) AS TEAM_APPR_YN, "
        "(SELECT %3 FROM OT O WHERE O.DEPT = A.DEPT_CODE) AS TEAM_APPR_OX, "
        "(SELECT MAX(COALESCE(O.BON_APPR_YN, 'N')) FROM OT O WHERE O.DEPT = A.DEPT_CODE) AS BON_APPR_YN, "
        "(SELECT %4 FROM OT O WHERE O.DEPT = A.DEPT_CODE) AS BON_APPR_OX, "
        "CASE WHEN EXISTS (SELECT 1 FROM OT O WHERE O.SECT = SUBSTR(A.R_CODE, 1, 16)) THEN 'Y' ELSE 'N' END AS "
        "PART_APPR_YN, "
        "CASE WHEN EXISTS (SELECT 1 FROM OT O WHERE O.SECT = SUBSTR(A.R_CODE, 1, 16)) THEN '%5' ELSE '%6' END AS "
        "PART_APPR_OX "
        "FROM %7 A JOIN CNT C ON C.DEPT = A.DEPT_CODE LEFT JOIN QA160MS BU ON BU.AFF_DEPT_CODE = SUBSTR(A.R_CODE, 13, "
        "4) "
        "WHERE A.DEPT_TYPE NOT IN ('0', '1') AND C.EMP_CNT > 0%8 ORDER BY A.SORT_ORD, A.DEPT_CODE")
        .arg(dept, labour::UnderContractSql(QStringLiteral("L"), QStringLiteral(":pDAY")),
            lib::flagGroupMarkSql(lib::MarkOver::NoneOpen, QStringLiteral("O.SECT_APPR_YN")),
            lib::flagGroupMarkSql(lib::MarkOver::NoneOpen, QStringLiteral("O.BON_APPR_YN")), lib::kMarkYes,
            lib::kMarkNo, DeptAsOfSQL(SqlExpr(QStringLiteral(":pDAY")), false, true),
            rightsFilter.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + rightsFilter);
}

QString TfrmQGI275::LabourerRowsSQL()
{
    // The application screen's rows of the department, kept to the labourers under contract with
    // an application of the day.
    return QStringLiteral("SELECT X.* FROM (")
        + TfrmLabourOtDay::LabourerRowsSQL(TfrmLabourOtDay::Screen::Application, true)
        + QStringLiteral(") X WHERE X.REG_YN = 'Y' AND EXISTS (SELECT 1 FROM QG010MS L WHERE L.LAB_NO = X.LAB_NO AND ")
        + labour::UnderContractSql(QStringLiteral("L"), QStringLiteral(":pDAY"))
        + QStringLiteral(") ORDER BY X.LAB_NO");
}

void TfrmQGI275::readDepartments()
{
    cdsDef->close();
    cdsDept->close();
    if (day().isEmpty())
        return;
    qryQuery->prepare(DepartmentsSQL(m_rightsFilter));
    qryQuery->bind(QStringLiteral("pDAY"), day());
    qryQuery->exec();
    const bool track = TrackSelection;
    TrackSelection = false;
    cdsDept->open(*qryQuery);
    qryQuery->close();
    if (cdsDept->isEmpty()) {
        cdsDept->close();
    } else if (LastDeptCode.isEmpty() || !cdsDept->locate(QStringLiteral("AFF_CODE"), { LastDeptCode })) {
        cdsDept->first();
        cdsDefAfterScroll(cdsDept);
    }
    TrackSelection = track;
}

void TfrmQGI275::readRows()
{
    cdsDef->close();
    const QString dept = deptField("AFF_CODE");
    if (dept.isEmpty())
        return;
    qryQuery->prepare(LabourerRowsSQL());
    qryQuery->bind(QStringLiteral("pDAY"), day()).bind(QStringLiteral("pDEPT_CODE"), dept);
    qryQuery->exec();
    const bool track = TrackSelection;
    TrackSelection = false;
    cdsDef->open(*qryQuery);
    qryQuery->close();
    for (const char *time : { "BGN_TIME", "END_TIME", "WORK_S_TIME", "WORK_E_TIME" })
        cdsDef->fieldByName(QLatin1String(time)).setEditMask(QStringLiteral("99:99;0;"));
    appendTotalRow();
    if (!cdsDef->isEmpty() && (LastLabNo.isEmpty() || !cdsDef->locate(QStringLiteral("LAB_NO"), { LastLabNo })))
        cdsDef->first();
    TrackSelection = track;
    if (Mode != 0)
        RefreshApprovalButtons();
}

void TfrmQGI275::appendTotalRow()
{
    if (cdsDef->isEmpty())
        return;
    Decimal extended, night;
    const int e = cdsDef->fieldByName(QStringLiteral("DAY_E_OT")).index();
    const int n = cdsDef->fieldByName(QStringLiteral("DAY_N_OT")).index();
    for (int row = 0; row < cdsDef->recordCount(); ++row) {
        extended = extended + Decimal::parse(cdsDef->textAt(row, e)).value_or(Decimal {});
        night = night + Decimal::parse(cdsDef->textAt(row, n)).value_or(Decimal {});
    }
    const QString planDate = cdsDef->fieldByName(QStringLiteral("PLAN_DATE")).asString();
    cdsDef->append();
    cdsDef->fieldByName(QStringLiteral("LAB_NO")).setAsString(kTotalLabNo);
    cdsDef->fieldByName(QStringLiteral("LAB_K_NAME")).setAsString(QStringLiteral("합계"));
    cdsDef->fieldByName(QStringLiteral("PLAN_DATE")).setAsString(planDate);
    cdsDef->fieldByName(QStringLiteral("DAY_E_OT")).setAsString(extended.toString());
    cdsDef->fieldByName(QStringLiteral("DAY_N_OT")).setAsString(night.toString());
    cdsDef->post();
    cdsDef->first();
}

void TfrmQGI275::DoCancel()
{
    if (Mode == 0) {
        cdsDef->close();
        cdsDept->close();
        cdsDate->close();
    }
    RefreshApprovalButtons();
}

void TfrmQGI275::RefreshApprovalButtons()
{
    ShowRecordCount(RecordCount, cdsDef, this, nullptr, true);
    grpAppr_Bon->hide();
    const bool hrLists = Mode != 0 && cdsDept->isActive() && !cdsDept->isEmpty() && isHr();
    if (hrLists) {
        bbtDelete->show();
        grpAppr->show();
        grpAppr_Bon->setVisible(!hasDuty("14"));
    } else if (Mode == 0) {
        bbtDelete->hide();
        grpAppr->hide();
    }
    bbtApproveComplete->setEnabled(true);
    bbtApproveCancel->setEnabled(true);
    SetButtonState();
}

bool TfrmQGI275::CheckOtOpen(const QString &action)
{
    return ::CheckOtOpen(WorkVar, action);
}

bool TfrmQGI275::refuse(const QString &text, const QString &caption)
{
    MsgBox(text, caption, MsgError);
    return true;
}

bool TfrmQGI275::refuseRestricted()
{
    if (!m_users.isRestricted(SessionEmpNo) || m_users.restrictedDepts.contains(deptField("AFF_CODE")))
        return false;
    return refuse(QStringLiteral("결재부서를 확인하세요."), QStringLiteral("결재불가"));
}

bool TfrmQGI275::dayHas(const QString &column) const
{
    procs::attendance::ApprovalChange probe;
    probe.table = procs::attendance::ApprovalTable::LabourOvertime;
    probe.deptSource = procs::attendance::DeptSource::WageDept;
    probe.column = column;
    probe.fromDate = probe.toDate = day();
    probe.blockers = { column };
    return procs::attendance::HigherLevelStands(dbsDB(), probe);
}

QString TfrmQGI275::question(const DayLevel &lvl, const QString &head, const QString &verb) const
{
    QString text = head + day() + u'\r';
    // The department line stays empty on the personnel level.
    if (lvl.namesDept) {
        QString name;
        if (!lvl.prefix.isEmpty()) {
            db::Query q(dbsDB(),
                QStringLiteral("SELECT ")
                    + DeptPathSQL(SqlExpr(QStringLiteral(":pDEPT")), day(), QStringLiteral("DEPT_NAME"), true));
            q.bind(QStringLiteral("pDEPT"), lvl.prefix.right(4)).exec();
            name = q.next() ? q.str(0) : QString();
        }
        text += QStringLiteral("결재부서 : ") + name;
    }
    return text + QStringLiteral("\rOT ") + verb
        + QStringLiteral("하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)");
}

void TfrmQGI275::run(const DayLevel &lvl, bool approve, const QString &waitText)
{
    widgets::WaitWindowGuard wait(waitText);
    overtime::OtApprovalRequest request;
    request.table = procs::attendance::ApprovalTable::LabourOvertime;
    request.column = lvl.column;
    request.approve = approve;
    request.scope = lvl.prefix;
    request.fromDate = request.toDate = day();
    request.orderDate = request.treeDate = day();
    request.userEmpNo = SessionEmpNo;
    request.userIp = LocalIP;
    overtime::ApplyOtApproval(dbsDB(), request);
    TrackSelection = false;
    DoSearch();
}

void TfrmQGI275::bbtApproveCompleteClick()
{
    if (!cdsDept->isActive() || cdsDept->isEmpty())
        return;
    if (!CheckOtOpen(QStringLiteral("결재")) || refuseRestricted())
        return;
    const QString d = day();
    const DayLevel lvl = level(true);
    // The final level needs the personnel level on its rows, so a personnel approval of the day
    // stops every level but the final one.
    if (lvl.column != overtime::kOtFinalColumn && dayHas(overtime::kOtHrColumn)) {
        refuse(QStringLiteral("[") + shownMonth() + QStringLiteral("] 이미 인사부서 OT 결재가 완료 되었습니다."),
            QStringLiteral("OT결재불가"));
        return;
    }
    if (dayHas(overtime::kOtFinalColumn)) {
        refuse(QStringLiteral("[") + d + QStringLiteral("] 이미 최종인사 결재가 완료 되었습니다."),
            QStringLiteral("결재불가"));
        return;
    }
    if (lvl.column.isEmpty()) {
        refuse(QStringLiteral("결재구분을 확인하세요."), QStringLiteral("결재불가"));
        return;
    }
    if (lvl.teamCheck
        && !procs::labour::divisionTeamsApproved(
            dbsDB(), d, deptField("R_TEAM_CODE"), WorkVar.ToDate, procs::labour::TeamRows::Overtime)) {
        refuse(QStringLiteral("팀장 결재가 이루어지지 않은 팀이 있습니다."), QStringLiteral("팀장결재 확인"));
        return;
    }
    if (MsgBox(question(lvl, QStringLiteral("작업년월 : "), QStringLiteral("결재 ")), QStringLiteral("OT결재"),
            MsgQuestion)
        != MsgYes)
        return;
    run(lvl, true, QStringLiteral("[") + d + QStringLiteral("] OT 결재 처리중 입니다."));
    MsgBox(QStringLiteral("[") + d + QStringLiteral("] OT 결재가 완료 되었습니다."), QStringLiteral("OT결재완료"),
        MsgInformation);
}

void TfrmQGI275::bbtApproveCancelClick()
{
    if (!cdsDept->isActive() || cdsDept->isEmpty())
        return;
    if (!CheckOtOpen(QStringLiteral("결재취소")) || refuseRestricted())
        return;
    const QString d = day();
    const QString refused = QStringLiteral("결재취소불가");
    // Every row of the day counts, not one the database happens to return first.
    const bool hrTicked = isHr() && chkAppr->isChecked();
    if (!hrTicked && (dayHas(overtime::kOtHrColumn) || dayHas(overtime::kOtFinalColumn))) {
        refuse(QStringLiteral("[") + d
                + QStringLiteral("] 이미 인사부서 결재가 완료 되었습니다.\r(팀장 결재취소를 할수 없습니다)"),
            refused);
        return;
    }
    if (hrTicked && hasDuty("14") && !dayHas(overtime::kOtFinalColumn)) {
        refuse(QStringLiteral("[") + d + QStringLiteral("] 인사최종 결재가 되어있지 않습니다."), refused);
        return;
    }
    const DayLevel lvl = level(false);
    if (lvl.column.isEmpty()) {
        refuse(QStringLiteral("결재구분을 확인하세요."), refused);
        return;
    }
    overtime::OtApprovalRequest scope;
    scope.table = procs::attendance::ApprovalTable::LabourOvertime;
    scope.column = lvl.column;
    scope.scope = lvl.prefix;
    scope.fromDate = scope.toDate = scope.orderDate = scope.treeDate = d;
    if (overtime::HigherOtLevelApproved(dbsDB(), scope)) {
        refuse(overtime::higherLevelRefusal(d), refused);
        return;
    }
    if (MsgBox(question(lvl, QStringLiteral("작업년월일 : "), QStringLiteral("결재 취소")),
            QStringLiteral("OT결재취소"), MsgQuestion)
        != MsgYes)
        return;
    run(lvl, false, QStringLiteral("[") + d + QStringLiteral("] OT 결재취소 처리중 입니다."));
}

void TfrmQGI275::DoDelete()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    const QString lab = cdsDef->fieldByName(QStringLiteral("LAB_NO")).asString();
    if (lab == kTotalLabNo || !isHr())
        return;
    if (!CheckOtOpen(QStringLiteral("삭제")))
        return;
    const QString d = day();
    QString text = QStringLiteral("사원번호 : [") + lab + QStringLiteral("] ")
        + cdsDef->fieldByName(QStringLiteral("LAB_K_NAME")).asString() + QStringLiteral("\r근태일자 : ") + d
        + QStringLiteral("\r\r");
    text += cdsDef->fieldByName(QStringLiteral("SECT_APPR_YN")).asString() == u"Y"
        ? QStringLiteral("이미 부문장 결재가 완료 되었습니다.\r정말 삭제 하시겠습니까?")
        : QStringLiteral("삭제 하시겠습니까?");
    if (MsgBox(text, QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    db::Connection &db = dbsDB();
    db.beginIfNone();
    for (const char *table : { "QG105MS", "QG106MS" }) {
        db::Query q(
            db, QStringLiteral("DELETE FROM %1 WHERE LAB_DATE = :pDAY AND LAB_NO = :pNO").arg(QLatin1String(table)));
        q.bind(QStringLiteral("pDAY"), d).bind(QStringLiteral("pNO"), lab).exec();
    }
    db.commit();
    SaveOk = 1;
    TrackSelection = false;
    DoSearch();
}

void TfrmQGI275::openReport(const QString &params, const QString &kind)
{
    auto *viewer = new TfrmQGP275();
    viewer->ReportParams = params;
    viewer->ReportKind = kind;
    viewer->show();
}

void TfrmQGI275::bbtOTPrintClick()
{
    const QString head = QStringLiteral("/rp [") + day() + QStringLiteral("][") + WorkVar.FromDate + u']';
    if (chkBu->isChecked())
        return openReport(head, QStringLiteral("2"));
    openReport(head + u'[' + deptField("AFF_CODE") + QStringLiteral("] [") + deptField("BU_NAME") + u' '
            + deptField("AFF_NAME") + u']',
        QStringLiteral("1"));
}

void TfrmQGI275::bbtOTREPrintClick()
{
    openReport(
        QStringLiteral("/rp [") + day() + QStringLiteral("][") + deptField("AFF_CODE") + u']', QStringLiteral("3"));
}

void TfrmQGI275::bbtOTOLDPrintClick()
{
    const QString head = QStringLiteral("/rp [") + day() + QStringLiteral("][") + WorkVar.FromDate + u']';
    if (chkBu->isChecked())
        return openReport(head, QStringLiteral("12"));
    openReport(head + u'[' + deptField("AFF_CODE") + QStringLiteral("] [") + deptField("BU_NAME") + u' '
            + deptField("AFF_NAME") + u']',
        QStringLiteral("11"));
}

void TfrmQGI275::rgrDefColumnTitleClick(int column)
{
    static const QStringList sortable { QStringLiteral("LAB_NO"), QStringLiteral("LAB_K_NAME"),
        QStringLiteral("CONT_NAME"), QStringLiteral("ACCT_NAME"), QStringLiteral("BGN_TIME"),
        QStringLiteral("DAY_E_OT"), QStringLiteral("DAY_N_OT") };
    const QString field = rgrDef->column(column).field;
    if (sortable.contains(field))
        cdsDef->setIndexFieldNames(field);
}
