/*
 * Opens the shared settlement query with true, for the interim settlements.
 */
#include "settlement/QES050.h"

TfrmQES050::TfrmQES050(QWidget *parent)
    : TfrmSettlementQuery(true, parent)
{
    setObjectName(QStringLiteral("frmQES050"));
    setWindowTitle(QStringLiteral("중간정산 조회"));
}
