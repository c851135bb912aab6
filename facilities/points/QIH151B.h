#pragma once

#include "facilities/points/ListPicker.h"
#include "platform/widgets/Controls.h"

// The menu picker (LookupKind "메뉴코드"): the menus of the outlet in LookupFilter offered in
// every season (MENU_ITEM1..5 all '1'); PickedPrice is the menu's price.
class TfrmQIH151B : public TfrmListPicker
{
    Q_OBJECT
public:
    explicit TfrmQIH151B(QWidget *parent = nullptr);

    insa::widgets::Edit *edt_menu_code = nullptr;

public Q_SLOTS:
    void bbtSearchClick() override;
};
