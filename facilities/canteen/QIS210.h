#pragma once

#include "framework/forms/ReportLauncher.h"

class QRadioButton;
class TDeptBtn;
namespace insa::widgets {
class Edit;
class Label;
class MaskEdit;
} // namespace insa::widgets

// 간편식 신청 현황: the simple-meal applications of a period, by department or by person, for one
// department or all, in the screen's own viewer.
class TfrmQIS210 : public TfrmReportLauncher
{
    Q_OBJECT
public:
    explicit TfrmQIS210(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void ControlExit(QWidget *control) override;

    insa::widgets::MaskEdit *medSearchWORK_FROM_DATE, *medSearchWORK_TO_DATE;
    insa::widgets::Edit *edtSearchEMP_AFF_DEPT_CODE;
    TDeptBtn *ppdSearchEMP_AFF_DEPT_CODE;
    insa::widgets::Label *wlbSearchEMP_AFF_DEPT_NAME;
    QRadioButton *rbtCls, *rbtCls_old;

private:
    // The department tree of the button is the one of the "to" date.
    void setDeptReferenceDate();
};
