#pragma once

#include "framework/print/ZZP020.h"

// The base of the wide ledger print forms (the pay ledgers of staff and labourers): Ledger paper
// (431.8 × 279.4 mm, the long side across) or A3 landscape with side margins the form chooses,
// the title box and the footer's page numbers kept centred and the company on the right after a
// change of paper, and the head-count lines of the group footers and the summary.
class LedgerPrintForm : public TfrmZZP020
{
    Q_OBJECT
public:
    // A3 landscape with these side margins (mm) instead of Ledger paper.
    void setA3(double sideMargins = 40);

    // The head count of a footer or summary: `caption` ("합계 인원", "총계 인원"), the number of
    // records and "명", as the items <prefix>CountCaption, <prefix>Count and <prefix>CountUnit.
    static void addHeadCount(insa::print::ReportBand *band, const QString &prefix, const QString &caption,
        const QRectF &captionRect, const QRectF &countRect, const QRectF &unitRect, const QFont &font);

    // The bands of the ledgers: the column header, the group header and footer (forms with
    // groups), one detail band and the summary.
    insa::print::ReportBand *qrbColumnHeader = nullptr;
    insa::print::ReportBand *qrbGroupHeader = nullptr;
    insa::print::ReportBand *DetailBand1 = nullptr;
    insa::print::ReportBand *qrbGrpFoot = nullptr;
    insa::print::ReportBand *QRBand1 = nullptr;

protected:
    // Ledger paper with these margins (mm).
    LedgerPrintForm(const QString &formName, const QMarginsF &margins);

    // Moves the title box and the footer's items after a change of the content width.
    void fitToPaper();
    // Reduces the bands (whole per cent) so that lines `designWidth` mm wide fit the paper.
    void fitZoom(double designWidth);

private:
    double m_width;
};
