#pragma once

#include "labour/pay/LabourEntryForm.h"

// 노무자 보험급소급: insurance amounts deducted from a labourer afterwards (QG120DT), per month,
// entered by hand or imported from a worksheet; a second import adds corrections of the
// employment and health insurance to stored rows. The labourer's insurance flags, grades and the
// premiums of those grades in force today are shown beside the rows.
class TfrmQGI125 : public LabourEntryForm
{
    Q_OBJECT
public:
    explicit TfrmQGI125(QWidget *parent = nullptr);

    void bbtExcelImportClick();
    void BitBtn1Click();

    insa::widgets::Button *bbtExcelImport = nullptr;
    insa::widgets::Button *BitBtn1 = nullptr;

    insa::widgets::MaskEdit *medOccuMont = nullptr;
    insa::widgets::DBEdit *dbeRetr_Annu = nullptr;
    insa::widgets::DBEdit *dbeRetr_Medi = nullptr;
    insa::widgets::DBEdit *dbeRetr_Unem = nullptr;
    // The selected labourer's insurance, shown only.
    insa::widgets::DBEdit *dbeMEDI_YN_NAME = nullptr;
    insa::widgets::DBEdit *dbeNPNS_YN_NAME = nullptr;
    insa::widgets::DBEdit *dbeMEDI_GRAD = nullptr;
    insa::widgets::DBEdit *dbeANNU_GRAD = nullptr;
    insa::widgets::Edit *dbeMEDI_AMOU = nullptr;
    insa::widgets::Edit *debANNU_AMOU = nullptr;

protected:
    QString detailSql() const override;
    void labourerShown() override;
};
