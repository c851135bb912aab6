#pragma once

#include "framework/forms/ReportLauncher.h"

class TPopupBtn;
namespace insa::widgets {
class CheckBox;
class Edit;
class Label;
class MaskEdit;
} // namespace insa::widgets

// "기간별 근태 조회": three period reports in the screen's own viewer: the days of a work kind,
// the same from the work plans, and the employees excepted from bonuses.
class TfrmQBS230 : public TfrmReportLauncher
{
    Q_OBJECT
public:
    explicit TfrmQBS230(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void ControlExit(QWidget *control) override;

    insa::widgets::MaskEdit *medSearchWORK_FROM_DATE, *medSearchWORK_TO_DATE;
    insa::widgets::Edit *edtSearchWORK_CODE;
    TPopupBtn *ppwSearchWORK_CODE;
    insa::widgets::Label *wlbSearchWORK_NAME;
    insa::widgets::CheckBox *Chk_pay, *Chk_plan;
};
