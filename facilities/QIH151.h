#pragma once

#include "facilities/NamePicker.h"

// The employee picker: employees (serving and retired alike) whose name contains the typed text.
class TfrmQIH151 : public TfrmNamePicker
{
    Q_OBJECT
public:
    explicit TfrmQIH151(QWidget *parent = nullptr);

protected:
    QString searchSql() const override;
};
