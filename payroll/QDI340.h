#pragma once

#include "framework/forms/ZQI020.h"
#include "framework/lib/WorkPeriod.h"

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

// "추가휴업관리": the extra suspension days of employees per pay month (QB110MS), which the pay run
// reads for the month; entered one by one or imported from a worksheet. The month is 'YYYYMM'.
// Reserved to the HR department.
class TfrmQDI340 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQDI340(QWidget *parent = nullptr);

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

    TQWorkVar WorkVar;

    insa::widgets::MaskEdit *medSearchPAY_YM = nullptr;
    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;

    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

    insa::widgets::DBEdit *dedEMP_NO = nullptr, *dedEMP_K_NAME = nullptr;
    TPopupBtn *ppwEMP_NO = nullptr;
    insa::widgets::DBEdit *dedWORK_MONT = nullptr, *dedADD_HOLI_DAY = nullptr;

    insa::widgets::Button *bbtExcelImport3 = nullptr;

    // The month of the row when editing began (empty for a new row).
    QString OldWorkMont;

private:
    // 0 idle, 1 browse, 2 new, 3 edit.
    void SetInputState(int kind);
    void cdsDefAfterScroll();
    QString field(const char *name) const;
};
