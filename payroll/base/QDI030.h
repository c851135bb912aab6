#pragma once

#include "payroll/base/ItemCatalogue.h"

// The deduction item catalogue (QD030MS): taxes, insurances, union dues, loans and other
// deductions that fixed deductions and pay results refer to.
class TfrmQDI030 : public TfrmItemCatalogue
{
    Q_OBJECT
public:
    explicit TfrmQDI030(QWidget *parent = nullptr);

    insa::widgets::DBEdit *dedDEDU_CODE;
    insa::widgets::DBEdit *dedDEDU_NAME;
    insa::widgets::DBEdit *dedDEDU_SORT_ORD;
    insa::widgets::DBEdit *dedDEDU_REM;
};
