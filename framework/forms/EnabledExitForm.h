#pragma once

#include "framework/forms/ZQI020.h"

// The standard form whose leave checks (date check, colour) run only on enabled controls: a
// control that a state change disables under the focus is left as it is. The record screen base,
// the status and approval screens and the overtime month screens share it.
class TfrmEnabledExit : public TfrmZQI020
{
public:
    using TfrmZQI020::TfrmZQI020;

    void ControlExit(QWidget *control) override
    {
        if (control && control->isEnabled())
            TfrmZQI020::ControlExit(control);
    }
};
