/*
 * Fits the inherited title and footer items to wide paper. Each change of page, margins or zoom
 * must be followed by fitToPaper, which moves the items by the difference from the width it last
 * saw in m_width.
 */
#include "framework/print/LedgerPrintForm.h"

#include <algorithm>

using insa::print::ReportBand;
using insa::print::ReportItem;

// The base constructor has already placed the items when m_width is read, so m_width starts as the
// width of that layout.
LedgerPrintForm::LedgerPrintForm(const QString &formName, const QMarginsF &margins)
    : TfrmZZP020(formName)
    , m_width(qrpReport.designWidth())
{
    // Ledger paper, standing in landscape shape.
    qrpReport.setPageSize(QPageSize(QSizeF(279.4, 431.8), QPageSize::Millimeter, QStringLiteral("Ledger")));
    qrpReport.setOrientation(QPageLayout::Landscape);
    qrpReport.setMargins(margins);
    fitToPaper();
}

void LedgerPrintForm::setA3(double sideMargins)
{
    qrpReport.setPageSize(QPageSize(QPageSize::A3));
    qrpReport.setOrientation(QPageLayout::Landscape);
    const QMarginsF m = qrpReport.margins();
    qrpReport.setMargins(QMarginsF(sideMargins, m.top(), sideMargins, m.bottom()));
    fitToPaper();
}

void LedgerPrintForm::fitToPaper()
{
    const double width = qrpReport.designWidth();
    const double shift = width - m_width;
    // Centred items move by half the change and right-hand ones by all of it: 40 mm more width
    // moves them 20 and 40 mm.
    for (ReportItem *i : { qrsTitleShadow, qrsTitle, qrlTitle, qrlPageCurrent, qrlPageSlash, qrlPageTotal })
        i->setRect(i->rect().translated(shift / 2, 0));
    for (ReportItem *i : { qriLogo, qrlCompany, qrlCompanyEng })
        i->setRect(i->rect().translated(shift, 0));
    m_width = width;
}

void LedgerPrintForm::addHeadCount(ReportBand *band, const QString &prefix, const QString &caption,
    const QRectF &captionRect, const QRectF &countRect, const QRectF &unitRect, const QFont &font)
{
    band->addLabel(prefix + QStringLiteral("CountCaption"), captionRect, caption, font, Qt::AlignCenter);
    band->addCount(prefix + QStringLiteral("Count"), countRect, font);
    band->addLabel(prefix + QStringLiteral("CountUnit"), unitRect, QStringLiteral("명"), font);
}

void LedgerPrintForm::fitZoom(double designWidth)
{
    // The cast drops the fraction so that lines never come out too wide: 391 mm for a 400 mm
    // design gives 97, not 98.
    qrpReport.setZoom(std::min(100, int(qrpReport.contentWidth() * 100 / designWidth)));
    fitToPaper();
}
