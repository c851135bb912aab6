/*
 * Lists the employees of a department on a day with their actual overtime from QB070MS, whether
 * recorded or not, and lets a permitted user enter, change or delete a row. The base form runs the
 * searches and the writing; this class supplies the row query, the edit rights and the checks. An
 * edit passes from DoEdit through the focus and key handlers to DoSave, which share the text the
 * extended hours had on entry and a flag saying they were raised. Saving and deleting both go
 * through CheckOtOpen, so a closed month or an HR approval stops them.
 */
#include "overtime/QBI250.h"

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

#include <QCheckBox>

using namespace insa;
using forms::Builder;
using overtime::decimalOf;

namespace {

// Positions whose holders may record actual overtime, in the head counts and in the rows.
const QString kPositions = QStringLiteral("'13', '14', '15', '16', '17', '18', '19', '51', '23', '56'");

// The employee rows of a department and day (parameters pDAY, pDEPT_CODE): the master joined to
// the actual overtime and the daily attendance of the day and to the department's shift.
QString rowsSQL(const QString &toDate)
{
    // The day decides eligibility and the department an employee belongs to, while toDate is
    // passed to the employee columns.
    const SqlArg dayArg(SqlExpr(QStringLiteral(":pDAY")));
    QString marks;
    for (const char *flag : { "SECT_APPR", "PART_APPR", "AFF_APPR" })
        marks += lib::flagMarkColumnSql(QStringLiteral("Q"), QLatin1String(flag)) + QStringLiteral(", ");
    // The day's conditions on QB070MS and QB040MS sit in the joins, not in WHERE, so employees
    // without overtime stay listed with REG_YN 'N' and can be given a row. The shift is the
    // department's latest on or before the day; without one the standard hours read '0'.
    return QStringLiteral("SELECT Q.WORK_DATE, ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("A"), toDate, true)
        + QStringLiteral("W.WORK_KIND, ") + CodeNameSQL(QStringLiteral("Q045"), SqlExpr(QStringLiteral("W.WORK_KIND")))
        + QStringLiteral(" WORK_KIND_NAME, W.WORK_PART, ")
        + CodeNameSQL(QStringLiteral("Q043"), SqlExpr(QStringLiteral("W.WORK_PART")))
        + QStringLiteral(" WORK_PART_NAME, Q.BGN_TIME, Q.END_TIME, Q.OT_REAS, Q.DAY_E_OT, Q.DAY_N_OT, Q.SECT_APPR_YN, "
                         "Q.PART_APPR_YN, Q.AFF_APPR_YN, ")
        + marks
        + QStringLiteral(
            "CASE WHEN Q.EMP_NO IS NULL THEN 'N' ELSE 'Y' END REG_YN, S.WORK_S_TIME, S.WORK_E_TIME, "
            "COALESCE(S.WORK_O_TIME, '0') WORK_O_TIME, COALESCE(S.WORK_N_TIME, '0') WORK_N_TIME FROM QA010MS A "
            "LEFT JOIN QB070MS Q ON Q.EMP_NO = A.EMP_NO AND Q.WORK_DATE = :pDAY "
            "LEFT JOIN QB040MS W ON W.EMP_NO = A.EMP_NO AND W.WORK_DATE = :pDAY "
            "LEFT JOIN QB010MS S ON S.DEPT_CODE = :pDEPT_CODE AND S.WORK_PART = W.WORK_PART AND S.WORK_DATE = "
            "(SELECT MAX(S2.WORK_DATE) FROM QB010MS S2 WHERE S2.DEPT_CODE = :pDEPT_CODE AND S2.WORK_PART = W.WORK_PART "
            "AND S2.WORK_DATE <= :pDAY) WHERE 1 = 1 ")
        + overtime::otEligibleSQL(QStringLiteral("A"), dayArg, {}) + QStringLiteral(" AND A.EMP_POS_CODE IN (")
        + kPositions + QStringLiteral(") AND ")
        + AnnAsOfSQL(SqlExpr(QStringLiteral("A.EMP_NO")), dayArg, QStringLiteral("ANN_AFF_DEPT_CODE"))
        + QStringLiteral(" = :pDEPT_CODE ORDER BY A.EMP_POS_CODE, A.EMP_CLS_CODE, A.EMP_K_NAME, A.EMP_NO");
}

} // namespace

// The base form receives the same position list that rowsSQL() uses, which keeps its head counts
// in step with the rows.
TfrmQBI250::TfrmQBI250(QWidget *parent)
    : TfrmOtDayLists(parent,
        { QStringLiteral("QB070MS"), overtime::OtRuleSet::Actual, kPositions,
            { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
                { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
                { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 60 },
                { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 60 },
                { QStringLiteral("BGN_TIME"), QStringLiteral("실출근시간"), 70 },
                { QStringLiteral("END_TIME"), QStringLiteral("실퇴근시간"), 70 },
                { QStringLiteral("DAY_E_OT"), QStringLiteral("연장"), 40 },
                { QStringLiteral("DAY_N_OT"), QStringLiteral("심야"), 40 },
                { QStringLiteral("OT_REAS"), QStringLiteral("사유"), 160 } },
            false })
{
    setObjectName(QStringLiteral("frmQBI250"));
    setWindowTitle(QStringLiteral("RFID"));
}

void TfrmQBI250::FormCreate()
{
    TfrmOtDayLists::FormCreate();
    OnMouseUp(ppwSearchEMP_NO) = [this](QObject *sender) { ppwSearchEMP_NOMouseUp(sender); };
    // This is only the initial setup; the mouse handler replaces it with one limited to the
    // searched month each time the button is used.
    SetEmpPopup(ppwSearchEMP_NO, {}, RightAll, 2, {}, false, {}, {}, {}, 2);
}

// Before the look-up opens: employees other than executives in service in the searched month's
// pay period (the typed month, else the current one).
void TfrmQBI250::ppwSearchEMP_NOMouseUp(QObject *sender)
{
    // The month is read at each press because it may have been retyped since the form opened. The
    // popup is configured before SetPopupParams takes the sender over.
    const overtime::OtLookupPeriod period = overtime::lookupPeriod(medSearchWORK_MONT->text(), WorkVar);
    SetEmpPopup(ppwSearchEMP_NO, SqlExpr(QStringLiteral(" and A.EMP_KIND_CODE <> '01' ")), RightAll, 2, {}, true, {},
        period.from, period.to, 2);
    SetPopupParams(this, sender);
}

void TfrmQBI250::periodRead()
{
    if (WorkVar.ToDate > WorkVar.Today)
        WorkVar.ToDate = WorkVar.Today;
}

QString TfrmQBI250::employeeRowsSQL() const
{
    return rowsSQL(WorkVar.ToDate);
}

void TfrmQBI250::InputStateSet(int)
{
    // Rights start at none and are granted below, so a state that matches no case leaves the row
    // locked. Excel depends on HR alone and is available even for a row that cannot be edited;
    // deleting also needs a recorded row, not just an editable one.
    AllowEdit = 0;
    AllowDelete = 0;
    AllowExcel = 0;
    if (Mode != 0 && cdsDef->isActive() && !cdsDef->isEmpty()) {
        const bool hr = isHr();
        AllowExcel = hr ? 1 : 0;
        if (overtime::otRowEditable(*cdsDef, hr, WorkVar.OtClosed)) {
            AllowEdit = 1;
            AllowDelete = field("REG_YN") == u"Y" ? 1 : 0;
        }
    }
}

bool TfrmQBI250::CheckOtOpen(const QString &operation)
{
    // The leading colons select the free function; without them the name would find this method,
    // which takes different arguments. A closed month is reported ahead of an HR approval.
    if (!::CheckOtOpen(WorkVar, operation))
        return false;
    // The flag of the loaded row is tested first, so the check of the whole day is skipped when
    // the row already settles it. Either one blocks the operation.
    if (field("AFF_APPR_YN") != u"Y" && !dayApprovedByHr())
        return true;
    MsgBox(overtime::hrApprovedRefusal(WorkVar.Month, operation), operation + QStringLiteral("불가"), MsgError);
    return false;
}

void TfrmQBI250::DoEdit()
{
    // Cleared before anything else, since a flag left over from an abandoned edit would make the
    // next save return without effect.
    m_extendedRaised = false;
    if (!editAllowed(hrApprovedDayRefusal()))
        return;
    chkRest_Time_YN->setChecked(true);
    SetInputState(3);
    startRowEdit();
}

void TfrmQBI250::ControlEnter(QWidget *control)
{
    TfrmOtDayLists::ControlEnter(control);
    // Kept for the comparison in ControlExit: 2 on entry and 3 on leaving counts as raised.
    if (control == dedDAY_E_OT)
        m_enteredExtended = dedDAY_E_OT->text();
    EnterControl(this, control);
}

// Raised extended hours keep the focus on their edit.
void TfrmQBI250::ControlExit(QWidget *control)
{
    TfrmOtDayLists::ControlExit(control);
    // Outside modes 2 and 3 the flag stays untouched and the focus moves freely.
    if (control != dedDAY_E_OT || (Mode != 2 && Mode != 3))
        return;
    m_extendedRaised = overtime::extendedRaised(dedDAY_E_OT->text(), m_enteredExtended);
    if (m_extendedRaised)
        dedDAY_E_OT->setFocus();
}

void TfrmQBI250::ControlKeyPress(QWidget *control, QChar &key)
{
    // The filter runs before the base handler and takes the key by reference, so the base handler
    // sees the filtered key. The cast relies on both hour fields being DBEdit controls.
    if (control == dedDAY_N_OT || control == dedDAY_E_OT)
        overtime::filterHourKey(static_cast<widgets::DBEdit *>(control)->text(), key, control == dedDAY_E_OT);
    TfrmOtDayLists::ControlKeyPress(control, key);
}

void TfrmQBI250::DoSave()
{
    // Save pressed from a raised extended hour: the refusal on leaving the field stands.
    if (m_extendedRaised)
        return;
    QString extended;
    QString night;
    // The field check also fills the two hour texts that are written below. It runs first, so the
    // month and approval check is not reached with invalid input.
    if (!checkRowFields(false, overtime::OtSigns::NoneNegative, extended, night)
        || !CheckOtOpen(QStringLiteral("저장")))
        return;
    // Only a row not yet recorded can collide: someone else may have entered the same employee
    // since the list was loaded. An existing row is simply updated, so the test would wrongly stop
    // it.
    if (field("REG_YN") != u"Y" && existsOtRow(field("EMP_NO")))
        return showDuplicate();
    writeRow(extended, night, {}, {});
}

void TfrmQBI250::DoDelete()
{
    if (!registeredForDelete() || !CheckOtOpen(QStringLiteral("삭제")))
        return;
    // HR gets a stronger question when the row already has the SECT_APPR_YN mark; in other cases
    // the plain one is asked.
    deleteRow(isHr() && field("SECT_APPR_YN") == u"Y"
            ? QStringLiteral("이미 부문장 결재가 완료 되었습니다.\r정말 삭제 하시겠습니까?")
            : QStringLiteral("삭제 하시겠습니까?"),
        {});
}
