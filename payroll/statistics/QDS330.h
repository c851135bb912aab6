#pragma once

#include "payroll/ReportQuery.h"

class QCheckBox;
class QRadioButton;
class TPopupBtn;
namespace insa::widgets {
class Edit;
class Label;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

// "기간별 급여조회": the pay of a span of pay months for one pay code, as a report by class
// (PAY_CLS.mrd), by HR and accounting department (PAY_ANN_ACC_GUBUN.mrd) or by HR department
// (PAY_ANN_GUBUN.mrd), as the checked "조회구분" says. Open to every user.
class TfrmQDS330 : public TfrmPayReportQuery
{
    Q_OBJECT
public:
    explicit TfrmQDS330(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void ControlExit(QWidget *control) override;

    insa::widgets::MaskEdit *medSearchPAY_YM = nullptr;
    insa::widgets::MaskEdit *medSearch2PAY_YM = nullptr;
    insa::widgets::Edit *edtSearchPAY_CODE = nullptr;
    TPopupBtn *ppwSearchPAY_CODE = nullptr;
    insa::widgets::Label *wlbSearchPAY_NAME = nullptr;
    // The run look-up exists but is not shown.
    TPopupBtn *ppwSearchPAY_YM = nullptr;
    insa::widgets::Label *wlbSearchPAY_YM_NAME = nullptr;
    insa::widgets::RadioGroup *grpGubun = nullptr;
    QRadioButton *rbtCls = nullptr, *rbtAFFACC = nullptr, *rbtAFFDEPT = nullptr;
    // Kept on the screen; the reports do not read it.
    QCheckBox *ChkUN_AMT = nullptr;
};
