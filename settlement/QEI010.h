#pragma once

#include "settlement/RetirementForm.h"

// "퇴직정산": the retirement settlement of one leaver (QE010MS type '1'), his latest retirement
// row. The retirement query opens it for an employee.
class TfrmQEI010 : public TfrmRetirementForm
{
    Q_OBJECT
public:
    explicit TfrmQEI010(QWidget *parent = nullptr);

    // Searches the employee that another screen handed over (HandOverParam1).
    Q_INVOKABLE void FormShow();
};
