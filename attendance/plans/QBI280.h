#pragma once

#include "framework/forms/RecordForm.h"

#include <QString>

class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class DBCheckBox;
class DBEdit;
class Edit;
class Grid;
class Label;
} // namespace insa::widgets

// Shift codes (head Q043 of the common codes): name, start and end time, night hours, whether the
// shift look-ups offer it, and its order. Saving a shift's times rewrites the times of every
// department shift-hour row (QB010MS) of the shift in the same transaction. HR only.
class TfrmQBI280 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQBI280(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlExit(QWidget *control) override;

    insa::widgets::Edit *edtSearchPART_CODE;
    TPopupBtn *ppwSearchPART_CODE;
    insa::widgets::Label *wlbSearchPART_NAME;
    insa::widgets::DBEdit *dedDETAIL;
    insa::widgets::DBEdit *dedDETAIL_NAME;
    insa::widgets::DBEdit *dedITEM1;
    insa::widgets::DBEdit *dedITEM2;
    insa::widgets::DBEdit *dedITEM4;
    insa::widgets::DBCheckBox *dckITEM14;
    insa::widgets::DBEdit *dedITEM15;

protected:
    void InputStateSet(int state) override;

private:
    void cdsDefAfterInsert();
    // Refuses the save with an input error on the control when the field is empty.
    bool requireField(const QString &field, QWidget *control, const QString &message);
};
