#pragma once

#include "framework/forms/ZQI020.h"
#include "framework/lib/WorkPeriod.h"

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

// "4대보험 고지내역": the contributions the insurance agencies notice per employee and month, one
// tab and table each for health insurance (QD130MS), national pension (QD140MS) and employment
// insurance (QD160MS); entered by hand or imported from a worksheet for a month that has none yet.
// Each list ends with a total row that exists only on the screen.
class TfrmQDI230 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQDI230(QWidget *parent = nullptr);

    void FormCreate() override;
    void SetButtonState() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoCancel() override;
    void DoDelete() override;
    void ControlExit(QWidget *control) override;

    // One insurance: its table, amount column and widgets.
    struct Notice
    {
        QString table, amount;
        insa::data::DataSet *cds = nullptr;
        insa::widgets::Grid *grid = nullptr;
        insa::widgets::Panel *input = nullptr;
        insa::widgets::DBEdit *dedEMP_NO = nullptr, *dedEMP_K_NAME = nullptr, *dedPAY_YM = nullptr, *dedAMT = nullptr;
        TPopupBtn *ppwEMP_NO = nullptr;
    };

    TQWorkVar WorkVar;
    insa::widgets::MaskEdit *medSearchPAY_YM = nullptr;
    insa::widgets::Edit *edtImportPAY_YM = nullptr;
    insa::widgets::Button *bbtExcelImport = nullptr;
    QTabWidget *pgcMain = nullptr;
    QList<Notice> notices;

    // The key of the row being edited.
    QString OldEmpNo, OldPayYm;

    Notice &active();
    // Reloads the active tab.
    void lpMain_Select();
    // Imports the active tab's worksheet.
    void lpExcelImport();

private:
    void pgcMainChange();
    bool onTotalRow();
};
