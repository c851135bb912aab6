#pragma once

#include "framework/forms/ZZI090.h"
#include "platform/widgets/Controls.h"

// The coupon base of facility coupons (QI151MS): which menu of which outlet is offered, at which
// price in points. A modal dialog of the coupon screen; written through PR_QII151MS_01. F1 in the
// grid picks the row's outlet, and once it has one, the outlet's menu.
class TfrmQII151 : public TfrmZZI090
{
    Q_OBJECT
public:
    explicit TfrmQII151(QWidget *parent = nullptr);

    void FormCreate() override;

    insa::widgets::Edit *edt_search_upjang_code = nullptr;
    insa::widgets::Button *bbt_help_search_upjang_code = nullptr;
    insa::widgets::Label *lbl_search_upjang_name = nullptr;

    void bbt_help_search_upjang_codeClick();
    // F1 on the current row.
    void pickForCurrentRow();

public Q_SLOTS:
    void bbtSearchClick() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Sets cells of a row and lists the row for the save.
    void setCells(int row, const QList<std::pair<int, QString>> &cells);
};
