#pragma once

#include "settlement/RetirementForm.h"

namespace insa::widgets {
class Grid;
}

// "중간정산": the interim settlements of one serving employee (QE010MS type '2'), chosen on the
// interim targets screen. His settlement dates stand on the left, the latest first; moving among
// them shows that date's settlement. The interim query opens it for an employee and a date.
class TfrmQEI040 : public TfrmRetirementForm
{
    Q_OBJECT
public:
    explicit TfrmQEI040(QWidget *parent = nullptr);

    // Searches the employee and date that another screen handed over (HandOverParam1 and 2); a
    // number without a date searches nothing.
    Q_INVOKABLE void FormShow();
    void DoSearch() override;

    insa::data::DataSet *cdsDate = nullptr;
    insa::widgets::Grid *rgrDate = nullptr;

protected:
    // The dates stay while a settlement is edited.
    void InputStateSet(int state) override;

private:
    void cdsDateAfterScroll();

    bool m_listing = false; // the date list is being opened
};
