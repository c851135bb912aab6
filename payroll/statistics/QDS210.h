#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Grid;
class MaskEdit;
} // namespace insa::widgets

// "월별적치휴무": for one pay month, every employee paid in its regular pay with the days off
// earned, used and accumulated, their value at the ordinary wage, and the remaining annual and
// monthly leave with its value. Reads only; reserved to the HR department. The values are this
// list's own (ordinary wage / 209 × 1.5 × 8 a day off, / 30 a leave day); the pay run pays by its
// own rules.
class TfrmQDS210 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQDS210(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;

    insa::widgets::MaskEdit *medSearchPAY_YM = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

    TQWorkVar WorkVar;
};
