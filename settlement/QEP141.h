#pragma once

#include "settlement/LedgerForm.h"

// "소득자별근로소득원천징수부 출력": the withholding ledger of each earner on A4 portrait, from the
// ledger rows of the year-end query: the earner, the twelve months of pay, exempt pay, withheld tax
// and the company's own deductions, with fifteen totals.
class TfrmQEP141 : public TfrmWithholdingLedger
{
    Q_OBJECT
public:
    explicit TfrmQEP141(QWidget *parent = nullptr);

    // The stems whose twelve months are totalled.
    static const QStringList &totalStems();

protected:
    QHash<QString, QString> rowValues(const insa::data::DataSet &row) const override;

private:
    void buildForm();
};
