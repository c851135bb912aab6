#pragma once

#include "labour/pay/LabourCostForm.h"

#include <memory>

class TfrmQGP190;

// 급상여 은행이체 대장: the month's net pay per labourer ordered by bank, department and name,
// printed per bank with its confirmation lines and exported to Excel. An empty month lists
// nothing.
class TfrmQGS190 : public LabourCostForm
{
    Q_OBJECT
public:
    explicit TfrmQGS190(QWidget *parent = nullptr);

    void DoSearch() override;
    void DoPrint() override;
    void DoPreview() override;
    void DoExcel() override;

    // The print form over a cursor of the rows, with its title and disposal date, prepared.
    std::unique_ptr<TfrmQGP190> createPrintForm();

    insa::widgets::MaskEdit *medSearchPAY_YM = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

private:
    QString m_month; // the month text of the rows shown
};
