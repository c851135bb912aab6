#pragma once

#include "attendance/MonthGrid.h"
#include "framework/forms/ZQI020.h"
#include "framework/lib/WorkPeriod.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QRadioButton;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class Edit;
class Grid;
class MaskEdit;
class MemGrid;
class Panel;
} // namespace insa::widgets

// Overtime approval by month (QB060MS): per department of a pay month, the day-by-day matrix of
// each employee's extended and night hours and attendance kind with the month's totals and the
// expected overtime pay, and the list of the department's overtime rows. The department head's
// level is approved per team, the HR level for the whole company; HR also sets the head's level
// per section. The matrix or the list goes to Excel.
class TfrmQBI070 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQBI070(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoCancel() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;

    // The day columns of the month of the search edit (reloads WorkVar).
    void BuildDayColumns(insa::widgets::MemGrid *grid);
    // Three lines per record of cdsDef (rgrDef) or cdsExcel (rgrExcel).
    void FillOtMatrix(insa::widgets::MemGrid *grid);
    // Every eligible employee of every department with his month, for the full export.
    void LoadExcelSummary();
    bool CheckOtOpen(const QString &action);
    void RefreshApprovalControls();
    void bbtApproveCompleteClick();
    void bbtApproveCancelClick();
    void bbtTeamApproveCompleteClick();
    void bbtTeamApproveCancelClick();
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
    insa::widgets::Button *bbtApproveComplete;
    insa::widgets::Button *bbtApproveCancel;
    insa::widgets::Button *bbtTEAMApproveComplete;
    insa::widgets::Button *bbtTeamApproveCancel;
    QGroupBox *grpExcelKind;
    QRadioButton *rbtExcelKindSum;
    QRadioButton *rbtExcelKindList;

private:
    void cdsDefAfterScroll(QObject *sender);
    void readDepartment();
    // Opens the matrix data of one department or, with an empty code, of every department.
    void openMatrix(insa::data::DataSet *target, const QString &deptCode);
    void addExpectedPay(insa::data::DataSet *target);
    QString deptField(const char *name) const;
    int kindFlags() const;
    bool isHr() const;
    QString shownMonth() const;
    bool periodHas(const QString &condition, const QString &section = {}) const;
    QString scopeName(const QString &scope) const;
    bool refuse(const QString &text, const QString &caption);
    // Sets or clears the column for the scope over the period and reloads on the same department.
    void approve(const QString &column, const QString &scope, bool value, bool withDeptLine);

    insa::attendance::MonthGrid m_grid;
    QString m_rightsFilter;
    QString LastDeptCode;
    bool TrackSelection = true;
};
