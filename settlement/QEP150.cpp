/*
 * Reuses the TfrmQEP080 sample print under its own object name, title and program ID.
 */
#include "settlement/QEP150.h"

TfrmQEP150::TfrmQEP150(QWidget *parent)
    : TfrmQEP080(parent)
{
    setObjectName(QStringLiteral("frmQEP150"));
    setWindowTitle(QStringLiteral("연말정산 전산매체 파일 샘플 출력"));
    qrpDef.setTitle(windowTitle());
    qrpDef.setProgramId(QStringLiteral("QEP150"));
}
