#pragma once

#include "payroll/statistics/PayRunTabs.h"

#include <QStringList>

// "급여 회계부서별 집계": the totals of one pay run (month and pay code) for the cost accountants,
// on two tabs: by accounting department, with the labourers' pay and cost of the month beside the
// staff ("회계부서별집계"), and by pair of HR and accounting department ("인사회계부서별집계").
// Each tab is read once per search, when it first comes to the front, and ends with a total row.
// Reserved to the HR department.
class TfrmQDS185 : public TfrmPayRunTabs
{
    Q_OBJECT
public:
    explicit TfrmQDS185(QWidget *parent = nullptr);

    void DoExcel() override;

    TQWorkVar QDS185WorkVar;
    // The date on which the accounting tab takes its departments ("" finds none).
    QString AccAsOfDate;

private:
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

    void SearchRun() override;
    void LoadTab(Tab &tab) override;

    Searched m_searched;
};
