#pragma once

#include "payroll/ReportQuery.h"

namespace insa::widgets {
class MaskEdit;
}

// "직급별 인건비 조회": the personnel cost by class of a span of pay months, laid out by the report
// pos_pay.mrd. Reserved to the HR department.
class TfrmQDS250 : public TfrmPayReportQuery
{
    Q_OBJECT
public:
    explicit TfrmQDS250(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;

    insa::widgets::MaskEdit *medSearchWORK_BGN_MONT = nullptr;
    insa::widgets::MaskEdit *medSearchWORK_END_MONT = nullptr;
};
