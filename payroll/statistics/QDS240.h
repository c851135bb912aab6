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

// "월간인건비조회": the personnel cost of one pay month by HR department, one row per department
// (staff of every regular pay and bonus run by employee kind and item class, the insurances
// deducted, labourers, daily workers and part-time staff) and a total row. Reads only; reserved
// to the HR department; exports to Excel.
class TfrmQDS240 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQDS240(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;

    insa::widgets::MaskEdit *medSearchPAY_YM = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

    TQWorkVar WorkVar;

protected:
    void ListStateSet() override;

private:
    QString month() const;
};
