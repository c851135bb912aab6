#pragma once

#include "framework/reports/ReportRows.h"

#include <QList>
#include <QString>

namespace insa::facilities {

// A sheet of coupons, one framed coupon per row of a list: the title, the company, the row's
// lines ("caption: value") and its number as a Code 128 barcode with the digits beneath, as the
// gondola ticket sheet prints its tickets.
struct CouponLine
{
    const char *caption;
    const char *field;
};

struct CouponSheetSpec
{
    QString title;
    QString programId;
    QList<CouponLine> lines;
    // The field whose text the barcode carries.
    QString barcodeField;
};

report::BuiltInResult couponSheet(const CouponSheetSpec &spec, std::unique_ptr<data::DataSet> rows);

} // namespace insa::facilities
