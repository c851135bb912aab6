#pragma once

#include "database/procs/overtime/OtHours.h"
#include "framework/forms/RecordForm.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/widgets/Grid.h"
#include "workforce/OtEntry.h"

#include <QString>
#include <QVector>

class TPopupBtn;
class QCheckBox;
namespace insa::data {
class DataSet;
}
namespace insa::forms {
class Builder;
}
namespace insa::widgets {
class DBEdit;
class Edit;
class Label;
class MaskEdit;
} // namespace insa::widgets

namespace insa::overtime {
// What differs between the day screens in their three lists: the day list always starts with
// "근태일자", "요일", "인사" and the department list with "부서", "인원"; further marks follow.
struct OtDayListColumns
{
    QVector<widgets::GridColumn> dayMarks;
    int dayWidth = 180;
    // The department list is as wide as its columns, each grown to its title and its rows.
    QVector<widgets::GridColumn> deptMarks;
    QVector<widgets::GridColumn> employees;
    // The department's name in the department list.
    QString deptName = QStringLiteral("R_NAME");
};
// The day and department lists and the input panel's first two lines, as members of the day
// screens; the employee list belongs to the screen (the record form's on the entry screens).
struct OtDayListControls
{
    data::DataSet *cdsDate = nullptr;
    widgets::Grid *rgrDate = nullptr;
    data::DataSet *cdsDept = nullptr;
    widgets::Grid *rgrDept = nullptr;
    widgets::DBEdit *dedFDATE = nullptr;
    widgets::DBEdit *dedDAY_OF_WEEK = nullptr;
    widgets::DBEdit *dedWORK_KIND_NAME = nullptr;
    widgets::DBEdit *dedWORK_PART_NAME = nullptr;
};
// The day, department and employee lists (cdsDate/rgrDate, cdsDept/rgrDept, and the employees'
// dataset `cdsDef` and grid `rgrDef`) side by side on a new row of `display`; the grids are
// read-only, with the employee's number and name fixed.
void addOtDayLists(QObject *form, forms::Builder &display, const OtDayListColumns &columns, OtDayListControls &to,
    data::DataSet *&cdsDef, widgets::Grid *&rgrDef);
// The first two lines of the input panel, shown only: the day and weekday of the day list, and the
// planned work kind and shift of the employee row of `employees`.
void addOtDayHeader(forms::Builder &input, OtDayListControls &to, data::DataSet *employees);
} // namespace insa::overtime

// The overtime screens that work day by day over a department: the days of a pay month, the
// departments of the chosen day with their eligible head counts, and the eligible employees of the
// chosen department with their overtime row of the day (in `QB060MS` or `QB070MS`). The three
// lists come back to the remembered day, department and employee after every re-read. Start and
// end are typed in the input panel; leaving the end computes the hours with the screen's rule set.
// The employees' list is the record list of the record cycle; the three lists close when browsing
// ends, the input panel keeping what it shows. The screens set their Allow flags in InputStateSet
// and start their own edit (no new rows).
class TfrmOtDayLists : public TfrmRecordForm, public insa::overtime::OtDayListControls
{
    Q_OBJECT
public:
    struct Setup
    {
        QString table; // the overtime table of the rows
        insa::overtime::OtRuleSet rules;
        QString countPositions; // positions (an SQL list) counted in the department list
        QVector<insa::widgets::GridColumn> employeeColumns;
        bool applicationNotes = false; // the break rule and reason notes of the application
        // Staff by default; the labourer screens name their own columns and lists.
        QString dayColumn = QStringLiteral("WORK_DATE"); // the day column of the overtime table
        QString keyColumn = QStringLiteral("EMP_NO"); // the person column, in the table and the rows
        QString nameColumn = QStringLiteral("EMP_K_NAME"); // the person's name in the rows
        QString deptKey = QStringLiteral("DEPT_CODE"); // the department's code in the department list
        QString deptName = QStringLiteral("R_NAME"); // the department's name shown
        QVector<insa::widgets::GridColumn> dayMarks {}; // further marks of the day list
        QVector<insa::widgets::GridColumn> deptMarks {}; // further marks of the department list
        bool employeeSearch = true; // the search panel's employee number limits the lists
        bool rightsByBeginDates = false; // the rights condition reads employment begin dates
    };

    void FormCreate() override;

    void DoSearch() override;
    void ControlExit(QWidget *control) override;
    // The employees' list scrolled: cdsDefAfterScroll(cdsDef).
    void cdsDefAfterScroll() override;

    // False, after a message, when the row may not be changed; `operation` names the refused work.
    virtual bool CheckOtOpen(const QString &operation) = 0;
    // Extended and night hours of the row being edited from its start and end.
    void CalcOtHours();

    TQWorkVar WorkVar;

    insa::widgets::MaskEdit *medSearchWORK_MONT;
    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    QCheckBox *chkRest_Time_YN;
    insa::widgets::DBEdit *dedBGN_TIME;
    insa::widgets::DBEdit *dedEND_TIME;
    insa::widgets::DBEdit *dedDAY_E_OT;
    insa::widgets::DBEdit *dedDAY_N_OT;
    insa::widgets::DBEdit *dedOT_REAS;

protected:
    TfrmOtDayLists(QWidget *parent, Setup setup);

    // The employee rows of the selected department and day (parameters pDAY and pDEPT_CODE).
    virtual QString employeeRowsSQL() const = 0;
    // The day list of the searched month (parameters pFROM and pTO).
    virtual QString dateListSQL(const QString &month) const;
    // Prepares qryQuery with the department list of the day `day` under the rights condition
    // `rightsFilter` (department alias A) and binds its parameters.
    virtual void prepareDepartments(const QString &day, const QString &rightsFilter);
    // After the searched month's period is read, before the days are listed.
    virtual void periodRead() { }
    // After the current employee row changed (not while the lists are restored).
    virtual void employeeRowChanged() { }

    QString day() const;
    QString deptField(const char *name) const;
    QString field(const char *name) const;
    QString field(const QString &name) const;
    // The person of the current row and his name.
    QString personNo() const;
    QString personName() const;
    const Setup &setup() const { return m_setup; }
    void setField(const char *name, const QString &value);
    bool isHr() const;
    // Some row of the day carries the HR approval.
    bool dayApprovedByHr() const;
    // The employee already has a row of the day.
    bool existsOtRow(const QString &empNo) const;
    void showDuplicate();
    // "[day] 이미 인사팀 결재가 완료 되었습니다." when some row of the day carries the HR approval.
    QString hrApprovedDayRefusal() const;
    // The start of an edit: false, back in browse mode so that Save cannot write past the lock,
    // when CheckOtOpen("수정") refuses or `refusal` is not empty (shown, caption "OT입력불가").
    bool editAllowed(const QString &refusal);
    // Puts the current row into editing: an unregistered row starts at the planned shift's start
    // with no hours.
    void startRowEdit();
    // The field checks of a save, with their message and focus; the hours in their shortest form.
    bool checkRowFields(bool placeRequired, insa::overtime::OtSigns signs, QString &extended, QString &night);
    // Writes the row being edited (update or insert of the start, end, hours, reason and the
    // `extraColumns` of the row) and returns to browse mode; a new row gets its day and open
    // approvals, `insertFlags` being the further flags a new row sets to 'N'.
    void writeRow(
        const QString &extended, const QString &night, const QStringList &extraColumns, const QStringList &insertFlags);
    // The grid takes the focus; an unregistered row is refused with "미 등록된 자료입니다.".
    bool registeredForDelete();
    // After the question (the employee and day followed by `question`) is answered Yes, deletes the row and empties the
    // local one (its `extraColumns` too).
    void deleteRow(const QString &question, const QStringList &extraColumns);

    // Re-reads the departments of the day and, below them, the employees (positions kept).
    void readDepartments();
    // Re-reads the days, the departments and the employees, coming back to the remembered ones.
    void readDates();

private:
    // One handler for the three lists: a new day re-reads the departments, a new department the
    // employees; the state follows every change of a current row.
    void cdsDefAfterScroll(QObject *sender);
    void readEmployees();

    Setup m_setup;
    QString m_lastDate;
    QString m_lastDept;
    QString m_lastEmp;
    bool m_restoring = false;
    QString m_rightsFilter;
};
