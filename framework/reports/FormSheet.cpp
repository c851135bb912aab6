/*
 * Draws form cells on a report band and assembles the report with its records. A framed cell is
 * two band items, a rectangle and then a text, field or sum inside it; the drawing methods that
 * return an item return the inner one, so a caller can adjust the content but not the frame.
 * formReport and formResult stand at the two ends: one creates the report, the other hands it over
 * with its rows.
 */
#include "framework/reports/FormSheet.h"

#include "platform/print/RecordSource.h"
#include "platform/report/TableReport.h"

#include <QPen>

namespace insa::reports {

QString FormSheet::nextName(const char *prefix)
{
    // One counter serves all prefixes, so the first caption on a band "Detail" makes
    // "qrsCellDetail1" and "qrlCaptionDetail2". It belongs to the sheet, not the band: a second
    // sheet on the same band would start again at 1.
    return QLatin1String(prefix) + m_band->name() + QString::number(++m_count);
}

void FormSheet::box(double x, double y, double w, double h, double pen)
{
    m_band->addShape(nextName("qrsBox"), QRectF(x, y, w, h), QPen(Qt::black, pen), Qt::NoBrush);
}

print::ReportItem *FormSheet::caption(
    double x, double y, double w, double h, const QString &text, double points, Qt::Alignment alignment, bool shaded)
{
    m_band->addShape(nextName("qrsCell"), QRectF(x, y, w, h), QPen(Qt::black, 0.2),
        shaded ? QBrush(QColor(232, 232, 232)) : QBrush(Qt::NoBrush));
    // The text is inset by 0.8 mm on both sides, hence 1.6 off the width, to keep it clear of the
    // frame.
    print::ReportItem *item = m_band->addLabel(
        nextName("qrlCaption"), QRectF(x + 0.8, y, w - 1.6, h), text, report::reportFont(points), alignment);
    item->setWordWrap(true);
    return item;
}

print::ReportItem *FormSheet::text(
    double x, double y, double w, double h, const QString &text, double points, Qt::Alignment alignment, bool bold)
{
    print::ReportItem *item
        = m_band->addLabel(nextName("qrlText"), QRectF(x, y, w, h), text, report::reportFont(points, bold), alignment);
    item->setWordWrap(true);
    return item;
}

print::ReportItem *FormSheet::field(
    double x, double y, double w, double h, const QString &field, bool amount, double points)
{
    m_band->addShape(nextName("qrsCell"), QRectF(x, y, w, h), QPen(Qt::black, 0.2), Qt::NoBrush);
    // Named after its field, without the counter: field "AMT" becomes item "qrdAMT", and its sum
    // "qrtAMT".
    print::ReportItem *item = m_band->addField(QStringLiteral("qrd") + field, QRectF(x + 0.8, y, w - 1.6, h), field,
        report::reportFont(points), amount ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    if (amount)
        item->setFormat(QStringLiteral("#,##0"));
    return item;
}

print::ReportItem *FormSheet::sum(double x, double y, double w, double h, const QString &field, double points)
{
    m_band->addShape(nextName("qrsCell"), QRectF(x, y, w, h), QPen(Qt::black, 0.2), Qt::NoBrush);
    return m_band->addSum(QStringLiteral("qrt") + field, QRectF(x + 0.8, y, w - 1.6, h), field, QStringLiteral("#,##0"),
        report::reportFont(points, true));
}

std::unique_ptr<print::Report> formReport(const QString &title, const QString &programId, print::RecordSource *source)
{
    auto report = std::make_unique<print::Report>();
    report->setTitle(title);
    report->setProgramId(programId);
    report->setSource(source);
    return report;
}

report::BuiltInResult formResult(std::unique_ptr<print::Report> report, std::unique_ptr<print::TableSource> rows)
{
    // The report refers to its source only by pointer, so the rows travel in the same result and
    // stay alive with it.
    report::BuiltInResult result;
    result.report = std::move(report);
    result.source = std::move(rows);
    return result;
}

} // namespace insa::reports
