#pragma once

#include "framework/settings/SettingsKit.h"

namespace insa::payroll {

// A right-aligned column with its display format ("#0", "##0.00").
widgets::GridColumn kfccColumn(const char *field, const char *title, const char *format, int width = 60);

} // namespace insa::payroll
