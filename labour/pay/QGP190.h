#pragma once

#include "framework/print/DataSetSource.h"
#include "framework/print/ZZP010.h"

#include <memory>

namespace insa::data {
class DataSet;
}

// The labourers' bank-transfer ledger ("급상여 은행이체 대장 출력"): per bank a page group with the
// bank in the page header, one line per labourer, and a footer with the head count, the sum paid
// in and the bank's confirmation lines.
class TfrmQGP190 : public TfrmZZP010
{
    Q_OBJECT
public:
    TfrmQGP190();

    // A cursor of its own over the ledger's rows.
    void setRows(std::unique_ptr<insa::data::DataSet> rows);
    // The title "<month>  노무자 예입 (지급) 명세서" and the disposal date, today plus one month.
    void setMonth(const QString &monthText, const QDate &today);

    insa::print::ReportItem *qrlDis_date;
    insa::print::ReportBand *qrbColumnHeader;
    insa::print::ReportBand *qrbGroupHeader;
    insa::print::ReportBand *DetailBand1;
    insa::print::ReportBand *qrbGrpFoot;

private:
    std::unique_ptr<insa::data::DataSet> m_rows;
    DataSetSource m_source;
};
