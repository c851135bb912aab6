/*
 * Builds a tabular print report from a layout description and a record source. tableReport() first
 * settles the paper, the zoom and the working width, then adds the page header, the column
 * headings, three alternative row bands and an optional summary. addCells() lays the same columns
 * into the headings and each row band, so the boxes line up down the page. Positions and sizes are
 * in millimetres.
 */
#include "platform/report/TableReport.h"

#include <QFont>
#include <QPen>

#include <cmath>

namespace insa::report {

using print::ReportBand;
using print::ReportItem;

QFont reportFont(double points, bool bold)
{
    QFont font(QStringLiteral("Noto Sans CJK KR"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

namespace {

constexpr double kRowHeight = 6;
constexpr double kLineHeight = 5;

// The cells of one row band: a boxed text per column.
void addCells(ReportBand *band, const QList<TableColumn> &columns, const QString &prefix, bool heading, bool bold,
    const QBrush &fill)
{
    const QPen line(Qt::black, 0.2);
    double x = 0;
    for (const TableColumn &c : columns) {
        const QRectF cell(x, 0, c.width, band->height());
        // Item names join the prefix and the field: PAY under "qrd" gives "qrdPAYBox" and
        // "qrdPAY", and the prefix keeps the bands apart.
        band->addShape(prefix + c.field + QStringLiteral("Box"), cell, line, fill);
        const QRectF text = cell.adjusted(1, 0, -1, 0);
        const QFont font = reportFont(8, bold || heading);
        if (heading) {
            band->addLabel(prefix + c.field, text, c.title, font, Qt::AlignCenter);
        } else {
            ReportItem *item = band->addField(prefix + c.field, text, c.field, font,
                c.amount || c.figure ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            // An amount uses its fixed format even when the column has one of its own. A format on
            // a column that is neither amount nor figure still applies but leaves the text
            // left-aligned.
            if (c.amount)
                item->setFormat(QStringLiteral("#,##0"));
            else if (!c.format.isEmpty())
                item->setFormat(c.format);
        }
        x += c.width;
    }
}

} // namespace

std::unique_ptr<print::Report> tableReport(const TableLayout &layout, print::RecordSource *source)
{
    auto report = std::make_unique<print::Report>();
    report->setOrientation(layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    report->setTitle(layout.title);
    report->setProgramId(layout.programId);
    report->setSource(source);
    double tableWidth = 0;
    for (const TableColumn &c : layout.columns)
        tableWidth += c.width;
    // The zoom is rounded down so that the table still fits: 270 mm on 190 mm of paper is 70.37,
    // so 70, which makes 189 mm; 71 would make 191.7 mm. A narrower table leaves the zoom alone.
    if (tableWidth > report->contentWidth())
        report->setZoom(int(std::floor(report->contentWidth() * 100.0 / tableWidth)));
    // Header and footer items are placed from the right edge, so the width must reach at least as
    // far as the table.
    const double width = std::max(report->designWidth(), tableWidth);

    // Three header lines give 18 + 15 = 33 mm; the last one starts at 16 + 10 = 26 and ends at 31,
    // leaving 2 mm free below.
    ReportBand *header = report->addBand(
        ReportBand::PageHeader, QStringLiteral("PageHeader"), 18 + kLineHeight * layout.headerLines.size());
    header->addLabel(QStringLiteral("qrlCompany"), QRectF(0, 0, width / 2, kLineHeight), layout.company, reportFont(9));
    header->addLabel(QStringLiteral("qrlPage"), QRectF(width - 40, 0, 17, kLineHeight), QStringLiteral("page"),
        reportFont(8), Qt::AlignRight | Qt::AlignVCenter);
    header->addSystem(QStringLiteral("qrsPageNumber"), QRectF(width - 22, 0, 9, kLineHeight), ReportItem::PageNumber,
        reportFont(8), Qt::AlignRight | Qt::AlignVCenter);
    header->addLabel(QStringLiteral("qrlPageOf"), QRectF(width - 13, 0, 4, kLineHeight), QStringLiteral("/"),
        reportFont(8), Qt::AlignCenter);
    header->addSystem(
        QStringLiteral("qrsPageCount"), QRectF(width - 9, 0, 9, kLineHeight), ReportItem::PageCount, reportFont(8));
    header->addLabel(
        QStringLiteral("qrlTitle"), QRectF(0, 5, width, 10), layout.title, reportFont(15, true), Qt::AlignCenter);
    for (qsizetype i = 0; i < layout.headerLines.size(); ++i)
        header->addLabel(QStringLiteral("qrlHeader%1").arg(i + 1), QRectF(0, 16 + kLineHeight * i, width, kLineHeight),
            layout.headerLines.at(i), reportFont(8.5));

    ReportBand *headings = report->addBand(ReportBand::ColumnHeader, QStringLiteral("ColumnHeader"), kRowHeight + 1);
    addCells(headings, layout.columns, QStringLiteral("qrh"), true, true, QColor(225, 225, 225));

    ReportBand *detail = report->addBand(ReportBand::Detail, QStringLiteral("Detail"), kRowHeight);
    // The three Detail bands have the same columns and differ in the ROW_KIND value they print
    // for, so a record with another value matches none of them.
    detail->setPrintWhen(kRowKindField, { QString() });
    addCells(detail, layout.columns, QStringLiteral("qrd"), false, false, Qt::NoBrush);
    ReportBand *subtotal = report->addBand(ReportBand::Detail, QStringLiteral("Subtotal"), kRowHeight);
    subtotal->setPrintWhen(kRowKindField, { kSubtotalRow });
    addCells(subtotal, layout.columns, QStringLiteral("qrs"), false, true, QColor(240, 240, 240));
    ReportBand *total = report->addBand(ReportBand::Detail, QStringLiteral("Total"), kRowHeight);
    total->setPrintWhen(kRowKindField, { kTotalRow });
    addCells(total, layout.columns, QStringLiteral("qrt"), false, true, QColor(215, 215, 215));

    // A caption alone is enough for the picture block, which then still draws its box.
    const bool picture = !layout.footerPicture.isNull() || !layout.footerPictureCaption.isEmpty();
    if (!layout.footerLines.isEmpty() || picture) {
        // Two footer lines with a picture give 4 + 10 + 24 = 38 mm: the block starts at 14, its
        // box ends at 34 and 4 mm remain.
        ReportBand *summary = report->addBand(ReportBand::Summary, QStringLiteral("Summary"),
            4 + kLineHeight * layout.footerLines.size() + (picture ? 24 : 0));
        for (qsizetype i = 0; i < layout.footerLines.size(); ++i)
            summary->addLabel(QStringLiteral("qrlFooter%1").arg(i + 1),
                QRectF(0, 4 + kLineHeight * i, width, kLineHeight), layout.footerLines.at(i), reportFont(8.5));
        if (picture) {
            const double top = 4 + kLineHeight * layout.footerLines.size();
            summary->addLabel(QStringLiteral("qrlPictureCaption"), QRectF(width - 90, top, 40, 20),
                layout.footerPictureCaption, reportFont(9), Qt::AlignRight | Qt::AlignVCenter);
            summary->addShape(
                QStringLiteral("qrsPictureBox"), QRectF(width - 45, top, 45, 20), QPen(Qt::black, 0.2), Qt::NoBrush);
            summary->addPicture(
                QStringLiteral("qriPicture"), QRectF(width - 44, top + 1, 43, 18), layout.footerPicture);
        }
    }
    return report;
}

} // namespace insa::report
