#pragma once

#include "payroll/GridTabs.h"

#include "framework/forms/ZQI020.h"
#include "framework/lib/WorkPeriod.h"
#include "payroll/LineStats.h"
#include "payroll/RunSearch.h"

#include <QList>
#include <QStringList>

class QTabWidget;
class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Edit;
class Grid;
class Label;
class MaskEdit;
} // namespace insa::widgets

// "급여 회계부서별 집계": the totals of one pay run (month and pay code) for the cost accountants,
// on two tabs: by accounting department, with the labourers' pay and cost of the month beside the
// staff ("회계부서별집계"), and by pair of HR and accounting department ("인사회계부서별집계").
// Each tab is read once per search, when it first comes to the front, and ends with a total row.
// Reserved to the HR department.
class TfrmQDS185 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQDS185(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoCancel() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;

    // Loads the tab in front when it has not been read since the last search.
    void pgcPayChange();
    void RefreshTabCount();

    // The tab of a name suffix ("Acc", "AccAff"): its sheet, dataset and grid.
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

    TQWorkVar QDS185WorkVar;
    // The date on which the accounting tab takes its departments ("" finds none).
    QString AccAsOfDate;

private:
    struct Tab : insa::payroll::GridTab
    {
        bool loaded = false;
    };
    // What a search fixed: the statements and the Excel subtitle follow it, not later edits of
    // the search line.
    struct Searched
    {
        QString month;
        QString code;
        QString name;
        int kind = 0;
        QString kindCaption;
        QStringList excluded;
    };

    Tab *front();
    void buildTab(const char *suffix, const char *caption, const QVector<insa::widgets::GridColumn> &columns);
    void loadTab(Tab &tab);

    QList<Tab> m_tabs;
    insa::payroll::RunSearch m_search;
    Searched m_searched;
};
