#pragma once

#include "attendance/plans/PlanScreen.h"

#include <QString>

class QAction;
class QMenu;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class DBEdit;
class Grid;
class Label;
class Panel;
} // namespace insa::widgets

// The monthly personal work plan (QB020MS): the departments, their employees and the employee's
// days of one plan month. A day changes through Edit and Save, or at once through the grid's
// menus of work kinds, shifts and meal counts; every change passes the plan rules
// (attendance/PlanRules.h). "계획생성" fills the employee's missing days (PlanGeneration.h).
class TfrmQBI020 : public TfrmPlanScreen
{
    Q_OBJECT
public:
    explicit TfrmQBI020(QWidget *parent = nullptr);

    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void bbtCancelClick() override;

    // A work kind, shift or meal count chosen from the plan grid's menus, saved at once.
    void PlanMenuItemClick(QAction *item) override;
    // The plan grid's menu for a press in a column.
    void rgrDefMouseDown(int column) override;
    // The annual-leave figures after a saved '32'; the panel for HR when below zero.
    void ShowAnnualLeaveBalance();
    void rgrYearDblClick();
    void bbtYearCancelClick();

    QString AnnualLeaveLimitDate;
    insa::attendance::plan::ChangeSource PlanChangeSource = insa::attendance::plan::ChangeSource::None;
    // The server's time of the rules ('YYYY-MM-DD HH:MM'); empty: read at each check.
    QString NowForRules;

    insa::widgets::Label *wlbRestDays;
    insa::widgets::Label *dtxPLAN_DATE;
    insa::widgets::Label *dtxDAY_OF_WEEK;
    insa::widgets::Label *dtxWORK_KIND;

    insa::widgets::Panel *panYear;
    insa::data::DataSet *cdsYear;
    insa::widgets::Grid *rgrYear;
    insa::widgets::Button *bbtYearCancel;

    insa::widgets::DBEdit *dedFDATE;
    insa::widgets::DBEdit *dedDAY_OF_WEEK;

    QMenu *popMeal;

protected:
    // The toolbar of the current plan day: edits while the month is open and the day unapproved
    // (or for HR), "계획생성" but while editing.
    void InputStateSet(int state) override;
    void fillMenus() override;
    QString kindsNotOffered() const override;
    QString employeeListSql() const override;
    void openPlanDays() override;
    void deptShown() override;
    void dayShown(bool shown) override;
    void searchStarts() override;
    void monthSet() override;
    bool kindLeft(const QString &kind) override;
    void pairDayReached() override;
    // Shows a refusal or a notice; applies what a refusal asks for the work kind. False on a refusal.
    bool apply(const insa::attendance::plan::Verdict &verdict) override;

private:
    void rgrDefColumnTitleClick(insa::widgets::Grid *grid, int column);
    void fillPartMenu(const QString &day);
    bool workMenuActive() const { return GridMenu == popWork; }
    bool approved() const;
    QString now();
    void restoreKind();
    void keepKind();
    void openYearPanel();

    QString FKeptKind, FKeptKindName;
};
