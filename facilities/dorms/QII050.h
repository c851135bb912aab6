#pragma once

#include "framework/forms/RecordForm.h"

class TPopupBtn;
namespace insa::widgets {
class DBEdit;
class DBMemo;
class Edit;
class Label;
class MaskEdit;
} // namespace insa::widgets

// Running costs of the dorm villages (QI050MS): one amount per village (Q054), day and cost item
// (Q061), listed for a period, optionally one village and one item.
class TfrmQII050 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQII050(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    insa::widgets::Edit *edtSearchLODG_TOWN_CODE;
    TPopupBtn *ppwSearchLODG_TOWN_CODE;
    insa::widgets::Label *wlbSearchLODG_TOWN_NAME;
    insa::widgets::MaskEdit *medSearchLEXP_DATE_From;
    insa::widgets::MaskEdit *medSearchLEXP_DATE_To;
    insa::widgets::Edit *edtSearchLEXP_ITEM_CODE;
    TPopupBtn *ppwSearchLEXP_ITEM_CODE;
    insa::widgets::Label *wlbSearchLEXP_ITEM_NAME;

    insa::widgets::MaskEdit *medLEXP_DATE;
    insa::widgets::DBEdit *dedLODG_TOWN_CODE;
    TPopupBtn *ppwLODG_TOWN_CODE;
    insa::widgets::DBEdit *dedLODG_TOWN_NAME;
    insa::widgets::DBEdit *dedLEXP_ITEM_CODE;
    TPopupBtn *ppwLEXP_ITEM_CODE;
    insa::widgets::DBEdit *dedLEXP_ITEM_NAME;
    insa::widgets::DBEdit *dedLEXP_AMT;
    insa::widgets::DBMemo *dmmLEXP_REM;

protected:
    void InputStateSet(int state) override;

private:
    void cdsDefAfterInsert();
    QString Lines() const;
};
