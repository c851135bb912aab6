/*
 * Passes its code and title to LeavingSettlementForm, which does the work.
 */
#include "labour/pay/QGI128.h"

TfrmQGI128::TfrmQGI128(QWidget *parent)
    : LeavingSettlementForm(parent, QStringLiteral("QGI128"), QStringLiteral("임시직 4대 보험료 퇴직정산"), false)
{
}
