/*
 * Ties the shared flag list to the EMP_OFFICE_YN column and lets a double click switch that flag
 * for the current employee. The click runs in a fixed order: rights check, question, write, then a
 * reload of the session data when the row is the user's own.
 */
#include "facilities/office/QII260.h"

#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"

TfrmQII260::TfrmQII260(QWidget *parent)
    : TfrmEmpFlagList(QStringLiteral("EMP_OFFICE_YN"), QStringLiteral("사무실 권한"), parent)
{
    setObjectName(QStringLiteral("frmQII260"));
    setWindowTitle(QStringLiteral("사무실키 권한관리"));
}

void TfrmQII260::FormCreate()
{
    TfrmEmpFlagList::FormCreate();
    SetUpSearch();
}

// Grants or withdraws the office key right of the row's employee, after the question.
void TfrmQII260::rgrDefDblClick()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    if (!HasDeptRight(RightAffiliation, QString())) {
        MsgBox(QStringLiteral("인사부서에서만 변경이 가능합니다."), QStringLiteral("권한변경"), MsgError);
        return;
    }
    const QString empNo = RowValue(QStringLiteral("EMP_NO"));
    // The new value is worked out once, so the question and the write agree: Y asks to grant,
    // anything else to withdraw.
    const QString value = SwitchedFlag();
    if (MsgBox(QStringLiteral("[") + empNo + QStringLiteral("] ") + RowValue(QStringLiteral("EMP_K_NAME"))
                + QStringLiteral("\r\r사무실 권한을 ")
                + (value == u"Y" ? QStringLiteral("부여하시겠습니까?") : QStringLiteral("회수하시겠습니까?")),
            QStringLiteral("권한변경"), MsgQuestion)
        != MsgYes)
        return;
    WriteFlag(value);
    // The signed-in user's own posts carry the right: read them again.
    if (empNo == SessionEmpNo)
        LoadEmpInfo();
    MsgBox(QStringLiteral("권한 변경이 완료 되었습니다."), QStringLiteral("권한변경"), MsgInformation);
}
