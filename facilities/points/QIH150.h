#pragma once

#include "facilities/points/ListPicker.h"
#include "platform/widgets/MaskEdit.h"

// The conversion-number picker: the point conversion runs of a work month; it opens on the newest
// month with leave balances. PickedCode is the chosen run number.
class TfrmQIH150 : public TfrmListPicker
{
    Q_OBJECT
public:
    explicit TfrmQIH150(QWidget *parent = nullptr);

    void FormCreate() override;

    insa::widgets::MaskEdit *medSearchWORK_MONT = nullptr;

public Q_SLOTS:
    void bbtSearchClick() override;
};
