#pragma once

#include "payroll/ReportQuery.h"

class TPopupBtn;
namespace insa::widgets {
class Edit;
class Label;
class MaskEdit;
} // namespace insa::widgets

// "개인별 급여조회": the pay of one employee from a month on, laid out by the report year_pay.mrd.
// Reserved to the HR department.
class TfrmQDS280 : public TfrmPayReportQuery
{
    Q_OBJECT
public:
    explicit TfrmQDS280(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void ControlExit(QWidget *control) override;

    insa::widgets::MaskEdit *medSearchWORK_BGN_MONT = nullptr;
    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
};
