#pragma once

#include "labour/pay/LabourCostForm.h"

namespace insa::widgets {
class CheckBox;
}

// The pay history of a labourer: the labourers of a selection (reception or contract dates in a
// window, or under contract on the end date; "계약중" or "계약전"), and for the one chosen his
// monthly results newest first with the day wage of each month and a "총  계" row over all his
// months. Excel exports the history under the labourer's data.
class TfrmQGS170 : public LabourCostForm
{
    Q_OBJECT
public:
    explicit TfrmQGS170(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void chbDate_StanClick();
    void cdsQG170MSAfterScroll();

    insa::widgets::MaskEdit *medOptBgnDate = nullptr;
    insa::widgets::MaskEdit *medOptEndDate = nullptr;
    insa::widgets::CheckBox *chbDate_Stan = nullptr;
    insa::widgets::RadioGroup *rgpSelectData = nullptr;
    insa::widgets::RadioGroup *rgpContract = nullptr;
    insa::data::DataSet *cdsQG170MS = nullptr;
    insa::widgets::Grid *rdgQG170MS = nullptr;
    insa::data::DataSet *cdsQG170DT = nullptr;
    insa::widgets::Grid *rdgQG170DT = nullptr;

private:
    bool m_loading = false;
};
