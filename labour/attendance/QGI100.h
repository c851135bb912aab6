#pragma once

#include "labour/attendance/LabourDayForm.h"

class QGroupBox;
class QRadioButton;
namespace insa::widgets {
class ComboBox;
class DBMemo;
} // namespace insa::widgets

// The labourers' daily attendance (QG100MS) of one work month: the days of the pay period up to
// today, the departments of the chosen day with their headcounts and the totals by contract type,
// and the department's labourers with their row of the day beside their plan. Rows are generated
// for a department or the whole company, corrected one at a time by personnel users through the
// input panel or the two popup menus, deleted, and printed as attendance books.
class TfrmQGI100 : public TLabourDayForm
{
    Q_OBJECT
public:
    explicit TfrmQGI100(QWidget *parent = nullptr);

    void FormCreate() override;
    // The row rules for a change of the chosen day; shows the refusal itself.
    bool CheckEditable(const QString &action) override;
    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    // Leaving the shift edit while editing fills the row's hours of the shift.
    void ControlExit(QWidget *control) override;

    void cmbWork_KindChange();
    void bbtCreateWorkClick();
    void bbtCreateWorkAllClick();
    void BitBtn5Click();
    void bbtPic_DelClick();

    QGroupBox *grpSort;
    QRadioButton *rbtSort_Name;
    QRadioButton *rbtSort_Lab_No;
    QRadioButton *rbtSort_Sex;
    QRadioButton *rbtSort_Cont;

    insa::widgets::Label *dtxLAB_DATE;
    insa::widgets::ComboBox *cmbWork_Kind;
    insa::widgets::DBEdit *dedTEAM_APPR_OX;
    insa::widgets::DBEdit *dedAFF_APPR_OX;
    insa::widgets::DBMemo *dmmWORK_REM;

    insa::widgets::Button *bbtCreateWork;
    insa::widgets::Button *bbtCreateWorkAll;
    insa::widgets::Button *BitBtn5;

protected:
    // 0 cleared (the input panel locked), 1 browsing, 3 editing: the Allow flags and the buttons.
    void InputStateSet(int state) override;
    void RecordShown() override;

private:
    QString clockDeptName() const override;
    void openDays();
    void openDepts() override;
    void openRows() override;
    void applyMenuItem(QAction *item) override;
    void fillWorkMenu();
    // Before a department is chosen every shift code; afterwards the department's shifts in use.
    void fillPartMenu() override;
    // The shift hours of the chosen department for the row's shift on the day, by the kind list.
    void fillShiftHours() override;
    // Generates the day's missing rows after the question; `company` for the whole company.
    void generate(bool company);
};
