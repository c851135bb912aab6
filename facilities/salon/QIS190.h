#pragma once

#include "framework/forms/ReportLauncher.h"

class QGroupBox;
class QRadioButton;
class TPopupBtn;
namespace insa::widgets {
class Edit;
class Label;
class MaskEdit;
} // namespace insa::widgets

// 미용실이용현황: the salon visits on the report server, by person ("hair_rpt1.mrd"), by day
// ("hair_rpt2.mrd") or by the period of a pay month ("hair_rpt3.mrd"). The field of the chosen
// mode stands in one place of the search line, under a label naming it.
class TfrmQIS190 : public TfrmReportLauncher
{
    Q_OBJECT
public:
    explicit TfrmQIS190(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void ControlExit(QWidget *control) override;

    void rbtSearchEMP_KIND_CODE_AllClick();
    void rbtSearchEMP_KIND_CODE_02Click();
    void rbtSearchEMP_KIND_CODE_03Click();

    QGroupBox *grpSearchKind;
    QRadioButton *rbtSearchEMP_KIND_CODE_All;
    QRadioButton *rbtSearchEMP_KIND_CODE_02;
    QRadioButton *rbtSearchEMP_KIND_CODE_03;
    insa::widgets::Label *Label24;
    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    insa::widgets::MaskEdit *medSearchWORK_DATE;
    insa::widgets::MaskEdit *medSearchPAY_YM;

private:
    // Shows and enables the fields of one mode (0 person, 1 day, 2 month).
    void showMode(int mode);
};
