#pragma once

#include "framework/print/DataSetSource.h"
#include "framework/print/ZZP020.h"

#include <QStringList>
#include <memory>

namespace insa::data {
class DataSet;
}

// The month of a department's attendance ("월별휴무"), landscape: one line per employee with the
// name, the number and the position, the short work kind of every day of the pay period, the rest
// days accrued ("발생") and used ("사용"); 35 columns, the ones after them blank.
class TfrmQBP090 : public TfrmZZP020
{
    Q_OBJECT
public:
    static constexpr int kColumns = 35;

    explicit TfrmQBP090(QWidget *parent = nullptr);
    ~TfrmQBP090() override;

    // The employee rows to print (a clone of the screen's rows, the totals row included).
    void setRows(std::unique_ptr<insa::data::DataSet> rows);
    // The days of the period ('YYYY-MM-DD', in order) with their weekdays: the column titles and
    // the fields of the day cells (WORK_KIND_NAME_ + 'MMDD').
    void setDays(const QStringList &days, const QStringList &weekdays);

    std::unique_ptr<insa::data::DataSet> cdsDef;
    insa::print::ReportBand *qrbColumns;
    insa::print::ReportBand *qrbDetail;
    insa::print::ReportBand *qrbSummary;

private:
    DataSetSource m_rows;
};
