#pragma once

#include "framework/forms/ZQI020.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/WorkPeriod.h"
#include "overtime/OtDayLists.h"

#include <QString>

class QCheckBox;
class QGroupBox;
namespace insa::procs::labour {
struct DayLevel;
}
namespace insa::widgets {
class Button;
class DBEdit;
class MaskEdit;
} // namespace insa::widgets

// "근로자 OT결재": the labourers' overtime applications (QG105MS) of one day, approved and
// withdrawn level by level over a department subtree: the days of the month with the personnel
// and final marks, the departments of the day with their counted labourers and marks, and the
// department's labourers with their application and a total row. Personnel users may delete one
// labourer's application and result of the day; three buttons print the day's overtime.
class TfrmQGI275 : public TfrmZQI020, public insa::overtime::OtDayListControls
{
    Q_OBJECT
public:
    explicit TfrmQGI275(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoCancel() override;
    void DoDelete() override;

    // False, after the closing message, when the month's overtime is closed.
    bool CheckOtOpen(const QString &action);
    // The record count, the personnel boxes, the delete button and the toolbar.
    void RefreshApprovalButtons();
    void bbtApproveCompleteClick();
    void bbtApproveCancelClick();
    void bbtOTPrintClick();
    void bbtOTREPrintClick();
    void bbtOTOLDPrintClick();

    // The statements of the department list (pDAY; `rightsFilter` over alias A) and of the
    // labourer rows (pDAY, pDEPT_CODE).
    static QString DepartmentsSQL(const QString &rightsFilter);
    static QString LabourerRowsSQL();

    TQWorkVar WorkVar;

    insa::widgets::MaskEdit *medSearchWORK_MONT;
    insa::widgets::DBEdit *dedWORK_S_TIME;
    insa::widgets::DBEdit *dedWORK_E_TIME;
    insa::widgets::DBEdit *dedDAY_E_OT;
    insa::widgets::DBEdit *dedDAY_N_OT;
    insa::widgets::Button *bbtApproveComplete;
    insa::widgets::Button *bbtApproveCancel;
    QGroupBox *grpAppr;
    QCheckBox *chkAppr;
    QGroupBox *grpAppr_Bon;
    QCheckBox *chkAppr_Bon;
    QCheckBox *chkBu;
    insa::widgets::Button *bbtOTPrint;
    insa::widgets::Button *bbtOTREPrint;
    insa::widgets::Button *bbtOTOLDPrint;

private:
    void cdsDefAfterScroll(QObject *sender);
    void readDepartments();
    void readRows();
    void appendTotalRow();
    QString day() const;
    QString deptField(const char *name) const;
    QString shownMonth() const;
    bool isHr() const;
    bool hasDuty(const char *duty) const;
    insa::procs::labour::DayLevel level(bool approving) const;
    bool refuse(const QString &text, const QString &caption);
    bool refuseRestricted();
    // Whether a row of the day carries 'Y' in the flag.
    bool dayHas(const QString &column) const;
    QString question(const insa::procs::labour::DayLevel &level, const QString &head, const QString &verb) const;
    void run(const insa::procs::labour::DayLevel &level, bool approve, const QString &waitText);
    void openReport(const QString &params, const QString &kind);
    void rgrDefColumnTitleClick(int column);

    insa::lib::ApprovalUsers m_users;
    QString m_rightsFilter;
    QString LastDate;
    QString LastDeptCode;
    QString LastLabNo;
    bool TrackSelection = false;
};
