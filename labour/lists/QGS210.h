#pragma once

#include "framework/forms/ListForm.h"

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Grid;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

// "노무입/퇴사명단": the labourers who joined, or who left, within a period, with their contract,
// wage, insurance and address. Reserved to the HR department; Search and Excel only; a click on a
// column title sorts by that column. The rows stay listed when browsing ends; an empty search
// leaves an empty list.
class TfrmQGS210 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQGS210(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;

    insa::widgets::MaskEdit *medFromDate = nullptr;
    insa::widgets::MaskEdit *medToDate = nullptr;
    insa::widgets::RadioGroup *rgpGubun = nullptr;

    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;
};
