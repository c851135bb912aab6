#pragma once

#include "payroll/base/PromotionForm.h"

// "승호처리": the staff eligible for a salary-step promotion with their previous and current steps;
// "승호" raises the step of every listed employee by the chosen number of steps from the chosen
// date (the master's current step and a salary-step history row).
class TfrmQDI110 : public PromotionForm
{
    Q_OBJECT
public:
    explicit TfrmQDI110(QWidget *parent = nullptr);

    void DoSearch() override;
    void bbtPromoteClick();
};
