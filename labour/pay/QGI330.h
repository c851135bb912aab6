#pragma once

#include "labour/pay/PayDaysForm.h"

// 노무자 년차수당 관리: the annual-leave days of labourers per labour-pay month (QG125DT); the
// month before shows the days its pay result paid.
class TfrmQGI330 : public PayDaysForm
{
    Q_OBJECT
public:
    explicit TfrmQGI330(QWidget *parent = nullptr);
};
