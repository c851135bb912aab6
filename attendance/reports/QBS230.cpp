/*
 * Opens one of three report definitions with the search fields as its parameters. The constructor
 * builds the fields, FormCreate presets both dates to today and attaches the code look-up, and
 * DoSearch picks the definition from the two check boxes and hands the field texts to
 * OpenDefinition. DoSearch reads no rows itself, so the period and the code reach the report just
 * as they stand in the fields.
 */
#include "attendance/reports/QBS230.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;
using forms::Builder;

TfrmQBS230::TfrmQBS230(QWidget *parent)
    : TfrmReportLauncher(parent)
{
    setObjectName(QStringLiteral("frmQBS230"));
    setWindowTitle(QStringLiteral("기간별 근태 조회"));
    Builder s(panSearch);
    medSearchWORK_FROM_DATE = s.maskEdit(
        QStringLiteral("medSearchWORK_FROM_DATE"), QStringLiteral("조회일자"), QStringLiteral("9999-99-99;1;_"), 80);
    medSearchWORK_TO_DATE = s.maskEdit(
        QStringLiteral("medSearchWORK_TO_DATE"), QStringLiteral("~"), QStringLiteral("9999-99-99;1;_"), 80);
    edtSearchWORK_CODE = s.edit(QStringLiteral("edtSearchWORK_CODE"), QStringLiteral("근태"), 30, 2);
    ppwSearchWORK_CODE = s.add<TPopupBtn>(QStringLiteral("ppwSearchWORK_CODE"));
    wlbSearchWORK_NAME = s.label(QStringLiteral("wlbSearchWORK_NAME"), QString());
    // The label starts empty and gets its text when the code field is left; the minimum width
    // keeps room for the name until then.
    wlbSearchWORK_NAME->setMinimumWidth(80);
    Chk_pay = s.check(QStringLiteral("Chk_pay"), QStringLiteral("상여예외자"));
    Chk_plan = s.check(QStringLiteral("Chk_plan"), QStringLiteral("근태계획"));
}

void TfrmQBS230::FormCreate()
{
    TfrmReportLauncher::FormCreate();
    InitFormControls(this, edtSearchWORK_CODE, ppwSearchWORK_CODE);
    // A failed set-up ends here, with the dates not preset and the popup without its code list.
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    const QString today = GetToday(true);
    medSearchWORK_FROM_DATE->setText(today);
    medSearchWORK_TO_DATE->setText(today);
    SetCodePopup(ppwSearchWORK_CODE, 0, QStringLiteral("Q045"), {}, 2);
}

void TfrmQBS230::DoSearch()
{
    const QString from = medSearchWORK_FROM_DATE->text();
    const QString to = medSearchWORK_TO_DATE->text();
    // Chk_pay is tested before the code is read, so it wins over Chk_plan when both are ticked,
    // and a code that would be refused below does not matter. This report takes two values, the
    // other two take three with the code last.
    if (Chk_pay->isChecked()) {
        OpenDefinition(QStringLiteral("WORK_EXCEPT.mrd"), report::parameterString({ from, to }));
        return;
    }
    // The code travels inside brackets: a bracket of its own would add values to the string.
    const QString code = edtSearchWORK_CODE->text();
    if (code.contains(u'[') || code.contains(u']')) {
        Refuse(edtSearchWORK_CODE, QStringLiteral("근태코드를 확인하세요."), QStringLiteral("조건오류"));
        return;
    }
    OpenDefinition(Chk_plan->isChecked() ? QStringLiteral("WORK_KIND_Plan.mrd") : QStringLiteral("WORK_KIND.mrd"),
        report::parameterString({ from, to, code }));
}

// The search code gets its name (the binding's exit).
void TfrmQBS230::ControlExit(QWidget *control)
{
    TfrmReportLauncher::ControlExit(control);
    binding::controlExit(this, control);
}
