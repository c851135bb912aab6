#pragma once

#include "framework/forms/ZQI020.h"

class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class DBEdit;
class Edit;
class Grid;
class Label;
class MaskEdit;
} // namespace insa::widgets

// "추가소득관리": the extra-income rows of employees, fixed allowances (QD041DT) of the items
// Z012, Z013 and Z014 per pay code and start date with an optional end date, entered one by one
// or imported from worksheets together with fixed deductions (QD042DT) and extra suspension days
// (QB110MS). Reserved to the HR department.
class TfrmQDI260 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQDI260(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoCancel() override;
    void DoDelete() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::Edit *edtSearchPAY_CODE = nullptr;
    TPopupBtn *ppwSearchPAY_CODE = nullptr;
    insa::widgets::Label *wlbSearchPAY_NAME = nullptr;

    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

    insa::widgets::DBEdit *dedEMP_NO = nullptr, *dedEMP_K_NAME = nullptr;
    TPopupBtn *ppwEMP_NO = nullptr;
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
    // 0 idle, 1 browse, 2 new, 3 edit.
    void SetInputState(int kind);
    void cdsDefAfterScroll();
    QString field(const char *name) const;
};
