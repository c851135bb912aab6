#pragma once

#include "platform/print/RecordSource.h"
#include "platform/print/ReportBand.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace insa::print {

// A banded report: bands of items, laid out over the records of a source into pages, then
// painted on the preview, a printer, a PDF file or an image.
class Report
{
public:
    // An item as it comes out on a page: its place on the page (mm) and its resolved text.
    struct PlacedItem
    {
        const ReportItem *item;
        QRectF rect;
        QString text;
    };
    struct Page
    {
        QList<PlacedItem> items;
        // The texts of the page in placing order, for look-ups by item name.
        QString text(const QString &itemName) const;
    };

    Report();

    QPageLayout::Orientation orientation() const { return m_orientation; }
    void setOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }
    QPageSize pageSize() const { return m_pageSize; }
    void setPageSize(const QPageSize &size) { m_pageSize = size; }
    QMarginsF margins() const { return m_margins; }
    void setMargins(const QMarginsF &margins) { m_margins = margins; }
    // The scale of the bands on the paper in per cent (10 to 400, default 100): at 70 a band
    // designed 270 mm wide fills the 190 mm between the margins of A4 portrait. Item places,
    // band heights and the placed rectangles of pages are design millimetres; the margins stay
    // those of the paper.
    int zoom() const { return m_zoom; }
    void setZoom(int percent) { m_zoom = std::clamp(percent, 10, 400); }
    // The width between the margins in design millimetres at the zoom.
    double designWidth() const { return contentWidth() * 100.0 / m_zoom; }
    // The page size in mm for the orientation, and the width between the margins.
    QSizeF paperSize() const;
    double contentWidth() const;

    ReportBand *addBand(ReportBand::Kind kind, const QString &name, double height);
    ReportBand *band(const QString &name) const;
    const std::vector<std::unique_ptr<ReportBand>> &bands() const { return m_bands; }
    // Finds an item of any band by name.
    ReportItem *item(const QString &name) const;

    // The records (not owned); none prints the title, headers, summary and footer on one page.
    void setSource(RecordSource *source) { m_source = source; }
    QString programId() const { return m_programId; }
    void setProgramId(const QString &id) { m_programId = id; }
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    // The print date and time shown by the date items; taken when prepare() runs unless set.
    void setPrintDateTime(const QDateTime &when) { m_printDateTime = when; }

    // Copies of the whole report that print() makes (at least 1). A printer that makes copies by
    // itself is told the count; on one that cannot (a PDF file) the pages are painted that often.
    int copies() const { return m_copies; }
    void setCopies(int copies) { m_copies = copies < 1 ? 1 : copies; }
    // Called at the start of prepare(), before any band is laid out.
    std::function<void()> beforePrint;
    // The picture of a record: a picture item given a field (setField) shows pictureOf(the
    // field's text of the record), nothing without one.
    std::function<QImage(const QString &key)> pictureOf;

    // A bundle of documents printed as one: `next`, laid out over its own records, follows this
    // report's pages (and those appended before it), its pages numbered and counted on their own;
    // the bundle owns both (a notice to each employee of a department).
    void append(std::unique_ptr<Report> next, std::unique_ptr<RecordSource> records);

    // Lays out the pages (those of the appended documents after this report's own); returns
    // their count.
    int prepare();
    int pageCount() const { return int(m_pages.size()); }
    const QList<Page> &pages() const { return m_pages; }

    // Paints a prepared page on a device whose painter origin is the paper's corner.
    void paintPage(QPainter &painter, int index) const;
    // Prepares and writes all pages as a PDF file; false when the file cannot be written.
    bool exportPdf(const QString &path);
    // Prepares when needed and paints one page as an image at the resolution.
    QImage renderPage(int index, int dpi = 96);
    // Prepares and prints on the printer as it is set up; false when the job could not be
    // started or did not complete.
    bool print(QPrinter &printer);
    // The printer dialog (through the Dialogs service), then printing; false when cancelled or
    // when the printer or the file chosen refused the job.
    bool printWithDialog(QWidget *parent, QPrinter &printer);
    // Qt's print preview of the report, at a readable size in the middle of the screen; returns
    // when the preview closes.
    void preview(QWidget *parent);

private:
    void paintAll(QPagedPaintDevice &device, QPainter &painter);
    // Gives the glyphs of the written PDF the characters drawn (PdfTextMap.h).
    bool mendPdfText(const QString &path) const;

    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QPageSize m_pageSize = QPageSize(QPageSize::A4);
    QMarginsF m_margins = QMarginsF(10, 10, 10, 10);
    std::vector<std::unique_ptr<ReportBand>> m_bands;
    RecordSource *m_source = nullptr;
    QString m_programId;
    QString m_title;
    QDateTime m_printDateTime;
    int m_copies = 1;
    int m_zoom = 100;
    QList<Page> m_pages;
    qsizetype m_ownPages = 0; // the pages of this report's own bands, before the appended ones'
    struct Appended
    {
        std::unique_ptr<RecordSource> records;
        std::unique_ptr<Report> report;
    };
    std::vector<Appended> m_appended;
};

} // namespace insa::print
