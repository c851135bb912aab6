#pragma once

#include "platform/print/Report.h"

#include <QHash>
#include <QWidget>
#include <memory>

namespace insa::data {
class DataSet;
}

// "급상여 명세서 출력": the pay statements on pre-printed continuous stationery (228.6 x 139.3 mm),
// one employee per page. Only data is printed; frame, headings and captions are on the paper.
// The form fills whatever its rows carry: a field with a label "qrl" + its name prints there
// ("#,###.#" for numbers, so 0 prints nothing and a half day ".5"); the non-zero amounts of the
// fields "ALLW_..._AMT" and "DEDU_..._AMT" take the allowance and deduction slots 01 to 18 in the
// order of the fields, each slot showing the text of the field just before the amount (the
// item's name) and the amount "#,##0". A 19th and further non-zero item of one side go into slot
// 18 as "기타" with their sum, so that the printed items add up to the printed totals. The
// caller sets qrlTitle and the remark qrrPAY_CONT, prints and frees the form.
class TfrmQDP170 : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSlots = 18;

    explicit TfrmQDP170(QWidget *parent = nullptr);
    ~TfrmQDP170() override;

    // The rows to print: a cursor of its own over the caller's rows.
    void SetRows(const insa::data::DataSet &rows);
    // The label texts of the current row of `rows`, by label name (labels without data absent).
    QHash<QString, QString> StatementTexts(const insa::data::DataSet &rows) const;

    insa::print::Report qrpDef;
    std::unique_ptr<insa::data::DataSet> cdsDef;
    insa::print::ReportBand *DetailBand1 = nullptr;
    insa::print::ReportItem *qrlTitle = nullptr;
    insa::print::ReportItem *qrrPAY_CONT = nullptr;

    // The font of every text: the workstation setting [Print] StatementFont of insa.ini, by
    // default a Korean monospaced font.
    static QString StatementFontFamily();

private:
    void qrpDefBeforePrint();

    QStringList m_dataLabels;
    std::unique_ptr<insa::print::TableSource> m_statements;
};
