#pragma once

#include "framework/print/ZZP010.h"

#include <QPointer>
#include <functional>

namespace insa::data {
class DataSet;
}

namespace insa::attendance {

// The font of the daily-status prints.
QFont StatusPrintFont(int points, bool bold = false);

// The rows of a caller's dataset for a daily-status print: the first `count` rows (all when
// negative) by the display text of their fields, with values the print form computes itself
// (`computed` returns a null string for a field it does not compute). The dataset's cursor does
// not move.
class StatusPrintRows : public print::RecordSource
{
public:
    using Computed = std::function<QString(int row, const QString &field)>;

    StatusPrintRows(data::DataSet *rows, Computed computed = {});
    void setCount(int count) { m_count = count; }
    int rowCount() const;

    bool first() override;
    bool next() override;
    QString fieldText(const QString &name) const override;
    // The display text of a field on a row ("" for an unknown field or row).
    QString text(int row, const QString &field) const;
    // The computed value of a field, else its display text.
    QString value(int row, const QString &field) const;

private:
    QPointer<data::DataSet> m_rows;
    Computed m_computed;
    int m_count = -1;
    int m_row = -1;
};

} // namespace insa::attendance

// The daily attendance report by kind ("출근 보고서 (집계)"), A4 portrait: one line per attendance
// kind with staff and labourers by sex; the last two rows of the data (the total and the head
// count) close the table, the total with a line above, the head count between two lines. The
// staff columns add the two staff groups of the data by sex, so that they add up to the total.
class TfrmQBP141 : public TfrmZZP010
{
    Q_OBJECT
public:
    // `rows`: WORK_KIND_NAME, EMP_M_02_CNT, EMP_F_02_CNT, EMP_M_03_CNT, EMP_F_03_CNT, EMP_T_CNT,
    // LAB_M_CNT, LAB_F_CNT, LAB_T_CNT, TOT_T_CNT, the total and the head count last.
    explicit TfrmQBP141(insa::data::DataSet *rows, QWidget *parent = nullptr);

    void qrpReportBeforePrint() override;

    insa::print::ReportBand *qrbColumnHeader;
    insa::print::ReportBand *qrbDetail;
    insa::print::ReportBand *qrbSummary;

private:
    insa::attendance::StatusPrintRows m_rows;
};
