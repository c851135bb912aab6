#pragma once

#include "labour/attendance/LabourDayForm.h"

#include <QString>

class QAction;
class QGroupBox;
class QMenu;
class QRadioButton;
class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
struct CellStyle;
class CheckBox;
class ComboBox;
class DBEdit;
class DBMemo;
class Grid;
class Label;
class MaskEdit;
class Panel;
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
    // 0 cleared, 1 browsing, 3 editing: the input panel and the buttons.
    void SetInputState(int state);
    // The row rules for a change of the chosen day; shows the refusal itself.
    bool CheckEditable(const QString &action);
    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void DoCancel() override;
    void DoDelete() override;
    void ControlExit(QWidget *control) override;

    void cmbWork_KindChange();
    void PopupItemClick(QAction *item);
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
    insa::widgets::Label *dtxDAY_OF_WEEK;
    insa::widgets::ComboBox *cmbWork_Kind;
    insa::widgets::DBEdit *dedWORK_PART;
    TPopupBtn *ppwWORK_PART;
    insa::widgets::DBEdit *dedWORK_PART_NAME;
    insa::widgets::DBEdit *dedATTE_TIME;
    insa::widgets::DBEdit *dedLEAV_TIME;
    insa::widgets::DBEdit *dedTEAM_APPR_OX;
    insa::widgets::DBEdit *dedAFF_APPR_OX;
    insa::widgets::DBMemo *dmmWORK_REM;

    insa::widgets::Button *bbtCreateWork;
    insa::widgets::Button *bbtCreateWorkAll;
    insa::widgets::Button *BitBtn5;
    insa::widgets::Button *bbtPic_Del;

    QMenu *popWork;
    QMenu *popPart;

private:
    void cdsDefAfterScroll(QObject *sender) override;
    QString clockDeptName() const override;
    void openDays();
    void openDepts();
    void openLabourers();
    void fillWorkMenu();
    void fillPartMenu();
    // The shift hours of the chosen department for the row's shift on the day, by the kind list.
    void fillShiftHours();
    void rgrDefMouseDown(int column);
    void rgrDefColumnTitleClick(insa::widgets::Grid *grid, int column);
    // Generates the day's missing rows after the question; `company` for the whole company.
    void generate(bool company);
    void setCur(const char *field, const QString &value);
    QString labLine() const;

    bool FMayGenerate = false;
    QMenu *FGridMenu = nullptr;
};
