/*
 * Lays the bands of a report out on pages and paints these on a printer, into a PDF file or into
 * an image. prepare() reads the source once into memory, and Layouter turns bands and records into
 * placed items with finished texts and places in millimetres; paintPage() converts them to the
 * device. Printing and PDF export prepare anew, while renderPage() reuses pages already laid out.
 * Placed items point to the items of the bands, so the bands must outlive the pages. An appended
 * report lays out and paints its own pages, which follow the report's own.
 */
#include "platform/print/Report.h"

#include "platform/data/Format.h"
#include "platform/print/PdfTextMap.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/WindowPlacement.h"

#include <QHash>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>

namespace insa::print {

namespace {

using Record = QHash<QString, QString>;

// Places bands on pages from top to bottom; the page footer takes the bottom of every page.
class Layouter
{
public:
    Layouter(const Report &report, const QList<ReportBand *> &bands, const QDateTime &when)
        : m_report(report)
        , m_bands(bands)
        , m_when(when)
    {
        // Design millimetres: the paper grows as the zoom shrinks the bands.
        const double scale = 100.0 / report.zoom();
        // At zoom 50 the scale is 2: A4 paper of 210 x 297 mm is laid out as 420 x 594, and
        // paintPage() halves it again. The zoom must be above 0.
        const QSizeF paper = report.paperSize() * scale;
        m_left = report.margins().left() * scale;
        m_top = report.margins().top() * scale;
        // Records end above the page footers, whose height is set aside here for every page.
        m_bottom = paper.height() - report.margins().bottom() * scale - height(ReportBand::PageFooter);
    }

    // Each record prints the headers of the groups it opens, its detail bands and then the footers
    // of the groups it ends. Without records the title, the headers, the summary and the page
    // footer are still laid out.
    QList<Report::Page> run(const QList<Record> &records)
    {
        m_records = &records;
        startPage(true, records.isEmpty() ? Record() : records.first());
        QList<QString> groupValues;
        // Both lists keep the order in which the bands were added, so an outer group has to be
        // added before its inner ones.
        const QList<ReportBand *> headers = of(ReportBand::GroupHeader);
        const QList<ReportBand *> footers = of(ReportBand::GroupFooter);
        // The first record of each footer's running group.
        QHash<ReportBand *, qsizetype> groupStart;
        for (qsizetype r = 0; r < records.size(); ++r) {
            const Record &record = records.at(r);
            // A change in an outer group restarts every inner group.
            bool restart = r == 0;
            for (ReportBand *h : headers) {
                // For record 0 `restart` is already true, which keeps at(r - 1) from being
                // evaluated. Once true it stays so for the inner headers: if the outer value
                // changes and the inner one does not, both headers print.
                restart = restart || record.value(h->groupField()) != records.at(r - 1).value(h->groupField());
                if (restart)
                    place(h, record);
            }
            // The range r..r makes a sum or count in a detail band cover this record alone.
            for (ReportBand *d : of(ReportBand::Detail))
                if (d->printsFor(record.value(d->printWhenField())))
                    place(d, record, r, r);
            const bool last = r + 1 == records.size();
            // Footers close inner groups first.
            QList<ReportBand *> closing;
            bool ends = last;
            for (ReportBand *f : footers) {
                // `ends` is true from the start for the last record, so at(r + 1) is never read
                // past the end.
                ends = ends || record.value(f->groupField()) != records.at(r + 1).value(f->groupField());
                if (ends)
                    closing.prepend(f);
            }
            for (ReportBand *f : closing) {
                // With groups of records 0 to 2 and 3 to 4, the first footer adds up 0..2 and
                // moves its start to 3, the second adds up 3..4. The start moves even when the
                // footer is not printed; otherwise the next sum would include the skipped group.
                const qsizetype from = groupStart.value(f, 0);
                groupStart.insert(f, r + 1);
                if (f->printsFor(record.value(f->printWhenField())))
                    place(f, record, from, r);
            }
        }
        const Record none;
        // The summary adds up all records but gets an empty one as its own, so its field items
        // stay blank and items with a print-when field are left out.
        for (ReportBand *s : of(ReportBand::Summary))
            place(s, none, 0, records.size() - 1);
        finishPage();
        // The page count is known only now.
        const QString count = QLocale(QLocale::English).toString(m_pages.size());
        // The count covers the pages of this layout alone; an appended report runs its own
        // Layouter and counts for itself.
        for (Report::Page &page : m_pages)
            for (Report::PlacedItem &placed : page.items)
                if (placed.item->kind() == ReportItem::System && placed.item->systemValue() == ReportItem::PageCount)
                    placed.text = count;
        return m_pages;
    }

private:
    QList<ReportBand *> of(ReportBand::Kind kind) const
    {
        QList<ReportBand *> out;
        for (ReportBand *b : m_bands)
            if (b->kind() == kind)
                out << b;
        return out;
    }
    double height(ReportBand::Kind kind) const
    {
        double h = 0;
        for (ReportBand *b : of(kind))
            h += b->height();
        return h;
    }

    // Page and column headers show the fields of the record that opens the page.
    void startPage(bool first, const Record &record)
    {
        m_pages << Report::Page();
        m_y = m_top;
        const Record none;
        if (first)
            for (ReportBand *b : of(ReportBand::Title))
                put(b, none);
        // Headers go through put(), not place(): place() may itself start a page, and it would
        // mark the page as holding records.
        for (ReportBand *b : of(ReportBand::PageHeader))
            put(b, record);
        for (ReportBand *b : of(ReportBand::ColumnHeader))
            put(b, record);
    }

    void finishPage()
    {
        // Jumping to the reserved strip puts the footer at the same height however full the page
        // is.
        m_y = m_bottom;
        const Record none;
        for (ReportBand *b : of(ReportBand::PageFooter))
            put(b, none);
    }

    // A band that does not fit goes to the next page, unless the page is still empty of records
    // (a band taller than a page is printed cut rather than looping).
    // `from` and `to` are the records whose values the band's sum items add up.
    void place(ReportBand *band, const Record &record, qsizetype from = 0, qsizetype to = -1)
    {
        // The tolerance absorbs rounding: three bands of 0.1 mm add up to 0.30000000000000004,
        // which would not fit a space of 0.3. A band that asks for a new page stays on one without
        // records, so no page is left with headers only.
        if ((band->startsNewPage() || m_y + band->height() > m_bottom + 1e-6) && m_placedOnPage) {
            finishPage();
            startPage(false, record);
            m_placedOnPage = false;
        }
        put(band, record, from, to);
        m_placedOnPage = true;
    }

    void put(ReportBand *band, const Record &record, qsizetype from = 0, qsizetype to = -1)
    {
        const double left = m_left;
        Report::Page &page = m_pages.last();
        for (const auto &item : band->items()) {
            // An item with a print-when field appears only where that field of the record has a
            // text.
            if (!item->isVisible()
                || (!item->printWhenField().isEmpty() && record.value(item->printWhenField()).isEmpty()))
                continue;
            Report::PlacedItem placed { item.get(), item->rect().translated(left, m_y), QString() };
            switch (item->kind()) {
            case ReportItem::Label:
                placed.text = item->text();
                break;
            case ReportItem::Field:
                placed.text = formatted(item->format(), record.value(item->field()));
                break;
            case ReportItem::Sum: {
                double sum = 0;
                // Without a range (0 to -1) the loop does not run, so a sum in a page header or
                // footer is 0.
                for (qsizetype r = from; r <= to && m_records && r < m_records->size(); ++r)
                    sum += numberOf(m_records->at(r).value(item->field()));
                // Without a format, ten decimals are written and the trailing zeros cut: 12.5
                // becomes "12.5000000000" and then "12.5".
                placed.text = item->format().isEmpty() ? QString::number(sum, 'f', 10).remove(trailingZeros())
                                                       : data::formatNumber(item->format(), sum);
                break;
            }
            case ReportItem::Count:
                // Records 3..4 count as 2, and a missing range (0 to -1) as 0. The English locale
                // groups thousands, as in "1,234".
                placed.text = QLocale(QLocale::English).toString(std::max<qsizetype>(0, to - from + 1));
                break;
            case ReportItem::System:
                placed.text = systemText(item->systemValue());
                break;
            case ReportItem::Picture:
                // A picture of the record: the field's text names it (Report::pictureOf).
                if (!item->field().isEmpty())
                    placed.text = record.value(item->field());
                break;
            case ReportItem::Shape:
                break;
            }
            page.items << placed;
        }
        // The band takes its full height even when items were left out, so the spacing of the rows
        // does not change.
        m_y += band->height();
    }

    QString systemText(ReportItem::SystemValue value) const
    {
        switch (value) {
        case ReportItem::PageNumber:
            // The page being filled is already in the list, so its size is the current page
            // number, from 1.
            return QLocale(QLocale::English).toString(m_pages.size());
        case ReportItem::PageCount:
            return QString(); // filled in after the last page
        case ReportItem::PrintDate:
            return m_when.toString(QStringLiteral("yyyy-MM-dd"));
        case ReportItem::PrintDateTime:
            return m_when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        case ReportItem::ProgramId:
            return m_report.programId();
        }
        return QString();
    }

    // A text that is no number adds 0 to a sum.
    static double numberOf(const QString &text) { return data::stripNumberText(text).toDouble(); }
    static const QRegularExpression &trailingZeros()
    {
        // Removes the point along with the zeros: "100.0000000000" becomes "100". It relies on the
        // decimals being there, since a bare "100" would be cut to "1".
        static const QRegularExpression re(QStringLiteral("\\.?0+$"));
        return re;
    }
    static QString formatted(const QString &format, const QString &text)
    {
        if (format.isEmpty())
            return text;
        bool ok = false;
        // A text that does not read as a number is printed unchanged, even when the item has a
        // format.
        const double value = data::stripNumberText(text).toDouble(&ok);
        return ok ? data::formatNumber(format, value) : text;
    }

    const Report &m_report;
    // Points to the list given to run() and is used by sums while the bands are placed.
    const QList<Record> *m_records = nullptr;
    double m_left = 0;
    QList<ReportBand *> m_bands;
    QDateTime m_when;
    QList<Report::Page> m_pages;
    double m_top = 0;
    double m_bottom = 0;
    // The top edge of the next band, in design millimetres.
    double m_y = 0;
    // Whether place() has put a band on the current page; titles, headers and footers do not
    // count.
    bool m_placedOnPage = false;
};

} // namespace

QString Report::Page::text(const QString &itemName) const
{
    // The first match wins, so for an item repeated with each record this is the topmost one on
    // the page.
    for (const PlacedItem &placed : items)
        if (placed.item->name() == itemName)
            return placed.text;
    return QString();
}

Report::Report() = default;

QSizeF Report::paperSize() const
{
    const QSizeF size = m_pageSize.size(QPageSize::Millimeter);
    return m_orientation == QPageLayout::Landscape ? size.transposed() : size;
}

double Report::contentWidth() const
{
    // In millimetres of the real paper; the zoom is not taken into account.
    return paperSize().width() - m_margins.left() - m_margins.right();
}

ReportBand *Report::addBand(ReportBand::Kind kind, const QString &name, double height)
{
    // The report owns the band. The pointer returned stays valid when more bands are added, since
    // only the unique_ptr moves.
    m_bands.push_back(std::make_unique<ReportBand>(kind, name, height));
    return m_bands.back().get();
}

ReportBand *Report::band(const QString &name) const
{
    for (const auto &b : m_bands)
        if (b->name() == name)
            return b.get();
    return nullptr;
}

ReportItem *Report::item(const QString &name) const
{
    for (const auto &b : m_bands)
        if (ReportItem *i = b->item(name))
            return i;
    return nullptr;
}

int Report::prepare()
{
    // Runs before visibility and fields are read, so what the hook changes on the bands still
    // counts for this layout.
    if (beforePrint)
        beforePrint();
    QList<ReportBand *> visible;
    // Only fields gathered here are copied from the source; Layouter would find any other one
    // empty. A new kind of item that reads a field has to be added to the conditions below.
    QSet<QString> fields;
    for (const auto &b : m_bands) {
        if (!b->isVisible())
            continue;
        visible << b.get();
        if (!b->groupField().isEmpty())
            fields << b->groupField();
        if (!b->printWhenField().isEmpty())
            fields << b->printWhenField();
        for (const auto &i : b->items()) {
            if (i->kind() == ReportItem::Field || i->kind() == ReportItem::Sum
                || (i->kind() == ReportItem::Picture && !i->field().isEmpty()))
                fields << i->field();
            if (!i->printWhenField().isEmpty())
                fields << i->printWhenField();
        }
    }
    // The records are read once, keeping the fields the bands print; group footers need the
    // record after theirs to know that the group ends.
    QList<Record> records;
    if (m_source && m_source->first()) {
        do {
            Record record;
            for (const QString &f : std::as_const(fields))
                record.insert(f, m_source->fieldText(f));
            records << record;
        } while (m_source->next());
    }
    // One moment serves the whole document: the appended reports get it too, so their dates agree
    // with these pages.
    const QDateTime when = m_printDateTime.isValid() ? m_printDateTime : QDateTime::currentDateTime();
    m_pages = Layouter(*this, visible, when).run(records);
    // Marks where the appended pages begin; paintPage() needs it to find the report a page belongs
    // to.
    m_ownPages = m_pages.size();
    for (const Appended &a : m_appended) {
        a.report->setPrintDateTime(when);
        a.report->prepare();
        m_pages += a.report->pages();
    }
    return pageCount();
}

void Report::append(std::unique_ptr<Report> next, std::unique_ptr<RecordSource> records)
{
    // The plain pointer is taken before the move. The source is kept beside its report, which
    // reads it at each prepare().
    next->setSource(records.get());
    m_appended.push_back({ std::move(records), std::move(next) });
}

void Report::paintPage(QPainter &painter, int index) const
{
    if (index < 0 || index >= m_pages.size())
        return;
    // A page of an appended document is painted by its own report (at its zoom).
    qsizetype first = m_ownPages;
    // With 3 own pages and an appended report of 2, index 4 is page 1 of the appended one (4 - 3).
    for (const Appended &a : m_appended) {
        if (index < first)
            break;
        if (index < first + a.report->pageCount())
            return a.report->paintPage(painter, int(index - first));
        first += a.report->pageCount();
    }
    const double dpiX = painter.device()->logicalDpiX();
    const double dpiY = painter.device()->logicalDpiY();
    // An inch is 25.4 mm, so at 300 dpi a width of 25.4 mm becomes 300 pixels.
    auto toDevice = [&](const QRectF &mm) {
        return QRectF(mm.x() * dpiX / 25.4, mm.y() * dpiY / 25.4, mm.width() * dpiX / 25.4, mm.height() * dpiY / 25.4);
    };
    painter.save();
    // Undoes the enlargement made by Layouter: at zoom 50 a margin of 10 mm was laid out as 20 and
    // is painted as 10 again.
    painter.scale(m_zoom / 100.0, m_zoom / 100.0);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PlacedItem &placed : m_pages.at(index).items) {
        const ReportItem &item = *placed.item;
        const QRectF rect = toDevice(placed.rect);
        switch (item.kind()) {
        case ReportItem::Shape: {
            QPen pen = item.pen();
            // Pen widths are meant for 96 dpi: a width of 1 becomes 3.125 pixels at 300 dpi. The
            // lower limit of one pixel applies before the zoom.
            if (pen.style() != Qt::NoPen)
                pen.setWidthF(std::max(1.0, pen.widthF() * dpiX / 96.0));
            painter.setPen(pen);
            painter.setBrush(item.brush());
            painter.drawRect(rect);
            break;
        }
        case ReportItem::Picture: {
            // A picture named by a field is fetched anew at each painting; without a `pictureOf`
            // function nothing is drawn.
            const QImage picture
                = !item.field().isEmpty() ? (pictureOf ? pictureOf(placed.text) : QImage()) : item.picture();
            if (!picture.isNull()) {
                // Scaled to fit without distortion, from the top left corner; the rest of the
                // rectangle stays empty.
                const QSizeF size = QSizeF(picture.size()).scaled(rect.size(), Qt::KeepAspectRatio);
                painter.drawImage(QRectF(rect.topLeft(), size), picture);
            }
            break;
        }
        // The remaining kinds are all texts, finished by Layouter.
        default: {
            painter.setFont(item.font());
            painter.setPen(item.color());
            int flags = int(item.alignment());
            if (item.wordWrap())
                flags |= Qt::TextWordWrap;
            painter.drawText(rect, flags, placed.text);
            break;
        }
        }
    }
    painter.restore();
}

void Report::paintAll(QPagedPaintDevice &device, QPainter &painter)
{
    for (int i = 0; i < pageCount(); ++i) {
        // The device already stands on its first page, so a new one is started only between pages;
        // otherwise an empty page would come out.
        if (i > 0)
            device.newPage();
        paintPage(painter, i);
    }
}

bool Report::mendPdfText(const QString &path) const
{
    QList<QFont> fonts;
    // Takes the fonts of all bands, hidden ones too, since the text maps need each font the PDF
    // may contain.
    const auto fontsOf = [&fonts](const Report &report) {
        for (const auto &b : report.m_bands)
            for (const auto &i : b->items())
                if (!fonts.contains(i->font()))
                    fonts << i->font();
    };
    fontsOf(*this);
    for (const Appended &a : m_appended)
        fontsOf(*a.report);
    return mendPdfTextMaps(path, pdfTextSubstitutes(fonts));
}

bool Report::exportPdf(const QString &path)
{
    prepare();
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setTitle(m_title);
    writer.setCreator(QStringLiteral("insa"));
    // Margins are the report's own; the writer's page is the whole paper.
    writer.setPageLayout(QPageLayout(m_pageSize, m_orientation, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    paintAll(writer, painter);
    // The order matters: end() completes the PDF, and only then can its text maps be read and
    // rewritten.
    return painter.end() && mendPdfText(path);
}

QImage Report::renderPage(int index, int dpi)
{
    // Pages from an earlier prepare() are used as they are; after a change to the report or its
    // records prepare() has to be called first.
    if (m_pages.isEmpty())
        prepare();
    const QSizeF mm = paperSize();
    // A4 portrait at 96 dpi gives 794 x 1123 pixels.
    QImage image(QSize(qRound(mm.width() * dpi / 25.4), qRound(mm.height() * dpi / 25.4)), QImage::Format_RGB32);
    // paintPage() places items by the resolution of the device, so the image must carry `dpi`; an
    // inch is 0.0254 m. An index out of range leaves the page white.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, index);
    return image;
}

bool Report::print(QPrinter &printer)
{
    prepare();
    // Coordinates start at the corner of the paper, because the placed items already include the
    // report's margins.
    printer.setFullPage(true);
    printer.setPageOrientation(m_orientation);
    printer.setPageSize(m_pageSize);
    printer.setDocName(m_title);
    int repeats = 1;
    // Either the printer makes the copies or the loop below does, never both, or 3 copies would
    // become 9.
    if (printer.supportsMultipleCopies())
        printer.setCopyCount(m_copies);
    else
        repeats = m_copies;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int copy = 0; copy < repeats; ++copy) {
        // paintAll() starts no page after its last one, so the next copy needs its own.
        if (copy > 0)
            printer.newPage();
        paintAll(printer, painter);
    }
    // end() comes first, since it finishes the job; only then does the state tell whether the
    // printer refused it.
    const bool printed
        = painter.end() && printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
    // Printed to a PDF file (the dialog's "print to file"): its text as the exported PDF's.
    if (printed && printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return mendPdfText(printer.outputFileName());
    return printed;
}

bool Report::printWithDialog(QWidget *parent, QPrinter &printer)
{
    // Set before the dialog so that it opens with the report's paper; print() sets both again,
    // whatever was chosen there.
    printer.setPageOrientation(m_orientation);
    printer.setPageSize(m_pageSize);
    if (!widgets::Dialogs::instance().printerDialog(parent, &printer))
        return false;
    return print(printer);
}

void Report::preview(QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(m_orientation);
    printer.setPageSize(m_pageSize);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(m_title);
    widgets::placeReadableCentred(&dialog);
    // Each request for painting runs print() in full, so the hook is called and the records are
    // read again; the source must stay usable while the dialog is open.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this](QPrinter *p) { print(*p); });
    dialog.exec();
}

} // namespace insa::print
