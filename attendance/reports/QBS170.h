#pragma once

#include "database/procs/attendance/WeeklyHeadcount.h"
#include "framework/forms/ListForm.h"
#include "platform/report/ReportViewer.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QStringList>

class TfrmQBP170;

namespace insa::db {
class Connection;
}

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Grid;
class MaskEdit;
} // namespace insa::widgets

// The manning of the company at a date compared with an earlier date, per HR department and
// accounting department: staff by kind, labourers by contract, the differences and the union
// members. Reserved to the HR department; writes nothing.
class TfrmQBS170 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQBS170(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoPrint() override;
    void DoPreview() override;
    void DoExcel() override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    // The print form over the rows and the date, ready to preview or print; freed when it closes.
    TfrmQBP170 *CreateReport();

    insa::widgets::MaskEdit *medSearchWORK_DATE;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;
    // Read at creation.
    WeeklyHeadcountSettings Settings;

protected:
    // The yearly variant: its own period, mappings, accounting department at D2 and end dates.
    TfrmQBS170(QWidget *parent, bool yearly);
    void ListStateSet() override;
    // The chosen date; a text that is not a date raises the conversion error.
    QDate SearchDate() const;
    QDate EarlierDate(const QDate &date) const { return date.addDays(m_yearly ? -364 : -7); }
    // Called at creation once the user has passed the HR check.
    virtual void FormOpened() { }
    // Reads the comparison into cdsDef.
    void LoadComparison(const QDate &date);

private:
    bool m_yearly = false;
};

// The same comparison against the date 364 days earlier, shown by the report "주간보고.mrd" in the
// viewer of the screen; the rows (with team totals and a grand total) are kept in a hidden
// grid and only counted.
class TfrmQBS190 : public TfrmQBS170
{
    Q_OBJECT
public:
    explicit TfrmQBS190(QWidget *parent = nullptr);

    void DoSearch() override;

    // Prepares the viewer and opens the report for the two dates: built in (the program's
    // registry) unless the report server is to show it.
    void OpenReport(const QDate &date);

    insa::report::ReportViewer *Rdviewer401;
    // The report server; the installation's setting unless a caller sets another.
    insa::report::ReportServer Server = insa::report::ReportServer::installed();

protected:
    // The report for the server's date.
    void FormOpened() override;

private:
    // Appends a "Total" row after each team and the "Grand" row.
    void AddTotals();
};
