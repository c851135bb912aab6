#pragma once

#include "labour/pay/LeavingSettlementForm.h"

// 임시직 4대 보험료 퇴직정산: the leavers of the settlement month with their pay and insurance
// contributions of the year before and of the year, computing nothing. A hidden start-up form.
class TfrmQGI128 : public LeavingSettlementForm
{
    Q_OBJECT
public:
    explicit TfrmQGI128(QWidget *parent = nullptr);
};
