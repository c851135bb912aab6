#pragma once

#include "framework/forms/ZQI020.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/WorkPeriod.h"
#include "overtime/OtApproval.h"
#include "overtime/OtDayLists.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QRadioButton;
namespace insa::data {
class DataSet;
}
namespace insa::forms {
class Builder;
}
namespace insa::widgets {
class Button;
class DBEdit;
class Grid;
class MaskEdit;
struct CellStyle;
} // namespace insa::widgets

namespace insa::overtime {
// The search panel's "사원구분" group of the approval screens: "전체", "정규직", "계약직".
QGroupBox *addEmpKindGroup(forms::Builder &search, QRadioButton *&all, QRadioButton *&regular, QRadioButton *&contract);
// A group box holding one check box, placed in the button bar.
QGroupBox *addCheckGroup(
    forms::Builder &bar, const QString &name, QCheckBox *&check, const QString &checkName, const QString &caption);
} // namespace insa::overtime

// Overtime approval by date (QB060MS): the days of a pay month, the departments with overtime rows
// on the chosen day and their team and division marks, and the rows of the chosen department with
// their total. "결재" and "결재취소" set or clear one approval level for a department branch (or
// the whole company) on that day; the level and branch follow from the user's rights. Three print
// buttons open the overtime reports.
class TfrmQBI075 : public TfrmZQI020, public insa::overtime::OtDayListControls
{
    Q_OBJECT
public:
    explicit TfrmQBI075(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoCancel() override;

    // False, after a message, when the month's overtime is closed; `action` names the refused work.
    bool CheckOtOpen(const QString &action);
    // The record count, the HR boxes, the approval buttons and the toolbar.
    void RefreshApprovalControls();
    void bbtApproveCompleteClick();
    void bbtApproveCancelClick();
    void bbtOTPrintClick();
    void bbtOTOLDPrintClick();
    void bbtOTREPrintClick();

    // The weekday colours and the open marks of the three lists.
    static void DrawApprovalCell(QObject *sender, int row, int column, insa::widgets::CellStyle &style);

    TQWorkVar WorkVar;

    insa::widgets::MaskEdit *medSearchWORK_MONT;
    QGroupBox *grpSearchEMP_KIND_CODE;
    QRadioButton *rbtSearchEMP_KIND_CODE_All;
    QRadioButton *rbtSearchEMP_KIND_CODE_02;
    QRadioButton *rbtSearchEMP_KIND_CODE_03;
    insa::widgets::DBEdit *dedWORK_S_TIME;
    insa::widgets::DBEdit *dedWORK_E_TIME;
    insa::widgets::DBEdit *dedWORK_O_TIME;
    insa::widgets::DBEdit *dedWORK_N_TIME;
    insa::widgets::Button *bbtApproveComplete;
    insa::widgets::Button *bbtApproveCancel;
    QGroupBox *grpAppr;
    QCheckBox *chkAppr;
    QGroupBox *grpAppr_Bon;
    QCheckBox *chkAppr_Bon;
    QCheckBox *chkBu;
    insa::widgets::Button *bbtOTPrint;
    insa::widgets::Button *BitBtn1;
    insa::widgets::Button *bbtOTREPrint;

private:
    void cdsDefAfterScroll(QObject *sender);
    void readDepartments();
    void readRows();
    void appendTotalRow();
    QString day() const;
    QString dateField(const char *name) const;
    QString deptField(const char *name) const;
    int kindFlags() const;
    bool isHr() const;
    bool hasDuty(const char *duty) const;
    insa::overtime::OtDayApprover approver() const;
    // The refusal of the restricted approver outside his departments; true when refused.
    bool refuseRestricted();
    // Whether a row of the day has one of the flags at 'Y'; with a division path, only rows of
    // employees of that division.
    bool dayHasApproval(const QString &condition, const QString &division = {}) const;
    QString scopeName(const QString &scope) const;
    // Runs the update and reloads the lists on the same day, department and employee.
    void runApproval(const insa::overtime::OtDayLevel &level, bool approve, const QString &waitText);
    void openReport(const QString &params, const QString &kind);

    insa::lib::ApprovalUsers m_users;
    QString m_rightsFilter;
    QString LastDate;
    QString LastDeptCode;
    QString LastEmpNo;
    bool TrackSelection = false;
};
