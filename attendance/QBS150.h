#pragma once

#include "attendance/MonthGrid.h"
#include "framework/forms/ZQI020.h"
#include "framework/lib/WorkPeriod.h"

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
class TfrmQBS150 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQBS150(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoCancel() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;

    void BuildDayColumns(const QString &month);
    void SetApprovalButtons();
    // The approval month's overtime closing; refuses `action` with its message.
    bool CanApprovePlanMonth(const QString &action);

    void bbtTEAMApproveCompleteClick();
    void bbtTeamApproveCancelClick();
    void bbtApproveCompleteClick();
    void bbtApproveCancelClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void bbt_Cal_CancelClick();

    insa::widgets::MaskEdit *medSearchPLAN_MONT;
    insa::widgets::RadioGroup *grpSearchEMP_KIND_CODE;
    insa::widgets::MaskEdit *medSearchWORK_BGN_DATE_From;
    insa::widgets::MaskEdit *medSearchWORK_END_DATE_From;
    insa::widgets::CheckBox *chkAppr;
    insa::widgets::CheckBox *chkOT;
    insa::widgets::CheckBox *chkTeam;
    insa::widgets::CheckBox *chk_All;
    insa::widgets::Button *bbtApproveComplete;
    insa::widgets::Button *bbtApproveCancel;
    insa::widgets::Button *bbtTEAMApproveComplete;
    insa::widgets::Button *bbtTeamApproveCancel;
    insa::widgets::Button *BitBtn1;
    insa::widgets::Button *BitBtn2;
    insa::widgets::Button *BitBtn3;

    insa::widgets::CheckBox *chkAllView;
    insa::widgets::CheckBox *chkAllWork;
    insa::data::DataSet *cdsDept;
    insa::widgets::Grid *rgrDept;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;
    insa::data::DataSet *cdsExcel;
    insa::widgets::Grid *rgrExcel;
    insa::widgets::Panel *panResult;
    insa::widgets::Label *lblResultTitle;
    insa::data::DataSet *cdsNon;
    insa::widgets::Grid *rgrNon;
    insa::widgets::Button *bbt_Cal_Cancel;

    TQWorkVar WorkVar;
    insa::attendance::MonthGrid PeriodDays;

private:
    struct Period
    {
        QString from; // 'YYYYMMDD' as the edits hold it
        QString to;
        QString fromDate; // 'YYYY-MM-DD'
        QString toDate;
    };
    // The two period edits; refuses (message, false) when either is not a real day or the end
    // lies before the start.
    bool approvalPeriod(Period &period);
    bool listed() const;
    QString cur(const char *field) const;
    // Whether a plan row of the period carries 'Y' in every column named (any department).
    bool periodHas(const Period &period, const QStringList &columns) const;
    // Runs one approval: the plan rows of the period, branch and level; then the search again on
    // the same department and the message. False when a higher level refused a withdrawal.
    bool runApproval(const Period &period, const QString &value, const QString &path, const QString &column,
        const QString &waitText);
    void deptScrolled();
    void openEmployees();
    void openAllDepartments();
    void showSchedule(const QString &kind);
    QString employeeConditions(const QString &alias) const;
    QString dayColumnsSql(const QString &empColumn) const;
    QString groupCaption() const;

    QVector<insa::attendance::DayColumn> m_dayColumns;
    bool m_excelLoaded = false;
};
