#pragma once

#include "labour/pay/LabourEntryForm.h"

class TPopupBtn;

// 노무자 수당 지급: a labourer's standing allowances (QG123DT), an amount of one of the five
// allowance items over a range of months; an empty last month leaves the range open.
class TfrmQGI127 : public LabourEntryForm
{
    Q_OBJECT
public:
    explicit TfrmQGI127(QWidget *parent = nullptr);
    void FormCreate() override;
    void ControlExit(QWidget *control) override;
    void ppwAllw_CodeClick();

    insa::widgets::MaskEdit *medOccuBgn_Mont = nullptr;
    insa::widgets::MaskEdit *medOccuEnd_Mont = nullptr;
    insa::widgets::DBEdit *dbeAllw_Code = nullptr;
    TPopupBtn *ppwAllw_Code = nullptr;
    insa::widgets::DBEdit *dbeAllw_Name = nullptr;
    insa::widgets::DBEdit *dbePalw_Amou = nullptr;
    insa::widgets::DBEdit *dbePALW_REM = nullptr;

protected:
    QString detailSql() const override;
    void showDetailExtra(bool row) override;
    bool checkExtra(const QString &month) override;
    void adjustValues(insa::labour::pay::ColumnValues &values) override;
    void afterSave(const insa::labour::pay::ColumnValues &values) override;
};
