#pragma once

#include "labour/pay/LabourEntryForm.h"

// 미용실공제: a labourer's salon deduction per month (QG124DT), also the rows the salon transfer
// wrote, viewed, added, corrected and deleted one by one.
class TfrmQGI129 : public LabourEntryForm
{
    Q_OBJECT
public:
    explicit TfrmQGI129(QWidget *parent = nullptr);

    insa::widgets::MaskEdit *medOccuMont = nullptr;
    insa::widgets::DBEdit *dbeHAIR_PAYM = nullptr;
    insa::widgets::DBEdit *dbeHAIR_REM = nullptr;

protected:
    QString detailSql() const override;
};
