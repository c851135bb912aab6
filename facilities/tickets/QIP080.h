#pragma once

#include "platform/print/Report.h"

#include <QImage>
#include <QWidget>
#include <memory>

namespace insa::data {
class DataSet;
}

// The family facility passes as printed: A4 landscape, two passes to a page (the upper and the
// lower one, each in a double-ruled frame, a cut line between them); after an odd last pass the
// lower half stays empty. Each pass shows the year of its number in the title, the team and the
// employee, the facilities with their check boxes, the notes, "NO :" with the number and the
// company's logo. The form is never shown; the caller fills it, prints and frees it.
class TfrmQIP080 : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmQIP080(QWidget *parent = nullptr);
    ~TfrmQIP080() override;

    insa::print::Report qrpDef;
    // The passes to print (ISSU_NO), a clone of the caller's rows.
    std::unique_ptr<insa::data::DataSet> cdsDef;
    // Set by the caller before printing.
    QString TeamName;
    QString EmpName;
    // The picture on every pass (the company's logo; none when not configured).
    QImage Picture;

    insa::print::ReportBand *qrbUpper = nullptr;
    insa::print::ReportBand *qrbLower = nullptr;

private:
    void addPass(insa::print::ReportBand *band, const QString &prefix, bool cutLine);
    void qrpDefBeforePrint();

    std::unique_ptr<insa::print::TableSource> m_passes;
};
