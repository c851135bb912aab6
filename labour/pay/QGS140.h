#pragma once

#include "labour/pay/LabourCostForm.h"

#include <memory>

class TfrmQGP140;

// The labourers' monthly pay statements: the month's results per labourer with his department,
// filtered by number or name, in one of three orders; printed one statement per labourer and
// exported to Excel.
class TfrmQGS140 : public LabourCostForm
{
    Q_OBJECT
public:
    explicit TfrmQGS140(QWidget *parent = nullptr);

    void DoSearch() override;
    void DoPrint() override;
    void DoPreview() override;
    void DoExcel() override;

    // The statement form over a cursor of the rows with the month, prepared.
    std::unique_ptr<TfrmQGP140> createPrintForm();

    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

private:
    QString m_month;
};
