#pragma once

#include "framework/forms/ZQI020.h"
#include "framework/lib/WorkPeriod.h"

#include <QString>

class QTabWidget;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class Edit;
class Grid;
class MaskEdit;
class Panel;
class RadioGroup;
} // namespace insa::widgets

// Monthly closing of staff attendance and overtime (QB080MS): per department the month's day
// counts by work kind and the overtime hours, and the closing and reopening of each flag for the
// whole month. HR only.
class TfrmQBI080 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQBI080(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoCancel() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;

    // 3 for the overtime page, 2 for the attendance page; the active page without a name.
    int ActivePageKind(const QString &pageName = {}) const;
    void LoadClosingState();
    void RefreshCloseButtons();
    bool CheckClosingAllowed(const QString &action);
    bool WriteClosingFlag(QChar kind, QChar value);
    void bbtCloseCompleteClick();
    void bbtCloseCancelClick();

    insa::widgets::MaskEdit *medSearchCLOS_MONT;
    insa::widgets::RadioGroup *grpSearchEMP_KIND_CODE;
    insa::widgets::Edit *edtWORK_CLOS_OX;
    insa::widgets::Edit *edtOT_CLOS_OX;
    QTabWidget *pgcClose;
    insa::widgets::Panel *tshWork;
    insa::widgets::Panel *tshOT;
    insa::data::DataSet *cdsWork;
    insa::data::DataSet *cdsOT;
    insa::widgets::Grid *rgrWork;
    insa::widgets::Grid *rgrOT;
    insa::widgets::Button *bbtCloseComplete;
    insa::widgets::Button *bbtCloseCancel;

    TQWorkVar WorkVar;

private:
    void pgcCloseChange();
    void edtWORK_CLOS_OXChange(insa::widgets::Edit *edit);
    QString monthShown() const;
    bool searched() const;
};
