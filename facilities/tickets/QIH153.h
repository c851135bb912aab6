#pragma once

#include "facilities/NamePicker.h"

// The contractor staff picker: active contractor staff (QI120MS without an end date) by name.
class TfrmQIH153 : public TfrmNamePicker
{
    Q_OBJECT
public:
    explicit TfrmQIH153(QWidget *parent = nullptr);

protected:
    QString searchSql() const override;
};
