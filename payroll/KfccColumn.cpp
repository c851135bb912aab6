/*
 * Makes a right-aligned grid column whose display format the caller chooses, on top of the shared
 * settings column.
 */
#include "payroll/KfccColumn.h"

namespace insa::payroll {

widgets::GridColumn kfccColumn(const char *field, const char *title, const char *format, int width)
{
    widgets::GridColumn c = settings::column(QLatin1String(field), QString::fromUtf8(title), width, Qt::AlignRight);
    c.format = QLatin1String(format);
    return c;
}

} // namespace insa::payroll
