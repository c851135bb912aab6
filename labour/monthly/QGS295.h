#pragma once

#include "workforce/PlanApprovalForm.h"

#include <QString>
#include <QStringList>

class QGroupBox;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class CheckBox;
class Grid;
class MaskEdit;
} // namespace insa::widgets

// The labourers' planned kinds of a plan month day by day for the departments the user may see,
// with the approval marks of every day on four levels, and the approval of the plans of a date
// range over a department subtree: team leader, division head, HR and final. Prints the plan
// schedule of the chosen department.
class TfrmQGS295 : public TfrmPlanApprovalForm
{
    Q_OBJECT
public:
    explicit TfrmQGS295(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override { }
    void DoEdit() override { }
    void DoSave() override { }

    void prSetGridColumn();
    void cdsDefAfterScroll();

    void bbtTEAMApproveCompleteClick() override;
    void bbtTeamApproveCancelClick() override;
    void bbtApproveCompleteClick() override;
    void bbtApproveCancelClick() override;
    void BitBtn1Click();

    QGroupBox *grpAppr;

protected:
    void ListStateSet() override;
    void deptScrolled() override { cdsDefAfterScroll(); }

private:
    QString labDeptSql(const QString &alias) const;
};
