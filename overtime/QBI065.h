#pragma once

#include "workforce/OtDayLists.h"

namespace insa::widgets {
class Button;
}

// Overtime application (QB060MS): per day of a pay month and department, the eligible employees
// with their applied overtime. Start and end are typed; the extended and night hours follow from
// them and the employee's shift. A save is held to the week's cap for users outside HR; the night
// shift's fixed overtime is generated in one step; the results report opens in a viewer.
class TfrmQBI065 : public TfrmOtDayLists
{
    Q_OBJECT
public:
    explicit TfrmQBI065(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;

    // False, after a message, when the month's overtime is closed; `operation` names the refused
    // work ("수정", "저장", "삭제", "생성").
    bool CheckOtOpen(const QString &operation) override;
    // Generates the night shift's fixed overtime of the current employee and day.
    void bbtCreatePlanClick();
    // Opens the results report of the day and department.
    void bbtOTPrintClick();

    insa::widgets::DBEdit *dedBIGO;
    insa::widgets::Button *bbtCreatePlan;
    insa::widgets::Button *bbtOTPrint;

    // The statement of the employee rows of a department and day (parameters pDAY, pDEPT_CODE),
    // for the screen and its measurement.
    static QString EmployeeRowsSQL(const QString &toDate);

protected:
    // Edit and Delete by the row's work kind and approvals; Excel for HR.
    void InputStateSet(int) override;
    QString employeeRowsSQL() const override { return EmployeeRowsSQL(WorkVar.ToDate); }
    void employeeRowChanged() override;

private:
    void rgrDefColumnTitleClick(int column);
    // A refusal of an edit or generation because of the day's approvals; empty when none.
    QString approvalRefusal(bool checkManagers) const;
};
