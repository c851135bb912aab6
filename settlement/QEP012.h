#pragma once

#include "settlement/RetirementPrint.h"

// "퇴직소득원천징수영수증 출력": the retirement income withholding receipt in the official layout
// "[별지 제24호서식(2)]" (A4 landscape), one receipt per row: the withholding agent (the company
// identity), the earner, the attribution period, the payments, the service, the tax computation
// by the method of the leaving date and the taxes decided and withheld.
class TfrmQEP012 : public TfrmRetirementPrint
{
    Q_OBJECT
public:
    explicit TfrmQEP012(QWidget *parent = nullptr);

    // "1" prints the copy label "(소득자 보관용)", "2" "(발행자 보관용)"; another value keeps the
    // form's own "(발행자 보관용)".
    QString CopyKind;

protected:
    QHash<QString, QString> rowValues(const insa::data::DataSet &row) const override;

private:
    // The lines of the settlement: the conversion method's nine steps up to the decided tax.
    static constexpr int kSettlementLines = 9;
    void buildForm();
};
