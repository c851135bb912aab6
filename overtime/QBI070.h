#pragma once

#include "overtime/OtMonthForm.h"

#include <QString>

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
class TfrmQBI070 : public TfrmOtMonth
{
    Q_OBJECT
public:
    explicit TfrmQBI070(QWidget *parent = nullptr);

    bool CheckOtOpen(const QString &action);
    void RefreshApprovalControls();
    void bbtApproveCompleteClick();
    void bbtApproveCancelClick();
    void bbtTeamApproveCompleteClick();
    void bbtTeamApproveCancelClick();

    insa::widgets::Button *bbtApproveComplete;
    insa::widgets::Button *bbtApproveCancel;
    insa::widgets::Button *bbtTEAMApproveComplete;
    insa::widgets::Button *bbtTeamApproveCancel;

protected:
    QString readMonthApproval() override;
    QString departmentListSQL(const QString &rightsFilter) const override;
    void openMatrix(insa::data::DataSet *target, const QString &deptCode) override;
    QString rowListSQL() const override;
    void refreshControls() override { RefreshApprovalControls(); }

private:
    void addExpectedPay(insa::data::DataSet *target);
    bool isHr() const;
    bool periodHas(const QString &condition, const QString &section = {}) const;
    QString scopeName(const QString &scope) const;
    bool refuse(const QString &text, const QString &caption);
    // Sets or clears the column for the scope over the period and reloads on the same department.
    void approve(const QString &column, const QString &scope, bool value, bool withDeptLine);
};
