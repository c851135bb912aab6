#include "overtime/QBI070.h"

#include "attendance/MonthGridColumns.h"
#include "attendance/ReportLauncher.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "overtime/OtApproval.h"
#include "overtime/OtMatrix.h"
#include "overtime/OtPay.h"
#include "overtime/QBI075.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MemGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSplitter>

using namespace insa;
using forms::Builder;
using widgets::MemColumn;

namespace {

// Positions whose holders get overtime: the department counts and the matrix; the full export
// leaves '23' out.
const QString kMatrixPositions = QStringLiteral("'16', '17', '18', '19', '51', '23'");
const QString kSummaryPositions = QStringLiteral("'16', '17', '18', '19', '51'");

// The departments valid at the period's end and in use, with the section path (12 characters)
// and the team path (16 characters for a team-level department or a deeper one, else 12).
QString periodDepartmentsSQL()
{
    return QStringLiteral("(SELECT D.DEPT_CODE, D.DEPT_NAME, D.DEPT_TYPE, D.SORT_ORD, D.R_CODE, D.R_NAME, "
                          "SUBSTR(D.R_CODE, 1, 12) R_SECT_CODE, CASE WHEN (LENGTH(D.R_CODE) >= 16 AND D.DEPT_TYPE = '2') "
                          "OR LENGTH(D.R_CODE) > 16 THEN SUBSTR(D.R_CODE, 1, 16) ELSE SUBSTR(D.R_CODE, 1, 12) END R_TEAM_CODE FROM ")
        + DeptAsOfSQL(SqlExpr(QStringLiteral(":pEND_DATE")), false, true) + QStringLiteral(" D)");
}

// The employee's department at the period's end.
QString deptAtEnd(const QString &empColumn)
{
    return AnnAsOfSQL(SqlExpr(empColumn), SqlExpr(QStringLiteral(":pEND_DATE")), QStringLiteral("ANN_AFF_DEPT_CODE"));
}

// The employees of the period under alias E (with its dot) that the lists count: in service,
// of the chosen kind, without a work exception over the whole period, and eligible for overtime.
QString eligibleSQL(const QString &e, int kinds, const QString &positions)
{
    const SqlArg from(SqlExpr(QStringLiteral(":pBGN_DATE")));
    const SqlArg to(SqlExpr(QStringLiteral(":pEND_DATE")));
    return InServiceSQL(from, to, {}, e) + EmpKindFilter(kinds, e)
        + WorkExceptionFilter(SqlExpr(e + QStringLiteral("EMP_NO")), to, from, WorkExcpWork, {}, true) + QStringLiteral(" AND (")
        + e + QStringLiteral("EMP_KIND_CODE = '03' OR ")
        + AnnAsOfSQL(SqlExpr(e + QStringLiteral("EMP_NO")), from, QStringLiteral("ANN_POS_CODE")) + QStringLiteral(" IN (")
        + positions + QStringLiteral(") OR ") + AnnAsOfSQL(SqlExpr(e + QStringLiteral("EMP_NO")), to, QStringLiteral("ANN_POS_CODE"))
        + QStringLiteral(" IN (") + positions + QStringLiteral("))");
}

QString oxOf(const QString &alias, const QString &flag)
{
    return QStringLiteral("%1.%2_YN, CASE WHEN %1.%2_YN = 'Y' THEN '%3' ELSE '%4' END %2_OX")
        .arg(alias, flag, overtime::kOtMark, overtime::kOtNoMark);
}

} // namespace

TfrmQBI070::TfrmQBI070(QWidget *parent)
    : TfrmZQI020(parent)
{
    setObjectName(QStringLiteral("frmQBI070"));
    setWindowTitle(QStringLiteral("OT 결재"));
    // Controls
    Builder s(panSearch);
    medSearchWORK_MONT = s.maskEdit(QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"), QStringLiteral("9999-99;0;_"), 70);
    grpSearchEMP_KIND_CODE = overtime::addEmpKindGroup(s, rbtSearchEMP_KIND_CODE_All, rbtSearchEMP_KIND_CODE_02,
        rbtSearchEMP_KIND_CODE_03);

    Builder disp(panDisp);
    chkAllView = disp.check(QStringLiteral("chkAllView"), QStringLiteral("전체보기"));
    auto lists = disp.row();
    panDept = lists.panel(QStringLiteral("panDept"));
    panDept->setMaximumWidth(300);
    Builder dept(panDept);
    auto aff = dept.row();
    aff.label(QStringLiteral("lblAFF_APPR_OX"), QStringLiteral("인사부서결재"));
    edtAFF_APPR_OX = aff.edit(QStringLiteral("edtAFF_APPR_OX"), QString(), 40);
    edtAFF_APPR_OX->setReadOnly(true);
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    rgrDept = dept.grid(QStringLiteral("rgrDept"), cdsDept,
        { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 140 }, { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 40 },
            { QStringLiteral("PART_APPR_OX"), QStringLiteral("파트장"), 45 }, { QStringLiteral("SECT_APPR_OX"), QStringLiteral("부서장"), 45 } });
    auto *panOT = lists.panel(QStringLiteral("panOT"));
    Builder ot(panOT);
    const QVector<MemColumn> fixed = { MemColumn(QString(), 20), MemColumn(QStringLiteral("사원"), 60), MemColumn(QStringLiteral("성명"), 30) };
    rgrDef = ot.memGrid(QStringLiteral("rgrDef"), fixed);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    cdsList = Builder::dataSet(this, QStringLiteral("cdsList"));
    rgrList = ot.grid(QStringLiteral("rgrList"), cdsList,
        { { QStringLiteral("WORK_DATE"), QStringLiteral("근태일자"), 80 }, { QStringLiteral("DAY_OF_WEEK"), QStringLiteral("요일"), 35 },
            { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 }, { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 60 },
            { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 60 },
            { QStringLiteral("BGN_TIME"), QStringLiteral("시작시간"), 60 }, { QStringLiteral("END_TIME"), QStringLiteral("종료시간"), 60 },
            { QStringLiteral("DAY_E_OT"), QStringLiteral("연장"), 40 }, { QStringLiteral("DAY_N_OT"), QStringLiteral("심야"), 40 },
            { QStringLiteral("OT_REAS"), QStringLiteral("사유"), 120 }, { QStringLiteral("SECT_APPR_OX"), QStringLiteral("부서장"), 45 },
            { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사"), 40 } });
    auto *split = new QSplitter(Qt::Vertical, panOT);
    split->setObjectName(QStringLiteral("splOT"));
    split->addWidget(rgrDef);
    split->addWidget(rgrList);
    panOT->contentLayout()->addWidget(split);
    cdsExcel = Builder::dataSet(this, QStringLiteral("cdsExcel"));
    rgrExcel = ot.memGrid(QStringLiteral("rgrExcel"),
        { MemColumn(QString(), 20), MemColumn(QStringLiteral("부서"), 60), MemColumn(QStringLiteral("사원"), 60),
            MemColumn(QStringLiteral("구분"), 30) });
    rgrExcel->hide();
    for (widgets::Grid *g : { rgrDept, rgrList })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (widgets::MemGrid *g : { rgrDef, rgrExcel })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Builder buttons(panButtons);
    bbtApproveComplete = buttons.button(QStringLiteral("bbtApproveComplete"), QStringLiteral("결재"));
    bbtApproveCancel = buttons.button(QStringLiteral("bbtApproveCancel"), QStringLiteral("결재취소"));
    bbtTEAMApproveComplete = buttons.button(QStringLiteral("bbtTEAMApproveComplete"), QStringLiteral("팀장결재"));
    bbtTeamApproveCancel = buttons.button(QStringLiteral("bbtTeamApproveCancel"), QStringLiteral("팀장결재취소"));
    bbtTEAMApproveComplete->hide();
    bbtTeamApproveCancel->hide();
    grpExcelKind = buttons.add<QGroupBox>(QStringLiteral("grpExcelKind"));
    grpExcelKind->setTitle(QStringLiteral("Excel구분"));
    auto *excelKinds = new QHBoxLayout(grpExcelKind);
    rbtExcelKindSum = new QRadioButton(QStringLiteral("집계"), grpExcelKind);
    rbtExcelKindSum->setObjectName(QStringLiteral("rbtExcelKindSum"));
    rbtExcelKindList = new QRadioButton(QStringLiteral("내역"), grpExcelKind);
    rbtExcelKindList->setObjectName(QStringLiteral("rbtExcelKindList"));
    excelKinds->addWidget(rbtExcelKindSum);
    excelKinds->addWidget(rbtExcelKindList);
    HideRecordTools(this);
    grpExcel->show();
    // Hooks of the controls
    connect(bbtApproveComplete, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQBI070::bbtApproveCompleteClick));
    connect(bbtApproveCancel, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQBI070::bbtApproveCancelClick));
    connect(bbtTEAMApproveComplete, &QAbstractButton::clicked, this,
        widgets::handler(this, &TfrmQBI070::bbtTeamApproveCompleteClick));
    connect(bbtTeamApproveCancel, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQBI070::bbtTeamApproveCancelClick));
    connect(chkAllView, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQBI070::chkAllViewClick));
    connect(edtAFF_APPR_OX, &QLineEdit::textChanged, this, [this] { edtAFF_APPR_OXChange(); });
    connect(chkExcelAllData, &QAbstractButton::toggled, this, [this](bool) {
        rbtExcelKindSum->setEnabled(chkExcelAllData->isEnabled());
        rbtExcelKindList->setEnabled(chkExcelAllData->isEnabled());
    });
}

void TfrmQBI070::FormCreate()
{
    TfrmZQI020::FormCreate();
    AfterScroll(cdsDef) = [this](QObject *sender) { cdsDefAfterScroll(sender); };
    OnDrawCell(rgrDept) = &TfrmQBI075::DrawApprovalCell;
    InitFormControls(this, nullptr, nullptr, nullptr, nullptr, cdsDef, rgrDept);
    for (widgets::MemGrid *grid : { rgrDef, rgrExcel }) {
        const int fixedCount = grid->columnCount();
        grid->setDrawCellHandler([this, fixedCount](int, int column, widgets::CellStyle &style) {
            attendance::dayCellStyle(m_grid.columns(QStringLiteral("DAY_")), fixedCount, column, style);
        });
    }
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    rbtSearchEMP_KIND_CODE_All->setChecked(true);
    chkAllView->setChecked(false);
    BuildDayColumns(rgrDef);
    BuildDayColumns(rgrExcel);
    rbtExcelKindSum->setChecked(true);
    edtAFF_APPR_OXChange();
    RefreshApprovalControls();
}

QString TfrmQBI070::deptField(const char *name) const
{
    return cdsDept->isActive() && !cdsDept->isEmpty() ? cdsDept->fieldByName(QLatin1String(name)).asString() : QString();
}

int TfrmQBI070::kindFlags() const
{
    return EmpKindFlags[RadioValue(grpSearchEMP_KIND_CODE, QStringLiteral("023")).toInt()];
}

bool TfrmQBI070::isHr() const
{
    return HasDeptRight(RightAffiliation, {});
}

QString TfrmQBI070::shownMonth() const
{
    return WorkVar.Month.left(4) + u'-' + WorkVar.Month.mid(4);
}

void TfrmQBI070::BuildDayColumns(widgets::MemGrid *grid)
{
    const QString month = medSearchWORK_MONT->text().remove(u'-').trimmed();
    InitWorkVar(WorkVar, month, this);
    m_grid = attendance::MonthGrid(WorkVar.FromDate, WorkVar.ToDate);
    MemColumn total(QStringLiteral("합계"), 35), pay(QStringLiteral("예상금액"), 85);
    total.alignment = pay.alignment = Qt::AlignRight | Qt::AlignVCenter;
    attendance::setDayColumns(*grid, grid == rgrExcel ? 4 : 3, m_grid.columns(QStringLiteral("DAY_")), { total, pay });
}

void TfrmQBI070::DoSearch()
{
    const QString month = medSearchWORK_MONT->text().remove(u'-').trimmed();
    if (month.size() != 6 || !IsValidDate(month.left(4) + u'-' + month.mid(4) + QStringLiteral("-01"), false)) {
        MsgBox(QStringLiteral("작업년월을 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
        medSearchWORK_MONT->setFocus();
        Mode = 0;
        SetButtonState();
        return;
    }
    if (TrackSelection)
        LastDeptCode.clear();
    BuildDayColumns(rgrDef);
    BuildDayColumns(rgrExcel);
    m_rightsFilter = DeptRightsFilter(519, 2, QStringLiteral("04"), true, QStringLiteral("A"), {}, {}, WorkVar.FromDate, WorkVar.ToDate);
    cdsExcel->close();
    rgrExcel->clear();

    db::Query month1(dbsDB(), QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN AFF_APPR_YN = 'Y' THEN 1 ELSE 0 END) FROM QB060MS "
                                             "WHERE WORK_DATE BETWEEN :pBGN_DATE AND :pEND_DATE"));
    month1.bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate).bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate).exec();
    month1.next();
    MonthAffApproval = month1.int64(0) == 0 ? QString() : month1.int64(1) > 0 ? QStringLiteral("Y") : QStringLiteral("N");
    month1.close();
    edtAFF_APPR_OX->setText(MonthAffApproval.isEmpty() ? QString() : MonthAffApproval == u"Y" ? overtime::kOtMark : overtime::kOtNoMark);

    const QString counts = QStringLiteral("(SELECT X.DEPT_CODE, COUNT(*) EMP_CNT FROM (SELECT ") + deptAtEnd(QStringLiteral("E.EMP_NO"))
        + QStringLiteral(" DEPT_CODE FROM QA010MS E WHERE 1 = 1") + eligibleSQL(QStringLiteral("E."), kindFlags(), kMatrixPositions)
        + QStringLiteral(") X GROUP BY X.DEPT_CODE)");
    // A team's marks: 'Y' only when every overtime row of the period of its employees is.
    const QString marks = QStringLiteral("(SELECT T.R_TEAM_CODE, MIN(COALESCE(Q.PART_APPR_YN, 'N')) PART_APPR_YN, "
                                         "MIN(COALESCE(Q.SECT_APPR_YN, 'N')) SECT_APPR_YN FROM QB060MS Q JOIN ")
        + periodDepartmentsSQL() + QStringLiteral(" T ON T.DEPT_CODE = ") + deptAtEnd(QStringLiteral("Q.EMP_NO"))
        + QStringLiteral(" WHERE Q.WORK_DATE BETWEEN :pBGN_DATE AND :pEND_DATE GROUP BY T.R_TEAM_CODE)");
    qryQuery->prepare(QStringLiteral("SELECT A.SORT_ORD, A.DEPT_CODE, A.DEPT_NAME, A.R_CODE, A.R_NAME, A.R_SECT_CODE, A.R_TEAM_CODE, "
                                     "COALESCE(B.EMP_CNT, 0) EMP_CNT, ")
        + oxOf(QStringLiteral("C"), QStringLiteral("PART_APPR")) + QStringLiteral(", ") + oxOf(QStringLiteral("C"), QStringLiteral("SECT_APPR"))
        + QStringLiteral(" FROM ") + periodDepartmentsSQL() + QStringLiteral(" A LEFT JOIN ") + counts
        + QStringLiteral(" B ON B.DEPT_CODE = A.DEPT_CODE LEFT JOIN ") + marks + QStringLiteral(" C ON C.R_TEAM_CODE = A.R_TEAM_CODE WHERE ")
        + m_rightsFilter + QStringLiteral(" AND A.DEPT_TYPE NOT IN ('0', '1') ORDER BY A.SORT_ORD, A.DEPT_CODE"));
    qryQuery->bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate).bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
    qryQuery->exec();
    const bool track = TrackSelection;
    TrackSelection = false;
    cdsDept->open(*qryQuery);
    qryQuery->close();
    if (cdsDept->isEmpty()) {
        cdsDef->close();
        cdsList->close();
        rgrDef->clear();
        cdsDept->close();
    } else if (LastDeptCode.isEmpty() || !cdsDept->locate(QStringLiteral("DEPT_CODE"), { LastDeptCode })) {
        cdsDept->first();
        readDepartment();
    }
    TrackSelection = track;
    RefreshApprovalControls();
}

void TfrmQBI070::cdsDefAfterScroll(QObject *sender)
{
    if (sender != cdsDept)
        return;
    if (TrackSelection && cdsDept->isActive() && !cdsDept->isEmpty())
        LastDeptCode = deptField("DEPT_CODE");
    readDepartment();
}

void TfrmQBI070::openMatrix(data::DataSet *target, const QString &deptCode)
{
    const bool one = !deptCode.isEmpty();
    // Per employee over the daily rows of the period, with his applied overtime; the days of a
    // work exception are left out.
    QString days = QStringLiteral("(SELECT D.EMP_NO OT_EMP_NO, ")
        + overtime::OtDayColumnsSQL(m_grid, QStringLiteral("A"), QStringLiteral("D.WORK_DATE"), QStringLiteral("K.DETAIL_NAME"))
        + QStringLiteral(" FROM QB040MS D LEFT JOIN QB060MS A ON A.WORK_DATE = D.WORK_DATE AND A.EMP_NO = D.EMP_NO "
                         "LEFT JOIN ZX010MS K ON K.HEAD = 'Q045' AND K.DETAIL = D.WORK_KIND "
                         "WHERE D.WORK_DATE BETWEEN :pBGN_DATE AND :pEND_DATE")
        + WorkExceptionFilter(SqlExpr(QStringLiteral("D.EMP_NO")), SqlExpr(QStringLiteral("D.WORK_DATE")),
            SqlExpr(QStringLiteral("D.WORK_DATE")), WorkExcpWork, {}, true);
    if (one)
        days += QStringLiteral(" AND D.EMP_NO IN (SELECT E.EMP_NO FROM QA010MS E WHERE ") + deptAtEnd(QStringLiteral("E.EMP_NO"))
            + QStringLiteral(" = :pDEPT_CODE)");
    days += QStringLiteral(" GROUP BY D.EMP_NO)");
    QString sql = QStringLiteral("SELECT COALESCE(P.BASE_AMT, 0) BASE_AMT, 0 E_OT_AMT, 0 N_OT_AMT, ");
    if (!one)
        sql += QStringLiteral("C.SORT_ORD, C.DEPT_CODE, C.DEPT_NAME, ");
    sql += EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), WorkVar.ToDate, true) + QStringLiteral("OT.* FROM QA010MS B ")
        + (one ? QStringLiteral("JOIN ") : QStringLiteral("LEFT JOIN ")) + days
        + QStringLiteral(" OT ON OT.OT_EMP_NO = B.EMP_NO LEFT JOIN ") + overtime::OtPayBaseSQL() + QStringLiteral(" P ON P.EMP_NO = B.EMP_NO ");
    if (one) {
        sql += QStringLiteral("WHERE (OT.DAY_E_OT_TOT <> 0 OR OT.DAY_N_OT_TOT <> 0)")
            + eligibleSQL(QStringLiteral("B."), kindFlags(), kMatrixPositions) + QStringLiteral(" AND ")
            + deptAtEnd(QStringLiteral("B.EMP_NO"))
            + QStringLiteral(" = :pDEPT_CODE ORDER BY B.EMP_ACC_DEPT_CODE DESC, B.EMP_POS_CODE, B.EMP_CLS_CODE, B.EMP_K_NAME");
    } else {
        sql += QStringLiteral("JOIN ") + DeptAsOfSQL(SqlExpr(QStringLiteral(":pEND_DATE"))) + QStringLiteral(" C ON C.DEPT_CODE = ")
            + deptAtEnd(QStringLiteral("B.EMP_NO")) + QStringLiteral(" WHERE 1 = 1")
            + eligibleSQL(QStringLiteral("B."), kindFlags(), kSummaryPositions);
    }
    db::Query q(dbsDB(), sql);
    m_grid.bindDays(q);
    q.bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate).bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
    if (one)
        q.bind(QStringLiteral("pDEPT_CODE"), deptCode);
    q.exec();
    target->open(q);
    q.close();
    if (!one)
        target->setIndexFieldNames(QStringLiteral("SORT_ORD;DEPT_CODE;EMP_POS_CODE;EMP_K_NAME"));
    addExpectedPay(target);
}

void TfrmQBI070::addExpectedPay(data::DataSet *target)
{
    if (target->isEmpty())
        return;
    const qint64 divisor = overtime::OtPayDivisor(
        lib::infoValue(dbsDB(), overtime::kOtPayDivisorCode, overtime::kOtPayDefaultDivisor));
    const bool track = TrackSelection;
    TrackSelection = false;
    target->disableControls();
    for (target->first(); !target->eof(); target->next()) {
        const qint64 base = target->fieldByName(QStringLiteral("BASE_AMT")).asInteger();
        target->edit();
        target->fieldByName(QStringLiteral("E_OT_AMT"))
            .setAsInteger(overtime::ExtendedOtPay(base, target->fieldByName(QStringLiteral("DAY_E_OT_TOT")).asDecimal(), divisor));
        target->fieldByName(QStringLiteral("N_OT_AMT"))
            .setAsInteger(overtime::NightOtPay(base, target->fieldByName(QStringLiteral("DAY_N_OT_TOT")).asDecimal(), divisor));
        target->post();
    }
    target->first();
    target->enableControls();
    TrackSelection = track;
}

void TfrmQBI070::readDepartment()
{
    cdsDef->close();
    cdsList->close();
    const QString dept = deptField("DEPT_CODE");
    if (dept.isEmpty()) {
        rgrDef->clear();
        return;
    }
    openMatrix(cdsDef, dept);
    FillOtMatrix(rgrDef);

    const SqlArg rowDay(SqlExpr(QStringLiteral("A.WORK_DATE")));
    qryQuery->prepare(QStringLiteral("SELECT ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("C"), rowDay, true, rowDay)
        + QStringLiteral("B.WORK_KIND, ") + CodeNameSQL(QStringLiteral("Q045"), SqlExpr(QStringLiteral("B.WORK_KIND")))
        + QStringLiteral(" WORK_KIND_NAME, B.ATTE_TIME, B.LEAV_TIME, A.WORK_DATE, DAY_OF_WEEK(A.WORK_DATE) DAY_OF_WEEK, A.BGN_TIME, "
                         "A.END_TIME, A.DAY_E_OT, A.DAY_S_OT, A.DAY_N_OT, A.OT_REAS, ")
        + oxOf(QStringLiteral("A"), QStringLiteral("SECT_APPR")) + QStringLiteral(", ") + oxOf(QStringLiteral("A"), QStringLiteral("AFF_APPR"))
        + QStringLiteral(" FROM QB060MS A JOIN QB040MS B ON B.WORK_DATE = A.WORK_DATE AND B.EMP_NO = A.EMP_NO "
                         "JOIN QA010MS C ON C.EMP_NO = A.EMP_NO WHERE A.WORK_DATE BETWEEN :pBGN_DATE AND :pEND_DATE")
        + InServiceSQL(SqlExpr(QStringLiteral(":pBGN_DATE")), SqlExpr(QStringLiteral(":pEND_DATE")), {}, QStringLiteral("C."))
        + EmpKindFilter(kindFlags(), QStringLiteral("C."))
        + WorkExceptionFilter(SqlExpr(QStringLiteral("C.EMP_NO")), rowDay, rowDay, WorkExcpWork, {}, true) + QStringLiteral(" AND ")
        + deptAtEnd(QStringLiteral("C.EMP_NO"))
        + QStringLiteral(" = :pDEPT_CODE ORDER BY A.WORK_DATE, C.EMP_ACC_DEPT_CODE DESC, C.EMP_POS_CODE, C.EMP_CLS_CODE, C.EMP_K_NAME"));
    qryQuery->bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate)
        .bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate)
        .bind(QStringLiteral("pDEPT_CODE"), dept);
    qryQuery->exec();
    cdsList->open(*qryQuery);
    qryQuery->close();
    for (const char *time : { "ATTE_TIME", "LEAV_TIME", "BGN_TIME", "END_TIME" })
        cdsList->fieldByName(QLatin1String(time)).setEditMask(QStringLiteral("99:99;0;"));
    for (const char *hours : { "DAY_E_OT", "DAY_S_OT", "DAY_N_OT" })
        cdsList->fieldByName(QLatin1String(hours)).setDisplayFormat(QStringLiteral("#0.0"));
    if (cdsList->isEmpty())
        cdsList->close();
    if (Mode != 0)
        RefreshApprovalControls();
}

void TfrmQBI070::FillOtMatrix(widgets::MemGrid *grid)
{
    overtime::OtMatrixLayout layout;
    layout.departmentColumn = grid == rgrExcel;
    layout.closing = overtime::OtMatrixLayout::Closing::Pay;
    const QVector<QStringList> lines = overtime::FillOtMatrix(m_grid, grid == rgrExcel ? *cdsExcel : *cdsDef, layout);
    grid->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r)
        for (int c = 0; c < lines[r].size() && c < grid->columnCount(); ++c)
            grid->setText(r, c, lines[r][c]);
}

void TfrmQBI070::LoadExcelSummary()
{
    if (cdsExcel->isActive())
        return;
    openMatrix(cdsExcel, {});
    FillOtMatrix(rgrExcel);
}

void TfrmQBI070::DoExcel()
{
    const bool summary = rbtExcelKindSum->isChecked();
    QString title = shownMonth() + QStringLiteral(" / ") + (summary ? rbtExcelKindSum->text() : rbtExcelKindList->text());
    if (chkExcelAllData->isChecked()) {
        if (!summary) {
            MsgBox(QStringLiteral("OT내역은 전체 자료를 Excel Download 하지 않습니다."), QStringLiteral("Excel불가"), MsgError);
            return;
        }
        LoadExcelSummary();
        ExportGridToExcel(rgrExcel, title);
        return;
    }
    title += QStringLiteral(" / ") + deptField("DEPT_NAME");
    if (summary)
        ExportGridToExcel(rgrDef, title);
    else
        ExportDataSetToExcel(rgrList, title);
}

void TfrmQBI070::DoCancel()
{
    if (Mode == 0) {
        cdsDef->close();
        cdsList->close();
        cdsDept->close();
        cdsExcel->close();
        rgrDef->clear();
        rgrExcel->clear();
    }
    RefreshApprovalControls();
}

void TfrmQBI070::ControlExit(QWidget *control)
{
    if (control && control->isEnabled())
        TfrmZQI020::ControlExit(control);
}

void TfrmQBI070::chkAllViewClick()
{
    panDept->setVisible(!chkAllView->isChecked());
}

void TfrmQBI070::edtAFF_APPR_OXChange()
{
    QPalette palette = edtAFF_APPR_OX->palette();
    palette.setColor(QPalette::Base, edtAFF_APPR_OX->text() == overtime::kOtNoMark ? QColor(200, 220, 255)
                                                                                  : palette.color(QPalette::Button));
    edtAFF_APPR_OX->setPalette(palette);
}

void TfrmQBI070::RefreshApprovalControls()
{
    ShowRecordCount(RecordCount, cdsDef, this, nullptr, true);
    AllowExcel = 0;
    bool approve = false, cancel = false, teamApprove = false, teamCancel = false;
    const bool hr = isHr();
    const bool listed = Mode != 0 && cdsDept->isActive();
    if (listed) {
        AllowExcel = 1;
        if (!WorkVar.OtClosed) {
            const QString sect = deptField("SECT_APPR_YN");
            if (hr) {
                approve = MonthAffApproval == u"N";
                cancel = MonthAffApproval == u"Y";
                teamApprove = sect != u"Y";
                teamCancel = sect == u"Y";
                bbtTEAMApproveComplete->show();
                bbtTeamApproveCancel->show();
            } else if (MonthAffApproval == u"N") {
                approve = sect == u"N";
                cancel = sect == u"Y";
            }
        }
    }
    const bool mayApprove = hr || HasDeptRight(RightAffiliation | RightManager, {});
    bbtApproveComplete->setEnabled(mayApprove && approve);
    bbtApproveCancel->setEnabled(mayApprove && cancel);
    bbtTEAMApproveComplete->setEnabled(mayApprove && teamApprove);
    bbtTeamApproveCancel->setEnabled(mayApprove && teamCancel);
    SetButtonState();
    if (!listed)
        chkExcelAllData->setEnabled(false);
    rbtExcelKindSum->setEnabled(chkExcelAllData->isEnabled());
    rbtExcelKindList->setEnabled(chkExcelAllData->isEnabled());
}

bool TfrmQBI070::CheckOtOpen(const QString &action)
{
    return ::CheckOtOpen(WorkVar, action);
}

bool TfrmQBI070::periodHas(const QString &condition, const QString &section) const
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM QB060MS Q WHERE Q.WORK_DATE BETWEEN :pBGN_DATE AND :pEND_DATE AND ") + condition;
    if (!section.isEmpty())
        sql += QStringLiteral(" AND ")
            + DeptPathSQL(SqlExpr(deptAtEnd(QStringLiteral("Q.EMP_NO"))), SqlExpr(QStringLiteral(":pEND_DATE")),
                QStringLiteral("R_SECT_CODE"), true)
            + QStringLiteral(" = :pSECTION");
    db::Query q(dbsDB(), sql);
    q.bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate).bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
    if (!section.isEmpty())
        q.bind(QStringLiteral("pSECTION"), section);
    q.exec();
    return q.next() && q.int64(0) > 0;
}

QString TfrmQBI070::scopeName(const QString &scope) const
{
    if (scope.isEmpty())
        return {};
    return db::Query::scalar(dbsDB(),
        QStringLiteral("SELECT ") + DeptPathSQL(SqlExpr(QStringLiteral(":pDEPT")), WorkVar.ToDate, QStringLiteral("DEPT_NAME"), true),
        { { QStringLiteral("pDEPT"), scope.right(4) } });
}

bool TfrmQBI070::refuse(const QString &text, const QString &caption)
{
    MsgBox(text, caption, MsgError);
    return false;
}

void TfrmQBI070::approve(const QString &column, const QString &scope, bool value, bool withDeptLine)
{
    const QString month = shownMonth();
    QString text = QStringLiteral("작업년월 : ") + month + u'\r';
    if (value && withDeptLine)
        text += QStringLiteral("결재부서 : ") + scopeName(scope) + u'\r';
    text += value ? QStringLiteral("\rOT 결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)")
                  : QStringLiteral("\rOT 결재취소 하시겠습니까?\r(사원구분에 상관없이 전체 결재취소 됩니다)");
    if (MsgBox(text, value ? QStringLiteral("OT결재") : QStringLiteral("OT결재취소"), MsgQuestion) != MsgYes)
        return;
    {
        widgets::WaitWindowGuard wait(value ? QStringLiteral("[") + month + QStringLiteral("] OT 결재 처리중 입니다.")
                                            : QStringLiteral("[") + WorkVar.Month + QStringLiteral("] OT 결재취소 처리중 입니다."));
        overtime::OtApprovalRequest request;
        request.column = column;
        request.approve = value;
        request.scope = scope;
        request.fromDate = WorkVar.FromDate;
        request.toDate = request.orderDate = request.treeDate = WorkVar.ToDate;
        request.userEmpNo = SessionEmpNo;
        request.userIp = LocalIP;
        overtime::ApplyOtApproval(dbsDB(), request);
        TrackSelection = false;
        DoSearch();
        TrackSelection = true;
    }
    if (value)
        MsgBox(QStringLiteral("[") + month + QStringLiteral("] OT 결재가 완료 되었습니다."), QStringLiteral("OT결재완료"), MsgInformation);
    else
        MsgBox(QStringLiteral("[") + WorkVar.Month + QStringLiteral("] OT 결재취소가 완료 되었습니다."), QStringLiteral("OT결재취소완료"),
            MsgInformation);
}

void TfrmQBI070::bbtApproveCompleteClick()
{
    if (!cdsDept->isActive() || !CheckOtOpen(QStringLiteral("결재")))
        return;
    const bool hr = isHr();
    const QString refused = QStringLiteral("OT결재불가");
    // The section path of the row (12 characters) is compared with the employees' 16-character
    // one, so only employees of departments with a path of at most 12 characters can match.
    if (!hr && periodHas(QStringLiteral("Q.SECT_APPR_YN = 'Y'"), deptField("R_SECT_CODE")))
        return (void)refuse(QStringLiteral("[") + shownMonth() + QStringLiteral("] 이미 팀장 OT 결재가 완료 되었습니다."), refused);
    if (periodHas(QStringLiteral("Q.AFF_APPR_YN = 'Y'")))
        return (void)refuse(QStringLiteral("[") + shownMonth() + QStringLiteral("] 이미 인사부서 OT 결재가 완료 되었습니다."), refused);
    if (hr)
        approve(overtime::kOtHrColumn, {}, true, false);
    else
        approve(overtime::kOtTeamColumn, deptField("R_TEAM_CODE"), true, true);
}

void TfrmQBI070::bbtApproveCancelClick()
{
    if (!cdsDept->isActive() || !CheckOtOpen(QStringLiteral("결재취소")))
        return;
    const bool hr = isHr();
    const QString refused = QStringLiteral("OT결재취소불가");
    const bool hrDone = periodHas(QStringLiteral("Q.AFF_APPR_YN = 'Y'"));
    if (hr && !hrDone)
        return (void)refuse(QStringLiteral("[") + shownMonth() + QStringLiteral("] 인사부서 OT 결재가 되어있지 않습니다."), refused);
    if (!hr && hrDone)
        return (void)refuse(QStringLiteral("[") + shownMonth()
                + QStringLiteral("] 이미 인사부서 OT 결재가 완료 되었습니다.\r(팀장 OT 결재취소를 할수 없습니다)"),
            refused);
    const QString column = hr ? overtime::kOtHrColumn : overtime::kOtTeamColumn;
    const QString scope = hr ? QString() : deptField("R_TEAM_CODE");
    overtime::OtApprovalRequest request;
    request.column = column;
    request.scope = scope;
    request.fromDate = WorkVar.FromDate;
    request.toDate = request.orderDate = request.treeDate = WorkVar.ToDate;
    if (overtime::HigherOtLevelApproved(dbsDB(), request))
        return (void)refuse(overtime::higherLevelRefusal(shownMonth()), refused);
    approve(column, scope, false, false);
}

void TfrmQBI070::bbtTeamApproveCompleteClick()
{
    if (!cdsDept->isActive() || !CheckOtOpen(QStringLiteral("결재")))
        return;
    if (periodHas(QStringLiteral("Q.AFF_APPR_YN = 'Y'")))
        return (void)refuse(QStringLiteral("[") + shownMonth() + QStringLiteral("] 이미 인사부서 OT 결재가 완료 되었습니다."),
            QStringLiteral("OT결재불가"));
    approve(overtime::kOtTeamColumn, deptField("R_SECT_CODE"), true, !isHr());
}

void TfrmQBI070::bbtTeamApproveCancelClick()
{
    if (!cdsDept->isActive() || !CheckOtOpen(QStringLiteral("결재취소")))
        return;
    overtime::OtApprovalRequest request;
    request.column = overtime::kOtTeamColumn;
    request.scope = deptField("R_SECT_CODE");
    request.fromDate = WorkVar.FromDate;
    request.toDate = request.orderDate = request.treeDate = WorkVar.ToDate;
    if (overtime::HigherOtLevelApproved(dbsDB(), request))
        return (void)refuse(overtime::higherLevelRefusal(shownMonth()), QStringLiteral("OT결재취소불가"));
    approve(request.column, request.scope, false, false);
}
