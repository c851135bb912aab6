#pragma once

#include "framework/forms/FormBuilder.h"
#include "framework/forms/ListForm.h"

// 인사카드 사용 등록(리프트): the season-ticket cards of the lift system that have a serial
// number, listed by name prefix; a double-click switches a card's use flag on or off.
class TfrmQGI360 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQGI360(QWidget *parent = nullptr);
    void FormCreate() override;

    void DoSearch() override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;
    void rgrDefDblClick();

    insa::widgets::Edit *edtName = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;
};
