#pragma once

#include "framework/settings/SettingsKit.h"

namespace insa::payroll {

// A right-aligned amount column "#,##0" of a payroll list.
inline widgets::GridColumn amountColumn(const char *field, const char *title, int width = 80)
{
    widgets::GridColumn c = settings::column(QLatin1String(field), QString::fromUtf8(title), width, Qt::AlignRight);
    c.format = QStringLiteral("#,##0");
    return c;
}

// A left-aligned text column of a payroll list.
inline widgets::GridColumn textColumn(const char *field, const char *title, int width)
{
    return settings::column(QLatin1String(field), QString::fromUtf8(title), width);
}

} // namespace insa::payroll
