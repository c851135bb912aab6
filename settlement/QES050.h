#pragma once

#include "settlement/SettlementQuery.h"

// "중간정산 조회": the interim settlements (QE010MS type '2') by settlement date with each
// employee's department as of that date, printed as the statement or the withholding receipt.
class TfrmQES050 : public TfrmSettlementQuery
{
    Q_OBJECT
public:
    explicit TfrmQES050(QWidget *parent = nullptr);
};
