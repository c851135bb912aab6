#include "labour/monthly/QGS295.h"

#include "attendance/MonthGridColumns.h"
#include "database/procs/attendance/PlanApproval.h"
#include "database/procs/labour/attendance/WorkKinds.h"
#include "database/procs/labour/records/LabourSql.h"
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

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>

using namespace insa;
using forms::Builder;
using insa::labour::monthly::hrUser;
using insa::labour::monthly::kDayPrefix;

namespace {

constexpr int kFixedColumns = 2;

// The marks rows below the labourers: label and flag column.
struct MarksRow
{
    const char *label;
    const char *column;
};
constexpr MarksRow kMarksRows[] = {
    { "팀    장", "TEAM_APPR_YN" },
    { "본 부 장", "BON_APPR_YN" },
    { "인    사", "AFF_APPR_YN" },
    { "최    종", "FINA_APPR_YN" },
};

QString isoDate(const QString &yyyymmdd)
{
    const QDate d = QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

bool duty(const char *code)
{
    return HasDeptRight(RightManager, {}, QString::fromLatin1(code));
}

} // namespace

TfrmQGS295::TfrmQGS295(QWidget *parent)
    : TfrmZQI020(parent)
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
    panButtons->contentLayout()->insertWidget(0, range);

    Builder disp(panDisp);
    auto lists = disp.row();
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    rgrDept = lists.grid(QStringLiteral("rgrDept"), cdsDept,
        { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 150 },
            { QStringLiteral("LAB_CNT"), QStringLiteral("인원"), 40 }, labour::hiddenColumn("DEPT_CODE") });
    rgrDept->setMaximumWidth(220);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    rgrDef = lists.grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("LAB_NO"), QStringLiteral("사원번호"), 75 },
            { QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 60 } });
    rgrDef->setFixedColumns(kFixedColumns);
    labour::monthly::dropTrailingStretch(lists.layout());
    for (widgets::Grid *g : { rgrDept, rgrDef })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);

    bbtTEAMApproveComplete = addBarButton(QStringLiteral("bbtTEAMApproveComplete"), QStringLiteral("팀장결재"));
    bbtTeamApproveCancel = addBarButton(QStringLiteral("bbtTeamApproveCancel"), QStringLiteral("팀장결재취소"));
    bbtApproveComplete = addBarButton(QStringLiteral("bbtApproveComplete"), QStringLiteral("결재"));
    bbtApproveCancel = addBarButton(QStringLiteral("bbtApproveCancel"), QStringLiteral("결재취소"));
    BitBtn1 = addBarButton(QStringLiteral("BitBtn1"), QStringLiteral("계획표출력(OT)"));

    auto on = [this](QAbstractButton *b, void (TfrmQGS295::*f)()) {
        connect(b, &QAbstractButton::clicked, this, widgets::handler(this, f));
    };
    on(bbtTEAMApproveComplete, &TfrmQGS295::bbtTEAMApproveCompleteClick);
    on(bbtTeamApproveCancel, &TfrmQGS295::bbtTeamApproveCancelClick);
    on(bbtApproveComplete, &TfrmQGS295::bbtApproveCompleteClick);
    on(bbtApproveCancel, &TfrmQGS295::bbtApproveCancelClick);
    on(BitBtn1, &TfrmQGS295::BitBtn1Click);
}

void TfrmQGS295::FormCreate()
{
    TfrmZQI020::FormCreate();
    HideRecordTools(this);
    AllowExcel = 0;
    bbtExcel->hide();
    InitFormControls(this, nullptr, nullptr, nullptr, nullptr, cdsDef);
    AfterScroll(cdsDept) = [this](QObject *) { cdsDefAfterScroll(); };
    rgrDef->setDrawCellHandler([this](int, int column, widgets::CellStyle &style) {
        attendance::dayCellStyle(m_dayColumns, kFixedColumns, column, style);
    });
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchPLAN_MONT->setText(WorkVar.CurMonth);
    prSetGridColumn();
    // The approval range: the planning week that holds the server's date.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT MIN(PLAN_FROM_DATE), MIN(PLAN_TO_DATE) FROM QB023MS "
                       "WHERE PLAN_FROM_DATE <= :pTODAY AND PLAN_TO_DATE >= :pTODAY"));
    q.bind(QStringLiteral("pTODAY"), GetToday(true));
    q.exec();
    if (q.next()) {
        medSearchWORK_BGN_DATE_From->setText(QString(q.str(0)).remove(u'-'));
        medSearchWORK_END_DATE_From->setText(QString(q.str(1)).remove(u'-'));
    }
    q.close();
    RefreshApprovalButtons();
}

void TfrmQGS295::prSetGridColumn()
{
    if (!InitWorkVar(WorkVar, medSearchPLAN_MONT->text(), this))
        return;
    PeriodDays = attendance::MonthGrid(WorkVar.FromDate, WorkVar.ToDate);
    m_dayColumns = PeriodDays.columns(kDayPrefix);
    attendance::setDayColumns(*rgrDef, kFixedColumns, m_dayColumns);
}

bool TfrmQGS295::listed() const
{
    return Mode != 0 && cdsDept->isActive() && !cdsDept->isEmpty();
}

QString TfrmQGS295::dept(const char *field) const
{
    return labour::currentText(cdsDept, field);
}

QString TfrmQGS295::labDeptSql(const QString &alias) const
{
    return labour::LabDeptAtSql(alias, QStringLiteral(":pTO_DATE"));
}

void TfrmQGS295::RefreshApprovalButtons()
{
    RecordCount = cdsDef->isActive() ? cdsDef->recordCount() : 0;
    const bool hr = hrUser();
    const bool approver = listed() && hr;
    bbtApproveComplete->setVisible(approver);
    bbtApproveCancel->setVisible(approver);
    const bool team = duty("90") || hr || duty("04");
    for (QWidget *w :
        std::initializer_list<QWidget *> { bbtTEAMApproveComplete, bbtTeamApproveCancel, grpAppr, chkAppr })
        w->setVisible(team);
    if (duty("14") || duty("17")) {
        bbtApproveComplete->show();
        bbtApproveCancel->show();
        grpAppr->hide();
        chkAppr->hide();
    }
    SetButtonState();
}

void TfrmQGS295::DoCancel()
{
    TfrmZQI020::DoCancel();
    RefreshApprovalButtons();
}

void TfrmQGS295::ControlExit(QWidget *control)
{
    TfrmZQI020::ControlExit(control);
    if (control != medSearchWORK_BGN_DATE_From)
        return;
    const QDate from = QDate::fromString(medSearchWORK_BGN_DATE_From->text(), QStringLiteral("yyyyMMdd"));
    if (from.isValid())
        medSearchWORK_END_DATE_From->setText(from.addDays(7).toString(QStringLiteral("yyyyMMdd")));
}

void TfrmQGS295::DoSearch()
{
    if (!attendance::checkSearchMonth(medSearchPLAN_MONT)) {
        Mode = 0;
        RefreshApprovalButtons();
        return;
    }
    RefreshApprovalButtons();
    prSetGridColumn();
    const QString rights
        = DeptRightsFilter(RightAll, 2, {}, true, QStringLiteral("A"), {}, {}, WorkVar.FromDate, WorkVar.ToDate);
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
    if (cdsDept->isEmpty()) {
        cdsDept->close();
        cdsDef->close();
    } else {
        cdsDept->first();
        cdsDefAfterScroll();
    }
    RefreshApprovalButtons();
}

void TfrmQGS295::cdsDefAfterScroll()
{
    if (!cdsDept->isActive() || cdsDept->isEmpty())
        return;
    const QString deptCode = dept("DEPT_CODE");
    const QString kind = QStringLiteral("SUBSTR(%1, 1, 2)")
                             .arg(procs::labour::workKindNameSql(
                                 QStringLiteral("P.WORK_KIND"), procs::labour::KindView::ApprovalGrid));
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
    PeriodDays.bindDays(q);
    q.exec();
    cdsDef->disableControls();
    cdsDef->open(q);
    q.close();

    // The marks of each day over the department's plan rows of the month.
    QStringList marks;
    for (const MarksRow &m : kMarksRows)
        marks << lib::flagGroupMarkSql(lib::MarkOver::AllApproved, QStringLiteral("P.") + QLatin1String(m.column));
    db::Query mq(dbsDB(),
        QStringLiteral("SELECT P.PLAN_DATE, %1 FROM QG115MS P JOIN QG010MS L ON L.LAB_NO = P.LAB_NO "
                       "WHERE P.PLAN_MONT = :pPLAN_MONT AND P.PLAN_DATE BETWEEN :pFROM_DATE AND :pTO_DATE "
                       "AND %2 = :pDEPT_CODE GROUP BY P.PLAN_DATE")
            .arg(marks.join(QStringLiteral(", ")), labDeptSql(QStringLiteral("L"))));
    mq.bind(QStringLiteral("pDEPT_CODE"), deptCode)
        .bind(QStringLiteral("pPLAN_MONT"), WorkVar.Month)
        .bind(QStringLiteral("pFROM_DATE"), WorkVar.FromDate)
        .bind(QStringLiteral("pTO_DATE"), WorkVar.ToDate);
    mq.exec();
    QHash<QString, QStringList> byDay;
    while (mq.next())
        byDay.insert(mq.str(0), { mq.str(1), mq.str(2), mq.str(3), mq.str(4) });
    mq.close();
    for (int i = 0; i < 4; ++i) {
        cdsDef->append();
        cdsDef->fieldByName(QStringLiteral("LAB_NO")).setAsString(QString::fromUtf8(kMarksRows[i].label));
        cdsDef->fieldByName(QStringLiteral("LAB_K_NAME")).setAsString(QStringLiteral("확인"));
        for (const attendance::GridDay &d : PeriodDays.days())
            cdsDef->fieldByName(attendance::MonthGrid::field(kDayPrefix, d)).setAsString(byDay.value(d.date).value(i));
        cdsDef->post();
    }
    cdsDef->first();
    cdsDef->enableControls();
    if (Mode != 0)
        RefreshApprovalButtons();
}

bool TfrmQGS295::approvalRange(Range &range)
{
    range.from = medSearchWORK_BGN_DATE_From->text();
    range.to = medSearchWORK_END_DATE_From->text();
    range.fromDate = isoDate(range.from);
    range.toDate = isoDate(range.to);
    if (range.fromDate.isEmpty() || range.toDate.isEmpty() || range.toDate < range.fromDate) {
        MsgBox(QStringLiteral("결재기간을 제대로 입력하세요. [%1 ~ %2]").arg(range.from, range.to),
            QStringLiteral("조건오류"), MsgError);
        medSearchWORK_BGN_DATE_From->setFocus();
        return false;
    }
    return true;
}

bool TfrmQGS295::rangeHas(const Range &range, const QStringList &columns) const
{
    QStringList all;
    for (const QString &c : columns)
        all << c + QStringLiteral(" = 'Y'");
    return !db::Query::scalar(dbsDB(),
        QStringLiteral("SELECT 1 FROM QG115MS WHERE PLAN_DATE BETWEEN :pFROM AND :pTO AND %1 LIMIT 1")
            .arg(all.join(QStringLiteral(" AND "))),
        { { QStringLiteral("pFROM"), range.fromDate }, { QStringLiteral("pTO"), range.toDate } })
                .isEmpty();
}

bool TfrmQGS295::SetApprovalFlags(
    const QString &value, const Range &range, const QString &path, const QString &column, const QString &waitText)
{
    procs::attendance::PlanApprovalRequest request { value, range.fromDate, range.toDate, path, column, range.toDate,
        SessionEmpNo, LocalIP, true };
    if (procs::attendance::PlanHigherApproved(dbsDB(), request)) {
        MsgBox(QStringLiteral("[%1 ~ %2] 상위 결재가 완료되었으므로, 계획근태 결재취소를 할수 없습니다.")
                   .arg(range.from, range.to),
            QStringLiteral("결재취소불가"), MsgError);
        return false;
    }
    widgets::WaitWindowGuard wait(waitText);
    SaveOk = 0;
    dbsDB().beginIfNone();
    procs::attendance::SetPlanApproval(dbsDB(), request);
    dbsDB().commit();
    SaveOk = 1;
    DoSearch();
    return true;
}

void TfrmQGS295::bbtTEAMApproveCompleteClick()
{
    Range r;
    if (!listed() || !approvalRange(r))
        return;
    if (rangeHas(r, { QStringLiteral("FINA_APPR_YN") })) {
        MsgBox(QStringLiteral("[%1] 이미 계획근태  결재가 완료 되었습니다.").arg(medSearchPLAN_MONT->editText()),
            QStringLiteral("계획근태 결재불가"), MsgError);
        return;
    }
    if (MsgBox(QStringLiteral("결재부서 : ") + dept("DEPT_NAME")
                + QStringLiteral("\r계획근태  결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)"),
            QStringLiteral("계획근태결재"), MsgQuestion)
        != MsgYes)
        return;
    const QString path = dept("R_CODE");
    if (!SetApprovalFlags(QStringLiteral("Y"), r, path, QStringLiteral("TEAM_APPR_YN"),
            QStringLiteral("[%1 ~ %2]결재 처리중 입니다.").arg(r.from, r.to)))
        return;
    if (cdsDept->isActive())
        cdsDept->locate(QStringLiteral("R_CODE"), { path });
    MsgBox(QStringLiteral("[%1 ~ %2] 계획근태  결재가 완료 되었습니다.").arg(r.from, r.to),
        QStringLiteral("계획근태 결재완료"), MsgInformation);
}

void TfrmQGS295::bbtTeamApproveCancelClick()
{
    Range r;
    if (!listed() || !approvalRange(r))
        return;
    if (rangeHas(r, { QStringLiteral("FINA_APPR_YN") })) {
        MsgBox(QStringLiteral("최종결재가 완료되어 결재 취소가 되지 않았습니다."), QStringLiteral("계획근태 결재불가"),
            MsgError);
        return;
    }
    if (MsgBox(QStringLiteral("결재부서 : ") + dept("DEPT_NAME")
                + QStringLiteral("\r계획근태  결재 취소 하시겠습니까?\r(사원구분에 상관없이 전체 결재 최소 됩니다)"),
            QStringLiteral("계획근태결재취소"), MsgQuestion)
        != MsgYes)
        return;
    const QString path = dept("R_CODE");
    if (!SetApprovalFlags(QStringLiteral("N"), r, path, QStringLiteral("TEAM_APPR_YN"),
            QStringLiteral("[%1 ~ %2] 계획근태  결재취소 처리중 입니다.").arg(r.from, r.to)))
        return;
    if (cdsDept->isActive())
        cdsDept->locate(QStringLiteral("R_CODE"), { path });
    MsgBox(QStringLiteral("[%1 ~ %2]  계획 근태  결재취소가 완료 되었습니다.").arg(r.from, r.to),
        QStringLiteral("계획근태 OT결재취소완료"), MsgInformation);
}

void TfrmQGS295::bbtApproveCompleteClick()
{
    Range r;
    if (!listed() || !approvalRange(r))
        return;
    if (rangeHas(r, { QStringLiteral("AFF_APPR_YN"), QStringLiteral("FINA_APPR_YN") })) {
        MsgBox(QStringLiteral("이미 인사부서 결재가 완료 되었습니다."), QStringLiteral("결재불가"), MsgError);
        return;
    }
    const bool hr = hrUser();
    QString column = QStringLiteral("BON_APPR_YN");
    QString path = dept("R_SECT_CODE");
    if (hr && chkAppr->isChecked()) {
        column = duty("14") ? QStringLiteral("FINA_APPR_YN") : QStringLiteral("AFF_APPR_YN");
        path.clear();
    } else if (!hr && !duty("14") && !duty("17")) {
        MsgBox(QStringLiteral("결재구분을 확인하세요."), QStringLiteral("결재불가"), MsgError);
        return;
    }
    if (SetApprovalFlags(
            QStringLiteral("Y"), r, path, column, QStringLiteral("[%1 ~ %2]결재 처리중 입니다.").arg(r.from, r.to)))
        MsgBox(QStringLiteral("[%1 ~ %2] 계획근태  결재가 완료 되었습니다.").arg(r.from, r.to),
            QStringLiteral("계획근태 결재완료"), MsgInformation);
}

void TfrmQGS295::bbtApproveCancelClick()
{
    Range r;
    if (!listed() || !approvalRange(r))
        return;
    const bool hr = hrUser();
    const bool checked = !(hr && !duty("14"));
    if (checked
        && (rangeHas(r, { QStringLiteral("FINA_APPR_YN") }) || rangeHas(r, { QStringLiteral("AFF_APPR_YN") }))) {
        MsgBox(QStringLiteral("이미 인사부서 최종 결재가 되었습니다.."), QStringLiteral("결재취소불가"), MsgError);
        return;
    }
    QString column = QStringLiteral("BON_APPR_YN");
    QString path = dept("R_SECT_CODE");
    if (hr && chkAppr->isChecked()) {
        column = duty("14") ? QStringLiteral("FINA_APPR_YN") : QStringLiteral("AFF_APPR_YN");
        path.clear();
    } else if (!hr && !duty("14") && !duty("17")) {
        MsgBox(QStringLiteral("결재구분을 확인하세요."), QStringLiteral("결재취소불가"), MsgError);
        return;
    }
    if (SetApprovalFlags(QStringLiteral("N"), r, path, column,
            QStringLiteral("[%1 ~ %2]결재 취소 처리중 입니다.").arg(r.from, r.to)))
        MsgBox(QStringLiteral("[%1 ~ %2] 계획근태  결재가 취소 되었습니다.").arg(r.from, r.to),
            QStringLiteral("계획근태 결재취소완료"), MsgInformation);
}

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
