#pragma once

#include "payroll/ledgers/LedgerForm.h"

// "급상여 대장": one pay or bonus run as a ledger, one row per paid employee with the personal data
// as of the run's date, the unit rates, the month's attendance counts, the items of a fixed list
// in columns of their own and the rest in one "other" column on each side, and the ledger totals.
// Printed by department, position or employee number on Ledger paper or A3; exported to Excel
// with its own column list.
class TfrmQDS150 : public LedgerForm
{
    Q_OBJECT
public:
    explicit TfrmQDS150(QWidget *parent = nullptr);

    void DoSearch() override;
    void DoExcel() override;

    insa::widgets::RadioGroup *grpSearchEMP_KIND_CODE;
    insa::widgets::Grid *rgrExcel;
};
