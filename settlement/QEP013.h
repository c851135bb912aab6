#pragma once

#include "settlement/RetirementPrint.h"

// "퇴직금정산서": the detailed settlement "퇴직급여 정산 내역" of a retirement (A4 portrait), one
// per row of the retirement query: the leaver's final pay as debit and the deductions as credit,
// the computation of the average wage from the salary months, and the tax steps by the method of
// the leaving date. Its monthly
// averages are the 30-day shares of the average wage the settlement was calculated with; the rest
// prints the stored figures of the settlement.
class TfrmQEP013 : public TfrmRetirementPrint
{
    Q_OBJECT
public:
    explicit TfrmQEP013(QWidget *parent = nullptr);

protected:
    QHash<QString, QString> rowValues(const insa::data::DataSet &row) const override;

private:
    // The lines of the tax steps: the conversion method's nine and the withholding's four.
    static constexpr int kTaxLines = 13;
    void buildForm(int months);
};
