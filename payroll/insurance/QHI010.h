#pragma once

#include "payroll/insurance/RateTables.h"

namespace insa::widgets {
class Button;
}

// The social-insurance rate tables: the periods with the employment-insurance rate (QH010MS) and
// the grade bands of health insurance (QH011MS) and national pension (QH012MS); a grade table of
// an empty period can be filled from a worksheet.
class TfrmQHI010 : public insa::payroll::TfrmRateTables
{
    Q_OBJECT
public:
    explicit TfrmQHI010(QWidget *parent = nullptr);
    void FormCreate() override;
    void DoSearch() override;

    // The import of the active grade tab ("011" health, "012" pension).
    void lpExcelImport(const QString &suffix);
    void bbtExcelImportClick();

    insa::widgets::Button *bbtExcelImport;

protected:
    void tabChanged() override;

private:
    void enableImport();
};
