#pragma once

#include "labour/attendance/LabourDayForm.h"

#include <QString>

class QGroupBox;
namespace insa::data {
class DataSet;
}
namespace insa::procs::labour {
struct DayLevel;
}
namespace insa::widgets {
class Button;
struct CellStyle;
class CheckBox;
class Grid;
class MaskEdit;
class Panel;
} // namespace insa::widgets

// Approval of the labourers' daily attendance (QG100MS) one day at a time: the days of the work
// month with the personnel and final marks, the departments of the day with their team and
// division marks, the department's labourers with their row of the day. "결재" completes the day
// (the planned labourers' missing rows, the night-shift carry-over) and sets the level of the
// user's posts and boxes for the department's team or division, or for the whole day; "결재취소"
// withdraws it.
class TfrmQGI105 : public TLabourDayForm
{
    Q_OBJECT
public:
    explicit TfrmQGI105(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    // The leave checks on every control, enabled or not.
    void ControlExit(QWidget *control) override;
    // The closing and the past-day rule for `action`; shows the refusal itself.
    bool CheckEditable(const QString &action) override;

    void bbtApproveCompleteClick();
    void bbtApproveCancelClick();
    void BitBtn4Click();
    void BitBtn5Click();

    QGroupBox *grpAppr;
    insa::widgets::CheckBox *chkAppr;
    QGroupBox *grpAppr_Bon;
    insa::widgets::CheckBox *chkAppr_Bon;
    QGroupBox *grpAppr_Bon2;
    insa::widgets::CheckBox *chkAppr_Bon2;

    insa::widgets::Button *bbtApproveComplete;
    insa::widgets::Button *bbtApproveCancel;
    insa::widgets::Button *BitBtn4;
    insa::widgets::Button *BitBtn5;

protected:
    // The personnel boxes and the approval buttons, whatever the state.
    void InputStateSet(int state) override;

private:
    void cdsDefAfterScroll(QObject *sender) override;
    QString clockDeptName() const override;
    void openDays();
    void openDepts() override;
    void openRows() override;
    // The level of a press; refuses (and returns an empty column) when the user has none or the
    // team check fails.
    insa::procs::labour::DayLevel chooseLevel(bool approving, const QString &caption);
    // The question, the run in one transaction, the refresh and the completion box.
    void runApproval(const insa::procs::labour::DayLevel &level, bool approve);
    bool restrictedRefused();
    void rgrDefColumnTitleClick(insa::widgets::Grid *grid, int column);

    QString FRememberDay;
    bool FKeepRemembered = false;
};
