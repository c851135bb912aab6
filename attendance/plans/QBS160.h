#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/db/Decimal.h"
#include "workforce/MonthGrid.h"

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Grid;
class MaskEdit;
} // namespace insa::widgets

// The rest days of a working month by team: what each team had (carried from the previous month
// plus accrued this month, from the leave balances) and what it took day by day, with a totals
// row. Everyone may search; only HR may export.
class TfrmQBS160 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQBS160(QWidget *parent = nullptr);

    void FormCreate() override;
    void BuildDayColumns(const QString &month);
    void DoSearch() override;
    void DoExcel() override;

    // "12%" from rest taken and rest accrued: the whole percentage, truncated and computed in
    // exact decimals, empty when nothing accrued.
    static QString RestRate(insa::Decimal taken, insa::Decimal accrued);

    insa::widgets::MaskEdit *medSearchWORK_MONT;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;

    TQWorkVar WorkVar;
    insa::attendance::MonthGrid PeriodDays;

protected:
    void ListStateSet() override;

private:
    void appendTotals();
    QVector<insa::attendance::DayColumn> m_dayColumns;
};
