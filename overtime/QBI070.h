#pragma once

#include "workforce/OtMonthApproval.h"

#include <QString>
#include <optional>

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
}

// Overtime approval by month (QB060MS): per department of a pay month, the day-by-day matrix of
// each employee's extended and night hours and attendance kind with the month's totals and the
// expected overtime pay, and the list of the department's overtime rows. The department head's
// level is approved per team, the HR level for the whole company; HR also sets the head's level
// per section. The matrix or the list goes to Excel.
class TfrmQBI070 : public TfrmOtMonthApproval
{
    Q_OBJECT
public:
    explicit TfrmQBI070(QWidget *parent = nullptr);

    void bbtApproveCompleteClick() override;
    void bbtApproveCancelClick() override;
    void bbtTeamApproveCompleteClick() override;
    void bbtTeamApproveCancelClick() override;

protected:
    QString readMonthApproval() override;
    QString departmentListSQL(const QString &rightsFilter) const override;
    void openMatrix(insa::data::DataSet *target, const QString &deptCode) override;
    QString rowListSQL() const override;
    // The month buttons for the users who hold the level they write over the selected department.
    void ListStateSet() override;
    insa::procs::attendance::ApprovalTable approvalTable() const override
    {
        return insa::procs::attendance::ApprovalTable::Overtime;
    }
    // The withdrawal's messages name the month as stored.
    QString cancelMonth() const override { return WorkVar.Month; }

private:
    void addExpectedPay(insa::data::DataSet *target);
    // Whether the user holds the level of the column over the scope (a department path prefix).
    bool holdsLevel(const QString &column, const QString &scope);
    // The same, or refused with a message naming the action ("결재", "결재취소"): true when held.
    bool checkLevelHeld(const QString &column, const QString &scope, const QString &action);
    bool periodHas(const QString &condition, const QString &section = {}) const;

    std::optional<insa::procs::attendance::Approver> m_approver;
};
