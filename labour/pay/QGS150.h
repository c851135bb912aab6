#pragma once

#include "labour/pay/LabourCostForm.h"

// 보험대상자조회: the labourers employed in the labourer month with their insurance eligibility,
// report dates and amounts, those without an entry report first, then leavers without a loss
// report, within the order chosen.
class TfrmQGS150 : public LabourCostForm
{
    Q_OBJECT
public:
    explicit TfrmQGS150(QWidget *parent = nullptr);

    void DoSearch() override;
    void DoExcel() override;

    insa::data::DataSet *cdsQG150PRT = nullptr;
    insa::widgets::Grid *rdgQG150PRT = nullptr;

private:
    QString m_month; // 'YYYY-MM' of the rows shown
};
