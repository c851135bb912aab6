#pragma once

#include "workforce/ReceiptForm.h"

// The certificate of income tax withheld ("갑종근로소득에 대한 소득세원천징수증명서") with the twelve
// months of pay and tax of a year, one certificate per row. A zero amount prints as an empty cell;
// the note on non-taxable pay prints only when the row's NO_TAX is "0".
class TfrmQEP144 : public TfrmReceiptForm
{
    Q_OBJECT
public:
    explicit TfrmQEP144(QWidget *parent = nullptr);

protected:
    QHash<QString, QString> rowValues(const insa::data::DataSet &row) const override;
    QString rendered(const insa::data::DataSet &row, const QString &field) const override;

private:
    void buildForm();
};
