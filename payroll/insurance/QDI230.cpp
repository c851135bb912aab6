#include "payroll/insurance/QDI230.h"

#include "framework/binding/Binding.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lookup/LookupConfig.h"

using namespace insa;

namespace {

payroll::NoticeRows staffNotices()
{
    payroll::NoticeRows rows;
    rows.kinds
        = payroll::noticeKinds({ QStringLiteral("QD130MS"), QStringLiteral("QD140MS"), QStringLiteral("QD160MS") },
            { QStringLiteral("130"), QStringLiteral("140"), QStringLiteral("160") }, 2);
    rows.key = QStringLiteral("EMP_NO");
    rows.keyCaption = QStringLiteral("사원번호");
    rows.name = QStringLiteral("EMP_K_NAME");
    rows.peopleSql = QStringLiteral("QA010MS");
    // An edit changes the month and the amount of the employee's row, never whose row it is.
    rows.keyFixedInEdit = true;
    rows.names = { QStringLiteral("medSearchPAY_YM"), QStringLiteral("edtImportPAY_YM"), QStringLiteral("ts%1"),
        QStringLiteral("cds%1"), QStringLiteral("rgr%1"), QStringLiteral("panInput%1"), QStringLiteral("ded%1"),
        QStringLiteral("EMP_NO"), QStringLiteral("EMP_K_NAME") };
    // List: key, name, month, amount; input: captions, key and its length, month, amount, name.
    rows.widths = { 70, 70, 60, 90, 80, 70, 8, 60, 90, 0 };
    return rows;
}

} // namespace

TfrmQDI230::TfrmQDI230(QWidget *parent)
    : InsuranceNoticeForm(parent, staffNotices())
{
    setObjectName(QStringLiteral("frmQDI230"));
}

void TfrmQDI230::FormCreate()
{
    InsuranceNoticeForm::FormCreate();
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    for (Notice &n : notices)
        SetEmpPopup(n.ppwKey, SqlExpr(" and EMP_STAY_CODE = '01' "), RightEverything, 2, {}, false, {}, {}, {}, 2);
    start(WorkVar.CurMonth);
}

// Code edits get their names only while a row is entered or edited.
void TfrmQDI230::ControlExit(QWidget *control)
{
    InsuranceNoticeForm::ControlExit(control);
    if ((Mode == 2 || Mode == 3) && control->isEnabled())
        binding::controlExit(this, control);
}
