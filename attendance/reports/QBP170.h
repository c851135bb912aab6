#pragma once

#include "framework/print/DataSetSource.h"
#include "platform/print/Report.h"

#include <QStringList>
#include <QWidget>

struct WeeklyHeadcountSettings;

namespace insa::data {
class DataSet;
}

// The printed weekly headcount report ("주간보고"): A4 portrait, one row per HR department and
// accounting department, grouped by team, with HR-department subtotals (printed only for the
// departments the settings name), team totals and the grand total. The caller hands over its rows
// (SetData), sets the four header texts and the zoom, and previews or prints qrpReport.
//
// Items of a figure are named by the field: qrl + field on the row, qrlGroup2 + field in the
// HR-department subtotal, qrlGroup + field in the team total, qrlTot + field in the grand total.
class TfrmQBP170 : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmQBP170(QWidget *parent = nullptr);

    // The figure fields of a row, in column order.
    static const QStringList &Figures();

    // The print form's own cursor over the caller's rows, at the first row.
    void SetData(const insa::data::DataSet &rows);
    // The subtotal departments and the team-name rules.
    void ApplySettings(const WeeklyHeadcountSettings &settings);

    insa::print::Report qrpReport;
    insa::data::DataSet *cdsDef = nullptr;

    insa::print::ReportItem *SEARCH_DATE;
    insa::print::ReportItem *print_date;
    insa::print::ReportItem *current_title;
    insa::print::ReportItem *last_title;

    insa::print::ReportBand *qrbGrpFoot; // team total
    insa::print::ReportBand *QRBand2; // HR-department subtotal
    insa::print::ReportBand *QRBand1; // grand total

private:
    // The rows of cdsDef with the team label of each row (TEAM_LABEL): the team's name on its
    // first row, always on rows of one HR department and never on rows of another.
    class Rows : public DataSetSource
    {
    public:
        bool first() override;
        bool next() override;
        QString fieldText(const QString &name) const override;

        QString alwaysDept;
        QString neverDept;

    private:
        int m_row = 0;
    };

    void buildBands();

    Rows m_rows;
};
