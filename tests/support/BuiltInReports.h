#pragma once

// Test helpers for the built-in reports: a made report's rows as text, and its first page as a
// PDF's text with a picture of it for looking at the layout.

#include "platform/report/BuiltInReport.h"
#include "platform/report/TableReport.h"
#include "tests/platform/print/PdfText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>

namespace insa::test {

// The rows of a made report, each "kind|field|field..." (without the kind when `withKind` is
// false); none when the report was refused.
inline QStringList reportRows(report::BuiltInResult &made, const QStringList &fields, bool withKind = true)
{
    QStringList out;
    if (!made.source || !made.source->first())
        return out;
    do {
        QStringList row;
        if (withKind)
            row << made.source->fieldText(report::kRowKindField);
        for (const QString &f : fields)
            row << made.source->fieldText(f);
        out << row.join(u'|');
    } while (made.source->next());
    return out;
}

// The text of the report's first page as a PDF; the page is also written as
// report_<definition without ".mrd">.png (writePagePng).
inline QString firstPageText(report::BuiltInResult &made, QString definition)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    if (!made.report || !made.report->exportPdf(path))
        return {};
    definition.chop(4);
    writePagePng(*made.report, 0, QStringLiteral("report_") + definition);
    return pdfPageTexts(path).value(0);
}

// The texts of a prepared page's items named with `prefix` that do not stand whole in their boxes
// as printed at 300 dpi (one line within the box's width, a wrapped text within its height), each
// "name \"text\"".
inline QStringList overflowingTexts(const print::Report &report, int page, const QString &prefix)
{
    QImage paper(8, 8, QImage::Format_RGB32);
    paper.setDotsPerMeterX(qRound(300 / 0.0254));
    paper.setDotsPerMeterY(qRound(300 / 0.0254));
    QStringList out;
    for (const print::Report::PlacedItem &placed : report.pages().at(page).items) {
        if (!placed.item->name().startsWith(prefix) || placed.text.isEmpty())
            continue;
        const QFontMetricsF metrics(placed.item->font(), &paper);
        const QRectF box(0, 0, placed.rect.width() * 300 / 25.4, placed.rect.height() * 300 / 25.4);
        const bool fits = placed.item->wordWrap()
            ? metrics.boundingRect(box, Qt::TextWordWrap, placed.text).height() <= box.height()
            : metrics.horizontalAdvance(placed.text) <= box.width();
        if (!fits)
            out << QStringLiteral("%1 \"%2\"").arg(placed.item->name(), placed.text);
    }
    return out;
}

} // namespace insa::test
