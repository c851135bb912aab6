#pragma once

#include "platform/print/Report.h"
#include "platform/report/BuiltInReport.h"

#include <QString>

#include <memory>

namespace insa::print {
class TableSource;
}

// Forms printed on the print engine's bands (statutory papers, application prints): a band on
// which a form draws its frames, captions and the fields of the current record, in millimetres
// from the band's top left corner.
namespace insa::reports {

class FormSheet
{
public:
    explicit FormSheet(print::ReportBand *band)
        : m_band(band)
    {
    }

    print::ReportBand *band() const { return m_band; }

    // A frame.
    void box(double x, double y, double w, double h, double pen = 0.25);
    // A framed caption, shaded as a heading with `shaded`.
    print::ReportItem *caption(double x, double y, double w, double h, const QString &text, double points = 8.5,
        Qt::Alignment alignment = Qt::AlignCenter, bool shaded = true);
    // Unframed text.
    print::ReportItem *text(double x, double y, double w, double h, const QString &text, double points = 8.5,
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, bool bold = false);
    // A framed cell with a field of the record; `amount` prints it "#,##0" on the right.
    print::ReportItem *field(
        double x, double y, double w, double h, const QString &field, bool amount = false, double points = 8.5);
    // A framed cell with the sum of a field over the records (a summary band's total), "#,##0".
    print::ReportItem *sum(double x, double y, double w, double h, const QString &field, double points = 8.5);

private:
    QString nextName(const char *prefix);

    print::ReportBand *m_band;
    int m_count = 0;
};

// An empty form report: A4 portrait with the title and program id, over `source` (not owned).
std::unique_ptr<print::Report> formReport(const QString &title, const QString &programId, print::RecordSource *source);

// The result of a form report over its records.
report::BuiltInResult formResult(std::unique_ptr<print::Report> report, std::unique_ptr<print::TableSource> rows);

} // namespace insa::reports
