#pragma once

#include "framework/lib/WorkPeriod.h"
#include "workforce/InsuranceNoticeForm.h"

// "4대보험 고지내역": the contributions the insurance agencies notice per employee and month, one
// tab and table each for health insurance (QD130MS), national pension (QD140MS) and employment
// insurance (QD160MS); entered by hand or imported from a worksheet for a month that has none yet.
// Keyed by the employee number, which a stored row keeps; the look-up offers the employees in
// service. Months are 'YYYYMM'.
class TfrmQDI230 : public InsuranceNoticeForm
{
    Q_OBJECT
public:
    explicit TfrmQDI230(QWidget *parent = nullptr);

    void FormCreate() override;
    void ControlExit(QWidget *control) override;

    TQWorkVar WorkVar;
    insa::widgets::MaskEdit *const medSearchPAY_YM = medSearchMonth;
    insa::widgets::Edit *const edtImportPAY_YM = edtImportMonth;
};
