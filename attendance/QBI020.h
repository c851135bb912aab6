#pragma once

#include "attendance/PlanRules.h"
#include "framework/forms/ZQI020.h"
#include "framework/lib/WorkPeriod.h"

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
class DBEdit;
class DBMemo;
class Edit;
class Grid;
class Label;
class MaskEdit;
class Panel;
} // namespace insa::widgets

// The monthly personal work plan (QB020MS): the departments, their employees and the employee's
// days of one plan month. A day changes through Edit and Save, or at once through the grid's
// menus of work kinds, shifts and meal counts; every change passes the plan rules
// (attendance/PlanRules.h). "계획생성" fills the employee's missing days (PlanGeneration.h).
class TfrmQBI020 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQBI020(QWidget *parent = nullptr);

    void FormCreate() override;
    // The toolbar of the current plan day; `mode` is the mode being entered (2, 3: editing).
    void SetPlanButtons(int mode);
    // The gate of every change; `action` names the refused change in the messages.
    bool CanChangePlan(const QString &action);
    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void DoCancel() override;
    void DoDelete() override;
    void ControlExit(QWidget *control) override;
    void bbtCancelClick() override;

    // A work kind, shift or meal count chosen from the plan grid's menus, saved at once.
    void PlanMenuItemClick(QAction *item);
    // The plan grid's menu for a press in a column.
    void rgrDefMouseDown(int column);
    void bbtCreatePlanClick();
    void Chk_Create_dateClick();
    // The annual-leave figures after a saved '32'; the panel for HR when below zero.
    void ShowAnnualLeaveBalance();
    void rgrYearDblClick();
    void bbtYearCancelClick();

    TQWorkVar WorkVar;
    QString AnnualLeaveLimitDate;
    insa::attendance::plan::ChangeSource PlanChangeSource = insa::attendance::plan::ChangeSource::None;
    // The server's time of the rules ('YYYY-MM-DD HH:MM'); empty: read at each check.
    QString NowForRules;

    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    insa::widgets::MaskEdit *medSearchPLAN_MONT;
    QGroupBox *grpSearchEMP_KIND_CODE;
    QRadioButton *rbtSearchEMP_KIND_CODE_All;
    QRadioButton *rbtSearchEMP_KIND_CODE_02;
    QRadioButton *rbtSearchEMP_KIND_CODE_03;
    insa::widgets::Label *wlbRestDays;

    insa::widgets::CheckBox *Chk_Create_date;
    insa::widgets::MaskEdit *medSearchWORK_BGN_DATE_From;
    insa::widgets::MaskEdit *medSearchWORK_END_DATE_From;
    insa::widgets::Label *dtxPLAN_DATE;
    insa::widgets::Label *dtxDAY_OF_WEEK;
    insa::widgets::Label *dtxWORK_KIND;

    insa::data::DataSet *cdsDept;
    insa::widgets::Grid *rgrDept;
    insa::data::DataSet *cdsEmp;
    insa::widgets::Grid *rgrEmp;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;
    insa::widgets::Panel *panYear;
    insa::data::DataSet *cdsYear;
    insa::widgets::Grid *rgrYear;
    insa::widgets::Button *bbtYearCancel;

    insa::widgets::DBEdit *dedWORK_KIND;
    TPopupBtn *ppwWORK_KIND;
    insa::widgets::DBEdit *dedWORK_KIND_NAME;
    insa::widgets::DBEdit *dedWORK_PART;
    TPopupBtn *ppwWORK_PART;
    insa::widgets::DBEdit *dedWORK_PART_NAME;
    insa::widgets::DBMemo *dmmWORK_REM;
    insa::widgets::DBEdit *dedFDATE;
    insa::widgets::DBEdit *dedDAY_OF_WEEK;

    insa::widgets::Button *bbtCreatePlan;
    QMenu *popWork;
    QMenu *popPart;
    QMenu *popMeal;
    QMenu *GridMenu = nullptr;

private:
    void cdsDefAfterScroll(QObject *sender);
    void edtSearchEMP_NOChange(QObject *sender);
    void rgrDefColumnTitleClick(insa::widgets::Grid *grid, int column);
    void drawCell(insa::widgets::Grid *grid, int row, int column, insa::widgets::CellStyle &style);
    void configureSearchEmpPopup();
    void openDepts();
    void openEmployees();
    void openPlanDays();
    void fillWorkMenu();
    void fillPartMenu(const QString &day);
    QString employeeConditions() const;
    bool hr() const;
    bool workMenuActive() const { return GridMenu == popWork; }
    bool approved() const;
    QString now();
    // Shows a refusal or a notice; applies what a refusal asks for the work kind. False on a refusal.
    bool apply(const insa::attendance::plan::Verdict &verdict);
    void restoreKind();
    QString cur(const char *field) const;
    void setCur(const char *field, const QString &value);
    QString emp(const char *field) const;
    QString empLine() const;
    void pairAfterSave(const QString &kind);
    void openYearPanel();

    QString FRememberDept;
    QString FRememberEmp;
    bool FRemember = true;
    bool FMayGenerate = false;
    QString FSearchEmpNo;
    QString FKeptKind, FKeptKindName;
    int FPairDepth = 0;
};
