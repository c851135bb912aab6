#pragma once

#include "framework/forms/ZQI020.h"
#include "framework/lib/WorkPeriod.h"

#include <QString>

class TPopupBtn;
class QCheckBox;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class DBEdit;
class Edit;
class Grid;
class Label;
class MaskEdit;
} // namespace insa::widgets

// Overtime application (QB060MS): per day of a pay month and department, the eligible employees
// with their applied overtime. Start and end are typed; the extended and night hours follow from
// them and the employee's shift. A save is held to the week's cap for users outside HR; the night
// shift's fixed overtime is generated in one step; the results report opens in a viewer.
class TfrmQBI065 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQBI065(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void DoCancel() override;
    void DoDelete() override;
    void ControlExit(QWidget *control) override;

    // Rights of the current employee row; kind 0 also resets the input panel.
    void UpdateEditRights(int kind);
    // False, after a message, when the month's overtime is closed; `operation` names the refused
    // work ("수정", "저장", "삭제", "생성").
    bool CheckOtOpen(const QString &operation);
    // Extended and night hours of the row being edited from its start and end.
    void CalcOtHours();
    // Generates the night shift's fixed overtime of the current employee and day.
    void bbtCreatePlanClick();
    // Opens the results report of the day and department.
    void bbtOTPrintClick();

    TQWorkVar WorkVar;

    insa::widgets::MaskEdit *medSearchWORK_MONT;
    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    insa::data::DataSet *cdsDate;
    insa::widgets::Grid *rgrDate;
    insa::data::DataSet *cdsDept;
    insa::widgets::Grid *rgrDept;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;
    insa::widgets::DBEdit *dedFDATE;
    insa::widgets::DBEdit *dedDAY_OF_WEEK;
    insa::widgets::DBEdit *dedWORK_KIND_NAME;
    insa::widgets::DBEdit *dedWORK_PART_NAME;
    QCheckBox *chkRest_Time_YN;
    insa::widgets::DBEdit *dedBGN_TIME;
    insa::widgets::DBEdit *dedEND_TIME;
    insa::widgets::DBEdit *dedDAY_E_OT;
    insa::widgets::DBEdit *dedDAY_N_OT;
    insa::widgets::DBEdit *dedOT_REAS;
    insa::widgets::DBEdit *dedBIGO;
    insa::widgets::Button *bbtCreatePlan;
    insa::widgets::Button *bbtOTPrint;

    // The statement of the employee rows of a department and day (parameters pDAY, pDEPT_CODE),
    // for the screen and its measurement.
    static QString EmployeeRowsSQL(const QString &toDate);

private:
    void cdsDefAfterScroll(QObject *sender);
    void readDepartments();
    void readEmployees();
    void rgrDefColumnTitleClick(int column);
    QString day() const;
    QString deptField(const char *name) const;
    QString field(const char *name) const;
    void setField(const char *name, const QString &value);
    bool isHr() const;
    // A refusal of an edit or generation because of the day's approvals; empty when none.
    QString approvalRefusal(bool checkManagers) const;
    bool existsOtRow(const QString &empNo) const;
    void showDuplicate();
    bool refuse(const QString &text, QWidget *focus);

    QString m_lastDate;
    QString m_lastDept;
    QString m_lastEmp;
    bool m_restoring = false;
    QString m_rightsFilter;
};
