#pragma once

#include "labour/pay/PayDaysForm.h"

// 노무자 주휴수당 관리: the weekly-holiday days of labourers per labour-pay month (QG122DT).
class TfrmQGI210 : public PayDaysForm
{
    Q_OBJECT
public:
    explicit TfrmQGI210(QWidget *parent = nullptr);
};
