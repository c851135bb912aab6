#pragma once

#include "workforce/PlanApprovalForm.h"

#include <QString>

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class CheckBox;
class Grid;
class Label;
class MaskEdit;
class Panel;
class RadioGroup;
} // namespace insa::widgets

// The work plans of a department for a plan month, employees by day, with the approval marks of
// each day, and the plan approvals by period and department branch, level by level (team
// leader, division head, HR, final). Prints the weekly plan schedules and lists, for HR, the
// employees with fewer than two rest days in the period.
class TfrmQBS150 : public TfrmPlanApprovalForm
{
    Q_OBJECT
public:
    explicit TfrmQBS150(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void SetButtonState() override;

    void BuildDayColumns(const QString &month);
    // The approval month's overtime closing; refuses `action` with its message.
    bool CanApprovePlanMonth(const QString &action);

    void bbtTEAMApproveCompleteClick() override;
    void bbtTeamApproveCancelClick() override;
    void bbtApproveCompleteClick() override;
    void bbtApproveCancelClick() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void bbt_Cal_CancelClick();

    insa::widgets::RadioGroup *grpSearchEMP_KIND_CODE;
    insa::widgets::CheckBox *chkOT;
    insa::widgets::CheckBox *chkTeam;
    insa::widgets::CheckBox *chk_All;
    insa::widgets::Button *BitBtn2;
    insa::widgets::Button *BitBtn3;

    insa::widgets::CheckBox *chkAllView;
    insa::widgets::CheckBox *chkAllWork;
    insa::data::DataSet *cdsExcel;
    insa::widgets::Grid *rgrExcel;
    insa::widgets::Panel *panResult;
    insa::widgets::Label *lblResultTitle;
    insa::data::DataSet *cdsNon;
    insa::widgets::Grid *rgrNon;
    insa::widgets::Button *bbt_Cal_Cancel;

protected:
    void ListStateSet() override;

private:
    void deptScrolled() override;
    void openEmployees();
    void openAllDepartments();
    void showSchedule(const QString &kind);
    QString employeeConditions(const QString &alias) const;
    QString dayColumnsSql(const QString &empColumn) const;
    QString groupCaption() const;

    bool m_excelLoaded = false;
    // HR may export the whole data of the listed department (set with the list state).
    bool m_allData = false;
};
