#pragma once

#include "payroll/ledgers/LedgerForm.h"

// The confirmed pay ledger ("확정급여대장", the copies the pay closing makes) and the whole pay
// ledger ("급여대장(전체)", the live results): one screen over either set of tables. Every row of
// the run with its stored totals, in department order, printed through the pay ledger print
// forms.
class PlainLedgerForm : public LedgerForm
{
    Q_OBJECT
public:
    void DoSearch() override;
    void DoExcel() override;

protected:
    PlainLedgerForm(
        const insa::payroll::LedgerTables &tables, const QString &programId, const QString &caption, QWidget *parent);

private:
    insa::payroll::LedgerTables m_tables;
};

class TfrmQDS270 : public PlainLedgerForm
{
    Q_OBJECT
public:
    explicit TfrmQDS270(QWidget *parent = nullptr);
};

class TfrmQDS290 : public PlainLedgerForm
{
    Q_OBJECT
public:
    explicit TfrmQDS290(QWidget *parent = nullptr);
};
