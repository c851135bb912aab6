/*
 * Builds a print report that draws one framed coupon for each row of a data set. The rows are
 * wrapped in a record source that walks them and answers field texts, and the report reads the
 * rows through a plain pointer to that source. Both travel together in the result, so the source
 * has to live as long as the report. A single detail band holds the title and the caption lines on
 * the left, the company and the barcode on the right.
 */
#include "facilities/reports/CouponSheet.h"

#include "framework/lib/CompanyIdentity.h"
#include "platform/data/DataSet.h"
#include "platform/print/Barcode.h"

#include <QPen>

namespace insa::facilities {

// Named, as the units of a library are compiled together.
namespace coupon_sheet {

// The rows of the list as the sheet prints them.
class CouponRows : public print::RecordSource
{
public:
    explicit CouponRows(std::unique_ptr<data::DataSet> rows)
        : m_rows(std::move(rows))
    {
    }
    bool first() override
    {
        // An empty list has no first row, so the caller is told there is nothing to print.
        if (m_rows->isEmpty())
            return false;
        m_rows->first();
        return true;
    }
    bool next() override
    {
        // Record numbers count from 1: with three rows the step is refused at 3 and the cursor
        // stays on the last row.
        if (m_rows->recNo() >= m_rows->recordCount())
            return false;
        m_rows->next();
        return true;
    }
    QString fieldText(const QString &name) const override
    {
        // A name the rows do not have gives an empty text. The row index of textAt counts from 0,
        // hence the minus one.
        const data::Field *f = m_rows->findField(name);
        return f ? m_rows->textAt(m_rows->recNo() - 1, f->index()) : QString();
    }

private:
    std::unique_ptr<data::DataSet> m_rows;
};

} // namespace coupon_sheet

report::BuiltInResult couponSheet(const CouponSheetSpec &spec, std::unique_ptr<data::DataSet> rows)
{
    using namespace coupon_sheet;
    report::BuiltInResult result;
    result.source = std::make_unique<CouponRows>(std::move(rows));
    auto sheet = std::make_unique<print::Report>();
    sheet->setTitle(spec.title);
    sheet->setProgramId(spec.programId);
    sheet->setMargins(QMarginsF(10, 10, 10, 10));
    sheet->setSource(result.source.get());
    sheet->pictureOf = [](const QString &number) { return print::code128Image(number, 3, 120); };
    const double lineH = 7;
    // Four lines need 24 + 4 x 7 = 52 and get the minimum of 54, which still holds the barcode and
    // its digits ending at 48; seven lines give 73. The band is 4 taller than the frame, 2 above
    // and 2 below.
    const double height = std::max<double>(54, 24 + lineH * spec.lines.size());
    print::ReportBand *band = sheet->addBand(print::ReportBand::Detail, QStringLiteral("qrbCoupon"), height + 4);
    band->addShape(QStringLiteral("qrsFrame"), QRectF(0, 2, 190, height), QPen(Qt::black, 0.4), Qt::NoBrush);
    band->addLabel(QStringLiteral("qrlTitle"), QRectF(5, 4, 90, 10), spec.title, report::reportFont(16, true));
    band->addLabel(QStringLiteral("qrlCompany"), QRectF(100, 4, 84, 7), CompanyIdentity::installed().name,
        report::reportFont(9), Qt::AlignRight | Qt::AlignVCenter);
    double y = 16;
    for (const CouponLine &line : spec.lines) {
        const QString field = QLatin1String(line.field);
        band->addLabel(QStringLiteral("qrlCaption") + field, QRectF(5, y, 24, lineH),
            QString::fromUtf8(line.caption) + QStringLiteral(":"), report::reportFont(10));
        band->addField(QStringLiteral("qrl") + field, QRectF(29, y, 68, lineH), field, report::reportFont(10));
        y += lineH;
    }
    print::ReportItem *barcode = band->addPicture(QStringLiteral("qriBarcode"), QRectF(100, 14, 84, 26));
    barcode->setField(spec.barcodeField);
    band->addField(QStringLiteral("qrlBarcode"), QRectF(100, 41, 84, 7), spec.barcodeField, report::reportFont(11),
        Qt::AlignCenter);
    result.report = std::move(sheet);
    return result;
}

} // namespace insa::facilities
