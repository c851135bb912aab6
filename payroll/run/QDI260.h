#pragma once

#include "payroll/run/ExtraRecordForm.h"

namespace insa::widgets {
class MaskEdit;
}

// "추가소득관리": the extra-income rows of employees, fixed allowances (QD041DT) of the items
// Z012, Z013 and Z014 per pay code and start date with an optional end date, entered one by one
// or imported from worksheets together with fixed deductions (QD042DT) and extra suspension days
// (QB110MS). Reserved to the HR department.
class TfrmQDI260 : public TfrmExtraRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQDI260(QWidget *parent = nullptr);

    insa::widgets::Edit *edtSearchPAY_CODE = nullptr;
    TPopupBtn *ppwSearchPAY_CODE = nullptr;
    insa::widgets::Label *wlbSearchPAY_NAME = nullptr;

    insa::widgets::DBEdit *dedPAY_CODE = nullptr, *dedPAY_NAME = nullptr;
    TPopupBtn *ppwPAY_CODE = nullptr;
    insa::widgets::DBEdit *dedALLW_CODE = nullptr, *dedALLW_NAME = nullptr;
    TPopupBtn *ppwALLW_CODE = nullptr;
    insa::widgets::MaskEdit *medPALW_BGN_DATE = nullptr, *medPALW_END_DATE = nullptr;
    insa::widgets::DBEdit *dedPALW_AMT = nullptr, *dedPALW_REM = nullptr;

    insa::widgets::Button *bbtExcelImport = nullptr;
    insa::widgets::Button *BitBtn1 = nullptr;
    insa::widgets::Button *bbtExcelImport3 = nullptr;

    // The key of the row when editing began (empty for a new row).
    QString OldAllwCode, OldBgnDate;

private:
    bool PrepareScreen() override;
    QString SearchSQL() override;
    void BindSearch(insa::db::Query &query) override;
    void SearchOpened() override;
    void KeepKey(bool editing) override;
    bool CheckSave(const QString &empNo, bool inserting) override;
    QString InsertSQL() override;
    QString UpdateSQL() override;
    void BindSave(insa::db::Query &query, const QString &empNo, bool inserting) override;
    void CompleteRow() override;
    QString DeleteText() override;
    QString DeleteSQL() override;
    void BindDelete(insa::db::Query &query) override;
};
