#pragma once

#include "framework/print/DataSetSource.h"
#include "framework/print/ZZP010.h"

#include <memory>

namespace insa::data {
class DataSet;
}

// The labourers' monthly pay statements ("노무비명세서"): one framed block per labourer on the
// statement paper, with his department, contract, name and number, days and hours, the totals
// and the twenty income and deduction items; no page header or footer; the frame is closed below
// the last block.
class TfrmQGP140 : public TfrmZZP010
{
    Q_OBJECT
public:
    TfrmQGP140();

    void setRows(std::unique_ptr<insa::data::DataSet> rows);

    insa::print::ReportItem *qrlPrtMonth;
    insa::print::ReportBand *DetailBand1;
    insa::print::ReportBand *qrbClose;

private:
    std::unique_ptr<insa::data::DataSet> m_rows;
    DataSetSource m_source;
};
