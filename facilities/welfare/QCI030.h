#pragma once

#include "framework/forms/RecordForm.h"

namespace insa::widgets {
class DBEdit;
class MaskEdit;
} // namespace insa::widgets

// 경조금 급여공제 관리: the monthly congratulatory-fund deduction (QC050MS). The pay run creates
// each month's row and its amounts; this screen lists the months and changes only the number of
// additional people deducted, which the next pay run of the month takes into its amounts.
class TfrmQCI030 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQCI030(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    insa::widgets::MaskEdit *medSearchCEXP_YM;
    insa::widgets::DBEdit *dedCEXP_DEDU_ADD_PERS_CNT;

protected:
    void InputStateSet(int state) override;
};
