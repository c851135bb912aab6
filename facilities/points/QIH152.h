#pragma once

#include "framework/forms/ZZI090.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"

// The room nights of a stay (a modal dialog of the coupon screen): a hotel, a room type, the
// check-in date, nights and rooms give one priced row per night that has a calendar row; the save
// stages them through PR_QII152MS_03 for the coupon screen. Closing with an empty grid clears the
// staged stay.
class TfrmQIH152 : public TfrmZZI090
{
    Q_OBJECT
public:
    explicit TfrmQIH152(QWidget *parent = nullptr);

    void FormCreate() override;

    insa::widgets::ComboBox *wcbUpjangCode = nullptr;
    insa::widgets::ComboBox *wcbRoomType = nullptr;
    insa::widgets::MaskEdit *wmeCheckInDate = nullptr;
    insa::widgets::Label *wlbCheckInDate = nullptr;
    insa::widgets::Edit *wedNights = nullptr;
    insa::widgets::Edit *wedRoomCnt = nullptr;

    void loadRoomTypes();

public Q_SLOTS:
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    void bbtCloseClick() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
