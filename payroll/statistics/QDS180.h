#pragma once

#include "database/procs/payroll/PayStatStatements.h"
#include "payroll/statistics/PayRunTabs.h"

// "급상여 각종 조회": fourteen read-only statistics of one pay run (month and pay code), one per
// tab: nine employee lists (pay totals, income tax, national pension, health insurance,
// employment insurance, union dues, HR-section deductions, long-service candidates, family
// members no longer qualifying for family allowance) and five aggregates (non-taxable amounts,
// totals by accounting department with the labourers' cost, by HR and accounting department, by
// HR department, by class). Only the tab in front is read, once per search. Reserved to the HR
// department.
class TfrmQDS180 : public TfrmPayRunTabs
{
    Q_OBJECT
public:
    explicit TfrmQDS180(QWidget *parent = nullptr);

    void DoExcel() override;

    // The tab number of a tab sheet name ("tshEmp" -> 2; the tab in front without a name; an
    // unknown suffix 2) and its inverse (1: the suffix of the tab in front).
    int PayTabNo(const QString &sheetName = QString()) const;
    QString PayTabSuffix(int tabNo) const;

    TQWorkVar PayStatWorkVar;
    // The SQL standing for the date of departments, posts and names: a bound date for the pay
    // codes '01', '71', '81', '91', else the pay row's own pay date (A.PAY_DATE).
    QString PayAsOfDate;

private:
    void SearchRun() override;
    void LoadTab(Tab &tab) override;

    insa::payroll::PayStatRun m_run; // the searched run
};
