/*
 * Collects a date range, a department and an employee, and opens one of two SMS reports with them.
 * The team checkbox decides both which report definition is used and which parameters go with it,
 * so ReportDefinition and ReportParams have to be read in the same state, as DoSearch does. A
 * search starts from the employee popup or the Enter key as well as from DoSearch itself. The
 * department popup works with a reference date that follows the end of the range and is refreshed
 * whenever that date may have changed.
 */
#include "messaging/QMS040.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lookup/DeptBtn.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>

using namespace insa;
using forms::Builder;

namespace {

const QString kResultReport = QStringLiteral("VELDRA_SMS_RESULT.mrd");
const QString kTeamReport = QStringLiteral("VELDRA_SMS_ACC_TEAM.mrd");

// 'YYYY-MM-DD' as typed, without its hyphens.
QString compactDate(const QString &date)
{
    // Takes year, month and day by fixed position: "2024-03-05" gives "2024", "03" and "05",
    // joined to "20240305". Shorter text gives a shorter result, not an error.
    return date.mid(0, 4) + date.mid(5, 2) + date.mid(8, 2);
}

} // namespace

TfrmQMS040::TfrmQMS040(QWidget *parent)
    : TfrmReportLauncher(parent)
{
    setObjectName(QStringLiteral("frmQMS040"));
    setWindowTitle(QStringLiteral("SMS문자현황"));
    Builder s(panSearch);
    // The 1 in the mask keeps the hyphens in the text. compactDate and setDeptReferenceDate both
    // count on them, and so does the result report, which gets the dates as typed.
    medSearchWORK_FROM_DATE = s.maskEdit(
        QStringLiteral("medSearchWORK_FROM_DATE"), QStringLiteral("조회기간"), QStringLiteral("9999-99-99;1;_"), 80);
    medSearchWORK_TO_DATE = s.maskEdit(
        QStringLiteral("medSearchWORK_TO_DATE"), QStringLiteral("~"), QStringLiteral("9999-99-99;1;_"), 80);
    edtSearchEMP_AFF_DEPT_CODE
        = s.edit(QStringLiteral("edtSearchEMP_AFF_DEPT_CODE"), QStringLiteral("부    서"), 40, 4);
    ppdSearchEMP_AFF_DEPT_CODE = s.add<TDeptBtn>(QStringLiteral("ppdSearchEMP_AFF_DEPT_CODE"));
    wlbSearchEMP_AFF_DEPT_NAME = s.label(QStringLiteral("wlbSearchEMP_AFF_DEPT_NAME"), QString());
    wlbSearchEMP_AFF_DEPT_NAME->setMinimumWidth(100);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(70);
    chk_team = s.add<widgets::CheckBox>(QStringLiteral("chk_team"));
    chk_team->setText(QStringLiteral("팀별집계"));
}

void TfrmQMS040::FormCreate()
{
    TfrmReportLauncher::FormCreate();
    OnChange(edtSearchEMP_NO) = [this](QObject *) { edtSearchEMP_NOChange(); };
    OnClick(ppwSearchEMP_NO) = [this](QObject *sender) { ppwSearchEMP_NOClick(sender); };
    OnMouseUp(ppwSearchEMP_NO) = [this](QObject *sender) { ppwSearchEMP_NOMouseUp(sender); };
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    // The extra condition limits the popup to employees whose EMP_RET_DATE is empty.
    SetEmpPopup(
        ppwSearchEMP_NO, SqlExpr(QStringLiteral("and A.EMP_RET_DATE is null")), RightAll, 2, {}, false, {}, {}, {}, 2);
    // If this fails, the dates stay unset and the button state is not updated.
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    const QString today = GetToday(true);
    medSearchWORK_FROM_DATE->setText(today);
    medSearchWORK_TO_DATE->setText(today);
    // Must follow the filling of the dates, because it reads the end date from its edit.
    setDeptReferenceDate();
    SetButtonState();
}

// Copies the end of the range into the department popup. A date that is incomplete or impossible,
// such as 2024-02-30, is ignored and the previous reference date stays.
void TfrmQMS040::setDeptReferenceDate()
{
    const QDate to = QDate::fromString(medSearchWORK_TO_DATE->text(), QStringLiteral("yyyy-MM-dd"));
    if (to.isValid())
        ppdSearchEMP_AFF_DEPT_CODE->RefeDate = to;
}

QString TfrmQMS040::ReportDefinition() const
{
    return chk_team->isChecked() ? kTeamReport : kResultReport;
}

// The values are matched by position, so count and order must suit the definition chosen. For
// March 2024 the team report gets 20240301 and 20240331; the other gets 2024-03-01 and 2024-03-31,
// then the department's name, not its code, and the employee number.
QString TfrmQMS040::ReportParams() const
{
    const QString from = medSearchWORK_FROM_DATE->text();
    const QString to = medSearchWORK_TO_DATE->text();
    if (chk_team->isChecked())
        return report::parameterString({ compactDate(from), compactDate(to) });
    return report::parameterString({ from, to, wlbSearchEMP_AFF_DEPT_NAME->text(), edtSearchEMP_NO->text() });
}

void TfrmQMS040::DoSearch()
{
    OpenDefinition(ReportDefinition(), ReportParams());
    SetButtonState();
}

void TfrmQMS040::edtSearchEMP_NOChange()
{
    ClearCodeName(this, edtSearchEMP_NO);
}

// The chosen row goes into the edits; an employee chosen to a full number searches at once.
void TfrmQMS040::ppwSearchEMP_NOClick(QObject *sender)
{
    // Has to come first: the test below reads the popup's result and the number this call puts
    // into the edit.
    LookupCodeNameDB(this, sender);
    if (sender == ppwSearchEMP_NO && ppwSearchEMP_NO->ModalResult == mrOk
        && edtSearchEMP_NO->text().trimmed().size() == edtSearchEMP_NO->maxLength())
        DoSearch();
}

void TfrmQMS040::ppwSearchEMP_NOMouseUp(QObject *sender)
{
    // The reference date is brought up to date before the popup receives its parameters.
    if (sender == ppdSearchEMP_AFF_DEPT_CODE)
        setDeptReferenceDate();
    SetPopupParams(this, sender);
}

void TfrmQMS040::ControlExit(QWidget *control)
{
    // A disabled control skips only the base class handling; the code lookup and the reference
    // date are still dealt with.
    if (control->isEnabled())
        TfrmReportLauncher::ControlExit(control);
    if (HasLookup(this, control))
        LookupCodeName(this, control);
    if (control == ppdSearchEMP_AFF_DEPT_CODE || control == medSearchWORK_TO_DATE)
        setDeptReferenceDate();
}

void TfrmQMS040::ControlEnter(QWidget *control)
{
    TfrmReportLauncher::ControlEnter(control);
    EnterControl(this, control);
}

void TfrmQMS040::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    TfrmReportLauncher::ControlKeyDown(control, key, shift);
    // The base class runs first and may change key, which is passed by reference. A key it has
    // replaced therefore no longer starts a search. Both the main and the keypad Enter count.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && bbtSearch->isEnabled())
        bbtSearch->click();
}
