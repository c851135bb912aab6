#pragma once

#include "platform/print/Report.h"

#include <QHash>
#include <QWidget>
#include <memory>

namespace insa::data {
class DataSet;
}

// "급상여 명세서 출력": the pay statements on A4, one employee per page, laid out like the signed
// statement: the company's name, the title, boxed tables of the employee, the family and
// attendance counts, the leave balances, the allowances and deductions side by side with their
// totals, the net pay and the run's remark.
// The form fills whatever its rows carry: a field with a label "qrl" + its name prints there
// ("#,###.#" for numbers, so 0 prints nothing and a half day ".5"); the non-zero amounts of the
// fields "ALLW_..._AMT" and "DEDU_..._AMT" take the allowance and deduction lines 01 to 18 in the
// order of the fields, each line showing the text of the field just before the amount (the
// item's name) and the amount "#,##0". A 19th and further non-zero item of one side go into line
// 18 as "기타" with their sum, so that the printed items add up to the printed totals. The title
// of a page is its row's month and pay name when the row carries PAY_YM and PAY_NAME, else the
// caller's (SetTitle). The caller sets the remark qrrPAY_CONT, prints and frees the form.
class TfrmQDP170 : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSlots = 18;

    explicit TfrmQDP170(QWidget *parent = nullptr);
    ~TfrmQDP170() override;

    // The rows to print: a cursor of its own over the caller's rows.
    void SetRows(const insa::data::DataSet &rows);
    // The title of the pages whose rows name no run: the month 'YYYYMM' and the pay name.
    void SetTitle(const QString &month, const QString &payName);
    // The label texts of the current row of `rows`, by label name (labels without data absent).
    QHash<QString, QString> StatementTexts(const insa::data::DataSet &rows) const;

    insa::print::Report qrpDef;
    std::unique_ptr<insa::data::DataSet> cdsDef;
    insa::print::ReportBand *DetailBand1 = nullptr;
    insa::print::ReportItem *qrlCompany = nullptr;
    insa::print::ReportItem *qrrPAY_CONT = nullptr;

private:
    void qrpDefBeforePrint();

    QString m_title;
    QStringList m_dataLabels;
    std::unique_ptr<insa::print::TableSource> m_statements;
};
