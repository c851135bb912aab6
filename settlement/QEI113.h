#pragma once

#include "settlement/YearEndLines.h"

namespace insa::widgets {
class Button;
class CheckBox;
class DBCheckBox;
class DBComboBox;
class DBEdit;
class Panel;
} // namespace insa::widgets

// "연말정산_부양가족공제자명세": the persons an employee claims year-end deductions for (QE023DT),
// with their deduction flags and the amounts of the tax service's data and of other evidence.
// Every save and delete refreshes the card sums of the employee's base row; "신고서출력" opens
// the income-deduction declaration (TfrmQEP113). A hidden start-up form: the constructor reads
// nothing.
class TfrmQEI113 : public TfrmYearEndLines
{
    Q_OBJECT
public:
    explicit TfrmQEI113(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoAdd() override;
    void DoSave() override;
    void ControlExit(QWidget *control) override;
    void BitBtn1Click();
    void chkYCAL_CHID_YNClick();
    void chkYCAL_BON_YNClick();

    insa::widgets::DBEdit *dbeYCAL_SEQ_NO;
    insa::widgets::DBEdit *dbeYCAL_NAME;
    insa::widgets::DBEdit *medYCAL_RESI;
    insa::widgets::DBComboBox *cmbYCAL_RERA;
    insa::widgets::DBComboBox *cmbYCAL_CNTR;
    insa::widgets::DBComboBox *cmbYCAL_EDUC_GUBUN;
    insa::widgets::DBCheckBox *chkYCAL_CHID_YN;
    insa::widgets::DBCheckBox *chkYCAL_BON_YN;
    insa::widgets::DBCheckBox *chkYCAL_OBST_YN;
    insa::widgets::DBCheckBox *chkYCAL_MACHID_YN;
    insa::widgets::Panel *Panel2;
    insa::widgets::DBEdit *dbeYCAL_CHID_NUM;
    insa::widgets::Button *BitBtn1;

protected:
    QString LineSelectSQL() const override;
    QList<LineColumn> LineColumns() const override;
    QString LineValue(const QString &column) const override;
    bool CheckLine() override;
    void LineWritten() override;
    void LineDeleted() override;
    void LinesLoaded() override;
    void RecordShown() override;
    QWidget *FirstInput() const override;

private:
    void refreshCardSums();
    // The child box follows the birth date of the resident number typed.
    void applyChildWindow();
};
