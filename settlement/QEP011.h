#pragma once

#include "settlement/RetirementPrint.h"

// "퇴직급여정산서 출력": the settlement statement "퇴직급여정산서" of a retirement or interim
// settlement (A4 portrait): the three months' average pay, the year's average bonus and leave,
// the average wage, the period of service and the retirement pay; one statement per row.
class TfrmQEP011 : public TfrmRetirementPrint
{
    Q_OBJECT
public:
    explicit TfrmQEP011(QWidget *parent = nullptr);

protected:
    QHash<QString, QString> rowValues(const insa::data::DataSet &row) const override;

private:
    void buildForm(int months);
};
