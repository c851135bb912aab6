#pragma once

#include "labour/pay/LabourEntryForm.h"

// 노무자 월별 조정: a labourer's other deduction and its reason per month (QG121DT); the other
// amounts of a row are kept as they are stored.
class TfrmQGI126 : public LabourEntryForm
{
    Q_OBJECT
public:
    explicit TfrmQGI126(QWidget *parent = nullptr);

    insa::widgets::MaskEdit *medOccuMont = nullptr;
    insa::widgets::DBEdit *dbeDedu_Amou = nullptr;
    insa::widgets::DBEdit *dbeDEDU_REM = nullptr;
    // Hidden and disabled: the row keeps these amounts.
    insa::widgets::DBEdit *dbeRetr_Paym = nullptr;
    insa::widgets::DBEdit *dbeAllw_Amou = nullptr;
    insa::widgets::DBEdit *dbeAllw_Add_Amou = nullptr;

protected:
    QString detailSql() const override;
};
