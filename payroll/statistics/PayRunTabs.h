#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"
#include "payroll/RunSearch.h"
#include "payroll/statistics/GridTabs.h"
#include "payroll/statistics/LineStats.h"

#include <QList>
#include <QPair>
#include <QVariant>
#include <functional>

class QTabWidget;
class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::lib {
struct TotalRow;
}
namespace insa::widgets {
class Edit;
class Grid;
class Label;
class MaskEdit;
} // namespace insa::widgets

// The read-only statistics of one pay run (month and pay code, with the employee kind), one
// statement per tab of pgcPay. A search checks the line, fixes the run and marks every tab unread;
// only the tab in front is read, once per search, under the wait window. The screen builds its
// tabs, fixes what its statements need (SearchRun) and reads a tab (LoadTab through OpenTab).
// Reserved to the HR department; Add, Edit, Save, Delete, Print and Preview are dropped.
class TfrmPayRunTabs : public TfrmListForm
{
    Q_OBJECT
public:
    // `workVar` is the screen's pay period of the searched month.
    TfrmPayRunTabs(QWidget *parent, TQWorkVar *workVar);

    void FormCreate() override;
    void DoSearch() override;
    void ControlExit(QWidget *control) override;

    // Reads the tab in front when it has not been read since the last search.
    void pgcPayChange();

    // The tab of a name suffix ("Emp", "Acc"): its sheet, dataset and grid.
    QWidget *tabSheet(const QString &suffix) const;
    insa::data::DataSet *tabData(const QString &suffix) const;
    insa::widgets::Grid *tabGrid(const QString &suffix) const;

    insa::widgets::MaskEdit *medSearchPAY_YM = nullptr;
    TPopupBtn *ppwSearchPAY_YM = nullptr;
    insa::widgets::Edit *edtSearchPAY_CODE = nullptr;
    TPopupBtn *ppwSearchPAY_CODE = nullptr;
    insa::widgets::Label *wlbSearchPAY_NAME = nullptr;
    insa::payroll::KindRadios kinds;
    QTabWidget *pgcPay = nullptr;

protected:
    // A tab; its sheet's "Tag" is 1 once it has been read for the search.
    struct Tab : insa::payroll::GridTab
    {
        int no = 0;
    };

    // `no` is the screen's own number of the tab.
    void buildTab(const char *suffix, int no, const char *caption, const QVector<insa::widgets::GridColumn> &columns);
    const QList<Tab> &tabs() const { return m_tabs; }
    Tab *front();
    void ListStateSet() override;

    // After the search line's checks and the pay period of the month: what the statements need.
    virtual void SearchRun() = 0;
    // Reads the tab (by OpenTab).
    virtual void LoadTab(Tab &tab) = 0;
    // Opens the tab's dataset on the statement with the numeric formats; `total` then sets the
    // display formats and the total row, and says whether the total row is appended (the list
    // then stands on its first row).
    void OpenTab(Tab &tab, const QString &sql, const QList<QPair<QString, QVariant>> &params,
        const std::function<bool(insa::lib::TotalRow &)> &total);
    // The front tab's grid to Excel, subtitled "month / pay name / kind / tab".
    void ExportFront(const QString &month, const QString &payName, const QString &kindCaption);

    // Excel only for a member of the HR department (checked at each count).
    bool ExcelForAffiliation = false;
    // A tab change outside a search still shows the tab's count.
    bool CountWhenIdle = false;

    insa::payroll::RunSearch m_search;

private:
    TQWorkVar *m_workVar;
    QList<Tab> m_tabs;
};
