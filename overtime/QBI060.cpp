/*
 * Drives a monthly overtime screen of three dependent lists: departments, the employees of the
 * current department, and the days of the current employee with their QB060MS rows. DoSearch
 * settles the period in WorkVar and opens the departments; readPeople and readDays then fill the
 * lower lists, and each filled list is passed to cdsDefAfterScroll. Edit, save, delete and paste
 * must pass CheckOtOpen, which weighs the month's state and the approvals. The night-shift
 * generation writes its row directly, after checks of its own.
 */
#include "overtime/QBI060.h"

#include "database/procs/overtime/OtHours.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/CommonUtils.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/RadioGroup.h"
#include "workforce/OtEntry.h"
#include "workforce/QBP060.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;
using overtime::decimalOf;

namespace {

// Positions whose holders have their overtime entered here, as of the period's start or end.
const QString kEntryPositions = QStringLiteral("'16', '17', '18', '19', '51', '23'");

// "Ｏ" for 'Y', "Ｘ" for 'N', nothing otherwise.
QString flagMark(const QString &flag)
{
    return flag == u"Y" ? overtime::kApprovedMark : flag == u"N" ? overtime::kOpenMark : QString();
}

// The column form of flagMark, so both have to give the same marks; a null flag ends in the ELSE
// and shows nothing. The expression is inserted twice, so any parameter inside it has to be bound
// by name.
QString flagMarkSQL(const QString &expr, const QString &name)
{
    return QStringLiteral("CASE WHEN %1 = 'Y' THEN '%2' WHEN %1 = 'N' THEN '%3' ELSE '' END %4")
        .arg(expr, overtime::kApprovedMark, overtime::kOpenMark, name);
}

void paintApprovalEdit(QWidget *edit)
{
    // The cast is unchecked, so only line edits may be passed. The colour follows the text, which
    // must therefore be set before painting: light blue while the approval waits, the button
    // colour when approved or empty.
    auto *e = static_cast<QLineEdit *>(edit);
    QPalette p = e->palette();
    p.setColor(QPalette::Base,
        e->text() == overtime::kOpenMark ? QColor(200, 220, 255) : e->palette().color(QPalette::Button));
    e->setPalette(p);
}

} // namespace

// The columns named in the base-class call are those the copy buffer carries. BIGO and the
// approval flags are not among them, so they do not travel from one day to another.
TfrmQBI060::TfrmQBI060(QWidget *parent)
    : TfrmOtEntry(parent, overtime::OtRuleSet::ByEmployee,
        { QStringLiteral("BGN_TIME"), QStringLiteral("END_TIME"), QStringLiteral("DAY_E_OT"),
            QStringLiteral("DAY_S_OT"), QStringLiteral("DAY_N_OT"), QStringLiteral("OT_REAS") })
{
    setObjectName(QStringLiteral("frmQBI060"));
    setWindowTitle(QStringLiteral("정규직 OT 관리"));
    // Controls
    Builder s(panSearch);
    medSearchWORK_MONT = s.maskEdit(
        QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"), QStringLiteral("9999-99;0;_"), 70);
    grpSearchEMP_KIND_CODE = s.radioGroup(QStringLiteral("grpSearchEMP_KIND_CODE"), QStringLiteral("사원구분"),
        { QStringLiteral("전체"), QStringLiteral("정규직"), QStringLiteral("계약직") }, 3);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());

    Builder disp(panDisp);
    auto lists = disp.row();
    Builder left = overtime::otListColumn(lists, QStringLiteral("panDeptColumn"), 260);
    QWidget *deptColumn = left.container();
    // The approval marks' line, a panel of its own inside the department column.
    panAff = new QWidget(deptColumn);
    panAff->setObjectName(QStringLiteral("panAff"));
    auto *affLayout = new QHBoxLayout(panAff);
    affLayout->setContentsMargins(0, 0, 0, 0);
    affLayout->setSpacing(4);
    left.layout()->addWidget(panAff);
    Builder affLine(panAff, affLayout);
    edtAFF_APPR_OX = affLine.edit(QStringLiteral("edtAFF_APPR_OX"), QStringLiteral("인사부서결재"), 30);
    edtSECT_APPR_OX = affLine.edit(QStringLiteral("edtSECT_APPR_OX"), QStringLiteral("팀장결재"), 30);
    affLayout->addStretch(1);
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    rgrDept = left.grid(QStringLiteral("rgrDept"), cdsDept,
        { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 140 },
            { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 40 },
            { QStringLiteral("SECT_APPR_OX"), QStringLiteral("부서장결재"), 60 } });
    // Held to its width, so that the path grows only into the room its marks leave.
    rgrDept->setFixedWidth(260);
    Builder middle = overtime::otListColumn(lists, QStringLiteral("panEmpColumn"), 330);
    cdsEmp = Builder::dataSet(this, QStringLiteral("cdsEmp"));
    rgrEmp = middle.grid(QStringLiteral("rgrEmp"), cdsEmp,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 60 },
            { QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 60 },
            { QStringLiteral("ANN_STAY_NAME"), QStringLiteral("재직"), 50 } });
    Builder right = overtime::otListColumn(lists, QStringLiteral("panDayColumn"), 0);
    auto tools = right.row();
    const overtime::OtCopyTools copyTools = overtime::addOtCopyTools(tools);
    sbtUp2Down = copyTools.up2Down;
    sbtCopy = copyTools.copy;
    sbtPaste = copyTools.paste;
    chkAllView = tools.check(QStringLiteral("chkAllView"), QStringLiteral("전체보기"));
    addDayList(right, QStringLiteral("계획근태"),
        { { QStringLiteral("OT_REAS"), QStringLiteral("사유"), 120 },
            { QStringLiteral("BIGO"), QStringLiteral("비고"), 80 },
            { QStringLiteral("SECT_APPR_OX"), QStringLiteral("부서장결재"), 60 },
            { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사결재"), 55 } });
    // The lists only show and select. Values are changed through the fields of panInput, because
    // typing straight into a cell would go past the approval checks made when an edit starts.
    for (widgets::Grid *g : { rgrDept, rgrEmp, rgrDef })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Builder in(panInput);
    addDayPanel(in);
    dedDAY_S_OT = in.dbEdit(QStringLiteral("dedDAY_S_OT"), QString(), cdsDef, QStringLiteral("DAY_S_OT"), 60);
    auto marks = in.row();
    dedSECT_APPR_OX = marks.dbEdit(
        QStringLiteral("dedSECT_APPR_OX"), QStringLiteral("부서장결재"), cdsDef, QStringLiteral("SECT_APPR_OX"), 30);
    dedAFF_APPR_OX = marks.dbEdit(
        QStringLiteral("dedAFF_APPR_OX"), QStringLiteral("인  사결재"), cdsDef, QStringLiteral("AFF_APPR_OX"), 30);
    dedOT_REAS
        = in.dbEdit(QStringLiteral("dedOT_REAS"), QStringLiteral("사      유"), cdsDef, QStringLiteral("OT_REAS"), 180);
    dedBIGO = in.dbEdit(QStringLiteral("dedBIGO"), QStringLiteral("근 무 지"), cdsDef, QStringLiteral("BIGO"), 180);
    // Shown only: the day, the plan and the approvals come from the rows.
    for (widgets::DBEdit *e : { dedSECT_APPR_OX, dedAFF_APPR_OX })
        e->setReadOnly(true);
    edtAFF_APPR_OX->setReadOnly(true);
    edtSECT_APPR_OX->setReadOnly(true);
    // The Saturday hours are carried along, never typed.
    dedDAY_S_OT->hide();
    dedDAY_S_OT->setEnabled(false);
    initOtEntry({ dedDAY_S_OT });

    bbtCreatePlan = Builder(panButtons).button(QStringLiteral("bbtCreatePlan"), QStringLiteral("심야생성"));
    bbtOTPrint = Builder(panButtons).button(QStringLiteral("bbtOTPrint"), QStringLiteral("결과현황"));
    // Adding has no button because readDays also lists days without a stored row: a new entry is
    // made by editing its day.
    bbtAdd->hide();
    bbtPrint->hide();
    bbtPreview->hide();
    // Hooks of the controls
    connect(bbtCreatePlan, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQBI060::bbtCreatePlanClick));
    connect(bbtOTPrint, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQBI060::bbtOTPrintClick));
    // Only the visibility changes. The department and employee data sets keep their current rows,
    // so the day list goes on showing the same employee and merely gains room.
    connect(chkAllView, &QCheckBox::toggled, this, [this, deptColumn](bool all) {
        rgrEmp->setVisible(!all);
        deptColumn->setVisible(!all);
    });
}

void TfrmQBI060::FormCreate()
{
    TfrmOtEntry::FormCreate();
    // Moving in the department or employee list runs the same handler that the read methods call
    // after filling a list, so both ways lead to the same refresh.
    for (data::DataSet *list : { cdsDept, cdsEmp })
        AfterScroll(list) = [this](QObject *sender) { cdsDefAfterScroll(sender); };
    OnDrawCell(rgrDef) = overtime::paintOtCell;
    OnMouseUp(ppwSearchEMP_NO) = [this](QObject *sender) { ppwSearchEMP_NOMouseUp(sender); };
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO, nullptr, nullptr, cdsDef, rgrDef);
    // Without the work variables there is no current month to preset, so the rest of the
    // preparation is left out.
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    grpSearchEMP_KIND_CODE->setItemIndex(0);
    chkRest_Time_YN->setChecked(true);
    SetEmpPopup(ppwSearchEMP_NO, {}, RightAll, 2, {}, true, {}, {}, {}, 2);
    SetInputState(0);
}

// Before the look-up opens: the employees of the searched month's pay period whose overtime is
// entered here.
void TfrmQBI060::ppwSearchEMP_NOMouseUp(QObject *sender)
{
    const overtime::OtLookupPeriod period = overtime::lookupPeriod(medSearchWORK_MONT->text(), WorkVar);
    // This is the kind and position test of eligibleSQL, so that the look-up offers people the
    // search can list; change the two together. Testing the position at both ends of the period
    // keeps someone who took up or left such a position in the middle of it.
    const QString extra = QStringLiteral(" and (A.EMP_KIND_CODE = '03' or ")
        + AnnAsOfSQL(SqlExpr(QStringLiteral("A.EMP_NO")), period.from, QStringLiteral("ANN_POS_CODE"))
        + QStringLiteral(" in (") + kEntryPositions + QStringLiteral(") or ")
        + AnnAsOfSQL(SqlExpr(QStringLiteral("A.EMP_NO")), period.to, QStringLiteral("ANN_POS_CODE"))
        + QStringLiteral(" in (") + kEntryPositions + QStringLiteral(")) ");
    // The look-up is set up again on each use because the month may have been retyped since, and
    // the period and the positions depend on it.
    SetEmpPopup(ppwSearchEMP_NO, SqlExpr(extra), RightAll, 2, {}, true, {}, period.from, period.to, 2);
    SetPopupParams(this, sender);
}

QString TfrmQBI060::day() const
{
    return cdsDef->isActive() && !cdsDef->isEmpty() ? field("FDATE") : QString();
}

// Gives empty text when the list is closed or has no rows, so callers test the result instead of
// the data set; readDays, for one, stops on an empty EMP_NO.
QString TfrmQBI060::empField(const char *name) const
{
    return cdsEmp->isActive() && !cdsEmp->isEmpty() ? cdsEmp->fieldByName(QLatin1String(name)).asString() : QString();
}

QString TfrmQBI060::deptField(const char *name) const
{
    return cdsDept->isActive() && !cdsDept->isEmpty() ? cdsDept->fieldByName(QLatin1String(name)).asString()
                                                      : QString();
}

QString TfrmQBI060::monthText() const
{
    return FormatYMD(WorkVar.Month, QStringLiteral("-"), QString(), false);
}

// The employees of the period (under `alias`): in service within it (only the searched number
// when one was typed), of the chosen kind, without a work exception covering the whole period,
// and of kind '03' or with one of the positions as of the period's start or end.
QString TfrmQBI060::eligibleSQL(const QString &alias) const
{
    // Callers append this text directly after "WHERE 1 = 1". It relies on m_searchedEmpNo, m_kinds
    // and the period in WorkVar, so DoSearch must have set all three. The brackets around the ORs
    // matter: without them a matching position alone would admit people whom the earlier
    // conditions exclude.
    const QString a = alias + u'.';
    const SqlExpr emp(a + QStringLiteral("EMP_NO"));
    return InServiceSQL(WorkVar.FromDate, WorkVar.ToDate, m_searchedEmpNo, a) + EmpKindFilter(m_kinds, a)
        + WorkExceptionFilter(emp, WorkVar.ToDate, WorkVar.FromDate, WorkExcpWork, {}, true) + QStringLiteral(" AND (")
        + a + QStringLiteral("EMP_KIND_CODE = '03' OR ")
        + AnnAsOfSQL(emp, WorkVar.FromDate, QStringLiteral("ANN_POS_CODE")) + QStringLiteral(" IN (") + kEntryPositions
        + QStringLiteral(") OR ") + AnnAsOfSQL(emp, WorkVar.ToDate, QStringLiteral("ANN_POS_CODE"))
        + QStringLiteral(" IN (") + kEntryPositions + QStringLiteral("))");
}

void TfrmQBI060::DoSearch()
{
    const QString month = medSearchWORK_MONT->text().remove(u'-').trimmed();
    // The hyphen is removed first, so "2024-05" becomes "202405", is checked as "202405-01" and
    // must be six characters long. A refused month leaves before the period or the data sets are
    // touched.
    if (!IsValidDate(month + QStringLiteral("-01"), false) || month.size() != 6) {
        Refuse(medSearchWORK_MONT, QStringLiteral("작업년월을 제대로 입력하세요."), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    // A typed employee number overrides the kind filter. The radio group is put back to its first
    // item before m_kinds is read from it, so the person is found whatever kind was chosen.
    m_searchedEmpNo = edtSearchEMP_NO->text().trimmed();
    if (!m_searchedEmpNo.isEmpty())
        grpSearchEMP_KIND_CODE->setItemIndex(0);
    // The string holds one digit for each radio item, and the chosen digit becomes an index into
    // EmpKindFlags. Another radio item would need its digit here.
    m_kinds = EmpKindFlags[RadioValue(grpSearchEMP_KIND_CODE, QStringLiteral("023")).toInt()];
    SetInputState(0);
    InitWorkVar(WorkVar, month, this);
    // Kept before ToDate is shortened below, because the day list may run past today. In a period
    // ending on the 20th and searched on the 10th, ToDate becomes the 10th, while readDays still
    // lists the days up to the 20th.
    m_periodEnd = WorkVar.ToDate;
    if (!m_searchedEmpNo.isEmpty()) {
        db::Query emp(dbsDB(), EmpSQL(m_searchedEmpNo, EmpColsBasic));
        emp.exec();
        if (emp.next()) {
            const QString entered = emp.value(QStringLiteral("EMP_ENT_DATE")).toString();
            // The dates are compared as text. The test for an empty leaving date is needed because
            // empty text sorts before any date and would otherwise become the period's end.
            const QString left = emp.value(QStringLiteral("EMP_RET_DATE")).toString();
            if (!left.isEmpty() && left < WorkVar.ToDate)
                WorkVar.ToDate = left;
            // The period starts at the entry date only when he entered within it: an entry years
            // back keeps the period's own start.
            if (entered > WorkVar.FromDate)
                WorkVar.FromDate = entered;
        }
    }
    // ToDate is also the date at which departments, positions and the organisation are looked up
    // from here on, so it must not lie in the future.
    if (WorkVar.ToDate > WorkVar.Today)
        WorkVar.ToDate = WorkVar.Today;

    // "Ｏ" once a row of the period carries the HR approval, "Ｘ" while its rows wait, empty without rows.
    db::Query aff(dbsDB(),
        QStringLiteral("SELECT COUNT(*), COALESCE(SUM(CASE WHEN AFF_APPR_YN = 'Y' THEN 1 ELSE 0 END), 0) FROM QB060MS "
                       "WHERE WORK_DATE >= :pFROM AND WORK_DATE <= :pTO"));
    // The query has no employee or department condition, so this mark speaks for the whole table
    // in the period and not for the list shown. An aggregate without GROUP BY returns one row even
    // when nothing matches, which is why the result of next() is not tested.
    aff.bind(QStringLiteral("pFROM"), WorkVar.FromDate).bind(QStringLiteral("pTO"), WorkVar.ToDate).exec();
    aff.next();
    edtAFF_APPR_OX->setText(
        aff.int64(0) == 0 ? QString() : flagMark(aff.int64(1) > 0 ? QStringLiteral("Y") : QStringLiteral("N")));

    const QString empDept
        = AnnAsOfSQL(SqlExpr(QStringLiteral("Q.EMP_NO")), WorkVar.ToDate, QStringLiteral("ANN_AFF_DEPT_CODE"));
    // 'Y' sorts after 'N', so MAX yields 'Y' as soon as one row is approved, 'N' when all that
    // carry a flag wait, and null when there are none, which flagMarkSQL shows as an empty mark.
    // A.R_SECT_CODE ties the subselect to the department row of the outer query.
    const QString sectFlag
        = QStringLiteral("(SELECT MAX(Q.SECT_APPR_YN) FROM QB060MS Q WHERE Q.WORK_DATE >= :pFROM AND "
                         "Q.WORK_DATE <= :pTO AND ")
        + DeptPathSQL(SqlExpr(empDept), WorkVar.ToDate, QStringLiteral("R_TEAM_CODE"), true)
        + QStringLiteral(" = A.R_SECT_CODE)");
    // The head count uses the same conditions and the same department date as readPeople, so that
    // EMP_CNT agrees with the number of employees listed. A change to one belongs in the other as
    // well.
    const QString count = QStringLiteral("SELECT COUNT(*) FROM QA010MS E WHERE 1 = 1 ")
        + eligibleSQL(QStringLiteral("E")) + QStringLiteral(" AND ")
        + AnnAsOfSQL(SqlExpr(QStringLiteral("E.EMP_NO")), WorkVar.ToDate, QStringLiteral("ANN_AFF_DEPT_CODE"))
        + QStringLiteral(" = A.DEPT_CODE");
    // BU_NAME is looked up with the four characters at positions 17 to 20 of R_TEAM_CODE. The
    // sectFlag subselect enters the statement twice, as the raw flag for the code and as the mark
    // for the grid, with its period parameters :pFROM and :pTO both times.
    qryQuery->prepare(
        QStringLiteral("SELECT A.SORT_ORD, A.DEPT_CODE, A.DEPT_NAME, A.R_NAME, A.R_SECT_CODE, A.R_TEAM_CODE, "
                       "(SELECT B.AFF_DEPT_NAME FROM QA160MS B WHERE B.AFF_DEPT_CODE = SUBSTR(A.R_TEAM_CODE, 17, 4)) "
                       "BU_NAME, COALESCE((")
        + count + QStringLiteral("), 0) EMP_CNT, ") + sectFlag + QStringLiteral(" SECT_APPR_YN, ")
        + flagMarkSQL(sectFlag, QStringLiteral("SECT_APPR_OX")) + QStringLiteral(" FROM ") + DeptAsOfSQL(WorkVar.ToDate)
        + QStringLiteral(" A WHERE ")
        + DeptRightsFilter(RightAll, m_searchedEmpNo.isEmpty() ? 2 : 0, {}, false, QStringLiteral("A"), {},
            m_searchedEmpNo, WorkVar.FromDate, WorkVar.ToDate)
        + QStringLiteral(" AND A.DEPT_TYPE NOT IN ('0', '1') ORDER BY A.SORT_ORD, A.DEPT_CODE"));
    openDepartments();
    // This text is more than display: CheckOtOpen reads the mark back from the field to decide
    // whether a user outside HR may change anything. It also has to be set before
    // showApprovalMarks, which picks the colour from it.
    edtSECT_APPR_OX->setText(flagMark(deptField("SECT_APPR_YN")));
    showApprovalMarks();
    if (cdsDept->isEmpty()) {
        cdsDept->close();
        SetInputState(0);
        return;
    }
    // Passes the current department on just as a move in the list would.
    cdsDefAfterScroll(cdsDept);
}

void TfrmQBI060::showApprovalMarks()
{
    paintApprovalEdit(edtAFF_APPR_OX);
    paintApprovalEdit(edtSECT_APPR_OX);
}

void TfrmQBI060::readPeople()
{
    // Both lower lists are closed before the department is tested, so that with no department
    // current, no employees or days of an earlier one stay on screen.
    cdsDef->close();
    cdsEmp->close();
    if (deptField("DEPT_CODE").isEmpty())
        return SetInputState(0);
    // The generated column list has to end with a comma, since SORT_NAME follows it directly.
    // Employee data is taken as of ToDate, the same date that decides the department in the
    // condition below.
    qryQuery->prepare(QStringLiteral("SELECT ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("A"), WorkVar.ToDate, true)
        + QStringLiteral("A.EMP_K_NAME SORT_NAME FROM QA010MS A WHERE 1 = 1 ") + eligibleSQL(QStringLiteral("A"))
        + QStringLiteral(" AND ")
        + AnnAsOfSQL(SqlExpr(QStringLiteral("A.EMP_NO")), WorkVar.ToDate, QStringLiteral("ANN_AFF_DEPT_CODE"))
        + QStringLiteral(" = :pDEPT_CODE ORDER BY A.EMP_POS_CODE, A.EMP_CLS_CODE, A.EMP_K_NAME, A.EMP_NO"));
    qryQuery->bind(QStringLiteral("pDEPT_CODE"), deptField("DEPT_CODE"));
    qryQuery->exec();
    cdsEmp->open(*qryQuery);
    // One query object serves the lists in turn, so it is released before the handler runs, which
    // may lead to the next read.
    qryQuery->close();
    cdsEmp->first();
    cdsDefAfterScroll(cdsEmp);
}

void TfrmQBI060::readDays()
{
    cdsDef->close();
    const QString empNo = empField("EMP_NO");
    if (empNo.isEmpty())
        return SetInputState(0);
    // The days end the day before a promotion to '13' to '15' within the period, else at the
    // leaving date, else at the period's end.
    db::Query promoted(dbsDB(),
        QStringLiteral("SELECT ")
            + AnnAsOfSQL(SqlExpr(QStringLiteral("A.EMP_NO")), WorkVar.ToDate, QStringLiteral("ANN_DATE"), {},
                SqlExpr(QStringLiteral(" AND ANH.ANN_POS_CODE IN ('13', '14', '15')")))
            + QStringLiteral(" FROM QA010MS A WHERE A.EMP_NO = :pEMP_NO"));
    promoted.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    const QString promotion = promoted.next() ? promoted.str(0) : QString();
    // A promotion within the period takes precedence over a leaving date: one dated the 11th ends
    // the list on the 10th. A promotion before FromDate does not cut the list, and the leaving
    // date is then considered.
    QString last = m_periodEnd;
    if (!promotion.isEmpty() && promotion >= WorkVar.FromDate)
        last = PrevDate(promotion, 1);
    else if (!empField("EMP_RET_DATE").isEmpty() && empField("EMP_RET_DATE") < last)
        last = empField("EMP_RET_DATE");

    // Passing the day as both ends of the range makes the exception filter work day by day. Here
    // single excepted days drop out, whereas eligibleSQL drops a person only when an exception
    // covers the whole period.
    const SqlArg dayArg(SqlExpr(QStringLiteral("D.FDATE")));
    // The left joins keep days that have no overtime row, plan or shift; REG_YN tells the other
    // methods whether a QB060MS row exists. The shift is the latest one dated on or before the
    // day: with shift rows of the 1st and the 10th, the 9th uses the first and the 10th the
    // second. Without a shift WORK_N_TIME is '0', which keeps the generation button off.
    qryQuery->prepare(QStringLiteral("SELECT D.FDATE, DAY_OF_WEEK(D.FDATE) DAY_OF_WEEK, P.WORK_KIND, ")
        + CodeNameSQL(QStringLiteral("Q045"), SqlExpr(QStringLiteral("P.WORK_KIND")))
        + QStringLiteral(" WORK_KIND_NAME, P.WORK_PART, ")
        + CodeNameSQL(QStringLiteral("Q043"), SqlExpr(QStringLiteral("P.WORK_PART")))
        + QStringLiteral(
            " WORK_PART_NAME, COALESCE(S.WORK_N_TIME, '0') WORK_N_TIME, COALESCE(S.WORK_O_TIME, '0') WORK_O_TIME, "
            "S.WORK_S_TIME, S.WORK_E_TIME, '' ATTE_TIME, '' LEAV_TIME, "
            "CASE WHEN Q.EMP_NO IS NULL THEN 'N' ELSE 'Y' END REG_YN, Q.WORK_DATE, Q.EMP_NO, Q.BGN_TIME, "
            "Q.END_TIME, Q.DAY_E_OT, Q.DAY_S_OT, Q.DAY_N_OT, Q.OT_REAS, Q.BIGO, Q.PART_APPR_YN, Q.SECT_APPR_YN, "
            "Q.AFF_APPR_YN, ")
        + flagMarkSQL(QStringLiteral("Q.PART_APPR_YN"), QStringLiteral("PART_APPR_OX")) + QStringLiteral(", ")
        + flagMarkSQL(QStringLiteral("Q.SECT_APPR_YN"), QStringLiteral("SECT_APPR_OX")) + QStringLiteral(", ")
        + flagMarkSQL(QStringLiteral("Q.AFF_APPR_YN"), QStringLiteral("AFF_APPR_OX")) + QStringLiteral(" FROM ")
        + DateListSQL(WorkVar.Month, WorkVar.PayDay)
        + QStringLiteral(
            " D JOIN QA010MS A ON A.EMP_NO = :pEMP_NO "
            "LEFT JOIN QB060MS Q ON Q.EMP_NO = A.EMP_NO AND Q.WORK_DATE = D.FDATE "
            "LEFT JOIN QB020MS P ON P.EMP_NO = A.EMP_NO AND P.PLAN_DATE = D.FDATE "
            "LEFT JOIN QB010MS S ON S.DEPT_CODE = :pDEPT_CODE AND S.WORK_PART = P.WORK_PART AND S.WORK_DATE = "
            "(SELECT MAX(S2.WORK_DATE) FROM QB010MS S2 WHERE S2.DEPT_CODE = :pDEPT_CODE AND S2.WORK_PART = P.WORK_PART "
            "AND S2.WORK_DATE <= D.FDATE) WHERE D.FDATE >= A.EMP_ENT_DATE AND D.FDATE <= :pLAST ")
        + WorkExceptionFilter(SqlExpr(QStringLiteral("A.EMP_NO")), dayArg, dayArg, WorkExcpWork, {}, true)
        + QStringLiteral(" ORDER BY D.FDATE"));
    qryQuery->bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pDEPT_CODE"), deptField("DEPT_CODE"))
        .bind(QStringLiteral("pLAST"), last);
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    overtime::setOtFieldFormats(
        *cdsDef, { QStringLiteral("DAY_E_OT"), QStringLiteral("DAY_N_OT"), QStringLiteral("DAY_S_OT") });
    cdsDef->first();
    cdsDefAfterScroll(cdsDef);
}

void TfrmQBI060::InputStateSet(int state)
{
    const bool shown = beginRowState();
    // Off by default, so the button comes on only for an editable row of work kind '01' whose
    // shift has night hours. Leaving a suitable row for another one therefore switches it off
    // again.
    bbtCreatePlan->setEnabled(false);
    if (shown) {
        const bool hr = isHr();
        AllowExcel = hr ? 1 : 0;
        if (overtime::otRowEditable(*cdsDef, hr, WorkVar.OtClosed)) {
            AllowEdit = 1;
            AllowDelete = field("REG_YN") == u"Y" ? 1 : 0;
            if (field("WORK_KIND") == u"01") {
                // A shift without night hours generates nothing.
                bbtCreatePlan->setEnabled(field("WORK_N_TIME") != u"0");
                // Outside HR the break box returns to ticked on such a row, so the hours are
                // calculated with the break deducted; HR keeps the setting it chose.
                if (!hr)
                    chkRest_Time_YN->setChecked(true);
            }
        }
    }
    showRowState(state);
}

bool TfrmQBI060::dayApprovedByHr() const
{
    // The qualification is required, as this method hides the function of the same name. No
    // employee is passed, so the answer concerns the day and not one person's row.
    return overtime::dayApprovedByHr(QStringLiteral("QB060MS"), day());
}

bool TfrmQBI060::teamApprovedOnDay(const QString &path) const
{
    // Each overtime row of the day is placed by its employee's department as of ToDate, and `path`
    // names the code of that department's path to compare. One approved row is enough, even if it
    // belongs to someone other than the current employee.
    const QString empDept
        = AnnAsOfSQL(SqlExpr(QStringLiteral("Q.EMP_NO")), WorkVar.ToDate, QStringLiteral("ANN_AFF_DEPT_CODE"));
    db::Query q(dbsDB(),
        QStringLiteral("SELECT COUNT(*) FROM QB060MS Q WHERE Q.WORK_DATE = :pDAY AND Q.SECT_APPR_YN = 'Y' AND ")
            + DeptPathSQL(SqlExpr(empDept), WorkVar.ToDate, path, true) + QStringLiteral(" = :pTEAM"));
    q.bind(QStringLiteral("pDAY"), day()).bind(QStringLiteral("pTEAM"), deptField("R_TEAM_CODE")).exec();
    return q.next() && q.int64(0) > 0;
}

bool TfrmQBI060::CheckOtOpen(const QString &operation)
{
    // The leading :: reaches the free function that this method hides. Its refusal holds for
    // everyone, HR included, and comes before any approval is looked at.
    if (!::CheckOtOpen(WorkVar, operation))
        return false;
    const QString caption = operation + QStringLiteral("불가");
    // HR's approval of the row or of the day also stops HR users, so this test has to stay ahead
    // of the early return for them. The flag in the row comes first and saves the database query
    // when it already decides.
    if (field("AFF_APPR_YN") == u"Y" || dayApprovedByHr()) {
        MsgBox(overtime::hrApprovedRefusal(WorkVar.Month, operation), caption, MsgError);
        return false;
    }
    if (isHr())
        return true;
    const QString head = QStringLiteral("[") + monthText() + u']';
    const QString tail
        = QStringLiteral(" OT 결재가 완료되었으므로, OT 자료를 ") + operation + QStringLiteral(" 할수 없습니다.");
    // The levels are tried in a fixed order and the first match supplies the wording, so the user
    // sees one message even when several approvals exist. The tests by day follow the cheaper look
    // at the mark, and the row's own flag is read before the last query.
    QString refusal;
    if (edtSECT_APPR_OX->text() == overtime::kApprovedMark)
        refusal = head + QStringLiteral(" 부문장") + tail;
    else if (teamApprovedOnDay(QStringLiteral("R_SECT_CODE")))
        refusal = head + QStringLiteral(" 팀장") + tail;
    else if (field("PART_APPR_YN") == u"Y" || teamApprovedOnDay(QStringLiteral("R_TEAM_CODE")))
        refusal = head + QStringLiteral(" 파트장") + tail;
    if (refusal.isEmpty())
        return true;
    MsgBox(refusal, caption, MsgError);
    return false;
}

void TfrmQBI060::DoEdit()
{
    // Clears what an earlier edit may have left behind; otherwise DoSave would silently return for
    // this row too.
    resetExtendedRaised();
    // CheckOtOpen has already shown its message when it returns false. The row still has to leave
    // editing, or a refused edit could go on to be typed into.
    if (!CheckOtOpen(QStringLiteral("수정")))
        return backToBrowse();
    if (dayApprovedByHr()) {
        MsgBox(QStringLiteral("[") + day() + QStringLiteral("] 이미 인사팀 결재가 완료 되었습니다."),
            QStringLiteral("OT입력불가"), MsgError);
        return backToBrowse();
    }
    startDayEdit(3, { QStringLiteral("DAY_E_OT"), QStringLiteral("DAY_S_OT"), QStringLiteral("DAY_N_OT") });
}

void TfrmQBI060::DoSave()
{
    // Save pressed from a raised extended hour: the refusal on leaving the field stands.
    if (extendedRaised())
        return;
    // checkRow receives these two empty and they go on to saveDay, so the hours written are those
    // that passed the check. Nothing is written until both the row check and the approval check
    // have succeeded.
    QString extended;
    QString night;
    if (!checkRow(true, overtime::OtSigns::NoneNegative, extended, night))
        return;
    if (!CheckOtOpen(QStringLiteral("저장")))
        return;
    saveDay({ QStringLiteral("QB060MS"), day(), empField("EMP_NO") }, empField("EMP_K_NAME"), extended, night,
        { QStringLiteral("DAY_S_OT"), QStringLiteral("BIGO") });
}

void TfrmQBI060::DoDelete()
{
    // The registration test comes first, so a day without a stored row is turned away before any
    // approval is queried.
    if (!overtime::registeredForDelete(*cdsDef, rgrDef) || !CheckOtOpen(QStringLiteral("삭제")))
        return;
    deleteDay({ QStringLiteral("QB060MS"), day(), empField("EMP_NO") }, empField("EMP_K_NAME"),
        { QStringLiteral("EMP_NO"), QStringLiteral("DAY_S_OT"), QStringLiteral("BIGO") });
}

void TfrmQBI060::sbtPasteClick()
{
    if (!bufferFilled())
        return;
    if (dayApprovedByHr()) {
        MsgBox(QStringLiteral("[") + day() + QStringLiteral("] 이미 인사팀 결재가 완료 되었습니다."),
            QStringLiteral("OT입력불가"), MsgError);
        return;
    }
    if (!CheckOtOpen(QStringLiteral("붙여넣기")))
        return;
    // Only a day that already has a stored row asks before being overwritten, and any answer but
    // yes leaves it untouched. This holds for fill-down too, which comes through this method.
    if (field("REG_YN") == u"Y") {
        const QString question = overtime::otPasteQuestionHead(*cdsDef, field("WORK_DATE"))
            + QStringLiteral("\r토요연장 : ") + cdsDef->fieldByName(QStringLiteral("DAY_S_OT")).displayText()
            + QStringLiteral("\r\r기존 자료를 덮어 씌우시겠습니까?");
        if (MsgBox(question, QStringLiteral("붙여넣기"), MsgQuestion) != MsgYes)
            return;
    }
    // The pasted row is saved like a typed one; a refused check leaves it in editing to be
    // completed or cancelled.
    Mode = 2;
    SetInputState(3);
    pasteBuffer();
    bbtSaveClick();
}

void TfrmQBI060::bbtCreatePlanClick()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    const QString d = day();
    // Asked here explicitly because the generation uses only the free CheckOtOpen below, not the
    // form's method that includes the approvals.
    if (dayApprovedByHr()) {
        MsgBox(QStringLiteral("[") + d + QStringLiteral("] 이미 인사팀 결재가 완료 되었습니다."),
            QStringLiteral("OT입력불가"), MsgError);
        return;
    }
    // The generation writes applied overtime, so a closed month refuses it as it refuses a save.
    if (!::CheckOtOpen(WorkVar, QStringLiteral("생성")))
        return;
    const QString empNo = empField("EMP_NO");
    const QString name = empField("EMP_K_NAME");
    // REG_YN dates from when the list was read. The second test asks the database again, so a row
    // stored by someone else in the meantime is not entered twice.
    if (field("REG_YN") == u"Y" || overtime::dayHasRow(QStringLiteral("QB060MS"), d, empNo))
        return overtime::showDuplicateRow(d, empNo, name);
    const overtime::OtWeek week = overtime::WeekAppliedHours(dbsDB(), empNo, d);
    ShowInfo(week.planFromDate);
    // The shift's fixed overtime is added to the hours already in the week: 2 on top of 10 makes
    // 12 and passes, 2 on top of 10.5 makes 12.5 and is refused. This cap applies to HR users as
    // well.
    if (const auto capped = overtime::checkGenerationCap(decimalOf(field("WORK_O_TIME")), week.extendedHours)) {
        MsgBox(capped->message, capped->caption, MsgError);
        return;
    }
    dbsDB().beginIfNone();
    // Times and hours come from the shift joined to the day, not from the input fields. Passing
    // the hour texts through decimalOf and back gives them one decimal form.
    overtime::insertShiftOvertime({ d, empNo, field("WORK_S_TIME"), field("WORK_E_TIME"),
        decimalOf(field("WORK_O_TIME")).toString(), decimalOf(field("WORK_N_TIME")).toString(),
        QStringLiteral("근무조OT(야간외)"), overtime::normalHours(field("DAY_S_OT")) });
    dbsDB().commit();
    // readDays goes back to the first day, so the position is remembered and restored. The number
    // still fits because the list has a line per day, stored or not, and the new row only fills an
    // existing line.
    const int row = cdsDef->recNo();
    readDays();
    cdsDef->setRecNo(row);
    MsgBox(QStringLiteral("[") + name + QStringLiteral("] 연장근로 생성이 완료 되었습니다."), QStringLiteral("OT생성"),
        MsgInformation);
}

void TfrmQBI060::bbtOTPrintClick()
{
    overtime::openOtResults(day(), deptField("DEPT_CODE"));
}

void TfrmQBI060::DoExcel()
{
    // The heading joins month, department, employee number, name and position with slashes, taken
    // from the current rows of the lists; a closed or empty list leaves its parts blank.
    ExportDataSetToExcel(rgrDef,
        monthText() + QStringLiteral(" / ") + deptField("DEPT_NAME") + QStringLiteral(" / ") + empField("EMP_NO")
            + QStringLiteral(" / ") + empField("EMP_K_NAME") + QStringLiteral(" / ") + empField("ANN_POS_NAME"));
}
