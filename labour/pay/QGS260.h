#pragma once

#include "framework/forms/ListForm.h"

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Grid;
class MaskEdit;
} // namespace insa::widgets

// "비과세조회": the labourers' non-taxable amounts of a month (QG200MS, the greatest value of each
// column per labourer), summed per department of the tree valid on the 25th, with a total row.
// Reserved to the HR department, which alone may export it.
class TfrmQGS260 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQGS260(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    insa::widgets::MaskEdit *medSearchPAY_YM = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;
};
