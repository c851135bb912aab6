#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"
#include "workforce/MonthGrid.h"
#include "workforce/StatusSearch.h"

#include <QString>
#include <QStringList>

class QGroupBox;
class QRadioButton;
class QTabWidget;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class CheckBox;
class Grid;
class MaskEdit;
class MemGrid;
class Panel;
} // namespace insa::widgets

// Monthly attendance status of one pay month, read only. For the departments the user may see it
// lists the head count; for the chosen department it shows a day-by-day grid of every employee
// (the daily page) or the count of each attendance kind per employee with his attendance rows
// beneath (the totals page). It exports what it shows, counts the six-day weeks with the basic
// pay of every employee for Excel, and opens the work-result reports on the report server.
//
// The all-staff variant (TfrmQBS095) is the same screen with the differences as settings: its
// daily page shows the actual kind with the extended and night overtime hours of the day instead
// of the plan, and it has neither the six-day count, the team report nor the shift layout.
class TfrmQBS090 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQBS090(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void SetButtonState() override;

    // 2 for the daily page, 3 for the totals page.
    int ActivePageKind() const;
    // The day columns of the searched month on the daily grid or the export grid.
    void BuildDayColumns(insa::widgets::MemGrid *grid);
    // Fills the daily grid (from cdsDayWork) or the export grid (from cdsExcel1).
    void FillDayGrid(insa::widgets::MemGrid *grid);
    // The all-department data of the export of the active page, once per search.
    void LoadAllDepartments(insa::data::DataSet *dataSet);

    void chkAllViewClick();
    void chkAllWorkClick();
    void chk_partClick();
    void pgcWorkChange();
    void cdsDeptAfterScroll(insa::data::DataSet *dataSet);
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void Button1Click();
    void bbtWeek6Click();

    // The all-staff variant.
    bool AllStaff() const { return m_allStaff; }
    // The text of the ":pDAY_MMDD" select list of the day columns as last built.
    const QString &DayColumnsSQL() const { return m_dayColumnsSql; }

    insa::widgets::MaskEdit *medSearchWORK_MONT;
    QGroupBox *grpSearchEMP_KIND_CODE;
    QRadioButton *rbtSearchEMP_KIND_CODE_All;
    QRadioButton *rbtSearchEMP_KIND_CODE_02;
    QRadioButton *rbtSearchEMP_KIND_CODE_03;

    insa::data::DataSet *cdsDept;
    insa::widgets::Grid *rgrDept;
    insa::widgets::CheckBox *chkAllView;
    insa::widgets::CheckBox *chkAllWork;
    insa::widgets::CheckBox *chk_part = nullptr; // not on the all-staff variant
    QTabWidget *pgcWork;
    insa::widgets::Panel *tshDayWork;
    insa::widgets::Panel *tshSumWork;
    insa::data::DataSet *cdsDayWork;
    insa::widgets::MemGrid *rgrDef;
    insa::data::DataSet *cdsSumWork;
    insa::widgets::Grid *rgrSumWork;
    insa::data::DataSet *cdsSumWorkList;
    insa::widgets::Grid *rgrSumWorkList;
    insa::widgets::MemGrid *rgrExcel;
    insa::data::DataSet *cdsExcel1;
    insa::data::DataSet *cdsExcel2;
    insa::widgets::Grid *rgrExcel2;
    insa::data::DataSet *cdsWeek = nullptr; // not on the all-staff variant
    insa::widgets::Grid *rgrWEEK = nullptr;

    QGroupBox *grpExcelKind;
    QRadioButton *rbtExcelKindSum;
    QRadioButton *rbtExcelKindList;
    insa::widgets::Button *BitBtn2;
    insa::widgets::Button *BitBtn1;
    insa::widgets::Button *BitBtn3;
    insa::widgets::Button *bbtWeek6 = nullptr; // not on the all-staff variant
    insa::widgets::Button *BitBtn4 = nullptr; // not on the all-staff variant
    insa::widgets::Button *Button1 = nullptr; // the all-staff variant only

    TQWorkVar WorkVar;
    QStringList PeriodDays;
    QString DayPageDept;
    QString SumPageDept;
    bool ExportingTotals = false;

protected:
    TfrmQBS090(QWidget *parent, bool allStaff);
    void ListStateSet() override;
    void BrowsingEnded() override;

private:
    void build();
    bool partShown() const;
    int empKinds() const;
    // The kind condition of the daily page and of the attendance list ("" or " AND ...").
    QString pageKindFilter() const;
    QString exportKindFilter() const;
    QString dayColumnsFor(const QString &kindAlias, const QString &otherAlias) const;
    QString staffConditions(const QString &alias) const;
    void loadDayPage();
    void loadSumPage();
    void loadSumList();
    // Refuses the report buttons and the six-day count before a search.
    bool CheckSearched();
    void openViewer(QWidget *viewer, const QStringList &values, const QString &kind);
    QString deptValue(const char *field) const;
    QString monthText() const;
    QString subtitle() const;

    bool m_allStaff = false;
    insa::attendance::StatusSearch m_search;
    insa::attendance::MonthGrid m_grid;
    QString m_dayColumnsSql;
    // The page allows the whole-data export (set with the list state).
    bool m_allData = false;
};

// Monthly attendance status of all staff: the actual kind with the day's extended and night
// overtime hours on the daily page.
class TfrmQBS095 : public TfrmQBS090
{
    Q_OBJECT
public:
    explicit TfrmQBS095(QWidget *parent = nullptr);
};
