#pragma once

#include "framework/forms/ZZI090.h"
#include "platform/widgets/Controls.h"

// The use dialogs of the coupon screen: the lines of one employee issued today at the
// food-and-beverage outlets (TfrmQIH152A, coupon letter "S") or at the two leisure facilities
// (TfrmQIH152E, letter "F"), entered, changed and deleted through PR_QII152MS_01. A save with new
// lines gives them one new coupon number; changed and deleted lines keep theirs.
class TfrmPointUseDialog : public TfrmZZI090
{
    Q_OBJECT
public:
    TfrmPointUseDialog(const QString &name, const QString &title, QChar letter, QWidget *parent = nullptr);

    void FormCreate() override;

    // Searches the employee's lines, appends a new row and shows the dialog modally.
    int ShowModal(QWidget *parent = nullptr);

    insa::widgets::Edit *edtEMP_NO = nullptr;
    insa::widgets::Label *wlbEMP_NAME = nullptr;

    QString CallerEmpNo;
    QString CallerEmpName;
    // The number of the last save's new lines.
    QString IssuedCouponNo;

public Q_SLOTS:
    void bbtSearchClick() override;
    void bbtSaveClick() override;

protected:
    void SaveAll() override;
    // The condition on the outlet of the lines listed (SQL of the program, with its parameters
    // bound by bindOutlets).
    virtual QString outletCondition() const = 0;
    virtual void bindOutlets(insa::db::Query &query) const = 0;
    void rgrGridValueChanged(int row, int column);

private:
    QChar m_letter;
};

class TfrmQIH152A : public TfrmPointUseDialog
{
    Q_OBJECT
public:
    explicit TfrmQIH152A(QWidget *parent = nullptr);

    // F1 on an empty outlet cell: the food-and-beverage outlet picker.
    void pickOutlet();

protected:
    QString outletCondition() const override;
    void bindOutlets(insa::db::Query &query) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class TfrmQIH152E : public TfrmPointUseDialog
{
    Q_OBJECT
public:
    explicit TfrmQIH152E(QWidget *parent = nullptr);

protected:
    QString outletCondition() const override;
    void bindOutlets(insa::db::Query &query) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
