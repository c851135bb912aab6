#pragma once

#include "framework/forms/ZQI020.h"

#include <QList>

class QTabWidget;
class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class DBEdit;
class Edit;
class Grid;
class MaskEdit;
class Panel;
} // namespace insa::widgets

// 4대보험 고지내역 of the labourers: the monthly amounts the insurance agencies notify per person
// (resident number) and month, one tab and table each for health insurance (QG180MS), national
// pension (QG190MS) and employment insurance (QG210MS); entered by hand or imported from a
// worksheet for a month that has none yet. Only notices of labourers are listed; each list ends
// with a total row that exists only on the screen.
class TfrmQGI240 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQGI240(QWidget *parent = nullptr);

    void FormCreate() override;
    void SetButtonState() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoCancel() override;
    void DoDelete() override;

    // One insurance: its table, amount column and widgets.
    struct Notice
    {
        QString table, amount;
        insa::data::DataSet *cds = nullptr;
        insa::widgets::Grid *grid = nullptr;
        insa::widgets::Panel *input = nullptr;
        insa::widgets::DBEdit *dbeLAB_NO = nullptr, *dbeLAB_K_NAME = nullptr, *dbePAY_YM = nullptr, *dbeAMT = nullptr;
        TPopupBtn *ppwLAB_NO = nullptr;
    };

    insa::widgets::MaskEdit *medSearch_YM = nullptr;
    insa::widgets::Edit *Edit1 = nullptr;
    insa::widgets::Button *bbtExcelImport = nullptr;
    QTabWidget *pgcMain = nullptr;
    QList<Notice> notices;

    // The key of the row being edited: the readable resident number and the month.
    QString OldResiNo, OldPayYm;

    Notice &active();
    // Lists the active tab.
    void lpMain_Select();
    // Imports a worksheet into the active tab's table.
    void lpExcelImport();

private:
    void pgcMainChange();
    bool onTotalRow();
};
