#pragma once

#include "framework/forms/ReportLauncher.h"

class QGroupBox;
class QRadioButton;
namespace insa::widgets {
class CheckBox;
class MaskEdit;
} // namespace insa::widgets

// 월간 평균 근무일수: the average number of working days of a month or a period, in three report
// variants chosen by "보고용" and "인사기본", in the screen's own viewer.
class TfrmQIS150 : public TfrmReportLauncher
{
    Q_OBJECT
public:
    explicit TfrmQIS150(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void rbtSearchTargetMonClick();
    void rbtSearchTargetTermClick();

    // The definition the check boxes choose.
    QString Definition() const;

    QRadioButton *rbtSearchTargetMon, *rbtSearchTargetTerm;
    QGroupBox *grpMonth, *grpTerm;
    insa::widgets::MaskEdit *medSearchWORK_MONT;
    insa::widgets::MaskEdit *medSearchWork_DATE_From, *medSearchWork_DATE_To;
    insa::widgets::CheckBox *CHK_REP, *CHK_STAND;
};
