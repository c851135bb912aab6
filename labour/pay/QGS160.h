#pragma once

#include "labour/pay/LabourCostForm.h"

#include <memory>

class TfrmQGP160;

// 급상여 대장: the labourers' pay results of a month with their personal data, wage row and
// departments, filtered by number or name, in one of three orders; printed by department or in
// order on Ledger paper or A3, and exported to Excel. A hidden start-up form: the constructor
// reads nothing.
class TfrmQGS160 : public LabourCostForm
{
    Q_OBJECT
public:
    explicit TfrmQGS160(QWidget *parent = nullptr);

    void DoSearch() override;
    void DoPrint() override;
    void DoPreview() override;
    void DoExcel() override;

    // The print form of the chosen order over a cursor of the ledger's rows, on the chosen paper,
    // with its title, disposal date and condition; prepared for its page total.
    std::unique_ptr<TfrmQGP160> createPrintForm();

    insa::data::DataSet *cdsQG160PRT = nullptr;
    insa::widgets::Grid *rdgQG160PRT = nullptr;

private:
    QString m_month; // 'YYYY-MM' of the rows shown
};
