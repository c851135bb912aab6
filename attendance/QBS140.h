#pragma once

#include "attendance/QBS090.h"
#include "framework/forms/ZQI020.h"
#include "framework/lib/WorkPeriod.h"

#include <QString>

class QGroupBox;
class QRadioButton;
class QTabWidget;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class CheckBox;
class Grid;
class MaskEdit;
class Panel;
} // namespace insa::widgets

// How a labourer's attendance kind (QG100MS, one digit) counts: as a staff kind on the totals
// page, and in which labourer column of the department page ("" when not counted there).
struct LabourerKindCount
{
    QString totalsKind;
    QString deptColumn;
};

// Daily attendance status of staff and day labourers for one day of a pay month, read only: a
// company-wide table by attendance kind (the totals page), a table by department rolled up along
// the department tree (the department page) and the attendance row of each employee of a chosen
// department (the employee page). Each page exports to Excel and prints through its print form.
class TfrmQBS140 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQBS140(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoCancel() override;
    void DoPrint() override;
    void DoPreview() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;

    // 2 for the totals page, 3 for the department page, 4 for the employee page.
    int ActivePageKind() const;
    void RefreshPageState();
    // The employees of every department with their row of the employee page's day, once per day.
    void LoadAllEmployees();

    void pgcWorkChange();
    void chkAllWorkClick();
    void chkAllViewClick();
    void chkExcelAllDataClick() override;
    void cdsDateAfterScroll(insa::data::DataSet *dataSet);

    static LabourerKindCount LabourerKind(const QString &kind);

    insa::widgets::MaskEdit *medSearchWORK_MONT;
    QGroupBox *grpSearchEMP_KIND_CODE;
    QRadioButton *rbtSearchEMP_KIND_CODE_All;
    QRadioButton *rbtSearchEMP_KIND_CODE_02;
    QRadioButton *rbtSearchEMP_KIND_CODE_03;

    insa::data::DataSet *cdsDate;
    insa::widgets::Grid *rgrDate;
    insa::widgets::CheckBox *chkAllView;
    insa::widgets::CheckBox *chkAllWork;
    QTabWidget *pgcWork;
    insa::widgets::Panel *tshSumWork;
    insa::widgets::Panel *tshDeptWork;
    insa::widgets::Panel *tshEmpWork;
    insa::data::DataSet *cdsSumWork;
    insa::widgets::Grid *rgrSumWork;
    insa::data::DataSet *cdsDeptWork;
    insa::widgets::Grid *rgrDeptWork;
    insa::data::DataSet *cdsDept;
    insa::widgets::Grid *rgrDept;
    insa::data::DataSet *cdsEmpWork;
    insa::widgets::Grid *rgrEmpWork;
    insa::data::DataSet *cdsExcel;
    insa::widgets::Grid *rgrExcel;

    TQWorkVar WorkVar;
    QString SumPageDate;
    QString DeptPageDate;
    QString EmpPageDate;
    QString EmpPageDept;
    QString EmpPageEmp;
    bool TrackSelection = true;

private:
    QString currentDay() const;
    int empKinds() const;
    QString staffOn(const QString &alias) const;
    void loadSumPage();
    void loadDeptPage();
    void loadEmpPage();
    void loadEmployees();
    void loadActivePage();
    QString subtitle() const;

    insa::attendance::StatusSearch m_search;
};
