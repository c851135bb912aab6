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

// "임금피크대상자조회": the regular employees serving on a date with their age, the dates of the
// ages 55 to 60, whether the wage-peak scheme applies (57 or older), and their annual pay with 10,
// 15 and 20 percent of it. Search and Excel only; reserved to the HR department.
class TfrmQES090 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQES090(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;

    insa::widgets::MaskEdit *medSearch_DATE = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;
    TQWorkVar WorkVar;
};
