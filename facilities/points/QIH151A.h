#pragma once

#include "facilities/points/ListPicker.h"
#include "platform/widgets/Controls.h"

// The outlet picker (LookupKind "영업장코드"): with LookupFilter "FB" the food-and-beverage
// outlets (codes beginning "30"), otherwise the facilities (codes beginning "5" or "4").
class TfrmQIH151A : public TfrmListPicker
{
    Q_OBJECT
public:
    explicit TfrmQIH151A(QWidget *parent = nullptr);

    insa::widgets::Edit *edt_search_upjang_code = nullptr;

public Q_SLOTS:
    void bbtSearchClick() override;
};
