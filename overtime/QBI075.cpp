#include "overtime/QBI075.h"

#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportLauncher.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "overtime/OtDayLists.h"
#include "overtime/OtEntry.h"
#include "overtime/QBP060.h"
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
#include <QRadioButton>

using namespace insa;
using forms::Builder;
using overtime::OtDayLevel;

namespace {

// "CASE WHEN <condition> THEN 'Y' ELSE 'N' END <name>_YN, ... THEN 'Ｏ' ELSE 'Ｘ' END <name>_OX".
QString flagColumns(const QString &condition, const QString &name)
{
    return QStringLiteral("CASE WHEN %1 THEN 'Y' ELSE 'N' END %2_YN, CASE WHEN %1 THEN '%3' ELSE '%4' END %2_OX")
        .arg(condition, name, overtime::kOtMark, overtime::kOtNoMark);
}

QString rowMark(const QString &alias, const QString &flag)
{
    return QStringLiteral("%1.%2_YN, CASE WHEN %1.%2_YN = 'Y' THEN '%3' ELSE '%4' END %2_OX")
        .arg(alias, flag, overtime::kOtMark, overtime::kOtNoMark);
}

} // namespace

QGroupBox *overtime::addCheckGroup(
    Builder &bar, const QString &name, QCheckBox *&check, const QString &checkName, const QString &caption)
{
    auto *group = bar.add<QGroupBox>(name);
    auto *layout = new QHBoxLayout(group);
    layout->setContentsMargins(4, 0, 4, 0);
    check = new QCheckBox(caption, group);
    check->setObjectName(checkName);
    layout->addWidget(check);
    return group;
}

QGroupBox *overtime::addEmpKindGroup(
    Builder &search, QRadioButton *&all, QRadioButton *&regular, QRadioButton *&contract)
{
    auto *group = search.add<QGroupBox>(QStringLiteral("grpSearchEMP_KIND_CODE"));
    group->setTitle(QStringLiteral("사원구분"));
    auto *kinds = new QHBoxLayout(group);
    auto radio = [&](const char *name, const char *caption) {
        auto *r = new QRadioButton(QString::fromUtf8(caption), group);
        r->setObjectName(QLatin1String(name));
        kinds->addWidget(r);
        return r;
    };
    all = radio("rbtSearchEMP_KIND_CODE_All", "전체");
    regular = radio("rbtSearchEMP_KIND_CODE_02", "정규직");
    contract = radio("rbtSearchEMP_KIND_CODE_03", "계약직");
    return group;
}

TfrmQBI075::TfrmQBI075(QWidget *parent)
    : TfrmZQI020(parent)
{
    setObjectName(QStringLiteral("frmQBI075"));
    setWindowTitle(QStringLiteral("OT결재"));
    // Controls
    Builder s(panSearch);
    medSearchWORK_MONT = s.maskEdit(
        QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"), QStringLiteral("9999-99;0;_"), 70);
    grpSearchEMP_KIND_CODE = overtime::addEmpKindGroup(
        s, rbtSearchEMP_KIND_CODE_All, rbtSearchEMP_KIND_CODE_02, rbtSearchEMP_KIND_CODE_03);

    Builder disp(panDisp);
    overtime::addOtDayLists(this, disp,
        { { { QStringLiteral("FINA_APPR_OX"), QStringLiteral("최종"), 35 } }, 210,
            { { QStringLiteral("TEAM_APPR_OX"), QStringLiteral("팀장"), 40 },
                { QStringLiteral("BON_APPR_OX"), QStringLiteral("본부장"), 45 } },
            310,
            { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
                { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
                { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 60 },
                { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 60 },
                { QStringLiteral("BGN_TIME"), QStringLiteral("실출근시간"), 70 },
                { QStringLiteral("END_TIME"), QStringLiteral("실퇴근시간"), 70 },
                { QStringLiteral("DAY_E_OT"), QStringLiteral("연장"), 40 },
                { QStringLiteral("DAY_N_OT"), QStringLiteral("심야"), 40 },
                { QStringLiteral("OT_REAS"), QStringLiteral("사유"), 120 },
                { QStringLiteral("BIGO"), QStringLiteral("근무지"), 80 },
                { QStringLiteral("BON_APPR_OX"), QStringLiteral("본부장"), 45 },
                { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사"), 40 },
                { QStringLiteral("FINA_APPR_OX"), QStringLiteral("최종"), 40 } } },
        *this);

    Builder in(panInput);
    overtime::addOtDayHeader(in, *this);
    dedWORK_S_TIME = in.dbEdit(
        QStringLiteral("dedWORK_S_TIME"), QStringLiteral("출근시간"), cdsDef, QStringLiteral("WORK_S_TIME"), 60);
    dedWORK_E_TIME = in.dbEdit(
        QStringLiteral("dedWORK_E_TIME"), QStringLiteral("퇴근시간"), cdsDef, QStringLiteral("WORK_E_TIME"), 60);
    dedWORK_O_TIME = in.dbEdit(
        QStringLiteral("dedWORK_O_TIME"), QStringLiteral("연장시간"), cdsDef, QStringLiteral("WORK_O_TIME"), 60);
    dedWORK_N_TIME = in.dbEdit(
        QStringLiteral("dedWORK_N_TIME"), QStringLiteral("심야시간"), cdsDef, QStringLiteral("WORK_N_TIME"), 60);
    for (widgets::DBEdit *e : { dedWORK_S_TIME, dedWORK_E_TIME, dedWORK_O_TIME, dedWORK_N_TIME })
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
    BitBtn1 = buttons.button(QStringLiteral("BitBtn1"), QStringLiteral("신청현황(OLD)"));
    bbtOTREPrint = buttons.button(QStringLiteral("bbtOTREPrint"), QStringLiteral("결과현황"));
    // Search, Cancel and Close only; the input panel shows the current row.
    HideRecordTools(this);
    panInput->show();
    bbtExcel->hide();
    // Hooks of the controls
    connect(bbtApproveComplete, &QAbstractButton::clicked, this,
        widgets::handler(this, &TfrmQBI075::bbtApproveCompleteClick));
    connect(
        bbtApproveCancel, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQBI075::bbtApproveCancelClick));
    connect(bbtOTPrint, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQBI075::bbtOTPrintClick));
    connect(BitBtn1, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQBI075::bbtOTOLDPrintClick));
    connect(bbtOTREPrint, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQBI075::bbtOTREPrintClick));
    for (QCheckBox *box : { chkAppr, chkAppr_Bon })
        connect(box, &QAbstractButton::clicked, this, [this] { SetButtonState(); });
}

void TfrmQBI075::DrawApprovalCell(QObject *sender, int row, int column, widgets::CellStyle &style)
{
    auto *grid = qobject_cast<widgets::Grid *>(sender);
    if (!grid)
        return;
    const QString name = grid->column(column).field;
    const QString text = grid->cellText(row, column).trimmed();
    if (name == u"DAY_OF_WEEK" && text == u"토") {
        style.foreground = QColor(0, 0, 255);
        style.background = QColor(200, 220, 255);
    } else if (name == u"DAY_OF_WEEK" && text == u"일") {
        style.foreground = QColor(255, 0, 0);
        style.background = QColor(240, 220, 200);
    } else if (name.endsWith(u"_APPR_OX") && text == overtime::kOtNoMark) {
        style.background = QColor(200, 220, 255);
    }
}

void TfrmQBI075::FormCreate()
{
    TfrmZQI020::FormCreate();
    AfterScroll(cdsDef) = [this](QObject *sender) { cdsDefAfterScroll(sender); };
    OnDrawCell(rgrDate) = &TfrmQBI075::DrawApprovalCell;
    InitFormControls(this, nullptr, nullptr, nullptr, nullptr, cdsDef, rgrDate);
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    m_users = lib::ApprovalUsers::read(dbsDB());
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    rbtSearchEMP_KIND_CODE_All->setChecked(true);
    RefreshApprovalControls();
}

QString TfrmQBI075::day() const
{
    return dateField("FDATE");
}

QString TfrmQBI075::dateField(const char *name) const
{
    return cdsDate->isActive() && !cdsDate->isEmpty() ? cdsDate->fieldByName(QLatin1String(name)).asString()
                                                      : QString();
}

QString TfrmQBI075::deptField(const char *name) const
{
    return cdsDept->isActive() && !cdsDept->isEmpty() ? cdsDept->fieldByName(QLatin1String(name)).asString()
                                                      : QString();
}

int TfrmQBI075::kindFlags() const
{
    return EmpKindFlags[RadioValue(grpSearchEMP_KIND_CODE, QStringLiteral("023")).toInt()];
}

bool TfrmQBI075::isHr() const
{
    return HasDeptRight(RightAffiliation, {});
}

bool TfrmQBI075::hasDuty(const char *duty) const
{
    return HasDeptRight(RightManager, {}, QLatin1String(duty));
}

overtime::OtDayApprover TfrmQBI075::approver() const
{
    overtime::OtDayApprover who;
    who.hr = isHr();
    who.hrTicked = chkAppr->isChecked();
    who.hrDivisionTicked = chkAppr_Bon->isChecked();
    who.teamDuty = hasDuty("04") || hasDuty("90") || m_users.isTeamLike(SessionEmpNo);
    who.divisionDuty = hasDuty("08");
    who.finalDuty = hasDuty("14");
    who.otherDivisionDuty = hasDuty("17");
    return who;
}

void TfrmQBI075::DoSearch()
{
    QString month;
    if (!overtime::acceptSearchMonth(*this, medSearchWORK_MONT, month))
        return;
    if (TrackSelection) {
        LastDate.clear();
        LastDeptCode.clear();
        LastEmpNo.clear();
    }
    InitWorkVar(WorkVar, month, this);
    if (LastDate.isEmpty())
        LastDate = WorkVar.Today;
    if (WorkVar.ToDate > WorkVar.Today)
        WorkVar.ToDate = WorkVar.Today;
    m_rightsFilter = DeptRightsFilter(519, 2, {}, true, QStringLiteral("A"), {}, {}, WorkVar.FromDate, WorkVar.ToDate);

    // The days of the pay period up to the capped end, with the day's HR and final marks.
    auto dayMark = [](const char *flag) {
        return flagColumns(
            QStringLiteral("EXISTS (SELECT 1 FROM QB060MS Q WHERE Q.WORK_DATE = D.FDATE AND Q.EMP_NO LIKE '10%' "
                           "AND Q.%1 = 'Y')")
                .arg(QLatin1String(flag)),
            QString::fromLatin1(flag).chopped(3));
    };
    qryQuery->prepare(QStringLiteral("SELECT D.FDATE, DAY_OF_WEEK(D.FDATE) DAY_OF_WEEK, ") + dayMark("AFF_APPR_YN")
        + QStringLiteral(", ") + dayMark("FINA_APPR_YN") + QStringLiteral(" FROM ") + DateListSQL(month, WorkVar.PayDay)
        + QStringLiteral(" D WHERE D.FDATE >= :pFROM AND D.FDATE <= :pTO ORDER BY D.FDATE"));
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
    RefreshApprovalControls();
}

void TfrmQBI075::cdsDefAfterScroll(QObject *sender)
{
    if (sender == cdsDate) {
        if (TrackSelection && cdsDate->isActive() && !cdsDate->isEmpty())
            LastDate = day();
        readDepartments();
    } else if (sender == cdsDept) {
        if (TrackSelection && cdsDept->isActive() && !cdsDept->isEmpty())
            LastDeptCode = deptField("DEPT_CODE");
        readRows();
    } else if (sender == cdsDef) {
        if (TrackSelection && cdsDef->isActive() && !cdsDef->isEmpty())
            LastEmpNo = cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString();
    }
}

void TfrmQBI075::readDepartments()
{
    cdsDef->close();
    cdsDept->close();
    if (day().isEmpty())
        return;
    const SqlArg dayArg(SqlExpr(QStringLiteral(":pWORK_DATE")));
    const QString empDept
        = AnnAsOfSQL(SqlExpr(QStringLiteral("E.EMP_NO")), dayArg, QStringLiteral("ANN_AFF_DEPT_CODE"));
    const QString rowDept
        = AnnAsOfSQL(SqlExpr(QStringLiteral("Q.EMP_NO")), dayArg, QStringLiteral("ANN_AFF_DEPT_CODE"));
    // The eligible employees with a row of the day, per department.
    const QString counts = QStringLiteral("(SELECT X.DEPT_CODE, COUNT(*) EMP_CNT FROM (SELECT ") + empDept
        + QStringLiteral(
            " DEPT_CODE FROM QB060MS R JOIN QA010MS E ON E.EMP_NO = R.EMP_NO WHERE R.WORK_DATE = :pWORK_DATE")
        + InServiceSQL(dayArg, dayArg, {}, QStringLiteral("E."))
        + EmpKindFilter(EmpKindRegular, QStringLiteral("E."), false) + EmpKindFilter(kindFlags(), QStringLiteral("E."))
        + WorkExceptionFilter(SqlExpr(QStringLiteral("E.EMP_NO")), dayArg, dayArg, WorkExcpWork, {}, true)
        + QStringLiteral(") X GROUP BY X.DEPT_CODE)");
    // A department's mark: some row of the day at the level whose employee's department (on the
    // day) shares the department's team path (20) or division path (16).
    auto approved = [&](const char *flag, const char *path) {
        return QStringLiteral("EXISTS (SELECT 1 FROM QB060MS Q JOIN ") + DeptAsOfSQL(dayArg, true)
            + QStringLiteral(" T ON T.DEPT_CODE = ") + rowDept
            + QStringLiteral(" WHERE Q.WORK_DATE = :pWORK_DATE AND Q.") + QLatin1String(flag)
            + QStringLiteral(" = 'Y' AND T.") + QLatin1String(path) + QStringLiteral(" = A.") + QLatin1String(path)
            + u')';
    };
    qryQuery->prepare(
        QStringLiteral("SELECT A.SORT_ORD, A.DEPT_CODE, A.R_NAME, A.R_CODE, A.R_TEAM_CODE, A.R_SECT_CODE, "
                       "BU.AFF_DEPT_NAME BU_NAME, A.DEPT_NAME, B.EMP_CNT, ")
        + flagColumns(approved("SECT_APPR_YN", "R_TEAM_CODE"), QStringLiteral("TEAM_APPR")) + QStringLiteral(", ")
        + flagColumns(approved("BON_APPR_YN", "R_SECT_CODE"), QStringLiteral("BON_APPR")) + QStringLiteral(" FROM ")
        + DeptAsOfSQL(dayArg, false, true) + QStringLiteral(" A JOIN ") + counts
        + QStringLiteral(
            " B ON B.DEPT_CODE = A.DEPT_CODE LEFT JOIN QA160MS BU ON BU.AFF_DEPT_CODE = SUBSTR(A.R_TEAM_CODE, 13, 4) "
            "WHERE ")
        + m_rightsFilter
        + QStringLiteral(" AND A.DEPT_TYPE NOT IN ('0', '1') AND B.EMP_CNT > 0 ORDER BY A.SORT_ORD, A.DEPT_CODE"));
    qryQuery->bind(QStringLiteral("pWORK_DATE"), day());
    qryQuery->exec();
    const bool track = TrackSelection;
    TrackSelection = false;
    cdsDept->open(*qryQuery);
    qryQuery->close();
    if (cdsDept->isEmpty()) {
        cdsDept->close();
    } else if (LastDeptCode.isEmpty() || !cdsDept->locate(QStringLiteral("DEPT_CODE"), { LastDeptCode })) {
        cdsDept->first();
        cdsDefAfterScroll(cdsDept);
    }
    TrackSelection = track;
}

void TfrmQBI075::readRows()
{
    cdsDef->close();
    const QString dept = deptField("DEPT_CODE");
    if (dept.isEmpty())
        return;
    const SqlArg dayArg(SqlExpr(QStringLiteral(":pWORK_DATE")));
    QString flags;
    for (const char *flag : { "SECT_APPR", "PART_APPR", "BON_APPR", "AFF_APPR", "FINA_APPR" })
        flags += rowMark(QStringLiteral("A"), QLatin1String(flag)) + QStringLiteral(", ");
    qryQuery->prepare(QStringLiteral("SELECT A.WORK_DATE, ")
        + EmpColumnsSQL(EmpColsBasic, QStringLiteral("C"), WorkVar.ToDate, true, dayArg)
        + QStringLiteral("P.WORK_KIND, ") + CodeNameSQL(QStringLiteral("Q045"), SqlExpr(QStringLiteral("P.WORK_KIND")))
        + QStringLiteral(" WORK_KIND_NAME, P.WORK_PART, ")
        + CodeNameSQL(QStringLiteral("Q043"), SqlExpr(QStringLiteral("P.WORK_PART")))
        + QStringLiteral(" WORK_PART_NAME, A.BGN_TIME, A.END_TIME, COALESCE(S.WORK_N_TIME, '0') WORK_N_TIME, "
                         "COALESCE(S.WORK_O_TIME, '0') WORK_O_TIME, S.WORK_S_TIME, S.WORK_E_TIME, ")
        + flags
        + QStringLiteral(
            "A.OT_REAS, A.BIGO, A.DAY_E_OT, A.DAY_N_OT FROM QB060MS A JOIN QA010MS C ON C.EMP_NO = A.EMP_NO "
            "LEFT JOIN QB020MS P ON P.EMP_NO = A.EMP_NO AND P.PLAN_DATE = :pWORK_DATE "
            "LEFT JOIN QB010MS S ON S.DEPT_CODE = :pDEPT_CODE AND S.WORK_PART = P.WORK_PART AND S.WORK_DATE = "
            "(SELECT MAX(S2.WORK_DATE) FROM QB010MS S2 WHERE S2.DEPT_CODE = :pDEPT_CODE AND S2.WORK_PART = P.WORK_PART "
            "AND S2.WORK_DATE <= :pWORK_DATE) WHERE A.WORK_DATE = :pWORK_DATE")
        + InServiceSQL(dayArg, dayArg, {}, QStringLiteral("C."))
        + EmpKindFilter(EmpKindRegular, QStringLiteral("C."), false) + EmpKindFilter(kindFlags(), QStringLiteral("C."))
        + WorkExceptionFilter(SqlExpr(QStringLiteral("C.EMP_NO")), dayArg, dayArg, WorkExcpWork, {}, true)
        + QStringLiteral(" AND ")
        + AnnAsOfSQL(SqlExpr(QStringLiteral("C.EMP_NO")), dayArg, QStringLiteral("ANN_AFF_DEPT_CODE"))
        + QStringLiteral(
            " = :pDEPT_CODE ORDER BY C.EMP_ACC_DEPT_CODE DESC, C.EMP_POS_CODE, C.EMP_CLS_CODE, C.EMP_K_NAME"));
    qryQuery->bind(QStringLiteral("pWORK_DATE"), day()).bind(QStringLiteral("pDEPT_CODE"), dept);
    qryQuery->exec();
    const bool track = TrackSelection;
    TrackSelection = false;
    cdsDef->open(*qryQuery);
    qryQuery->close();
    for (const char *time : { "BGN_TIME", "END_TIME", "WORK_S_TIME", "WORK_E_TIME" })
        cdsDef->fieldByName(QLatin1String(time)).setEditMask(QStringLiteral("99:99;0;"));
    appendTotalRow();
    if (!cdsDef->isEmpty() && (LastEmpNo.isEmpty() || !cdsDef->locate(QStringLiteral("EMP_NO"), { LastEmpNo })))
        cdsDef->first();
    TrackSelection = track;
    if (Mode != 0)
        RefreshApprovalControls();
}

void TfrmQBI075::appendTotalRow()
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
    cdsDef->append();
    cdsDef->fieldByName(QStringLiteral("WORK_DATE")).setAsString(day());
    cdsDef->fieldByName(QStringLiteral("EMP_NO")).setAsString(QStringLiteral("합계"));
    cdsDef->fieldByName(QStringLiteral("EMP_K_NAME")).setAsString(QStringLiteral(" "));
    cdsDef->fieldByName(QStringLiteral("EMP_POS_CODE")).setAsString(QStringLiteral("99"));
    cdsDef->fieldByName(QStringLiteral("DAY_E_OT")).setAsString(extended.toString());
    cdsDef->fieldByName(QStringLiteral("DAY_N_OT")).setAsString(night.toString());
    cdsDef->post();
    cdsDef->first();
}

void TfrmQBI075::DoCancel()
{
    if (Mode == 0) {
        cdsDef->close();
        cdsDept->close();
        cdsDate->close();
    }
    RefreshApprovalControls();
}

void TfrmQBI075::RefreshApprovalControls()
{
    ShowRecordCount(RecordCount, cdsDef, this, nullptr, true);
    const bool hr = isHr();
    grpAppr->hide();
    grpAppr_Bon->hide();
    if (Mode != 0 && cdsDept->isActive() && !cdsDept->isEmpty() && !WorkVar.OtClosed && hr) {
        grpAppr->show();
        grpAppr_Bon->setVisible(!hasDuty("14"));
    }
    const bool approver = hr || hasDuty("04") || hasDuty("14") || hasDuty("90") || hasDuty("17")
        || m_users.isRestricted(SessionEmpNo) || m_users.isTeamLike(SessionEmpNo);
    bbtApproveComplete->setEnabled(approver);
    bbtApproveCancel->setEnabled(approver);
    SetButtonState();
}

bool TfrmQBI075::CheckOtOpen(const QString &action)
{
    return ::CheckOtOpen(WorkVar, action);
}

bool TfrmQBI075::refuseRestricted()
{
    if (!m_users.isRestricted(SessionEmpNo) || m_users.restrictedDepts.contains(deptField("DEPT_CODE")))
        return false;
    MsgBox(QStringLiteral("결재부서를 확인하세요."), QStringLiteral("결재불가"), MsgError);
    return true;
}

bool TfrmQBI075::dayHasApproval(const QString &condition, const QString &division) const
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM QB060MS Q WHERE Q.WORK_DATE = :pDAY AND (") + condition + u')';
    if (!division.isEmpty())
        sql += QStringLiteral(" AND ")
            + DeptPathSQL(SqlExpr(AnnAsOfSQL(SqlExpr(QStringLiteral("Q.EMP_NO")), WorkVar.ToDate,
                              QStringLiteral("ANN_AFF_DEPT_CODE"))),
                WorkVar.ToDate, QStringLiteral("R_SECT_CODE"), true)
            + QStringLiteral(" = :pDIVISION");
    db::Query q(dbsDB(), sql);
    q.bind(QStringLiteral("pDAY"), day());
    if (!division.isEmpty())
        q.bind(QStringLiteral("pDIVISION"), division);
    q.exec();
    return q.next() && q.int64(0) > 0;
}

QString TfrmQBI075::scopeName(const QString &scope) const
{
    if (scope.isEmpty())
        return {};
    db::Query q(dbsDB(),
        QStringLiteral("SELECT ")
            + DeptPathSQL(SqlExpr(QStringLiteral(":pDEPT")), WorkVar.ToDate, QStringLiteral("DEPT_NAME"), true));
    q.bind(QStringLiteral("pDEPT"), scope.right(4)).exec();
    return q.next() ? q.str(0) : QString();
}

void TfrmQBI075::runApproval(const OtDayLevel &level, bool approve, const QString &waitText)
{
    {
        widgets::WaitWindowGuard wait(waitText);
        overtime::OtApprovalRequest request;
        request.column = level.column;
        request.approve = approve;
        request.scope = level.scope;
        request.fromDate = request.toDate = day();
        request.orderDate = WorkVar.ToDate;
        request.treeDate = day();
        request.userEmpNo = SessionEmpNo;
        request.userIp = LocalIP;
        overtime::ApplyOtApproval(dbsDB(), request);
        TrackSelection = false;
        DoSearch();
        TrackSelection = true;
    }
}

void TfrmQBI075::bbtApproveCompleteClick()
{
    if (!cdsDept->isActive() || cdsDept->isEmpty())
        return;
    if (!CheckOtOpen(QStringLiteral("결재")) || refuseRestricted())
        return;
    const QString d = day();
    const QString refused = QStringLiteral("OT결재불가");
    if (!isHr() && dayHasApproval(QStringLiteral("Q.BON_APPR_YN = 'Y'"), deptField("R_SECT_CODE"))) {
        MsgBox(QStringLiteral("[") + d + QStringLiteral("] 이미 본부장 OT 결재가 완료 되었습니다."), refused, MsgError);
        return;
    }
    const OtDayLevel level = overtime::SelectOtDayLevel(approver(),
        { d, deptField("R_TEAM_CODE"), deptField("BON_APPR_YN") == u"Y", dateField("AFF_APPR_YN") == u"Y" }, true);
    // The final level is given only to HR-approved rows, so an HR approval of the day does not
    // stop it; every other level it does.
    if (level.column != overtime::kOtFinalColumn && dayHasApproval(QStringLiteral("Q.AFF_APPR_YN = 'Y'"))) {
        MsgBox(
            QStringLiteral("[") + d + QStringLiteral("] 이미 인사부서 OT 결재가 완료 되었습니다."), refused, MsgError);
        return;
    }
    if (!level.refusal.isEmpty()) {
        MsgBox(level.refusal, level.caption, MsgError);
        return;
    }
    QString text = QStringLiteral("작업년월일 : ") + d + u'\r';
    if (level.column != overtime::kOtHrColumn)
        text += QStringLiteral("결재부서 : ") + scopeName(level.scope) + u'\r';
    text += QStringLiteral("\rOT 결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)");
    if (MsgBox(text, QStringLiteral("OT결재"), MsgQuestion) != MsgYes)
        return;
    runApproval(level, true, QStringLiteral("[") + d + QStringLiteral("] OT 결재 처리중 입니다."));
    MsgBox(QStringLiteral("[") + d + QStringLiteral("] OT 결재가 완료 되었습니다."), QStringLiteral("OT결재완료"),
        MsgInformation);
}

void TfrmQBI075::bbtApproveCancelClick()
{
    if (!cdsDept->isActive() || cdsDept->isEmpty())
        return;
    if (!CheckOtOpen(QStringLiteral("결재취소")) || refuseRestricted())
        return;
    const QString d = day();
    const QString refused = QStringLiteral("OT결재취소불가");
    if (!(isHr() && chkAppr->isChecked())
        && dayHasApproval(QStringLiteral("Q.AFF_APPR_YN = 'Y' OR Q.FINA_APPR_YN = 'Y'"))) {
        MsgBox(QStringLiteral("[") + d
                + QStringLiteral("] 이미 인사부서 OT 결재가 완료 되었습니다.\r(팀장 OT 결재취소를 할수 없습니다)"),
            refused, MsgError);
        return;
    }
    const OtDayLevel level = overtime::SelectOtDayLevel(approver(),
        { d, deptField("R_TEAM_CODE"), deptField("BON_APPR_YN") == u"Y", dateField("AFF_APPR_YN") == u"Y" }, false);
    if (!level.refusal.isEmpty()) {
        MsgBox(level.refusal, level.caption, MsgError);
        return;
    }
    overtime::OtApprovalRequest scope;
    scope.column = level.column;
    scope.scope = level.scope;
    scope.fromDate = scope.toDate = scope.treeDate = d;
    scope.orderDate = WorkVar.ToDate;
    if (overtime::HigherOtLevelApproved(dbsDB(), scope)) {
        MsgBox(overtime::higherLevelRefusal(d), refused, MsgError);
        return;
    }
    QString text = QStringLiteral("작업년월일 : ") + d + u'\r';
    if (level.column != overtime::kOtHrColumn)
        text += QStringLiteral("결재부서 : ") + scopeName(level.scope) + u'\r';
    text += QStringLiteral("\rOT 결재취소 하시겠습니까?\r(사원구분에 상관없이 전체 결재취소 됩니다)");
    if (MsgBox(text, QStringLiteral("OT결재취소"), MsgQuestion) != MsgYes)
        return;
    runApproval(level, false, QStringLiteral("[") + WorkVar.Month + QStringLiteral("] OT 결재취소 처리중 입니다."));
    MsgBox(QStringLiteral("[") + d + QStringLiteral("] OT 결재취소가 완료 되었습니다."),
        QStringLiteral("OT결재취소완료"), MsgInformation);
}

void TfrmQBI075::openReport(const QString &params, const QString &kind)
{
    auto *viewer = new TfrmQBP060();
    viewer->ReportParams = params;
    viewer->ReportKind = kind;
    viewer->show();
}

void TfrmQBI075::bbtOTPrintClick()
{
    const QString head = QStringLiteral("/rp [") + day() + QStringLiteral("][") + WorkVar.FromDate + u']';
    if (chkBu->isChecked())
        return openReport(head, QStringLiteral("2"));
    const QString bu = deptField("BU_NAME");
    const QString name = deptField("DEPT_NAME");
    const QString label = bu != name ? bu + u' ' + name : bu;
    openReport(head + u'[' + deptField("DEPT_CODE") + QStringLiteral("] [") + label + u']', QStringLiteral("1"));
}

void TfrmQBI075::bbtOTOLDPrintClick()
{
    const QString head = QStringLiteral("/rp [") + day() + QStringLiteral("][") + WorkVar.FromDate + u']';
    if (chkBu->isChecked())
        return openReport(head, QStringLiteral("12"));
    openReport(head + u'[' + deptField("DEPT_CODE") + QStringLiteral("] [") + deptField("BU_NAME") + u' '
            + deptField("DEPT_NAME") + u']',
        QStringLiteral("11"));
}

void TfrmQBI075::bbtOTREPrintClick()
{
    openReport(
        QStringLiteral("/rp [") + day() + QStringLiteral("][") + deptField("DEPT_CODE") + u']', QStringLiteral("3"));
}
