#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"

#include <QString>

class QGroupBox;
class QRadioButton;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
struct CellStyle;
class CheckBox;
class DBMemo;
class Grid;
class MaskEdit;
} // namespace insa::widgets

// Approval of the daily attendance (QB040MS) level by level: the days of a month's pay period,
// the departments of the chosen day and the department's employees, as on the daily attendance
// screen. Every approval and withdrawal is one call of PR_QBI050_01 for a level ('T' team, 'B'
// division, 'A' HR, 'F' final) and its scope; the screen chooses the level from the user's posts,
// refuses what the user may not do, and records the remark of an employee's work plan.
class TfrmQBI050 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQBI050(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    // F2 saves the plan remark while it is being entered.
    void bbtSaveClick() override;

    // The closing and time rules of an approval or withdrawal (`action` "결재" or "결재취소").
    bool CheckApprovable(const QString &action);

    void bbtApproveCompleteClick();
    void bbtApproveComplete22Click();
    void bbtApproveCancelClick();
    void bbtNoticeClick();
    void bbtSave_1Click();
    void BitBtn1Click();
    void rgrDefDblClick();

    TQWorkVar WorkVar;

    insa::widgets::MaskEdit *medSearchWORK_MONT;
    QGroupBox *grpSearchEMP_KIND_CODE;
    QRadioButton *rbtSearchEMP_KIND_CODE_All;
    QRadioButton *rbtSearchEMP_KIND_CODE_02;
    QRadioButton *rbtSearchEMP_KIND_CODE_03;
    insa::widgets::CheckBox *chkAllView;
    QGroupBox *grpAppr;
    insa::widgets::CheckBox *chkAppr;
    QGroupBox *grpAppr_Bon;
    insa::widgets::CheckBox *chkAppr_Bon;

    insa::data::DataSet *cdsDate;
    insa::widgets::Grid *rgrDate;
    insa::data::DataSet *cdsDept;
    insa::widgets::Grid *rgrDept;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;
    insa::widgets::DBMemo *dmmWORK_REM;

    insa::widgets::Button *bbtApproveComplete;
    insa::widgets::Button *bbtApproveCancel;
    insa::widgets::Button *bbtApproveComplete22;
    insa::widgets::Button *BitBtn1;
    insa::widgets::Button *bbtNotice;
    insa::widgets::Button *bbtSave_1;

protected:
    // Enables the approval buttons and shows the HR check boxes for the user and the state.
    void ListStateSet() override;

private:
    // The level and department path of an approval or withdrawal for the user; false when the
    // section check refused (its message shown). An empty kind: no rule applies.
    bool chooseLevel(bool approving, QString &kind, QString &deptPath);
    // Every team row of the chosen department's section on the day is team-approved (and one exists).
    bool sectionTeamsApproved(const QString &section);
    // The question, the procedure call, the repeated search and the closing message.
    void runApproval(const QString &kind, const QString &deptPath, bool approve);
    bool dayHasRow(const QString &condition);
    bool higherApproved(const QString &kind, const QString &deptPath);
    void cdsDefAfterScroll(QObject *sender);
    void openDays();
    void openDepts();
    void openEmployees();
    void chkAllViewClick();
    void rgrDefColumnTitleClick(int column);
    void drawCell(insa::widgets::Grid *grid, int row, int column, insa::widgets::CellStyle &style);
    QString employeeConditions() const;
    QString day() const;
    QString dept(const char *field) const;

    QString FRememberDay;
    QString FRememberDept;
    QString FRememberEmp;
    bool FRemember = true; // off while a list is being reopened
    bool FKeepRemembered = false; // the search repeated after an approval
};
