#pragma once

#include "framework/print/DataSetSource.h"
#include "framework/print/LedgerPrintForm.h"

#include <memory>

namespace insa::data {
class DataSet;
}

// The labourers' pay ledger ("노무비 대장 출력"), one line per labourer under a two-level column
// header (personal data, work record, income, deductions), the grand totals in the summary. By
// department (TfrmQGP160_1) each department starts a page with its path in the page header and
// ends with a footer of its head count and sums; in number or name order (TfrmQGP160_2) the
// header shows the order ("조건 : ") and the lines carry the bank and the department. The caller
// hands over the ledger's rows (setRows), may switch to A3 (setA3 with the form's margins), sets
// the month and runs the report.
class TfrmQGP160 : public LedgerPrintForm
{
    Q_OBJECT
public:
    // A cursor of its own over the ledger's rows; the screen's grid does not move.
    void setRows(std::unique_ptr<insa::data::DataSet> rows);
    // The title "YYYY-MM 노무비 대장" and the disposal date, today plus five years.
    void setMonth(const QString &shownMonth, const QDate &today);
    // A3 landscape with the form's side margins, the lines reduced to fit.
    void setA3Paper();

    insa::print::ReportItem *qrlDis_date;

protected:
    TfrmQGP160(bool byDept, const QString &formName);

private:
    bool m_byDept;
    double m_designWidth; // mm
    std::unique_ptr<insa::data::DataSet> m_rows;
    DataSetSource m_source;
};

class TfrmQGP160_1 : public TfrmQGP160
{
    Q_OBJECT
public:
    TfrmQGP160_1();
};

class TfrmQGP160_2 : public TfrmQGP160
{
    Q_OBJECT
public:
    TfrmQGP160_2();
};
