#pragma once

#include "database/procs/overtime/OtMatrix.h"
#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MemGrid.h"
#include "workforce/MonthGrid.h"

#include <QString>
#include <QVector>
#include <functional>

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
class Edit;
class MaskEdit;
class Panel;
} // namespace insa::widgets

// The month screens of overtime on the standard form: a pay month and an employee kind; the
// departments of the user's rights with their head counts and team marks and the month's HR mark;
// for the chosen department the day-by-day matrix of each employee (extended hours, night hours,
// attendance kind, the month's totals and a closing figure) above the list of its overtime rows.
// The matrix, the whole company's matrix or the list goes to Excel. The screens set what differs
// through the layout and the hooks. A list form: the matrix data (counted), the row list, the
// departments and the export's data close when browsing ends, and the two matrices are emptied;
// the screens set their buttons in ListStateSet.
class TfrmOtMonth : public TfrmListForm
{
    Q_OBJECT
public:
    struct Layout
    {
        QString objectName;
        QString caption;
        // The department list's columns and the list's.
        QVector<insa::widgets::GridColumn> deptColumns;
        QString listTeamTitle; // the title of the list's SECT_APPR_OX column
        // The list's columns when not the employees' (then listTeamTitle is unused).
        QVector<insa::widgets::GridColumn> listColumns;
        // The department list's rights filter (flags, duty codes).
        int rightsFlags = 519;
        QString rightsDuties = QStringLiteral("04");
        // The employee-kind group of the search panel (and its value in the Excel titles).
        bool employeeKinds = true;
        // The fixed columns of the matrix and of the full export, and what follows the days.
        QVector<insa::widgets::MemColumn> matrixFixed;
        QVector<insa::widgets::MemColumn> excelFixed;
        QVector<insa::widgets::MemColumn> closing;
        int dayWidth = 27; // the width of a day column
        // The object names of the department list, the matrix and the row list.
        QString deptGridName = QStringLiteral("rgrDept");
        QString matrixGridName = QStringLiteral("rgrDef");
        QString listGridName = QStringLiteral("rgrList");
        // The display format of the row list's hours.
        QString listHoursFormat = QStringLiteral("#0.0");
        insa::overtime::OtMatrixLayout matrix;
        insa::overtime::OtMatrixLayout excel;
        // Adds the screen's buttons to the button bar before "Excel구분".
        std::function<void(insa::forms::Builder &)> addButtons;
    };

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    // The toolbar; the Excel kinds follow the all-data switch (ExcelKindsFollowAllData).
    void SetButtonState() override;

    // The day columns of the month of the search edit (reloads WorkVar).
    void BuildDayColumns(insa::widgets::MemGrid *grid);
    // Three lines per record of cdsDef (rgrDef) or cdsExcel (rgrExcel).
    void FillOtMatrix(insa::widgets::MemGrid *grid);
    // Every eligible employee of every department with his month, for the full export.
    void LoadExcelSummary();
    void chkAllViewClick();
    void edtAFF_APPR_OXChange();

    TQWorkVar WorkVar;
    QString MonthAffApproval;

    insa::widgets::MaskEdit *medSearchWORK_MONT;
    QGroupBox *grpSearchEMP_KIND_CODE;
    QRadioButton *rbtSearchEMP_KIND_CODE_All;
    QRadioButton *rbtSearchEMP_KIND_CODE_02;
    QRadioButton *rbtSearchEMP_KIND_CODE_03;
    QCheckBox *chkAllView;
    insa::widgets::Panel *panDept;
    insa::widgets::Edit *edtAFF_APPR_OX;
    insa::data::DataSet *cdsDept;
    insa::widgets::Grid *rgrDept;
    insa::data::DataSet *cdsDef;
    insa::widgets::MemGrid *rgrDef;
    insa::data::DataSet *cdsList;
    insa::widgets::Grid *rgrList;
    insa::data::DataSet *cdsExcel;
    insa::widgets::MemGrid *rgrExcel;
    QGroupBox *grpExcelKind;
    QRadioButton *rbtExcelKindSum;
    QRadioButton *rbtExcelKindList;

protected:
    TfrmOtMonth(const Layout &layout, QWidget *parent);

    // The month's HR mark ('Y', 'N' or empty) of the period of WorkVar.
    virtual QString readMonthApproval() = 0;
    // The department list for the rights filter (alias A).
    virtual QString departmentListSQL(const QString &rightsFilter) const = 0;
    // Opens the matrix data of one department or, with an empty code, of every department.
    virtual void openMatrix(insa::data::DataSet *target, const QString &deptCode) = 0;
    // The row list of :pDEPT_CODE.
    virtual QString rowListSQL() const = 0;
    void BrowsingEnded() override;

    // The Excel kinds are enabled with the all-data switch whenever the toolbar is set; a screen
    // that exports one thing only leaves them as they are.
    bool ExcelKindsFollowAllData = true;

    // Runs the statement with the period, the days and, when not empty, the department bound,
    // and opens the target on it.
    void openOn(insa::data::DataSet *target, const QString &sql, const QString &deptCode);
    QString deptField(const char *name) const;
    const insa::attendance::MonthGrid &monthGrid() const { return m_grid; }
    int kindFlags() const;
    // The month as the messages show it: 'yyyy-mm'.
    QString shownMonth() const;
    // Reloads the month with the same department selected.
    void reloadKeepingDepartment();
    // The last day the period's rows are read up to (openOn's :pEND_DATE).
    virtual QString rowsEndDate() const { return WorkVar.ToDate; }

private:
    void cdsDefAfterScroll(QObject *sender);
    void readDepartment();

    Layout m_layout;
    insa::attendance::MonthGrid m_grid;
    bool m_holdReads = false; // the department list is being opened: no department is read
    QString LastDeptCode;
    bool TrackSelection = true;
};
