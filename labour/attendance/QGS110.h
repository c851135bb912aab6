#pragma once

#include "framework/forms/ZQI020.h"
#include "framework/lib/WorkPeriod.h"

#include <QString>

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

// "일근태 현황": the labourers' attendance of one day of a pay month, read only, on three pages:
// the totals by attendance kind and sex, the same per department, and the labourers of a chosen
// department with their day record. Each page exports to Excel and prints through the daily
// status print forms, which get labourer rows. HR only.
class TfrmQGS110 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQGS110(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoCancel() override;
    void DoPrint() override;
    void DoPreview() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;
    void chkExcelAllDataClick() override;

    void pgcWorkChange();
    void chkAllWorkClick();
    void chkAllViewClick();
    void cdsDateAfterScroll(insa::data::DataSet *dataSet);
    void RefreshPageState();

    insa::widgets::MaskEdit *medSearchWORK_MONT;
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
    // Every labourer on the books of the day with his record (the export with "전체").
    insa::data::DataSet *cdsExcel;
    insa::widgets::Grid *rgrExcel;
    // The rows handed to a print form.
    insa::data::DataSet *cdsPrint;

    TQWorkVar WorkVar;
    // Remembered across days and pages; forgotten by a search.
    QString SumPageDate;
    QString DeptPageDate;
    QString EmpPageDate;
    QString EmpPageDept;
    QString EmpPageLab;

private:
    int page() const;
    QString currentDay() const;
    void loadActivePage();
    void loadSumPage();
    void loadDeptPage();
    void loadEmpPage();
    void loadLabourers();
    void loadAllLabourers();
    void openList(insa::data::DataSet *list, const QString &sql, const QString &day, const QString &dept = {});
    bool m_tracking = true;
};
