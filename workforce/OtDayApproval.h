#pragma once

#include "database/procs/overtime/OtApproval.h"
#include "framework/forms/ListForm.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/WorkPeriod.h"
#include "workforce/OtDayLists.h"

#include <QString>
#include <QVector>

#include <utility>

class QCheckBox;
class QGroupBox;
class QRadioButton;
namespace insa::forms {
class Builder;
}
namespace insa::widgets {
class Button;
class DBEdit;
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

// The overtime approval by date of the staff (QB060MS) and of the labourers (QG105MS): the days of
// a pay month with their personnel and final marks, the departments of the chosen day with their
// team and division marks, and the rows of the chosen department with a total row. The lists come
// back to the remembered day, department and person after every re-read; "결재" and "결재취소"
// belong to each screen, the three print buttons open the screen's overtime report window. A list
// form: the rows (counted), departments and days close when browsing ends; the screens set the
// personnel boxes and approval buttons in ListStateSet.
class TfrmOtDayApproval : public TfrmListForm, public insa::overtime::OtDayListControls
{
    Q_OBJECT
public:
    // Whose rows the screen approves: the staff's (QB060MS, by employee number and personnel
    // department) or the labourers' (QG105MS, by labourer number and work area).
    enum class People { Staff, Labourers };

    void FormCreate() override;
    void DoSearch() override;

    // False, after the closing message, when the month's overtime is closed.
    bool CheckOtOpen(const QString &action);
    void bbtOTPrintClick();
    void bbtOTOLDPrintClick();
    void bbtOTREPrintClick();

    // The weekday colours and the open marks of the approval lists.
    static void DrawApprovalCell(QObject *sender, int row, int column, insa::widgets::CellStyle &style);

    TQWorkVar WorkVar;

    // The rows of the chosen department.
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;
    insa::widgets::MaskEdit *medSearchWORK_MONT;
    insa::widgets::DBEdit *dedWORK_S_TIME;
    insa::widgets::DBEdit *dedWORK_E_TIME;
    insa::widgets::Button *bbtApproveComplete;
    insa::widgets::Button *bbtApproveCancel;
    QGroupBox *grpAppr;
    QCheckBox *chkAppr;
    QGroupBox *grpAppr_Bon;
    QCheckBox *chkAppr_Bon;
    QCheckBox *chkBu;
    insa::widgets::Button *bbtOTPrint;
    insa::widgets::Button *bbtOTREPrint;

protected:
    // `personColumns` lead the row list: the person's number, name and position.
    TfrmOtDayApproval(QWidget *parent, People people, QVector<insa::widgets::GridColumn> personColumns);

    // Builds the controls; called from the screen's constructor, so that addSearchFilters is its own.
    void buildControls();
    // Further controls of the search panel after the month.
    virtual void addSearchFilters(insa::forms::Builder &) { }
    // The approvers of the screen's table.
    virtual insa::lib::ApprovalUsers readUsers() const = 0;
    // After the month's period is read, before the days are listed.
    virtual void periodRead() { }
    // The day list of the month (pFROM, pTO).
    virtual QString dateListSQL(const QString &month) const = 0;
    // Prepares qryQuery with the departments of the day under m_rightsFilter and binds it.
    virtual void prepareDepartments() = 0;
    // Prepares qryQuery with the rows of the department `dept` on the day and binds it.
    virtual void prepareRows(const QString &dept) = 0;
    // The fields of the total row besides the hours, read before it is appended.
    virtual QList<std::pair<QString, QString>> totalRowFields() const = 0;
    virtual void openReport(const QString &params, const QString &kind) = 0;

    QString day() const;
    QString deptField(const QString &name) const;
    bool isHr() const;
    bool hasDuty(const char *duty) const;
    // The restricted approver outside his departments is refused; true when refused.
    bool refuseRestricted();
    // Sets or clears the request's column on the rows of the day, then searches again on the same
    // day, department and person.
    void runApproval(insa::overtime::OtApprovalRequest request, bool approve, const QString &waitText);
    // The department list is not empty, the month's overtime is open for `action` and a restricted
    // approver stays in his departments.
    bool dayActionAllowed(const QString &action);
    // Approves with the wait message and says that the day's approval is done.
    void approveDay(const insa::overtime::OtApprovalRequest &request);

    // The two hour edits and the "신청현황(OLD)" button, named by the people.
    insa::widgets::DBEdit *extendedEdit = nullptr;
    insa::widgets::DBEdit *nightEdit = nullptr;
    insa::widgets::Button *oldPrintButton = nullptr;

    insa::lib::ApprovalUsers m_users;
    QString m_rightsFilter;
    bool TrackSelection = false;

private:
    void cdsDefAfterScroll(QObject *sender);
    void readDepartments();
    void readRows();
    void appendTotalRow();

    People m_people;
    QVector<insa::widgets::GridColumn> m_personColumns;
    QString m_personKey; // the person column of the rows
    QString m_deptKey; // the department's code in the department list
    QString m_deptName; // the department's name printed on the reports
    QString LastDate;
    QString LastDeptCode;
    QString LastPerson;
};
