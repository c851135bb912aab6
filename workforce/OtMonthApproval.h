#pragma once

#include "database/procs/overtime/OtApproval.h"
#include "workforce/OtMonthForm.h"

#include <QString>

namespace insa::widgets {
class Button;
}

// The overtime approval by month of the staff (QB060MS) and of the labourers (QG105MS, QG106MS):
// the month screen with "결재", "결재취소" and personnel's "팀장결재", "팀장결재취소". The four
// buttons, their month-state rule, the question, the update and its messages are here; which
// level a click sets and what refuses it belong to each screen.
class TfrmOtMonthApproval : public TfrmOtMonth
{
    Q_OBJECT
public:
    bool CheckOtOpen(const QString &action);
    virtual void bbtApproveCompleteClick() = 0;
    virtual void bbtApproveCancelClick() = 0;
    virtual void bbtTeamApproveCompleteClick() = 0;
    virtual void bbtTeamApproveCancelClick() = 0;

    insa::widgets::Button *bbtApproveComplete;
    insa::widgets::Button *bbtApproveCancel;
    insa::widgets::Button *bbtTEAMApproveComplete;
    insa::widgets::Button *bbtTeamApproveCancel;

protected:
    // The layout gets the four buttons in the button bar.
    TfrmOtMonthApproval(Layout layout, QWidget *parent);

    // The table whose rows are approved.
    virtual insa::procs::attendance::ApprovalTable approvalTable() const = 0;
    // The month named by the withdrawal's wait and done messages.
    virtual QString cancelMonth() const { return shownMonth(); }
    // After an approval: the lists again on the same department.
    virtual void reloadAfterApproval() { reloadKeepingDepartment(); }

    bool isHr() const;
    // The screen's ListStateSet: the four buttons by the month's state, for a user who may approve
    // (`mayApprove`), and the Excel flag (the export needs the department list).
    void refreshMonthButtons(bool mayApprove);
    QString scopeName(const QString &scope) const;
    // The refusal of a withdrawal under a higher level; true when refused.
    bool higherLevelStands(const QString &column, const QString &scope);
    // After the question, sets or clears the column for the scope over the period and reloads;
    // `withDeptLine` names the department in the question of an approval.
    void approve(const QString &column, const QString &scope, bool value, bool withDeptLine);

private:
    insa::overtime::OtApprovalRequest periodRequest(const QString &column, const QString &scope) const;
};
