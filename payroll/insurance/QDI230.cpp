#include "payroll/insurance/QDI230.h"

#include "framework/binding/Binding.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lookup/LookupConfig.h"

using namespace insa;

namespace {

payroll::NoticeRows staffNotices()
{
    payroll::NoticeRows rows;
    rows.kinds = {
        { QStringLiteral("QD130MS"), QStringLiteral("HEALTH_AMT"), QStringLiteral("130"), QStringLiteral("건강보험"),
            QStringLiteral("해당월"), QStringLiteral("금액") },
        { QStringLiteral("QD140MS"), QStringLiteral("RETIRE_AMT"), QStringLiteral("140"), QStringLiteral("국민연금"),
            QStringLiteral("해당월"), QStringLiteral("금액") },
        { QStringLiteral("QD160MS"), QStringLiteral("EMPLOY_AMT"), QStringLiteral("160"), QStringLiteral("고용보험"),
            QStringLiteral("적용월"), QStringLiteral("적용금액") },
    };
    rows.key = QStringLiteral("EMP_NO");
    rows.keyCaption = QStringLiteral("사원번호");
    rows.name = QStringLiteral("EMP_K_NAME");
    rows.peopleSql = QStringLiteral("QA010MS");
    rows.searchName = QStringLiteral("medSearchPAY_YM");
    rows.importName = QStringLiteral("edtImportPAY_YM");
    rows.sheetName = QStringLiteral("ts%1");
    rows.dataSetName = QStringLiteral("cds%1");
    rows.gridName = QStringLiteral("rgr%1");
    rows.inputName = QStringLiteral("panInput%1");
    rows.editPrefix = QStringLiteral("ded%1");
    rows.keyEdit = QStringLiteral("EMP_NO");
    rows.nameEdit = QStringLiteral("EMP_K_NAME");
    rows.widths = { .listKey = 70,
        .listName = 70,
        .listMonth = 60,
        .listAmount = 90,
        .inputCaption = 80,
        .key = 70,
        .keyLength = 8,
        .month = 60,
        .amount = 90 };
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
        SetEmpPopup(n.ppwKey, SqlExpr(" and EMP_STAY_CODE = '01' "), RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    start(WorkVar.CurMonth);
}

// Code edits get their names only while a row is entered or edited.
void TfrmQDI230::ControlExit(QWidget *control)
{
    InsuranceNoticeForm::ControlExit(control);
    if ((Mode == 2 || Mode == 3) && control->isEnabled())
        binding::controlExit(this, control);
}
