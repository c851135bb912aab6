#pragma once

#include "facilities/CodeRegister.h"

namespace insa::widgets {
class DBCheckBox;
class DBMemo;
} // namespace insa::widgets

// Dorm fixture kinds (QI030MS): code, name, stock quantity, unit price, in use, remark. A kind
// that any room holds (QI040MS) is not deleted.
class TfrmQII030 : public TfrmCodeRegister
{
    Q_OBJECT
public:
    explicit TfrmQII030(QWidget *parent = nullptr);

    void ControlKeyPress(QWidget *control, QChar &key) override;

    insa::widgets::DBEdit *dedFIXT_CODE;
    insa::widgets::DBEdit *dedFIXT_NAME;
    insa::widgets::DBEdit *dedFIXT_CNT;
    insa::widgets::DBEdit *dedFIXT_PRICE;
    insa::widgets::DBCheckBox *dckFIXT_USE_YN;
    insa::widgets::DBMemo *dmmFIXT_REM;

protected:
    bool CheckColumns() override;
    bool CheckDelete(const QString &code) override;
    QString ColumnValue(const QString &column) const override;
};
