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

// The people with an attendance row on each day of a period, company-wide, by employee kind:
// staff by the kind of their personnel order, labourers by their contract type; a total row
// closes the list. Everyone may search; only HR may export.
class TfrmQBS310 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQBS310(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;

    insa::widgets::MaskEdit *medSearchWORK_FROM_DATE;
    insa::widgets::MaskEdit *medSearchWORK_TO_DATE;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;

    TQWorkVar WorkVar;

protected:
    void ListStateSet() override;
};
