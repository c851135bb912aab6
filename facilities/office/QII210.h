#pragma once

#include "facilities/CodeRegister.h"

// Office access time slots (QI210MS), read by the office door system. Slots are only edited and
// deleted here: New is never offered. The times are the door system's free texts.
class TfrmQII210 : public TfrmCodeRegister
{
    Q_OBJECT
public:
    explicit TfrmQII210(QWidget *parent = nullptr);

    insa::widgets::DBEdit *dedOPEN_CODE;
    insa::widgets::DBEdit *dedFROM_TIME;
    insa::widgets::DBEdit *dedTO_TIME;

protected:
    bool CheckColumns() override;
};
