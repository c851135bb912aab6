#pragma once

#include "settlement/LedgerForm.h"

// "소득자별근로소득원천징수부 출력", the combined sheet: the withholding ledger of each earner with
// the year's settlement on one large page, from the combined rows of the year-end query. Ledger
// paper portrait by default; setA3() turns it to A3 landscape.
class TfrmQEP143 : public TfrmWithholdingLedger
{
    Q_OBJECT
public:
    explicit TfrmQEP143(QWidget *parent = nullptr);

    // Ledger paper, portrait, left and right margins 15 mm (용지구분 "일반").
    void setLedger();
    // A3, landscape, left and right margins 30 mm (용지구분 "A3").
    void setA3();

    // The stems whose twelve months are totalled.
    static const QStringList &totalStems();

protected:
    QHash<QString, QString> rowValues(const insa::data::DataSet &row) const override;

private:
    void buildForm();
};
