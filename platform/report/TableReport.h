#pragma once

#include "platform/print/RecordSource.h"
#include "platform/print/Report.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace insa::report {

// One column of a tabular report: the field, its heading and its width in mm. An amount column
// is right-aligned in "#,##0"; a figure column right-aligned as its text stands (days with a half).
struct TableColumn
{
    QString field;
    QString title;
    double width = 20;
    bool amount = false;
    bool figure = false;
    // A figure's picture format ("#,##0.0": every average with its decimal); empty: as it stands.
    QString format {};
};

// The field that tells the rows of a tabular report apart: "" a listed row, "S" a group's
// subtotal, "T" the total. The subtotal and total rows are printed bold on a shaded band.
inline const QString kRowKindField = QStringLiteral("ROW_KIND");
inline const QString kSubtotalRow = QStringLiteral("S");
inline const QString kTotalRow = QStringLiteral("T");

// The layout every built-in report shares: on each page the company's name, the title, the
// header lines (the search values; a statement's particulars) and "page x / y", then the column
// headings and the rows; after the last row the footer lines and a picture (a signature) with its
// caption. Columns wider than the paper shrink the whole report to fit (the print engine's zoom).
struct TableLayout
{
    QString company;
    QString title;
    QString programId;
    QStringList headerLines;
    QList<TableColumn> columns;
    bool landscape = false;
    QStringList footerLines;
    QImage footerPicture;
    QString footerPictureCaption;
};

// The report over `source` (not owned; it must outlive the report).
std::unique_ptr<print::Report> tableReport(const TableLayout &layout, print::RecordSource *source);

// The font of the built-in reports (Korean glyphs in every PDF).
QFont reportFont(double points, bool bold = false);

} // namespace insa::report
