#pragma once

#include "facilities/CodeRegister.h"

// Staff clubs (QI110MS): code, name and monthly fee. A club that employees belong to (QD060MS)
// is not deleted: the pay run would no longer find its fee.
class TfrmQII100 : public TfrmCodeRegister
{
    Q_OBJECT
public:
    explicit TfrmQII100(QWidget *parent = nullptr);

    void ControlKeyPress(QWidget *control, QChar &key) override;

    insa::widgets::DBEdit *dedCLUB_CODE;
    insa::widgets::DBEdit *dedCLUB_NAME;
    insa::widgets::DBEdit *dedCLUB_AMT;

protected:
    bool CheckColumns() override;
    bool CheckDelete(const QString &code) override;
    QString ColumnValue(const QString &column) const override;
};
