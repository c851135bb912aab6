#pragma once

#include "framework/forms/ZZI090.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MemGrid.h"

// Point coupons (QII152): for one employee the bookable facility menus of the coupon base, or the
// priced nights of a stay staged in the room-night dialog, with quantities and discounts; the
// employee's points, used points, remaining points and the applied total; the issue of a room or
// facility coupon (balance check, a new coupon number, the lines written through PR_QII152MS_01,
// the printed coupon), its reprint and its cancellation. Coupons are saved only by the two issue
// buttons: the screen has no Save of its own.
class TfrmQII152 : public TfrmZZI090
{
    Q_OBJECT
public:
    explicit TfrmQII152(QWidget *parent = nullptr);

    void FormCreate() override;

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    insa::widgets::Button *SpeedButton2 = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::Button *sbtTypeRoom = nullptr;
    insa::widgets::Button *sbtTypeUpjang = nullptr;
    insa::widgets::MemGrid *rgrResult = nullptr;
    insa::widgets::MemGrid *rgrIssue = nullptr;
    insa::widgets::Label *wlbPointTotal = nullptr;
    insa::widgets::Label *wlbPointUse = nullptr;
    insa::widgets::Label *wlbPointRemain = nullptr;
    insa::widgets::Label *wlbPointApply = nullptr;
    insa::widgets::Button *bbt_RePrint = nullptr;
    insa::widgets::Button *bbt_IssueCancel = nullptr;
    insa::widgets::Button *bbt_RoomCouponPrint = nullptr;
    insa::widgets::Button *bbt_UpjangCouponPrint = nullptr;
    insa::widgets::Button *bbt_UpjangBasicResist = nullptr;
    insa::widgets::Button *bbt_FB_Use = nullptr;
    insa::widgets::Button *bbt_Belona_Use = nullptr;

    // The number of the last coupon issued on this screen.
    QString IssuedCouponNo;
    qint64 PointTotal = 0;
    qint64 PointUse = 0;
    qint64 PointRemain = 0;
    qint64 PointApply = 0;

    // Price and amount of the row after a change of its quantity or discount.
    void rgrGridValueChanged(int row, int column);
    void bbt_RoomCouponPrintClick();
    void bbt_UpjangCouponPrintClick();
    void bbt_RePrintClick();
    void sbtTypeRoomClick();
    void sbtTypeUpjangClick();
    void bbt_UpjangBasicResistClick();
    void bbt_FB_UseClick();
    void bbt_Belona_UseClick();
    void edtSearchEMP_NOKeyDown();
    void SpeedButton2Click();

public Q_SLOTS:
    void bbtSearchClick() override;
    void bbtCancelClick() override;
    // "발급취소": the cancellation of the current coupon of the issue list.
    void bbtDeleteClick() override;

protected:
    void SaveAll() override;

private:
    void loadPoints(const QString &empNo);
    void showApplied();
    // Issues the grid as a coupon of the letter; the viewer opens after a committed save.
    void issueCoupon(QChar letter);
    void openCoupon(const QString &couponNo);
    // After a dialog or an action: the screen cleared and searched again.
    void refresh();
    QChar m_issueLetter;
};
