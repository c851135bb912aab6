#pragma once

#include "framework/forms/ReportLauncher.h"

class TPopupBtn;
namespace insa::widgets {
class Edit;
class Label;
class MaskEdit;
} // namespace insa::widgets

// "개인별 출퇴근 사진 조회": the report of one employee's clock-in and clock-out photographs over a
// period, shown in the screen's own viewer. The report opens only for an employee the user may
// look up; an empty number passes on as typed.
class TfrmQBS300 : public TfrmReportLauncher
{
    Q_OBJECT
public:
    explicit TfrmQBS300(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void ControlExit(QWidget *control) override;
    void ControlEnter(QWidget *control) override;

    // "/rp [employee][from][to]", the values as typed.
    QString ReportParams() const;
    // Whether the employee look-up of the screen offers the number to the user.
    bool MayView(const QString &empNo) const;

    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    insa::widgets::MaskEdit *medSearchWORK_FROM_DATE, *medSearchWORK_TO_DATE;
};
