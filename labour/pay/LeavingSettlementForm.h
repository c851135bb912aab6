#pragma once

#include "database/procs/labour/pay/LeavingInsurance.h"
#include "framework/forms/RecordForm.h"

#include <QList>

class QGroupBox;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class DBEdit;
class Edit;
class Grid;
class MaskEdit;
} // namespace insa::widgets

// The insurance settlement of leaving labourers (TfrmQGI340 computes it, TfrmQGI128 lists the
// leavers' pay and contributions only): the settlement month, the employment-insurance rates,
// the listing of the leavers in `cdsQG125MS` and the year amounts of the current row. The
// constructor reads nothing (both are hidden start-up forms); FormCreate reads the month and the
// rates in force, the same on both screens. New, print and preview are hidden; Delete does nothing.
// The listing is the record list, closed when browsing ends.
class LeavingSettlementForm : public TfrmRecordForm
{
    Q_OBJECT
public:
    void FormCreate() override;
    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;

    insa::widgets::MaskEdit *medSearch_YM = nullptr;
    insa::widgets::Edit *pre_rate = nullptr;
    insa::widgets::Edit *year_rate = nullptr;
    insa::widgets::Edit *pre_medi_rate = nullptr; // the computing screen only
    insa::widgets::Edit *year_medi_rate = nullptr;
    insa::data::DataSet *cdsQG125MS = nullptr;
    insa::widgets::Grid *rdgQG125MS = nullptr;
    // The year amounts: pay, health, pension and employment insurance of Y-1 and Y.
    QList<insa::widgets::DBEdit *> yearEdits;

protected:
    LeavingSettlementForm(QWidget *parent, const QString &programId, const QString &caption, bool computes);

    // Puts the employment-insurance rates (and the health-insurance ones where the boxes are) in
    // force for the month's year into the rate boxes.
    void showRatesOf(const QString &month);
    // The month of the box, refused ("급상여년월을 제대로 입력하세요.", "조건오류") when it is no month.
    QString checkedMonth();
    // Reads the stored settlements of the month into the listing; false when it has none.
    bool listStored(const QString &month);
    // The listing's fields (the computing screen's or the year listing's).
    void defineFields();
    void openListing();
    // Appends a row with the leaver's data and year sums (not yet posted).
    void appendLeaver(const insa::labour::pay::Leaver &leaver);
    void finishListing();
    // The rates when every box holds a decimal number (the health boxes may be empty).
    struct Rates
    {
        insa::Decimal pre, year;
        std::optional<insa::Decimal> preHealth, yearHealth;
    };
    std::optional<Rates> checkedRates();

    bool m_computes = false;
    bool m_stored = false; // the listing shows stored settlements
    QString m_month; // the month listed 'YYYYMM'
};
