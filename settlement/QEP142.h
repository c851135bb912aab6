#pragma once

#include "workforce/ReceiptForm.h"

// The earned-income withholding receipt of the year-end settlement ("근로소득원천징수영수증"), one
// receipt per row, in the earner's copy (CopyKind "1") or the issuer's copy ("2").
class TfrmQEP142 : public TfrmReceiptForm
{
    Q_OBJECT
public:
    explicit TfrmQEP142(QWidget *parent = nullptr);

    // "1" the earner's copy, "2" the issuer's copy; another value keeps "(발행자 보관용)".
    QString CopyKind;

protected:
    QHash<QString, QString> rowValues(const insa::data::DataSet &row) const override;

private:
    void buildForm();
};
