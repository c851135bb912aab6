/*
 * Takes overtime applications for one employee on one day and guards the write to QB060MS.
 * EmployeeRowsSQL lists a department's eligible employees whether or not they have a row yet, and
 * REG_YN in that list tells the other methods which is the case. InputStateSet and
 * employeeRowChanged turn the current row into button states, yet saving, deleting and generating
 * test the closed month again, and editing and generating ask approvalRefusal about the day. A row
 * is written either by DoEdit followed by DoSave or in one step by bbtCreatePlanClick. The period
 * in WorkVar and the current row of cdsDef are the state they share.
 */
#include "overtime/QBI065.h"

#include "database/procs/overtime/OtHours.h"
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
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "workforce/OtEntry.h"
#include "workforce/QBP060.h"

#include <QCheckBox>

using namespace insa;
using forms::Builder;
using overtime::clearApprovals;
using overtime::decimalOf;
using overtime::OtDay;
using overtime::OtRuleSet;
using overtime::shiftLength;

namespace {

const QString kLocked = QStringLiteral("OT입력불가");
// Positions whose holders may apply for overtime: the order's position for the head counts, the
// master's current position for the employee rows (which also take '56').
const QString kCountPositions = QStringLiteral("'13', '14', '15', '16', '17', '18', '19', '51', '23'");
// Built from kCountPositions, which must stay defined above it, because constants of one source
// file are initialised in the order they appear. A holder of '56' is listed among the employees
// without being in the head count, so a department's list can be longer than its count.
const QString kRowPositions = kCountPositions + QStringLiteral(", '56'");

} // namespace

// The field names in this column list must match column names of EmployeeRowsSQL; the _OX ones are
// made by flagMarkColumnSql from the approval flags. Renaming a column in the statement means
// renaming it here too.
TfrmQBI065::TfrmQBI065(QWidget *parent)
    : TfrmOtDayLists(parent,
        { QStringLiteral("QB060MS"), OtRuleSet::Application, kCountPositions,
            { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
                { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
                { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 60 },
                { QStringLiteral("EMP_ACC_DEPT_NAME"), QStringLiteral("회계부서"), 100 },
                { QStringLiteral("EMP_JOB"), QStringLiteral("담당업무"), 80 },
                { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 60 },
                { QStringLiteral("WORK_PART_NAME"), QStringLiteral("근무조"), 60 },
                { QStringLiteral("BGN_TIME"), QStringLiteral("실출근시간"), 70 },
                { QStringLiteral("END_TIME"), QStringLiteral("실퇴근시간"), 70 },
                { QStringLiteral("DAY_E_OT"), QStringLiteral("연장"), 40 },
                { QStringLiteral("DAY_N_OT"), QStringLiteral("심야"), 40 },
                { QStringLiteral("OT_REAS"), QStringLiteral("사유"), 120 },
                { QStringLiteral("BIGO"), QStringLiteral("근무지"), 80 },
                { QStringLiteral("SECT_APPR_OX"), QStringLiteral("부서장"), 45 },
                { QStringLiteral("BON_APPR_OX"), QStringLiteral("본부장"), 45 } },
            true })
{
    setObjectName(QStringLiteral("frmQBI065"));
    setWindowTitle(QStringLiteral("연장근로신청"));
    // Controls
    dedBIGO = Builder(panInput).dbEdit(
        QStringLiteral("dedBIGO"), QStringLiteral("근  무  지"), cdsDef, QStringLiteral("BIGO"), 180);
    // The hours are computed, never typed.
    dedDAY_E_OT->setReadOnly(true);
    dedDAY_N_OT->setReadOnly(true);
    bbtCreatePlan = Builder(panButtons).button(QStringLiteral("bbtCreatePlan"), QStringLiteral("심야생성"));
    bbtOTPrint = Builder(panButtons).button(QStringLiteral("bbtOTPrint"), QStringLiteral("결과현황"));
    // Hooks of the controls
    connect(bbtCreatePlan, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQBI065::bbtCreatePlanClick));
    connect(bbtOTPrint, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQBI065::bbtOTPrintClick));
    connect(rgrDef, &widgets::Grid::titleClicked, this, widgets::handler(this, &TfrmQBI065::rgrDefColumnTitleClick));
}

void TfrmQBI065::FormCreate()
{
    TfrmOtDayLists::FormCreate();
    // The base FormCreate can leave the form closing; the employee popup is then not set up.
    if (isClosing())
        return;
    SetEmpPopup(ppwSearchEMP_NO, {}, RightAll, 2, {}, false, {}, {}, {}, 2);
}

void TfrmQBI065::employeeRowChanged()
{
    // The comparison is on text. EmployeeRowsSQL turns a missing plan or shift into '0', so an
    // employee without night hours in the shift cannot start the generation.
    bbtCreatePlan->setEnabled(field("WORK_N_TIME") != u"0");
}

// Starts from the employee master and left-joins the day's overtime row, plan and shift, so an
// employee lacking any of them still appears. The shift is the department's latest definition
// dated on or before the day: with definitions from the 1st and the 20th, the 15th takes the one
// from the 1st. Department and position name are judged at `toDate`, eligibility at the day
// itself. WORK_DATE is null for an employee without an overtime row, so code should test REG_YN
// instead.
QString TfrmQBI065::EmployeeRowsSQL(const QString &toDate)
{
    // Wrapped as an expression so that the parameter itself stands in the eligibility condition
    // and one statement serves whichever day is bound.
    const SqlArg dayArg(SqlExpr(QStringLiteral(":pDAY")));
    return QStringLiteral("SELECT Q.WORK_DATE, ") + EmpColumnsSQL(EmpColsKey, QStringLiteral("A"))
        + AnnAsOfSQL(SqlExpr(QStringLiteral("A.EMP_NO")), toDate, QStringLiteral("ANN_POS_NAME"))
        + QStringLiteral(" ANN_POS_NAME, ")
        + DeptPathSQL(SqlExpr(QStringLiteral("A.EMP_ACC_DEPT_CODE")), toDate, QStringLiteral("DEPT_NAME"), true)
        + QStringLiteral(" EMP_ACC_DEPT_NAME, A.EMP_JOB, A.EMP_DUTY_CODE, A.EMP_ACC_DEPT_CODE, A.EMP_CLS_CODE, "
                         "A.EMP_POS_CODE, P.WORK_KIND, ")
        + CodeNameSQL(QStringLiteral("Q045"), SqlExpr(QStringLiteral("P.WORK_KIND")))
        + QStringLiteral(" WORK_KIND_NAME, P.WORK_PART, ")
        + CodeNameSQL(QStringLiteral("Q043"), SqlExpr(QStringLiteral("P.WORK_PART")))
        + QStringLiteral(
            " WORK_PART_NAME, Q.BGN_TIME, Q.END_TIME, CASE WHEN Q.EMP_NO IS NULL THEN 'N' ELSE 'Y' END REG_YN, "
            "S.WORK_S_TIME, S.WORK_E_TIME, COALESCE(S.WORK_O_TIME, '0') WORK_O_TIME, COALESCE(S.WORK_N_TIME, '0') "
            "WORK_N_TIME, "
            "Q.SECT_APPR_YN, Q.PART_APPR_YN, Q.AFF_APPR_YN, Q.BON_APPR_YN, ")
        + lib::flagMarkColumnSql(QStringLiteral("Q"), QStringLiteral("SECT_APPR")) + QStringLiteral(", ")
        + lib::flagMarkColumnSql(QStringLiteral("Q"), QStringLiteral("PART_APPR")) + QStringLiteral(", ")
        + lib::flagMarkColumnSql(QStringLiteral("Q"), QStringLiteral("AFF_APPR")) + QStringLiteral(", ")
        + lib::flagMarkColumnSql(QStringLiteral("Q"), QStringLiteral("BON_APPR"))
        + QStringLiteral(
            ", Q.OT_REAS, Q.BIGO, Q.DAY_E_OT, Q.DAY_N_OT FROM QA010MS A "
            "LEFT JOIN QB060MS Q ON Q.EMP_NO = A.EMP_NO AND Q.WORK_DATE = :pDAY "
            "LEFT JOIN QB020MS P ON P.EMP_NO = A.EMP_NO AND P.PLAN_DATE = :pDAY "
            "LEFT JOIN QB010MS S ON S.DEPT_CODE = :pDEPT_CODE AND S.WORK_PART = P.WORK_PART AND S.WORK_DATE = "
            "(SELECT MAX(S2.WORK_DATE) FROM QB010MS S2 WHERE S2.DEPT_CODE = :pDEPT_CODE AND S2.WORK_PART = P.WORK_PART "
            "AND S2.WORK_DATE <= :pDAY) WHERE 1 = 1 ")
        + overtime::otEligibleSQL(QStringLiteral("A"), dayArg, {}) + QStringLiteral(" AND A.EMP_POS_CODE IN (")
        + kRowPositions + QStringLiteral(") AND ")
        + AnnAsOfSQL(SqlExpr(QStringLiteral("A.EMP_NO")), toDate, QStringLiteral("ANN_AFF_DEPT_CODE"))
        + QStringLiteral(
            " = :pDEPT_CODE ORDER BY A.EMP_DUTY_CODE, A.EMP_ACC_DEPT_CODE DESC, A.EMP_CLS_CODE, A.EMP_POS_CODE, "
            "A.EMP_K_NAME, A.EMP_NO");
}

// Rights start at 0 and are granted step by step, so a form without a mode or an open list grants
// nothing except Delete for HR. An approval in AFF_APPR_YN withholds Edit even from HR.
void TfrmQBI065::InputStateSet(int)
{
    AllowEdit = 0;
    AllowDelete = 0;
    AllowExcel = 0;
    const bool hr = isHr();
    if (Mode != 0 && cdsDef->isActive()) {
        AllowExcel = hr ? 1 : 0;
        if (!WorkVar.OtClosed && field("AFF_APPR_YN") != u"Y") {
            const QString work = field("WORK_KIND");
            const bool registered = field("REG_YN") == u"Y";
            // Work kind '01' is open whatever the managers have approved. For '02' and '07' the
            // section or part approval shuts out users outside HR: with '02' and SECT_APPR_YN 'Y',
            // HR may edit and others may not. Other kinds, including a missing plan, stay shut.
            const bool open = work == u"01"
                || ((work == u"02" || work == u"07")
                    && (hr || (field("SECT_APPR_YN") != u"Y" && field("PART_APPR_YN") != u"Y")));
            if (open) {
                AllowEdit = 1;
                // An employee listed without an overtime row can be edited, which creates the row,
                // but has nothing to delete.
                AllowDelete = registered ? 1 : 0;
            }
        }
    }
    // HR keeps Delete whatever the row's state, so the real test is left to DoDelete, which checks
    // registration and the closed month before it asks.
    if (hr)
        AllowDelete = 1;
}

bool TfrmQBI065::CheckOtOpen(const QString &operation)
{
    // The leading :: picks the free function; without it the method would call itself.
    return ::CheckOtOpen(WorkVar, operation);
}

// Tests run from the highest level down and the first refusal wins. The HR approval binds
// everyone, while the two manager levels are looked at only when `checkManagers` is set and the
// user is outside HR. Both manager queries count approved rows of the whole division or team, so
// one approved colleague is enough to refuse the day.
QString TfrmQBI065::approvalRefusal(bool checkManagers) const
{
    const QString d = day();
    if (const QString refusal = hrApprovedDayRefusal(); !refusal.isEmpty())
        return refusal;
    if (!checkManagers || isHr())
        return {};
    const SqlArg dayArg(d);
    const QString empDept
        = AnnAsOfSQL(SqlExpr(QStringLiteral("Q.EMP_NO")), WorkVar.ToDate, QStringLiteral("ANN_AFF_DEPT_CODE"));
    db::Query division(dbsDB(),
        QStringLiteral("SELECT COUNT(*) FROM QB060MS Q WHERE Q.WORK_DATE = :pDAY AND Q.BON_APPR_YN = 'Y' AND ")
            + DeptPathSQL(SqlExpr(empDept), WorkVar.ToDate, QStringLiteral("R_SECT_CODE"), true)
            + QStringLiteral(" = :pSECT"));
    // The selected team's path is cut to its first 16 characters to serve as a section path; a
    // shorter path passes unchanged.
    division.bind(QStringLiteral("pDAY"), d).bind(QStringLiteral("pSECT"), deptField("R_TEAM_CODE").left(16)).exec();
    if (division.next() && division.int64(0) > 0)
        return QStringLiteral("[") + d + QStringLiteral("] 이미 본부장 OT 결재가 완료 되었습니다.");
    // Here the employee's department is taken as of the day, while the query above takes it at the
    // end of the period. After a move within the month the two can place the same person in
    // different departments.
    const QString dayDept
        = AnnAsOfSQL(SqlExpr(QStringLiteral("Q.EMP_NO")), dayArg, QStringLiteral("ANN_AFF_DEPT_CODE"));
    // EXISTS keeps one count per overtime row, however many department rows match.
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
    // The refusal is worked out first and handed over, so editAllowed decides with the approvals
    // already known.
    if (!editAllowed(approvalRefusal(true)))
        return;
    // The break is fixed as taken and the hour fields are locked before the row opens, leaving the
    // times as the source of the hours.
    chkRest_Time_YN->setChecked(true);
    chkRest_Time_YN->setEnabled(false);
    dedDAY_E_OT->setEnabled(false);
    dedDAY_N_OT->setEnabled(false);
    SetInputState(3);
    startRowEdit();
}

void TfrmQBI065::DoSave()
{
    // The hours are those the row's times give, whichever time was typed last.
    CalcOtHours();
    QString extended;
    QString night;
    // checkRowFields fills `extended` and `night`, so the cap check and the write below must come
    // after it.
    if (!checkRowFields(true, overtime::OtSigns::ExtendedNegative, extended, night)
        || !CheckOtOpen(QStringLiteral("저장")))
        return;
    // Matters for a new row: someone else may have entered the same employee since the list was
    // read. A registered row is being changed and would find itself.
    if (field("REG_YN") != u"Y" && existsOtRow(field("EMP_NO")))
        return showDuplicate();
    // The week is checked with the new extended hours before anything is written; isHr() goes
    // along because HR is treated differently.
    if (const auto refusal
        = overtime::checkWeekOnSave(dbsDB(), field("EMP_NO"), day(), WorkVar.Today, decimalOf(extended), isHr())) {
        MsgBox(refusal->message, refusal->caption, MsgError);
        return;
    }
    writeRow(
        extended, night, { QStringLiteral("BIGO") }, { QStringLiteral("BON_APPR_YN"), QStringLiteral("FINA_APPR_YN") });
}

void TfrmQBI065::DoDelete()
{
    if (!registeredForDelete() || !CheckOtOpen(QStringLiteral("삭제")))
        return;
    const bool hr = isHr();
    // HR gets a stronger question when a manager has approved. If both levels are set, the
    // section's text is shown, as it is tested first.
    QString question = QStringLiteral("삭제 하시겠습니까?");
    if (hr && field("SECT_APPR_YN") == u"Y")
        question = QStringLiteral("이미 부서장 결재가 완료 되었습니다.\r정말 삭제 하시겠습니까?");
    else if (hr && field("BON_APPR_YN") == u"Y")
        question = QStringLiteral("이미 본부장 결재가 완료 되었습니다.\r정말 삭제 하시겠습니까?");
    deleteRow(question, { QStringLiteral("BIGO") });
}

void TfrmQBI065::bbtCreatePlanClick()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    // The generation writes applied overtime, so a closed month refuses it as it refuses a save.
    if (!CheckOtOpen(QStringLiteral("생성")))
        return;
    // Passing false leaves out the manager levels, so an approval by a manager does not stop a
    // generation as it stops an edit.
    const QString refusal = approvalRefusal(false);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, kLocked, MsgError);
        return;
    }
    // The duplicate test comes before the cap, so an employee who already has a row gets that
    // message whatever the week's hours are.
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
    // Times and hours come from the shift definition (the WORK_ columns), not from the clocked
    // BGN_TIME and END_TIME. The name was read beforehand because readDepartments below may change
    // the current row.
    overtime::insertShiftOvertime(
        { day(), empNo, field("WORK_S_TIME"), field("WORK_E_TIME"), decimalOf(field("WORK_O_TIME")).toString(),
            decimalOf(field("WORK_N_TIME")).toString(), QStringLiteral("근무NT(야간외)"), {} });
    db.commit();
    readDepartments();
    MsgBox(QStringLiteral("[") + name + QStringLiteral("] 연장근로 생성이 완료 되었습니다."), QStringLiteral("OT생성"),
        MsgInformation);
}

void TfrmQBI065::bbtOTPrintClick()
{
    overtime::openOtResults(day(), deptField("DEPT_CODE"));
}

void TfrmQBI065::rgrDefColumnTitleClick(int column)
{
    // An index outside the columns gives an empty field name and leaves the order alone. Sorting
    // happens in the loaded list without reading it again.
    const QString name = rgrDef->columns().value(column).field;
    if (cdsDef->isActive() && !name.isEmpty())
        cdsDef->setIndexFieldNames(name);
}
