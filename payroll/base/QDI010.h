#pragma once

#include "framework/forms/RecordForm.h"

class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class DBEdit;
class Grid;
class Label;
class MaskEdit;
} // namespace insa::widgets

// The salary step table (QD010MS): for each base date, class and step the monthly basic pay and
// the five allowances of the class. Lists of base dates, classes and steps side by side; a save
// writes the step's basic pay and the class's allowances onto every step of the date and class.
// Reserved to the HR department.
class TfrmQDI010 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQDI010(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    // The new row takes the date and the class amounts of the table.
    void DoAdd() override;
    void DoSave() override;
    void DoDelete() override;
    void DoExcel() override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    insa::data::DataSet *cdsDate;
    insa::data::DataSet *cdsCls;
    insa::widgets::Grid *rgrDate;
    insa::widgets::Grid *rgrCls;
    insa::widgets::MaskEdit *medSCLS_BGN_DATE;
    insa::widgets::Label *wlbSCLS_EMP_CLS_NAME;
    insa::widgets::DBEdit *dedSCLS_SAL_CLS_CODE;
    TPopupBtn *ppwSCLS_SAL_CLS_CODE;
    insa::widgets::DBEdit *dedSCLS_SAL_CLS_NAME;
    insa::widgets::DBEdit *dedSCLS_BASIC_AMT;
    insa::widgets::DBEdit *dbeSCLS_CLS_AMT;
    insa::widgets::DBEdit *dbeSCLS_TRA_AMT;
    insa::widgets::DBEdit *dbeSCLS_DEV_AMT;
    insa::widgets::DBEdit *dbeSCLS_BUSI_AMT;
    insa::widgets::DBEdit *dbeSCLS_ADJ_AMT;

private:
    // 0 idle, 1 browse, 2 new, 3 edit.
    void InputStateSet(int state) override;
    void cdsDateAfterScroll();
    void cdsClsAfterScroll();
    // "기준일자 : ..\r직　　급 : ..\r호　　봉 : ..\r\r" of the current step.
    QString keyBlock() const;
    QString className() const;

    // The base date of the date list's row when the class list last moved.
    QString m_selectedDate;
};
