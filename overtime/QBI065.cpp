#include "overtime/QBI065.h"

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
#include "overtime/OtHours.h"
#include "overtime/QBP060.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"

#include <QCheckBox>

using namespace insa;
using forms::Builder;
using overtime::OtDay;
using overtime::OtRuleSet;

namespace {

const QString kMark = QStringLiteral("Ｏ");
const QString kNoMark = QStringLiteral("Ｘ");
const QString kLocked = QStringLiteral("OT입력불가");
const QString kInputError = QStringLiteral("입력오류");
// Positions whose holders may apply for overtime: the order's position for the head counts, the
// master's current position for the employee rows (which also take '56').
const QString kCountPositions = QStringLiteral("'13', '14', '15', '16', '17', '18', '19', '51', '23'");
const QString kRowPositions = kCountPositions + QStringLiteral(", '56'");

QString markOf(const QString &column)
{
    return QStringLiteral("CASE WHEN Q.%1 = 'Y' THEN '%2' ELSE '%3' END %4")
        .arg(column + QStringLiteral("_YN"), kMark, kNoMark, column + QStringLiteral("_OX"));
}

// The employees that may apply for overtime on the day (alias E): in service, not executives,
// without a work exception.
QString eligibleSQL(const QString &alias, const SqlArg &dayArg, const SqlArg &empNo)
{
    const QString a = alias + u'.';
    return InServiceSQL(dayArg, dayArg, empNo, a) + EmpKindFilter(EmpKindRegular, a, false)
        + WorkExceptionFilter(SqlExpr(a + QStringLiteral("EMP_NO")), dayArg, dayArg, WorkExcpWork, {}, true);
}

// The shift length B_WORK: shift end minus shift start as times of one day, in hours; 0 without
// both times.
Decimal shiftLength(const QString &start, const QString &end)
{
    if (!IsValidTime(start, false) || !IsValidTime(end, false) || start.size() != 4 || end.size() != 4)
        return {};
    const int minutes = (end.left(2).toInt() * 60 + end.mid(2).toInt()) - (start.left(2).toInt() * 60 + start.mid(2).toInt());
    return Decimal::fromInt64(minutes) / Decimal::fromInt64(60);
}

// A row without an overtime row: the team, HR and part approvals are open.
void clearApprovals(data::DataSet &rows)
{
    for (const QString &flag : { QStringLiteral("SECT_APPR"), QStringLiteral("AFF_APPR"), QStringLiteral("PART_APPR") }) {
        rows.fieldByName(flag + QStringLiteral("_YN")).setAsString(QStringLiteral("N"));
        rows.fieldByName(flag + QStringLiteral("_OX")).setAsString(kNoMark);
    }
}

Decimal decimalOf(const QString &text)
{
    return Decimal::parse(text.trimmed()).value_or(Decimal {});
}

} // namespace

TfrmQBI065::TfrmQBI065(QWidget *parent)
    : TfrmZQI020(parent)
{
    setObjectName(QStringLiteral("frmQBI065"));
    setWindowTitle(QStringLiteral("연장근로신청"));
    // Controls
    Builder s(panSearch);
    medSearchWORK_MONT = s.maskEdit(QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"), QStringLiteral("9999-99;0;_"), 70);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());

    Builder disp(panDisp);
    auto lists = disp.row();
    cdsDate = Builder::dataSet(this, QStringLiteral("cdsDate"));
    rgrDate = lists.grid(QStringLiteral("rgrDate"), cdsDate,
        { { QStringLiteral("FDATE"), QStringLiteral("근태일자"), 80 }, { QStringLiteral("DAY_OF_WEEK"), QStringLiteral("요일"), 35 },
            { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사"), 35 } });
    rgrDate->setMaximumWidth(180);
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    rgrDept = lists.grid(QStringLiteral("rgrDept"), cdsDept,
        { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 160 }, { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 40 } });
    rgrDept->setMaximumWidth(230);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    rgrDef = lists.grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 }, { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 60 },
            { QStringLiteral("EMP_ACC_DEPT_NAME"), QStringLiteral("회계부서"), 100 },
            { QStringLiteral("EMP_JOB"), QStringLiteral("담당업무"), 80 },
            { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 60 },
            { QStringLiteral("WORK_PART_NAME"), QStringLiteral("근무조"), 60 },
            { QStringLiteral("BGN_TIME"), QStringLiteral("실출근시간"), 70 },
            { QStringLiteral("END_TIME"), QStringLiteral("실퇴근시간"), 70 }, { QStringLiteral("DAY_E_OT"), QStringLiteral("연장"), 40 },
            { QStringLiteral("DAY_N_OT"), QStringLiteral("심야"), 40 }, { QStringLiteral("OT_REAS"), QStringLiteral("사유"), 120 },
            { QStringLiteral("BIGO"), QStringLiteral("근무지"), 80 }, { QStringLiteral("SECT_APPR_OX"), QStringLiteral("부서장"), 45 },
            { QStringLiteral("BON_APPR_OX"), QStringLiteral("본부장"), 45 } });
    rgrDef->setFixedColumns(2);
    for (widgets::Grid *g : { rgrDate, rgrDept, rgrDef })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Builder in(panInput);
    auto dayLine = in.row();
    dedFDATE = dayLine.dbEdit(QStringLiteral("dedFDATE"), QStringLiteral("근태일자"), cdsDate, QStringLiteral("FDATE"), 90);
    dedDAY_OF_WEEK = dayLine.dbEdit(QStringLiteral("dedDAY_OF_WEEK"), QString(), cdsDate, QStringLiteral("DAY_OF_WEEK"), 30);
    auto kindLine = in.row();
    dedWORK_KIND_NAME = kindLine.dbEdit(QStringLiteral("dedWORK_KIND_NAME"), QStringLiteral("근태구분"), cdsDef,
        QStringLiteral("WORK_KIND_NAME"), 80);
    dedWORK_PART_NAME = kindLine.dbEdit(QStringLiteral("dedWORK_PART_NAME"), QString(), cdsDef, QStringLiteral("WORK_PART_NAME"), 80);
    auto restLine = in.row();
    chkRest_Time_YN = restLine.check(QStringLiteral("chkRest_Time_YN"), QStringLiteral("휴게시간적용"));
    restLine.label(QStringLiteral("lblRestNote"), QStringLiteral("[O/T기준:  4H 발생시\n 0.5H 공제]"));
    dedBGN_TIME = in.dbEdit(QStringLiteral("dedBGN_TIME"), QStringLiteral("실출근시간"), cdsDef, QStringLiteral("BGN_TIME"), 60);
    dedEND_TIME = in.dbEdit(QStringLiteral("dedEND_TIME"), QStringLiteral("실종료시간"), cdsDef, QStringLiteral("END_TIME"), 60);
    dedDAY_E_OT = in.dbEdit(QStringLiteral("dedDAY_E_OT"), QStringLiteral("연장근무"), cdsDef, QStringLiteral("DAY_E_OT"), 60);
    dedDAY_N_OT = in.dbEdit(QStringLiteral("dedDAY_N_OT"), QStringLiteral("심야근무"), cdsDef, QStringLiteral("DAY_N_OT"), 60);
    auto reasonLine = in.row();
    dedOT_REAS = reasonLine.dbEdit(QStringLiteral("dedOT_REAS"), QStringLiteral("사      유"), cdsDef, QStringLiteral("OT_REAS"), 180);
    reasonLine.label(QStringLiteral("lblOT_REAS_NOTE"), QStringLiteral("※상세하게 입력"));
    dedBIGO = in.dbEdit(QStringLiteral("dedBIGO"), QStringLiteral("근  무  지"), cdsDef, QStringLiteral("BIGO"), 180);
    // Shown only: the day and the planned work come from the lists, the hours are computed.
    for (widgets::DBEdit *e : { dedFDATE, dedDAY_OF_WEEK, dedWORK_KIND_NAME, dedWORK_PART_NAME, dedDAY_E_OT, dedDAY_N_OT })
        e->setReadOnly(true);

    bbtCreatePlan = Builder(panButtons).button(QStringLiteral("bbtCreatePlan"), QStringLiteral("심야생성"));
    bbtOTPrint = Builder(panButtons).button(QStringLiteral("bbtOTPrint"), QStringLiteral("결과현황"));
    bbtAdd->hide();
    bbtPrint->hide();
    bbtPreview->hide();
    bbtExcel->hide();
    // Hooks of the controls
    connect(bbtCreatePlan, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQBI065::bbtCreatePlanClick));
    connect(bbtOTPrint, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQBI065::bbtOTPrintClick));
    connect(rgrDef, &widgets::Grid::titleClicked, this, widgets::handler(this, &TfrmQBI065::rgrDefColumnTitleClick));
}

void TfrmQBI065::FormCreate()
{
    TfrmZQI020::FormCreate();
    AfterScroll(cdsDef) = [this](QObject *sender) { cdsDefAfterScroll(sender); };
    OnDrawCell(rgrDate) = [](QObject *sender, int row, int column, widgets::CellStyle &style) {
        auto *grid = qobject_cast<widgets::Grid *>(sender);
        if (!grid)
            return;
        const QString name = grid->column(column).field;
        const QString text = grid->cellText(row, column);
        if (name == u"DAY_OF_WEEK" && text == u"토") {
            style.foreground = QColor(0, 0, 255);
            style.background = QColor(200, 220, 255);
        } else if (name == u"DAY_OF_WEEK" && text == u"일") {
            style.foreground = QColor(255, 0, 0);
            style.background = QColor(240, 220, 200);
        } else if (name.endsWith(u"_OX") && text == kNoMark) {
            style.background = QColor(200, 220, 255);
        }
    };
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO, nullptr, nullptr, cdsDef, rgrDate);
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    chkRest_Time_YN->setChecked(true);
    SetEmpPopup(ppwSearchEMP_NO, {}, RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    UpdateEditRights(0);
}

QString TfrmQBI065::day() const
{
    return cdsDate->isActive() && !cdsDate->isEmpty() ? cdsDate->fieldByName(QStringLiteral("FDATE")).asString() : QString();
}

QString TfrmQBI065::deptField(const char *name) const
{
    return cdsDept->isActive() && !cdsDept->isEmpty() ? cdsDept->fieldByName(QLatin1String(name)).asString() : QString();
}

QString TfrmQBI065::field(const char *name) const
{
    return cdsDef->fieldByName(QLatin1String(name)).asString();
}

void TfrmQBI065::setField(const char *name, const QString &value)
{
    cdsDef->fieldByName(QLatin1String(name)).setAsString(value);
}

bool TfrmQBI065::isHr() const
{
    return HasDeptRight(RightAffiliation, {});
}

void TfrmQBI065::DoSearch()
{
    const QString month = medSearchWORK_MONT->text().remove(u'-').trimmed();
    if (!IsValidDate(month + QStringLiteral("-01"), false) || month.size() != 6) {
        MsgBox(QStringLiteral("작업년월을 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
        medSearchWORK_MONT->setFocus();
        Mode = 0;
        SetButtonState();
        return;
    }
    m_lastDate.clear();
    m_lastDept.clear();
    m_lastEmp.clear();
    InitWorkVar(WorkVar, month, this);
    m_lastDate = WorkVar.Today;
    m_rightsFilter = DeptRightsFilter(519, 2, {}, false, QStringLiteral("A"), {}, {}, WorkVar.FromDate, WorkVar.ToDate);

    qryQuery->prepare(QStringLiteral("SELECT D.FDATE, DAY_OF_WEEK(D.FDATE) DAY_OF_WEEK, "
                                     "CASE WHEN EXISTS (SELECT 1 FROM QB060MS Q WHERE Q.WORK_DATE = D.FDATE AND Q.EMP_NO LIKE '10%' "
                                     "AND Q.AFF_APPR_YN = 'Y') THEN 'Y' ELSE 'N' END AFF_APPR_YN, "
                                     "CASE WHEN EXISTS (SELECT 1 FROM QB060MS Q WHERE Q.WORK_DATE = D.FDATE AND Q.EMP_NO LIKE '10%' "
                                     "AND Q.AFF_APPR_YN = 'Y') THEN '")
        + kMark + QStringLiteral("' ELSE '") + kNoMark + QStringLiteral("' END AFF_APPR_OX FROM ")
        + DateListSQL(month, WorkVar.PayDay)
        + QStringLiteral(" D WHERE D.FDATE >= :pFROM AND D.FDATE <= :pTO ORDER BY D.FDATE"));
    qryQuery->bind(QStringLiteral("pFROM"), WorkVar.FromDate).bind(QStringLiteral("pTO"), WorkVar.ToDate);
    qryQuery->exec();
    m_restoring = true;
    cdsDate->open(*qryQuery);
    qryQuery->close();
    m_restoring = false;
    if (cdsDate->isEmpty()) {
        cdsDate->close();
        cdsDefAfterScroll(cdsDate);
    } else if (!cdsDate->locate(QStringLiteral("FDATE"), { m_lastDate })) {
        cdsDefAfterScroll(cdsDate);
    }
    UpdateEditRights(1);
}

void TfrmQBI065::cdsDefAfterScroll(QObject *sender)
{
    if (sender == cdsDate) {
        if (!m_restoring && cdsDate->isActive() && !cdsDate->isEmpty())
            m_lastDate = day();
        if (!m_restoring)
            readDepartments();
    } else if (sender == cdsDept) {
        if (!m_restoring && cdsDept->isActive() && !cdsDept->isEmpty())
            m_lastDept = deptField("DEPT_CODE");
        if (!m_restoring)
            readEmployees();
    } else if (sender == cdsDef) {
        if (m_restoring || !cdsDef->isActive() || cdsDef->isEmpty())
            return;
        m_lastEmp = field("EMP_NO");
        bbtCreatePlan->setEnabled(field("WORK_N_TIME") != u"0");
        UpdateEditRights(1);
    }
}

void TfrmQBI065::readDepartments()
{
    cdsDef->close();
    cdsDept->close();
    const QString d = day();
    if (d.isEmpty()) {
        UpdateEditRights(1);
        return;
    }
    const SqlArg dayArg(d);
    const QString count = QStringLiteral("SELECT COUNT(*) FROM QA010MS E WHERE 1 = 1 ")
        + eligibleSQL(QStringLiteral("E"), dayArg, edtSearchEMP_NO->text().trimmed())
        + QStringLiteral(" AND (E.EMP_KIND_CODE = '03' OR ")
        + AnnAsOfSQL(SqlExpr(QStringLiteral("E.EMP_NO")), WorkVar.FromDate, QStringLiteral("ANN_POS_CODE"))
        + QStringLiteral(" IN (") + kCountPositions + QStringLiteral(")) AND ")
        + AnnAsOfSQL(SqlExpr(QStringLiteral("E.EMP_NO")), dayArg, QStringLiteral("ANN_AFF_DEPT_CODE"))
        + QStringLiteral(" = A.DEPT_CODE");
    qryQuery->prepare(QStringLiteral("SELECT A.SORT_ORD, A.DEPT_CODE, A.R_NAME, A.R_CODE, A.R_TEAM_CODE, COALESCE((") + count
        + QStringLiteral("), 0) EMP_CNT FROM ") + DeptAsOfSQL(dayArg) + QStringLiteral(" A WHERE ") + m_rightsFilter
        + QStringLiteral(" AND A.DEPT_TYPE <> '0' ORDER BY A.SORT_ORD, A.DEPT_CODE"));
    qryQuery->exec();
    m_restoring = true;
    cdsDept->open(*qryQuery);
    qryQuery->close();
    m_restoring = false;
    if (cdsDept->isEmpty()) {
        cdsDept->close();
        UpdateEditRights(1);
        return;
    }
    if (m_lastDept.isEmpty() || !cdsDept->locate(QStringLiteral("DEPT_CODE"), { m_lastDept }))
        cdsDefAfterScroll(cdsDept);
}

QString TfrmQBI065::EmployeeRowsSQL(const QString &toDate)
{
    const SqlArg dayArg(SqlExpr(QStringLiteral(":pDAY")));
    return QStringLiteral("SELECT Q.WORK_DATE, ") + EmpColumnsSQL(EmpColsKey, QStringLiteral("A"))
        + AnnAsOfSQL(SqlExpr(QStringLiteral("A.EMP_NO")), toDate, QStringLiteral("ANN_POS_NAME"))
        + QStringLiteral(" ANN_POS_NAME, ")
        + DeptPathSQL(SqlExpr(QStringLiteral("A.EMP_ACC_DEPT_CODE")), toDate, QStringLiteral("DEPT_NAME"), true)
        + QStringLiteral(" EMP_ACC_DEPT_NAME, A.EMP_JOB, A.EMP_DUTY_CODE, A.EMP_ACC_DEPT_CODE, A.EMP_CLS_CODE, "
                         "A.EMP_POS_CODE, P.WORK_KIND, ")
        + CodeNameSQL(QStringLiteral("Q045"), SqlExpr(QStringLiteral("P.WORK_KIND"))) + QStringLiteral(" WORK_KIND_NAME, P.WORK_PART, ")
        + CodeNameSQL(QStringLiteral("Q043"), SqlExpr(QStringLiteral("P.WORK_PART")))
        + QStringLiteral(
            " WORK_PART_NAME, Q.BGN_TIME, Q.END_TIME, CASE WHEN Q.EMP_NO IS NULL THEN 'N' ELSE 'Y' END REG_YN, "
            "S.WORK_S_TIME, S.WORK_E_TIME, COALESCE(S.WORK_O_TIME, '0') WORK_O_TIME, COALESCE(S.WORK_N_TIME, '0') WORK_N_TIME, "
            "Q.SECT_APPR_YN, Q.PART_APPR_YN, Q.AFF_APPR_YN, Q.BON_APPR_YN, ")
        + markOf(QStringLiteral("SECT_APPR")) + QStringLiteral(", ") + markOf(QStringLiteral("PART_APPR")) + QStringLiteral(", ")
        + markOf(QStringLiteral("AFF_APPR")) + QStringLiteral(", ") + markOf(QStringLiteral("BON_APPR"))
        + QStringLiteral(
            ", Q.OT_REAS, Q.BIGO, Q.DAY_E_OT, Q.DAY_N_OT FROM QA010MS A "
            "LEFT JOIN QB060MS Q ON Q.EMP_NO = A.EMP_NO AND Q.WORK_DATE = :pDAY "
            "LEFT JOIN QB020MS P ON P.EMP_NO = A.EMP_NO AND P.PLAN_DATE = :pDAY "
            "LEFT JOIN QB010MS S ON S.DEPT_CODE = :pDEPT_CODE AND S.WORK_PART = P.WORK_PART AND S.WORK_DATE = "
            "(SELECT MAX(S2.WORK_DATE) FROM QB010MS S2 WHERE S2.DEPT_CODE = :pDEPT_CODE AND S2.WORK_PART = P.WORK_PART "
            "AND S2.WORK_DATE <= :pDAY) WHERE 1 = 1 ")
        + eligibleSQL(QStringLiteral("A"), dayArg, {}) + QStringLiteral(" AND A.EMP_POS_CODE IN (") + kRowPositions
        + QStringLiteral(") AND ") + AnnAsOfSQL(SqlExpr(QStringLiteral("A.EMP_NO")), toDate, QStringLiteral("ANN_AFF_DEPT_CODE"))
        + QStringLiteral(" = :pDEPT_CODE ORDER BY A.EMP_DUTY_CODE, A.EMP_ACC_DEPT_CODE DESC, A.EMP_CLS_CODE, A.EMP_POS_CODE, "
                         "A.EMP_K_NAME");
}

void TfrmQBI065::readEmployees()
{
    cdsDef->close();
    const QString dept = deptField("DEPT_CODE");
    if (dept.isEmpty()) {
        UpdateEditRights(1);
        return;
    }
    qryQuery->prepare(EmployeeRowsSQL(WorkVar.ToDate));
    qryQuery->bind(QStringLiteral("pDAY"), day()).bind(QStringLiteral("pDEPT_CODE"), dept);
    qryQuery->exec();
    m_restoring = true;
    cdsDef->setIndexFieldNames(QString());
    cdsDef->open(*qryQuery);
    qryQuery->close();
    for (const char *time : { "BGN_TIME", "END_TIME", "WORK_S_TIME", "WORK_E_TIME" })
        cdsDef->fieldByName(QLatin1String(time)).setEditMask(QStringLiteral("99:99;0;"));
    m_restoring = false;
    if (cdsDef->isEmpty() || m_lastEmp.isEmpty() || !cdsDef->locate(QStringLiteral("EMP_NO"), { m_lastEmp }))
        cdsDefAfterScroll(cdsDef);
    if (Mode != 0)
        UpdateEditRights(1);
}

void TfrmQBI065::UpdateEditRights(int kind)
{
    if (kind == 0)
        SetPanelEditable(panInput, false, false);
    ShowRecordCount(RecordCount, cdsDef, this, nullptr, true);
    AllowEdit = 0;
    AllowDelete = 0;
    AllowExcel = 0;
    const bool hr = isHr();
    if (Mode != 0 && cdsDef->isActive()) {
        AllowExcel = hr ? 1 : 0;
        if (!WorkVar.OtClosed && field("AFF_APPR_YN") != u"Y") {
            const QString work = field("WORK_KIND");
            const bool registered = field("REG_YN") == u"Y";
            const bool open = work == u"01"
                || ((work == u"02" || work == u"07") && (hr || (field("SECT_APPR_YN") != u"Y" && field("PART_APPR_YN") != u"Y")));
            if (open) {
                AllowEdit = 1;
                AllowDelete = registered ? 1 : 0;
            }
        }
    }
    if (hr)
        AllowDelete = 1;
    SetButtonState();
}

bool TfrmQBI065::CheckOtOpen(const QString &operation)
{
    return ::CheckOtOpen(WorkVar, operation);
}

QString TfrmQBI065::approvalRefusal(bool checkManagers) const
{
    const QString d = day();
    db::Query hr(dbsDB(), QStringLiteral("SELECT COUNT(*) FROM QB060MS WHERE WORK_DATE = :pDAY AND AFF_APPR_YN = 'Y'"));
    hr.bind(QStringLiteral("pDAY"), d).exec();
    if (hr.next() && hr.int64(0) > 0)
        return QStringLiteral("[") + d + QStringLiteral("] 이미 인사팀 결재가 완료 되었습니다.");
    if (!checkManagers || isHr())
        return {};
    const SqlArg dayArg(d);
    const QString empDept = AnnAsOfSQL(SqlExpr(QStringLiteral("Q.EMP_NO")), WorkVar.ToDate, QStringLiteral("ANN_AFF_DEPT_CODE"));
    db::Query division(dbsDB(),
        QStringLiteral("SELECT COUNT(*) FROM QB060MS Q WHERE Q.WORK_DATE = :pDAY AND Q.BON_APPR_YN = 'Y' AND ")
            + DeptPathSQL(SqlExpr(empDept), WorkVar.ToDate, QStringLiteral("R_SECT_CODE"), true)
            + QStringLiteral(" = :pSECT"));
    division.bind(QStringLiteral("pDAY"), d).bind(QStringLiteral("pSECT"), deptField("R_TEAM_CODE").left(16)).exec();
    if (division.next() && division.int64(0) > 0)
        return QStringLiteral("[") + d + QStringLiteral("] 이미 본부장 OT 결재가 완료 되었습니다.");
    const QString dayDept = AnnAsOfSQL(SqlExpr(QStringLiteral("Q.EMP_NO")), dayArg, QStringLiteral("ANN_AFF_DEPT_CODE"));
    db::Query team(dbsDB(),
        QStringLiteral("SELECT COUNT(*) FROM QB060MS Q WHERE Q.WORK_DATE = :pDAY AND Q.SECT_APPR_YN = 'Y' AND EXISTS "
                       "(SELECT 1 FROM ")
            + DeptAsOfSQL(dayArg, true) + QStringLiteral(" T WHERE T.DEPT_CODE = ") + dayDept
            + QStringLiteral(" AND T.DEPT_TYPE IN ('2', '3') AND T.R_TEAM_CODE = :pTEAM)"));
    team.bind(QStringLiteral("pDAY"), d).bind(QStringLiteral("pTEAM"), deptField("R_TEAM_CODE")).exec();
    if (team.next() && team.int64(0) > 0)
        return QStringLiteral("[") + d + QStringLiteral("] 이미 팀장 OT 결재가 완료 되었습니다.");
    return {};
}

void TfrmQBI065::DoEdit()
{
    // A refused edit returns to browse mode, so that Save cannot write past the lock.
    auto backToBrowse = [this] {
        Mode = 1;
        UpdateEditRights(1);
    };
    if (!CheckOtOpen(QStringLiteral("수정")))
        return backToBrowse();
    const QString refusal = approvalRefusal(true);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, kLocked, MsgError);
        return backToBrowse();
    }
    chkRest_Time_YN->setChecked(true);
    chkRest_Time_YN->setEnabled(false);
    dedDAY_E_OT->setEnabled(false);
    dedDAY_N_OT->setEnabled(false);
    UpdateEditRights(1);
    db::Query shift(dbsDB(), QStringLiteral("SELECT ITEM1 FROM ZX010MS WHERE HEAD = 'Q043' AND DETAIL = :pDETAIL"));
    shift.bind(QStringLiteral("pDETAIL"), field("WORK_PART")).exec();
    const QString shiftStart = shift.next() ? shift.str(0) : QString();
    cdsDef->edit();
    if (field("REG_YN") != u"Y") {
        setField("BGN_TIME", shiftStart);
        setField("DAY_E_OT", QStringLiteral("0"));
        setField("DAY_N_OT", QStringLiteral("0"));
    }
    dedBGN_TIME->setFocus();
}

void TfrmQBI065::CalcOtHours()
{
    if (!cdsDef->isEditing())
        return;
    dedBGN_TIME->updateField();
    dedEND_TIME->updateField();
    OtDay input { field("BGN_TIME"), field("END_TIME"), shiftLength(field("WORK_S_TIME"), field("WORK_E_TIME")),
        decimalOf(field("WORK_O_TIME")), chkRest_Time_YN->isChecked() };
    const auto hours = overtime::CalcOtHours(OtRuleSet::Application, input);
    if (!hours)
        return;
    setField("DAY_E_OT", hours->extended);
    setField("DAY_N_OT", hours->night);
    chkRest_Time_YN->setChecked(input.restTime);
}

void TfrmQBI065::ControlExit(QWidget *control)
{
    TfrmZQI020::ControlExit(control);
    binding::controlExit(this, control);
    if (control == dedEND_TIME && (Mode == 2 || Mode == 3))
        CalcOtHours();
}

bool TfrmQBI065::refuse(const QString &text, QWidget *focus)
{
    MsgBox(text, kInputError, MsgError);
    if (focus && panInput->isEnabled())
        focus->setFocus();
    return false;
}

bool TfrmQBI065::existsOtRow(const QString &empNo) const
{
    db::Query q(dbsDB(), QStringLiteral("SELECT COUNT(*) FROM QB060MS WHERE WORK_DATE = :pDAY AND EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pDAY"), day()).bind(QStringLiteral("pEMP_NO"), empNo).exec();
    return q.next() && q.int64(0) > 0;
}

void TfrmQBI065::showDuplicate()
{
    MsgBox(QStringLiteral("근태일자 : ") + day() + QStringLiteral("\r사원번호 : [") + field("EMP_NO") + QStringLiteral("] ")
            + field("EMP_K_NAME") + QStringLiteral("\r\r같은 자료가 이미 존재합니다.\r(다른 사용자가 해당 자료를 이미 등록하였습니다)"),
        QStringLiteral("중복"), MsgError);
}

void TfrmQBI065::DoSave()
{
    for (widgets::DBEdit *e : { dedBGN_TIME, dedEND_TIME, dedOT_REAS, dedBIGO })
        e->updateField();
    if (!IsValidTime(field("BGN_TIME"), true))
        return (void)refuse(QStringLiteral("시작시간을 제대로 입력하세요."), dedBGN_TIME);
    if (!IsValidTime(field("END_TIME"), true))
        return (void)refuse(QStringLiteral("종료시간을 제대로 입력하세요."), dedEND_TIME);
    const QString ext = Decimal::parse(field("DAY_E_OT")) ? Decimal::parse(field("DAY_E_OT"))->toString() : field("DAY_E_OT");
    const QString night = Decimal::parse(field("DAY_N_OT")) ? Decimal::parse(field("DAY_N_OT"))->toString() : field("DAY_N_OT");
    if (!IsNumber(ext, NumNotEmpty | NumZeroAllowed | NumMinus | NumDot))
        return (void)refuse(QStringLiteral("연장근무를 제대로 입력하세요."), dedDAY_E_OT);
    if (!IsNumber(night, NumNotEmpty | NumZeroAllowed | NumDot))
        return (void)refuse(QStringLiteral("심야근무를 제대로 입력하세요."), dedDAY_N_OT);
    if (!overtime::IsHalfHourStep(night, false, true))
        return (void)refuse(QStringLiteral("심야근무를 제대로 입력하세요.\r(소숫점 이하는 .0 또는 .5 단위로만 입력이 가능합니다)"), dedDAY_N_OT);
    if (field("OT_REAS").trimmed().isEmpty())
        return (void)refuse(QStringLiteral("연장사유를 입력해야 합니다."), dedOT_REAS);
    if (field("BIGO").trimmed().isEmpty())
        return (void)refuse(QStringLiteral("근무지를 입력해야 합니다."), dedBIGO);
    if (!CheckOtOpen(QStringLiteral("저장")))
        return;
    const bool registered = field("REG_YN") == u"Y";
    if (!registered && existsOtRow(field("EMP_NO")))
        return showDuplicate();
    if (!isHr()) {
        const overtime::OtWeek week = overtime::WeekExtendedHours(dbsDB(), field("EMP_NO"), day(), WorkVar.Today);
        if (const auto refusal = overtime::checkWeeklyCap(decimalOf(ext), week.extendedHours, week.maxHourCnt)) {
            MsgBox(refusal->message, refusal->caption, MsgError);
            return;
        }
    }

    db::Connection &db = dbsDB();
    db.beginIfNone();
    if (!registered) {
        setField("WORK_DATE", day());
        clearApprovals(*cdsDef);
    }
    db::Query q(db, registered
            ? QStringLiteral("UPDATE QB060MS SET BGN_TIME = :pBGN_TIME, END_TIME = :pEND_TIME, DAY_E_OT = :pDAY_E_OT, "
                             "DAY_N_OT = :pDAY_N_OT, OT_REAS = :pOT_REAS, BIGO = :pBIGO, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, "
                             "U_IP = :pU_IP WHERE WORK_DATE = :pWORK_DATE AND EMP_NO = :pEMP_NO")
            : QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS, "
                             "SECT_APPR_YN, AFF_APPR_YN, PART_APPR_YN, BON_APPR_YN, FINA_APPR_YN, BIGO, U_EMP_NO, U_DATE, U_IP) "
                             "VALUES (:pWORK_DATE, :pEMP_NO, :pBGN_TIME, :pEND_TIME, :pDAY_E_OT, :pDAY_N_OT, :pOT_REAS, 'N', "
                             "'N', 'N', 'N', 'N', :pBIGO, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
    q.bind(QStringLiteral("pWORK_DATE"), field("WORK_DATE"))
        .bind(QStringLiteral("pEMP_NO"), field("EMP_NO"))
        .bind(QStringLiteral("pBGN_TIME"), field("BGN_TIME"))
        .bind(QStringLiteral("pEND_TIME"), field("END_TIME"))
        .bind(QStringLiteral("pDAY_E_OT"), ext)
        .bind(QStringLiteral("pDAY_N_OT"), night)
        .bind(QStringLiteral("pOT_REAS"), field("OT_REAS"))
        .bind(QStringLiteral("pBIGO"), field("BIGO"));
    forms::bindAudit(q);
    q.exec();
    setField("REG_YN", QStringLiteral("Y"));
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    Mode = 1;
    UpdateEditRights(1);
}

void TfrmQBI065::DoCancel()
{
    if (cdsDef->isEditing())
        cdsDef->cancel();
    if (Mode == 0) {
        cdsDef->close();
        cdsDept->close();
        cdsDate->close();
    } else {
        cdsDefAfterScroll(cdsDef);
    }
    UpdateEditRights(1);
}

void TfrmQBI065::DoDelete()
{
    rgrDef->setFocus();
    if (field("REG_YN") != u"Y") {
        MsgBox(QStringLiteral("미 등록된 자료입니다."), QStringLiteral("삭제불가"), MsgError);
        return;
    }
    if (!CheckOtOpen(QStringLiteral("삭제")))
        return;
    const bool hr = isHr();
    QString text = QStringLiteral("사원번호 : [") + field("EMP_NO") + QStringLiteral("] ") + field("EMP_K_NAME")
        + QStringLiteral("\r근태일자 : ") + day() + QStringLiteral("\r\r");
    if (hr && field("SECT_APPR_YN") == u"Y")
        text += QStringLiteral("이미 부서장 결재가 완료 되었습니다.\r정말 삭제 하시겠습니까?");
    else if (hr && field("BON_APPR_YN") == u"Y")
        text += QStringLiteral("이미 본부장 결재가 완료 되었습니다.\r정말 삭제 하시겠습니까?");
    else
        text += QStringLiteral("삭제 하시겠습니까?");
    if (MsgBox(text, QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    db::Connection &db = dbsDB();
    db.beginIfNone();
    db::Query q(db, QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE = :pWORK_DATE AND EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pWORK_DATE"), field("WORK_DATE")).bind(QStringLiteral("pEMP_NO"), field("EMP_NO")).exec();
    cdsDef->edit();
    setField("REG_YN", QStringLiteral("N"));
    for (const char *name : { "WORK_DATE", "BGN_TIME", "END_TIME", "DAY_E_OT", "DAY_N_OT", "OT_REAS", "BIGO" })
        cdsDef->fieldByName(QLatin1String(name)).clear();
    clearApprovals(*cdsDef);
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    UpdateEditRights(1);
}

void TfrmQBI065::bbtCreatePlanClick()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    // The generation writes applied overtime, so a closed month refuses it as it refuses a save.
    if (!CheckOtOpen(QStringLiteral("생성")))
        return;
    const QString refusal = approvalRefusal(false);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, kLocked, MsgError);
        return;
    }
    const QString empNo = field("EMP_NO");
    if (existsOtRow(empNo))
        return showDuplicate();
    const overtime::OtWeek week = overtime::WeekExtendedHours(dbsDB(), empNo, day(), WorkVar.Today);
    if (const auto capped = overtime::checkGenerationCap(decimalOf(field("WORK_O_TIME")), week.extendedHours)) {
        MsgBox(capped->message, capped->caption, MsgError);
        return;
    }
    const QString name = field("EMP_K_NAME");
    db::Connection &db = dbsDB();
    db.beginIfNone();
    db::Query q(db,
        QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS, SECT_APPR_YN, "
                       "AFF_APPR_YN, PART_APPR_YN, BON_APPR_YN, FINA_APPR_YN, U_EMP_NO, U_DATE, U_IP) VALUES (:pWORK_DATE, "
                       ":pEMP_NO, :pBGN_TIME, :pEND_TIME, :pDAY_E_OT, :pDAY_N_OT, :pOT_REAS, 'N', 'N', 'N', 'N', 'N', "
                       ":pU_EMP_NO, :pU_DATE, :pU_IP)"));
    q.bind(QStringLiteral("pWORK_DATE"), day())
        .bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pBGN_TIME"), field("WORK_S_TIME"))
        .bind(QStringLiteral("pEND_TIME"), field("WORK_E_TIME"))
        .bind(QStringLiteral("pDAY_E_OT"), decimalOf(field("WORK_O_TIME")).toString())
        .bind(QStringLiteral("pDAY_N_OT"), decimalOf(field("WORK_N_TIME")).toString())
        .bind(QStringLiteral("pOT_REAS"), QStringLiteral("근무NT(야간외)"));
    forms::bindAudit(q);
    q.exec();
    db.commit();
    readDepartments();
    MsgBox(QStringLiteral("[") + name + QStringLiteral("] 연장근로 생성이 완료 되었습니다."), QStringLiteral("OT생성"), MsgInformation);
}

void TfrmQBI065::bbtOTPrintClick()
{
    auto *viewer = new TfrmQBP060();
    viewer->ReportParams = QStringLiteral("/rp [") + day() + QStringLiteral("][") + deptField("DEPT_CODE") + QStringLiteral("]");
    viewer->ReportKind = QStringLiteral("3");
    viewer->show();
}

void TfrmQBI065::rgrDefColumnTitleClick(int column)
{
    const QString name = rgrDef->columns().value(column).field;
    if (cdsDef->isActive() && !name.isEmpty())
        cdsDef->setIndexFieldNames(name);
}
