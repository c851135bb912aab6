#pragma once

#include "framework/print/ZZP010.h"

// The landscape base of the print forms; otherwise the same as TfrmZZP010.
class TfrmZZP020 : public TfrmZZP010
{
    Q_OBJECT

public:
    explicit TfrmZZP020(const QString &formName = QStringLiteral("frmZZP020"), QWidget *parent = nullptr);
};
