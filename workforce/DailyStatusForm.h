#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/widgets/Grid.h"

#include <QString>

class QTabWidget;
class TfrmZZP010;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class CheckBox;
class MaskEdit;
class Panel;
} // namespace insa::widgets

namespace insa::attendance {
// The weekend in a day list's weekday column: "토" blue on light blue, "일" red on light orange.
void paintWeekday(const QString &weekday, widgets::CellStyle &style);
} // namespace insa::attendance

// The frame of the daily attendance status screens (staff and labourers), read only: the days of
// a pay month up to today on the left and three pages for the current day: the totals by kind,
// the departments, and the people of a chosen department with their day record. The screen
// remembers the day each page was loaded for, the chosen department and person across days and
// pages (a search forgets them), loads only the page in front, exports each page to Excel and
// prints it through the form the derived screen creates, under the condition line of the day.
// The derived screen adds the search month (medSearchWORK_MONT), the grids and the lists. The
// page in front gives the record count (its list is the counted list; the people's list stays
// open when empty); the pages' lists close when browsing ends.
class TfrmDailyStatus : public TfrmListForm
{
    Q_OBJECT
public:
    TfrmDailyStatus(QWidget *parent, const QString &objectName, const QString &caption);

    void DoSearch() override;
    void DoPrint() override;
    void DoPreview() override;
    void DoExcel() override;
    void chkExcelAllDataClick() override;

    // 2 for the totals page, 3 for the department page, 4 for the people page.
    int ActivePageKind() const;
    void pgcWorkChange();
    void chkAllWorkClick();
    void chkAllViewClick();
    void cdsDateAfterScroll(insa::data::DataSet *dataSet);

    insa::widgets::MaskEdit *medSearchWORK_MONT = nullptr;
    insa::data::DataSet *cdsDate;
    insa::widgets::Grid *rgrDate;
    insa::widgets::CheckBox *chkAllView;
    insa::widgets::CheckBox *chkAllWork;
    QTabWidget *pgcWork;
    insa::widgets::Panel *tshSumWork;
    insa::widgets::Panel *tshDeptWork;
    insa::widgets::Panel *tshEmpWork;
    insa::data::DataSet *cdsSumWork;
    insa::widgets::Grid *rgrSumWork = nullptr;
    insa::data::DataSet *cdsDeptWork;
    insa::widgets::Grid *rgrDeptWork = nullptr;
    insa::data::DataSet *cdsDept;
    insa::widgets::Grid *rgrDept = nullptr;
    insa::data::DataSet *cdsEmpWork;
    insa::widgets::Grid *rgrEmpWork = nullptr;
    // Every person of the day (the people page's export with "전체" and its print).
    insa::data::DataSet *cdsExcel;
    insa::widgets::Grid *rgrExcel = nullptr;

    TQWorkVar WorkVar;
    QString SumPageDate;
    QString DeptPageDate;
    QString EmpPageDate;
    QString EmpPageDept;
    QString EmpPageEmp;
    bool TrackSelection = true;

protected:
    // The Allow flags of the page in front.
    void ListStateSet() override;
    // The day list shows again.
    void BrowsingEnded() override;
    // Builds the grids of the pages' lists once the derived screen has made them.
    void finishLists();
    // The first page in front and the buttons set, after the month has its value.
    void showFirstPage();
    QString currentDay() const;
    // The month as typed is a month; otherwise the refusal is shown and the search cancelled.
    virtual bool CheckMonth() = 0;
    virtual void loadSumPage() = 0;
    virtual void loadDeptPage() = 0;
    // Opens cdsDept for the day; opens cdsEmpWork for the day and the current department.
    virtual void OpenDeptList(const QString &day) = 0;
    virtual void OpenPeople(const QString &day) = 0;
    // Opens cdsExcel with every person of the people page's day.
    virtual void LoadAllPeople() = 0;
    // Opens cdsExcel through LoadAllPeople unless it is open for the day.
    void ensureAllPeople();
    // The print form of the page in front, over the derived screen's rows.
    virtual TfrmZZP010 *CreatePrintForm(int page) = 0;
    // The Excel subtitle of the page in front.
    virtual QString Subtitle() const;
    // The key and name fields of cdsDept and the key of cdsEmpWork.
    virtual QString DeptKey() const = 0;
    virtual QString DeptNameField() const = 0;
    virtual QString PersonKey() const = 0;

private:
    // The list of the page in front counts.
    void countPage();
    void loadActivePage();
    void loadEmpPage();
    void loadPeople();
};
