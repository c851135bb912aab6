#pragma once

#include "payroll/GridTabs.h"

#include "database/procs/payroll/PayStatStatements.h"
#include "framework/forms/ZQI020.h"
#include "framework/lib/WorkPeriod.h"
#include "payroll/LineStats.h"
#include "payroll/RunSearch.h"

#include <QList>
#include <QVariant>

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

// "급상여 각종 조회": fourteen read-only statistics of one pay run (month and pay code), one per
// tab: nine employee lists (pay totals, income tax, national pension, health insurance,
// employment insurance, union dues, HR-section deductions, long-service candidates, family
// members no longer qualifying for family allowance) and five aggregates (non-taxable amounts,
// totals by accounting department with the labourers' cost, by HR and accounting department, by
// HR department, by class). Only the tab in front is read, once per search. Reserved to the HR
// department.
class TfrmQDS180 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQDS180(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoCancel() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;

    // The tab loader, also run when another tab comes to the front.
    void pgcPayChange();
    void RefreshTabCount();
    // The tab number of a tab sheet name ("tshEmp" -> 2; the tab in front without a name; an
    // unknown suffix 2) and its inverse (1: the suffix of the tab in front).
    int PayTabNo(const QString &sheetName = QString()) const;
    QString PayTabSuffix(int tabNo) const;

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

    TQWorkVar PayStatWorkVar;
    // The SQL standing for the date of departments, posts and names: a bound date for the pay
    // codes '01', '71', '81', '91', else the pay row's own pay date (A.PAY_DATE).
    QString PayAsOfDate;

private:
    struct Tab : insa::payroll::GridTab
    {
        int no = 0;
    };

    void buildTab(const char *suffix, int no, const char *caption, const QVector<insa::widgets::GridColumn> &columns);
    void loadTab(Tab &tab);

    QList<Tab> m_tabs;
    insa::payroll::RunSearch m_search;
    insa::payroll::PayStatRun m_run; // the searched run
};
