#pragma once

#include "payroll/base/PromotionForm.h"

// "승호조회": for the staff eligible for a salary-step promotion, the step before, now and after a
// promotion by the chosen number of steps, with the step table's amounts of each. Changes nothing.
class TfrmQDS320 : public PromotionForm
{
    Q_OBJECT
public:
    explicit TfrmQDS320(QWidget *parent = nullptr);

    void DoSearch() override;
};
