#pragma once

#include "payroll/insurance/RateTables.h"

namespace insa::widgets {
class Button;
class Label;
} // namespace insa::widgets

namespace insa::payroll {
struct WorksheetImport;
// The import of a period's simplified withholding table: three heading rows, columns A and B
// the band in thousand won (stored in won), C to V the tax for 1 to 11 dependants.
WorksheetImport withholdingImport(const QString &period);
} // namespace insa::payroll

// The income-tax rate tables: the periods with their basic figures (QH020MS), the earned-income
// deduction, tax-base brackets, earned-income tax credit, simplified withholding table with the
// tiers above it and the minimum wages, and the retirement deduction and brackets. The
// simplified withholding table of a period can be filled from a worksheet.
class TfrmQHI020 : public insa::payroll::TfrmRateTables
{
    Q_OBJECT
public:
    explicit TfrmQHI020(QWidget *parent = nullptr);
    void FormCreate() override;

    void bbt26ExcelImportClick();

    insa::widgets::Button *bbt26ExcelImport;
    // The note shown over the figures of a period marked unconfirmed.
    insa::widgets::Label *lblUnconfirmed;
};
