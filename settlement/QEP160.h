#pragma once

#include "framework/print/ZZP010.h"

#include <memory>

// "노무비 대장 출력": the collection and refund list of a settlement year, grouped by department of
// affiliation (each on a new page, its path in the page header) and by employee kind, with the
// amounts to collect and to refund by income and resident tax, subtotals per kind ("사원구분 :")
// and department ("부서소계") and the grand total ("총계"). Amounts print "#,###.#": whole won
// without decimals, zero as an empty cell. The special rural tax is not printed.
class TfrmQEP160 : public TfrmZZP010
{
    Q_OBJECT
public:
    explicit TfrmQEP160(QWidget *parent = nullptr);

    ~TfrmQEP160() override;

    // The rows to print (a clone of the caller's list), from their first row on.
    void setRows(std::unique_ptr<insa::data::DataSet> rows);

    // The printed amount fields, in column order.
    static const QStringList &amountFields();

    insa::print::ReportBand *qrbDetail;
    insa::print::ReportBand *qrpDept_Code;
    insa::print::ReportBand *qrbGrpFoot_Dept_Code;
    insa::print::ReportBand *qrbGrpFoot_Emp_Kind;
    insa::print::ReportBand *QRBand1;

private:
    class Rows;
    std::unique_ptr<insa::data::DataSet> m_rows;
    std::unique_ptr<Rows> m_source;
};
